/*
 * Drives the stock movement viewer against a seeded reception report and compares its page with a
 * golden file, either whole, line by line, or by search. SetUp seeds the document type, a deposit,
 * a business unit, two stock lines of the report and one line of a second report, applications
 * both ways, and action rows. Show returns the window so a test can inspect its browser, while
 * Page, PageLines and GoldenLines read the written page or the golden text. StatementLog counts
 * the statements Mostrar sends, so a log must exist before Show and be read while it still lives.
 */
#include <gtest/gtest.h>

#include <memory>
#include <string>
#include <vector>

#include "platform/ui/form.h"
#include "platform/ui/msgbox.h"
#include "statement_log.h"
#include "viewers/FrmControlDiferenciasTCSTOCK.h"
#include "viewers_fixture.h"

namespace {

using viewers::FrmControlDiferenciasTCSTOCK;

// The reception report IR 0001-00000020-R of the purchase order OC
// 0001-00000010-A, two lines in the deposit 01, with a movement of another
// document around it that the page must leave out.
class StockPageTest : public viewers_test::ViewersFixture {
 protected:
  // Several keys carry padding: the first article code has trailing spaces, its description has
  // spaces at both ends, and every IDCOMPROBANTE_ORIGEN has trailing ones. The second line is
  // cancelled, and the third stock row belongs to report 00000021, so it must not reach this
  // report's page.
  void SetUp() override {
    ViewersFixture::SetUp();
    Exec(MainFile(), R"sql(
INSERT INTO TA_COMPROBANTES (CODIGO, DESCRIPCION) VALUES ('IR', 'INFORME DE RECEPCION');
INSERT INTO V_TA_DEPOSITO (IdDeposito, Descripcion) VALUES ('01', 'Depósito central');
INSERT INTO V_TA_UNIDADNEGOCIO (Codigo, Descripcion) VALUES ('   1', 'Casa central');
INSERT INTO V_MV_STOCK (TC, IDCOMPROBANTE, IDCOMPLEMENTO, SECUENCIA, FECHA, IDDEPOSITO, IDARTICULO, DESCRIPCION,
  IDUNIDAD, CANTIDAD, COSTO, PRECIOVENTA, UNEGOCIO, ANULADO, TC_ORIGEN, IDCOMPROBANTE_ORIGEN) VALUES
  ('IR', '000100000020R', 0, 1, '2024-03-04 00:00:00', '01', 'LAD01   ', ' Ladrillo común ', 'UN', 100, 4, 5.5,
   '   1', 0, 'OC', '000100000010A   '),
  ('IR', '000100000020R', 0, 2, '2024-03-04 00:00:00', '01', 'CEM02', 'Cemento x 50kg', 'BOL', 2.5, 250, 300,
   '   1', 1, 'OC', '000100000010A   '),
  ('IR', '000100000021R', 0, 1, '2024-03-05 00:00:00', '01', 'OTRO', 'De otro informe', 'UN', 1, 1, 1,
   '   1', 0, 'OC', '000100000010A   ');
INSERT INTO MV_APLICACION (TC, SUCURSAL, NUMERO, LETRA, IDCOMPROBANTE, TCO_ORIGEN, SUCURSAL_ORIGEN, NUMERO_ORIGEN,
  LETRA_ORIGEN, IDCOMPROBANTE_ORIGEN, IMPORTE, CUENTA) VALUES
  ('IR', '0001', '00000020', 'R', '000100000020R', 'OC', '0001', '00000010', 'A', '000100000010A', 1500, NULL),
  ('FCC', '0002', '00000099', 'B', '000200000099B', 'IR', '0001', '00000020', 'R', '000100000020R', 121.5, '2110101'),
  ('IR', '0001', '00000021', 'R', '000100000021R', 'OC', '0001', '00000011', 'A', '000100000011A', 7, NULL);
INSERT INTO V_MV_CPTEACCIONES (TC, IDCOMPROBANTE, IDCOMPLEMENTO, TIPO_ACCION, FECHAHORA, USUARIO, PC, SYSTEMUSER) VALUES
  ('IR', '000100000020R', 0, 'A', '2024-03-04 09:00:00', 'ana', 'PC1', 'Pendrax'),
  ('IR', '000100000020R', 1, 'm', '2024-03-04 10:30:00', 'beto', 'PC2', 'Pendrax'),
  ('IR', '000100000021R', 0, 'B', '2024-03-05 09:00:00', 'otro', 'PC3', 'Pendrax');
)sql");
  }

  // Unlike the page readers, this returns the window, so a test can check the browser's location
  // after Mostrar.
  std::shared_ptr<FrmControlDiferenciasTCSTOCK> Show(const std::string& tc, const std::string& suc,
                                                     const std::string& num, const std::string& letra,
                                                     bool esVenta) {
    auto window = ui::NewForm<FrmControlDiferenciasTCSTOCK>();
    window->Mostrar(tc, suc, num, letra, esVenta);
    return window;
  }

  std::string PagePath() const { return PageFile("FrmControlDiferenciasTCSTOCK.htm"); }
  std::string Page() const { return FileBytes(PagePath()); }
  std::vector<std::string> PageLines() const { return Lines(PagePath()); }
  // Splits the golden text on "\n" and drops the empty piece left after a final line end, so the
  // count matches the lines read back from the page.
  static std::vector<std::string> GoldenLines(const std::string& name) {
    std::vector<std::string> lines = vb::Split(Golden(name), "\n");
    if (!lines.empty() && lines.back().empty()) lines.pop_back();
    return lines;
  }
};

// Compares the full page bytes with the golden file converted to Windows-1252 with CR LF, and
// requires that no message box was raised.
TEST_F(StockPageTest, WritesTheMovementWithItsSuppliesRelatedDocumentsHistoryAndUnit) {
  Show("IR", "0001", "00000020", "R", false);
  EXPECT_EQ(Page(), AnsiLines(Golden("TCSTOCK_reception.htm")));
  EXPECT_TRUE(driver.Prompts().empty());
}

// With TA_COMPROBANTES emptied and a number that has no stock lines, the page keeps the first two
// golden lines. Then comes a short title naming IR, the twelve digits of sucursal and number, and
// R. It ends with the closing table, the journal link and the end of the body.
TEST_F(StockPageTest, AMovementNotStoredGetsTheFrameTitleAndClosingOnly) {
  Exec(MainFile(), "DELETE FROM TA_COMPROBANTES");
  Show("IR", "0001", "00000099", "R", false);
  const std::vector<std::string> golden = GoldenLines("TCSTOCK_reception.htm");
  const std::vector<std::string> expected = {
      golden[0],
      golden[1],
      // the short title closes its own table
      "<TABLE ALIGN=BLEEDLEFT WIDTH=100% CELLSPACING=0 CELLPADDING=0 BORDER=0><TR VALIGN=TOP><TD COLSPAN=77><FONT "
      "SIZE=1>&nbsp;</FONT></TD></TR><TR VALIGN=TOP><TD ALIGN=CENTER COLSPAN=76 ROWSPAN=2><FONT SIZE=4 FACE=' Times "
      "New Roman '><B><I><U>IR 000100000099 R</U></I></B></FONT></TD></TR><TR VALIGN=TOP></TR><TR VALIGN=TOP "
      "BGCOLOR=E8E8E8><TD ALIGN=CENTER COLSPAN=76><FONT SIZE=2 FACE=' Garamond '>(Detallado)</FONT></TD></TR></TABLE>",
      "</TABLE>",
      "<br> <HR NOSHADE> <A HREF=_VER_ASIENTOTC_IR_SUCURSAL_0001_NUMERO_00000099_LETRA_R> [VER ASIENTO] <HR NOSHADE>",
      "</body></html>",
  };
  EXPECT_EQ(PageLines(), expected);
}

// Each case rewrites ANULADO of sequence 1 only. The banner appears exactly when that value is 1,
// taking index 6 and pushing the supplies header to index 7. The cancelled second line never
// produces it, and NULL counts as not cancelled, with no ANULADO text anywhere on the page.
TEST_F(StockPageTest, OnlyTheFirstLineTellsWhetherTheMovementIsCancelled) {
  struct Case {
    const char* name;
    const char* anulado;  // of the first line; the second stays cancelled
    bool banner;
  };
  for (const Case& c : std::vector<Case>{{"cancelled", "1", true}, {"not cancelled", "0", false}, {"null", "NULL", false}}) {
    Exec(MainFile(), std::string("UPDATE V_MV_STOCK SET ANULADO = ") + c.anulado + " WHERE SECUENCIA = 1");
    Show("IR", "0001", "00000020", "R", false);
    const std::vector<std::string> lines = PageLines();
    // Guards the index reads below, so a short page fails the case instead of reading past the end
    // of the vector.
    ASSERT_GT(lines.size(), 7u) << c.name;
    if (c.banner) {
      EXPECT_EQ(lines[6], "<BR> **** ESTE COMPROBANTE SE ENCUENTRA ANULADO **** <BR>") << c.name;
      EXPECT_NE(lines[7].find("<B>INSUMOS</B>"), std::string::npos) << c.name;
    } else {
      EXPECT_NE(lines[6].find("<B>INSUMOS</B>"), std::string::npos) << c.name;
      EXPECT_EQ(Page().find("ANULADO"), std::string::npos) << c.name;
    }
  }
}

// The lookup by TC_ORIGEN runs exactly once for OC in either letter case, and never for IR. The
// added OC stock line has a NULL origin. The listed report is IR 000100000020R, whose padded
// origin is OC 000100000010A, shown with the date 04/03/2024 and a link.
TEST_F(StockPageTest, OnlyAPurchaseOrderInAnyCaseListsItsReceptionReports) {
  Exec(MainFile(), R"sql(
INSERT INTO V_MV_STOCK (TC, IDCOMPROBANTE, SECUENCIA, FECHA, TC_ORIGEN, IDCOMPROBANTE_ORIGEN, IDDEPOSITO) VALUES
  ('OC', '000100000010A', 1, '2024-03-01 00:00:00', NULL, NULL, '01');
)sql");
  for (const char* tc : {"OC", "oc"}) {
    // A fresh log for each iteration, so the count covers only this Show.
    viewers_test::StatementLog log;
    Show(tc, "0001", "00000010", "A", false);
    EXPECT_EQ(log.Holding("V_MV_STOCK.TC_ORIGEN=").size(), 1u) << tc;
    const std::string page = Page();
    EXPECT_NE(page.find("<B>INFORMES DE RECEPCION</B>"), std::string::npos) << tc;
    EXPECT_NE(page.find("<TR VALIGN=TOP><TD CLASS=TableRowdETALLE>04/03/2024</TD><TD CLASS=TableRowdETALLE><A "
                        "HREF=_TC_IR_SUCURSAL_0001_NUMERO_00000020_LETRA_R>IR 000100000020R</TD></TR>\r\n"),
              std::string::npos)
        << tc;
  }
  viewers_test::StatementLog log;
  Show("IR", "0001", "00000020", "R", false);
  EXPECT_TRUE(log.Holding("V_MV_STOCK.TC_ORIGEN=").empty());
}

// On the sales side, the history is filtered by the stock movement's complement. Once both the
// movement and action A are moved to complement 1, both ALTA and MODIFICACION show, and the
// lowercase code m still reads as MODIFICACION.
TEST_F(StockPageTest, TheSalesSideHistoryIsThatOfTheMovementsComplement) {
  Exec(MainFile(), "UPDATE V_MV_CPTEACCIONES SET IDCOMPLEMENTO = 1 WHERE TIPO_ACCION = 'A'");
  {
    Exec(MainFile(), "UPDATE V_MV_STOCK SET IDCOMPLEMENTO = 1");
    Show("IR", "0001", "00000020", "R", true);
    const std::string page = Page();
    EXPECT_NE(page.find(">ALTA</TD>"), std::string::npos);
    EXPECT_NE(page.find(">MODIFICACION</TD>"), std::string::npos);
  }
  {
    // A Null complement is compared as an empty text: no action matches it.
    Exec(MainFile(), "UPDATE V_MV_STOCK SET IDCOMPLEMENTO = NULL");
    // The log is created after the updates, so only Mostrar's statements count. Exactly one
    // statement touches V_MV_CPTEACCIONES, and its last 20 characters hold the complement
    // condition.
    viewers_test::StatementLog log;
    Show("IR", "0001", "00000020", "R", true);
    const std::vector<std::string> history = log.Holding("V_MV_CPTEACCIONES");
    ASSERT_EQ(history.size(), 1u);
    EXPECT_EQ(history[0].substr(history[0].size() - 20), "AND IDCOMPLEMENTO=''");
    EXPECT_EQ(Page().find("HISTORIAL DE ACCIONES"), std::string::npos);
  }
}

// The description and deposit text are written with <, > and & escaped, so they appear as text and
// not as markup.
TEST_F(StockPageTest, DatabaseTextCannotAddMarkupAndKeysReachTheStatementsAsLiterals) {
  Exec(MainFile(), "UPDATE V_MV_STOCK SET DESCRIPCION = '<b>x</b> & y' WHERE IDARTICULO = 'CEM02'; "
                   "UPDATE V_TA_DEPOSITO SET Descripcion = 'A<B'");
  Show("IR", "0001", "00000020", "R", false);
  const std::string page = Page();
  EXPECT_NE(page.find("<font color=BLACK>&lt;b&gt;x&lt;/b&gt; &amp; y </TD>"), std::string::npos);
  EXPECT_NE(page.find("01 - A&lt;B</TD>"), std::string::npos);

  // a number holding an apostrophe finds nothing and breaks no statement
  Show("IR", "0001", "0000'020", "R", false);
  // An apostrophe in the number raises no message box. The page holds only its six frame lines, as
  // for a document that is not stored.
  EXPECT_TRUE(driver.Prompts().empty());
  EXPECT_EQ(PageLines().size(), 6u);
}

// Dropping MV_APLICACION makes a later query fail, and the answer Abort is queued for the message
// box. Exactly one prompt, titled Generar, is raised. The page file keeps the first ten golden
// lines written before the failure, and the browser still points at it.
TEST_F(StockPageTest, AFailureIsReportedUnderGenerarAndThePageKeepsWhatCameBefore) {
  Exec(MainFile(), "DROP TABLE MV_APLICACION");
  driver.AnswerMsgBox(ui::vbAbort);
  auto window = Show("IR", "0001", "00000020", "R", false);
  ASSERT_EQ(driver.Prompts().size(), 1u);
  EXPECT_EQ(driver.Prompts()[0].Title, "Generar");
  const std::vector<std::string> golden = GoldenLines("TCSTOCK_reception.htm");
  EXPECT_EQ(PageLines(), std::vector<std::string>(golden.begin(), golden.begin() + 10));
  EXPECT_EQ(window->wbExplorer.LocationURL(), "file://" + PagePath());
}

}  // namespace
