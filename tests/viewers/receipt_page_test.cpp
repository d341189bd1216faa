/*
 * Checks the receipt page that FrmControlDiferenciasRECIBODetalle::Mostrar writes to its page
 * file: the header, payment means, applied documents, totals box and action history. The fixture
 * stores one receipt with its journal lines, application and actions. Tests compare the page with
 * a golden file, or with slices of it after removing or adding rows. Show only calls Mostrar, and
 * PageLines and LineWith read the written file back.
 */
#include <gtest/gtest.h>

#include <memory>
#include <string>
#include <vector>

#include "platform/ui/form.h"
#include "viewers/FrmControlDiferenciasRECIBODetalle.h"
#include "viewers_fixture.h"

namespace {

using viewers::FrmControlDiferenciasRECIBODetalle;

// The receipt CB 0003-00000005-X (complement 1) of the customer 1120101: it
// paid the invoice FC 0001-00001234-A with a cheque, cash and a withholding.
// A second complement of the receipt stands beside it.
class ReceiptPageTest : public viewers_test::ViewersFixture {
 protected:
  void SetUp() override {
    ViewersFixture::SetUp();
    // The receipt id joins branch, number and letter (0003 + 00000005 + X gives 000300000005X).
    // The three debit lines add up to the credit line: 1000 + 256.8 + 50 = 1306.8.
    Exec(MainFile(), R"sql(
INSERT INTO TA_COMPROBANTES (CODIGO, DESCRIPCION) VALUES ('CB', 'RECIBO'), ('PG', 'ORDEN DE PAGO');
INSERT INTO V_TA_UNIDADNEGOCIO (Codigo, Descripcion) VALUES ('   1', 'Casa central');
INSERT INTO V_TA_BANCOS (IdBanco, Descripcion) VALUES ('007', 'Banco Galicia');
INSERT INTO MA_CUENTAS (Codigo, Descripcion) VALUES ('1120101', 'Deudores por ventas'),
  ('1110101', 'Valores a depositar'), ('1110001', 'Caja'), ('2140101', 'Retenciones de ganancias');
INSERT INTO MA_CUENTASADIC (CODIGO, Contacto) VALUES ('1120101', 'Juan Pérez');
INSERT INTO V_MV_CPTE (TC, IDCOMPROBANTE, IDCOMPLEMENTO, FECHA, CUENTA, NOMBRE, DOMICILIO, LOCALIDAD, CODIGOPOSTAL,
  TELEFONO, COMENTARIOS, UNEGOCIO, IMPORTE, IMPDESCUENTO1, IMPDESCUENTO2, IMPDESCUENTO3, IMPDESCUENTO4,
  RETGAN_IMPORTE, RETIBR_IMPORTE, RETIVA_IMPORTE) VALUES
  ('CB', '000300000005X', 1, '2024-03-04 00:00:00', '1120101', 'Ferretería Núñez', 'San Martín 123', 'Rosario',
   '2000', '341-4000000', 'Pago factura 1234', '   1', 1306.8, 10, 0, 0, 0, 50, NULL, 12.5),
  ('CB', '000300000005X', 2, '2024-03-05 00:00:00', '1120101', 'Otro complemento', NULL, NULL, NULL, NULL, NULL,
   NULL, 1, 0, 0, 0, 0, 0, 0, 0),
  ('FC', '000100001234A', 1, '2024-03-01 00:00:00', '1120101', 'Ferretería Núñez', NULL, NULL, NULL, NULL, NULL,
   '   1', 1500, 0, 0, 0, 0, NULL, NULL, NULL);
INSERT INTO MV_ASIENTOS (Cuenta, Secuencia, TC, SUCURSAL, NUMERO, LETRA, [DEBE-HABER], Importe,
  NroComprobanteBancario, IdBanco, TJ_Cuotas, Vencimiento) VALUES
  ('1120101', 1, 'CB', '0003', '00000005', 'X', 'H', 1306.8, NULL, NULL, NULL, NULL),
  ('1110101', 2, 'CB', '0003', '00000005', 'X', 'D', 1000, '12345678', '007', NULL, '2024-04-01 00:00:00'),
  ('1110001', 3, 'CB', '0003', '00000005', 'X', 'D', 256.8, NULL, NULL, NULL, NULL),
  ('2140101', 4, 'CB', '0003', '00000005', 'X', 'D', 50, NULL, NULL, NULL, NULL);
INSERT INTO MV_APLICACION (TC, SUCURSAL, NUMERO, LETRA, IDCOMPROBANTE, TCO_ORIGEN, SUCURSAL_ORIGEN, NUMERO_ORIGEN,
  LETRA_ORIGEN, IDCOMPROBANTE_ORIGEN, IMPORTE, CUENTA) VALUES
  ('CB', '0003', '00000005', 'X', '000300000005X', 'FC', '0001', '00001234', 'A', '000100001234A', 1306.8, '1120101');
INSERT INTO V_MV_CPTEACCIONES (TC, IDCOMPROBANTE, IDCOMPLEMENTO, TIPO_ACCION, FECHAHORA, USUARIO, PC, SYSTEMUSER) VALUES
  ('CB', '000300000005X', 1, 'A', '2024-03-04 11:00:00', 'ana', 'PC1', 'Pendrax'),
  ('CB', '000300000005X', 2, 'M', '2024-03-05 12:00:00', 'otro', 'PC3', 'Otro');
)sql");
  }

  // The window is never shown. Mostrar alone writes the page file the tests read.
  std::shared_ptr<FrmControlDiferenciasRECIBODetalle> Show(const std::string& tc, const std::string& suc,
                                                           const std::string& num, const std::string& letra,
                                                           bool esVenta) {
    auto window = ui::NewForm<FrmControlDiferenciasRECIBODetalle>();
    window->Mostrar(tc, suc, num, letra, esVenta);
    return window;
  }

  std::string PagePath() const { return PageFile("FrmControlDiferenciasRECIBODetalle.htm"); }
  std::string Page() const { return FileBytes(PagePath()); }
  std::vector<std::string> PageLines() const { return Lines(PagePath()); }
  // Drops the empty element left by the final newline, so slices line up with PageLines.
  static std::vector<std::string> GoldenLines() {
    std::vector<std::string> lines = vb::Split(Golden("RECIBODetalle_sale.htm"), "\n");
    if (!lines.empty() && lines.back().empty()) lines.pop_back();
    return lines;
  }
  // The line holding the text, "<none>" when no line does.
  std::string LineWith(const std::string& text) const {
    for (const std::string& line : PageLines())
      if (line.find(text) != std::string::npos) return line;
    return "<none>";
  }
};

TEST_F(ReceiptPageTest, WritesTheReceiptWithPaymentMeansAppliedDocumentsTotalsHistoryAndUnit) {
  Show("CB", "0003", "00000005", "X", true);
  EXPECT_EQ(Page(), AnsiLines(Golden("RECIBODetalle_sale.htm")));
  EXPECT_TRUE(driver.Prompts().empty());
}

TEST_F(ReceiptPageTest, AReceiptNotStoredGetsTheTitleThenTheClosingLines) {
  Exec(MainFile(), "DELETE FROM TA_COMPROBANTES");
  // The receipt is not stored, and the kind table is emptied. The expected page is the two opening
  // lines, the title, then the closing lines. The journal link is built from the arguments passed
  // to Show.
  Show("CB", "0003", "00000099", "X", true);
  const std::vector<std::string> golden = GoldenLines();
  const std::vector<std::string> expected = {
      golden[0],
      golden[1],
      // the kind's code stands for its description, and the table stays open
      golden[2].substr(0, golden[2].find("<U>") + 3) + "CB 000300000099 X" +
          golden[2].substr(golden[2].find("</U>")),
      "</font></TABLE>",
      "<br> <HR NOSHADE> <A HREF=_VER_ASIENTOTC_CB_SUCURSAL_0003_NUMERO_00000099_LETRA_X> [VER ASIENTO] <HR NOSHADE>",
      "</body></html>",
  };
  EXPECT_EQ(PageLines(), expected);
}

// A NULL discount leaves only the "&nbsp" in its cell, while a NULL VAT withholding prints a 0.
TEST_F(ReceiptPageTest, ANullDiscountLeavesItsCellEmptyAndANullWithholdingShowsZero) {
  Exec(MainFile(), "UPDATE V_MV_CPTE SET IMPDESCUENTO3 = NULL, RETIVA_IMPORTE = NULL WHERE TC = 'CB'");
  Show("CB", "0003", "00000005", "X", true);
  const std::string box = LineWith("DESCUENTOS OTORGADOS");
  EXPECT_NE(box.find("&nbsp;</B></td><td class=TableCABpIE>&nbsp</td></TR>"), std::string::npos) << box;
  EXPECT_NE(box.find("RETENCION IVA   </B></td><td class=TableCABpIE>&nbsp0</td>"), std::string::npos) << box;
}

// With the other journal lines, the applications and the actions deleted, the expected page is the
// golden page with two row-only slices removed. The lines before, between and after them are kept
// as they are.
TEST_F(ReceiptPageTest, SectionsWithoutRowsAreLeftOutAndTheRestIsWritten) {
  Exec(MainFile(), "DELETE FROM MV_ASIENTOS WHERE Cuenta <> '1120101'; DELETE FROM MV_APLICACION; "
                   "DELETE FROM V_MV_CPTEACCIONES");
  Show("CB", "0003", "00000005", "X", true);
  const std::vector<std::string> golden = GoldenLines();
  std::vector<std::string> expected(golden.begin(), golden.begin() + 8);
  expected.insert(expected.end(), golden.begin() + 16, golden.begin() + 19);
  expected.insert(expected.end(), golden.begin() + 22, golden.end());
  EXPECT_EQ(PageLines(), expected);
}

// The header name comes from the V_MV_CPTE row. The applied FCC document's date, 20/02/2024, comes
// from its C_MV_CPTE row rather than the 01/01/2024 one. Both "PG" and "pg" give the same page.
TEST_F(ReceiptPageTest, APaymentOrderReadAsSalesAppliesPurchaseDocuments) {
  Exec(MainFile(), R"sql(
INSERT INTO V_MV_CPTE (TC, IDCOMPROBANTE, IDCOMPLEMENTO, FECHA, CUENTA, NOMBRE, IMPORTE, IMPDESCUENTO1, IMPDESCUENTO2,
  IMPDESCUENTO3, IMPDESCUENTO4) VALUES
  ('PG', '000100000050A', 0, '2024-03-06 00:00:00', '2110101', 'Cementos del Sur (ventas)', 121, 0, 0, 0, 0),
  ('FCC', '000200000099B', 0, '2024-01-01 00:00:00', '2110101', 'No es esta', 999, 0, 0, 0, 0);
INSERT INTO C_MV_CPTE (TC, IDCOMPROBANTE, CUENTA, FECHA, NOMBRE, IMPORTE) VALUES
  ('PG', '000100000050A', '2110101', '2024-03-06 00:00:00', 'Cementos del Sur (compras)', 121),
  ('FCC', '000200000099B', '2110101', '2024-02-20 00:00:00', 'Cementos del Sur', 121);
INSERT INTO MV_APLICACION (TC, SUCURSAL, NUMERO, LETRA, IDCOMPROBANTE, TCO_ORIGEN, SUCURSAL_ORIGEN, NUMERO_ORIGEN,
  LETRA_ORIGEN, IDCOMPROBANTE_ORIGEN, IMPORTE, CUENTA) VALUES
  ('PG', '0001', '00000050', 'A', '000100000050A', 'FCC', '0002', '00000099', 'B', '000200000099B', 100, '2110101');
)sql");
  for (const char* tc : {"PG", "pg"}) {
    Show(tc, "0001", "00000050", "A", true);
    EXPECT_NE(LineWith("Sr/s.:").find("NOWRAP>Cementos del Sur (ventas)</TD>"), std::string::npos) << tc;
    EXPECT_EQ(LineWith("LETRA_B>FCC"),
              "<TR VALIGN=TOP><TD CLASS=TableRowdETALLE>20/02/2024</TD><TD CLASS=TableRowdETALLE><A "
              "HREF=_TC_FCC_SUCURSAL_0002_NUMERO_00000099_LETRA_B>FCC 000200000099B</TD><TD CLASS=TableROWDetalle "
              "ALIGN=RIGHT  NOWRAP>121</TD><TD CLASS=TableROWDetalle ALIGN=RIGHT  NOWRAP>100</TD></TR>")
        << tc;
  }
}

// Read as purchases, the data comes from C_MV_CPTE. Discounts 1 + 2 + 0 + 0 show as 3, 7.5 prints
// with a decimal comma as 7,5, and a NULL withholding shows 0. The history lists both actions,
// complements 0 and 3, with A shown as ALTA and the lower-case b as BAJA.
TEST_F(ReceiptPageTest, ThePurchaseSideShowsItsDiscountsWithholdingsAndTheWholeHistory) {
  Exec(MainFile(), R"sql(
INSERT INTO C_MV_CPTE (TC, IDCOMPROBANTE, CUENTA, FECHA, NOMBRE, COMENTARIOS, IMPORTE, IMPDESCUENTO1, IMPDESCUENTO2,
  IMPDESCUENTO3, IMPDESCUENTO4, RETGAN_IMPORTE, RETIBR_IMPORTE, RETIVA_IMPORTE) VALUES
  ('PG', '000100000050A', '2110101', '2024-03-06 00:00:00', 'Cementos del Sur', 'Pago', 121, 1, 2, 0, 0, 7.5, NULL, 3);
INSERT INTO V_MV_CPTEACCIONES (TC, IDCOMPROBANTE, IDCOMPLEMENTO, TIPO_ACCION, FECHAHORA, USUARIO, PC, SYSTEMUSER) VALUES
  ('PG', '000100000050A', 0, 'A', '2024-03-06 09:00:00', 'ana', 'PC1', 'Pagos'),
  ('PG', '000100000050A', 3, 'b', '2024-03-07 09:00:00', 'beto', 'PC2', 'Pagos');
)sql");
  Show("PG", "0001", "00000050", "A", false);
  // Here the centred six-column header cell is written with nothing in it.
  EXPECT_EQ(LineWith("COLSPAN=6 NOWRAP>"), "<TD class=TableCabeceraValor ALIGN=CENTER COLSPAN=6 NOWRAP></TD></TR>");
  const std::string box = LineWith("DESCUENTOS OTORGADOS");
  for (const char* cell : {"&nbsp;</B></td><td class=TableCABpIE>&nbsp3</td>", "GANACIAS   </B></td><td class=TableCABpIE>&nbsp7,5</td>",
                           "BRUTOS  </B></td><td class=TableCABpIE>&nbsp0</td>", "IVA   </B></td><td class=TableCABpIE>&nbsp3</td>"})
    EXPECT_NE(box.find(cell), std::string::npos) << cell << "\n" << box;
  EXPECT_EQ(LineWith(">ALTA<"),
            "<TR VALIGN=TOP><TD CLASS=TableRowDetalle>ALTA</TD><TD CLASS=TableRowDetalle>Pagos</TD><TD "
            "CLASS=TableRowDetalle>06/03/2024 09:00:00</TD><TD CLASS=TableRowDetalle>ana</TD><TD "
            "CLASS=TableRowDetalle>PC1</TD></TR>");
  EXPECT_NE(LineWith(">BAJA<"), "<none>");
  EXPECT_TRUE(driver.Prompts().empty());
}

}  // namespace
