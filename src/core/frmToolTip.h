#pragma once

#include "platform/ui/form.h"
#include "platform/ui/label.h"
#include "platform/ui/timer.h"

namespace core {

// A tip shown in a small borderless window that closes itself five seconds
// after it loads.
class frmToolTip : public ui::Form {
 public:
  frmToolTip();

  ui::Label lblTip{*this, "lblTip"};
  ui::Timer Timer1{*this, "Timer1"};

 private:
  void Timer1_Timer();
  void Form_Unload(int16_t& Cancel);
};

}  // namespace core
