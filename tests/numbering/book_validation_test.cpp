/*
 * Tests ValidaNumeracionTalonario, which checks a document number against the numbering books
 * stored in V_TA_CPTE for its kind, branch and letter. Each test seeds rows with the fixture's Sql
 * and sets the global TalonarioActual, then calls through Validate. It checks the returned flag
 * and message, and sometimes the letter written back and the TalonarioActual left behind. The
 * validator both reads and writes TalonarioActual, so it is shared state between calls, and a test
 * sets it before each call whose outcome depends on the current book.
 */
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "numbering/numbering_books.h"
#include "numbering_fixture.h"
#include "platform/vb/error.h"

namespace {

using numbering::TalonarioActual;
using numbering::ValidaNumeracionTalonario;
using numbering_test::NumberingFixture;
using numbering_test::StatementLog;

// Suffix that ends most refusal messages; for a zero or empty number it is the whole message.
const std::string kVerifique =
    "\r\rVerifique los datos desde la TABLA DE COMPROBANTES y vuelta a Intentarlo";

class BookValidationTest : public NumberingFixture {
 protected:
  // Collects everything a call reports, including the letter, because the validator may rewrite it
  // (an empty letter comes back as X).
  struct Answer {
    bool valido;
    std::string mensaje;
    std::string letra;
  };
  // The letter is taken by value so the validator's rewrite lands in this copy and is returned.
  // The message starts empty, so an accepted number shows an empty message. An empty date means no
  // expiry check.
  Answer Validate(const std::string& tc, const std::string& sucursal, const std::string& numero,
                  std::string letra, const std::string& fecha = "") {
    std::string mensaje;
    const bool valido = ValidaNumeracionTalonario(tc, sucursal, numero, letra, mensaje, fecha);
    return {valido, mensaje, letra};
  }
  // One book of FC for branch 1, letter A, numbers 1 to 1000.
  void OneBook() {
    // The book's expiry day is its VenceA value; ABookIsValidUpToItsExpiryDay relies on it.
    Sql("INSERT INTO V_TA_CPTE (CODIGO, TALONARIO, LETRAS, A_SUC_DEFAULT, A_NRO_DESDE, A_NRO_HASTA, "
        "VenceA) VALUES ('FC', 1, 'A', 1, 1, 1000, '2024-12-30 00:00:00')");
  }
};

TEST_F(BookValidationTest, ChecksTheNumberAgainstTheRangeOfItsBook) {
  OneBook();
  struct Case {
    const char* name;
    std::string numero;
    bool valido;
    std::string mensaje;
  };
  // Both limits are inclusive: 1 and 1000 pass. 1001 names the NRO HASTA limit and control number
  // 1, the book that TalonarioActual points at.
  const std::vector<Case> cases = {
      {"first of the range", "1", true, ""},
      {"last of the range", "1000", true, ""},
      {"past the range", "1001", false,
       "\rEl Número de comprobante (1001) no respeta el parametro NRO HASTA del comprobante (1000) "
       ", Nro de Control: 1" + kVerifique},
      {"zero", "0", false, kVerifique},
      {"empty", "", false, kVerifique},
  };
  for (const auto& c : cases) {
    // Reset on every pass because a call may move the current book.
    TalonarioActual = 1;
    // Branch "0001" is matched against A_SUC_DEFAULT 1 as a number.
    const Answer a = Validate("FC", "0001", c.numero, "A");
    EXPECT_EQ(a.valido, c.valido) << c.name;
    EXPECT_EQ(a.mensaje, c.mensaje) << c.name;
  }
}

TEST_F(BookValidationTest, ANumberBelowTheRangeNamesTheLowerLimit) {
  // This book has no default branch, and its range starts at 501.
  Sql("INSERT INTO V_TA_CPTE (CODIGO, TALONARIO, LETRAS, A_NRO_DESDE, A_NRO_HASTA) VALUES "
      "('FC', 2, 'A', 501, 1000)");
  TalonarioActual = 2;
  const Answer a = Validate("FC", "1", "20", "A");
  EXPECT_FALSE(a.valido);
  EXPECT_EQ(a.mensaje,
            "\rEl Número de comprobante (20) no respeta el parametro NRO DESDE del comprobante "
            "(501) , Nro de Control: 2" +
                kVerifique);
}

TEST_F(BookValidationTest, AnUnknownLetterIsRefusedBeforeAnyBookIsRead) {
  OneBook();
  TalonarioActual = 5;
  // Letters outside the allowed set are refused, including comma-joined, two-character and
  // quote-bearing text.
  for (const std::string letra : {"Q", "A,B", ",", "AB", "A' OR 'x'='x"}) {
    // The log records statements run on the handle while it lives, so an empty log proves the
    // refusal comes before any read.
    StatementLog log(Handle());
    const Answer a = Validate("FC", "1", "10", letra);
    EXPECT_FALSE(a.valido) << letra;
    EXPECT_EQ(a.mensaje, " La letra Informada no es Valida, la misma debe ser A,B,C,E,R,X,M") << letra;
    EXPECT_TRUE(log.Statements().empty()) << letra;
    EXPECT_EQ(TalonarioActual, 5) << letra;
  }
}

TEST_F(BookValidationTest, AnEmptyLetterIsCheckedAsX) {
  Sql("INSERT INTO V_TA_CPTE (CODIGO, TALONARIO, LETRAS, X_SUC_DEFAULT, X_NRO_DESDE, X_NRO_HASTA) "
      "VALUES ('RM', 3, 'X', 1, 1, 50)");
  // TalonarioActual is not set here; the validator finds book 3 by itself and makes it current.
  const Answer a = Validate("RM", "1", "50", "");
  EXPECT_TRUE(a.valido);
  EXPECT_EQ(a.letra, "X");
  EXPECT_EQ(TalonarioActual, 3);
  // lower case is the same letter
  EXPECT_TRUE(Validate("RM", "1", "50", "x").valido);
}

TEST_F(BookValidationTest, ABookIsValidUpToItsExpiryDay) {
  OneBook();
  TalonarioActual = 1;
  // Dates are day/month/year. The day after VenceA is refused, and VenceA itself is accepted.
  Answer a = Validate("FC", "1", "10", "A", "31/12/2024");
  EXPECT_FALSE(a.valido);
  EXPECT_EQ(a.mensaje,
            "El rango de numeracion del comprobante FC Control nro: 1 se encuenta vencida...! Debe "
            "dar de alta un nuevo talonario para el comprobante FC" +
                kVerifique);
  a = Validate("FC", "1", "10", "A", "30/12/2024");
  EXPECT_TRUE(a.valido);
  EXPECT_EQ(a.mensaje, "");
  // no date, no expiry check
  EXPECT_TRUE(Validate("FC", "1", "10", "A").valido);
}

TEST_F(BookValidationTest, TheLastBookCoveringTheNumberBecomesCurrent) {
  Sql("INSERT INTO V_TA_CPTE (CODIGO, TALONARIO, LETRAS, A_SUC_DEFAULT, A_NRO_DESDE, A_NRO_HASTA) "
      "VALUES ('FC', 1, 'A', 1, 1, 100), ('FC', 2, 'A', 1, 1, 100), ('FC', 3, 'A', 1, 101, 200), "
      "('FC', 4, 'A', 2, 1, 100)");
  // Books 1 and 2 both cover 50 for branch 1, and the later one, 2, wins. Book 4 belongs to branch
  // 2 and is ignored.
  EXPECT_TRUE(Validate("FC", "0001", "50", "A").valido);
  EXPECT_EQ(TalonarioActual, 2);
  EXPECT_TRUE(Validate("FC", "0001", "150", "A").valido);
  EXPECT_EQ(TalonarioActual, 3);
  // covered by no book of its branch: the current book is tested and refuses it
  const Answer a = Validate("FC", "0001", "250", "A");
  EXPECT_FALSE(a.valido);
  EXPECT_EQ(TalonarioActual, 3);
  EXPECT_NE(a.mensaje.find("NRO HASTA del comprobante (200) , Nro de Control: 3"), std::string::npos);
}

TEST_F(BookValidationTest, ExternalKindsAndFreeBooksTakeAnyNumber) {
  Sql("INSERT INTO V_TA_CPTE (CODIGO, TALONARIO, LETRAS, EXTERNO) VALUES ('EX', 1, 'A', 1)");
  Sql("INSERT INTO V_TA_CPTE (CODIGO, TALONARIO, LETRAS, MODIFICANUMERACION, A_NRO_DESDE, "
      "A_NRO_HASTA) VALUES ('LI', 4, 'A', 1, 0, 0)");
  TalonarioActual = 9;
  // Book 9 does not exist, yet the EXTERNO kind accepts number 0 and leaves TalonarioActual
  // unchanged.
  EXPECT_TRUE(Validate("EX", "5", "0", "A").valido);
  EXPECT_EQ(TalonarioActual, 9);
  TalonarioActual = 4;
  // With MODIFICANUMERACION set, the range 0 to 0 still accepts 0, although zero is refused in
  // ordinary books.
  const Answer a = Validate("LI", "1", "0", "A");
  EXPECT_TRUE(a.valido);
  EXPECT_EQ(a.mensaje, "");
}

TEST_F(BookValidationTest, WithoutTheCurrentBookAsksForTheNumberingToBeSetUp) {
  TalonarioActual = 1;
  // Kind ZZ has no rows at all.
  const Answer a = Validate("ZZ", "1", "10", "A");
  EXPECT_FALSE(a.valido);
  EXPECT_EQ(a.mensaje, "Debe configurar la numeracióN de Comprobantes");
}

TEST_F(BookValidationTest, ADateThatIsNoDateReachesTheCaller) {
  OneBook();
  TalonarioActual = 1;
  try {
    // A date that cannot be parsed is not turned into a message. The vb::Error it raises,
    // TypeMismatch, leaves the validator.
    Validate("FC", "1", "10", "A", "mañana");
    FAIL() << "no error";
  } catch (const vb::Error& e) {
    EXPECT_EQ(e.Number(), vb::err::TypeMismatch);
  }
}

}  // namespace
