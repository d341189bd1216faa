#pragma once

#include <string>

namespace components {

// The settings component: INI files in the user's configuration folder.
//
// The first argument names the store: a file name ("KD220VX.INI"), found in the
// configuration folder without regard to letter case, or an application name
// without extension ("Balvoro"), kept in "<name>.ini". A folder given with the
// name is ignored: every store lives in the configuration folder. Files are Windows-1252
// with their own line ends; sections and keys match without regard to case.
// A write changes only the line of its key (or adds one); every other byte of
// the file stays as it was.
class clsConfiguracion {
 public:
  // The stored text of the key, or the default when the file, section or key
  // is missing. Blanks around the value and a pair of enclosing quotes go.
  std::string LeeValor(const std::string& archivo, const std::string& seccion,
                       const std::string& clave, const std::string& defecto = "") const;

  // Stores the text. A section, key or text holding a line break is refused
  // (error 5): it would write lines of its own into the file.
  void GrabaValor(const std::string& archivo, const std::string& seccion,
                  const std::string& clave, const std::string& valor);

  // The path of the file the store name resolves to (it may not exist yet).
  std::string RutaArchivo(const std::string& archivo) const;
};

}  // namespace components
