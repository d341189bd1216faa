#include "numbering/vat_accounts.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "numbering_fixture.h"
#include "platform/ui/msgbox.h"

namespace {

using numbering_test::NumberingFixture;

// The ten outputs of one call, in a form a test compares at once.
struct Cuentas {
  std::string iva, iva2, impInterno, descuento, percIva, percIb, percGan, impItc;
  bool operator==(const Cuentas&) const = default;
};

std::ostream& operator<<(std::ostream& os, const Cuentas& c) {
  return os << "{iva=" << c.iva << " iva2=" << c.iva2 << " impInterno=" << c.impInterno
            << " descuento=" << c.descuento << " percIva=" << c.percIva << " percIb=" << c.percIb
            << " percGan=" << c.percGan << " impItc=" << c.impItc << "}";
}

Cuentas Call(int16_t condicion, const std::string& motivo) {
  // whatever the caller held is replaced
  Cuentas c{"x", "x", "x", "x", "x", "x", "x", "x"};
  numbering::CuentaIVACF(condicion, c.iva, c.iva2, c.impInterno, c.descuento, c.percIva, c.percIb,
                         c.percGan, motivo, c.impItc);
  return c;
}

class VatAccountsTest : public NumberingFixture {
 protected:
  void Defaults() {
    Sql("INSERT INTO TA_CUENTASIVA (CFI_IVARI, CFI_IVARI1, CFI_IVARI2, CFI_IVARI3, C_CFI_PERCIVA, "
        "C_CFI_PERCIB, C_CFI_PERCGAN, C_CFI_IMPINT, C_CFI_DESCUENTO) VALUES (' IVA ', 'IVA1', 'IVA2', "
        "'IVA3', 'D_PIVA', 'D_PIB', 'D_PGAN', 'D_IMPINT', 'D_DESC')");
  }
  // The purchase reason "MC": for condition 2 it names no second VAT account,
  // no gross-income perception and no fuel tax; condition 1 names them all.
  void Inputs() {
    Sql("INSERT INTO V_TA_INPUT_COMPRAS (IDMOTIVOCPRA, CONDIVA, CFI_IVARI, CFI_IVARNI, C_CFI_PERCIVA, "
        "C_CFI_PERCIB, C_CFI_PERCGAN, C_CFI_IMPINT, C_CFI_IMPITC, C_CFI_DESCUENTO) VALUES "
        "('MC', '   2', 'M_IVA', '', 'M_PIVA', NULL, 'M_PGAN', 'M_IMPINT', '', ' M_DESC '), "
        "('MC', '   1', 'M1_IVA', 'M1_NI', 'M1_PIVA', 'M1_PIB', 'M1_PGAN', 'M1_IMPINT', 'M1_ITC', 'M1_DESC')");
  }
};

TEST_F(VatAccountsTest, VatAccountByConditionFromTheDefaults) {
  Defaults();
  struct Case {
    int16_t condicion;
    std::string iva, iva2;
  };
  const std::vector<Case> cases = {
      {1, "IVA", ""},  {2, "IVA", "IVA1"}, {3, "IVA2", ""}, {4, "IVA", ""}, {5, "IVA3", ""},
      {6, "IVA2", ""}, {7, "IVA", ""},     {0, "IVA", ""},  {8, "IVA", ""},
  };
  for (const auto& c : cases) {
    const Cuentas expected{c.iva, c.iva2, "D_IMPINT", "D_DESC", "D_PIVA", "D_PIB", "D_PGAN", "D_IMPINT"};
    EXPECT_EQ(Call(c.condicion, ""), expected) << "condition " << c.condicion;
  }
}

TEST_F(VatAccountsTest, PurchaseReasonWinsAndDefaultsFillTheRest) {
  Defaults();
  Inputs();
  // condition 2: the reason's empty second account and perception come from the
  // defaults; with no fuel-tax account it takes the internal-taxes account
  EXPECT_EQ(Call(2, " MC "), (Cuentas{"M_IVA", "IVA1", "M_IMPINT", "M_DESC", "M_PIVA", "D_PIB", "M_PGAN",
                                      "M_IMPINT"}));
  // condition 1: a second account is never given, even when the reason names one
  EXPECT_EQ(Call(1, "MC"), (Cuentas{"M1_IVA", "", "M1_IMPINT", "M1_DESC", "M1_PIVA", "M1_PIB", "M1_PGAN",
                                    "M1_ITC"}));
  // a reason without a row for the condition leaves everything to the defaults
  EXPECT_EQ(Call(3, "MC"), (Cuentas{"IVA2", "", "D_IMPINT", "D_DESC", "D_PIVA", "D_PIB", "D_PGAN", "D_IMPINT"}));
  EXPECT_EQ(Call(2, "x' OR '1'='1"),
            (Cuentas{"IVA", "IVA1", "D_IMPINT", "D_DESC", "D_PIVA", "D_PIB", "D_PGAN", "D_IMPINT"}));
}

TEST_F(VatAccountsTest, ConfigurationFillsInternalTaxesAndDiscounts) {
  Sql("INSERT INTO TA_CUENTASIVA (CFI_IVARI) VALUES ('IVA')");
  // a missing key reads as one blank
  EXPECT_EQ(Call(1, ""), (Cuentas{"IVA", "", " ", " ", "", "", "", " "}));
  Sql("INSERT INTO TA_CONFIGURACION (Grupo, Clave, Valor) VALUES ('DATOS', 'CuentaImpuestoInterno', "
      "'CFG_II '), ('DATOS', 'CuentaDesCuentosRecibidos', 'CFG_DR')");
  EXPECT_EQ(Call(1, ""), (Cuentas{"IVA", "", "CFG_II ", "CFG_DR", "", "", "", "CFG_II "}));
}

TEST_F(VatAccountsTest, WithoutDefaultsOnlyTheReasonCounts) {
  Inputs();
  Sql("INSERT INTO TA_CONFIGURACION (Grupo, Clave, Valor) VALUES ('DATOS', 'CuentaImpuestoInterno', "
      "'CFG_II'), ('DATOS', 'CuentaDesCuentosRecibidos', 'CFG_DR')");
  EXPECT_EQ(Call(2, "MC"), (Cuentas{"M_IVA", "", "M_IMPINT", "M_DESC", "M_PIVA", "", "M_PGAN", ""}));
  EXPECT_EQ(Call(2, ""), (Cuentas{}));
}

TEST_F(VatAccountsTest, FailureLeavesWhatWasFound) {
  Inputs();
  Sql("DROP TABLE TA_CUENTASIVA");
  driver.AnswerMsgBox(ui::vbAbort, "TA_CUENTASIVA");
  EXPECT_EQ(Call(2, "MC"), (Cuentas{"M_IVA", "", "M_IMPINT", "M_DESC", "M_PIVA", "", "M_PGAN", ""}));
  ASSERT_EQ(driver.Prompts().size(), 1u);
  EXPECT_EQ(driver.Prompts()[0].Title, "Aviso al operador - CuentaIVACF");
}

TEST_F(VatAccountsTest, GoingOnPastAFailedReasonReadKeepsTheDefaults) {
  Defaults();
  Sql("DROP TABLE V_TA_INPUT_COMPRAS");
  driver.AnswerMsgBox(ui::vbIgnore, "V_TA_INPUT_COMPRAS");
  EXPECT_EQ(Call(2, "MC"), (Cuentas{"IVA", "IVA1", "D_IMPINT", "D_DESC", "D_PIVA", "D_PIB", "D_PGAN", "D_IMPINT"}));
  EXPECT_EQ(driver.Prompts().size(), 1u);
}

}  // namespace
