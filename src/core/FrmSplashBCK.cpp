/*
 * Builds the backup splash window, with three centred labels, a clock image and a timer, and
 * animates the clock. ActualizarDatos fills the labels and starts the timer; from then on each
 * tick of Timer1_Timer shows the next of four generated frames, and shown frames run 1, 2, 3, 4,
 * then 1 again.
 */
#include "core/FrmSplashBCK.h"

#include "core/animation_frames.h"
#include "platform/ui/screen.h"
#include "platform/vb/error.h"
#include "platform/vb/text.h"

namespace core {
namespace {

// Must match the count of images added to Iml1, since the timer wraps at this number.
constexpr int16_t kFrames = 4;

int skipStep(const vb::Error&) { return vb::AnswerNext; }

void centredLabel(ui::Label& label, int32_t top, int32_t width, int32_t height, double size,
                  bool bold) {
  label.Move(0, top, width, height);
  label.SetAlignment(ui::vbCenter);
  label.SetFont(ui::Font{"Calibri", size, bold});
  // Each label shows "..." until ActualizarDatos gives it text.
  label.SetCaption("...");
}

}  // namespace

FrmSplashBCK::FrmSplashBCK() : ui::Form("FrmSplashBCK") {
  SetCaption("Realizando BackUp");
  SetBorderStyle(ui::vbBSNone);
  SetMinButton(false);
  SetMaxButton(false);
  SetShowInTaskbar(false);
  SetDesignSize(3990, 1350);

  centredLabel(LblTitulo, 120, 3975, 255, 12, true);
  centredLabel(LblEstado, 600, 3135, 375, 8.25, false);
  centredLabel(LblMensaje, 1080, 3135, 255, 8.25, false);
  ImgReloj.Move(3000, 360, 960, 960);

  Iml1.SetImageWidth(64);
  Iml1.SetImageHeight(64);
  // Frames are generated at 64 pixels to match the image list's size; they are added at indices 1
  // to 4, the values Timer1_Timer passes to PictureOf.
  for (int16_t i = 1; i <= kFrames; ++i)
    Iml1.ListImages().Add(0, "", AnimationFrame(i, kFrames, 64));

  // The clock stays still until the first ActualizarDatos enables the timer.
  Timer1.SetEnabled(false);
  Timer1.SetInterval(1000);
  Timer1.OnTimer = [this] { Timer1_Timer(); };
}

void FrmSplashBCK::ActualizarDatos(const std::string& Titulo, const std::string& Estado,
                                   const std::string& Mensaje) {
  auto show = [](ui::Label& label, const std::string& text) {
    // A text of only blanks counts as empty, so callers can pass "" to change one label and keep
    // the others.
    if (vb::Trim(text).empty()) return;
    label.SetCaption(text);
    // Refresh repaints the label at once, without waiting for the event loop.
    label.Refresh();
  };
  vb::RunSteps(skipStep, {
      [&] { show(LblTitulo, Titulo); },
      [&] { show(LblEstado, Estado); },
      [&] { show(LblMensaje, Mensaje); },
      [&] { Timer1.SetEnabled(true); },
  });
}

void FrmSplashBCK::Timer1_Timer() {
  vb::RunSteps(skipStep, {
      [&] {
        // frame_ starts at 0, so the first tick begins at frame 1.
        if (frame_ == 0) frame_ = 1;
      },
      [&] { ui::DoEvents(); },
      [&] { ImgReloj.SetPicture(Iml1.PictureOf(int32_t{frame_})); },
      [&] { frame_ = frame_ == kFrames ? int16_t{1} : static_cast<int16_t>(frame_ + 1); },
  });
}

}  // namespace core
