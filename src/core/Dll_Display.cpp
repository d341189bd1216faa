/*
 * Wraps the progress window for callers: window() makes and loads it on first use, the Cartel
 * methods set its title, lines and cancel button, and CartelCerrar tears it down so the next use
 * starts from a fresh window. Cancellation is passed through the button's caption, which the
 * window's click handler sets.
 */
#include "core/Dll_Display.h"

#include "core/Lbf_CtrlDisplay.h"
#include "platform/ui/screen.h"
#include "platform/vb/convert.h"
#include "platform/vb/error.h"

namespace core {
namespace {

// Each failed step is skipped and the next one still runs, so one bad property does not stop the
// window from showing or closing.
int skipStep(const vb::Error&) { return vb::AnswerNext; }

// The text a line shows: Null and values with no text form show nothing.
std::string lineText(const vb::Variant& value) {
  if (value.IsNull()) return "";
  try {
    // A value CStr cannot turn into text throws; the line then shows empty instead of ending the
    // progress loop.
    return vb::CStr(value);
  } catch (const std::exception&) {
    return "";
  }
}

}  // namespace

Dll_Display::Dll_Display() = default;

Dll_Display::~Dll_Display() {
  // An instance released with its window still open takes the window along.
  if (frm_) vb::ResumeNext([&] { frm_->Unload(); });
}

Lbf_CtrlDisplay& Dll_Display::window() {
  if (!frm_) {
    frm_ = std::make_shared<Lbf_CtrlDisplay>();
    // Load runs the window's Form_Load, which centres it and resets the button caption, so a new
    // window reports Cancelado as 0.
    frm_->Load();
  }
  return *frm_;
}

void Dll_Display::CartelInicio(const std::string& Titulo, int16_t PermiteCancelar) {
  // Each step calls window() itself, so a window is made even if an earlier step fails.
  vb::RunSteps(skipStep, {
      [&] { window().SetCaption(Titulo); },
      [&] { window().CmdDisplayCancelar.SetVisible(PermiteCancelar != 0); },
      [&] { window().Show(ui::vbModeless); },
  });
}

void Dll_Display::CartelMostrar(int16_t& Cancelado, const std::optional<vb::Variant>& L1,
                                const std::optional<vb::Variant>& l2,
                                const std::optional<vb::Variant>& l3) {
  Lbf_CtrlDisplay& frm = window();
  if (L1) frm.LblCtrol(0).SetCaption(lineText(*L1));
  if (l2) frm.LblCtrol(1).SetCaption(lineText(*l2));
  if (l3) frm.LblCtrol(2).SetCaption(lineText(*l3));
  frm.Refresh();
  // Only the exact caption "Abortado" counts; it is read before DoEvents, so a click handled below
  // shows on the next call.
  Cancelado = frm.CmdDisplayCancelar.Caption() == "Abortado" ? -1 : 0;
  ui::DoEvents();
}

void Dll_Display::CartelCerrar() {
  // On a display never opened, window() here makes and loads a window only to close it again;
  // reset drops this object's reference last.
  vb::RunSteps(skipStep, {
      [&] { window().Hide(); },
      [&] { window().Unload(); },
      [&] { frm_.reset(); },
  });
}

void Dll_Display::Siempre_Visible(bool vNewValue) {
  (void)vNewValue;
  window();
}

}  // namespace core
