/*
 * Tests how Obtener_Nro_Comprobante_Contable picks a numbering book from V_TA_CPTE for a document
 * kind, branch, letter and business unit. It hands back by reference the branch, the proposed
 * number, the letter, the number limit and whether the number may be changed. The chosen book's
 * number goes into the global TalonarioActual, which keeps its value when no book is chosen, so
 * the tests set it before calling. TCNumeracion maps a kind to the kind whose books it shares.
 * Messages go through the test driver, which records each prompt and gives the scripted answers.
 */
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "numbering/numbering_books.h"
#include "numbering_fixture.h"
#include "platform/ui/msgbox.h"

namespace {

using numbering::Obtener_Nro_Comprobante_Contable;
using numbering::TalonarioActual;
using numbering::TCNumeracion;
using numbering_test::NumberingFixture;

class BookChoiceTest : public NumberingFixture {
 protected:
  // Holds the routine's by-reference outputs. nroHasta starts at 99999999 and modifica at false,
  // so an untouched value shows in the results.
  struct Answer {
    std::string sucursal;
    std::string numero;
    std::string letra;
    std::string nroHasta = "99999999";
    bool modifica = false;
  };
  Answer Choose(const std::string& tc, std::string sucursal, std::string letra,
                const std::string& unegocio = "") {
    // The caller's branch and letter go in and may be replaced. The number starts empty.
    Answer a{sucursal, "", letra, "99999999", false};
    Obtener_Nro_Comprobante_Contable(tc, a.sucursal, a.numero, a.letra, a.modifica, "", unegocio,
                                     a.nroHasta);
    return a;
  }
};

TEST_F(BookChoiceTest, SharedKindComesFromItsKeyWhenNotBlank) {
  // A NUM_ key whose trimmed value is not blank gives the shared kind. A blank value, or no key at
  // all, returns the kind as given, untrimmed for "RM ".
  Sql("INSERT INTO TA_CONFIGURACION (Clave, Valor) VALUES ('NUM_TKFC', ' FC '), ('NUM_TK', ' ')");
  EXPECT_EQ(TCNumeracion("TKFC"), "FC");
  // The kind is trimmed before its key is looked up.
  EXPECT_EQ(TCNumeracion(" TKFC "), "FC");
  EXPECT_EQ(TCNumeracion("TK"), "TK");
  EXPECT_EQ(TCNumeracion("RM "), "RM ");  // no key: the kind as given
}

TEST_F(BookChoiceTest, ChoosesTheFirstUsableBookOfTheKind) {
  struct Case {
    const char* name;
    std::string books;  // rows of V_TA_CPTE
    std::string tc, sucursal, letra, unegocio;
    std::string wantSucursal, wantNumero, wantLetra;
    int16_t wantTalonario;
  };
  const std::string cols = "INSERT INTO V_TA_CPTE (CODIGO, TALONARIO, UNEGOCIO, LETRAS, A_ULTIMO_NRO, "
                           "A_SUC_DEFAULT, B_ULTIMO_NRO, B_SUC_DEFAULT) VALUES ";
  // Each letter has its own A_ or B_ columns. A stored next number of 0 proposes 1; any other is
  // proposed as it is, padded to eight digits, with the branch default padded to four. A letter
  // the book lacks becomes its first letter, except for OT. For a unit, its own book comes first,
  // then a shared book (NULL or empty unit), then any book. With no usable book the answers are 1,
  // 1 and X. FC keeps to the asked branch; RM does not.
  const std::vector<Case> cases = {
      {"next number 0 proposes 1", cols + "('RM', 1, NULL, 'A', 0, 1, 0, 1)", "RM", "", "A", "",
       "0001", "00000001", "A", 1},
      {"the book's next number, padded", cols + "('RM', 3, NULL, 'A', 124, 7, 0, 1)", "RM", "", "A",
       "", "0007", "00000124", "A", 3},
      {"an empty letter asks for X, the book's first letter answers",
       cols + "('RM', 1, NULL, 'B', 0, 1, 41, 2)", "RM", "", "", "", "0002", "00000041", "B", 1},
      {"a letter the book lacks becomes its first letter",
       cols + "('RM', 1, NULL, 'B', 5, 1, 41, 2)", "RM", "", "A", "", "0002", "00000041", "B", 1},
      {"for OT the letter stays", cols + "('OT', 1, NULL, 'B', 5, 1, 41, 2)", "OT", "", "a", "",
       "0001", "00000005", "a", 1},
      {"the unit's own book before a shared book with a lower number",
       cols + "('FC', 1, NULL, 'A', 10, 1, 0, 1), ('FC', 2, '   2', 'A', 20, 1, 0, 1)", "FC", "",
       "A", "2", "0001", "00000020", "A", 2},
      {"without a book of the unit the shared one",
       cols + "('FC', 1, '', 'A', 10, 1, 0, 1), ('FC', 2, '   2', 'A', 20, 1, 0, 1)", "FC", "",
       "A", "3", "0001", "00000010", "A", 1},
      {"no book for the unit or every unit: all books of the kind",
       cols + "('FC', 2, '   2', 'A', 20, 1, 0, 1)", "FC", "", "A", "3", "0001", "00000020", "A", 2},
      {"starred letter keeps the books listing it",
       cols + "('RM', 1, NULL, 'B', 0, 1, 9, 1), ('RM', 2, NULL, 'AB', 30, 1, 0, 1)", "RM", "",
       "*A", "", "0001", "00000030", "A", 2},
      {"starred letter no book lists, with a unit: every book again",
       cols + "('RM', 1, NULL, 'B', 0, 1, 9, 1)", "RM", "", "*A", "1", "0001", "00000009", "B", 1},
      {"starred letter no book lists, without a unit: no book",
       cols + "('RM', 1, NULL, 'B', 0, 1, 9, 1)", "RM", "", "*A", "", "1", "1", "X", 0},
      {"FC skips books of another branch",
       cols + "('FC', 1, NULL, 'A', 10, 1, 0, 1), ('FC', 2, NULL, 'A', 20, 2, 0, 1)", "FC", "0002",
       "A", "", "0002", "00000020", "A", 2},
      {"RM takes the first book whatever the branch",
       cols + "('RM', 1, NULL, 'A', 10, 1, 0, 1), ('RM', 2, NULL, 'A', 20, 2, 0, 1)", "RM", "0002",
       "A", "", "0001", "00000010", "A", 1},
      {"FC with only another branch's book: its branch and number, no book chosen",
       cols + "('FC', 1, NULL, 'A', 10, 1, 0, 1)", "FC", "0002", "A", "", "0001", "00000010", "A",
       0},
      {"starred branch keeps that branch's books",
       cols + "('RM', 1, NULL, 'A', 10, 1, 0, 1), ('RM', 2, NULL, 'A', 20, 2, 0, 1)", "RM", "*0002",
       "A", "", "0002", "00000020", "A", 2},
      {"starred branch no book has is dropped", cols + "('RM', 1, NULL, 'A', 10, 1, 0, 1)", "RM",
       "*0005", "A", "", "0001", "00000010", "A", 1},
      {"no book of the kind", "", "RM", "", "A", "", "1", "1", "X", 0},
  };
  for (const auto& c : cases) {
    Sql("DELETE FROM V_TA_CPTE");
    if (!c.books.empty()) Sql(c.books);
    // Resetting to 0 makes a 0 in the expectations mean that no book was chosen.
    TalonarioActual = 0;
    const Answer a = Choose(c.tc, c.sucursal, c.letra, c.unegocio);
    EXPECT_EQ(a.sucursal, c.wantSucursal) << c.name;
    EXPECT_EQ(a.numero, c.wantNumero) << c.name;
    EXPECT_EQ(a.letra, c.wantLetra) << c.name;
    EXPECT_EQ(TalonarioActual, c.wantTalonario) << c.name;
  }
  // None of the cases above raised a message.
  EXPECT_TRUE(driver.Prompts().empty());
}

TEST_F(BookChoiceTest, ReturnsTheChosenBooksLimitAndWhetherTheNumberMayChange) {
  // MODIFICANUMERACION 1 or NULL allows changing the number, and 0 forbids it. The limit comes
  // back padded to eight digits.
  Sql("INSERT INTO V_TA_CPTE (CODIGO, TALONARIO, LETRAS, MODIFICANUMERACION, A_ULTIMO_NRO, "
      "A_NRO_HASTA) VALUES ('RM', 1, 'A', 1, 10, 500), ('NP', 1, 'A', 0, 10, 500), "
      "('NC', 1, 'A', NULL, 10, 500)");
  for (const auto& [tc, modifica] : std::vector<std::pair<std::string, bool>>{
           {"RM", true}, {"NP", false}, {"NC", true}}) {
    const Answer a = Choose(tc, "", "A");
    EXPECT_EQ(a.nroHasta, "00000500") << tc;
    EXPECT_EQ(a.modifica, modifica) << tc;
  }
}

TEST_F(BookChoiceTest, AKindWithoutBooksKeepsTheCurrentBookAndSaysNothing) {
  TalonarioActual = 7;
  // With no books, branch, number and letter come back as 1, 1 and X, while the limit and
  // TalonarioActual keep their earlier values.
  Answer a = Choose("ZZ", "0003", "B");
  EXPECT_EQ(a.sucursal, "1");
  EXPECT_EQ(a.numero, "1");
  EXPECT_EQ(a.letra, "X");
  EXPECT_EQ(a.nroHasta, "99999999");
  EXPECT_EQ(TalonarioActual, 7);
  EXPECT_TRUE(driver.Prompts().empty());
}

TEST_F(BookChoiceTest, AUsedUpBookIsNeverProposedAndIsReported) {
  // next number equal to the limit counts as used up
  Sql("INSERT INTO V_TA_CPTE (CODIGO, TALONARIO, LETRAS, A_ULTIMO_NRO, A_NRO_HASTA) VALUES "
      "('FC', 1, 'A', 500, 500)");
  // The notice is answered by matching the start of its text.
  driver.AnswerMsgBox(ui::vbOK, "Todos los talonarios");
  TalonarioActual = 4;
  const Answer a = Choose("FC", "", "A");
  // A used-up book leaves branch and number empty and TalonarioActual unchanged.
  EXPECT_EQ(a.numero, "");
  EXPECT_EQ(a.sucursal, "");
  EXPECT_EQ(TalonarioActual, 4);
  ASSERT_EQ(driver.Prompts().size(), 1u);
  EXPECT_EQ(driver.Prompts()[0].Text,
            "Todos los talonarios del comprobante FC se encuentran utilizados, debe dar de alta un "
            "nuevo talonario para el comprobante FC");
  EXPECT_EQ(driver.Prompts()[0].Style, ui::vbOKOnly);
}

TEST_F(BookChoiceTest, ALaterBookTakesOverFromAUsedUpOneWithoutAMessage) {
  Sql("INSERT INTO V_TA_CPTE (CODIGO, TALONARIO, LETRAS, A_ULTIMO_NRO, A_NRO_HASTA) VALUES "
      "('FC', 1, 'A', 500, 500), ('FC', 2, 'A', NULL, 500), ('FC', 3, 'A', 501, 1000)");
  // Book 1 is used up and book 2, whose next number is NULL, is passed over too. Book 3 is chosen
  // without a message.
  const Answer a = Choose("FC", "", "A");
  EXPECT_EQ(a.numero, "00000501");
  EXPECT_EQ(TalonarioActual, 3);
  EXPECT_TRUE(driver.Prompts().empty());
}

TEST_F(BookChoiceTest, TheUsersBranchAndLetterServeTheirKindsWhenNoBranchIsAsked) {
  // The user row gives branch 0002 and letter B. Only FC is served by it here, as the RM call
  // below shows.
  Sql("INSERT INTO TA_USUARIOS (Nombre, SucOT, LetOT) VALUES ('OPERADOR', '0002', 'B')");
  Sql("INSERT INTO V_TA_CPTE (CODIGO, TALONARIO, LETRAS, A_ULTIMO_NRO, A_SUC_DEFAULT, B_ULTIMO_NRO, "
      "B_SUC_DEFAULT) VALUES ('FC', 1, 'AB', 10, 1, 11, 1), ('FC', 2, 'AB', 20, 2, 21, 2), "
      "('RM', 1, 'AB', 10, 1, 11, 1), ('RM', 2, 'AB', 20, 2, 21, 2)");
  Answer a = Choose("FC", "", "A");
  EXPECT_EQ(a.sucursal, "0002");
  EXPECT_EQ(a.numero, "00000021");
  EXPECT_EQ(a.letra, "B");
  // an asked branch, or a kind of its own, keeps the caller's values
  a = Choose("FC", "0001", "A");
  EXPECT_EQ(a.numero, "00000010");
  a = Choose("RM", "", "A");
  EXPECT_EQ(a.numero, "00000010");
  // a user branch of "0000" is no branch
  Sql("UPDATE TA_USUARIOS SET SucOT = '0000', LetOT = '' WHERE Nombre = 'OPERADOR'");
  // A branch of 0000 with an empty letter is ignored, so the first book is chosen.
  a = Choose("FC", "", "A");
  EXPECT_EQ(a.sucursal, "0001");
  EXPECT_EQ(a.numero, "00000010");
}

TEST_F(BookChoiceTest, AValueWithAnApostropheStaysAValue) {
  Sql("INSERT INTO V_TA_CPTE (CODIGO, TALONARIO, LETRAS, A_ULTIMO_NRO) VALUES ('RM', 1, 'A', 10)");
  // Every value holds apostrophes and an always-true tail, yet each one is matched as a plain
  // value. The starred branch and letter match no book, the unit matches none, and book 1 is
  // chosen. The table keeps its one row.
  const Answer a = Choose("RM", "*1' OR ''='", "*A' OR ''='", "1' OR ''='");
  EXPECT_EQ(a.numero, "00000010");
  EXPECT_EQ(Query("SELECT COUNT(*) FROM V_TA_CPTE"), std::vector<std::string>{"1"});
  EXPECT_TRUE(driver.Prompts().empty());
}

TEST_F(BookChoiceTest, ABookLetterWithoutColumnsGoesToTheErrorReport) {
  Sql("INSERT INTO V_TA_CPTE (CODIGO, TALONARIO, LETRAS) VALUES ('RM', 1, 'Q')");
  // Letter Q has no columns of its own. The error report is answered with Abort, found by a text
  // the message contains.
  driver.AnswerMsgBox(ui::vbAbort, "(3265)");
  const Answer a = Choose("RM", "", "A");
  // The letter still becomes the book's Q, no number is proposed, and the one prompt's title names
  // the routine.
  EXPECT_EQ(a.letra, "Q");
  EXPECT_EQ(a.numero, "");
  ASSERT_EQ(driver.Prompts().size(), 1u);
  EXPECT_EQ(driver.Prompts()[0].Title, "Aviso al operador - Obtener_Nro_Comprobante_Contable");
}

}  // namespace
