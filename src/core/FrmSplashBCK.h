#pragma once

#include <cstdint>
#include <string>

#include "platform/ui/form.h"
#include "platform/ui/image_list.h"
#include "platform/ui/label.h"
#include "platform/ui/picture_box.h"
#include "platform/ui/timer.h"

namespace core {

// The backup splash window: a title, a state and a message beside a clock
// whose four frames turn once a second after the first ActualizarDatos.
class FrmSplashBCK : public ui::Form {
 public:
  FrmSplashBCK();

  // Each text that is not blank replaces its label's caption; then the clock
  // starts.
  void ActualizarDatos(const std::string& Titulo, const std::string& Estado,
                       const std::string& Mensaje);

  ui::Label LblTitulo{*this, "LblTitulo"};
  ui::Label LblEstado{*this, "LblEstado"};
  ui::Label LblMensaje{*this, "LblMensaje"};
  ui::Image ImgReloj{*this, "ImgReloj"};
  ui::ImageList Iml1{*this, "Iml1"};
  ui::Timer Timer1{*this, "Timer1"};

 private:
  void Timer1_Timer();

  int16_t frame_ = 0;
};

}  // namespace core
