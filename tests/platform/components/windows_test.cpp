/*
 * Tests the date picker dialog and the window helpers using a headless UI driver instead of a real
 * screen. In the DatePicker cases the driver queues an action that runs when a modal
 * DatePickerForm opens; PideFecha shows the form and writes the chosen date back into the caller's
 * text, or leaves it unchanged. The clock is fixed to 15 March 2024 so the cases that start from
 * today are repeatable. The last two tests centre a small form and send scroll messages to a
 * multi-line text box through clsEntorno.
 */
#include <gtest/gtest.h>

#include <string>

#include "platform/components/clsEntorno.h"
#include "platform/components/clsUtil.h"
#include "platform/components/date_picker_form.h"
#include "platform/ui/headless/driver.h"
#include "platform/ui/keys.h"
#include "platform/ui/screen.h"
#include "platform/ui/text_box.h"
#include "platform/vb/date.h"

namespace {

using components::clsUtil;
using components::DatePickerForm;
using ui::headless::Driver;

class DatePicker : public ::testing::Test {
 protected:
  void SetUp() override {
    // Fixing the clock is what makes the "starts today" case and its 15/03/2024 result repeatable.
    vb::SetClock([] { return vb::DateSerial(2024, 3, 15); });
  }
  // Passing nullptr gives the real clock back so later tests are not affected.
  void TearDown() override { vb::SetClock(nullptr); }
  Driver driver;
  clsUtil util;
};

TEST_F(DatePicker, WritesTheChosenDayBack) {
  struct Case {
    const char* name;
    std::string start;
    std::function<void(DatePickerForm&)> act;
    std::string expected;
  };
  const std::vector<Case> cases = {
      {"click a day and accept", "10/01/2023",
       [](DatePickerForm& f) {
         EXPECT_EQ(f.lblMonth.Caption(), "Enero 2023");
         f.DayButton(20).UserClick();
         f.cmdOK.UserClick();
       },
       "20/01/2023"},
      {"double click accepts", "10/01/2023",
       [](DatePickerForm& f) { f.DayButton(31).OnDblClick(); }, "31/01/2023"},
      {"no date in the text starts today", "",
       [](DatePickerForm& f) {
         EXPECT_EQ(f.Selected(), vb::DateSerial(2024, 3, 15));
         f.cmdOK.UserClick();
       },
       "15/03/2024"},
      {"next month", "31/01/2024",
       [](DatePickerForm& f) {
         // 2024 is a leap year, so the day is held at 29 February instead of spilling over into
         // March.
         f.cmdNext.UserClick();  // 31 January + 1 month: the last day of February
         EXPECT_EQ(f.Selected(), vb::DateSerial(2024, 2, 29));
         f.DayButton(1).UserClick();
         f.cmdOK.UserClick();
       },
       "01/02/2024"},
      {"keys move and Enter accepts", "28/02/2024",
       [](DatePickerForm& f) {
         // Right goes from 28 to 29 February, Down adds seven days, landing on 7 March, and Return
         // accepts.
         f.UserKey(ui::vbKeyRight, 0, 0);
         f.UserKey(ui::vbKeyDown, 0, 0);
         f.UserKey(ui::vbKeyReturn, 0, 13);
       },
       "07/03/2024"},
      {"a date with its time", "05/06/2024 10:30",
       [](DatePickerForm& f) { f.cmdOK.UserClick(); }, "05/06/2024"},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.name);
    // Queues this case's action for the next modal DatePickerForm; PendingSteps() == 0 below shows
    // it actually ran.
    driver.OnModal<DatePickerForm>(c.act);
    std::string date = c.start;
    util.PideFecha(date);
    EXPECT_EQ(date, c.expected);
    EXPECT_EQ(driver.PendingSteps(), 0u);
  }
}

TEST_F(DatePicker, LeavesTheTextWhenNothingIsChosen) {
  for (auto leave : std::vector<std::function<void(DatePickerForm&)>>{
           [](DatePickerForm& f) { f.cmdCancel.UserClick(); },
           [](DatePickerForm& f) {
             // Choosing a day and then pressing Escape must still leave the text unchanged.
             f.DayButton(3).UserClick();
             f.UserKey(ui::vbKeyEscape, 0, 27);
           },
           [](DatePickerForm& f) { f.UserClose(); }}) {
    driver.OnModal<DatePickerForm>(leave);
    // Whatever the text holds, it comes back unchanged when nothing is accepted.
    std::string date = "1/2/24";
    util.PideFecha(date);
    EXPECT_EQ(date, "1/2/24");
  }
}

class SmallForm : public ui::Form {
 public:
  ui::TextBox txtLog{*this, "txtLog"};
  SmallForm() : ui::Form("SmallForm") {
    // A fixed design size gives the form a known width and height for the centring check.
    SetDesignSize(4800, 3600);
    txtLog.SetMultiLine(true);
  }
};

TEST(WindowSetUp, CentresANormalWindowAndLeavesAMaximisedOne) {
  Driver driver;
  auto form = ui::NewForm<SmallForm>();
  clsUtil util;
  util.PreparaFormulario(*form, 0);
  // Centring uses integer division of the free space, so an odd difference is rounded toward zero.
  EXPECT_EQ(form->Left(), (ui::Screen().Width() - form->Width()) / 2);
  EXPECT_EQ(form->Top(), (ui::Screen().Height() - form->Height()) / 2);

  auto big = ui::NewForm<SmallForm>();
  big->SetWindowState(ui::vbMaximized);
  util.PreparaFormulario(*big);
  // Back in the normal state, Left is still 0, so PreparaFormulario did not centre the maximised
  // form.
  big->SetWindowState(ui::vbNormal);
  EXPECT_EQ(big->Left(), 0);

  EXPECT_FALSE(util.EsArregloControl(form->txtLog));
}

TEST(WindowMessages, ScrollsAMultiLineBoxToItsEnd) {
  Driver driver;
  auto form = ui::NewForm<SmallForm>();
  form->Show();
  form->txtLog.SetText("uno\r\ndos\r\ntres");
  components::clsEntorno env;
  // With 7 the selection moves to the end; "uno\r\ndos\r\ntres" is 3+2+3+2+4 = 14 characters long.
  EXPECT_EQ(env.EnviaMensaje(form->txtLog.hWnd(), 277, 7, 0), 0);
  EXPECT_EQ(form->txtLog.SelStart(), 14);
  env.EnviaMensaje(form->txtLog.hWnd(), 277, 6, 0);
  EXPECT_EQ(form->txtLog.SelStart(), 0);
  // An unknown handle is accepted and returns 0 instead of raising an error.
  EXPECT_EQ(env.EnviaMensaje(12345, 277, 7, 0), 0);  // no such window
  form->Unload();
}

}  // namespace
