#pragma once

#include <string>

namespace numbering {

// The letters a numbering book has columns for.
inline constexpr const char* kLetrasValidas = "A,B,C,E,R,X,M";

// Whether the trimmed letter is one of the book's letters (case ignored).
bool isBookLetter(const std::string& letra);

// The name of a letter's column of a numbering book: the trimmed letter before
// a suffix ("A" + "_ULTIMO_NRO") or after a prefix ("Vence" + "A"). A letter
// outside the book's letters never reaches a column name or a statement: it
// raises 3265, the error of a column that does not exist.
std::string letterColumn(const std::string& letra, const std::string& suffix);
std::string letterColumnAfter(const std::string& prefix, const std::string& letra);

// Whether the trimmed text is a non-empty run of the digits 0-9.
bool isDigitsOnly(const std::string& texto);

}  // namespace numbering
