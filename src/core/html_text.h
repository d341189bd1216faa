#pragma once

#include <string>

namespace core {

// Text from the database shown in a page: "<", ">" and "&" become entities, so
// a name or an observation can never open a tag or a link of its own.
std::string EscapaHTML(const std::string& texto);

}  // namespace core
