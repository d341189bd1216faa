/*
 * Drives the document-detail window end to end through the UI driver: opening it from the list's
 * origin link, showing another document in it, choosing the folder for its page, sending its links
 * to a spy viewer factory, reporting failures, closing it by key and sizing its browser. The
 * DetailWindow fixture connects the shared session if needed, then loads, fills and shows the
 * window's default instance in that order. Each test then checks what the driver recorded: the
 * written page file, the browser location, the prompts, the viewer openings logged in click order,
 * and the row count of the access-control table, which grows with each load.
 */
#include <gtest/gtest.h>

#include <filesystem>
#include <string>
#include <vector>

#include "blocking/FrmBloqueoCBTEDetalle.h"
#include "blocking/FrmBloqueoOC.h"
#include "blocking/detail_fixture.h"
#include "core/globals.h"
#include "platform/ui/keys.h"
#include "platform/ui/msgbox.h"
#include "platform/vb/error.h"
#include "viewers/viewer_factory_spy.h"

namespace {

using blocking::FrmBloqueoCBTEDetalle;
using blocking::FrmBloqueoOC;
using viewers_test::ViewerOpening;

class DetailWindow : public blocking_test::DetailFixture {
 protected:
  // The shared window loaded in the running session and showing a document,
  // as the order-note list opens it.
  FrmBloqueoCBTEDetalle& Open(std::string tc = "NP", std::string sucursal = "0001", std::string numero = "00001234",
                              std::string letra = "A") {
    // Connects only when the shared session is not yet connected, so a second Open in the same
    // test reuses the connection instead of opening another.
    if (!core::gDatos().Conectado()) Connect(core::gDatos(), "SUITE");
    FrmBloqueoCBTEDetalle& w = ui::DefaultInstance<FrmBloqueoCBTEDetalle>();
    // Load comes before Mostrar so the page is written into a loaded window, and Show comes last
    // so every test starts from a visible window already at its page.
    w.Load();
    w.Mostrar(tc, sucursal, numero, letra, true);
    w.Show();
    return w;
  }
  // The location the browser is expected to hold after every Mostrar, and still after any command
  // link, because command links are handled and never followed.
  std::string PageUrl() const { return "file://" + PageFile(); }
  // Reads the single COUNT(*) cell as text; std::stoi throws if that cell is not a number.
  int AccessRows() { return std::stoi(Rows(MainFile(), "SELECT COUNT(*) FROM Control_Acceso")[0]); }

  // Each viewer the window opens is appended to openings, so a test can compare the whole sequence
  // with one EXPECT_EQ.
  viewers_test::ViewerFactorySpy viewers;
};

TEST_F(DetailWindow, TheListsNoteLinkOpensTheDetailOfTheNote) {
  FrmBloqueoOC& list = OpenWindow();
  // F9 fills the list first, so its page holds the origin link before the click.
  driver.PressKey(list, ui::vbKeyF9);
  driver.ClickLink(list.wbExplorer, "_TCorigen_NP_CpteOrigen_000100001234A");

  ASSERT_TRUE(ui::HasDefaultInstance<FrmBloqueoCBTEDetalle>());
  FrmBloqueoCBTEDetalle& w = ui::DefaultInstance<FrmBloqueoCBTEDetalle>();
  EXPECT_TRUE(w.Visible());
  EXPECT_FALSE(w.IsModal());
  // The caption is the kind, a blank, then branch, number and letter joined: NP, "0001",
  // "00001234", "A" give "NP 000100001234A".
  EXPECT_EQ(w.Caption(), "Detalle del Comprobante NP 000100001234A");
  EXPECT_EQ(w.wbExplorer.LocationURL(), PageUrl());
  // Byte-for-byte comparison with the golden page after AnsiLines conversion, so any change to the
  // generated markup needs the golden file updated.
  EXPECT_EQ(FileBytes(PageFile()), AnsiLines(Golden("ControlDiferenciasCBTEdetalles_np.htm")));
  EXPECT_TRUE(vb::FileExists(StyleFile()));
  // the list stays where it was; the window's load started the session again
  EXPECT_EQ(list.wbExplorer.LocationURL(), "file://" + ListFile());
  EXPECT_EQ(AccessRows(), 2);
  EXPECT_TRUE(driver.Prompts().empty());
  EXPECT_TRUE(viewers.openings.empty());
}

TEST_F(DetailWindow, EachShowRewritesTheOnePageAndRetitlesTheWindow) {
  // Copies the fixture's note and overrides kind, identity and name, so the second document has
  // content of its own to look for.
  Insert("V_MV_CPTE", With(Nota(), {{"TC", "'FC'"}, {"IDCOMPROBANTE", "'000200000456B'"}, {"NOMBRE", "'LOPEZ ANA'"}}));
  FrmBloqueoCBTEDetalle& w = Open();
  std::string tc = "FC", sucursal = "0002", numero = "00000456", letra = "B";
  w.Mostrar(tc, sucursal, numero, letra, true);

  EXPECT_EQ(w.Caption(), "Detalle del Comprobante FC 000200000456B");
  EXPECT_EQ(w.wbExplorer.LocationURL(), PageUrl());
  const std::string page = FileBytes(PageFile());
  EXPECT_NE(page.find("LOPEZ ANA"), std::string::npos);
  // The first document's name is gone, so the page was overwritten and not appended to.
  EXPECT_EQ(page.find("GARCIA JUAN"), std::string::npos);
  std::vector<std::string> files;
  for (const auto& entry : std::filesystem::directory_iterator(TmpDir()))
    if (entry.path().extension() == ".htm") files.push_back(entry.path().filename().string());
  // Only one .htm file sits in the temporary folder: every Mostrar reuses the same fixed file
  // name.
  EXPECT_EQ(files, std::vector<std::string>{"ControlDiferenciasCBTEdetalles.htm"});
  EXPECT_EQ(AccessRows(), 1);  // loaded once
}

TEST_F(DetailWindow, BlankTempPutsThePageInTheWorkFolder) {
  // A TEMP made only of blanks is treated as unset.
  env_.Set("TEMP", "   ");
  FrmBloqueoCBTEDetalle& w = Open();
  // AgregaBarra appends the path separator, so the expected path is folder plus file name with
  // nothing in between.
  const std::string folder = core::gUtil().AgregaBarra(WorkDir());
  EXPECT_EQ(w.wbExplorer.LocationURL(), "file://" + folder + "ControlDiferenciasCBTEdetalles.htm");
  EXPECT_TRUE(vb::FileExists(folder + "ControlDiferenciasCBTEdetalles.htm"));
  EXPECT_TRUE(vb::FileExists(folder + "Style_ZiviZARE.css"));
  // The usual page location gets no file when the work folder is used.
  EXPECT_FALSE(vb::FileExists(PageFile()));
}

TEST_F(DetailWindow, LinksOpenTheViewerOfTheirKind) {
  struct Case {
    const char* href;
    std::vector<ViewerOpening> opened;
  };
  // The kind picks the viewer: np, FC, OC and rmc open a document, IR the stock viewer, CB and OPG
  // the receipt viewer, NCPE the journal, and the journal marker always the journal whatever its
  // kind, matched in any case; ZZ opens nothing. The kind goes on in the case it was written, and
  // the boolean is true only for np, FC, IR, CB and OPG.
  const std::vector<Case> cases = {
      {"_TC_np_SUCURSAL_0001_NUMERO_00001234_LETRA_A", {{"document", "np", "0001", "00001234", "A", true, ""}}},
      {"_TC_FC_SUCURSAL_0002_NUMERO_00000456_LETRA_B", {{"document", "FC", "0002", "00000456", "B", true, ""}}},
      {"_TC_OC_SUCURSAL_0003_NUMERO_00000010_LETRA_A", {{"document", "OC", "0003", "00000010", "A", false, ""}}},
      {"_TC_rmc_SUCURSAL_0003_NUMERO_00000011_LETRA_R", {{"document", "rmc", "0003", "00000011", "R", false, ""}}},
      {"_TC_IR_SUCURSAL_0003_NUMERO_00000021_LETRA_A", {{"stock", "IR", "0003", "00000021", "A", true, ""}}},
      {"_TC_CB_SUCURSAL_0001_NUMERO_00000005_LETRA_X", {{"receipt", "CB", "0001", "00000005", "X", true, ""}}},
      {"_TC_OPG_SUCURSAL_0001_NUMERO_00000006_LETRA_X", {{"receipt", "OPG", "0001", "00000006", "X", true, ""}}},
      {"_TC_NCPE_SUCURSAL_0001_NUMERO_00000007_LETRA_A", {{"journal", "NCPE", "0001", "00000007", "A", false, ""}}},
      {"_VER_ASIENTOTC_NP_SUCURSAL_0001_NUMERO_00001234_LETRA_A",
       {{"journal", "NP", "0001", "00001234", "A", false, ""}}},
      {"_ver_asientotc_FC_sucursal_0002_numero_00000456_letra_B",
       {{"journal", "FC", "0002", "00000456", "B", false, ""}}},
      {"_TC_ZZ_SUCURSAL_0001_NUMERO_00000001_LETRA_A", {}},
      // parts that are no document's open nothing and reach no statement
      {"_TC_FC_SUCURSAL_01_NUMERO_00000456_LETRA_B", {}},
      {"_TC_FC_SUCURSAL_0002_NUMERO_0000'456_LETRA_B", {}},
      {"_TC_F'C_SUCURSAL_0002_NUMERO_00000456_LETRA_B", {}},
      {"_TC_FC_SUCURSAL_0002_LETRA_B", {}},
      {"_VER_ASIENTOTC_NP_SUCURSAL_0001_NUMERO_00001234", {}},
  };
  FrmBloqueoCBTEDetalle& w = Open();
  for (const Case& c : cases) {
    SCOPED_TRACE(c.href);
    // Cleared before each click so each expectation covers that click alone.
    viewers.openings.clear();
    driver.ClickLink(w.wbExplorer, c.href);
    // Comparing whole vectors means an empty expectation also proves the click opened nothing.
    EXPECT_EQ(viewers.openings, c.opened);
    // a command is never followed
    EXPECT_EQ(w.wbExplorer.LocationURL(), PageUrl());
  }
  EXPECT_TRUE(driver.Prompts().empty());
}

TEST_F(DetailWindow, DocumentLinksOpenANewViewerPerClickAndTheJournalLinkTheSharedOne) {
  FrmBloqueoCBTEDetalle& w = Open();
  // Two clicks of the same document link, then two of the same journal link.
  for (int i = 0; i < 2; ++i) driver.ClickLink(w.wbExplorer, "_TC_FC_SUCURSAL_0002_NUMERO_00000456_LETRA_B");
  for (int i = 0; i < 2; ++i) driver.ClickLink(w.wbExplorer, "_VER_ASIENTOTC_NP_SUCURSAL_0001_NUMERO_00001234_LETRA_A");
  const ViewerOpening factura{"document", "FC", "0002", "00000456", "B", true, ""};
  const ViewerOpening asiento{"journal", "NP", "0001", "00001234", "A", false, ""};
  // Each of the four clicks is logged once, in click order, for both kinds of link.
  EXPECT_EQ(viewers.openings, (std::vector<ViewerOpening>{factura, factura, asiento, asiento}));
}

TEST_F(DetailWindow, TheLinksOfItsOwnPageReachTheirViewers) {
  // An application row linking the FC document to the NP note, so the window's own page carries a
  // document link and a journal link to click.
  Insert("MV_APLICACION", {{"TC", "'FC'"}, {"SUCURSAL", "'0002'"}, {"NUMERO", "'00000456'"}, {"LETRA", "'B'"},
                           {"TCO_ORIGEN", "'NP'"}, {"IDCOMPROBANTE", "'000200000456B'"},
                           {"IDCOMPROBANTE_ORIGEN", "'000100001234A'"}});
  FrmBloqueoCBTEDetalle& w = Open();
  driver.ClickLink(w.wbExplorer, "_TC_FC_SUCURSAL_0002_NUMERO_00000456_LETRA_B");
  driver.ClickLink(w.wbExplorer, "_VER_ASIENTOTC_NP_SUCURSAL_0001_NUMERO_00001234_LETRA_A");
  const std::string page = FileBytes(PageFile());
  // Anchors are written with an unquoted HREF, the exact form the link readers cut.
  EXPECT_NE(page.find("<A HREF=_TC_FC_SUCURSAL_0002_NUMERO_00000456_LETRA_B>"), std::string::npos);
  EXPECT_NE(page.find("<A HREF=_VER_ASIENTOTC_NP_SUCURSAL_0001_NUMERO_00001234_LETRA_A>"), std::string::npos);
  EXPECT_EQ(viewers.openings, (std::vector<ViewerOpening>{{"document", "FC", "0002", "00000456", "B", true, ""},
                                                          {"journal", "NP", "0001", "00001234", "A", false, ""}}));
}

// A viewer that cannot open: its window fails to load.
class FailingViewers : public viewers_test::ViewerFactorySpy {
 public:
  // Only the document viewer is replaced; opening it raises the platform's object-not-set error
  // instead of recording anything.
  void openDocumentViewer(const std::string&, const std::string&, const std::string&, const std::string&, bool,
                          const std::string&) override {
    vb::Raise(vb::err::ObjectNotSet);
  }
};

TEST_F(DetailWindow, AViewerThatFailsToOpenIsReportedAndTheWindowStaysOpen) {
  FailingViewers failing;
  FrmBloqueoCBTEDetalle& w = Open();
  // The answer is scripted before the click because the message box appears while the click is
  // handled; it is matched on text containing the error phrase.
  driver.AnswerMsgBox(ui::vbOK, "Ha ocurrido el Siguiente Error");
  driver.ClickLink(w.wbExplorer, "_TC_FC_SUCURSAL_0002_NUMERO_00000456_LETRA_B");

  // Exactly one prompt: the error is reported once and nothing else asks the operator.
  ASSERT_EQ(driver.Prompts().size(), 1u);
  EXPECT_NE(driver.Prompts()[0].Title.find("Aviso al operador"), std::string::npos);
  EXPECT_TRUE(w.Visible());
  EXPECT_FALSE(driver.ProgramEnded());
  // After the error the browser is still on the window's own page.
  EXPECT_EQ(w.wbExplorer.LocationURL(), PageUrl());
}

TEST_F(DetailWindow, AnErrorWhileShowingFromTheListIsReportedAndTheListStaysOpen) {
  FrmBloqueoOC& list = OpenWindow();
  driver.PressKey(list, ui::vbKeyF9);
  // the page folder cannot take the style sheet
  std::filesystem::remove(StyleFile());
  // Making the style sheet's path a directory with a child means the sheet cannot be written there
  // as a file, so showing the detail fails.
  std::filesystem::create_directories(StyleFile() + "/x");
  driver.AnswerMsgBox(ui::vbOK, "Ha ocurrido el Siguiente Error");
  driver.ClickLink(list.wbExplorer, "_TCorigen_NP_CpteOrigen_000100001234A");

  ASSERT_EQ(driver.Prompts().size(), 1u);
  EXPECT_TRUE(list.Visible());
  EXPECT_FALSE(driver.ProgramEnded());
  // The list's browser did not move away from the list page.
  EXPECT_EQ(list.wbExplorer.LocationURL(), "file://" + ListFile());
}

TEST_F(DetailWindow, CtrlBreakClosesTheWindowAndEscapeDoesNothing) {
  FrmBloqueoCBTEDetalle& w = Open();
  // Escape leaves the window loaded and visible.
  driver.PressKey(w, ui::vbKeyEscape);
  EXPECT_TRUE(w.Visible());
  EXPECT_TRUE(ui::HasDefaultInstance<FrmBloqueoCBTEDetalle>());

  // Ctrl-Break unloads the default instance but does not end the program.
  driver.PressKey(w, ui::vbKeyCancel);
  EXPECT_FALSE(ui::HasDefaultInstance<FrmBloqueoCBTEDetalle>());
  EXPECT_FALSE(driver.ProgramEnded());
  // the page stays for the next time
  EXPECT_TRUE(vb::FileExists(PageFile()));
}

TEST_F(DetailWindow, ClosingDropsTheWindowSoTheNextNoteLoadsAFreshOne) {
  FrmBloqueoCBTEDetalle& first = Open();
  // Close returns true when the window let itself be closed.
  EXPECT_TRUE(driver.Close(first));
  EXPECT_FALSE(ui::HasDefaultInstance<FrmBloqueoCBTEDetalle>());
  // With no default instance left, Open loads a new window rather than reusing the closed one.
  FrmBloqueoCBTEDetalle& second = Open();
  EXPECT_TRUE(second.Visible());
  EXPECT_EQ(AccessRows(), 2);  // each load starts the session again
}

TEST_F(DetailWindow, TheBrowserFollowsTheWindowUnlessMinimised) {
  FrmBloqueoCBTEDetalle& w = Open();
  // A 9000 by 7000 window gives a browser at its top-left corner, 130 narrower and 410 shorter:
  // 8870 by 6590.
  w.Move(0, 0, 9000, 7000);
  EXPECT_EQ(w.wbExplorer.Left(), 0);
  EXPECT_EQ(w.wbExplorer.Top(), 0);
  EXPECT_EQ(w.wbExplorer.Width(), 8870);
  EXPECT_EQ(w.wbExplorer.Height(), 6590);

  // While minimised the browser keeps its last size; restoring leaves it unchanged as well.
  w.SetWindowState(ui::vbMinimized);
  EXPECT_EQ(w.wbExplorer.Width(), 8870);
  w.SetWindowState(ui::vbNormal);
  EXPECT_EQ(w.wbExplorer.Height(), 6590);

  // smaller than the margins: the browser keeps no size rather than failing
  w.Move(0, 0, 100, 300);
  EXPECT_EQ(w.wbExplorer.Width(), 0);
  EXPECT_EQ(w.wbExplorer.Height(), 0);
  EXPECT_TRUE(driver.Prompts().empty());
}

}  // namespace
