/*
 * Tests the list writer clsBloqueoNP_HTM against the connected suite database: the WHERE clause it
 * builds from nine filter texts, the window's option buttons and a force flag; the written list
 * page and style sheet against golden files; filters run for real; one event-loop turn per row;
 * failure reporting; the page head; and the account-level helpers. The fixture connects in SetUp,
 * so every writer call reads configuration and notes from the database, and the option buttons are
 * read from the list window's shared instance though that window is never loaded.
 */
#include <gtest/gtest.h>

#include <optional>
#include <string>
#include <vector>

#include "blocking/FrmBloqueoOC.h"
#include "blocking/blocking_fixture.h"
#include "blocking/clsBloqueoNP_HTM.h"
#include "core/globals.h"
#include "platform/ui/msgbox.h"

namespace {

using blocking::clsBloqueoNP_HTM;
using blocking::FrmBloqueoOC;
using blocking_test::Nota;

// The list writer on a connected database, without the window loaded: its
// options are read from the window's shared instance all the same.
class OrderNoteList : public blocking_test::BlockingFixture {
 protected:
  void SetUp() override {
    BlockingFixture::SetUp();
    // Connects after the base set-up, so each test starts from a fresh, connected session.
    Connect(core::gDatos(), "SUITE");
  }

  void SetConfig(const std::string& key, const std::string& value) {
    // Adds a DATOS configuration row; tests that reuse a key delete it first, so at most one row
    // per key is present.
    Exec(MainFile(), "INSERT INTO TA_CONFIGURACION (Grupo, Clave, Valor) VALUES ('DATOS', '" + key + "', '" +
                         value + "')");
  }

  // The list of the window's title with the given filters, as "[F9] Cargar" writes it.
  void Write(const std::vector<std::string>& f = std::vector<std::string>(9)) {
    vb::Variant archivo(ListFile());
    bool pendientes = false;
    // The default of nine empty filters writes the page with no filter clauses.
    writer.writeHTML(archivo, vb::Variant("Bloqueo de Notas de Pedido"), vb::Variant(" encabezado generico "), f[0],
                     f[1], f[2], f[3], f[4], f[5], f[6], f[7], f[8], {}, pendientes);
  }

  clsBloqueoNP_HTM writer;
};

// Every clause starts from the NP kind and excludes identities beginning with 9990.
const std::string kBase = " where V_MV_CPTE.tc='NP' AND NOT V_MV_CPTE.IDCOMPROBANTE LIKE '9990%' ";

TEST_F(OrderNoteList, WhereClauseFollowsTheFiltersAndTheOption) {
  enum Opcion { Todas, Finalizadas, Pendientes };
  struct Case {
    const char* name;
    std::optional<std::string> cuentaCtroDist;  // nullopt: the key is missing
    Opcion opcion;
    bool forzar;
    std::vector<std::string> filtros;  // from, to, account from, account to, name, kind, branch, number, letter
    std::string expected;
  };
  const std::vector<std::string> none(9);
  const std::vector<Case> cases = {
      {"nothing set", std::nullopt, Todas, false, none, kBase + "AND CUENTA <> ' '"},
      {"distribution account empty", std::string(), Todas, false, none, kBase},
      {"distribution account set", std::string("9.9.99"), Todas, false, none, kBase + "AND CUENTA <> '9.9.99'"},
      {"dates, name pattern, branch, pending",
       std::nullopt,
       Pendientes,
       false,
       {"01/03/2024", "31/03/2024", "", "", "GARC*", "", "1", "", ""},
       kBase + "AND CUENTA <> ' '" + " AND V_MV_CPTE.BLOQUEADA=0" +
           " AND (V_MV_CPTE.FECHA>='01/03/2024' AND V_MV_CPTE.FECHA<='31/03/2024') " +
           " AND V_MV_CPTE.nombre like 'GARC%'" + " AND  substring(V_MV_CPTE.IDCOMPROBANTE,1,4)='0001'"},
      {"blocked option", std::string(), Finalizadas, false, none, kBase + " AND V_MV_CPTE.BLOQUEADA=1"},
      {"forced ignores the option", std::string(), Finalizadas, true, none, kBase},
      {"only the end date", std::string(), Todas, false, {"", "31/03/2024", "", "", "", "", "", "", ""},
       kBase + " AND V_MV_CPTE.FECHA<='31/03/2024'"},
      {"only the start date", std::string(), Todas, false, {"01/03/2024", "", "", "", "", "", "", "", ""},
       kBase + " AND V_MV_CPTE.FECHA>='01/03/2024'"},
      {"accounts, plain name, kind, number, letter",
       std::string(),
       Todas,
       false,
       {"", "", "1.1.01", "1.1.09", "GARCIA JUAN", "NP", "", "1234", "A"},
       kBase + " AND V_MV_CPTE.CUENTA>='1.1.01'" + " AND V_MV_CPTE.CUENTA<='1.1.09'" +
           " AND V_MV_CPTE.nombre = 'GARCIA JUAN'" + " AND  V_MV_CPTE.tc='NP'" +
           " AND  substring(V_MV_CPTE.IDCOMPROBANTE,5,8)='00001234'" +
           " AND  substring(V_MV_CPTE.IDCOMPROBANTE,13,1)='A'"},
      {"name with % keeps it, long and non-numeric branches stay",
       std::string(),
       Todas,
       false,
       {"", "", "", "", "%EZ", "", "12345", "", ""},
       kBase + " AND V_MV_CPTE.nombre like '%EZ'" + " AND  substring(V_MV_CPTE.IDCOMPROBANTE,1,4)='12345'"},
      {"text branch unchanged", std::string(), Todas, false, {"", "", "", "", "", "", "AB", "", ""},
       kBase + " AND  substring(V_MV_CPTE.IDCOMPROBANTE,1,4)='AB'"},
      {"apostrophes are doubled",
       std::string(),
       Todas,
       false,
       {"01/03/2024' OR '1'='1", "", "", "", "O'BRIEN*", "", "", "", "'"},
       kBase + " AND V_MV_CPTE.FECHA>='01/03/2024'' OR ''1''=''1'" + " AND V_MV_CPTE.nombre like 'O''BRIEN%'" +
           " AND  substring(V_MV_CPTE.IDCOMPROBANTE,13,1)=''''"},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    // Removes the previous case's key so each case starts from its own configuration.
    Exec(MainFile(), "DELETE FROM TA_CONFIGURACION WHERE Clave = 'CUENTACTRODIST'");
    if (c.cuentaCtroDist) SetConfig("CUENTACTRODIST", *c.cuentaCtroDist);
    FrmBloqueoOC& window = ui::DefaultInstance<FrmBloqueoOC>();
    (c.opcion == Todas ? window.OptTodas : c.opcion == Finalizadas ? window.OptBloq : window.OptDesb).SetValue(true);
    const auto& f = c.filtros;
    // The expected clauses never contain this sentinel, so ArmarFiltrosWhere must replace the
    // whole string.
    std::string where = "untouched";
    writer.ArmarFiltrosWhere(where, f[0], f[1], f[2], f[3], f[4], f[5], f[6], f[7], f[8], vb::Variant(c.forzar));
    EXPECT_EQ(where, c.expected);
  }
}

TEST_F(OrderNoteList, PageOfFourNotesIsWrittenByteForByte) {
  AddNote({.Id = "000100001234A", .Fecha = "2024-03-01 00:00:00", .Cuenta = "1.1.01", .Nombre = "GARCIA JUAN",
           .Importe = "1234.5", .Bloqueada = "1", .Finalizada = "1", .Observaciones = "ana:entregada"});
  AddNote({.Id = "000100001235B", .Fecha = "2024-03-02 10:30:00", .Cuenta = "1.1.02",
           .Nombre = "PEREZ & HIJOS <SA>", .Importe = "100", .Bloqueada = "0", .Finalizada = "NULL"});
  AddNote({.Id = "000200000007A", .Fecha = "2024-03-03 00:00:00", .Cuenta = "1.1.03", .Nombre = "MUÑOZ ÁNGEL",
           .Importe = "0.25", .Bloqueada = "1", .Finalizada = "0", .Observaciones = "juan:espera pago"});
  // Left off the page by the 9990 prefix; the next note is left off by its FC kind.
  AddNote({.Id = "999000000001A", .Fecha = "2024-03-01 00:00:00"});
  AddNote({.Id = "000100000099A", .Fecha = "2024-03-01 00:00:00", .Tc = "FC"});

  Write();

  // The expected bytes include how names with &, < and > and accented letters are written.
  EXPECT_EQ(FileBytes(ListFile()), AnsiLines(Golden("ZiviZARE_four_notes.htm")));
  EXPECT_TRUE(driver.Prompts().empty());
}

TEST_F(OrderNoteList, PageWithoutNotesHasNoRows) {
  Write();
  EXPECT_EQ(FileBytes(ListFile()), AnsiLines(Golden("ZiviZARE_empty.htm")));
}

TEST_F(OrderNoteList, DateFilterComparesDatesNotTexts) {
  // As texts, "15/02/2024" and "10/01/2025" both lie between the two bounds.
  AddNote({.Id = "000100000001A", .Fecha = "2024-02-15 00:00:00"});
  AddNote({.Id = "000100000002A", .Fecha = "2024-03-05 00:00:00"});
  AddNote({.Id = "000100000003A", .Fecha = "2024-03-31 18:00:00"});
  AddNote({.Id = "000100000004A", .Fecha = "2025-01-10 00:00:00"});

  Write({"01/03/2024", "31/03/2024", "", "", "", "", "", "", ""});

  const std::string page = FileBytes(ListFile());
  EXPECT_EQ(page.find("000100000001A"), std::string::npos);
  EXPECT_NE(page.find("000100000002A"), std::string::npos);
  // 2025-01-10 is later than the end bound when compared as a date.
  EXPECT_EQ(page.find("000100000004A"), std::string::npos);
}

TEST_F(OrderNoteList, FilterValuesWithApostrophesSelectWithoutBreakingTheStatement) {
  AddNote({.Id = "000100000001A", .Nombre = "O'BRIEN"});
  AddNote({.Id = "000100000002A", .Nombre = "OBRIEN"});
  Write({"", "", "", "", "O'BRIEN", "", "", "", ""});
  const std::string page = FileBytes(ListFile());
  // The name is written back with one apostrophe although the statement doubled it.
  EXPECT_NE(page.find("<TD CLASS=TableRow>O'BRIEN</TD>"), std::string::npos);
  EXPECT_EQ(page.find("000100000002A"), std::string::npos);
  EXPECT_TRUE(driver.Prompts().empty());
}

TEST_F(OrderNoteList, EventLoopTurnsOncePerRow) {
  for (const char* id : {"000100000001A", "000100000002A", "000100000003A"}) AddNote({.Id = id});
  int turns = 0;
  // However many hooks are queued, the count must equal the three rows.
  for (int i = 0; i < 5; ++i) driver.DuringDoEvents([&] { ++turns; });
  Write();
  EXPECT_EQ(turns, 3);
}

TEST_F(OrderNoteList, FailureClosesTheFileAndReportsGenerar) {
  // Dropping the view makes the note query fail after the header row is written.
  Exec(MainFile(), "DROP TABLE V_MV_CPTE");
  driver.AnswerMsgBox(ui::vbAbort);
  Write();

  ASSERT_EQ(driver.Prompts().size(), 1u);
  EXPECT_EQ(driver.Prompts()[0].Title, "Generar");
  // What was written before the statement failed stays in the file.
  const std::string page = FileBytes(ListFile());
  // The file ends exactly after the header row and its CRLF, so nothing was added after the
  // failure.
  const std::string end = "<TD CLASS=TableCaption> Observaciones </TD>\r\n</TR>\r\n";
  ASSERT_GE(page.size(), end.size());
  EXPECT_EQ(page.substr(page.size() - end.size()), end);
}

TEST_F(OrderNoteList, StyleSheetHasItsThirtyLines) {
  writer.writeStyleCSS(TmpDir());
  const std::string css = FileBytes(StyleFile());
  EXPECT_EQ(css, AnsiLines(Golden("Style_ZiviZARE.css")));
  const std::vector<std::string> lines = vb::Split(css, "\r\n");
  // Thirty CRLF-ended lines split into 31 parts, the last one empty.
  ASSERT_EQ(lines.size(), 31u);  // thirty lines, each ended
  EXPECT_EQ(lines[18].rfind(".TableRow2{", 0), 0u);
  // The accented letter is one ANSI byte, not a UTF-8 pair.
  EXPECT_EQ(lines[2], "/* Background de p\xE1gina */");
}

TEST_F(OrderNoteList, HeadEndsWithBodyUnlessFramed) {
  const std::string head = writer.getCabeceraHTML("Detalle");
  EXPECT_NE(head.find("<TITLE> Detalle</TITLE>"), std::string::npos);
  // The plain head ends by opening the body.
  EXPECT_EQ(head.substr(head.size() - 13), "</HEAD><BODY>");
  const std::string framed = writer.getCabeceraHTML("Detalle", true);
  EXPECT_EQ(framed.substr(framed.size() - 7), "</HEAD>");
  // The framed head ends at </HEAD> and is written without line breaks.
  EXPECT_EQ(framed.find('\n'), std::string::npos);
}

TEST_F(OrderNoteList, AccountLevelMethodsReadTheLengthsAtEachCall) {
  const char* keys[] = {"DIGITOS_CAPITULO", "DIGITOS_SUBCAPITULO", "DIGITOS_RUBRO",
                        "DIGITOS_SUBRUBRO", "DIGITOS_CUENTA",      "DIGITOS_SUBCUENTA"};
  // Each level's length adds its digits to the previous one.
  const char* widths[] = {"1", "1", "2", "2", "3", "3"};  // lengths 1, 2, 4, 6, 9, 12
  for (int i = 0; i < 6; ++i) SetConfig(keys[i], widths[i]);

  struct Case {
    std::string cuenta;
    std::string color;
    int16_t proxima;
    int16_t anterior;
  };
  const std::vector<Case> cases = {
      {"", "#f9aba9", 1, 0},          {"1", "#f9aba9", 2, 0},
      {"11", "#f0aaa8", 4, 1},        {"111", "#f0bab7", 6, 2},
      {"11101", "#f0cac6", 9, 4},     {"1110101", "#ffcac4", 12, 6},
      {"111010100001", "#ffcac3", 12, 9}, {"1110101000011", "#f0cac0", 12, 12},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.cuenta);
    EXPECT_EQ(writer.ObtenerColorNivel(c.cuenta), c.color);
    EXPECT_EQ(writer.ObtenerProximaCuenta(c.cuenta), c.proxima);
    EXPECT_EQ(writer.ObtenerAnteriorCuenta(c.cuenta), c.anterior);
  }

  // A code shorter than the first level but not empty counts as the second level.
  Exec(MainFile(), "UPDATE TA_CONFIGURACION SET Valor = '2' WHERE Clave = 'DIGITOS_CAPITULO'");
  // With the first level at 2 digits the lengths become 2, 3, 5, 7, 10 and 13; "1" counts as the
  // second level, so next is 5 and previous 2.
  EXPECT_EQ(writer.ObtenerColorNivel("1"), "#f0aaa8");
  EXPECT_EQ(writer.ObtenerProximaCuenta("1"), 5);
  EXPECT_EQ(writer.ObtenerAnteriorCuenta("1"), 2);
}

}  // namespace
