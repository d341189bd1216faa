/*
 * Checks the document viewer's detail page against application and action rows seeded in the
 * fixture's main database. SetUp stores one sales invoice whose applications carry empty, null and
 * set accounts, plus a purchase invoice with two action rows. Show opens a new viewer window,
 * calls Mostrar, and returns the bytes of the page file it wrote. Each test searches that markup
 * for what must appear or be absent.
 */
#include <gtest/gtest.h>

#include <memory>
#include <string>
#include <vector>

#include "platform/ui/form.h"
#include "viewers/FrmControlDiferenciasCBTEDetalle.h"
#include "viewers_fixture.h"

namespace {

using viewers::FrmControlDiferenciasCBTEDetalle;

// The invoice FC 0001-00001234-A (complement 1) and the purchase invoice FCC
// 0002-00000099-B of the supplier 2110101, with applications kept under
// several accounts.
class RelatedDocumentsTest : public viewers_test::ViewersFixture {
 protected:
  // The base setup must run first so the connection exists before Exec inserts rows. The
  // application rows differ mainly in CUENTA (empty, NULL, '1120101'), so the numbers that reach
  // the page show which account filter was applied.
  void SetUp() override {
    ViewersFixture::SetUp();
    Exec(MainFile(), R"sql(
INSERT INTO V_MV_CPTE (TC, IDCOMPROBANTE, IDCOMPLEMENTO, CUENTA, NOMBRE, IMPORTE) VALUES
  ('FC', '000100001234A', 1, '1120101', 'Ferretería Núñez', 100);
INSERT INTO C_MV_CPTE (TC, IDCOMPROBANTE, CUENTA, NOMBRE, IMPORTE) VALUES
  ('FCC', '000200000099B', '2110101', 'Cementos del Sur', 121);
INSERT INTO MV_APLICACION (TC, SUCURSAL, NUMERO, LETRA, IDCOMPROBANTE, TCO_ORIGEN, SUCURSAL_ORIGEN, NUMERO_ORIGEN,
  LETRA_ORIGEN, IDCOMPROBANTE_ORIGEN, IMPORTE, CUENTA) VALUES
  ('FC', '0001', '00001234', 'A', '000100001234A', 'NP', '0001', '00000077', 'A', '000100000077A', 10, ''),
  ('FC', '0001', '00001234', 'A', '000100001234A', 'NP', '0001', '00000078', 'A', '000100000078A', 20, NULL),
  ('FC', '0001', '00001234', 'A', '000100001234A', 'NP', '0001', '00000079', 'A', '000100000079A', 30, '1120101'),
  ('CB', '0003', '00000005', 'X', '000300000005X', 'FC', '0001', '00001234', 'A', '000100001234A', 40, ''),
  ('CB', '0003', '00000006', 'X', '000300000006X', 'FC', '0001', '00001234', 'A', '000100001234A', 50, '1120101');
INSERT INTO V_MV_CPTEACCIONES (TC, IDCOMPROBANTE, IDCOMPLEMENTO, TIPO_ACCION, FECHAHORA, USUARIO, PC, SYSTEMUSER) VALUES
  ('FCC', '000200000099B', 0, 'A', '2024-02-20 09:00:00', 'ana', 'PC1', 'Compras'),
  ('FCC', '000200000099B', 7, 'M', '2024-02-21 09:00:00', 'beto', 'PC2', 'Compras');
)sql");
  }

  // Returns the page bytes rather than the window. The file has a fixed name in the work folder
  // and is read only after Mostrar has written it.
  std::string Show(const std::string& tc, const std::string& suc, const std::string& num, const std::string& letra,
                   bool esVenta, const std::string& cuenta) {
    auto window = ui::NewForm<FrmControlDiferenciasCBTEDetalle>();
    window->Mostrar(tc, suc, num, letra, esVenta, cuenta);
    return FileBytes(PageFile("FrmControlDiferenciasCBTEDetalle.htm"));
  }
};

// An empty account argument matches only rows whose CUENTA is the empty string. So 00000077 and
// 000300000005X appear, and 00000078 (NULL) and 00000079 and 000300000006X ('1120101') do not. The
// links end in CUENTA_ with nothing after it. The applied-by row shows its origin type NP as link
// text, while the applying row shows its IDCOMPROBANTE.
TEST_F(RelatedDocumentsTest, WithoutAnAccountOnlyApplicationsWithAnEmptyAccountShowAndTheirLinksEndEmpty) {
  const std::string page = Show("FC", "0001", "00001234", "A", true, "");
  EXPECT_NE(page.find("<A HREF=_TC_NP_SUCURSAL_0001_NUMERO_00000077_LETRA_A_CUENTA_>NP</TD>"), std::string::npos);
  EXPECT_NE(page.find("<A HREF=_TC_CB_SUCURSAL_0003_NUMERO_00000005_LETRA_X_CUENTA_>000300000005X</TD>"),
            std::string::npos);
  for (const char* other : {"00000078", "00000079", "000300000006X"})
    EXPECT_EQ(page.find(other), std::string::npos) << other;
}

// The purchase invoice has no MV_APLICACION rows in either direction, so neither caption is
// written. The supplier name is asserted first so that an empty page cannot pass the two absence
// checks.
TEST_F(RelatedDocumentsTest, ADocumentWithoutApplicationsGetsNeitherCaption) {
  const std::string page = Show("FCC", "0002", "00000099", "B", false, "2110101");
  ASSERT_NE(page.find(">Cementos del Sur</TD>"), std::string::npos);
  EXPECT_EQ(page.find("COMPROBANTES APLICADOS POR"), std::string::npos);
  EXPECT_EQ(page.find("COMPROBANTES QUE APLICAN A"), std::string::npos);
}

// Both actions show although they carry complements 0 and 7, so the purchase-side history is not
// narrowed by complement. The codes A and M come out as ALTA and MODIFICACION.
TEST_F(RelatedDocumentsTest, APurchaseHistoryHoldsTheActionsOfEveryComplement) {
  const std::string page = Show("FCC", "0002", "00000099", "B", false, "2110101");
  EXPECT_NE(page.find("<TD CLASS=TableRowDetalle>ALTA</TD><TD CLASS=TableRowDetalle>Compras</TD>"), std::string::npos);
  EXPECT_NE(page.find("<TD CLASS=TableRowDetalle>MODIFICACION</TD><TD CLASS=TableRowDetalle>Compras</TD>"),
            std::string::npos);
}

}  // namespace
