// The parameter string the suite's menu starts the program with: every key
// the start-up reads, and one the input names (its first line).

#include <cstdint>
#include <string>

#include "core/startup.h"
#include "fuzz_support.h"
#include "platform/vb/error.h"
#include "platform/vb/text.h"

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
  fuzz::Folder();
  const std::string input = fuzz::Text(data, size);
  const size_t cut = input.find('\n');
  const std::string ownKey = cut == std::string::npos ? "" : input.substr(0, cut);
  const std::string cadena = cut == std::string::npos ? input : input.substr(cut + 1);
  for (const std::string& key : {std::string("@ParametroAdicional"), std::string("@Menu"), std::string("@Server"),
                                 std::string("@DbName"), std::string("@Usuario"), std::string("@Password"),
                                 std::string("@UsuarioLogeado"), std::string("@Caja"), ownKey}) {
    try {
      const std::string value = core::LeeParametro(cadena, key, "\x01");
      // a value loses every "=" and its blanks at both ends
      if (value != "\x01" && value.find('=') != std::string::npos) fuzz::Broken("a value kept an \"=\"");
      if (value != "\x01" && value != vb::Trim(value)) fuzz::Broken("a value kept blanks");
    } catch (const vb::Error&) {
      // a value with no ";" after it cannot be cut: error 5, as designed
    }
  }
  return 0;
}
