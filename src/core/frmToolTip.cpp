/*
 * Shows the label in a borderless window left out of the taskbar. The five-second timer unloads
 * it, and unloading releases the default instance, so the next use builds a fresh window.
 */
#include "core/frmToolTip.h"

namespace core {

frmToolTip::frmToolTip() : ui::Form("frmToolTip") {
  SetBorderStyle(ui::vbBSNone);
  SetShowInTaskbar(false);
  SetDesignSize(1905, 255);
  SetStartUpPosition(0);
  Move(1350, 2400);

  lblTip.Move(0, 0, 615, 255);
  lblTip.SetAutoSize(true);
  lblTip.SetCaption("ToolTip ");
  lblTip.SetBackColor(0xC0FFFF);
  lblTip.SetForeColor(ui::vbWindowText);
  lblTip.SetBorderStyle(1);

  Timer1.SetInterval(5000);

  Timer1.OnTimer = [this] { Timer1_Timer(); };
  OnUnload = [this](int16_t& Cancel) { Form_Unload(Cancel); };
}

void frmToolTip::Timer1_Timer() { Unload(); }

void frmToolTip::Form_Unload(int16_t& /*Cancel*/) { ui::ReleaseDefaultInstance<frmToolTip>(); }

}  // namespace core
