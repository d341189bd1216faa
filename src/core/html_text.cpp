#include "core/html_text.h"

namespace core {

std::string EscapaHTML(const std::string& texto) {
  // most texts of a page hold nothing to escape
  size_t i = 0;
  while (i < texto.size() && texto[i] != '<' && texto[i] != '>' && texto[i] != '&') ++i;
  if (i == texto.size()) return texto;
  std::string out;
  out.reserve(texto.size());
  for (char c : texto) {
    switch (c) {
      case '<': out += "&lt;"; break;
      case '>': out += "&gt;"; break;
      case '&': out += "&amp;"; break;
      default: out += c;
    }
  }
  return out;
}

}  // namespace core
