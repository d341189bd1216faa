/*
 * Creates toolbar buttons and carries out a user's click on one. A check button toggles, and a run
 * of adjacent group buttons acts as one radio group. Observers are then notified and ButtonClick
 * is raised.
 */
#include "platform/ui/toolbar.h"

namespace ui {

Button& Buttons::Add(int32_t index, const std::string& key, const std::string& caption,
                     int16_t style, const vb::Variant& image) {
  // Each button keeps a pointer back to its toolbar.
  auto b = std::make_shared<Button>(*owner_);
  b->Caption = caption;
  b->Style = style;
  b->Image = image;
  return insert(index, key, std::move(b));
}

Toolbar::Toolbar(Form& form, std::string name) : Control(form, std::move(name), "Toolbar") {
  SetTabStop(false);
}

void Toolbar::UserClickButton(Button& button) {
  if (!EffectivelyVisible() || !EffectivelyEnabled() || !button.Enabled || !button.Visible ||
      button.Style == tbrSeparator || button.Style == tbrPlaceholder)
    return;
  detail::DispatchScope scope;
  if (button.Style == tbrCheck) {
    button.Value = button.Value == tbrPressed ? tbrUnpressed : tbrPressed;
  } else if (button.Style == tbrButtonGroup) {
    // A group is a run of group buttons between other buttons.
    int32_t first = button.Index(), last = button.Index();
    while (first > 1 && buttons_(first - 1).Style == tbrButtonGroup) --first;
    while (last < buttons_.Count() && buttons_(last + 1).Style == tbrButtonGroup) ++last;
    // Indexes count from 1. For example, with styles default, group, group, check and button 3
    // clicked, first is 2 and last is 3, so button 2 is released and button 3 pressed.
    for (int32_t i = first; i <= last; ++i) buttons_(i).Value = tbrUnpressed;
    button.Value = tbrPressed;
  }
  // Default and dropdown buttons change no value but still notify and raise ButtonClick.
  Changed("Buttons");
  OnButtonClick(button);
}

}  // namespace ui
