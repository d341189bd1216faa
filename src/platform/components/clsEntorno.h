#pragma once

#include <sys/types.h>

#include <cstdint>
#include <string>
#include <vector>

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

  // Waits until every opener started by AbreArchivo has ended (tests, exit).
  void EsperaProcesos();

 private:
  void Reap(bool wait);
  std::vector<pid_t> launched_;
};

}  // namespace components
