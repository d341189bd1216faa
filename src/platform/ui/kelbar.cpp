/*
 * Stores the StyleBar Variant, announcing each set through Changed, and starts outside the tab
 * order.
 */
#include "platform/ui/kelbar.h"

namespace ui {

Kelbar::Kelbar(Form& form, std::string name) : Control(form, std::move(name), "Kelbar") {
  SetTabStop(false);
}

void Kelbar::SetStyleBar(const vb::Variant& value) {
  styleBar_ = value;
  Changed("StyleBar");
}

}  // namespace ui
