#pragma once

#include <optional>

#include "platform/ui/buttons.h"
#include "platform/ui/control_array.h"
#include "platform/ui/form.h"
#include "platform/ui/label.h"
#include "platform/vb/date.h"

namespace components {

// The date picker of clsUtil::PideFecha: a month calendar of day buttons.
// A click on a day selects it, a double click (or Enter, or "Aceptar")
// accepts the selected day; Escape, "Cancelar" or the close box leave without
// a date. Arrow keys move by a day or a week, Page Up and Page Down by a month.
class DatePickerForm : public ui::Form {
 public:
  ui::CommandButton cmdPrevious{*this, "cmdPrevious"};
  ui::Label lblMonth{*this, "lblMonth"};
  ui::CommandButton cmdNext{*this, "cmdNext"};
  ui::ControlArray<ui::Label> lblWeekday{*this, "lblWeekday"};
  ui::ControlArray<ui::CommandButton> cmdDay{*this, "cmdDay"};  // 42 slots, Sunday first
  ui::CommandButton cmdOK{*this, "cmdOK"};
  ui::CommandButton cmdCancel{*this, "cmdCancel"};

  DatePickerForm();

  // Shows the month of the date with the date selected.
  void Start(vb::Date date);
  vb::Date Selected() const;
  // The accepted date; empty until the user accepts one.
  const std::optional<vb::Date>& Chosen() const { return chosen_; }
  // The button of a day (1..31) of the month shown.
  ui::CommandButton& DayButton(int day);

 private:
  void Select(vb::Date date);
  void ShowMonth();
  int FirstSlot() const;
  void Accept();

  int year_ = 2000;
  int month_ = 1;
  int day_ = 1;
  std::optional<vb::Date> chosen_;
};

}  // namespace components
