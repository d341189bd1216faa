#pragma once

#include <string>

namespace core {

// Text from the database shown in a page: "<", ">" and "&" become entities, so
// a name or an observation can never open a tag or a link of its own.
std::string EscapaHTML(const std::string& texto);
// The same, appended to a page line being built.
void EscapaHTMLEn(std::string& destino, const std::string& texto);

}  // namespace core
