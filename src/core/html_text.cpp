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
  // the text between markup characters goes in whole
  size_t desde = 0;
  for (size_t i = 0; i < texto.size(); ++i) {
    const char c = texto[i];
    if (c != '<' && c != '>' && c != '&') continue;
    destino.append(texto, desde, i - desde);
    destino += c == '<' ? "&lt;" : c == '>' ? "&gt;" : "&amp;";
    desde = i + 1;
  }
  destino.append(texto, desde, std::string::npos);
}

}  // namespace core
