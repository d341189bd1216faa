#include "core/html_text.h"

namespace core {

std::string EscapaHTML(const std::string& texto) {
  // most texts of a page hold nothing to escape
  size_t i = 0;
  while (i < texto.size() && texto[i] != '<' && texto[i] != '>' && texto[i] != '&') ++i;
  if (i == texto.size()) return texto;
  std::string out;
  out.reserve(texto.size() + 8);
  EscapaHTMLEn(out, texto);
  return out;
}

void EscapaHTMLEn(std::string& destino, const std::string& texto) {
  for (char c : texto) {
    switch (c) {
      case '<': destino += "&lt;"; break;
      case '>': destino += "&gt;"; break;
      case '&': destino += "&amp;"; break;
      default: destino += c;
    }
  }
}

}  // namespace core
