// Menus, popup menus, tabbed dialogs, SendKeys and the clipboard through the
// Qt backend.
#include <string>
#include <vector>

#include "platform/ui/buttons.h"
#include "platform/ui/control_array.h"
#include "platform/ui/keys.h"
#include "platform/ui/label.h"
#include "platform/ui/menu.h"
#include "platform/ui/tabs.h"
#include "platform/ui/text_box.h"
#include "qt_fixture.h"

namespace zz_qt_test {
namespace {

namespace probe = ui::qt::probe;

// A form with a menu bar (Archivo with Exportar and Salir), a hidden menu used only as a popup, a
// two-tab SSTab with one text box per tab, and a label whose right-click opens the popup; each
// handler appends one line to log.
class FrmMenus : public ui::Form {
 public:
  ui::Menu mnuArchivo{*this, "mnuArchivo"};
  // The third argument is the parent menu, so Exportar and Salir are items under Archivo.
  ui::Menu mnuExportar{*this, "mnuExportar", &mnuArchivo};
  ui::Menu mnuSalir{*this, "mnuSalir", &mnuArchivo};
  ui::Menu mnuPopup{*this, "mnuPopup"};
  ui::Menu mnuCopiar{*this, "mnuCopiar", &mnuPopup};
  ui::Menu mnuSep{*this, "mnuSep", &mnuPopup};
  ui::Menu mnuPegar{*this, "mnuPegar", &mnuPopup};
  ui::SSTab tabDatos{*this, "tabDatos"};
  ui::TextBox txtGeneral{*this, "txtGeneral"};
  ui::TextBox txtImpuestos{*this, "txtImpuestos"};
  ui::Label lblZona{*this, "lblZona"};
  std::vector<std::string> log;

  FrmMenus() : Form("FrmMenus") {
    SetCaption("Menús");
    SetDesignSize(7200, 4800);
    // With KeyPreview on, the form's OnKeyDown also logs keys typed into txtGeneral, which the
    // SendKeys test depends on.
    SetKeyPreview(true);
    mnuArchivo.SetCaption("&Archivo");
    mnuExportar.SetCaption("&Exportar");
    mnuSalir.SetCaption("&Salir");
    mnuPopup.SetCaption("Edición");
    mnuPopup.SetVisible(false);  // shown only as a popup
    mnuCopiar.SetCaption("&Copiar");
    mnuSep.SetCaption("-");
    mnuPegar.SetCaption("&Pegar");
    // Disabled, so the popup test can check that choosing Pegar is refused.
    mnuPegar.SetEnabled(false);

    tabDatos.Move(120, 120, 6000, 2400);
    tabDatos.SetTabs(2);
    tabDatos.SetTabCaption(0, "General");
    tabDatos.SetTabCaption(1, "Impuestos");
    // The second argument picks the tab: txtGeneral sits on tab 0, which is shown first, and
    // txtImpuestos sits on tab 1.
    txtGeneral.SetContainer(&tabDatos, 0);
    txtGeneral.Move(240, 600, 3000, 285);
    txtImpuestos.SetContainer(&tabDatos, 1);
    txtImpuestos.Move(240, 600, 3000, 285);
    lblZona.SetCaption("Clic derecho aquí");
    lblZona.Move(120, 2760, 3000, 255);

    mnuArchivo.OnClick = [this] { log.push_back("mnuArchivo_Click"); };
    mnuExportar.OnClick = [this] { log.push_back("mnuExportar_Click"); };
    mnuCopiar.OnClick = [this] { log.push_back("mnuCopiar_Click"); };
    // Only the right button opens the popup. PopupMenu returns after an item has run or the popup
    // is dismissed, so "after PopupMenu" is logged after the item's click line.
    lblZona.OnMouseUp = [this](int16_t button, int16_t, float, float) {
      if (button != ui::vbRightButton) return;
      PopupMenu(mnuPopup);
      log.push_back("after PopupMenu");
    };
    // The handler receives the tab that was current before the change.
    tabDatos.OnTabClick = [this](int16_t previous) { log.push_back("tabDatos_Click " + std::to_string(previous)); };
    OnKeyDown = [this](int16_t& k, int16_t shift) {
      log.push_back("Form_KeyDown " + std::to_string(k) + " " + std::to_string(shift));
    };
  }
};

using MenusTabsTest = QtTest;

TEST_F(MenusTabsTest, TheMenuBarShowsVisibleMenusAndClicksTheirItems) {
  FrmMenus form;
  Show(form);
  EXPECT_EQ(probe::StateOf(form).menus, std::vector<std::string>{"Archivo"});
  form.log.clear();
  // Choosing an item logs the parent menu's Click before the item's Click.
  EXPECT_TRUE(probe::ChooseMenuItem(form, "Archivo", "Exportar"));
  EXPECT_EQ(form.log, (std::vector<std::string>{"mnuArchivo_Click", "mnuExportar_Click"}));

  // A menu hidden by code leaves the bar.
  form.mnuArchivo.SetVisible(false);
  probe::ProcessEvents();
  EXPECT_TRUE(probe::StateOf(form).menus.empty());
  EXPECT_TRUE(probe::SaveScreenshot(form, Shot("menus_tabs")));
}

TEST_F(MenusTabsTest, APopupMenuRunsTheChosenItemBeforePopupMenuReturns) {
  FrmMenus form;
  Show(form);
  form.log.clear();
  bool disabledRefused = false;
  // The callback runs while the popup is open; RightClick returns only after PopupMenu has
  // finished.
  probe::WhenDialogOpens([&] {
    disabledRefused = !probe::ChoosePopupItem("Pegar");
    probe::ChoosePopupItem("Copiar");
  });
  probe::RightClick(form.lblZona);
  EXPECT_TRUE(disabledRefused);
  EXPECT_EQ(form.log, (std::vector<std::string>{"mnuCopiar_Click", "after PopupMenu"}));

  form.log.clear();
  // Dismissing runs no item, yet PopupMenu still returns and logs its line.
  probe::WhenDialogOpens([] { probe::DismissPopup(); });
  probe::RightClick(form.lblZona);
  EXPECT_EQ(form.log, (std::vector<std::string>{"after PopupMenu"}));
}

TEST_F(MenusTabsTest, OnlyTheCurrentTabsControlsAreInSight) {
  FrmMenus form;
  Show(form);
  EXPECT_TRUE(probe::StateOf(form.txtGeneral).visible);
  EXPECT_FALSE(probe::StateOf(form.txtImpuestos).visible);

  form.log.clear();
  // Changing the tab from code also raises OnTabClick, with 0 as the previous tab.
  form.tabDatos.SetTab(1);
  probe::ProcessEvents();
  EXPECT_FALSE(probe::StateOf(form.txtGeneral).visible);
  EXPECT_TRUE(probe::StateOf(form.txtImpuestos).visible);
  EXPECT_EQ(form.log, (std::vector<std::string>{"tabDatos_Click 0"}));
}

TEST_F(MenusTabsTest, SendKeysTypesIntoTheActiveFormAndTheClipboardHoldsText) {
  FrmMenus form;
  Show(form);
  // The click gives txtGeneral the focus, so the keys sent next go to it.
  probe::Click(form.txtGeneral);
  form.log.clear();
  // "ab" types two letters, while {F9} and Shift+Tab add no text. The third KeyDown line comes
  // after the two letters, so it is the {F9} key, sent with no shift.
  ui::SendKeys("ab{F9}+{TAB}", true);
  EXPECT_EQ(form.txtGeneral.Text(), "ab");
  ASSERT_GE(form.log.size(), 3u);
  EXPECT_EQ(form.log[2], "Form_KeyDown 120 0");

  ui::Clipboard::SetText("Córdoba 823");
  EXPECT_EQ(ui::Clipboard::GetText(), "Córdoba 823");
}

}  // namespace
}  // namespace zz_qt_test
