/*
 * Tests the cheque helpers against a seeded database. ObtieneCuentaBanco turns a bank number into
 * a bank account using configured title accounts and cheque books, and ObtieneBancoCuenta does the
 * reverse. ValidaRangoChequera checks a cheque number against cheque-book ranges, and two lookups
 * find portfolio and signed cheques. SetUp stores chart-of-accounts level widths and three cheque
 * books for bank 7, and Titles adds the current and deferred title accounts. Message boxes go
 * through the fixture's driver: expected prompts are queued beforehand with AnswerMsgBox, and the
 * texts, titles and styles shown are checked through Prompts.
 */
#include "numbering/cheques.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "numbering_fixture.h"
#include "platform/db/recordset.h"
#include "platform/ui/msgbox.h"
#include "platform/vb/convert.h"
#include "platform/vb/currency.h"

namespace {

using numbering::ExisteChequeEnCartera;
using numbering::ExisteChequeFirmado;
using numbering::ObtieneBancoCuenta;
using numbering::ObtieneCuentaBanco;
using numbering::ValidaRangoChequera;
using numbering_test::NumberingFixture;
using numbering_test::StatementLog;

// Text expected in the prompt when a title's length matches no cumulative level width.
const char* const kIncoherencia =
    "Incoherencia en la configuracion del Total de Digitos del Plan de Cuentas!, detectado al "
    "intentar asignar la cuenta Banco";

class ChequesTest : public NumberingFixture {
 protected:
  // Bank ids are stored left-padded to four characters, as '   7', and lookups still find them
  // from "7".
  void SetUp() override {
    NumberingFixture::SetUp();
    // level widths 1, 1, 2, 2, 3, 3: codes of 1, 2, 4, 6, 9 and 12 characters
    Sql("INSERT INTO TA_CONFIGURACION (Grupo, Clave, Valor) VALUES ('DATOS', 'DIGITOS_CAPITULO', '1'), "
        "('DATOS', 'DIGITOS_SUBCAPITULO', '1'), ('DATOS', 'DIGITOS_RUBRO', '2'), "
        "('DATOS', 'DIGITOS_SUBRUBRO', '2'), ('DATOS', 'DIGITOS_CUENTA', '3'), "
        "('DATOS', 'DIGITOS_SUBCUENTA', '3')");
    // bank 7 has two cheque books of series A and one of series B
    Sql("INSERT INTO V_TA_CTRL_CHEQUERAS (IdBanco, SERIE, Numero_Desde, Numero_Hasta, CuentaBanco, "
        "CuentaBancoDiferido) VALUES ('   7', 'A', 1000, 1049, '110207', '110307'), "
        "('   7', 'A', 2000, 2049, '110207', '110307'), ('   7', 'B', 3000, 3049, '110207', '110307')");
  }
  // TituloBancos is the title for current accounts and TITULOBANCOSDIFERIDO the title for deferred
  // ones.
  void Titles(const std::string& corrientes, const std::string& diferidos) {
    Sql("INSERT INTO TA_CONFIGURACION (Grupo, Clave, Valor) VALUES ('DATOS', 'TituloBancos', '" + corrientes +
        "'), ('DATOS', 'TITULOBANCOSDIFERIDO', '" + diferidos + "')");
  }
  // Tells whether any logged statement touched the cheque-book table, to prove a lookup was or was
  // not made.
  bool ReadChequeBooks(const StatementLog& log) {
    for (const auto& s : log.Statements())
      if (s.find("V_TA_CTRL_CHEQUERAS") != std::string::npos) return true;
    return false;
  }
};

TEST_F(ChequesTest, BankAccountFromTitleOrChequeBook) {
  Titles("1102", "1103");
  struct Case {
    const char* name;
    std::string banco;
    bool diferido, validar;
    std::string expected;
  };
  // Title 1102 is 4 characters, the end of level 3. The next level ends at 6 characters, so bank 5
  // is padded to two digits, giving 110205, while 123 keeps all three digits. A bank with a cheque
  // book gets that book's account, or its deferred one. A code longer than the title is taken as
  // an account and returned only if a cheque book names it. With validar set, "55" is confirmed
  // against the books and yields empty, where "5" alone would give 110205.
  const std::vector<Case> cases = {
      {"title, bank number filled to the level below", "5", false, false, "110205"},
      {"deferred title", "5", true, false, "110305"},
      {"a longer number keeps its digits", "123", false, false, "1102123"},
      {"a bank with a cheque book", "7", false, false, "110207"},
      {"its deferred account", " 7", true, false, "110307"},
      {"longer than the title: an account to confirm", "110307", false, false, "110307"},
      {"an account no cheque book names", "110299", false, false, ""},
      {"confirming on request", "110307", true, true, "110307"},
      {"confirming an unknown account", "55", false, true, ""},
      {"a confirmed value stays a value", "1' OR '1'='1", false, true, ""},
  };
  for (const auto& c : cases)
    EXPECT_EQ(ObtieneCuentaBanco(c.banco, c.diferido, c.validar), c.expected) << c.name;
}

TEST_F(ChequesTest, ABarCodeBankIsCutToTheWidth) {
  // a 9-character title ends at level 5; a valid EAN-8 code is cut to the last 3 digits
  Titles("110201001", "110301001");
  // The title 110201001 has 9 characters and the next level ends at 12. So 3 digits remain:
  // 96385074 keeps 074, giving 110201001074.
  EXPECT_EQ(ObtieneCuentaBanco("96385074", false, false), "110201001074");
}

TEST_F(ChequesTest, TitleAtNoLevelIsReportedOncePerCall) {
  // "110" is 3 characters, between the widths 2 and 4. One critical prompt is shown, and the bank
  // number is appended unpadded, giving 1105.
  Titles("110", "110");
  driver.AnswerMsgBox(ui::vbOK, kIncoherencia);
  EXPECT_EQ(ObtieneCuentaBanco("5", false, false), "1105");
  ASSERT_EQ(driver.Prompts().size(), 1u);
  EXPECT_EQ(driver.Prompts()[0].Title, "Atención");
  EXPECT_EQ(driver.Prompts()[0].Style, ui::vbCritical + ui::vbOKOnly);

  // with the width 0 even a one-character account is looked up
  driver.AnswerMsgBox(ui::vbOK, kIncoherencia);
  StatementLog log(Handle());
  // This call shows its own prompt, answered by the second queued answer.
  EXPECT_EQ(ObtieneBancoCuenta(std::string("5"), "", 0), "5");
  EXPECT_TRUE(ReadChequeBooks(log));
}

TEST_F(ChequesTest, WithoutATitleEveryCodeIsAnAccount) {
  // With no titles, "5" finds nothing, while 110207 comes back because a cheque book names it.
  EXPECT_EQ(ObtieneCuentaBanco("5", false, false), "");
  EXPECT_EQ(ObtieneCuentaBanco("110207", false, false), "110207");
}

TEST_F(ChequesTest, BankOfAnAccount) {
  Titles("1102", "1103");
  struct Case {
    const char* name;
    std::string cuenta, expected;
  };
  // An account that a cheque book names, as its current or deferred account, gives that book's
  // padded bank id. Otherwise the result is the number at the account's end, so 110205 gives 5. A
  // code with no trailing number comes back whole, as does a quote-bearing value.
  const std::vector<Case> cases = {
      {"the cheque book's bank", "110207", "   7"},
      {"named as deferred account", "110307", "   7"},
      {"no cheque book: the number the account ends with", "110205", "5"},
      {"no cheque book, no number at its end", "1102AB", "1102AB"},
      {"a value, not SQL", "1' OR '1'='1", "1' OR '1'='1"},
  };
  for (const auto& c : cases) EXPECT_EQ(ObtieneBancoCuenta(c.cuenta, "", 0), c.expected) << c.name;

  // shorter than the bank number: given back without a read
  StatementLog log(Handle());
  // The trailing blank is kept: the text is returned exactly as given.
  EXPECT_EQ(ObtieneBancoCuenta(std::string("5 "), "", 0), "5 ");
  EXPECT_FALSE(ReadChequeBooks(log));
}

TEST_F(ChequesTest, NumberInsideAChequeBook) {
  struct Case {
    const char* name;
    std::string banco, serie;
    double numero;
    bool expected;
  };
  // Both ends of a book are inside the range. Bank and series are trimmed and case-folded, so " 7
  // " and " a " match. A quote-bearing series matches no book and shows the book listing, so that
  // prompt is queued first.
  const std::vector<Case> cases = {
      {"first number of a book", "7", "A", 1000, true},
      {"last number of a book", "7", "A", 1049, true},
      {"inside the second book", " 7 ", " a ", 2049, true},
      {"another series' book", "7", "B", 3010, true},
      {"a series is a value, not SQL", "7", "A' OR '1'='1", 1000, false},
  };
  for (const auto& c : cases) {
    if (!c.expected) driver.AnswerMsgBox(ui::vbOK, "Chequeras Habilitadas:");
    EXPECT_EQ(ValidaRangoChequera(c.banco, c.serie, c.numero, true), c.expected) << c.name;
  }
}

TEST_F(ChequesTest, NumberOutsideTheBooksShowsTheLastRange) {
  // 1500 falls between the two A books. With the last flag false, no prompt appears for a miss
  // inside a series that has books.
  EXPECT_FALSE(ValidaRangoChequera("7", "A", 1500, false));
  EXPECT_TRUE(driver.Prompts().empty());

  driver.AnswerMsgBox(ui::vbOK);
  // 2050 is one past the second A book. The prompt shows only the last A range, with the series
  // echoed untrimmed, hence the two spaces.
  EXPECT_FALSE(ValidaRangoChequera("7", " A", 2050, true));
  ASSERT_EQ(driver.Prompts().size(), 1u);
  EXPECT_EQ(driver.Prompts()[0].Text, "Rangos Habilitados: \r\nSerie:  A Desde: 2000 Hasta: 2049");
  EXPECT_EQ(driver.Prompts()[0].Title, "Atención!");
  EXPECT_EQ(driver.Prompts()[0].Style, ui::vbInformation + ui::vbOKOnly);
}

TEST_F(ChequesTest, SeriesWithoutBooksListsTheBanksBooks) {
  driver.AnswerMsgBox(ui::vbOK);
  // Series Z has no book for bank 7, so all the bank's books are listed even with the flag false,
  // highest start first.
  EXPECT_FALSE(ValidaRangoChequera("7", "Z", 1000, false));
  driver.AnswerMsgBox(ui::vbOK);
  // Bank 8 has no books at all, so the prompt just says none are enabled.
  EXPECT_FALSE(ValidaRangoChequera("8", "A", 1000, true));
  ASSERT_EQ(driver.Prompts().size(), 2u);
  EXPECT_EQ(driver.Prompts()[0].Text,
            "Chequeras Habilitadas:\r\n"
            "Serie: B Desde: 3000 Hasta: 3049\r\n"
            "Serie: A Desde: 2000 Hasta: 2049\r\n"
            "Serie: A Desde: 1000 Hasta: 1049\r\n");
  EXPECT_EQ(driver.Prompts()[0].Title, "Atención!");
  EXPECT_EQ(driver.Prompts()[1].Text, "No hay Chequeras Habilitadas ");
}

TEST_F(ChequesTest, PortfolioChequeByBankNumberAndAmount) {
  // Bank 5 holds two cheques with the same number and different amounts; bank 6 holds one.
  Sql("INSERT INTO V_ChequesEnCartera (IdBanco, NroComprobanteBancario, Importe, Cuenta) VALUES "
      "('   5', 'A-100', 150, 'PRIMERO'), ('   5', 'A-100', 275.5, 'SEGUNDO'), ('   6', 'A-100', 275.5, 'OTRO')");
  struct Case {
    const char* name;
    std::string banco, numero;
    vb::Currency importe;
    bool found;
    std::string on;
  };
  // The number is trimmed and bank "5" matches the padded id. An amount of zero, or one that
  // matches neither cheque, yields the first row; a matching amount picks its cheque. The found
  // row is returned through the recordset argument.
  const std::vector<Case> cases = {
      {"no amount: the first", "5", " A-100 ", vb::Currency(0), true, "PRIMERO"},
      {"the second's amount", "5", "A-100", vb::CCur(275.5), true, "SEGUNDO"},
      {"an amount neither has: the first", "5", "A-100", vb::Currency(99), true, "PRIMERO"},
      {"one cheque of the bank", "6", "A-100", vb::Currency(99), true, "OTRO"},
      {"no such cheque", "5", "A-101", vb::Currency(0), false, ""},
      {"a number is a value, not SQL", "5", "x' OR '1'='1", vb::Currency(0), false, ""},
  };
  for (const auto& c : cases) {
    db::Recordset cheque;
    EXPECT_EQ(ExisteChequeEnCartera(c.banco, c.numero, cheque, c.importe), c.found) << c.name;
    if (c.found) {
      EXPECT_EQ(vb::CStr(cheque("Cuenta").Value()), c.on) << c.name;
    }
  }
}

TEST_F(ChequesTest, IssuedChequeByAccountAndNumber) {
  Sql("INSERT INTO V_ChequesFirmados (CUENTA, NroComprobanteBancario) VALUES ('110207', 'A-1001')");
  // Both account and number are trimmed. A quote-bearing number matches nothing.
  EXPECT_TRUE(ExisteChequeFirmado("110207", std::string("A-1001")));
  EXPECT_TRUE(ExisteChequeFirmado(" 110207 ", std::string(" A-1001 ")));
  EXPECT_FALSE(ExisteChequeFirmado("110207", std::string("A-1002")));
  EXPECT_FALSE(ExisteChequeFirmado("110207", std::string("x' OR '1'='1")));
}

}  // namespace
