#pragma once

#include <cstdint>
#include <memory>
#include <string>

namespace components {

// The colour and font dialog object, created by its caller. The dialogs start
// from the current values and leave them unchanged when cancelled (callers
// read no cancel indication).
class clsDialogos {
 public:
  clsDialogos();
  ~clsDialogos();
  clsDialogos(const clsDialogos&) = delete;
  clsDialogos& operator=(const clsDialogos&) = delete;

  void MuestraColor();
  void MuestraFuente();

  // A colour as the runtime stores it (&H00BBGGRR&).
  int32_t Color() const { return color_; }
  void Color(int32_t valor) { color_ = valor; }
  const std::string& NombreFuente() const { return fontName_; }
  void NombreFuente(const std::string& nombre) { fontName_ = nombre; }
  // Points, rounded to a whole number.
  int32_t TamanioFuente() const { return fontSize_; }
  void TamanioFuente(int32_t puntos) { fontSize_ = puntos; }

 private:
  struct Host;
  std::shared_ptr<Host> host_;
  int32_t color_ = 0;
  std::string fontName_ = "MS Sans Serif";
  int32_t fontSize_ = 8;
};

}  // namespace components
