// Forms through the Qt backend: layout from twips, keys and focus in the
// model's order, clicks, and the model's changes on screen.
#include <string>
#include <vector>

#include "platform/ui/buttons.h"
#include "platform/ui/control_array.h"
#include "platform/ui/keys.h"
#include "platform/ui/label.h"
#include "platform/ui/text_box.h"
#include "qt_fixture.h"

namespace zz_qt_test {
namespace {

namespace probe = ui::qt::probe;

// A filter form with a three-element text box array, a frame holding two option buttons, default
// and cancel buttons and a styled label. Its key, focus, change, validate and click events are
// logged as lines of text for the tests to compare.
class FrmFiltros : public ui::Form {
 public:
  ui::Label lblFecha{*this, "lblFecha"};
  ui::ControlArray<ui::TextBox> txtFields{*this, "txtFields"};
  ui::Frame fraMostrar{*this, "fraMostrar"};
  ui::OptionButton optTodas{*this, "optTodas"};
  ui::OptionButton optPendientes{*this, "optPendientes"};
  ui::CheckBox chkForzar{*this, "chkForzar"};
  ui::CommandButton cmdAceptar{*this, "cmdAceptar"};
  ui::CommandButton cmdCancelar{*this, "cmdCancelar"};
  ui::Label lblMensaje{*this, "lblMensaje"};

  std::vector<std::string> log;
  bool upperCase = false;
  bool refuseEmpty = false;
  int16_t queryUnloadCancel = 0;
  int16_t lastUnloadMode = -1;

  FrmFiltros() : Form("FrmFiltros") {
    SetCaption("Filtros de prueba");
    SetDesignSize(9000, 4200);
    // KeyPreview makes the form see each key before the focused control, which is why the Form_
    // lines come before the txt lines in the log.
    SetKeyPreview(true);
    lblFecha.SetCaption("&Fecha:");
    lblFecha.Move(120, 165, 900, 255);
    const char* fields[] = {"Fecha_DESDE", "CUENTA_Desde", "Nombre"};
    for (int16_t i = 0; i < 3; ++i) {
      ui::TextBox& t = txtFields.Add(i);
      // The boxes are 405 twips apart. Element 2 starts at 120 + 2 * 405 = 930 twips, which is 62
      // pixels at 15 twips a pixel.
      t.Move(1080, 120 + i * 405, 2400, 285);
      t.SetDataField(fields[i]);
      // Tab indexes 0 to 2 for the boxes and 3 and 4 for the buttons set the order that Tab
      // follows.
      t.SetTabIndex(i);
      // Only the first box limits its length, to 10 characters. The others get 0, which means no
      // limit in the VB convention.
      t.SetMaxLength(i == 0 ? 10 : 0);
    }
    fraMostrar.SetCaption(" Mostrar ");
    fraMostrar.Move(3720, 60, 2400, 1260);
    // Setting the container makes the options' positions relative to the frame and groups them, so
    // choosing one clears the other.
    optTodas.SetContainer(&fraMostrar);
    optTodas.SetCaption("Todas las NP");
    optTodas.Move(120, 300, 2100, 255);
    optTodas.SetValue(true);
    optPendientes.SetContainer(&fraMostrar);
    optPendientes.SetCaption("NP Pendientes");
    optPendientes.Move(120, 660, 2100, 255);
    chkForzar.SetCaption("Bloquear y Finalizar");
    chkForzar.Move(6360, 180, 2400, 255);
    cmdAceptar.SetCaption("&Aceptar");
    cmdAceptar.Move(6360, 3240, 1095, 375);
    // Default makes Enter click this button, and Cancel below makes Esc click cmdCancelar; the
    // Enter/Esc test checks both from a text box.
    cmdAceptar.SetDefault(true);
    cmdAceptar.SetTabIndex(3);
    cmdCancelar.SetCaption("&Cancelar");
    cmdCancelar.Move(7560, 3240, 1095, 375);
    cmdCancelar.SetCancel(true);
    cmdCancelar.SetTabIndex(4);
    lblMensaje.SetCaption("AUTORIZANDO...");
    lblMensaje.Move(120, 2640, 6000, 255);
    lblMensaje.SetBackColor(ui::vbBlack);
    lblMensaje.SetForeColor(ui::vbWhite);
    lblMensaje.SetAlignment(ui::vbCenter);
    lblMensaje.SetBorderStyle(1);
    lblMensaje.SetFontBold(true);

    OnKeyDown = [this](int16_t& k, int16_t) { log.push_back("Form_KeyDown " + std::to_string(k)); };
    OnKeyPress = [this](int16_t& a) { log.push_back("Form_KeyPress " + std::to_string(a)); };
    OnKeyUp = [this](int16_t& k, int16_t) { log.push_back("Form_KeyUp " + std::to_string(k)); };
    // Records how the close was asked for, and cancels it when queryUnloadCancel is nonzero.
    OnQueryUnload = [this](int16_t& cancel, int16_t mode) {
      lastUnloadMode = mode;
      cancel = queryUnloadCancel;
    };
    txtFields.On(&ui::TextBox::OnKeyDown, [this](int16_t i, int16_t& k, int16_t) {
      log.push_back("txt" + std::to_string(i) + "_KeyDown " + std::to_string(k));
    });
    txtFields.On(&ui::TextBox::OnKeyPress, [this](int16_t i, int16_t& a) {
      log.push_back("txt" + std::to_string(i) + "_KeyPress " + std::to_string(a));
      // KeyPress may change the character. With upperCase set, a lowercase ASCII letter becomes
      // its capital by subtracting 32 (b, 98, becomes B, 66), while a non-ASCII letter such as ñ
      // is outside the range and passes unchanged.
      if (upperCase && a >= 'a' && a <= 'z') a = static_cast<int16_t>(a - 32);
      // Setting the character to 0 swallows it, so digits never reach the first box while
      // upperCase is set.
      if (i == 0 && a >= '0' && a <= '9' && upperCase) a = 0;
    });
    txtFields.On(&ui::TextBox::OnKeyUp, [this](int16_t i, int16_t& k, int16_t) {
      log.push_back("txt" + std::to_string(i) + "_KeyUp " + std::to_string(k));
    });
    txtFields.On(&ui::TextBox::OnChange, [this](int16_t i) { log.push_back("txt" + std::to_string(i) + "_Change"); });
    txtFields.On(&ui::TextBox::OnGotFocus, [this](int16_t i) { log.push_back("txt" + std::to_string(i) + "_GotFocus"); });
    txtFields.On(&ui::TextBox::OnLostFocus, [this](int16_t i) { log.push_back("txt" + std::to_string(i) + "_LostFocus"); });
    txtFields.On(&ui::TextBox::OnValidate, [this](int16_t i, bool& cancel) {
      log.push_back("txt" + std::to_string(i) + "_Validate");
      // Cancelling Validate keeps the focus in the box being left.
      if (refuseEmpty && txtFields(i).Text().empty()) cancel = true;
    });
    cmdAceptar.OnClick = [this] { log.push_back("cmdAceptar_Click"); };
    cmdCancelar.OnClick = [this] { log.push_back("cmdCancelar_Click"); };
    chkForzar.OnClick = [this] { log.push_back("chkForzar_Click " + std::to_string(chkForzar.Value())); };
    optPendientes.OnClick = [this] { log.push_back("optPendientes_Click"); };
  }
  // Returns the log so far and empties it, so each check sees only the events since the previous
  // take.
  std::vector<std::string> take() { return std::exchange(log, {}); }
};

using FormWindowTest = QtTest;

TEST_F(FormWindowTest, PlacesControlsFromTwipsInsideTheirContainers) {
  FrmFiltros form;
  Show(form);

  auto window = probe::StateOf(form);
  ASSERT_TRUE(window.visible);
  EXPECT_EQ(window.title, "Filtros de prueba");
  // The client area is the form's inner size: 9000 - 120 by 4200 - 420 twips.
  EXPECT_EQ(window.clientWidth, 592);
  EXPECT_EQ(window.clientHeight, 252);

  struct Case {
    ui::Control* control;
    int x, y, width, height;
    const char* text;
  };
  // Each expected value is the design size in twips divided by 15. For example, the first box's
  // Move(1080, 120, 2400, 285) gives 72, 8, 160, 19.
  const Case cases[] = {
      {&form.txtFields(0), 72, 8, 160, 19, ""},
      {&form.txtFields(2), 72, 62, 160, 19, ""},
      {&form.fraMostrar, 248, 4, 160, 84, " Mostrar "},
      // Inside the frame, from the frame's corner.
      {&form.optPendientes, 8, 44, 140, 17, "NP Pendientes"},
      {&form.cmdAceptar, 424, 216, 73, 25, "&Aceptar"},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.control->Name());
    auto s = probe::StateOf(*c.control);
    ASSERT_TRUE(s.exists);
    EXPECT_TRUE(s.visible);
    EXPECT_EQ(s.x, c.x);
    EXPECT_EQ(s.y, c.y);
    EXPECT_EQ(s.width, c.width);
    EXPECT_EQ(s.height, c.height);
    EXPECT_EQ(s.text, c.text);
  }
  EXPECT_TRUE(probe::SaveScreenshot(form, Shot("form_filters")));
}

TEST_F(FormWindowTest, TypedKeysRaiseKeyDownKeyPressChangeKeyUpWithKeyPreview) {
  FrmFiltros form;
  Show(form);
  // Clicking moves the focus, and the model's ActiveControl must agree with the widget that has Qt
  // focus.
  probe::Click(form.txtFields(0));
  EXPECT_EQ(form.ActiveControl(), &form.txtFields(0));
  EXPECT_EQ(probe::FocusedControl(form), &form.txtFields(0));
  form.take();

  probe::TypeText(form, "a");
  // For the letter a the key code is 65 and the character is 97. Because of KeyPreview the form
  // logs each event before the control, and Change comes after KeyPress and before KeyUp.
  EXPECT_EQ(form.take(), (std::vector<std::string>{"Form_KeyDown 65", "txt0_KeyDown 65", "Form_KeyPress 97",
                                                   "txt0_KeyPress 97", "txt0_Change", "Form_KeyUp 65",
                                                   "txt0_KeyUp 65"}));
  EXPECT_EQ(form.txtFields(0).Text(), "a");
  EXPECT_EQ(probe::StateOf(form.txtFields(0)).text, "a");

  // What KeyPress makes of a character is what the box shows.
  form.upperCase = true;
  // Traced through KeyPress: b is raised to B, 1 is swallowed because this is element 0, and ñ is
  // outside a to z, so the text becomes aBñ.
  probe::TypeText(form, "b1ñ");
  EXPECT_EQ(form.txtFields(0).Text(), "aBñ");
  EXPECT_EQ(probe::StateOf(form.txtFields(0)).text, "aBñ");

  // Editing keys go through the widget too: Backspace removes the last character, then Home and
  // Del remove the first.
  probe::PressKeys(form, "Backspace");
  EXPECT_EQ(form.txtFields(0).Text(), "aB");
  probe::PressKeys(form, "Home");
  probe::PressKeys(form, "Del");
  EXPECT_EQ(probe::StateOf(form.txtFields(0)).text, "B");
  EXPECT_TRUE(probe::SaveScreenshot(form, Shot("form_typed")));
}

TEST_F(FormWindowTest, TabMovesTheFocusAndValidateCanKeepIt) {
  FrmFiltros form;
  Show(form);
  probe::Click(form.txtFields(0));
  form.take();

  probe::PressKeys(form, "Tab");
  // Leaving a box raises Validate, then LostFocus, then GotFocus on the next box by tab index.
  EXPECT_EQ(form.take(), (std::vector<std::string>{"txt0_Validate", "txt0_LostFocus", "txt1_GotFocus"}));
  EXPECT_EQ(probe::FocusedControl(form), &form.txtFields(1));
  probe::PressKeys(form, "Shift+Tab");
  EXPECT_EQ(probe::FocusedControl(form), &form.txtFields(0));

  form.refuseEmpty = true;
  // Box 0 is still empty here, so Validate cancels. The click on box 2 leaves the focus in box 0
  // in both the model and the widget.
  probe::Click(form.txtFields(2));
  EXPECT_EQ(form.ActiveControl(), &form.txtFields(0));
  EXPECT_EQ(probe::FocusedControl(form), &form.txtFields(0));
  probe::TypeText(form, "x");
  // Once box 0 holds text, Validate passes and the focus may move.
  probe::Click(form.txtFields(2));
  EXPECT_EQ(probe::FocusedControl(form), &form.txtFields(2));
}

TEST_F(FormWindowTest, EnterAndEscPressTheDefaultAndCancelButtons) {
  FrmFiltros form;
  Show(form);
  probe::Click(form.txtFields(1));
  form.take();
  // Return presses the default button with the focus in a text box. No focus events are logged
  // because the focus does not move.
  probe::PressKeys(form, "Return");
  EXPECT_EQ(form.take(), (std::vector<std::string>{"cmdAceptar_Click"}));
  probe::PressKeys(form, "Esc");
  EXPECT_EQ(form.take(), (std::vector<std::string>{"cmdCancelar_Click"}));
}

TEST_F(FormWindowTest, ClicksOnButtonsOptionsAndCheckBoxesReachTheModel) {
  FrmFiltros form;
  Show(form);
  form.take();
  probe::Click(form.cmdAceptar);
  probe::Click(form.chkForzar);
  probe::Click(form.optPendientes);
  // The focus starts in box 0, which has tab index 0, so the first click leaves that box with
  // Validate and LostFocus. The check box reports its new value, 1, inside its own Click.
  EXPECT_EQ(form.take(), (std::vector<std::string>{"txt0_Validate", "txt0_LostFocus", "cmdAceptar_Click",
                                                   "chkForzar_Click 1", "optPendientes_Click"}));
  EXPECT_EQ(form.chkForzar.Value(), ui::vbChecked);
  EXPECT_TRUE(form.optPendientes.Value());
  // Option buttons in the same frame exclude each other, so selecting optPendientes clears
  // optTodas.
  EXPECT_FALSE(form.optTodas.Value());
  // The focus went with the clicks, as a click moves it.
  EXPECT_EQ(form.ActiveControl(), &form.optPendientes);
}

TEST_F(FormWindowTest, ChangesMadeByCodeShowAtOnce) {
  FrmFiltros form;
  Show(form);
  form.SetCaption("Otro título");
  form.txtFields(1).SetText("30/06/2025");
  form.lblMensaje.SetVisible(false);
  form.cmdAceptar.SetEnabled(false);
  form.cmdCancelar.Move(120, 3240, 1500, 375);
  // Pumps events so the widgets have caught up with the model before they are read.
  probe::ProcessEvents();

  EXPECT_EQ(probe::StateOf(form).title, "Otro título");
  EXPECT_EQ(probe::StateOf(form.txtFields(1)).text, "30/06/2025");
  EXPECT_FALSE(probe::StateOf(form.lblMensaje).visible);
  EXPECT_FALSE(probe::StateOf(form.cmdAceptar).enabled);
  // Move(120, 3240, 1500, 375) puts the button at x = 120 / 15 = 8 with a width of 1500 / 15 = 100
  // pixels.
  EXPECT_EQ(probe::StateOf(form.cmdCancelar).x, 8);
  EXPECT_EQ(probe::StateOf(form.cmdCancelar).width, 100);

  // An element loaded at run time gets a face; unloading it takes it away.
  ui::TextBox& extra = form.txtFields.Load(7);
  extra.Move(1080, 1800, 2400, 285);
  extra.SetVisible(true);
  extra.SetText("nuevo");
  probe::ProcessEvents();
  EXPECT_EQ(probe::StateOf(extra).text, "nuevo");
  EXPECT_TRUE(probe::StateOf(extra).visible);
  form.txtFields.Unload(7);
  probe::ProcessEvents();
  EXPECT_EQ(form.txtFields.Count(), 3);
  EXPECT_TRUE(probe::SaveScreenshot(form, Shot("form_changed")));
}

TEST_F(FormWindowTest, TheCloseBoxAsksQueryUnload) {
  FrmFiltros form;
  Show(form);
  form.queryUnloadCancel = 1;
  probe::CloseWindow(form);
  probe::ProcessEvents();
  EXPECT_EQ(form.lastUnloadMode, ui::vbFormControlMenu);
  EXPECT_TRUE(form.IsLoaded());
  EXPECT_TRUE(probe::StateOf(form).visible);

  form.queryUnloadCancel = 0;
  probe::CloseWindow(form);
  probe::ProcessEvents();
  EXPECT_FALSE(form.IsLoaded());
  EXPECT_FALSE(probe::StateOf(form).exists);
}

TEST_F(FormWindowTest, AHandlerMayUnloadItsOwnControlOrItsOwnForm) {
  FrmFiltros form;
  // An element loaded at run time that unloads itself when clicked.
  ui::ControlArray<ui::CommandButton> cmdQuitar{form, "cmdQuitar"};
  // Element 0 is kept hidden and the handler ignores index 0, so only elements loaded at run time
  // remove themselves.
  cmdQuitar.Add(0).SetVisible(false);
  cmdQuitar.On(&ui::CommandButton::OnClick, [&](int16_t index) {
    // The button being clicked is unloaded from within its own Click handler.
    if (index > 0) cmdQuitar.Unload(index);
  });
  Show(form);
  ui::CommandButton& quitar = cmdQuitar.Load(1);
  quitar.SetCaption("Quitar");
  quitar.Move(120, 3240, 1095, 375);
  quitar.SetVisible(true);
  probe::ProcessEvents();
  probe::Click(quitar);
  probe::ProcessEvents();
  EXPECT_FALSE(cmdQuitar.Exists(1));

  // A button whose click unloads the window it sits in.
  form.cmdAceptar.OnClick = [&] { form.Unload(); };
  probe::Click(form.cmdAceptar);
  probe::ProcessEvents();
  EXPECT_FALSE(form.IsLoaded());
  EXPECT_FALSE(probe::StateOf(form).exists);
}

TEST_F(FormWindowTest, ResizingTheWindowResizesTheForm) {
  FrmFiltros form;
  int resized = 0;
  form.OnResize = [&] { ++resized; };
  Show(form);
  // Show may raise Resize itself, so the count is reset to count only the window resize.
  resized = 0;
  probe::ResizeWindow(form, 700, 300);
  // The form's size is the client size in twips plus the borders: 700 * 15 + 120 = 10620 and 300 *
  // 15 + 420 = 4920.
  EXPECT_EQ(form.Width(), 700 * 15 + 120);
  EXPECT_EQ(form.Height(), 300 * 15 + 420);
  EXPECT_GE(resized, 1);

  probe::MaximizeWindow(form);
  // Maximizing from the window side is reported to the model through WindowState.
  EXPECT_EQ(form.WindowState(), ui::vbMaximized);
}

}  // namespace
}  // namespace zz_qt_test
