/*
 * Tests the headless form model by recording each event a form raises and comparing the sequence
 * with what the VB runtime would produce. The sequences cover load, resize and activate; key
 * preview and keystrokes; focus with Validate; tab order; control arrays; modal dialogs; message
 * boxes; window states; default instances; timers; DoEvents; and End. FrmPrueba writes every
 * handler's activity to trace. FrmDialogo returns its result in public fields that its caller
 * reads after the modal Show returns. The Driver supplies scripted answers ahead of time, through
 * OnModal, AnswerMsgBox and DuringDoEvents. An action with no script, or one a real user could not
 * perform, throws out of the test.
 */
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "platform/ui/headless/driver.h"
#include "platform/ui/ui.h"
#include "platform/vb/error.h"
#include "platform/vb/text.h"

namespace {

using ui::headless::Driver;
using ui::headless::UnscriptedPrompt;

// A dialog that returns its result in public variables.
class FrmDialogo : public ui::Form {
 public:
  ui::TextBox txtCodigo{*this, "txtCodigo"};
  ui::CommandButton cmdAceptar{*this, "cmdAceptar"};
  ui::CommandButton cmdCancelar{*this, "cmdCancelar"};

  // These fields are read by the caller after Show(vbModal) returns. Hide ends the modal wait
  // without unloading the dialog.
  bool pAcepto = false;
  std::string pCodigo;

  FrmDialogo() : Form("FrmDialogo") {
    SetCaption("Codigo");
    cmdAceptar.SetCaption("&Aceptar");
    // The default and cancel buttons let Enter and Esc, typed anywhere in the dialog, click them.
    cmdAceptar.SetDefault(true);
    cmdCancelar.SetCaption("&Cancelar");
    cmdCancelar.SetCancel(true);
    cmdAceptar.OnClick = [this] {
      pAcepto = true;
      pCodigo = txtCodigo.Text();
      Hide();
    };
    cmdCancelar.OnClick = [this] { Hide(); };
  }
};

// A window with a control array of filter boxes (with a gap at 3), key
// preview and the buttons its keys run.
class FrmPrueba : public ui::Form {
 public:
  ui::Frame frmEncabezado{*this, "frmEncabezado"};
  ui::ControlArray<ui::TextBox> txtFields{*this, "txtFields"};
  ui::CommandButton CmdActualizar{*this, "CmdActualizar"};
  ui::CommandButton cmdClose{*this, "cmdClose"};
  ui::CommandButton cmdPregunta{*this, "cmdPregunta"};

  std::vector<std::string> trace;
  // Array indexes are 0 or more, so -1 means no box refuses. Validate cancels only for the box
  // whose index equals this value.
  int16_t cancelValidate = -1;  // the box whose Validate refuses
  // Copied into QueryUnload's cancel flag; a nonzero value keeps the window open.
  int16_t cancelUnload = 0;

  FrmPrueba() : Form("FrmPrueba") {
    SetCaption("Prueba");
    SetKeyPreview(true);
    // Index 3 is skipped on purpose to leave a gap in the array. Each box's TabIndex equals its
    // array index, and the buttons follow at 10 to 12.
    const std::pair<int16_t, const char*> fields[] = {
        {0, "Fecha_DESDE"}, {1, "Fecha_HASTA"}, {2, "CUENTA_Desde"}, {4, "Nombre"}};
    for (auto [index, field] : fields) {
      auto& box = txtFields.Add(index);
      box.SetDataField(field);
      box.SetContainer(&frmEncabezado);
      box.SetMaxLength(10);
      box.SetTabIndex(index);
    }
    CmdActualizar.SetTabIndex(10);
    cmdClose.SetTabIndex(11);
    cmdPregunta.SetTabIndex(12);

    OnLoad = [this] { log("Load"); };
    OnResize = [this] { log("Resize"); };
    OnActivate = [this] { log("Activate"); };
    OnQueryUnload = [this](int16_t& cancel, int16_t mode) {
      log("QueryUnload " + std::to_string(mode));
      cancel = cancelUnload;
    };
    OnUnload = [this](int16_t&) { log("Unload"); };
    // With KeyPreview set, this handler sees each key before the focused box does. F9 opens the
    // modal dialog and Esc unloads the form.
    OnKeyDown = [this](int16_t& k, int16_t) {
      log("form KeyDown " + std::to_string(k));
      if (k == ui::vbKeyF9) CmdActualizar_Click();
      if (k == ui::vbKeyEscape) cmdClose_Click();
    };
    OnKeyPress = [this](int16_t& a) { log("form KeyPress " + std::to_string(a)); };
    txtFields.On(&ui::TextBox::OnKeyDown, [this](int16_t i, int16_t& k, int16_t) {
      log("box " + std::to_string(i) + " KeyDown " + std::to_string(k));
    });
    txtFields.On(&ui::TextBox::OnKeyPress, [this](int16_t i, int16_t& a) {
      log("box " + std::to_string(i) + " KeyPress " + std::to_string(a));
      // Setting the character to 0 drops it, so no Change event follows. Lowercase ASCII letters
      // become uppercase by subtracting 32, for example 97 ('a') becomes 65 ('A').
      if (a == '*') a = 0;
      if (a >= 'a' && a <= 'z') a = static_cast<int16_t>(a - 32);
    });
    txtFields.On(&ui::TextBox::OnChange,
                 [this](int16_t i) { log("box " + std::to_string(i) + " Change " + txtFields(i).Text()); });
    txtFields.On(&ui::TextBox::OnGotFocus, [this](int16_t i) { log("box " + std::to_string(i) + " GotFocus"); });
    txtFields.On(&ui::TextBox::OnLostFocus, [this](int16_t i) { log("box " + std::to_string(i) + " LostFocus"); });
    txtFields.On(&ui::TextBox::OnValidate, [this](int16_t i, bool& cancel) {
      log("box " + std::to_string(i) + " Validate");
      cancel = i == cancelValidate;
    });
    CmdActualizar.OnClick = [this] { CmdActualizar_Click(); };
    cmdClose.OnClick = [this] { cmdClose_Click(); };
    cmdPregunta.OnClick = [this] {
      log("answer " + std::to_string(ui::MsgBox("¿Continúa?", ui::vbYesNo, "Aviso")));
    };
  }

  // Finds a box by its field name without regard to case.
  ui::TextBox& Campo(const std::string& field) {
    for (ui::TextBox* box : txtFields.Elements())
      if (vb::EqualsNoCase(box->DataField(), field)) return *box;
    vb::Raise(vb::err::Subscript);
  }

  void CmdActualizar_Click() {
    log("load list");
    FrmDialogo dialog;
    // The call blocks until the dialog is hidden; under the Driver the script registered with
    // OnModal runs first. The result fields are therefore set before they are logged.
    dialog.Show(ui::vbModal);
    log(dialog.pAcepto ? "accepted " + dialog.pCodigo : "cancelled");
  }
  void cmdClose_Click() { Unload(); }

 private:
  void log(const std::string& s) { trace.push_back(s); }
};

using Trace = std::vector<std::string>;

struct FormTest : ::testing::Test {
  Driver ui;
  FrmPrueba form;
  // The trace is cleared after Show, so each test sees only the events its own actions raise.
  void SetUp() override {
    form.Show();
    form.trace.clear();
  }
};

TEST_F(FormTest, ShowRaisesLoadResizeActivateAndFocusesTheFirstBox) {
  FrmPrueba other;
  other.Show();
  // The first box in tab order, index 0, receives the focus after Activate.
  EXPECT_EQ(other.trace, (Trace{"Load", "Resize", "Activate", "box 0 GotFocus"}));
  EXPECT_EQ(other.ActiveControl(), &other.txtFields(0));
}

TEST_F(FormTest, FieldsAreFoundByDataFieldWithoutRegardToCase) {
  EXPECT_EQ(&form.Campo("fecha_desde"), &form.txtFields(0));
  EXPECT_EQ(&form.Campo("NOMBRE"), &form.txtFields(4));
  EXPECT_EQ(form.txtFields.Count(), 4);
  // Count is 4 while UBound is 4 because of the gap at index 3.
  EXPECT_EQ(form.txtFields.UBound(), 4);
}

TEST_F(FormTest, KeyPreviewRunsTheFormsKeyDownBeforeTheFocusedBox) {
  ui.OnModal<FrmDialogo>([&](FrmDialogo& d) { ui.Click(d.cmdCancelar); });
  ui.Focus(form.txtFields(1));
  form.trace.clear();
  // F9 is key code 120. The form's handler runs the whole dialog, including the re-activation when
  // it closes, before the box receives the same KeyDown.
  ui.PressKey(form, ui::vbKeyF9);
  // Closing the dialog activates the window again.
  EXPECT_EQ(form.trace,
            (Trace{"form KeyDown 120", "load list", "Activate", "cancelled", "box 1 KeyDown 120"}));
}

// KeyDown carries key codes, 65 for the A key and 106 for the keypad multiply key, while KeyPress
// carries the characters 97 and 42. The dropped '*' raises no Change. Typing first moves the focus
// away from box 0, which runs its Validate and LostFocus.
TEST_F(FormTest, KeyPressMayChangeOrDropACharacterAndEachCharacterRaisesChange) {
  ui.Type(form.txtFields(2), "a*1");
  EXPECT_EQ(form.txtFields(2).Text(), "A1");
  EXPECT_EQ(form.trace, (Trace{"box 0 Validate", "box 0 LostFocus", "box 2 GotFocus",
                               "form KeyDown 65", "box 2 KeyDown 65", "form KeyPress 97",
                               "box 2 KeyPress 97", "box 2 Change A",
                               "form KeyDown 106", "box 2 KeyDown 106", "form KeyPress 42",
                               "box 2 KeyPress 42",
                               "form KeyDown 49", "box 2 KeyDown 49", "form KeyPress 49",
                               "box 2 KeyPress 49", "box 2 Change A1"}));
}

TEST_F(FormTest, TypingStopsAtMaxLengthAndBackspaceDeletes) {
  // MaxLength 10 stops the eleventh character, the trailing "5".
  ui.Type(form.txtFields(0), "01/02/20245");
  EXPECT_EQ(form.txtFields(0).Text(), "01/02/2024");
  ui.PressKey(form.txtFields(0), ui::vbKeyBack);
  EXPECT_EQ(form.txtFields(0).Text(), "01/02/202");
}

TEST_F(FormTest, EscapeInABoxReachesTheFormWhichUnloads) {
  ui.Focus(form.txtFields(4));
  form.trace.clear();
  // Key preview sends Esc, code 27, to the form first, and the form unloads at once. The
  // QueryUnload mode of 1 marks an unload from code.
  ui.PressKey(form, ui::vbKeyEscape);
  EXPECT_FALSE(form.IsLoaded());
  EXPECT_FALSE(form.Visible());
  // The box never saw the key: the form was gone before.
  EXPECT_EQ(form.trace, (Trace{"form KeyDown 27", "QueryUnload 1", "Unload"}));
}

// Focus reports whether the focus actually moved. When box 0 refuses in Validate, the focus stays
// on it and nothing else is raised. A target with CausesValidation off skips Validate entirely.
TEST_F(FormTest, FocusMovesWithValidateOnlyTowardsControlsThatCauseValidation) {
  struct Case {
    const char* name;
    int16_t refusing;
    bool targetCausesValidation;
    Trace expected;
    int16_t focusedAfter;
  };
  const std::vector<Case> cases = {
      {"accepted", -1, true, {"box 0 Validate", "box 0 LostFocus", "box 1 GotFocus"}, 1},
      {"refused", 0, true, {"box 0 Validate"}, 0},
      {"target without validation", 0, false, {"box 0 LostFocus", "box 1 GotFocus"}, 1},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.name);
    FrmPrueba f;
    f.Show();
    f.txtFields(1).SetCausesValidation(c.targetCausesValidation);
    f.cancelValidate = c.refusing;
    f.trace.clear();
    EXPECT_EQ(ui.Focus(f.txtFields(1)), c.focusedAfter == 1);
    EXPECT_EQ(f.trace, c.expected);
    EXPECT_EQ(f.ActiveControl(), &f.txtFields(c.focusedAfter));
  }
}

// Tab runs by TabIndex from box 0, passes over the missing index 3 and continues to the buttons at
// 10 and 11.
TEST_F(FormTest, TabFollowsTabIndexOverTheArraysGap) {
  std::vector<std::string> visited;
  for (int i = 0; i < 5; ++i) {
    ui.PressKey(form, ui::vbKeyTab);
    ui::Control* c = form.ActiveControl();
    visited.push_back(c->Name() + (c->Index() >= 0 ? std::to_string(c->Index()) : ""));
  }
  EXPECT_EQ(visited, (Trace{"txtFields1", "txtFields2", "txtFields4", "CmdActualizar", "cmdClose"}));
}

TEST_F(FormTest, ControlArrayElementsLoadAsHiddenCopiesOfTheLowest) {
  // A loaded element copies the lowest existing element, here index 0, including its DataField and
  // container. It starts hidden, and the handlers bound to the array reach it with index 7.
  auto& loaded = form.txtFields.Load(7);
  EXPECT_FALSE(loaded.Visible());
  EXPECT_EQ(loaded.DataField(), "Fecha_DESDE");
  EXPECT_EQ(loaded.Container(), &form.frmEncabezado);
  // Handlers bound to the array reach the new element with its index.
  loaded.SetText("x");
  EXPECT_EQ(form.trace.back(), "box 7 Change x");

  struct Case {
    const char* name;
    std::function<void()> call;
    int32_t error;
  };
  // Reading a missing element raises 340, loading an index already in use raises 360, and
  // unloading an element present at design time raises 362.
  const std::vector<Case> cases = {
      {"missing element", [&] { form.txtFields(3); }, 340},
      {"index taken", [&] { form.txtFields.Load(7); }, 360},
      {"design element", [&] { form.txtFields.Unload(0); }, 362},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.name);
    try {
      c.call();
      ADD_FAILURE() << "no error";
    } catch (const vb::Error& e) {
      EXPECT_EQ(e.Number(), c.error);
    }
  }
  form.txtFields.Unload(7);
  EXPECT_FALSE(form.txtFields.Exists(7));
}

TEST_F(FormTest, AModalDialogReturnsAfterItsScriptWithItsPublicVariables) {
  struct Case {
    const char* name;
    std::function<void(FrmDialogo&)> act;
    std::string expected;
  };
  // A "\r" typed into the dialog presses the default button. Esc presses the cancel button, which
  // hides the dialog with pAcepto still false.
  const std::vector<Case> cases = {
      {"OK clicked", [&](FrmDialogo& d) { ui.Type(d.txtCodigo, "A12"); ui.Click(d.cmdAceptar); },
       "accepted A12"},
      {"Enter presses the default button",
       [&](FrmDialogo& d) { ui.Type(d.txtCodigo, "7\r"); }, "accepted 7"},
      {"Esc presses the cancel button",
       [&](FrmDialogo& d) { ui.Type(d.txtCodigo, "9"); ui.PressKey(d, ui::vbKeyEscape); },
       "cancelled"},
  };
  ui.Focus(form.CmdActualizar);
  for (const auto& c : cases) {
    SCOPED_TRACE(c.name);
    form.trace.clear();
    ui.OnModal<FrmDialogo>(c.act);
    ui.Click(form.CmdActualizar);
    // Each case reuses the same FormTest form and a fresh dialog. PendingSteps of 0 shows that
    // every scripted step was consumed.
    EXPECT_EQ(form.trace, (Trace{"load list", "Activate", c.expected}));
    EXPECT_EQ(ui.PendingSteps(), 0u);
  }
  // The driver records the modal form as a prompt with the form's name as its text and its caption
  // as its title.
  EXPECT_EQ(ui.Prompts().back().Text, "FrmDialogo");
  EXPECT_EQ(ui.Prompts().back().Title, "Codigo");
}

TEST_F(FormTest, AModalFormLeftOpenByItsStepFailsTheTest) {
  // The script types but leaves the dialog open, so the modal Show cannot return and the click
  // throws UnscriptedPrompt.
  ui.OnModal<FrmDialogo>([&](FrmDialogo& d) { ui.Type(d.txtCodigo, "1"); });
  EXPECT_THROW(ui.Click(form.CmdActualizar), UnscriptedPrompt);
}

TEST_F(FormTest, AnUnscriptedMsgBoxInAHandlerFailsTheTestWithItsText) {
  // An unscripted MsgBox throws with its text in the message, and this exception is not passed to
  // the event error report.
  try {
    ui.Click(form.cmdPregunta);
    ADD_FAILURE() << "the prompt passed";
  } catch (const UnscriptedPrompt& e) {
    EXPECT_NE(e.Message().find("¿Continúa?"), std::string::npos);
  }
  EXPECT_TRUE(ui::ReportedEventErrors().empty());

  // The answer is queued for a MsgBox whose text contains "Continúa"; vbNo is 7, which the handler
  // logs.
  ui.AnswerMsgBox(ui::vbNo, "Continúa");
  ui.Click(form.cmdPregunta);
  EXPECT_EQ(form.trace.back(), "answer 7");
  EXPECT_EQ(ui.Prompts().back().Title, "Aviso");
}

TEST_F(FormTest, AnErrorLeavingAHandlerIsReportedAndTheProgramGoesOn) {
  std::vector<int32_t> reported;
  // The report callback receives an error that escapes a handler, and the click then returns
  // normally. The previous callback is restored afterwards so that other tests keep it.
  auto previous = ui::SetEventErrorReport([&](const vb::Error& e) { reported.push_back(e.Number()); });
  form.cmdClose.OnClick = [] { vb::Raise(vb::err::TypeMismatch); };
  ui.Click(form.cmdClose);
  ui::SetEventErrorReport(previous);
  EXPECT_EQ(reported, std::vector<int32_t>{13});
  EXPECT_TRUE(form.IsLoaded());
  // The form still works after the error: the KeyPress handler still uppercases typed letters.
  ui.Type(form.txtFields(4), "x");
  EXPECT_EQ(form.txtFields(4).Text(), "X");
}

TEST_F(FormTest, QueryUnloadMayKeepTheWindowOpen) {
  form.cancelUnload = 1;
  // Close returns false when QueryUnload cancels. A close from the window raises QueryUnload with
  // mode 0.
  EXPECT_FALSE(ui.Close(form));
  EXPECT_TRUE(form.IsLoaded());
  form.cancelUnload = 0;
  EXPECT_TRUE(ui.Close(form));
  EXPECT_EQ(form.trace, (Trace{"QueryUnload 0", "QueryUnload 0", "Unload"}));
}

TEST_F(FormTest, HiddenOrDisabledControlsCannotBeUsed) {
  // The driver refuses to click a disabled control, and a hidden frame makes the boxes inside it
  // unusable. SetFocus called from code raises InvalidCall instead.
  form.cmdClose.SetEnabled(false);
  EXPECT_THROW(ui.Click(form.cmdClose), ui::headless::ImpossibleAction);
  form.frmEncabezado.SetVisible(false);
  EXPECT_THROW(ui.Type(form.txtFields(0), "x"), ui::headless::ImpossibleAction);
  try {
    form.txtFields(1).SetFocus();
    ADD_FAILURE() << "no error";
  } catch (const vb::Error& e) {
    EXPECT_EQ(e.Number(), vb::err::InvalidCall);
  }
}

TEST_F(FormTest, WindowStatesChangeTheOuterSizeAndRaiseResize) {
  form.SetDesignSize(16635, 10290);
  // Maximising takes the screen's width. Minimising leaves a ScaleHeight of 0, so a height
  // computed from it comes out negative and raises 380, and setting the width while minimised
  // raises 384. Restoring brings back the design width, and each of the three state changes raises
  // Resize.
  form.SetWindowState(ui::vbMaximized);
  EXPECT_EQ(form.Width(), ui::Screen().Width());
  EXPECT_EQ(form.ScaleHeight(), ui::Screen().Height() - 420);
  form.SetWindowState(ui::vbMinimized);
  EXPECT_EQ(form.ScaleHeight(), 0);
  // A layout computed from the minimised size is refused by the control.
  int32_t error = 0;
  try {
    form.frmEncabezado.SetHeight(form.Height() - 1755 - 700);
  } catch (const vb::Error& e) {
    error = e.Number();
  }
  EXPECT_EQ(error, 380);
  try {
    form.SetWidth(100);
  } catch (const vb::Error& e) {
    error = e.Number();
  }
  EXPECT_EQ(error, 384);
  form.SetWindowState(ui::vbNormal);
  EXPECT_EQ(form.Width(), 16635);
  EXPECT_EQ(form.trace, (Trace{"Resize", "Resize", "Resize"}));
}

// A window of its own, shared through its default instance.
class FrmCompartido : public ui::Form {
 public:
  // The timer fires every 100 milliseconds of driver time while enabled and its form is loaded.
  ui::Timer Timer1{*this, "Timer1"};
  ui::CommandButton cmdCancelar{*this, "cmdCancelar"};
  int ticks = 0;
  bool cancelled = false;
  int rows = 0;
  FrmCompartido() : Form("FrmCompartido") {
    Timer1.SetInterval(100);
    Timer1.OnTimer = [this] { ++ticks; };
    cmdCancelar.OnClick = [this] { cancelled = true; };
  }
  // A long loop that lets the event loop run between rows.
  void Procesar() {
    // The loop stops after 100 rows or as soon as cancelled is set. Each pass lets DoEvents run
    // pending events, such as a scripted click on cmdCancelar.
    for (rows = 0; rows < 100 && !cancelled; ++rows) ui::DoEvents();
  }
};

// The default instance is created on first use and is the same object on later calls. Unloading it
// drops it, so the next call creates a fresh instance that is not loaded.
TEST(DefaultInstance, IsCreatedOnFirstUseAndDroppedOnUnload) {
  Driver ui;
  EXPECT_FALSE(ui::HasDefaultInstance<FrmCompartido>());
  auto& first = ui::DefaultInstance<FrmCompartido>();
  EXPECT_EQ(&first, &ui::DefaultInstance<FrmCompartido>());
  first.Show();
  ASSERT_EQ(ui::Forms().size(), 1u);
  first.Unload();
  EXPECT_FALSE(ui::HasDefaultInstance<FrmCompartido>());
  EXPECT_TRUE(ui::Forms().empty());
  auto& second = ui::DefaultInstance<FrmCompartido>();
  EXPECT_FALSE(second.IsLoaded());
}

TEST(DefaultInstance, ANewInstanceLivesWhileLoadedWithoutItsCreator) {
  Driver ui;
  std::weak_ptr<FrmCompartido> watch;
  {
    // The form stays alive after this pointer goes out of scope because it is loaded. Unload
    // releases it, which the expired weak pointer confirms.
    auto form = ui::NewForm<FrmCompartido>();
    form->Show();
    watch = form;
  }
  ASSERT_FALSE(watch.expired());
  watch.lock()->Unload();
  EXPECT_TRUE(watch.expired());
}

// Nothing ticks while the form is not loaded. After Show, 350 ms gives 3 ticks, and 50 ms more
// reaches 400 ms for a 4th, so time builds up across calls. A disabled timer does not tick even
// when RunTimers is called.
TEST(Timers, TickByIntervalWhileEnabledOnALoadedForm) {
  Driver ui;
  FrmCompartido form;
  ui.AdvanceTime(350);
  EXPECT_EQ(form.ticks, 0);  // not loaded
  form.Show();
  ui.AdvanceTime(350);
  EXPECT_EQ(form.ticks, 3);
  ui.AdvanceTime(50);
  EXPECT_EQ(form.ticks, 4);
  form.Timer1.SetEnabled(false);
  ui.RunTimers();
  EXPECT_EQ(form.ticks, 4);
}

TEST(DoEvents, RunsTheClickAUserMakesDuringALongLoop) {
  Driver ui;
  FrmCompartido form;
  form.Show();
  // The first DoEvents call runs nothing and the second clicks cancel. Passes 0 and 1 run, ++rows
  // makes 2, and the loop stops on cancelled.
  ui.DuringDoEvents([] {}).DuringDoEvents([&] { ui.Click(form.cmdCancelar); });
  form.Procesar();
  EXPECT_TRUE(form.cancelled);
  EXPECT_EQ(form.rows, 2);
}

}  // namespace

namespace {

TEST(End, StopsTheProgramFromInsideAModalDialog) {
  ui::headless::Driver ui;
  ui::Form main("FrmPrincipal");
  ui::CommandButton cmdAbrir{main, "cmdAbrir"};
  std::vector<std::string> trace;
  // End, called inside the modal dialog, stops the program before Show returns, so the line after
  // it never records.
  cmdAbrir.OnClick = [&] {
    FrmDialogo dialog;
    dialog.cmdAceptar.OnClick = [] { ui::End(); };
    dialog.Show(ui::vbModal);
    trace.push_back("after the dialog");
  };
  main.Show();
  ui.OnModal<FrmDialogo>([&](FrmDialogo& d) { ui.Click(d.cmdAceptar); });
  ui.Click(cmdAbrir);
  EXPECT_TRUE(ui.ProgramEnded());
  EXPECT_TRUE(trace.empty());
}

}  // namespace
