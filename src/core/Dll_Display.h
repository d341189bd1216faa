#pragma once

#include <cstdint>
#include <memory>
#include <optional>
#include <string>

#include "platform/vb/variant.h"

namespace core {

class Lbf_CtrlDisplay;

// The progress window as callers drive it: CartelInicio once, CartelMostrar
// once per row or item (testing Cancelado after each call), CartelCerrar at the
// end, also after a cancel or an error. The window is this object's own,
// created by whichever member touches it first.
class Dll_Display {
 public:
  Dll_Display();
  ~Dll_Display();
  Dll_Display(const Dll_Display&) = delete;
  Dll_Display& operator=(const Dll_Display&) = delete;

  // Shows the window modeless under the title, with the cancel button only
  // when PermiteCancelar is non-zero. The lines keep what they showed.
  void CartelInicio(const std::string& Titulo, int16_t PermiteCancelar);
  // Sets the lines passed (a line left out keeps its text; Null or a value
  // with no text form shows empty), repaints, reports in Cancelado whether the
  // cancel button was pressed since the window was made (-1) or not (0), and
  // runs the event loop once, so a click is reported by the next call.
  void CartelMostrar(int16_t& Cancelado, const std::optional<vb::Variant>& L1 = std::nullopt,
                     const std::optional<vb::Variant>& l2 = std::nullopt,
                     const std::optional<vb::Variant>& l3 = std::nullopt);
  // Hides, unloads and releases the window; the next CartelInicio makes a
  // fresh one.
  void CartelCerrar();
  // Keeps the window above every other window, or not.
  void Siempre_Visible(bool vNewValue);

 private:
  Lbf_CtrlDisplay& window();

  std::shared_ptr<Lbf_CtrlDisplay> frm_;
};

}  // namespace core
