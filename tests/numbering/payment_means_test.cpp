/*
 * Tests the payment-means account checks over MA_CUENTAS. Each check looks up an account by a
 * text, matched as its optional code and for some checks its account code, or by a stored account
 * code. It answers whether the account's MedioDePago, and for banks and debits its view type,
 * fits. Along the way it writes back the description and, for some checks, the account code.
 * ObtieneCuentaMedioDePago builds a readable list and a code list of the accounts that have a
 * payment means. RunCheck routes a Case to one check, adapting the different argument order of
 * EsCuentaBanco and EsCuentaDebito.
 */
#include "numbering/payment_means.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "numbering_fixture.h"

namespace {

using numbering_test::NumberingFixture;

class PaymentMeansTest : public NumberingFixture {
 protected:
  // The rows cover every case: 'ef ' still reads as cash, RI marks a retention, and CH with view
  // type BC is a bank. DB with BC is a debit account, 4101 has no means, and 1106 has an empty
  // optional code.
  void Accounts() {
    Sql("INSERT INTO MA_CUENTAS (Codigo, CodigoOpcional, Descripcion, MedioDePago, TipoVista) VALUES "
        "('1101', '01', 'Caja', 'ef ', NULL), "
        "('1102', '02', 'Retención IVA', 'RI', NULL), "
        "('110201', '03', 'Banco Uno', 'CH', 'BC'), "
        "('1103', '04', 'Valores a depositar', 'CH', NULL), "
        "('1104', '05', 'Tarjetas', 'TJ', NULL), "
        "('1105', '06', ' Débito ', 'DB', 'BC'), "
        "('4101', NULL, 'Ventas', NULL, NULL), "
        "('1106', '', 'Caja chica', 'EF', NULL)");
  }
};

// Which check, with which arguments, and what it answers and writes back.
struct Case {
  const char* name;
  std::string check;  // "EF", "CH", "TJ", "BC", "DB"
  std::string texto, codigo;
  bool expected;
  std::string descripcion, codigoOut;
};

// Anything other than EF, CH, TJ or BC runs the debit check.
bool RunCheck(const Case& c, std::string& descripcion, std::string& codigo) {
  if (c.check == "EF") return numbering::EsCuentaEfectivoRetencion(c.texto, descripcion, codigo);
  if (c.check == "CH") return numbering::EsCuentaCheque(c.texto, descripcion, codigo);
  if (c.check == "TJ") return numbering::EsCuentaTarjeta(c.texto, descripcion, codigo);
  if (c.check == "BC") return numbering::EsCuentaBanco(c.texto, codigo, "", descripcion);
  return numbering::EsCuentaDebito(c.texto, codigo, "", descripcion);
}

TEST_F(PaymentMeansTest, ChecksFindTheAccountAndTellItsKind) {
  Accounts();
  // A stored code wins over the text. A miss empties the description for cash, but cheques, cards
  // and banks keep the caller's. A failing kind check still writes the account it found.
  const std::vector<Case> cases = {
      // cash and retentions: a lower-case code with a blank still counts
      {"cash by optional code", "EF", "01", "", true, "Caja", ""},
      {"cash by account code", "EF", " 1101 ", "", true, "Caja", ""},
      {"retention by stored code", "EF", "", "1102", true, "Retención IVA", "1102"},
      {"stored code wins over the text", "EF", "01", "1104", false, "Tarjetas", "1104"},
      {"not found empties the description", "EF", "99", "", false, "", ""},
      {"blank text reads nothing", "EF", "  ", "", false, "", ""},
      // cheques: a blank code is not empty, so it is looked up and the text ignored
      {"cheque by optional code", "CH", "04", "", true, "Valores a depositar", ""},
      {"a bank is a cheque account too", "CH", "", "110201", true, "Banco Uno", "110201"},
      {"blank code ignores the text", "CH", "04", " ", false, "previa", " "},
      {"not a cheque account", "CH", "05", "", false, "Tarjetas", ""},
      {"a text is a value, not SQL", "CH", "x' OR '1'='1", "", false, "previa", ""},
      // cards look the text up as an optional code only
      {"card by optional code", "TJ", "05", "", true, "Tarjetas", ""},
      {"card text as account code", "TJ", "1104", "", false, "previa", ""},
      // banks need view type BC and means CH; the text wins and the code is overwritten
      {"bank", "BC", "03", "", true, "Banco Uno", "110201"},
      {"bank text over code", "BC", "03", "1104", true, "Banco Uno", "110201"},
      {"cheque account without BC", "BC", "04", "", false, "Valores a depositar", "1103"},
      {"BC without CH", "BC", "06", "", false, "Débito", "1105"},
      {"bank by stored code", "BC", "", " 110201 ", true, "Banco Uno", "110201"},
      {"bank not found keeps the outputs", "BC", "99", "previo", false, "previa", "previo"},
      {"blank code reads nothing", "BC", "", "  ", false, "previa", "  "},
      // debit
      {"debit", "DB", "06", "", true, "Débito", "1105"},
      {"other means still writes back", "DB", "01", "", false, "Caja", "1101"},
  };
  for (const auto& c : cases) {
    // The description starts as "previa" so each case can tell a written value from a kept one.
    std::string descripcion = "previa";
    std::string codigo = c.codigo;
    EXPECT_EQ(RunCheck(c, descripcion, codigo), c.expected) << c.name;
    EXPECT_EQ(descripcion, c.descripcion) << c.name;
    EXPECT_EQ(codigo, c.codigoOut) << c.name;
  }
}

// A blank stored code is looked up as the empty account code, so the text "04" is ignored and the
// account 'Vacía' is found.
TEST_F(PaymentMeansTest, BlankCodeLooksUpTheEmptyAccountCode) {
  Accounts();
  Sql("INSERT INTO MA_CUENTAS (Codigo, CodigoOpcional, Descripcion, MedioDePago) VALUES ('', 'VC', 'Vacía', 'CH')");
  std::string descripcion;
  EXPECT_TRUE(numbering::EsCuentaCheque("04", descripcion, " "));
  EXPECT_EQ(descripcion, "Vacía");
}

// Only accounts with a non-empty means and a non-empty optional code are listed, ordered by
// optional code. A null description shows as empty, and trailing blanks are kept. The returned
// text and the code list both start with " , " and join entries with " , ".
TEST_F(PaymentMeansTest, ListOfPaymentMeansAccounts) {
  Sql("INSERT INTO MA_CUENTAS (Codigo, CodigoOpcional, Descripcion, MedioDePago) VALUES "
      "('1102', '02', 'Banco', 'CH'), ('1101', '01', 'Caja ', 'EF'), ('1103', '', 'Sin código', 'EF'), "
      "('1104', '03', NULL, 'TJ'), ('4101', '09', 'Ventas', NULL), ('4102', '08', 'Otros', '')");
  std::string lista = "previa";
  std::string codigos = "previos";
  EXPECT_EQ(numbering::ObtieneCuentaMedioDePago(lista, codigos), " , 01 , 02 , 03");
  EXPECT_EQ(lista, "01: Caja \r\n02: Banco\r\n03: \r\n");
  EXPECT_EQ(codigos, " , 1101 , 1102 , 1104");
}

// With no qualifying account all three results are empty, replacing what the caller held.
TEST_F(PaymentMeansTest, NoPaymentMeansAccountGivesEmptyTexts) {
  Sql("INSERT INTO MA_CUENTAS (Codigo, CodigoOpcional, Descripcion, MedioDePago) VALUES "
      "('1103', '', 'Sin código', 'EF'), ('4101', '09', 'Ventas', NULL)");
  std::string lista = "previa";
  std::string codigos = "previos";
  EXPECT_EQ(numbering::ObtieneCuentaMedioDePago(lista, codigos), "");
  EXPECT_EQ(lista, "");
  EXPECT_EQ(codigos, "");
}

}  // namespace
