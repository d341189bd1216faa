/*
 * Tests RegistraNumeroComprobante, which records a used document number against its book. With
 * generaSQL set, it puts into the sql argument an update of the book's counter and, for some
 * kinds, an insert of a control row into V_MV_CTROL_CPTE, and the caller runs them. With generaSQL
 * clear, it saves the book at once. Each call leaves TalonarioActual at the book it found. Shared
 * kinds record in their owner's book, and books found only in TA_COMPROBANTES are updated there. A
 * kind without books prompts the operator, and a number or letter that cannot name the book goes
 * to the error report.
 */
#include "numbering/number_recording.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "core/globals.h"
#include "numbering/numbering_books.h"
#include "numbering_fixture.h"
#include "platform/ui/msgbox.h"

namespace {

using numbering::RegistraNumeroComprobante;
using numbering::TalonarioActual;
using numbering_test::NumberingFixture;

// The kind is padded to four characters. The control number is one below the recorded number,
// padded to eight digits: recording 125 writes 00000124.
const std::string kControlFC124 =
    "\r\n INSERT INTO V_MV_CTROL_CPTE (TC,SUCURSAL,NUMERO,LETRA) VALUES ('FC  ','0001','00000124','A')\r\n";

class NumberRecordingTest : public NumberingFixture {
 protected:
  // The defaults describe FC number 125, letter A, branch 0001 for system STOCK, asking for
  // statements.
  struct Call {
    std::string tc = "FC";
    std::string sistema = "STOCK";
    std::string sucursal = "0001";
    std::string numero = "125";
    std::string letra = "A";
    bool generaSQL = true;
    std::string sql;
    bool forzar = false;
    bool sinActualizar = false;
  };
  // The Call is taken by value and returned, so tests read back the sql and letra the function
  // writes through its reference arguments.
  Call Record(Call c) {
    RegistraNumeroComprobante(c.tc, c.sistema, c.sucursal, c.numero, c.letra, c.generaSQL, c.sql,
                              c.forzar, c.sinActualizar);
    return c;
  }
  // FC's book 1 for branch 1 with the next number of letter A and its system.
  void Book(const std::string& ultimo, const std::string& sistema) {
    // The old book is deleted first so each case sees a single book. ultimo is spliced in raw, so
    // "NULL" stores a null counter.
    Sql("DELETE FROM V_TA_CPTE");
    Sql("INSERT INTO V_TA_CPTE (CODIGO, TALONARIO, LETRAS, SISTEMA, A_ULTIMO_NRO, A_SUC_DEFAULT) VALUES "
        "('FC', 1, 'A', '" + sistema + "', " + ultimo + ", 1)");
  }
};

TEST_F(NumberRecordingTest, ReturnsTheCounterAndControlStatementsAsTheyApply) {
  struct Case {
    const char* name;
    std::string ultimo;
    std::string sistema;
    Call call;
    std::string sql;
  };
  // Builds a Call from the defaults with one change applied by the given lambda.
  auto call = [](auto change) {
    Call c;
    change(c);
    return c;
  };
  const std::string counter125 = " UPDATE V_TA_CPTE SET A_ULTIMO_NRO = 125 WHERE CODIGO = 'FC  ' AND TALONARIO=1";
  // System Contable in any letter case adds the control row, and STOCK adds it only when forced. A
  // null counter moves. A number below the counter (100 against 124) leaves the counter and still
  // writes control row 99. The counter's own number writes nothing. sinActualizar keeps only the
  // control row, and " 125" goes into the update as written. Branch "1" counts as 0001, while
  // another branch returns the caller's text untouched. Otherwise the caller's text is replaced,
  // not extended.
  const std::vector<Case> cases = {
      {"accounting kind: counter and control row", "124", "Contable", Call{}, counter125 + kControlFC124},
      {"system in other case", "124", "CONTABLE", Call{}, counter125 + kControlFC124},
      {"stock kind: counter only", "124", "STOCK", Call{}, counter125},
      {"forced control row", "124", "STOCK", call([](Call& c) { c.forzar = true; }),
       counter125 + kControlFC124},
      {"a null counter moves", "NULL", "STOCK", Call{}, counter125},
      {"a lower number leaves the counter, keeps the control row", "124", "Contable",
       call([](Call& c) { c.numero = "100"; }),
       "\r\n INSERT INTO V_MV_CTROL_CPTE (TC,SUCURSAL,NUMERO,LETRA) VALUES ('FC  ','0001','00000099','A')\r\n"},
      {"the counter's own number leaves it too", "125", "STOCK", Call{}, ""},
      {"without updating only the control row", "124", "Contable",
       call([](Call& c) { c.sinActualizar = true; }), kControlFC124},
      {"number written as Str writes it so", "124", "STOCK", call([](Call& c) { c.numero = " 125"; }),
       " UPDATE V_TA_CPTE SET A_ULTIMO_NRO =  125 WHERE CODIGO = 'FC  ' AND TALONARIO=1"},
      {"branch 1 written plainly", "124", "Contable", call([](Call& c) { c.sucursal = "1"; }),
       counter125 + kControlFC124},
      {"another branch records nothing", "124", "Contable",
       call([](Call& c) { c.sucursal = "0002"; c.sql = "previo"; }), "previo"},
      {"the counter statement replaces the caller's text", "124", "STOCK",
       call([](Call& c) { c.sql = "previo"; }), counter125},
  };
  for (const auto& c : cases) {
    Book(c.ultimo, c.sistema);
    EXPECT_EQ(Record(c.call).sql, c.sql) << c.name;
    // Every case finds book 1 and leaves it as the current book.
    EXPECT_EQ(TalonarioActual, 1) << c.name;
  }
  // statements only: the book is untouched
  EXPECT_EQ(Query("SELECT A_ULTIMO_NRO FROM V_TA_CPTE"), std::vector<std::string>{"124"});
  EXPECT_TRUE(driver.Prompts().empty());
}

TEST_F(NumberRecordingTest, TheReturnedStatementsRecordTheUsedNumber) {
  Book("124", "Contable");
  const Call c = Record(Call{});
  // Running the returned text as one batch moves the counter to 125 and stores control row 124.
  ASSERT_TRUE(core::gDatos().EjecutaSQL(c.sql));
  EXPECT_EQ(Query("SELECT A_ULTIMO_NRO FROM V_TA_CPTE"), std::vector<std::string>{"125"});
  EXPECT_EQ(Query("SELECT TC || '|' || SUCURSAL || '|' || NUMERO || '|' || LETRA FROM V_MV_CTROL_CPTE"),
            std::vector<std::string>{"FC  |0001|00000124|A"});
}

// NUM_TKFC maps TKFC to FC, so both statements name FC while the caller's kind stays TKFC.
TEST_F(NumberRecordingTest, ASharedKindRecordsInItsOwnersBook) {
  Sql("INSERT INTO TA_CONFIGURACION (Clave, Valor) VALUES ('NUM_TKFC', 'FC')");
  Book("124", "Contable");
  Call c;
  c.tc = "TKFC";
  c = Record(c);
  EXPECT_EQ(c.tc, "TKFC");
  EXPECT_EQ(c.sql, " UPDATE V_TA_CPTE SET A_ULTIMO_NRO = 125 WHERE CODIGO = 'FC  ' AND TALONARIO=1" +
                       kControlFC124);
}

// OC gets a control row even with system COMPRAS. The kind keeps its lower case, padded as 'oc  ',
// and 11 against counter 10 gives control row 00000010.
TEST_F(NumberRecordingTest, PurchaseOrdersAlwaysGetTheirControlRow) {
  Sql("INSERT INTO V_TA_CPTE (CODIGO, TALONARIO, LETRAS, SISTEMA, A_ULTIMO_NRO) VALUES ('OC', 1, 'A', 'COMPRAS', 10)");
  Call c;
  c.tc = "oc";
  c.numero = "11";
  EXPECT_EQ(Record(c).sql,
            " UPDATE V_TA_CPTE SET A_ULTIMO_NRO = 11 WHERE CODIGO = 'oc  ' AND TALONARIO=1\r\n INSERT "
            "INTO V_MV_CTROL_CPTE (TC,SUCURSAL,NUMERO,LETRA) VALUES ('oc  ','0001','00000010','A')\r\n");
}

// An empty letter is written back as X, and the X_ columns are used. Book 2's default branch 3
// matches branch 0003. RM under system STOCK gets no control row.
TEST_F(NumberRecordingTest, AnEmptyLetterRecordsLetterX) {
  Sql("INSERT INTO V_TA_CPTE (CODIGO, TALONARIO, LETRAS, X_ULTIMO_NRO, X_SUC_DEFAULT) VALUES ('RM', 2, 'X', 7, 3)");
  Call c;
  c.tc = "RM";
  c.sucursal = "0003";
  c.numero = "8";
  c.letra = "";
  c = Record(c);
  EXPECT_EQ(c.letra, "X");
  EXPECT_EQ(c.sql, " UPDATE V_TA_CPTE SET X_ULTIMO_NRO = 8 WHERE CODIGO = 'RM  ' AND TALONARIO=2");
}

// Without statements the counter and the modification time are saved directly, the caller's text
// is kept, and no control row is stored.
TEST_F(NumberRecordingTest, WithoutStatementsTheBookIsSavedAtOnce) {
  Book("124", "Contable");
  Call c;
  c.generaSQL = false;
  c.sql = "previo";
  c = Record(c);
  EXPECT_EQ(c.sql, "previo");
  EXPECT_EQ(Query("SELECT A_ULTIMO_NRO || '|' || FECHAHORA_MODIFICACION FROM V_TA_CPTE"),
            std::vector<std::string>{"125|2024-03-05 14:07:00"});
  EXPECT_TRUE(Query("SELECT * FROM V_MV_CTROL_CPTE").empty());
  // a lower number leaves the book as it is
  c.numero = "90";
  Record(c);
  EXPECT_EQ(Query("SELECT A_ULTIMO_NRO FROM V_TA_CPTE"), std::vector<std::string>{"125"});
}

TEST_F(NumberRecordingTest, ABookOnlyInTheKindsTableMovesItsCounter) {
  Sql("INSERT INTO TA_COMPROBANTES (CODIGO, TALONARIO, LETRAS, SISTEMA, A_ULTIMO_NRO, A_SUC_DEFAULT) VALUES "
      "('PE', 1, 'A', 'STOCK', 50, 1)");
  // The current book is set to 1 first, matching the TALONARIO in the expected update.
  TalonarioActual = 1;
  Call c;
  c.tc = "PE";
  // The update for this table also filters on SISTEMA, and 31 is written although the counter is
  // 50.
  c.numero = "31";  // no forward-only rule for this table
  c = Record(c);
  EXPECT_EQ(c.sql, " UPDATE TA_Comprobantes SET A_ULTIMO_NRO = 31 WHERE CODIGO = 'PE  ' AND "
                   "SISTEMA = 'STOCK' AND TALONARIO =1");
  ASSERT_TRUE(core::gDatos().EjecutaSQL(c.sql));
  EXPECT_EQ(Query("SELECT A_ULTIMO_NRO FROM TA_COMPROBANTES"), std::vector<std::string>{"31"});

  c.generaSQL = false;
  c.numero = "32";
  Record(c);
  EXPECT_EQ(Query("SELECT A_ULTIMO_NRO || '|' || FECHAHORA_MODIFICACION FROM TA_COMPROBANTES"),
            std::vector<std::string>{"32|2024-03-05 14:07:00"});
  // another system's book is not this one
  c.generaSQL = true;
  // A VENTAS book does not exist for PE. The call shows the not-found message, answered OK, and
  // returns the caller's text.
  c.sistema = "VENTAS";
  driver.AnswerMsgBox(ui::vbOK, "no se ha encontrado");
  c.sql = "previo";
  EXPECT_EQ(Record(c).sql, "previo");
}

// The unknown kind ZZ shows one critical message titled ATENCION and keeps the caller's text. An
// external book then gives an empty text and no further prompt.
TEST_F(NumberRecordingTest, AKindWithoutBooksIsReportedAndAnExternalOneRecordsNothing) {
  TalonarioActual = 1;
  driver.AnswerMsgBox(ui::vbOK);
  Call c;
  c.tc = "ZZ";
  c.sql = "previo";
  EXPECT_EQ(Record(c).sql, "previo");
  ASSERT_EQ(driver.Prompts().size(), 1u);
  EXPECT_EQ(driver.Prompts()[0].Text,
            "Error en grabación del Comprobante, no se ha encontrado el comprobante configurado");
  EXPECT_EQ(driver.Prompts()[0].Title, "ATENCION");
  EXPECT_EQ(driver.Prompts()[0].Style, ui::vbCritical);

  Sql("INSERT INTO V_TA_CPTE (CODIGO, TALONARIO, LETRAS, EXTERNO) VALUES ('EX', 2, 'A', 1)");
  c.tc = "EX";
  EXPECT_EQ(Record(c).sql, "");
  EXPECT_EQ(driver.Prompts().size(), 1u);
}

// A number that is not a whole number reports error 13, and letter Q, which has no columns,
// reports 3265. Each is answered Abort, returns the caller's text, and leaves the null counter
// untouched.
TEST_F(NumberRecordingTest, ANumberOrLetterThatCannotNameTheBookGoesToTheErrorReport) {
  Book("NULL", "Contable");
  struct Case {
    const char* name;
    std::string numero;
    std::string letra;
    const char* error;
  };
  const std::vector<Case> cases = {
      {"number with SQL", "125; DELETE FROM V_TA_CPTE", "A", "(13)"},
      {"number with a decimal", "125.5", "A", "(13)"},
      {"letter without columns", "125", "Q", "(3265)"},
  };
  for (const auto& c : cases) {
    driver.ClearPrompts();
    driver.AnswerMsgBox(ui::vbAbort, c.error);
    Call call;
    call.numero = c.numero;
    call.letra = c.letra;
    call.sql = "previo";
    EXPECT_EQ(Record(call).sql, "previo") << c.name;
    ASSERT_EQ(driver.Prompts().size(), 1u) << c.name;
    EXPECT_EQ(driver.Prompts()[0].Title, "Aviso al operador - ConsultaComprobante") << c.name;
  }
  EXPECT_EQ(Query("SELECT COUNT(*) FROM V_TA_CPTE WHERE A_ULTIMO_NRO IS NULL"),
            std::vector<std::string>{"1"});
}

}  // namespace
