#pragma once

#include <string>

#include "platform/ui/control.h"
#include "platform/vb/variant.h"

namespace ui {

// The suite's toolbar control (Kelvane.Kelbar) as far as the common form
// set-up reaches it: its bar style, which the toolbar interprets itself.
class Kelbar : public Control {
 public:
  Kelbar(Form& form, std::string name);

  const vb::Variant& StyleBar() const { return styleBar_; }
  void SetStyleBar(const vb::Variant& value);

 private:
  vb::Variant styleBar_;
};

}  // namespace ui
