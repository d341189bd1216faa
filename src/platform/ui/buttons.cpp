/*
 * Behaviour of command buttons, check boxes and option buttons. Setters store the field, report it
 * through Changed, and raise OnClick where a value changes. The exclusive flags (Default, Cancel,
 * an option group's Value) are kept by scanning the parent form's controls and clearing the
 * others. UserClick moves focus first and raises mouse down and up before changing the value.
 * CopyFrom copies the base control, then the type's own properties. Its reference dynamic_cast
 * throws std::bad_cast unless other is the same type.
 */
#include "platform/ui/buttons.h"

#include "platform/ui/form.h"
#include "platform/vb/error.h"

namespace ui {

CommandButton::CommandButton(Form& form, std::string name)
    : Control(form, std::move(name), "CommandButton") {}

void CommandButton::SetDefault(bool v) {
  // Others are cleared only when v is true, and each cleared button reports its own change.
  // Setting false touches nothing else.
  if (v)
    for (Control* c : Parent().Controls())
      if (auto* b = dynamic_cast<CommandButton*>(c); b && b != this && b->default_) {
        b->default_ = false;
        b->Changed("Default");
      }
  default_ = v;
  Changed("Default");
}

void CommandButton::SetCancel(bool v) {
  if (v)
    for (Control* c : Parent().Controls())
      if (auto* b = dynamic_cast<CommandButton*>(c); b && b != this && b->cancel_) {
        b->cancel_ = false;
        b->Changed("Cancel");
      }
  cancel_ = v;
  Changed("Cancel");
}

void CommandButton::SetValue(bool v) {
  // False does nothing. True raises Click without storing anything, and Value always reads False.
  if (v) OnClick();
}

void CommandButton::DefaultKeyPress(int16_t a) {
  if (a == ' ') OnClick();
}

void CommandButton::CopyFrom(const Control& other) {
  Control::CopyFrom(other);
  const auto& o = dynamic_cast<const CommandButton&>(other);
  caption_ = o.caption_;
  style_ = o.style_;
  picture_ = o.picture_;
  disabledPicture_ = o.disabledPicture_;
  downPicture_ = o.downPicture_;
  maskColor_ = o.maskColor_;
  useMaskColor_ = o.useMaskColor_;
}

CheckBox::CheckBox(Form& form, std::string name) : Control(form, std::move(name), "CheckBox") {}

void CheckBox::SetValue(int16_t v) {
  // The range check comes first, so 3 raises even when nothing would change. An unchanged value
  // raises no Click.
  if (v < vbUnchecked || v > vbGrayed) vb::Raise(vb::err::InvalidPropertyValue);
  if (value_ == v) return;
  value_ = v;
  Changed("Value");
  OnClick();
}

void CheckBox::UserClick() {
  // When focus cannot move to the box, the click is dropped with no events.
  if (!HasFocus() && !Parent().MoveFocus(this)) return;
  OnMouseDown(vbLeftButton, 0, 0, 0);
  OnMouseUp(vbLeftButton, 0, 0, 0);
  // Toggles between checked and unchecked; a grayed box becomes checked.
  SetValue(value_ == vbChecked ? vbUnchecked : vbChecked);
}

void CheckBox::DefaultKeyPress(int16_t a) {
  if (a == ' ') SetValue(value_ == vbChecked ? vbUnchecked : vbChecked);
}

void CheckBox::CopyFrom(const Control& other) {
  Control::CopyFrom(other);
  const auto& o = dynamic_cast<const CheckBox&>(other);
  caption_ = o.caption_;
  alignment_ = o.alignment_;
  style_ = o.style_;
  dataField_ = o.dataField_;
  // CheckBox copies its value; OptionButton::CopyFrom below does not.
  value_ = o.value_;
}

OptionButton::OptionButton(Form& form, std::string name)
    : Control(form, std::move(name), "OptionButton") {}

void OptionButton::SetValue(bool v) {
  if (value_ == v) return;
  value_ = v;
  Changed("Value");
  if (!v) return;
  // The group is the buttons sharing this Container(). Cleared buttons report Changed but raise no
  // Click; only this one clicks, after the group is cleared.
  for (Control* c : Parent().Controls())
    if (auto* o = dynamic_cast<OptionButton*>(c);
        o && o != this && o->Container() == Container() && o->value_) {
      o->value_ = false;
      o->Changed("Value");
    }
  OnClick();
}

void OptionButton::UserClick() {
  if (!HasFocus() && !Parent().MoveFocus(this)) return;
  OnMouseDown(vbLeftButton, 0, 0, 0);
  OnMouseUp(vbLeftButton, 0, 0, 0);
  // Clicking an already selected button calls OnClick directly, because SetValue(true) would
  // return early.
  if (value_)
    OnClick();
  else
    SetValue(true);
}

void OptionButton::CopyFrom(const Control& other) {
  Control::CopyFrom(other);
  const auto& o = dynamic_cast<const OptionButton&>(other);
  caption_ = o.caption_;
  alignment_ = o.alignment_;
  style_ = o.style_;
}

}  // namespace ui
