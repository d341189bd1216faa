#pragma once

#include <sys/types.h>

#include <cstdint>
#include <string>
#include <vector>

#include "platform/ui/form.h"

namespace components {

// The environment component: machine and user names, the work folder, opening
// files with their associated program, window styling and window messages.
class clsEntorno {
 public:
  clsEntorno() = default;
  ~clsEntorno();
  clsEntorno(const clsEntorno&) = delete;
  clsEntorno& operator=(const clsEntorno&) = delete;

  // The machine's host name and the login name of the user running the program.
  std::string NombreEquipo() const;
  std::string NombreUsuario() const;

  // The per-user work folder (see user_folders.h), created when missing;
  // never the temporary folder. No trailing separator.
  std::string CarpetaTrabajo() const;

  // Opens the file (or URL) with the desktop's associated program. The file
  // goes to the opener as one argument of an argument vector, never through a
  // shell; enclosing double quotes are dropped and "\" counts as "/". The
  // opener is $ZIVIZARE_OPEN_COMMAND when set, else "xdg-open". The window,
  // operation, parameters, folder and show mode are accepted as the callers
  // pass them and not used. Returns 33 when the opener started, 2 when the
  // file does not exist, 31 when the opener could not be started.
  int32_t AbreArchivo(int64_t ventana, const std::string& operacion, const std::string& archivo,
                      const std::string& parametros = "", const std::string& carpeta = "",
                      int32_t modo = 6);

  // The environment's per-window styling. Windows take the desktop's own
  // theme here, so there is nothing to add; kept for the callers' sake.
  void AplicaEstilo(ui::Form& form) const;

  // Sends a window message to the control (or form) with that handle. Handled:
  // 277 (vertical scroll) with 7 scrolls a text box to its end and with 6 to
  // its start. Other messages and unknown handles are ignored. Returns 0.
  int32_t EnviaMensaje(int64_t ventana, int32_t mensaje, int32_t parametro1, int32_t parametro2);

  // Waits until every opener started by AbreArchivo has ended (tests, exit).
  void EsperaProcesos();

 private:
  void Reap(bool wait);
  std::vector<pid_t> launched_;
};

}  // namespace components
