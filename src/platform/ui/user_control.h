#pragma once

#include <string>

#include "platform/ui/control.h"

namespace ui {

// A reusable control made of other controls. A class deriving from it holds
// its parts as members constructed on the host form with this control as
// their container, and declares its own events as Event members:
//
//   class UCTecladoNum : public ui::UserControl {
//    public:
//     UCTecladoNum(ui::Form& host, std::string name);
//     ui::TextBox TxtImporte{Parent(), "TxtImporte"};  // SetContainer(this) in the constructor
//     ui::Event<std::string&> CambioImporte;
//   };
class UserControl : public Control {
 public:
  UserControl(Form& host, std::string name, std::string typeName)
      : Control(host, std::move(name), std::move(typeName)) {
    SetTabStop(false);
  }
};

}  // namespace ui
