#pragma once

#include <cstdint>

#include "platform/ui/buttons.h"
#include "platform/ui/control_array.h"
#include "platform/ui/form.h"
#include "platform/ui/image_list.h"
#include "platform/ui/label.h"
#include "platform/ui/picture_box.h"
#include "platform/ui/timer.h"

namespace core {

// The progress window: three centred lines over a small animation and, when
// the caller allows it, a cancel button. Only Dll_Display drives it; a click on
// the button leaves the caption "Abortado" for Dll_Display to read.
class Lbf_CtrlDisplay : public ui::Form {
 public:
  Lbf_CtrlDisplay();

  ui::ControlArray<ui::Label> LblCtrol{*this, "LblCtrol"};
  ui::Image Image1{*this, "Image1"};
  ui::ImageList ImageList1{*this, "ImageList1"};
  ui::Timer Timer1{*this, "Timer1"};
  ui::CommandButton CmdDisplayCancelar{*this, "CmdDisplayCancelar"};

 private:
  void Form_Load();
  void CmdDisplayCancelar_Click();
  void Timer1_Timer();

  int16_t frame_ = 0;
};

}  // namespace core
