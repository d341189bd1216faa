/*
 * Builds the progress window driven by Dll_Display: three centred line labels, an animation image,
 * a timer and a cancel button. Form_Load centres the window and resets the button caption; a click
 * changes the caption to "Abortado", which Dll_Display reads as a cancel. Each timer tick shows
 * the next of twelve generated frames, 1 to 12 and then 1 again.
 */
#include "core/Lbf_CtrlDisplay.h"

#include "core/animation_frames.h"
#include "platform/ui/screen.h"
#include "platform/vb/error.h"

namespace core {
namespace {

// Must match the count of images added to ImageList1, since the timer wraps at this number.
constexpr int16_t kFrames = 12;

// The window's steps are skipped one by one when they fail.
int skipStep(const vb::Error&) { return vb::AnswerNext; }

}  // namespace

Lbf_CtrlDisplay::Lbf_CtrlDisplay() : ui::Form("Lbf_CtrlDisplay") {
  SetCaption("Procesando Datos");
  SetBackColor(ui::vbWhite);
  SetBorderStyle(ui::vbBSNone);
  SetControlBox(false);
  SetMinButton(false);
  SetMaxButton(false);
  SetShowInTaskbar(false);
  SetDesignSize(7845, 2790);

  const int32_t lineTops[] = {120, 480, 840};
  for (int16_t i = 0; i < 3; ++i) {
    // The lines are indexed 0 to 2, the indices Dll_Display passes to LblCtrol for its three
    // lines.
    ui::Label& line = LblCtrol.Add(i);
    line.Move(0, lineTops[i], 7815, 290);
    line.SetAlignment(ui::vbCenter);
    line.SetFont(ui::Font{"MS Sans Serif", 12, true});
    line.SetBackColor(ui::vbWhite);
  }

  Image1.Move(3480, 1320, 1095, 975);

  ImageList1.SetImageWidth(32);
  ImageList1.SetImageHeight(32);
  for (int16_t i = 1; i <= kFrames; ++i)
    ImageList1.ListImages().Add(0, "", AnimationFrame(i, kFrames, 32));

  // At 100 ms a tick, the twelve frames make one turn in 1.2 seconds.
  Timer1.SetInterval(100);

  CmdDisplayCancelar.Move(3120, 2400, 1695, 375);
  CmdDisplayCancelar.SetCaption("&Cancelar ");
  CmdDisplayCancelar.SetBackColor(ui::vbWhite);
  CmdDisplayCancelar.SetMaskColor(ui::vbWhite);

  OnLoad = [this] { Form_Load(); };
  CmdDisplayCancelar.OnClick = [this] { CmdDisplayCancelar_Click(); };
  Timer1.OnTimer = [this] { Timer1_Timer(); };
}

void Lbf_CtrlDisplay::Form_Load() {
  vb::RunSteps(skipStep, {
      [&] {
        // Half the spare screen height and width, which centres the window.
        SetTop((ui::Screen().Height() - Height()) / 2);
        SetLeft((ui::Screen().Width() - Width()) / 2);
      },
      [&] { CmdDisplayCancelar.SetCaption("&Cancelar"); },
      [&] { Image1.SetPicture(ImageList1.PictureOf(int32_t{1})); },
  });
}

// The caption stays "Abortado" until the window is loaded again, so every later CartelMostrar
// reports the cancel.
void Lbf_CtrlDisplay::CmdDisplayCancelar_Click() { CmdDisplayCancelar.SetCaption("Abortado"); }

void Lbf_CtrlDisplay::Timer1_Timer() {
  vb::RunSteps(skipStep, {
      [&] { frame_ = static_cast<int16_t>(frame_ + 1); },
      [&] { Image1.SetPicture(ImageList1.PictureOf(int32_t{frame_})); },
      [&] {
        // Reset to 0 after frame 12 is shown, so the next tick shows frame 1.
        if (frame_ == kFrames) frame_ = 0;
      },
  });
}

}  // namespace core
