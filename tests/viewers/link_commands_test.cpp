/*
 * Checks what the four difference viewers do when a link on their page is clicked: open another
 * viewer, start the article program, or let the browser go on. Open builds a viewer of the chosen
 * kind with a fixed document, loads its page and shows it. Click records the browser's address and
 * refusal count, clicks through the test driver, and reports whether the viewer cancelled the
 * navigation. A ViewerFactorySpy, made after Open, records the viewers each click asks for.
 * ArticleLinkTest swaps the program launcher for a recorder during each test, and the last test
 * checks TextoComando, which finds the command part of a page address.
 */
#include <gtest/gtest.h>

#include <filesystem>
#include <memory>
#include <string>
#include <vector>

#include "core/program_launcher.h"
#include "platform/ui/form.h"
#include "viewer_factory_spy.h"
#include "viewers/FrmControlDiferenciasCBTECTABLE.h"
#include "viewers/FrmControlDiferenciasCBTEDetalle.h"
#include "viewers/FrmControlDiferenciasRECIBODetalle.h"
#include "viewers/FrmControlDiferenciasTCSTOCK.h"
#include "viewers/viewer_links.h"
#include "viewers_fixture.h"

namespace {

using viewers_test::ViewerOpening;

// The four viewer kinds a link can be clicked in. Each case table below names its starting viewer
// with one of these.
enum class Source { Stock, Journal, Document, Receipt };

// Label used only in failure messages. The return after the switch covers a value outside the four
// enumerators.
const char* Name(Source s) {
  switch (s) {
    case Source::Stock: return "stock";
    case Source::Journal: return "journal";
    case Source::Document: return "document";
    case Source::Receipt: return "receipt";
  }
  return "";
}

class LinkCommandsTest : public viewers_test::ViewersFixture {
 protected:
  // A viewer of the kind, showing its page, as the user sees it.
  std::shared_ptr<viewers::ViewerWindow> Open(Source s) {
    std::shared_ptr<viewers::ViewerWindow> w;
    // Each kind gets its own fixed kind, branch, number and letter. Only the Document viewer also
    // gets an account, and the case tables below are read against these pages.
    switch (s) {
      case Source::Stock: {
        auto v = ui::NewForm<viewers::FrmControlDiferenciasTCSTOCK>();
        v->Mostrar("IR", "0001", "00000020", "R", true);
        w = v;
        break;
      }
      case Source::Journal: {
        auto v = ui::NewForm<viewers::FrmControlDiferenciasCBTECTABLE>();
        v->Mostrar("FC", "0001", "00001234", "A");
        w = v;
        break;
      }
      case Source::Document: {
        auto v = ui::NewForm<viewers::FrmControlDiferenciasCBTEDetalle>();
        v->Mostrar("FC", "0001", "00001234", "A", true, "1120101");
        w = v;
        break;
      }
      case Source::Receipt: {
        auto v = ui::NewForm<viewers::FrmControlDiferenciasRECIBODetalle>();
        v->Mostrar("CB", "0001", "00000077", "X", true);
        w = v;
        break;
      }
    }
    // Show comes after Mostrar, so the page is already loaded in the browser before any link is
    // clicked.
    w->Show();
    return w;
  }

  // Clicks the link; true when the viewer cancelled the navigation (its page
  // stays), false when it let the browser go on (which refuses a missing file).
  bool Click(viewers::ViewerWindow& w, const std::string& href) {
    // The address is taken first so the check below holds in both outcomes: a cancelled click
    // keeps the page, and a refused one never loads anything.
    const std::string before = w.wbExplorer.LocationURL();
    const size_t refused = w.wbExplorer.Refused().size();
    driver.ClickLink(w.wbExplorer, href);
    EXPECT_EQ(w.wbExplorer.LocationURL(), before) << href;
    // A viewer that lets the navigation go on sends the browser to a file that does not exist.
    // That adds one refusal, so this returns false; an unchanged count means the viewer cancelled.
    return w.wbExplorer.Refused().size() == refused;
  }
};

TEST_F(LinkCommandsTest, EachViewerOpensWhatItsTableSaysForALink) {
  struct Case {
    Source from;
    std::string href;
    std::vector<ViewerOpening> opened;
    // Defaults to true, so only the cases where the browser is allowed to go on spell out false.
    bool cancelled = true;
  };
  // Links take the form _TC_<kind>_SUCURSAL_<branch>_NUMERO_<eight digits>_LETRA_<letter>, and
  // _VER_ASIENTOTC_ in place of _TC_ asks for the journal entry. For example, fc + "_CUENTA_1100"
  // clicked in the document viewer opens the document viewer for FC 0001 00001234 A with account
  // 1100.
  const std::string fc = "_TC_FC_SUCURSAL_0001_NUMERO_00001234_LETRA_A";
  const std::string ir = "_TC_IR_SUCURSAL_0001_NUMERO_00000020_LETRA_R";
  const std::string ncpe = "_TC_NCPE_SUCURSAL_0001_NUMERO_00000005_LETRA_A";
  const std::string pg = "_TC_PG_SUCURSAL_0001_NUMERO_00000003_LETRA_X";
  const std::string asiento = "_VER_ASIENTOTC_FC_SUCURSAL_0001_NUMERO_00001234_LETRA_A";
  const std::vector<Case> cases = {
      // the document viewer cuts one letter and the account after it
      {Source::Document, fc + "_CUENTA_1100", {{"document", "FC", "0001", "00001234", "A", true, "1100"}}},
      {Source::Document, "_tc_fcc_sucursal_0002_numero_00000099_letra_b_cuenta_2110101",
       {{"document", "fcc", "0002", "00000099", "b", false, "2110101"}}},
      {Source::Document, ir, {{"stock", "IR", "0001", "00000020", "R", true, ""}}},
      {Source::Document, ncpe + "_CUENTA_", {{"journal", "NCPE", "0001", "00000005", "A", false, ""}}},
      {Source::Document, pg + "_CUENTA_1100", {{"receipt", "PG", "0001", "00000003", "X", true, ""}}},
      {Source::Document, asiento + "_CABCUENTA_1120101",
       {{"journal", "FC", "0001", "00001234", "A", false, "1120101"}}},
      {Source::Document, "_TC_VJ_SUCURSAL_0001_NUMERO_00000001_LETRA_A_CUENTA_", {}},
      {Source::Document, "_TC_ZZ_SUCURSAL_0001_NUMERO_00000001_LETRA_A_CUENTA_", {}},
      // a blank letter ends the link before it
      {Source::Document, "_TC_FC_SUCURSAL_0001_NUMERO_00001234_LETRA_",
       {{"document", "FC", "0001", "00001234", "", true, ""}}},
      // the stock viewer: the letter runs to the end; "IR" opens nothing
      {Source::Stock, ir, {}},
      {Source::Stock, ncpe, {{"journal", "NCPE", "0001", "00000005", "A", false, ""}}},
      {Source::Stock, pg, {{"receipt", "PG", "0001", "00000003", "X", true, ""}}},
      {Source::Stock, "_TC_NC_SUCURSAL_0001_NUMERO_00000002_LETRA_B",
       {{"document", "NC", "0001", "00000002", "B", true, ""}}},
      {Source::Stock, asiento, {{"journal", "FC", "0001", "00001234", "A", false, ""}}},
      {Source::Stock, fc + "_CUENTA_1100", {}},
      // the journal viewer: documents only, and no "NCPE"
      {Source::Journal, "_TC_CBCT_SUCURSAL_0001_NUMERO_00000004_LETRA_C",
       {{"receipt", "CBCT", "0001", "00000004", "C", true, ""}}},
      {Source::Journal, ncpe, {}},
      {Source::Journal, "_TC_RMC_SUCURSAL_0001_NUMERO_00000008_LETRA_R",
       {{"document", "RMC", "0001", "00000008", "R", false, ""}}},
      {Source::Journal, asiento, {}, false},
      // the receipt viewer
      {Source::Receipt, "_TC_OPG_SUCURSAL_0001_NUMERO_00000009_LETRA_X",
       {{"receipt", "OPG", "0001", "00000009", "X", true, ""}}},
      {Source::Receipt, "_TC_FCC_SUCURSAL_0002_NUMERO_00000099_LETRA_B",
       {{"document", "FCC", "0002", "00000099", "B", false, ""}}},
      {Source::Receipt, "_ver_asientotc_cb_sucursal_0001_numero_00000077_letra_x",
       {{"journal", "cb", "0001", "00000077", "x", false, ""}}},
      {Source::Receipt, ir, {}},
      // values that no page writes open nothing
      {Source::Document, "_TC_FC_SUCURSAL_0001'--_NUMERO_00001234_LETRA_A_CUENTA_1", {}},
      {Source::Document, "_TC_FC_SUCURSAL_0001_NUMERO_1234_LETRA_A_CUENTA_1", {}},
      {Source::Document, fc + "_CUENTA_1'OR'1'='1", {}},
      {Source::Document, "_TC_FC_SUCURSAL_0001_NUMERO_00001234", {}},
      {Source::Receipt, "_TC_FACTURA_SUCURSAL_0001_NUMERO_00001234_LETRA_A", {}},
      // an address without a marker goes ahead
      {Source::Document, "otra.htm", {}, false},
      {Source::Stock, "otra.htm", {}, false},
  };
  // Each case gets a new viewer and a new spy, so the spy's record begins with this click and no
  // opening from an earlier case is counted.
  for (const Case& c : cases) {
    auto w = Open(c.from);
    viewers_test::ViewerFactorySpy spy;
    EXPECT_EQ(Click(*w, c.href), c.cancelled) << Name(c.from) << " " << c.href;
    EXPECT_EQ(spy.openings, c.opened) << Name(c.from) << " " << c.href;
    // Unloading the window keeps it from staying among the open forms while the next case runs.
    w->Unload();
  }
  // No case may raise a message box, whether it opens a viewer, cancels or lets the browser go on.
  EXPECT_TRUE(driver.Prompts().empty());
}

// The page folder itself contains link markers. Because the viewers look for markers only after
// the page folder (see the last test), loading each page causes no refusal and no opening.
TEST_F(LinkCommandsTest, AMarkerInTheWorkFolderChangesNothing) {
  env_.Set("XDG_DATA_HOME", Root() + "/x_TC_FC_SUCURSAL_0001_NUMERO_00001234_LETRA_A_VER_ASIENTOTC_ARTICULO_1");
  viewers_test::ViewerFactorySpy spy;
  for (Source s : {Source::Stock, Source::Journal, Source::Document, Source::Receipt}) {
    auto w = Open(s);
    EXPECT_TRUE(w->wbExplorer.Refused().empty()) << Name(s);
    EXPECT_NE(w->wbExplorer.Document(), nullptr) << Name(s);
    // Confirms the page really was loaded from inside the marked folder.
    EXPECT_NE(w->wbExplorer.LocationURL().find("/x_TC_FC"), std::string::npos) << Name(s);
  }
  EXPECT_TRUE(spy.openings.empty());
}

// Forms created after the first count are the new windows. The two identical NP links each open
// their own detail window. The two journal-entry links leave one journal window, whose caption
// shows the entry clicked last.
TEST_F(LinkCommandsTest, LinksOpenRealWindowsNewPerDocumentAndOneForJournalEntries) {
  auto w = Open(Source::Document);
  const size_t before = ui::Forms().size();
  driver.ClickLink(w->wbExplorer, "_TC_IR_SUCURSAL_0001_NUMERO_00000020_LETRA_R_CUENTA_1120101");
  driver.ClickLink(w->wbExplorer, "_TC_NP_SUCURSAL_0001_NUMERO_00000077_LETRA_A_CUENTA_1120101");
  driver.ClickLink(w->wbExplorer, "_TC_NP_SUCURSAL_0001_NUMERO_00000077_LETRA_A_CUENTA_1120101");
  driver.ClickLink(w->wbExplorer, "_VER_ASIENTOTC_FC_SUCURSAL_0001_NUMERO_00001234_LETRA_A_CABCUENTA_1120101");
  driver.ClickLink(w->wbExplorer, "_VER_ASIENTOTC_NP_SUCURSAL_0001_NUMERO_00000077_LETRA_A_CABCUENTA_");
  std::vector<std::string> opened;
  // The cast skips forms that are not viewer windows.
  for (size_t i = before; i < ui::Forms().size(); ++i)
    if (dynamic_cast<viewers::ViewerWindow*>(ui::Forms()[i])) opened.push_back(ui::Forms()[i]->Caption());
  EXPECT_EQ(opened, (std::vector<std::string>{"Detalle del Comprobante IR 000100000020R",
                                              "Detalle del Comprobante NP 000100000077A",
                                              "Detalle del Comprobante NP 000100000077A",
                                              "Detalle del Comprobante Contable NP 000100000077A"}));
  EXPECT_TRUE(driver.Prompts().empty());
}

// The recorder stores each argument list and returns a fixed nonzero value. TearDown puts the
// earlier launcher back, so later tests are unaffected by the swap.
class ArticleLinkTest : public LinkCommandsTest {
 protected:
  void SetUp() override {
    LinkCommandsTest::SetUp();
    previous_ = core::setProgramLauncher([this](const std::vector<std::string>& argv) {
      launched.push_back(argv);
      return 4321;
    });
  }
  void TearDown() override {
    core::setProgramLauncher(previous_);
    LinkCommandsTest::TearDown();
  }
  // Creates the ARTICULOS file in the program folder. The last test shows that without this file
  // an article link starts nothing.
  void InstallArticleProgram() { vb::WriteAllBytes(ProgramDir() + "/ARTICULOS", "#!/bin/sh\n"); }

  std::vector<std::vector<std::string>> launched;

 private:
  core::ProgramLauncher previous_;
};

// The code is filled to 25 characters after "@idarticulo=". In these cases, 123 gets 22 leading
// blanks and LAD-01 gets 19 trailing ones. The prefix is matched in either case, and the third
// argument must begin with " ; @server=".
TEST_F(ArticleLinkTest, StartsTheArticleProgramWithTheCodeFilledTo25) {
  InstallArticleProgram();
  struct Case {
    Source from;
    const char* href;
    const char* argument;
  };
  for (const Case& c : std::vector<Case>{
           {Source::Journal, "ARTICULO_123", "@idarticulo=                      123"},
           {Source::Receipt, "articulo_LAD-01", "@idarticulo=LAD-01                   "},
       }) {
    // Cleared for each case, so the size check counts only this click's launch.
    launched.clear();
    auto w = Open(c.from);
    viewers_test::ViewerFactorySpy spy;
    EXPECT_TRUE(Click(*w, c.href)) << c.href;
    ASSERT_EQ(launched.size(), 1u) << c.href;
    ASSERT_EQ(launched[0].size(), 3u) << c.href;
    EXPECT_EQ(launched[0][0], ProgramDir() + "/ARTICULOS");
    EXPECT_EQ(launched[0][1], c.argument);
    EXPECT_EQ(launched[0][2].rfind(" ; @server=", 0), 0u) << launched[0][2];
    EXPECT_TRUE(spy.openings.empty());
  }
  EXPECT_TRUE(driver.Prompts().empty());
}

// The first click happens before the program exists. The next two use a code with a semicolon and
// blanks, and an empty code. All three are cancelled with nothing launched. The document viewer
// does not read the marker at all, so the browser goes on and refuses the missing file.
TEST_F(ArticleLinkTest, WithoutTheProgramOrAValidCodeTheLinkIsCancelledAndNothingStarts) {
  auto journal = Open(Source::Journal);
  EXPECT_TRUE(Click(*journal, "ARTICULO_123"));
  InstallArticleProgram();
  EXPECT_TRUE(Click(*journal, "ARTICULO_12;rm -rf"));
  EXPECT_TRUE(Click(*journal, "ARTICULO_"));
  EXPECT_TRUE(launched.empty());
  // the stock and document viewers read no article links
  auto document = Open(Source::Document);
  EXPECT_FALSE(Click(*document, "ARTICULO_123"));
  EXPECT_TRUE(launched.empty());
  EXPECT_TRUE(driver.Prompts().empty());
}

TEST(ViewerLinks, FindsTheCommandAfterThePageFolder) {
  struct Case {
    const char* url;
    const char* folder;
    const char* command;
  };
  for (const Case& c : std::vector<Case>{
           {"file:///w/a_TC_/_TC_FC", "/w/a_TC_/", "/_TC_FC"},
           {"file:///w/a_TC_/_TC_FC", "/w/a_TC_", "/_TC_FC"},
           {"file:///w/a_TC_/sub/_TC_FC", "/w/a_TC_/", "/sub/_TC_FC"},
           {"file:///otra/_TC_FC", "/w/", "file:///otra/_TC_FC"},
           {"file:///w/a_TC_x", "/w/a_TC_", "file:///w/a_TC_x"},
           {"about:blank", "/w/", "about:blank"},
       })
    EXPECT_EQ(viewers::TextoComando(c.url, c.folder), c.command) << c.url;
}

}  // namespace
