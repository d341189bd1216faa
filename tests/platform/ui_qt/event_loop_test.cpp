// Timers, DoEvents and the program's run through the Qt event loop.
#include <string>
#include <vector>

#include "platform/ui/buttons.h"
#include "platform/ui/label.h"
#include "platform/ui/timer.h"
#include "qt_fixture.h"

namespace zz_qt_test {
namespace {

namespace probe = ui::qt::probe;

// A form whose timer counts ticks into a label and whose button sets cancel. Its Load handler ends
// the program when endOnLoad is set.
class FrmReloj : public ui::Form {
 public:
  ui::Timer Timer1{*this, "Timer1"};
  ui::Label lblTicks{*this, "lblTicks"};
  ui::CommandButton CmdCancela{*this, "CmdCancela"};
  int ticks = 0;
  bool cancel = false;
  bool endOnLoad = false;

  FrmReloj() : Form("FrmReloj") {
    SetCaption("Reloj");
    SetDesignSize(4800, 2400);
    Timer1.SetInterval(40);
    lblTicks.Move(120, 120, 3000, 255);
    CmdCancela.SetCaption("CANCELA");
    CmdCancela.Move(120, 600, 1500, 375);
    Timer1.OnTimer = [this] { lblTicks.SetCaption(std::to_string(++ticks)); };
    CmdCancela.OnClick = [this] { cancel = true; };
    OnLoad = [this] {
      if (endOnLoad) ui::End();
    };
  }
};

using EventLoopTest = QtTest;

TEST_F(EventLoopTest, TimersTickWhileEnabledOnALoadedForm) {
  FrmReloj form;
  Show(form);
  probe::ProcessEvents(400);
  // At 40 ms a tick, 400 ms of processing gives room for about ten ticks. Asking for four leaves
  // slack for a slow machine.
  EXPECT_GE(form.ticks, 4);
  EXPECT_EQ(probe::StateOf(form.lblTicks).text, std::to_string(form.ticks));

  form.Timer1.SetEnabled(false);
  const int stopped = form.ticks;
  probe::ProcessEvents(200);
  EXPECT_EQ(form.ticks, stopped);
  EXPECT_TRUE(probe::SaveScreenshot(form, Shot("timer")));
}

TEST_F(EventLoopTest, DoEventsLetsACancelButtonStopALongLoop) {
  FrmReloj form;
  form.Timer1.SetEnabled(false);
  Show(form);
  // The click is queued for 30 ms later and can only be delivered while DoEvents turns the loop.
  probe::Later(30, [&] { probe::Click(form.CmdCancela); });
  int rows = 0;
  // A handler's long loop: one turn of the event loop per row.
  while (!form.cancel && rows < 100000) {
    ++rows;
    ui::DoEvents();
  }
  EXPECT_TRUE(form.cancel);
  EXPECT_LT(rows, 100000);
}

TEST_F(EventLoopTest, RunEndsWhenTheMainFormUnloads) {
  auto form = std::make_shared<FrmReloj>();
  // The lambda holds its own copy of the shared_ptr, so the form is still alive when the close
  // runs.
  probe::Later(100, [form] { probe::CloseWindow(*form); });
  const ui::qt::RunResult result = backend->Run(*form);
  EXPECT_TRUE(result.shown);
  // Closing the main form ends Run without End being called, so ended stays false.
  EXPECT_FALSE(result.ended);
  EXPECT_FALSE(form->IsLoaded());
}

TEST_F(EventLoopTest, EndDuringLoadEndsTheRunBeforeTheWindowShows) {
  auto form = std::make_shared<FrmReloj>();
  form->endOnLoad = true;
  const ui::qt::RunResult result = backend->Run(*form);
  EXPECT_TRUE(result.ended);
  EXPECT_FALSE(result.shown);
  // End inside Load stops Run before the window is ever shown.
  EXPECT_FALSE(probe::StateOf(*form).visible);
}

}  // namespace
}  // namespace zz_qt_test
