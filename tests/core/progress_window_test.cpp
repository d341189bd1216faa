/*
 * Tests the progress window driven through Dll_Display. CartelInicio loads or reuses an
 * Lbf_CtrlDisplay form, CartelMostrar sets its three label lines and reports a cancel click
 * through its first argument, and CartelCerrar unloads it. Everything runs on the headless UI
 * driver with default RegionalSettings, under which 12.5 shows as '12,5'. TearDown unloads every
 * form and expects no pending driver steps. The splash and tooltip forms are tested on their own
 * for their timers.
 */
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "core/Dll_Display.h"
#include "core/FrmSplashBCK.h"
#include "core/Lbf_CtrlDisplay.h"
#include "core/frmToolTip.h"
#include "platform/ui/headless/driver.h"
#include "platform/ui/screen.h"
#include "platform/vb/regional.h"

namespace {

using core::Dll_Display;
using core::Lbf_CtrlDisplay;

class ProgressWindowTest : public ::testing::Test {
 protected:
  void TearDown() override {
    // Unloading every open form keeps one test's window from being found by the next through
    // ui::Forms().
    for (ui::Form* f : ui::Forms()) f->Unload();
    EXPECT_EQ(driver.PendingSteps(), 0u);
  }

  // The progress window the user sees, or nullptr when none is loaded.
  static Lbf_CtrlDisplay* ShownWindow() {
    for (ui::Form* f : ui::Forms())
      if (auto* w = dynamic_cast<Lbf_CtrlDisplay*>(f)) return w;
    return nullptr;
  }

  static std::vector<std::string> Lines(const Lbf_CtrlDisplay& w) {
    return {w.LblCtrol(0).Caption(), w.LblCtrol(1).Caption(), w.LblCtrol(2).Caption()};
  }

  // Members are constructed in declaration order, so regional settings exist before the driver and
  // display and are destroyed after them.
  vb::ScopedRegional regional_{vb::RegionalSettings{}};
  ui::headless::Driver driver;
  Dll_Display display;
};

TEST_F(ProgressWindowTest, StartShowsTheDesignedWindowCentredWithEmptyLines) {
  // A second argument of 0 is expected to hide the Cancel button; -1 shows it, as the cancel tests
  // check.
  display.CartelInicio("Conectando Base de Datos", 0);

  Lbf_CtrlDisplay* w = ShownWindow();
  ASSERT_NE(w, nullptr);
  EXPECT_TRUE(w->Visible());
  EXPECT_EQ(w->Caption(), "Conectando Base de Datos");
  EXPECT_EQ(w->Width(), 7845);
  EXPECT_EQ(w->Height(), 2790);
  // Centred on the screen: (screen width - 7845) / 2, using integer division.
  EXPECT_EQ(w->Left(), (ui::Screen().Width() - 7845) / 2);
  EXPECT_EQ(w->Top(), (ui::Screen().Height() - 2790) / 2);
  EXPECT_EQ(w->BorderStyle(), ui::vbBSNone);
  EXPECT_FALSE(w->ShowInTaskbar());
  EXPECT_EQ(Lines(*w), (std::vector<std::string>{"", "", ""}));
  EXPECT_EQ(w->CmdDisplayCancelar.Caption(), "&Cancelar");
  EXPECT_FALSE(w->CmdDisplayCancelar.Visible());
  // The animation image starts on the first picture of the image list.
  EXPECT_EQ(w->Image1.Picture(), w->ImageList1.PictureOf(int32_t{1}));
}

TEST_F(ProgressWindowTest, ALineLeftOutKeepsItsText) {
  int16_t cancelled = 99;
  display.CartelInicio("Procesando", 0);
  // Each line argument is optional. A line that is given overwrites its label; a line left out
  // keeps its earlier text.
  display.CartelMostrar(cancelled, "Leyendo", "fila 1", "Espere por favor");
  display.CartelMostrar(cancelled, "Grabando");
  EXPECT_EQ(Lines(*ShownWindow()),
            (std::vector<std::string>{"Grabando", "fila 1", "Espere por favor"}));
  EXPECT_EQ(cancelled, 0);

  display.CartelMostrar(cancelled, std::nullopt, vb::Variant(vb::Null{}), 12.5);
  EXPECT_EQ(Lines(*ShownWindow()), (std::vector<std::string>{"Grabando", "", "12,5"}));
}

TEST_F(ProgressWindowTest, ACancelClickIsReportedByTheNextCallsUntilTheWindowCloses) {
  int16_t cancelled = 0;
  display.CartelInicio("Cargando artículos", -1);
  Lbf_CtrlDisplay* w = ShownWindow();
  ASSERT_NE(w, nullptr);
  EXPECT_TRUE(w->CmdDisplayCancelar.Visible());

  display.CartelMostrar(cancelled, "fila 1");
  EXPECT_EQ(cancelled, 0);
  // The click only sets a flag. CartelMostrar then reports -1 on every call until CartelCerrar.
  w->CmdDisplayCancelar.UserClick();
  EXPECT_TRUE(w->Visible()) << "the window stays open until the caller closes it";
  display.CartelMostrar(cancelled, "fila 2");
  EXPECT_EQ(cancelled, -1);
  display.CartelMostrar(cancelled, "fila 3");
  EXPECT_EQ(cancelled, -1);

  display.CartelCerrar();
  EXPECT_EQ(ShownWindow(), nullptr);

  // A fresh start after closing clears both the flag and the three lines.
  display.CartelInicio("Cargando artículos", -1);
  display.CartelMostrar(cancelled);
  EXPECT_EQ(cancelled, 0);
  EXPECT_EQ(Lines(*ShownWindow()), (std::vector<std::string>{"", "", ""}));
}

TEST_F(ProgressWindowTest, StartingAgainWithoutClosingReusesTheWindow) {
  int16_t cancelled = 0;
  display.CartelInicio("Uno", -1);
  display.CartelMostrar(cancelled, "fila 7");
  Lbf_CtrlDisplay* first = ShownWindow();
  first->CmdDisplayCancelar.UserClick();

  // Restarting without closing keeps the same form, its lines and the pending cancel. The caption
  // and button visibility follow the new call.
  display.CartelInicio("Dos", 0);
  EXPECT_EQ(ShownWindow(), first);
  EXPECT_EQ(first->Caption(), "Dos");
  EXPECT_FALSE(first->CmdDisplayCancelar.Visible());
  EXPECT_EQ(first->LblCtrol(0).Caption(), "fila 7");
  display.CartelMostrar(cancelled);
  EXPECT_EQ(cancelled, -1);
}

TEST_F(ProgressWindowTest, ClosingWithoutAWindowLeavesNoneOpen) {
  display.CartelCerrar();
  EXPECT_EQ(ShownWindow(), nullptr);
  EXPECT_TRUE(ui::ReportedEventErrors().empty());
}

TEST_F(ProgressWindowTest, TheAnimationRunsFramesOneToTwelveAndStartsAgain) {
  display.CartelInicio("Procesando", 0);
  Lbf_CtrlDisplay* w = ShownWindow();
  std::vector<ui::Picture> expected;
  std::vector<ui::Picture> shown;
  for (int32_t tick = 1; tick <= 14; ++tick) {
    // (tick - 1) % 12 + 1 maps ticks 1..14 to frames 1..12, then 1, 2, so tick 13 wraps back to
    // frame 1.
    expected.push_back(w->ImageList1.PictureOf(int32_t{(tick - 1) % 12 + 1}));
    w->Timer1.OnTimer();
    shown.push_back(w->Image1.Picture());
  }
  EXPECT_EQ(shown, expected);
  EXPECT_EQ(w->ImageList1.ListImages().Count(), 12);
  EXPECT_EQ(w->ImageList1.PictureOf(int32_t{1}).WidthPixels(), 32);
  EXPECT_EQ(w->Timer1.Interval(), 100);
}

TEST(SplashWindowTest, UpdatesTheLabelsGivenAndTurnsTheClockOncePerTick) {
  ui::headless::Driver driver;
  auto splash = ui::NewForm<core::FrmSplashBCK>();
  splash->Load();
  // The clock timer stays off until ActualizarDatos is called.
  EXPECT_FALSE(splash->Timer1.Enabled());

  // A blank status argument is expected to show as '...'.
  splash->ActualizarDatos("Copia de seguridad", "  ", "Copiando gestion");
  EXPECT_EQ(splash->LblTitulo.Caption(), "Copia de seguridad");
  EXPECT_EQ(splash->LblEstado.Caption(), "...");
  EXPECT_EQ(splash->LblMensaje.Caption(), "Copiando gestion");
  EXPECT_TRUE(splash->Timer1.Enabled());

  std::vector<ui::Picture> shown;
  std::vector<ui::Picture> expected;
  // The clock cycles through four frames, 1 to 4 and back to 1.
  for (int32_t frame : {1, 2, 3, 4, 1, 2}) {
    expected.push_back(splash->Iml1.PictureOf(frame));
    splash->Timer1.OnTimer();
    shown.push_back(splash->ImgReloj.Picture());
  }
  EXPECT_EQ(shown, expected);
  EXPECT_EQ(splash->Iml1.PictureOf(int32_t{4}).WidthPixels(), 64);
  splash->Unload();
}

TEST(ToolTipWindowTest, ClosesItselfAtTheFirstTickAndDropsItsSharedInstance) {
  ui::headless::Driver driver;
  // Show creates the shared default instance. The pointer is taken afterwards, so the test holds
  // that same form.
  ui::DefaultInstance<core::frmToolTip>().Show();
  auto tip = ui::DefaultInstancePtr<core::frmToolTip>();
  EXPECT_EQ(tip->lblTip.Caption(), "ToolTip ");
  EXPECT_EQ(tip->Timer1.Interval(), 5000);
  EXPECT_EQ(tip->Left(), 1350);
  EXPECT_EQ(tip->Top(), 2400);

  // The first tick unloads the form and releases the shared instance.
  tip->Timer1.OnTimer();
  EXPECT_FALSE(tip->IsLoaded());
  EXPECT_FALSE(ui::HasDefaultInstance<core::frmToolTip>());
}

}  // namespace
