/*
 * Checks the HTML page that the document viewer writes for a sales or a purchase document. The
 * fixture seeds one sales invoice with two complements and one purchase invoice under two
 * suppliers. Show opens a new viewer window and hands it the document. Page, PageLines and
 * GoldenLines read the written file and the expected golden pages back as bytes or as lines. Tests
 * either compare whole pages with golden files or check single lines and fragments. The failure
 * fixture drops the supplies table and scripts message-box answers through driver, then checks
 * which prompts appear and which lines are left in the file.
 */
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "platform/ui/form.h"
#include "platform/ui/msgbox.h"
#include "viewers/FrmControlDiferenciasCBTEDetalle.h"
#include "viewers_fixture.h"

namespace {

using viewers::FrmControlDiferenciasCBTEDetalle;

// The invoice FC 0001-00001234-A of complement 1 and the purchase invoice
// FCC 0002-00000099-B of the supplier 2110101, with rows of other documents
// around them that the pages must leave out.
class DocumentPageTest : public viewers_test::ViewersFixture {
 protected:
  void SetUp() override {
    ViewersFixture::SetUp();
    // Rows of complement 2 and of supplier 2110199 share the ids of the shown documents, so a page
    // that ignored the complement or the supplier account would pick them up. Each id joins
    // branch, number and letter, which the not-found titles below echo. The comment text holds
    // markup characters, and the business unit code keeps its leading spaces so it matches
    // V_TA_UNIDADNEGOCIO.
    Exec(MainFile(), R"sql(
INSERT INTO V_TA_CPTE (CODIGO, DESCRIPCION) VALUES ('FC', 'FACTURA');
INSERT INTO V_MV_CPTE (TC, IDCOMPROBANTE, IDCOMPLEMENTO, FECHA, CUENTA, NOMBRE, DOMICILIO, LOCALIDAD, CODIGOPOSTAL,
  TELEFONO, COMENTARIOS, UNEGOCIO, IDCOND_CPRA_VTA, IDVENDEDOR, IMPORTE, IMPORTE_S_IVA, PORCDESCUENTO1,
  IMPDESCUENTO1, ALICIVA, IMPORTEIVA, ALICIVA2, MATRICULA, MODELO, SERIE, FECHAESTINICIO, FECHAESTFIN)
VALUES ('FC', '000100001234A', 1, '2024-03-01 00:00:00', '1120101', 'Ferretería Núñez', 'San Martín 123', 'Rosario',
  '2000', '341-4000000', 'Entrega <urgente> & con cuidado', '   1', '1', '7', 1306.8, 1200, 10, 120, 21, 226.8, 10.5,
  'AB123CD', 'Hilux', 'S-99', '2024-03-01 08:30:00', '2024-04-01 00:00:00'),
  ('FC', '000100001234A', 2, '2024-03-02 00:00:00', '1120101', 'Otro complemento', NULL, NULL, NULL, NULL, NULL,
  NULL, NULL, NULL, 1, 1, 0, 0, 0, 0, 0, NULL, NULL, NULL, NULL, NULL);
INSERT INTO MA_CUENTASADIC (CODIGO, Contacto) VALUES ('1120101', 'Juan Pérez');
INSERT INTO V_TA_UNIDADNEGOCIO (Codigo, Descripcion) VALUES ('   1', 'Casa central');
INSERT INTO V_TA_VENDEDORES (IdVendedor, Nombre) VALUES ('7', 'López');
INSERT INTO V_TA_CPRA_VTA (IdCond_Cpra_Vta, Descripcion) VALUES ('1', 'Contado');
INSERT INTO V_MV_CPTEINSUMOS (TC, IDCOMPROBANTE, IDCOMPLEMENTO, IDARTICULO, DESCRIPCION, IDUNIDAD, CANTIDAD, IMPORTE,
  TOTAL, IMPORTEDTO) VALUES
  ('FC', '000100001234A', 1, 'LAD01   ', 'Ladrillo común ', 'UN  ', 100, 5.5, 550, 0),
  ('FC', '000100001234A', 2, 'OTRO', 'De otro complemento', 'UN  ', 1, 1, 1, 0),
  ('FC', '000100001234A', 1, 'CEM02', '  Cemento x 50kg', 'BOL ', 2.5, 300, 700, 50);
INSERT INTO V_MV_CPTETAREAS (TC, IDCOMPROBANTE, IDCOMPLEMENTO, IDTAREA, DESCRIPCION, HORAS, VALORHORA, TOTAL)
  VALUES ('FC', '000100001234A', 1, 'T1  ', 'Colocación', 7.5, 100, 750);
INSERT INTO V_MV_CPTE_OBSERV (TC, IDCOMPROBANTE, IDCOMPLEMENTO, TIPO_OBS, OBSERVACION, IMPORTE)
  VALUES ('FC', '000100001234A', 1, 'OB', 'Dejar en obra', 25.75);

INSERT INTO C_MV_CPTE (TC, IDCOMPROBANTE, CUENTA, FECHA, NOMBRE, DOMICILIO, LOCALIDAD, CODIGOPOSTAL, IMPORTE,
  IMPORTE_S_IVA, ALICIVA, IMPORTEIVA) VALUES
  ('FCC', '000200000099B', '2110101', '2024-02-20 00:00:00', 'Cementos del Sur', 'Ruta 9 km 5', 'Córdoba', '5000',
   121, 100, 21, 21),
  ('FCC', '000200000099B', '2110199', '2024-02-21 00:00:00', 'Otro proveedor', NULL, NULL, NULL, 1, 1, 0, 0);
INSERT INTO C_MV_CPTEINSUMOS (TC, IDCOMPROBANTE, CUENTA, IDARTICULO, DESCRIPCION, IDUNIDAD, CANTIDAD, IMPORTE, TOTAL)
  VALUES ('FCC', '000200000099B', '2110101', 'CEM02', 'Cemento x 50kg', 'BOL ', 10, 10, 100),
         ('FCC', '000200000099B', '2110199', 'OTRO', 'De otro proveedor', 'UN  ', 1, 1, 1);
)sql");
  }

  // A new document viewer given a document, as a link or the detail window gives it.
  std::shared_ptr<FrmControlDiferenciasCBTEDetalle> Show(const std::string& tc, const std::string& suc,
                                                         const std::string& num, const std::string& letra,
                                                         bool esVenta, const std::string& cuenta = "") {
    // Each call opens a fresh window, but the page file path is the same every time, so the loops
    // below read back the page of the latest call.
    auto window = ui::NewForm<FrmControlDiferenciasCBTEDetalle>();
    window->Mostrar(tc, suc, num, letra, esVenta, cuenta);
    return window;
  }

  // Page returns the raw bytes of the written file for whole-page and fragment checks, and
  // PageLines returns the same file split into lines.
  std::string Page() const { return FileBytes(PageFile("FrmControlDiferenciasCBTEDetalle.htm")); }
  std::vector<std::string> PageLines() const { return Lines(PageFile("FrmControlDiferenciasCBTEDetalle.htm")); }
  static std::vector<std::string> GoldenLines(const std::string& name) {
    // The golden text goes through CP1252 and back, so its lines compare with page lines using
    // only the characters that encoding can hold.
    std::vector<std::string> lines = vb::Split(vb::Cp1252ToUtf8(vb::Utf8ToCp1252(Golden(name))), "\n");
    // A final newline leaves an empty last piece, and dropping it makes the count equal the number
    // of lines.
    if (!lines.empty() && lines.back().empty()) lines.pop_back();
    return lines;
  }
};

TEST_F(DocumentPageTest, WritesTheSalesDocumentWithPartiesSellerLinesAndTotals) {
  // With the customer account given, the whole page must equal the golden sale page byte for byte,
  // as AnsiLines renders it.
  Show("FC", "0001", "00001234", "A", true, "1120101");
  EXPECT_EQ(Page(), AnsiLines(Golden("CBTEDetalle_sale.htm")));
}

TEST_F(DocumentPageTest, WritesThePurchaseDocumentOfItsSupplierWithoutSalesParts) {
  // A purchase is looked up with its supplier account, so only the 2110101 header and supply rows
  // may appear.
  Show("FCC", "0002", "00000099", "B", false, "2110101");
  EXPECT_EQ(Page(), AnsiLines(Golden("CBTEDetalle_purchase.htm")));
}

TEST_F(DocumentPageTest, ADocumentNotFoundGetsTheFrameAndTheJournalLinkOnly) {
  struct Case {
    const char* name;
    std::string tc, num;
    bool esVenta;
    std::string cuenta;
    std::string title;
    std::string journal;
  };
  // The sales title takes the description of the document type, while the purchase title shows the
  // bare code. Both join branch and number and show the letter apart. The journal link carries an
  // empty account when none was given.
  const std::vector<Case> cases = {
      {"sales", "FC", "00009999", true, "", "<U>FACTURA - 000100009999 A</U>",
       "<br> <HR NOSHADE> <A HREF=_VER_ASIENTOTC_FC_SUCURSAL_0001_NUMERO_00009999_LETRA_A_CABCUENTA_> [VER ASIENTO] "
       "<HR NOSHADE>"},
      // A purchase is keyed by its supplier: without the account it is not found.
      {"purchase without account", "FCC", "00000099", false, "", "<U>FCC 000100000099 A</U>",
       "<br> <HR NOSHADE> <A HREF=_VER_ASIENTOTC_FCC_SUCURSAL_0001_NUMERO_00000099_LETRA_A_CABCUENTA_> [VER ASIENTO] "
       "<HR NOSHADE>"},
  };
  // This is read once, because its first two lines are the head that every page shares.
  const std::vector<std::string> sale = GoldenLines("CBTEDetalle_sale.htm");
  for (const Case& c : cases) {
    Show(c.tc, "0001", c.num, "A", c.esVenta, c.cuenta);
    const std::vector<std::string> lines = PageLines();
    // The size is asserted first so that the indexing below stays within the six lines.
    ASSERT_EQ(lines.size(), 6u) << c.name;
    EXPECT_EQ(lines[0], sale[0]) << c.name;
    EXPECT_EQ(lines[1], sale[1]) << c.name;
    EXPECT_NE(lines[2].find(c.title), std::string::npos) << c.name;
    EXPECT_EQ(lines[3], "</TABLE>") << c.name;
    EXPECT_EQ(lines[4], c.journal) << c.name;
    EXPECT_EQ(lines[5], "</body></html>") << c.name;
  }
}

TEST_F(DocumentPageTest, ShowsTaskHoursWithTwoDecimals) {
  struct Case {
    const char* horas;
    const char* shown;
  };
  // Hours show with a decimal comma and two decimals: 7.5 becomes 7,50, 8 becomes 8,00, and 1.005
  // is expected as 1,01.
  for (const Case& c : std::vector<Case>{{"7.5", "7,50"}, {"8", "8,00"}, {"0.25", "0,25"}, {"1.005", "1,01"}}) {
    // No WHERE is needed, as the fixture holds a single task row.
    Exec(MainFile(), std::string("UPDATE V_MV_CPTETAREAS SET HORAS = ") + c.horas);
    Show("FC", "0001", "00001234", "A", true);
    // The fragment pins the hours cell just before the value-per-hour cell of 100, so the figure
    // cannot match some other column.
    EXPECT_NE(Page().find(std::string("NOWRAP>") + c.shown + "</TD><TD CLASS=TableROWDetalle ALIGN=RIGHT  NOWRAP>100"),
              std::string::npos)
        << c.horas;
  }
}

TEST_F(DocumentPageTest, SectionsWithoutRowsWriteNothing) {
  // This clears all three line sections: supplies, tasks and observations.
  Exec(MainFile(), "DELETE FROM V_MV_CPTEINSUMOS; DELETE FROM V_MV_CPTETAREAS; DELETE FROM V_MV_CPTE_OBSERV");
  Show("FC", "0001", "00001234", "A", true);
  const std::vector<std::string> lines = PageLines();
  const std::vector<std::string> sale = GoldenLines("CBTEDetalle_sale.htm");
  // The three sections fill golden indices 11 to 20, so the page comes out ten lines shorter.
  ASSERT_EQ(lines.size(), sale.size() - 10);
  // straight from the seller line to the totals band
  EXPECT_EQ(lines[10], sale[10]);
  // Page index 11 must be golden index 21, the first line of the totals band.
  EXPECT_EQ(lines[11], sale[21]);
}

TEST_F(DocumentPageTest, ListsRelatedDocumentsOfTheAccountAndTheHistoryOfTheComplement) {
  // Only applications under account 1120101 count, so the NP row under account 9999 must stay out.
  // The CB row names the invoice as its origin, so it lists among the documents that apply to it.
  // Action rows of complement 2 must stay out of the history.
  Exec(MainFile(), R"sql(
INSERT INTO MV_APLICACION (TC, SUCURSAL, NUMERO, LETRA, IDCOMPROBANTE, TCO_ORIGEN, SUCURSAL_ORIGEN, NUMERO_ORIGEN,
  LETRA_ORIGEN, IDCOMPROBANTE_ORIGEN, IMPORTE, CUENTA) VALUES
  ('FC', '0001', '00001234', 'A', '000100001234A', 'NP', '0001', '00000077', 'A', '000100000077A', 1306.8, '1120101'),
  ('FC', '0001', '00001234', 'A', '000100001234A', 'NP', '0001', '00000078', 'A', '000100000078A', 5, '9999'),
  ('CB', '0003', '00000005', 'X', '000300000005X', 'FC', '0001', '00001234', 'A', '000100001234A', 1000.5, '1120101');
INSERT INTO V_MV_CPTEACCIONES (TC, IDCOMPROBANTE, IDCOMPLEMENTO, TIPO_ACCION, FECHAHORA, USUARIO, PC, SYSTEMUSER) VALUES
  ('FC', '000100001234A', 1, 'a', '2024-03-01 10:15:00', 'ana', 'PC1', 'Pendrax'),
  ('FC', '000100001234A', 1, 'X', '2024-03-02 11:00:00', 'beto', 'PC2', NULL),
  ('FC', '000100001234A', 2, 'm', '2024-03-03 12:00:00', 'otro', 'PC3', 'Otro');
)sql");
  Show("FC", "0001", "00001234", "A", true, "1120101");
  const std::vector<std::string> lines = PageLines();
  const std::vector<std::string> sale = GoldenLines("CBTEDetalle_sale.htm");
  // after the totals band: applied, applying, history, then the business unit
  const std::vector<std::string> expected = {
      "<TR VALIGN=TOP><TD COLSPAN=2> </TD><TD COLSPAN=60 ROWSPAN=61><br><FONT SIZE=1 FACE=' Times New Roman '><B>"
      "COMPROBANTES APLICADOS POR FC 000100001234 A</B><TABLE ALIGN=BLEEDLEFT WIDTH=100% CELLSPACING=0 CELLPADDING=0 "
      "BORDER=0><TR VALIGN=TOP BGCOLOR=E0EFE0><TD CLASS=TableCABDetalle>TC</TD><TD CLASS=TableCABDetalle>COMPROBANTE"
      "</TD><TD CLASS=TableCABDetalle ALIGN =RIGHT >IMPORTE</TD></TR>",
      "<TR VALIGN=TOP><TD CLASS=TableRowdETALLE><A HREF=_TC_NP_SUCURSAL_0001_NUMERO_00000077_LETRA_A_CUENTA_1120101>NP"
      "</TD><TD CLASS=TableRowdETALLE><A HREF=_TC_NP_SUCURSAL_0001_NUMERO_00000077_LETRA_A_CUENTA_1120101>"
      "000100000077A</TD><TD CLASS=TableROWDetalle ALIGN=RIGHT  NOWRAP>1306,8</TD></TR>",
      "</TABLE>",
      "<TR VALIGN=TOP><TD COLSPAN=2> </TD><TD COLSPAN=60 ROWSPAN=61><br><FONT SIZE=1 FACE=' Times New Roman '><B>"
      "COMPROBANTES QUE APLICAN A FC 000100001234 A</B><TABLE ALIGN=BLEEDLEFT WIDTH=100% CELLSPACING=0 CELLPADDING=0 "
      "BORDER=0><TR VALIGN=TOP BGCOLOR=E0EFE0><TD CLASS=TableCABDetalle>TC</TD><TD CLASS=TableCABDetalle>COMPROBANTE"
      "</TD><TD CLASS=TableCABDetalle ALIGN =RIGHT >IMPORTE</TD></TR>",
      "<TR VALIGN=TOP><TD CLASS=TableRowdETALLE><A HREF=_TC_CB_SUCURSAL_0003_NUMERO_00000005_LETRA_X_CUENTA_1120101>CB"
      "</TD><TD CLASS=TableRowdETALLE><A HREF=_TC_CB_SUCURSAL_0003_NUMERO_00000005_LETRA_X_CUENTA_1120101>"
      "000300000005X</TD><TD CLASS=TableROWDetalle ALIGN=RIGHT  NOWRAP>1000,5</TD></TR>",
      "</TABLE>",
      "<TR VALIGN=TOP><TD COLSPAN=2> </TD><TD COLSPAN=60 ROWSPAN=61></TABLE><br><FONT SIZE=1 FACE=' Times New Roman '>"
      "<B>HISTORIAL DE ACCIONES</B><TABLE ALIGN=BLEEDLEFT WIDTH=100% CELLSPACING=0 CELLPADDING=0 BORDER=0><TR "
      "VALIGN=TOP BGCOLOR=E0EFE0><TD CLASS=TableCABDetalle>TIPO ACCION</TD><TD CLASS=TableCABDetalle>COMENTARIO</TD>"
      "<TD CLASS=TableCABDetalle>FECHA HORA</TD><TD CLASS=TableCABDetalle>USUARIO</TD><TD CLASS=TableCABDetalle>PC"
      "</TD></TR>",
      "<TR VALIGN=TOP><TD CLASS=TableRowDetalle>ALTA</TD><TD CLASS=TableRowDetalle>Pendrax</TD><TD "
      "CLASS=TableRowDetalle>01/03/2024 10:15:00</TD><TD CLASS=TableRowDetalle>ana</TD><TD CLASS=TableRowDetalle>PC1"
      "</TD></TR>",
      "<TR VALIGN=TOP><TD CLASS=TableRowDetalle>X</TD><TD CLASS=TableRowDetalle></TD><TD CLASS=TableRowDetalle>"
      "02/03/2024 11:00:00</TD><TD CLASS=TableRowDetalle>beto</TD><TD CLASS=TableRowDetalle>PC2</TD></TR>",
      "</TABLE>",
  };
  // The new sections add exactly the expected lines. In them, amounts drop trailing zeros, so
  // 1306.8 shows as 1306,8. Action code a shows as ALTA while X stays as stored. The system user
  // fills the comment column and leaves it empty when NULL.
  ASSERT_EQ(lines.size(), sale.size() + expected.size());
  // The sections start at page index 24, and golden index 24, the business unit line, must come
  // right after them.
  for (size_t i = 0; i < expected.size(); ++i) EXPECT_EQ(lines[24 + i], expected[i]) << i;
  EXPECT_EQ(lines[24 + expected.size()], sale[24]);
}

TEST_F(DocumentPageTest, WritesTheReceptionReportsOfAPurchaseOrderInAnyCase) {
  // The purchase order has an empty account, so Show without an account finds it. Two stock rows
  // share one reception report. The third report id is two characters shorter than the others.
  Exec(MainFile(), R"sql(
INSERT INTO C_MV_CPTE (TC, IDCOMPROBANTE, CUENTA, NOMBRE) VALUES ('OC', '000100000010A', '', 'Proveedor');
INSERT INTO V_MV_STOCK (TC, IDCOMPROBANTE, SECUENCIA, FECHA, TC_ORIGEN, IDCOMPROBANTE_ORIGEN) VALUES
  ('IR', '000100000020R', 1, '2024-03-04 00:00:00', 'OC', '000100000010A'),
  ('IR', '000100000020R', 2, '2024-03-04 00:00:00', 'OC', '000100000010A'),
  ('IR', '00010000021', 1, '2024-03-05 00:00:00', 'OC', '000100000010A');
)sql");
  // Lowercase oc must show the section too, so the type match ignores case.
  for (const char* tc : {"OC", "oc"}) {
    Show(tc, "0001", "00000010", "A", false);
    const std::string page = Page();
    EXPECT_NE(page.find("<B>INFORMES DE RECEPCION</B>"), std::string::npos) << tc;
    // The report date reads day/month/year. The link splits the 13-character id into branch 0001,
    // number 00000020 and letter R.
    EXPECT_NE(page.find("\r\n<TR VALIGN=TOP><TD CLASS=TableRowdETALLE>04/03/2024</TD><TD CLASS=TableRowdETALLE><A "
                        "HREF=_TC_IR_SUCURSAL_0001_NUMERO_00000020_LETRA_R>IR 000100000020R</TD></TR>\r\n"),
              std::string::npos)
        << tc;
    // a short id gives short link parts and is still shown whole
    EXPECT_NE(page.find("HREF=_TC_IR_SUCURSAL_0001_NUMERO_0000021_LETRA_>IR 00010000021</TD></TR>\r\n"),
              std::string::npos)
        << tc;
  }
  // A purchase invoice gets no reception section.
  Show("FCC", "0002", "00000099", "B", false, "2110101");
  EXPECT_EQ(Page().find("INFORMES DE RECEPCION"), std::string::npos);
}

TEST_F(DocumentPageTest, DatabaseTextCannotAddMarkupToThePage) {
  // Both the header name and an observation carry markup characters.
  Exec(MainFile(), "UPDATE V_MV_CPTE SET NOMBRE = '<script>x</script>', UNEGOCIO = NULL; "
                   "UPDATE V_MV_CPTE_OBSERV SET OBSERVACION = 'a < b & c > d'");
  Show("FC", "0001", "00001234", "A", true);
  const std::string page = Page();
  // The name must appear with its angle brackets and ampersands written as entities, never as a
  // live tag.
  EXPECT_EQ(page.find("<script>"), std::string::npos);
  EXPECT_NE(page.find("NOWRAP>&lt;script&gt;x&lt;/script&gt;</TD>"), std::string::npos);
  EXPECT_NE(page.find("<TD CLASS=TableROWDetalle>a &lt; b &amp; c &gt; d</TD>"), std::string::npos);
}

TEST_F(DocumentPageTest, ValuesReachTheStatementsAsLiterals) {
  // A purchase keyed by an account that holds an apostrophe is found, not broken.
  Exec(MainFile(), "UPDATE C_MV_CPTE SET CUENTA = 'O''Brien' WHERE CUENTA = '2110101'; "
                   "UPDATE C_MV_CPTEINSUMOS SET CUENTA = 'O''Brien' WHERE CUENTA = '2110101'");
  // The seed doubles the apostrophe for SQL, while Show receives the account as plain text.
  Show("FCC", "0002", "00000099", "B", false, "O'Brien");
  const std::string page = Page();
  // The header and the supply line are both found, and the journal link carries the account
  // unchanged.
  EXPECT_NE(page.find("NOWRAP>Cementos del Sur</TD>"), std::string::npos);
  EXPECT_NE(page.find(">CEM02 </TD>"), std::string::npos);
  EXPECT_NE(page.find("_CABCUENTA_O'Brien>"), std::string::npos);
}

// --- Failures -----------------------------------------------------------------------

class DocumentPageFailureTest : public DocumentPageTest {
 protected:
  // Tasks and observations are emptied, so reading the dropped supplies table is the only fault
  // and the lines before it are known.
  void SetUp() override {
    DocumentPageTest::SetUp();
    // the supplies fail to read; the document has no other lines
    Exec(MainFile(), "DELETE FROM V_MV_CPTETAREAS; DELETE FROM V_MV_CPTE_OBSERV; DROP TABLE V_MV_CPTEINSUMOS");
  }
  // The lines of the sales page before its supplies: head to seller line.
  std::string LinesBeforeSupplies() {
    // These are the first eleven golden lines, head through seller line, joined with newlines and
    // rendered by AnsiLines to compare with the whole page.
    const std::vector<std::string> sale = GoldenLines("CBTEDetalle_sale.htm");
    std::string text;
    for (size_t i = 0; i < 11; ++i) text += sale[i] + "\n";
    return AnsiLines(text);
  }
};

TEST_F(DocumentPageFailureTest, GoingOnReportsEveryLaterWriteAndKeepsTheLinesBefore) {
  // the query, then three lines of totals, the business unit, "</TABLE>", the
  // journal link and the end: each write fails on the closed file
  for (int i = 0; i < 8; ++i) driver.AnswerMsgBox(vb::AnswerNext);
  auto window = Show("FC", "0001", "00001234", "A", true, "1120101");
  // There must be exactly eight prompts: a ninth would mean a further step failed, and fewer would
  // mean a write got through.
  ASSERT_EQ(driver.Prompts().size(), 8u);
  for (const auto& prompt : driver.Prompts()) {
    EXPECT_EQ(prompt.Title, "Generar");
    // Every prompt carries the title Generar and offers abort, retry and ignore with the critical
    // icon.
    EXPECT_EQ(prompt.Style, ui::vbAbortRetryIgnore + ui::vbCritical);
  }
  // Only the first prompt is checked for the name of the failing table.
  EXPECT_NE(driver.Prompts()[0].Text.find("V_MV_CPTEInsumos"), std::string::npos) << driver.Prompts()[0].Text;
  // Nothing after the seller line reaches the file, even though every prompt was answered to go
  // on.
  EXPECT_EQ(Page(), LinesBeforeSupplies());
}

TEST_F(DocumentPageFailureTest, LeavingStopsThePageAndTheWindowStillShowsIt) {
  // Abort on the first prompt ends the page at once, leaving one prompt and only the lines before
  // the supplies.
  driver.AnswerMsgBox(ui::vbAbort);
  auto window = Show("FC", "0001", "00001234", "A", true, "1120101");
  EXPECT_EQ(driver.Prompts().size(), 1u);
  EXPECT_EQ(Page(), LinesBeforeSupplies());
  // The browser still points at the page file through a file URL.
  EXPECT_EQ(window->wbExplorer.LocationURL(), "file://" + PageFile("FrmControlDiferenciasCBTEDetalle.htm"));
}

}  // namespace
