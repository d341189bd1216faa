/*
 * A modal month calendar with 42 day buttons in six rows of seven, a month label, previous and
 * next buttons, and OK and Cancel. The selected date is kept as year_, month_ and day_; every move
 * goes through Select, which stores the date and redraws through ShowMonth. Clicking a day, using
 * an arrow or page key, or pressing the month buttons changes the selection; only Accept stores it
 * in chosen_, which Start and Cancel clear. Both OK and Cancel hide the form, which ends the modal
 * Show.
 */
#include "platform/components/date_picker_form.h"

#include <array>
#include <string>

#include "platform/ui/keys.h"
#include "platform/vb/convert.h"

namespace components {
namespace {

constexpr std::array<const char*, 12> kMonths = {"Enero",  "Febrero", "Marzo",     "Abril",
                                                 "Mayo",   "Junio",   "Julio",     "Agosto",
                                                 "Septiembre", "Octubre", "Noviembre", "Diciembre"};
constexpr std::array<const char*, 7> kWeekdays = {"Do", "Lu", "Ma", "Mi", "Ju", "Vi", "Sá"};

constexpr int32_t kCell = 495;
constexpr int32_t kMargin = 120;
constexpr int32_t kGridTop = 840;

int DaysInMonth(int year, int month) {
  // The last day of a month is the day before the 1st of the next one.
  return vb::Day(vb::DateAdd("d", -1, vb::DateSerial(year, month + 1, 1)));
}

}  // namespace

DatePickerForm::DatePickerForm() : ui::Form("DatePickerForm") {
  SetCaption("Fecha");
  // Six rows of seven cells fit since even a 31-day month starting in the last column needs only 6
  // + 31 = 37 slots.
  SetDesignSize(2 * kMargin + 7 * kCell + 120, kGridTop + 6 * kCell + 1200);
  SetBorderStyle(ui::vbFixedDialog);
  SetMinButton(false);
  SetMaxButton(false);
  SetStartUpPosition(2);
  // Key preview lets the form-level OnKeyDown below see the arrow and page keys before the focused
  // control does.
  SetKeyPreview(true);

  cmdPrevious.SetCaption("<");
  cmdPrevious.Move(kMargin, kMargin, kCell, 375);
  cmdPrevious.SetTabStop(false);
  lblMonth.Move(kMargin + kCell, kMargin + 60, 5 * kCell, 285);
  lblMonth.SetAlignment(ui::vbCenter);
  cmdNext.SetCaption(">");
  cmdNext.Move(kMargin + 6 * kCell, kMargin, kCell, 375);
  cmdNext.SetTabStop(false);
  for (int16_t i = 0; i < 7; ++i) {
    auto& label = lblWeekday.Add(i);
    label.SetCaption(kWeekdays[static_cast<size_t>(i)]);
    label.SetAlignment(ui::vbCenter);
    label.Move(kMargin + i * kCell, kGridTop - 300, kCell, 255);
  }
  for (int16_t i = 0; i < 42; ++i) {
    auto& button = cmdDay.Add(i);
    button.Move(kMargin + (i % 7) * kCell, kGridTop + (i / 7) * kCell, kCell, kCell);
    button.SetTabStop(false);
  }
  const int32_t buttonsTop = kGridTop + 6 * kCell + 120;
  cmdOK.SetCaption("&Aceptar");
  // Both buttons end at the grid's right edge, 3585: Cancel spans 2370 to 3585, and OK spans 1095
  // to 2310, leaving a gap of 60.
  cmdOK.Move(kMargin + 7 * kCell - 2 * 1215 - 60, buttonsTop, 1215, 375);
  cmdOK.SetDefault(true);
  cmdCancel.SetCaption("&Cancelar");
  cmdCancel.Move(kMargin + 7 * kCell - 1215, buttonsTop, 1215, 375);
  cmdCancel.SetCancel(true);

  cmdPrevious.OnClick = [this] { Select(vb::DateAdd("m", -1, Selected())); };
  cmdNext.OnClick = [this] { Select(vb::DateAdd("m", 1, Selected())); };
  cmdDay.On(&ui::CommandButton::OnClick, [this](int16_t index) {
    // The button index minus the slot of the 1st gives the day: with the 1st in slot 3, button 10
    // is day 8. Buttons outside the month are hidden, so the day stays in range.
    Select(vb::DateSerial(year_, month_, index - FirstSlot() + 1));
  });
  cmdDay.On(&ui::CommandButton::OnDblClick, [this](int16_t index) {
    Select(vb::DateSerial(year_, month_, index - FirstSlot() + 1));
    Accept();
  });
  cmdOK.OnClick = [this] { Accept(); };
  cmdCancel.OnClick = [this] {
    chosen_.reset();
    Hide();
  };
  OnKeyDown = [this](int16_t& keyCode, int16_t shift) {
    // Only unmodified keys move the selection; others pass on unchanged.
    if (shift != 0) return;
    switch (keyCode) {
      case ui::vbKeyLeft: Select(vb::DateAdd("d", -1, Selected())); break;
      case ui::vbKeyRight: Select(vb::DateAdd("d", 1, Selected())); break;
      case ui::vbKeyUp: Select(vb::DateAdd("d", -7, Selected())); break;
      case ui::vbKeyDown: Select(vb::DateAdd("d", 7, Selected())); break;
      case ui::vbKeyPageUp: Select(vb::DateAdd("m", -1, Selected())); break;
      case ui::vbKeyPageDown: Select(vb::DateAdd("m", 1, Selected())); break;
      default: return;
    }
    // A handled key is cleared so the focused control does not also act on it.
    keyCode = 0;
  };
  // The form is usable before any Start call, showing today.
  Start(vb::Today());
}

void DatePickerForm::Start(vb::Date date) {
  // Clearing the choice keeps a reused picker from returning the previous answer.
  chosen_.reset();
  Select(date);
}

vb::Date DatePickerForm::Selected() const { return vb::DateSerial(year_, month_, day_); }

ui::CommandButton& DatePickerForm::DayButton(int day) {
  // Days outside the shown month raise rather than return a hidden button.
  if (day < 1 || day > DaysInMonth(year_, month_)) vb::Raise(vb::err::InvalidCall);
  return cmdDay(static_cast<int16_t>(FirstSlot() + day - 1));
}

void DatePickerForm::Select(vb::Date date) {
  year_ = vb::Year(date);
  month_ = vb::Month(date);
  day_ = vb::Day(date);
  ShowMonth();
}

// Weekday counts from 1, so the 1st is placed in column 0 to 6 under the weekday header of the
// same index.
int DatePickerForm::FirstSlot() const { return vb::Weekday(vb::DateSerial(year_, month_, 1)) - 1; }

void DatePickerForm::ShowMonth() {
  lblMonth.SetCaption(std::string(kMonths[static_cast<size_t>(month_ - 1)]) + " " +
                      std::to_string(year_));
  const int first = FirstSlot();
  const int days = DaysInMonth(year_, month_);
  for (int16_t i = 0; i < 42; ++i) {
    auto& button = cmdDay(i);
    const int day = i - first + 1;
    const bool inMonth = day >= 1 && day <= days;
    // Slots before the 1st and after the last day are hidden and blanked, and only the selected
    // day is bold.
    button.SetVisible(inMonth);
    button.SetCaption(inMonth ? std::to_string(day) : "");
    button.SetFontBold(inMonth && day == day_);
  }
}

void DatePickerForm::Accept() {
  // The selection is copied at the moment of acceptance; later moves do not change chosen_.
  chosen_ = Selected();
  Hide();
}

}  // namespace components
