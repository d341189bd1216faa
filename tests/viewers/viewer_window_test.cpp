/*
 * Tests behaviour the four viewer windows share: captions, the files Mostrar writes, toolbar keys,
 * browser sizing, the shared default instance of each kind, and how the viewer factory opens
 * windows. A window comes either from ui::NewForm, which makes an independent one, or from the
 * kind's default instance, which journal openings reuse until it is hidden or closed. The headless
 * driver keeps running lists of browser commands, sent keys, prompts and closes. Tests therefore
 * compare only what was added after a point. ViewerFactorySpy replaces the factory only within its
 * own scope.
 */
#include <gtest/gtest.h>

#include <functional>
#include <memory>
#include <string>
#include <vector>

#include "platform/ui/form.h"
#include "platform/ui/keys.h"
#include "viewer_factory_spy.h"
#include "viewers/FrmControlDiferenciasCBTECTABLE.h"
#include "viewers/FrmControlDiferenciasCBTEDetalle.h"
#include "viewers/FrmControlDiferenciasRECIBODetalle.h"
#include "viewers/FrmControlDiferenciasTCSTOCK.h"
#include "viewers/viewer_factory.h"
#include "viewers_fixture.h"

namespace {

using viewers::FrmControlDiferenciasCBTECTABLE;
using viewers::FrmControlDiferenciasCBTEDetalle;
using viewers::FrmControlDiferenciasRECIBODetalle;
using viewers::FrmControlDiferenciasTCSTOCK;

class ViewerWindowTest : public viewers_test::ViewersFixture {
 protected:
  // Counts rows in Control_Acceso. EveryLoadedWindowStartsTheSessionAgain compares this count
  // before and after openings to count session starts.
  size_t AccessRows() { return Rows(MainFile(), "SELECT * FROM Control_Acceso").size(); }
};

// Mostrar replaces the design caption with one that adds the document type and the sucursal,
// number and letter joined together. For the receipt it switches to "Detalle de". Each window is
// loaded by Mostrar but stays hidden until Show.
TEST_F(ViewerWindowTest, MostrarNamesTheDocumentInTheCaptionAndLeavesTheWindowHidden) {
  struct Case {
    const char* name;
    std::function<std::shared_ptr<ui::Form>()> open;
    const char* designCaption;
    const char* caption;
  };
  const std::vector<Case> cases = {
      {"stock",
       [] {
         auto w = ui::NewForm<FrmControlDiferenciasTCSTOCK>();
         w->Mostrar("FC", "0001", "00001234", "A", true);
         return w;
       },
       "Detalle del Comprobante", "Detalle del Comprobante FC 000100001234A"},
      {"journal",
       [] {
         auto w = ui::NewForm<FrmControlDiferenciasCBTECTABLE>();
         w->Mostrar("FC", "0001", "00001234", "A");
         return w;
       },
       "Detalle del Comprobante Contable", "Detalle del Comprobante Contable FC 000100001234A"},
      {"receipt",
       [] {
         auto w = ui::NewForm<FrmControlDiferenciasRECIBODetalle>();
         w->Mostrar("CB", "0001", "00000077", "X", true);
         return w;
       },
       "Detalle del Recibo", "Detalle de CB 000100000077X"},
      {"document",
       [] {
         auto w = ui::NewForm<FrmControlDiferenciasCBTEDetalle>();
         w->Mostrar("FC", "0001", "00001234", "A", true);
         return w;
       },
       "Detalle del Comprobante", "Detalle del Comprobante FC 000100001234A"},
  };
  for (const Case& c : cases) {
    const std::shared_ptr<ui::Form> w = c.open();
    EXPECT_EQ(w->Caption(), c.caption) << c.name;
    EXPECT_TRUE(w->IsLoaded()) << c.name;
    EXPECT_FALSE(w->Visible()) << c.name;
  }
  // A receipt constructed without Mostrar keeps its design caption, so the renaming happens in
  // Mostrar and not at construction.
  EXPECT_EQ(FrmControlDiferenciasRECIBODetalle().Caption(), "Detalle del Recibo");
}

// Mostrar writes the style sheet and a page that starts with the head for its title into the work
// folder. It points the browser at the page as a file URL, and the browser refuses nothing.
TEST_F(ViewerWindowTest, MostrarWritesTheStyleSheetAndPageIntoTheWorkFolderAndShowsThePage) {
  auto w = ui::NewForm<FrmControlDiferenciasTCSTOCK>();
  w->Mostrar("IR", "0001", "00000020", "R", true);
  const std::string page = PageFile("FrmControlDiferenciasTCSTOCK.htm");
  EXPECT_EQ(FileBytes(WorkDir() + "/Style_ZiviZARE.css"), AnsiLines(Golden("Style_ZiviZARE.css")));
  EXPECT_EQ(Lines(page).front(), Head("RQN407CBTEdetalle"));
  EXPECT_EQ(w->wbExplorer.LocationURL(), "file://" + page);
  EXPECT_TRUE(w->wbExplorer.Refused().empty());
  // The order-note list keeps its own sheet in the temporary folder.
  EXPECT_FALSE(vb::FileExists(TmpDir() + "/Style_ZiviZARE.css"));
}

// Both journal windows write the same file name. After the second Mostrar, the first window's
// browser therefore points at a page holding the second document, while its caption still names
// the first.
TEST_F(ViewerWindowTest, WindowsOfOneKindShareTheirPageFile) {
  auto first = ui::NewForm<FrmControlDiferenciasCBTECTABLE>();
  first->Mostrar("NCPE", "0001", "00000005", "A");
  first->Show();
  auto second = ui::NewForm<FrmControlDiferenciasCBTECTABLE>();
  second->Mostrar("FC", "0001", "00001234", "A");
  EXPECT_EQ(first->wbExplorer.LocationURL(), second->wbExplorer.LocationURL());
  EXPECT_EQ(first->Caption(), "Detalle del Comprobante Contable NCPE 000100000005A");
  EXPECT_EQ(Lines(PageFile("FrmControlDiferenciasCBTECTABLE.htm")).front(), Head("ControlDiferenciasCBTEctable"));
}

// Each button is re-keyed in another letter case before the click, so the handler must match keys
// ignoring case. IMPRIMIR, VISTA_PRELIMINAR and IMPR_CFG send browser commands 6, 7 and 8 with 0.
// BUSCAR_TEXTO sends ^f with the browser focused. MAIL and CONSULTAR do nothing visible, and SALIR
// unloads the window.
TEST_F(ViewerWindowTest, ToolbarKeysWorkInAnyLetterCase) {
  struct Case {
    const char* key;
    const char* typed;
    std::vector<std::pair<int, int>> commands;
    std::vector<std::string> keys;
    bool unloads;
  };
  const std::vector<Case> cases = {
      {"IMPRIMIR", "imprimir", {{6, 0}}, {}, false},
      {"VISTA_PRELIMINAR", "vista_preliminar", {{7, 0}}, {}, false},
      {"IMPR_CFG", "impr_cfg", {{8, 0}}, {}, false},
      {"BUSCAR_TEXTO", "Buscar_Texto", {}, {"^f"}, false},
      {"MAIL", "mail", {}, {}, false},
      {"CONSULTAR", "Consultar", {}, {}, false},
      {"SALIR", "SALIR", {}, {}, true},
  };
  for (const Case& c : cases) {
    auto w = ui::NewForm<FrmControlDiferenciasRECIBODetalle>();
    w->Mostrar("CB", "0001", "00000077", "X", true);
    w->Show();
    w->Toolbar1.Buttons().Rekey(w->Toolbar1.Buttons()(c.key), c.typed);
    // Sizes are taken before the click so that only what this click adds is compared.
    const size_t commandsBefore = driver.BrowserCommands().size();
    const size_t keysBefore = driver.SentKeys().size();
    driver.ClickButton(w->Toolbar1, c.typed);
    using Commands = std::vector<std::pair<int, int>>;
    const Commands commands(driver.BrowserCommands().begin() + commandsBefore, driver.BrowserCommands().end());
    EXPECT_EQ(commands, c.commands) << c.typed;
    EXPECT_EQ(std::vector<std::string>(driver.SentKeys().begin() + keysBefore, driver.SentKeys().end()), c.keys)
        << c.typed;
    EXPECT_EQ(w->IsLoaded(), !c.unloads) << c.typed;
    if (c.keys.size()) EXPECT_EQ(w->ActiveControl(), &w->wbExplorer) << c.typed;
    w->Unload();
  }
  EXPECT_TRUE(driver.Prompts().empty());
}

// The cancel key hides the journal window and releases it as the default instance while it stays
// loaded. The next journal opening therefore builds a new window, and the hidden one keeps its
// caption.
TEST_F(ViewerWindowTest, TheCancelKeyHidesTheSharedWindowAndTheNextRequestMakesANewOne) {
  viewers::viewerFactory().openJournalViewer("NCPE", "0001", "00000005", "A", "");
  FrmControlDiferenciasCBTECTABLE* first = &ui::DefaultInstance<FrmControlDiferenciasCBTECTABLE>();
  EXPECT_TRUE(first->Visible());

  driver.PressKey(*first, ui::vbKeyCancel);
  EXPECT_FALSE(first->Visible());
  EXPECT_TRUE(first->IsLoaded());
  EXPECT_FALSE(ui::HasDefaultInstance<FrmControlDiferenciasCBTECTABLE>());

  viewers::viewerFactory().openJournalViewer("NCPE", "0001", "00000006", "A", "");
  FrmControlDiferenciasCBTECTABLE* second = &ui::DefaultInstance<FrmControlDiferenciasCBTECTABLE>();
  EXPECT_NE(second, first);
  EXPECT_TRUE(second->Visible());
  EXPECT_EQ(first->Caption(), "Detalle del Comprobante Contable NCPE 000100000005A");
}

// Closing a second document window drops the document kind's default instance, even though that
// default window stays visible. The journal kind's default instance is untouched.
TEST_F(ViewerWindowTest, ClosingAnyWindowOfAKindDropsTheSharedOneOfThatKindOnly) {
  auto shared = ui::DefaultInstancePtr<FrmControlDiferenciasCBTEDetalle>();
  shared->Mostrar("FC", "0001", "00001234", "A", true);
  shared->Show();
  viewers::viewerFactory().openJournalViewer("NCPE", "0001", "00000005", "A", "");
  auto other = ui::NewForm<FrmControlDiferenciasCBTEDetalle>();
  other->Mostrar("FC", "0001", "00001235", "A", true);
  other->Show();

  EXPECT_TRUE(driver.Close(*other));
  EXPECT_FALSE(other->IsLoaded());
  EXPECT_FALSE(ui::HasDefaultInstance<FrmControlDiferenciasCBTEDetalle>());
  EXPECT_TRUE(shared->Visible());
  EXPECT_TRUE(ui::HasDefaultInstance<FrmControlDiferenciasCBTECTABLE>());
}

// The browser sits at left 0 and top 840. Its width is the form's width minus 130, and its height
// is the form's height minus 410 and 570 plus 50: for 10000 by 8000 that gives 9870 by 7070.
// Minimising leaves the last size. A height of 900 would give -30, which is held at 0, and 9000
// wide gives 8870.
TEST_F(ViewerWindowTest, TheBrowserFollowsTheWindowSizeExceptWhileMinimised) {
  auto w = ui::NewForm<FrmControlDiferenciasTCSTOCK>();
  w->Mostrar("IR", "0001", "00000020", "R", true);
  w->Show();
  w->Move(0, 0, 10000, 8000);
  EXPECT_EQ(w->wbExplorer.Left(), 0);
  EXPECT_EQ(w->wbExplorer.Top(), 840);
  EXPECT_EQ(w->wbExplorer.Height(), 8000 - 410 - 570 + 50);
  EXPECT_EQ(w->wbExplorer.Width(), 10000 - 130);

  w->SetWindowState(ui::vbMinimized);
  EXPECT_EQ(w->wbExplorer.Height(), 7070);
  EXPECT_EQ(w->wbExplorer.Width(), 9870);
  w->SetWindowState(ui::vbNormal);
  w->Move(0, 0, 9000, 900);
  EXPECT_EQ(w->wbExplorer.Height(), 0);
  EXPECT_EQ(w->wbExplorer.Width(), 8870);
  EXPECT_TRUE(driver.Prompts().empty());
}

// The two document openings create and load two new windows. The first journal opening loads the
// shared window, and the second reuses it without loading, so three access rows are added and the
// user stays tester.
TEST_F(ViewerWindowTest, EveryLoadedWindowStartsTheSessionAgain) {
  const size_t before = AccessRows();
  viewers::viewerFactory().openDocumentViewer("FC", "0001", "00001234", "A", true, "");
  viewers::viewerFactory().openDocumentViewer("FC", "0001", "00001234", "A", true, "");
  viewers::viewerFactory().openJournalViewer("FC", "0001", "00001234", "A", "");
  viewers::viewerFactory().openJournalViewer("FC", "0001", "00001234", "A", "");
  // two new windows and one shared window loaded; the shared one's second showing loads nothing
  EXPECT_EQ(AccessRows(), before + 3);
  EXPECT_EQ(core::gUsuario, "tester");
}

// Only visible viewer windows are listed, in the order opened. The first journal opening's window
// is reused by the second, so only one journal caption appears, naming the second document.
TEST_F(ViewerWindowTest, TheDefaultFactoryOpensANewWindowPerDocumentAndOneSharedJournalWindow) {
  viewers::viewerFactory().openStockViewer("IR", "0001", "00000020", "R", true);
  viewers::viewerFactory().openDocumentViewer("FC", "0001", "00001234", "A", true, "");
  viewers::viewerFactory().openDocumentViewer("NP", "0001", "00000077", "A", true, "");
  viewers::viewerFactory().openReceiptViewer("CB", "0001", "00000077", "X", true);
  viewers::viewerFactory().openJournalViewer("FC", "0001", "00001234", "A", "");
  viewers::viewerFactory().openJournalViewer("NCPE", "0001", "00000005", "A", "");
  std::vector<std::string> shown;
  for (ui::Form* f : ui::Forms())
    if (f->Visible() && dynamic_cast<viewers::ViewerWindow*>(f)) shown.push_back(f->Caption());
  EXPECT_EQ(shown, (std::vector<std::string>{
                       "Detalle del Comprobante IR 000100000020R",
                       "Detalle del Comprobante FC 000100001234A",
                       "Detalle del Comprobante NP 000100000077A",
                       "Detalle de CB 000100000077X",
                       "Detalle del Comprobante Contable NCPE 000100000005A",
                   }));
}

// While the spy lives, the opening is only recorded, with its arguments unchanged, and no viewer
// window exists afterwards. Once the spy is destroyed, the default factory opens a receipt window
// that becomes the active form.
TEST_F(ViewerWindowTest, AnInstalledFactoryReceivesTheOpeningsAndTheDefaultComesBackAfterIt) {
  {
    viewers_test::ViewerFactorySpy spy;
    viewers::viewerFactory().openDocumentViewer("FC", "0001", "00001234", "A", false, "2110101");
    EXPECT_EQ(spy.openings, (std::vector<viewers_test::ViewerOpening>{
                                {"document", "FC", "0001", "00001234", "A", false, "2110101"}}));
  }
  for (ui::Form* f : ui::Forms()) EXPECT_EQ(dynamic_cast<viewers::ViewerWindow*>(f), nullptr) << f->Name();
  viewers::viewerFactory().openReceiptViewer("CB", "0001", "00000077", "X", true);
  EXPECT_EQ(ui::ActiveForm()->Caption(), "Detalle de CB 000100000077X");
}

}  // namespace
