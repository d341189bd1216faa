// The kitchen-printer station list "Comanderas.cfg" (910-byte records). An
// input starting with "*" has this station's name put in its first record's
// station field, so that the matching paths are reached.

#include <cstdint>
#include <string>

#include "core/globals.h"
#include "core/printer_settings.h"
#include "fuzz_support.h"
#include "platform/vb/encoding.h"

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
  std::string bytes = fuzz::Text(data, size);
  if (!bytes.empty() && bytes[0] == '*') {
    std::string station = vb::Utf8ToCp1252(fuzz::ThisStation());
    station.resize(254, ' ');
    bytes = station + (bytes.size() > 254 ? bytes.substr(254) : std::string());
  }
  fuzz::WriteFile(fuzz::Folder() + "/programa/Comanderas.cfg", bytes);

  bool any = false;
  core::EsEstacionComandera(any, "");
  bool named = false;
  core::EsEstacionComandera(named, vb::Cp1252ToUtf8(bytes.substr(254 < bytes.size() ? 254 : bytes.size(), 20)));
  if (named && !any) fuzz::Broken("a named printer matched where no printer did");
  return 0;
}
