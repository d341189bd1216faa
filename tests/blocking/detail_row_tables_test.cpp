/*
 * Checks the row sections of the detail page: supplies, tasks, observations, applications in both
 * directions, action history and receiving reports, and the order these stand in on the page. The
 * helpers add child rows keyed to the fixture's order note, TC 'NP' and IDCOMPROBANTE
 * '000100001234A', or to a purchase order the test inserts. They then cut the written page into
 * sections, each running from its bold heading line through the first "</TABLE>". Several tests
 * add a row for another complement or another document and expect it to be missing from the
 * section. Amounts are shown with a decimal comma.
 */
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "blocking/detail_fixture.h"

namespace {

using blocking_test::Columnas;

// The page's sections: from a section's opening line through its "</TABLE>".
class DetailRowTables : public blocking_test::DetailFixture {
 protected:
  // Skips lines until one contains "<B>" plus the title, then collects lines through the first
  // exact "</TABLE>". The match is a substring, so a heading followed by the document number still
  // matches. The result is empty when no line matches, and runs to the end of the page when no
  // closing line follows.
  std::vector<std::string> Section(const std::string& title) {
    const std::vector<std::string> lines = PageLines();
    std::vector<std::string> section;
    for (const std::string& line : lines) {
      if (section.empty() && line.find("<B>" + title) == std::string::npos) continue;
      section.push_back(line);
      if (line == "</TABLE>") break;
    }
    return section;
  }
  // Index of the first line holding the text; -1 when none.
  int LineOf(const std::string& text) {
    // Rereads the file on every call, so it always sees the latest WritePage.
    const std::vector<std::string> lines = PageLines();
    for (size_t i = 0; i < lines.size(); ++i)
      if (lines[i].find(text) != std::string::npos) return static_cast<int>(i);
    return -1;
  }

  // Base keys put the supply on the note's complement 0. With replaces matching columns ignoring
  // case, so {"IDCOMPLEMENTO", "1"} moves the row to another complement, and any other column is
  // appended.
  void AddSupply(const Columnas& extra) {
    Insert("V_MV_CPTEINSUMOS", With({{"TC", "'NP'"}, {"IDCOMPROBANTE", "'000100001234A'"}, {"IDCOMPLEMENTO", "0"}},
                                    extra));
  }
  // Code and description are padded with blanks to show the trimming. horas is passed as an SQL
  // literal, so values such as "45.6" go in unquoted.
  void AddTask(const std::string& horas, int complemento = 0) {
    Insert("V_MV_CPTETAREAS", {{"TC", "'NP'"},
                               {"IDCOMPROBANTE", "'000100001234A'"},
                               {"IDCOMPLEMENTO", std::to_string(complemento)},
                               {"IDTAREA", "'T01  '"},
                               {"DESCRIPCION", "' CAMBIO DE ACEITE '"},
                               {"HORAS", horas},
                               {"VALORHORA", "1000"},
                               {"TOTAL", "1500"}});
  }
  // tipo is an SQL literal such as "'A'". The date, user, PC and system user are fixed, so every
  // row differs only by type.
  void AddAction(const std::string& tipo, int complemento = 0) {
    Insert("V_MV_CPTEACCIONES", {{"TC", "'NP'"},
                                 {"IDCOMPROBANTE", "'000100001234A'"},
                                 {"IDCOMPLEMENTO", std::to_string(complemento)},
                                 {"TIPO_ACCION", tipo},
                                 {"FECHAHORA", "'2024-03-02 10:15:00'"},
                                 {"USUARIO", "'ana'"},
                                 {"PC", "'PC-01'"},
                                 {"SYSTEMUSER", "'Pendrax'"}});
  }
};

// A section's first line up to its bold heading text. The heading, the inner table and its column
// header row follow on the same line.
const std::string kOpen = "<TR VALIGN=TOP><TD COLSPAN=2> </TD><TD COLSPAN=60 ROWSPAN=61><br><FONT SIZE=1 FACE=' Times New Roman '><B>";
const std::string kTable = "<TABLE ALIGN=BLEEDLEFT WIDTH=100% CELLSPACING=0 CELLPADDING=0 BORDER=0>";
// The right-aligned cell used for quantities, hours and amounts.
const std::string kAmount = "<TD CLASS=TableROWDetalle ALIGN=RIGHT  NOWRAP>";

// The code and description are trimmed, and the description is escaped. 150.25 becomes "150,25",
// and a sale shows the DTO column. The row on complement 1 must not appear, so the section is the
// heading line, one row and "</TABLE>".
TEST_F(DetailRowTables, SuppliesOfASaleShowTheDiscountAndOnlyTheDocumentsComplement) {
  AddSupply({{"IDARTICULO", "'ART-01   '"}, {"DESCRIPCION", "' FILTRO <ACEITE> '"}, {"IDUNIDAD", "'UN'"},
             {"CANTIDAD", "2"}, {"IMPORTE", "150.25"}, {"IMPORTEDTO", "0"}, {"TOTAL", "300.5"}});
  AddSupply({{"IDCOMPLEMENTO", "1"}, {"IDARTICULO", "'OTRO'"}});
  WritePage("NP", "0001", "00001234", "A");

  EXPECT_EQ(Section("INSUMOS"),
            (std::vector<std::string>{
                kOpen + "INSUMOS</B>" + kTable +
                    "<TR VALIGN=TOP BGCOLOR=aeaaea><TD CLASS=TableCABDetalle>CODIGO</TD><TD "
                    "CLASS=TableCABDetalle>DESCRIPCION</TD><TD CLASS=TableCABDetalle>UNIDAD</TD><TD "
                    "CLASS=TableCABDetalle ALIGN=RIGHT>CANTIDAD</TD><TD CLASS=TableCABDetalle ALIGN=RIGHT>IMPORTE</TD>"
                    "<TD CLASS=TableCABDetalle ALIGN=RIGHT>DTO</TD><TD CLASS=TableCABDetalle ALIGN=RIGHT>TOTAL</TD></TR>",
                "<TR VALIGN=TOP><TD CLASS=TableROWDetalle><font color=BLACK>ART-01</TD><TD "
                "CLASS=TableROWDetalle><font color=BLACK>FILTRO &lt;ACEITE&gt;</TD><TD CLASS=TableROWDetalle>UN</TD>" +
                    kAmount + "2</TD>" + kAmount + "150,25</TD>" + kAmount + "0</TD>" + kAmount + "300,5</TD></TR>",
                "</TABLE>"}));
}

// HORAS is stored in minutes and shown as hours with two decimals: 90 becomes 1.5 and "1,50", 450
// becomes "7,50", 45.6 becomes 0.76 and "0,76", and 0 becomes "0,00". VALOR and TOTAL keep their
// plain form. The complement 2 task, at 60 minutes, must never show.
TEST_F(DetailRowTables, TaskHoursAreMinutesShownAsHoursWithTheirFraction) {
  struct Case {
    const char* horas;
    const char* shown;
  };
  const std::vector<Case> cases = {{"90", "1,50"}, {"450", "7,50"}, {"45.6", "0,76"}, {"0", "0,00"}};
  for (const Case& c : cases) {
    SCOPED_TRACE(c.horas);
    // Each pass adds two tasks, so the table is emptied first to keep one case's rows out of the
    // next.
    Exec(MainFile(), "DELETE FROM V_MV_CPTETAREAS");
    AddTask(c.horas);
    AddTask("60", 2);  // another complement's task
    WritePage("NP", "0001", "00001234", "A");
    EXPECT_EQ(Section("TAREAS"),
              (std::vector<std::string>{
                  kOpen + "TAREAS</B>" + kTable +
                      "<TR VALIGN=TOP BGCOLOR=aeaaea><TD CLASS=TableCABDetalle>CODIGO</TD><TD "
                      "CLASS=TableCABDetalle>DESCRIPCION</TD><TD CLASS=TableCABDetalle ALIGN=RIGHT>HORAS</TD><TD "
                      "CLASS=TableCABDetalle ALIGN=RIGHT>VALOR</TD><TD CLASS=TableCABDetalle ALIGN=RIGHT>TOTAL</TD></TR>",
                  "<TR VALIGN=TOP><TD CLASS=TableROWDetalle>T01</TD><TD CLASS=TableROWDetalle>CAMBIO DE ACEITE</TD>" +
                      kAmount + c.shown + "</TD>" + kAmount + "1000</TD>" + kAmount + "1500</TD></TR>",
                  "</TABLE>"}));
  }
}

// The observation text keeps its inner and trailing blanks ("llama  ") but is escaped, so &
// becomes &amp;.
TEST_F(DetailRowTables, ObservationsKeepTheirText) {
  Insert("V_MV_CPTE_OBSERV", {{"TC", "'NP'"}, {"IDCOMPROBANTE", "'000100001234A'"}, {"IDCOMPLEMENTO", "0"},
                              {"TIPO_OBS", "'OB'"}, {"OBSERVACION", "'Cliente espera & llama  '"}, {"IMPORTE", "0"}});
  WritePage("NP", "0001", "00001234", "A");
  EXPECT_EQ(Section("OBSERVACIONES"),
            (std::vector<std::string>{
                kOpen + "OBSERVACIONES</B>" + kTable +
                    "<TR VALIGN=TOP BGCOLOR=aeaaea><TD CLASS=TableCABDetalle>TIPO</TD><TD "
                    "CLASS=TableCABDetalle>OBSERVACIONES</TD><TD CLASS=TableCABDetalle ALIGN=RIGHT>IMPORTE</TD></TR>",
                "<TR VALIGN=TOP><TD CLASS=TableROWDetalle>OB</TD><TD CLASS=TableROWDetalle>Cliente espera &amp; llama  "
                "</TD>" + kAmount + "0</TD></TR>",
                "</TABLE>"}));
}

// Both links and the shown number come from the stored parts, not from the page's own document.
// The empty LETRA_ORIGEN ends the first link at "_LETRA_", and the shown number is the stored
// "000100000077" without a letter. The second section shows 1262.5 as "1262,5".
TEST_F(DetailRowTables, ApplicationsLinkToTheirDocumentsAsStored) {
  // applied by the note: a letter left empty ends the link at "_LETRA_"
  Insert("MV_APLICACION", {{"TC", "'NP'"}, {"SUCURSAL", "'0001'"}, {"NUMERO", "'00001234'"}, {"LETRA", "'A'"},
                           {"IDCOMPROBANTE", "'000100001234A'"}, {"TCO_ORIGEN", "'PR'"},
                           {"SUCURSAL_ORIGEN", "'0001'"}, {"NUMERO_ORIGEN", "'00000077'"},
                           {"LETRA_ORIGEN", "''"}, {"IDCOMPROBANTE_ORIGEN", "'000100000077'"}, {"IMPORTE", "500"}});
  // applying the note
  Insert("MV_APLICACION", {{"TC", "'FC'"}, {"SUCURSAL", "'0002'"}, {"NUMERO", "'00000456'"}, {"LETRA", "'B'"},
                           {"IDCOMPROBANTE", "'000200000456B'"}, {"TCO_ORIGEN", "'NP'"},
                           {"SUCURSAL_ORIGEN", "'0001'"}, {"NUMERO_ORIGEN", "'00001234'"},
                           {"LETRA_ORIGEN", "'A'"}, {"IDCOMPROBANTE_ORIGEN", "'000100001234A'"},
                           {"IMPORTE", "1262.5"}});
  WritePage("NP", "0001", "00001234", "A");

  // Both application sections share this column header, whose background differs from the supply
  // and task tables.
  const std::string heads =
      "<TR VALIGN=TOP BGCOLOR=E0EFE0><TD CLASS=TableCABDetalle>TC</TD><TD CLASS=TableCABDetalle>COMPROBANTE</TD>"
      "<TD CLASS=TableCABDetalle ALIGN=RIGHT>IMPORTE</TD></TR>";
  EXPECT_EQ(Section("COMPROBANTES APLICADOS POR"),
            (std::vector<std::string>{
                kOpen + "COMPROBANTES APLICADOS POR NP 000100001234 A</B>" + kTable + heads,
                "<TR VALIGN=TOP><TD CLASS=TableRowdETALLE><A HREF=_TC_PR_SUCURSAL_0001_NUMERO_00000077_LETRA_>PR</TD>"
                "<TD CLASS=TableRowdETALLE><A HREF=_TC_PR_SUCURSAL_0001_NUMERO_00000077_LETRA_>000100000077</TD>" +
                    kAmount + "500</TD></TR>",
                "</TABLE>"}));
  EXPECT_EQ(Section("COMPROBANTES QUE APLICAN A"),
            (std::vector<std::string>{
                kOpen + "COMPROBANTES QUE APLICAN A NP 000100001234 A</B>" + kTable + heads,
                "<TR VALIGN=TOP><TD CLASS=TableRowdETALLE><A HREF=_TC_FC_SUCURSAL_0002_NUMERO_00000456_LETRA_B>FC</TD>"
                "<TD CLASS=TableRowdETALLE><A HREF=_TC_FC_SUCURSAL_0002_NUMERO_00000456_LETRA_B>000200000456B</TD>" +
                    kAmount + "1262,5</TD></TR>",
                "</TABLE>"}));
}

// Codes are mapped to names: 'm' becomes MODIFICACION and 'A' becomes ALTA, while the unknown 'X'
// is shown as it is. Rows keep their insertion order, and the complement 1 row is left out. The
// history's first line carries a "</TABLE>" before its heading, unlike kOpen, so the whole line is
// spelled out.
TEST_F(DetailRowTables, ActionHistoryNamesTheActionAndKeepsOtherCodes) {
  AddAction("'m'");
  AddAction("'X'");
  AddAction("'A'");
  AddAction("'B'", 1);  // another complement
  WritePage("NP", "0001", "00001234", "A");

  // One history row. The second cell holds the SYSTEMUSER value, and the time is shown day first.
  auto row = [](const std::string& accion) {
    return "<TR VALIGN=TOP><TD CLASS=TableRowDetalle>" + accion +
           "</TD><TD CLASS=TableRowDetalle>Pendrax</TD><TD CLASS=TableRowDetalle>02/03/2024 10:15:00</TD><TD "
           "CLASS=TableRowDetalle>ana</TD><TD CLASS=TableRowDetalle>PC-01</TD></TR>";
  };
  EXPECT_EQ(Section("HISTORIAL DE ACCIONES"),
            (std::vector<std::string>{
                "<TR VALIGN=TOP><TD COLSPAN=2> </TD><TD COLSPAN=60 ROWSPAN=61></TABLE><br><FONT SIZE=1 FACE=' Times "
                "New Roman '><B>HISTORIAL DE ACCIONES</B>" +
                    kTable +
                    "<TR VALIGN=TOP BGCOLOR=E0EFE0><TD CLASS=TableCABDetalle>TIPO ACCION</TD><TD "
                    "CLASS=TableCABDetalle>COMENTARIO</TD><TD CLASS=TableCABDetalle>FECHA HORA</TD><TD "
                    "CLASS=TableCABDetalle>USUARIO</TD><TD CLASS=TableCABDetalle>PC</TD></TR>",
                row("MODIFICACION"), row("X"), row("ALTA"), "</TABLE>"}));
}

// Receiving reports come from V_MV_STOCK rows whose origin is the order, one line per receiving
// document. The two movement rows of 000300000021A give one line, and the movement of order
// 000300000011A gives none. The link cuts IdComprobante into 4, 8 and 1 characters:
// "000300000021A" gives branch 0003, number 00000021 and letter A.
TEST_F(DetailRowTables, APurchaseOrderListsItsReceivingReportsCutFourEightOne) {
  Insert("C_MV_CPTE", {{"TC", "'OC'"}, {"IDCOMPROBANTE", "'000300000010A'"}, {"CUENTA", "'2.1.05'"},
                       {"NOMBRE", "'PROVEEDOR SA'"}, {"UNEGOCIO", "'   1'"}});
  Insert("C_MV_CPTEINSUMOS", {{"TC", "'OC'"}, {"IDCOMPROBANTE", "'000300000010A'"}, {"IDARTICULO", "'ART-09'"},
                              {"DESCRIPCION", "'BUJIA'"}, {"IDUNIDAD", "'UN'"}, {"CANTIDAD", "4"},
                              {"IMPORTE", "10"}, {"TOTAL", "40"}});
  // Inserts one receiving-report movement pointing at the order given by origen, dated the same
  // day each time.
  auto movement = [&](const char* id, int secuencia, const char* origen) {
    Insert("V_MV_STOCK", {{"TC", "'IR'"}, {"IdComprobante", id}, {"Secuencia", std::to_string(secuencia)},
                          {"Fecha", "'2024-03-03 00:00:00'"}, {"Tc_Origen", "'OC'"},
                          {"IdComprobante_Origen", origen}});
  };
  movement("'000300000021A'", 1, "'000300000010A'");
  movement("'000300000021A'", 2, "'000300000010A'");  // a movement's second row
  movement("'000300000022B'", 1, "'000300000010A'");
  movement("'000300000023A'", 1, "'000300000011A'");  // another order
  WritePage("OC", "0003", "00000010", "A", false);

  EXPECT_EQ(Section("INFORMES DE RECEPCION"),
            (std::vector<std::string>{
                kOpen + "INFORMES DE RECEPCION</B>" + kTable +
                    "<TR VALIGN=TOP BGCOLOR=E0EFE0><TD CLASS=TableCABDetalle>FECHA</TD><TD "
                    "CLASS=TableCABDetalle>COMPROBANTE</TD><TD CLASS=TableCABDetalle ALIGN=RIGHT>IMPORTE</TD>",
                "<TR VALIGN=TOP><TD CLASS=TableRowdETALLE>03/03/2024</TD><TD CLASS=TableRowdETALLE><A "
                "HREF=_TC_IR_SUCURSAL_0003_NUMERO_00000021_LETRA_A>IR 000300000021A</TD></TR>",
                "<TR VALIGN=TOP><TD CLASS=TableRowdETALLE>03/03/2024</TD><TD CLASS=TableRowdETALLE><A "
                "HREF=_TC_IR_SUCURSAL_0003_NUMERO_00000022_LETRA_B>IR 000300000022B</TD></TR>",
                "</TABLE>"}));
  // a purchase's supplies have no discount column
  const std::vector<std::string> supplies = Section("INSUMOS");
  // The heading line, the single supply row and "</TABLE>".
  ASSERT_EQ(supplies.size(), 3u);
  // A purchase has no DTO header, and its row below has no discount cell.
  EXPECT_EQ(supplies[0].find(">DTO<"), std::string::npos);
  EXPECT_EQ(supplies[1],
            "<TR VALIGN=TOP><TD CLASS=TableROWDetalle><font color=BLACK>ART-09</TD><TD CLASS=TableROWDetalle><font "
            "color=BLACK>BUJIA</TD><TD CLASS=TableROWDetalle>UN</TD>" +
                kAmount + "4</TD>" + kAmount + "10</TD>" + kAmount + "40</TD></TR>");
  EXPECT_TRUE(driver.Prompts().empty());
}

// A movement whose origin is a sale note does not bring up the section, because only a purchase
// order reads receiving reports.
TEST_F(DetailRowTables, OnlyAPurchaseOrderShowsReceivingReports) {
  Insert("V_MV_STOCK", {{"TC", "'IR'"}, {"IdComprobante", "'000300000021A'"}, {"Secuencia", "1"},
                        {"Tc_Origen", "'NP'"}, {"IdComprobante_Origen", "'000100001234A'"}});
  WritePage("NP", "0001", "00001234", "A");
  EXPECT_EQ(LineOf("INFORMES DE RECEPCION"), -1);
}

// Seeds one row for every section. Each marker must be found (index 0 or above) and must sit
// strictly below the one before it. Order: header, supplies, tasks, observations, totals, both
// application lists, history, business unit and journal link.
TEST_F(DetailRowTables, SectionsStandInPageOrderAroundTheTotals) {
  AddSupply({{"IDARTICULO", "'ART-01'"}});
  AddTask("90");
  Insert("V_MV_CPTE_OBSERV", {{"TC", "'NP'"}, {"IDCOMPROBANTE", "'000100001234A'"}, {"TIPO_OBS", "'OB'"}});
  // Minimal rows: only the columns that put each one in its section are given.
  Insert("MV_APLICACION", {{"TC", "'NP'"}, {"SUCURSAL", "'0001'"}, {"NUMERO", "'00001234'"}, {"LETRA", "'A'"},
                           {"TCO_ORIGEN", "'PR'"}, {"IDCOMPROBANTE_ORIGEN", "'000100000077A'"}});
  Insert("MV_APLICACION", {{"TC", "'FC'"}, {"SUCURSAL", "'0002'"}, {"NUMERO", "'00000456'"}, {"LETRA", "'B'"},
                           {"TCO_ORIGEN", "'NP'"}, {"IDCOMPROBANTE_ORIGEN", "'000100001234A'"}});
  AddAction("'A'");
  WritePage("NP", "0001", "00001234", "A");

  const std::vector<int> order = {LineOf("<B>Sr/s.:"),
                                  LineOf("<B>INSUMOS"),
                                  LineOf("<B>TAREAS"),
                                  LineOf("<B>OBSERVACIONES"),
                                  LineOf("SUBTOTAL:"),
                                  LineOf("<B>COMPROBANTES APLICADOS POR"),
                                  LineOf("<B>COMPROBANTES QUE APLICAN A"),
                                  LineOf("<B>HISTORIAL DE ACCIONES"),
                                  LineOf("Unidad de negocio:"),
                                  LineOf("[VER ASIENTO]")};
  // The trace prints the marker's position in order when one of its checks fails.
  for (size_t i = 0; i < order.size(); ++i) {
    SCOPED_TRACE(i);
    EXPECT_GE(order[i], 0);
    if (i > 0) EXPECT_GT(order[i], order[i - 1]);
  }
  EXPECT_TRUE(driver.Prompts().empty());
}

}  // namespace
