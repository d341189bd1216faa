/*
 * Checks how CuentaIVADF picks the VAT, gross-income and income-tax withholding accounts and the
 * discount account, for receipts (any nonzero flag) or payment orders (zero). Each account comes
 * from that kind's own TA_CUENTASIVA column, else from the general CFI_ column, else it is empty;
 * blank values count as missing and values are trimmed. The discount falls back to a
 * TA_CONFIGURACION key. A failed read shows one operator prompt and leaves every output as it was
 * passed.
 */
#include "numbering/withholding_accounts.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "numbering_fixture.h"
#include "platform/ui/msgbox.h"

namespace {

using numbering_test::NumberingFixture;

// The four outputs of one call, compared field by field with the defaulted ==.
struct Cuentas {
  std::string retIva, retIb, retGan, descuento;
  bool operator==(const Cuentas&) const = default;
};

// Lets gtest print a Cuentas when an EXPECT_EQ fails.
std::ostream& operator<<(std::ostream& os, const Cuentas& c) {
  return os << "{retIva=" << c.retIva << " retIb=" << c.retIb << " retGan=" << c.retGan
            << " descuento=" << c.descuento << "}";
}

// Seeds every output with "x" so a test can tell a written empty text from an output the call
// never touched.
Cuentas Call(int16_t esCobranza) {
  Cuentas c{"x", "x", "x", "x"};
  numbering::CuentaIVADF(c.retIva, c.retIb, c.retGan, c.descuento, esCobranza);
  return c;
}

class WithholdingAccountsTest : public NumberingFixture {
 protected:
  // Both discount keys, granted and obtained, under the DATOS group; tests that skip this call run
  // without them.
  void Keys() {
    Sql("INSERT INTO TA_CONFIGURACION (Grupo, Clave, Valor) VALUES "
        "('DATOS', 'CuentaDesCuentosOtorgados', 'OTORGADOS'), ('DATOS', 'CuentaDesCuentosObtenidos', 'OBTENIDOS')");
  }
};

// With no TA_CUENTASIVA row even a receipt takes the obtained key, unlike
// ReceiptDiscountFallsBackToTheGrantedKey where a row exists.
TEST_F(WithholdingAccountsTest, WithoutDefaultsBothKindsTakeTheObtainedDiscounts) {
  Keys();
  EXPECT_EQ(Call(1), (Cuentas{"", "", "", "OBTENIDOS"}));
  EXPECT_EQ(Call(0), (Cuentas{"", "", "", "OBTENIDOS"}));
}

TEST_F(WithholdingAccountsTest, OwnColumnThenGeneralColumnThenKey) {
  Keys();
  // receipts name only their income-tax account and discount; payment orders
  // their VAT account; the general columns have VAT and gross income only
  Sql("INSERT INTO TA_CUENTASIVA (CB_RETIVA, CB_RETGAN, CB_RETIB, CB_DESCUENTO, PG_RETIVA, PG_RETGAN, "
      "PG_RETIB, PG_DESCUENTO, CFI_RETPERC, CFI_RETIGAN, CFI_RETIBTOS) VALUES "
      "('', ' CB_GAN ', NULL, 'CB_DESC', 'PG_IVA', '', '', ' ', 'G_IVA', NULL, 'G_IB')");
  // Traced: CB_RETIVA is empty, so G_IVA; CB_RETIB is NULL, so G_IB; ' CB_GAN ' is trimmed to
  // CB_GAN.
  EXPECT_EQ(Call(1), (Cuentas{"G_IVA", "G_IB", "CB_GAN", "CB_DESC"}));
  // -1 counts as a receipt just like 1.
  EXPECT_EQ(Call(-1), (Cuentas{"G_IVA", "G_IB", "CB_GAN", "CB_DESC"}));
  // PG_RETGAN is empty and CFI_RETIGAN is NULL, so income tax is empty; PG_DESCUENTO ' ' is blank,
  // so the obtained key is used.
  EXPECT_EQ(Call(0), (Cuentas{"PG_IVA", "G_IB", "", "OBTENIDOS"}));
}

TEST_F(WithholdingAccountsTest, ReceiptDiscountFallsBackToTheGrantedKey) {
  Sql("INSERT INTO TA_CUENTASIVA (CB_RETIVA) VALUES ('CB_IVA')");
  // a missing key reads as one blank
  EXPECT_EQ(Call(1), (Cuentas{"CB_IVA", "", "", " "}));
  Keys();
  EXPECT_EQ(Call(1), (Cuentas{"CB_IVA", "", "", "OTORGADOS"}));
  EXPECT_EQ(Call(0), (Cuentas{"", "", "", "OBTENIDOS"}));
}

TEST_F(WithholdingAccountsTest, FailureLeavesTheOutputsAsPassed) {
  Sql("DROP TABLE TA_CUENTASIVA");
  // Answers abort to the prompt, which is expected to mention the missing table.
  driver.AnswerMsgBox(ui::vbAbort, "TA_CUENTASIVA");
  EXPECT_EQ(Call(1), (Cuentas{"x", "x", "x", "x"}));
  ASSERT_EQ(driver.Prompts().size(), 1u);
  EXPECT_EQ(driver.Prompts()[0].Title, "Aviso al operador - CuentaIVADF");
}

}  // namespace
