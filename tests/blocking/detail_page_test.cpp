/*
 * Writes the detail page of a document through the fixture and checks it line by line. The cases
 * are the seeded order note compared byte for byte with a golden file, the title with and without
 * a kind description, and a purchase document's header and totals. Further cases cover a document
 * that is not there, escaping of database text and nulls, apostrophes in the key parts, and a
 * failure partway through the write. Lines are split on CRLF after the Cp1252-to-UTF-8 conversion,
 * so index 2 is the title line and the last element is the empty one after the final line end.
 * Most tests also check the prompts recorded by driver: none when the page was written without
 * error, one titled "Generar" when a read fails.
 */
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "blocking/detail_fixture.h"
#include "core/globals.h"
#include "platform/ui/msgbox.h"

namespace {

using blocking_test::Columnas;

// An empty subclass that gives these tests their own suite name while keeping the fixture's seeded
// database.
class DetailPage : public blocking_test::DetailFixture {};

// The page's first line, expected verbatim and compared only with lines[0].
const std::string kHead =
    "<HTML><HEAD><META NAME=\"\"; GENERATOR; \"\"; CONTENT = \"\"Pendrax\"\" > <META HTTP-EQUIV=\"\"Content-Type\"\"; "
    "CONTENT = \"\"; Text / html; Charset = iso - 8859 - 1; \"\" > <!-- Generado por Zerevur av Azizuredada - "
    "05-03-2024--><TITLE> RQN407CBTEdetalle</TITLE><LINK REL =\"stylesheet\" TYPE=\"text/css\" "
    "HREF=\"Style_ZiviZARE.css\" TITLE=\"Style\"></HEAD><BODY>";
// The title line up to the underlined title text. The kind or its description follows, then the
// branch and number joined, the letter, and kDetallado.
const std::string kTitleStart =
    "<TABLE ALIGN=BLEEDLEFT WIDTH=100% CELLSPACING=0 CELLPADDING=0 BORDER=0><TR VALIGN=TOP><TD COLSPAN=77><FONT "
    "SIZE=1>&nbsp;</FONT></TD></TR><TR VALIGN=TOP><TD ALIGN=CENTER COLSPAN=76 ROWSPAN=2><FONT SIZE=4 FACE=' Times "
    "New Roman '><B><I><U>";
// Closes the title and adds the "(Detallado)" row. What comes after depends on whether the kind
// has a description.
const std::string kDetallado =
    "</U></I></B></FONT></TD></TR><TR VALIGN=TOP></TR><TR VALIGN=TOP BGCOLOR=E8E8E8><TD ALIGN=CENTER "
    "COLSPAN=76><FONT SIZE=2 FACE=' Garamond '>(Detallado)</FONT></TD>";

// Compares the raw file bytes rather than UTF-8 lines, so the encoding and line ends count too,
// against the golden file passed through AnsiLines.
TEST_F(DetailPage, OrderNoteWithoutRowsIsWrittenByteForByte) {
  WritePage("NP", "0001", "00001234", "A");
  EXPECT_EQ(FileBytes(PageFile()), AnsiLines(Golden("ControlDiferenciasCBTEdetalles_np.htm")));
  EXPECT_TRUE(driver.Prompts().empty());
}

// The title text comes from TA_COMPROBANTES. With no row, only the code is shown and the title
// table closes on the same line. With a description, " - " follows it with its trailing blanks
// kept ("NOTA DE PEDIDO  " leaves three blanks before the dash), and the table stays open for
// spacer rows.
TEST_F(DetailPage, TitleShowsTheKindsDescriptionWhenTheKindHasOne) {
  struct Case {
    const char* name;
    std::string descripcion;  // "" : no row for the kind
    std::string title;
  };
  const std::vector<Case> cases = {
      {"no row: the kind's code, table closed", "",
       kTitleStart + "NP 000100001234 A" + kDetallado + "</TR></TABLE>"},
      {"description kept with its blanks, table left open", "'NOTA DE PEDIDO  '",
       kTitleStart + "NOTA DE PEDIDO   - 000100001234 A" + kDetallado +
           "<TD><FONT SIZE=1>&nbsp;</FONT></TD></TR><TR VALIGN=TOP><TD COLSPAN=77><FONT SIZE=1>&nbsp;</FONT></TD>"
           "</TR><TR VALIGN=TOP><TD COLSPAN=77><FONT SIZE=1>&nbsp;</FONT></TD></TR>"},
      {"description with markup is escaped", "'PEDIDO <A&B>'",
       kTitleStart + "PEDIDO &lt;A&amp;B&gt; - 000100001234 A" + kDetallado +
           "<TD><FONT SIZE=1>&nbsp;</FONT></TD></TR><TR VALIGN=TOP><TD COLSPAN=77><FONT SIZE=1>&nbsp;</FONT></TD>"
           "</TR><TR VALIGN=TOP><TD COLSPAN=77><FONT SIZE=1>&nbsp;</FONT></TD></TR>"},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    // Clears the kinds table on every pass so that a previous case's row cannot change the next
    // title.
    Exec(MainFile(), "DELETE FROM TA_COMPROBANTES");
    // The description is already an SQL literal, so it goes in as written.
    if (!c.descripcion.empty()) Insert("TA_COMPROBANTES", {{"CODIGO", "'NP'"}, {"DESCRIPCION", c.descripcion}});
    WritePage("NP", "0001", "00001234", "A");
    const std::vector<std::string> lines = PageLines();
    // Guards the indexing of lines[2] and lines[3]. A failure returns from the test, so the
    // remaining cases do not run.
    ASSERT_GT(lines.size(), 3u);
    EXPECT_EQ(lines[2], c.title);
    // the header block follows the title either way
    EXPECT_EQ(lines[3].rfind("<TABLE><TR VALIGN=TOP><TD class=TableCabeceraCaption COLSPAN=5><B>Sr/s.:", 0), 0u);
  }
  EXPECT_TRUE(driver.Prompts().empty());
}

// A purchase (esVenta false) is read from C_MV_CPTE. The header shows the supplier, account and
// joined number, and the contact and phone cells are left empty. Discount 3 is written as "3 (5) %
// 5,25 $" with a decimal comma, and discount 4, which is not set, as zeros.
TEST_F(DetailPage, PurchaseDocumentHasNoComplementStartVehicleOrThirdAndFourthRates) {
  Insert("C_MV_CPTE", {{"TC", "'FCC'"},
                       {"IDCOMPROBANTE", "'000300000010A'"},
                       {"FECHA", "'2024-02-28 00:00:00'"},
                       {"CUENTA", "'2.1.05'"},
                       {"NOMBRE", "'PROVEEDOR SA'"},
                       {"COMENTARIOS", "'sin remito'"},
                       {"UNEGOCIO", "'   1'"},
                       {"IMPORTE", "121"},
                       {"IMPORTE_S_IVA", "100"},
                       {"PORCDESCUENTO3", "5"},
                       {"IMPDESCUENTO3", "5.25"},
                       {"ALICIVA", "21"},
                       {"IMPORTEIVA", "21"}});
  // Branch "0003", number "00000010" and letter "A" match the stored IDCOMPROBANTE
  // '000300000010A'.
  WritePage("FCC", "0003", "00000010", "A", false);

  const std::vector<std::string> lines = PageLines();
  // Seventeen elements including the empty one after the final line end. On failure the whole file
  // is printed.
  ASSERT_EQ(lines.size(), 17u) << FileBytes(PageFile());
  EXPECT_EQ(lines[3],
            "<TABLE><TR VALIGN=TOP><TD class=TableCabeceraCaption COLSPAN=5><B>Sr/s.:</B></TD><TD COLSPAN=2> </TD>"
            "<TD class=TableCabeceraValor COLSPAN=27 NOWRAP>PROVEEDOR SA</TD><TD> </TD><TD class=TableCabeceraValor "
            "COLSPAN=10 NOWRAP>2.1.05</TD><TD> </TD><TD class=TableCabeceraValor COLSPAN=14><B>FCC "
            "000300000010A</B></TD><TD class=TableCabeceraValor ALIGN=CENTER COLSPAN=6 NOWRAP></TD></TR>");
  EXPECT_EQ(lines[6],
            "<TR VALIGN=TOP><TD class=TableCabeceraCaption COLSPAN=15><B>Observaciones:</B></TD><TD "
            "class=TableCabeceraValor COLSPAN=1><B>sin remito</B></TD><TD class=TableCabeceraValor "
            "COLSPAN=1><B></B></TD>");
  // These cells stay empty: the seeded contact belongs to account 1.1.01 and no TELEFONO is given.
  EXPECT_EQ(lines[7],
            "<TR VALIGN=TOP><TD class=TableCabeceraCaption COLSPAN=4><B>Contacto:</B></TD><TD COLSPAN=3> </TD><TD "
            "class=TableCabeceraValor COLSPAN=19></TD><TD COLSPAN=8> </TD><TD class=TableCabeceraCaption "
            "COLSPAN=4><B>Tel:</B></TD><TD COLSPAN=3> </TD><TD class=TableCabeceraValor COLSPAN=6></TD><TD "
            "COLSPAN=3> </TD></TR>");
  EXPECT_EQ(lines[8], "</TABLE>");
  EXPECT_EQ(lines[10],
            "<td class=TableCABpIE ></td><td class=TableCABpIE >3 (5) % 5,25 $</td><td class=TableCABpIE ></td>"
            "<td class=TableCABpIE ALIGN=CENTER></td><td class=TableCABpIE></td><td class=TableCABpIE></td></tr><TR>");
  EXPECT_EQ(lines[11],
            "<td class=TableCABpIE ></td><td class=TableCABpIE >4 (0) % 0 $</td><td class=TableCABpIE ></td>"
            "<td class=TableCABpIE ALIGN=CENTER></td><td class=TableCABpIE></td><td class=TableCABpIE></td></tr>"
            "</table> <hr HEIGHT=3 NOSHADE>");
  // The business unit code is shown with its leading blanks, followed by the description from
  // V_TA_UNIDADNEGOCIO.
  EXPECT_EQ(lines[12],
            "<br> <HR NOSHADE> <font size=2 FACE=' Tahoma ' color=ff000e><b>  Unidad de negocio:     1 - CASA "
            "CENTRAL</b></font>");
  // The journal link is built from the four parts as they were passed, not from the stored row.
  EXPECT_EQ(lines[14],
            "<br> <HR NOSHADE> <A HREF=_VER_ASIENTOTC_FCC_SUCURSAL_0003_NUMERO_00000010_LETRA_A> [VER ASIENTO] "
            "<HR NOSHADE>");
  EXPECT_TRUE(driver.Prompts().empty());
}

// With no matching row the header block is skipped. The title (code only, since no kind row
// exists) is followed directly by "</TABLE>", the journal link and the closing tags, which makes
// seven elements.
TEST_F(DetailPage, ADocumentNotFoundLeavesTheFrameTitleAndJournalLink) {
  WritePage("NP", "0001", "00009999", "A");
  const std::vector<std::string> lines = PageLines();
  ASSERT_EQ(lines.size(), 7u);
  EXPECT_EQ(lines[0], kHead);
  EXPECT_EQ(lines[2], kTitleStart + "NP 000100009999 A" + kDetallado + "</TR></TABLE>");
  EXPECT_EQ(lines[3], "</TABLE>");
  EXPECT_EQ(lines[4],
            "<br> <HR NOSHADE> <A HREF=_VER_ASIENTOTC_NP_SUCURSAL_0001_NUMERO_00009999_LETRA_A> [VER ASIENTO] "
            "<HR NOSHADE>");
  EXPECT_EQ(lines[5], "</body></html>");
  EXPECT_EQ(lines[6], "");
  EXPECT_TRUE(driver.Prompts().empty());
}

TEST_F(DetailPage, DatabaseTextIsEscapedAndNullsWriteNothing) {
  // Sets the company name, which appears bold and italic near the top.
  Exec(MainFile(), "UPDATE TA_CONFIGURACION SET Valor = 'PEREZ & HIJOS' WHERE Clave = 'NOMBRE'");
  // The doubled apostrophe stores a single one. The two NULL columns must produce the empty cells
  // checked below instead of any text.
  Exec(MainFile(),
       "UPDATE V_MV_CPTE SET COMENTARIOS = '<b>Urgente</b> & rápido', NOMBRE = 'O''BRIEN <SA>', "
       "FECHAESTINICIO = NULL, MATRICULA = NULL");
  WritePage("NP", "0001", "00001234", "A");
  // Converted so that "rápido" matches the UTF-8 literal in the expectations.
  const std::string page = vb::Cp1252ToUtf8(FileBytes(PageFile()));
  EXPECT_NE(page.find("<B><I>PEREZ &amp; HIJOS</I></B>"), std::string::npos);
  EXPECT_NE(page.find("COLSPAN=27 NOWRAP>O'BRIEN &lt;SA&gt;</TD>"), std::string::npos);
  EXPECT_NE(page.find("<B>&lt;b&gt;Urgente&lt;/b&gt; &amp; rápido</B>"), std::string::npos);
  EXPECT_NE(page.find("<TD class=TableCabeceraValor COLSPAN=10 NOWRAP></TD></TR>"), std::string::npos);
  EXPECT_NE(page.find("<TD class=TableCabeceraValor COLSPAN=17></TD>"), std::string::npos);
  // The stored markup must never reach the page unescaped.
  EXPECT_EQ(page.find("<b>Urgente"), std::string::npos);
  EXPECT_TRUE(driver.Prompts().empty());
}

TEST_F(DetailPage, ApostrophesInTheDocumentsPartsStayInsideTheirLiterals) {
  // No prompt means the read built with "N'P" did not fail. The title shows the apostrophe as it
  // is, since only markup characters are escaped.
  WritePage("N'P", "0001", "00001234", "A");
  EXPECT_TRUE(driver.Prompts().empty());
  EXPECT_EQ(PageLines()[2], kTitleStart + "N'P 000100001234 A" + kDetallado + "</TR></TABLE>");
}

TEST_F(DetailPage, AFailureClosesThePageAndIsReportedAsGenerar) {
  // Without this table the header read fails partway through the write.
  Exec(MainFile(), "DROP TABLE V_MV_CPTE");
  // Set before WritePage, since the box comes up during the call.
  driver.AnswerMsgBox(ui::vbAbort);
  WritePage("NP", "0001", "00001234", "A");

  ASSERT_EQ(driver.Prompts().size(), 1u);
  EXPECT_EQ(driver.Prompts()[0].Title, "Generar");
  // what was written before the header read stays in the file
  const std::vector<std::string> lines = PageLines();
  // Only the head, a blank line, the title and the empty element after the last line end remain:
  // the page is closed where it stopped.
  ASSERT_EQ(lines.size(), 4u);
  EXPECT_EQ(lines[0], kHead);
  EXPECT_EQ(lines[2], kTitleStart + "NP 000100001234 A" + kDetallado + "</TR></TABLE>");
  EXPECT_EQ(lines[3], "");
}

}  // namespace
