#pragma once

#include <string>

#include "platform/ui/control_array.h"
#include "platform/ui/form.h"
#include "platform/ui/text_box.h"

namespace mail {

// The mail composer, as far as the viewers reach it: it takes an HTML page to
// mail, with the recipient of an account. Sending is not here yet.
class FrmEnviar : public ui::Form {
 public:
  FrmEnviar();

  // Sender ("De"), recipient ("Para"), subject ("Asunto") and message ("Mensaje").
  ui::ControlArray<ui::TextBox> TxtFields{*this, "TxtFields"};
  // Attachment paths separated by ";".
  ui::TextBox txtAttach{*this, "txtAttach"};

  // Whether the window opens on a preview of ArchivoWeb.
  bool MostrarAntes = false;
  std::string ArchivoWeb;

  // Prepares the shared window to mail the page Arch to the account: the
  // account's address as recipient, the user's own as sender. With a page it
  // becomes the message, travels as an attachment too, and the window is
  // shown modeless; without one nothing is shown. An account without an
  // address (or none) leaves the recipient empty.
  void EnviarMail_Especial(std::string& Cuenta, std::string& Arch);
};

}  // namespace mail
