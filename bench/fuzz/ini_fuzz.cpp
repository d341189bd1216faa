// The settings component on any settings file: reading the names the file
// holds, and a value written then read back.

#include <cstdint>
#include <string>

#include "fuzz_support.h"
#include "platform/components/clsConfiguracion.h"
#include "platform/vb/error.h"

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
  fuzz::Folder();
  static const components::clsConfiguracion reader;
  components::clsConfiguracion settings;
  const std::string bytes = fuzz::Text(data, size);
  fuzz::WriteFile(settings.RutaArchivo("fuzz.ini"), bytes);

  // the first section and the first key after it, as the file writes them
  std::string section = "Instalacion", key = "Clave";
  const size_t open = bytes.find('['), close = bytes.find(']', open == std::string::npos ? 0 : open);
  if (open != std::string::npos && close != std::string::npos) {
    section = bytes.substr(open + 1, close - open - 1);
    const size_t line = bytes.find_first_of("\r\n", close);
    const size_t eq = line == std::string::npos ? std::string::npos : bytes.find('=', line);
    if (eq != std::string::npos) key = bytes.substr(line + 1, eq - line - 1);
  }
  try {
    reader.LeeValor("fuzz.ini", section, key, "defecto");
    reader.LeeValor("FUZZ.INI", "instalacion", "clave");
  } catch (const vb::Error&) {
  }

  // a plain key written into whatever the file holds reads back as written
  try {
    settings.GrabaValor("fuzz.ini", "Fuzz", "Escrita", "valor ñ 1");
  } catch (const vb::Error&) {
    return 0;  // a file that cannot be written
  }
  if (reader.LeeValor("fuzz.ini", "Fuzz", "Escrita", "") != "valor ñ 1") fuzz::Broken("a written value did not read back");
  return 0;
}
