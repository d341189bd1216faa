#pragma once

#include <cstddef>
#include <string>

namespace vb {

// Text inside the program is UTF-8; files written "in the ANSI code page" are
// Windows-1252. Characters without a Windows-1252 byte become "?".
std::string Utf8ToCp1252(const std::string& utf8);
std::string Cp1252ToUtf8(const std::string& bytes);

// The Windows-1252 byte of one Unicode code point, or -1 when it has none.
int CodePointToCp1252(char32_t cp);
char32_t Cp1252ToCodePoint(unsigned char byte);

// UTF-8 helpers: decode to code points (invalid bytes are taken as
// Windows-1252 bytes) and encode back.
std::u32string Utf8Decode(const std::string& utf8);
std::string Utf8Encode(const std::u32string& text);
void Utf8Append(std::string& out, char32_t cp);
// Decodes the character at pos and moves pos past it (one byte for an invalid
// sequence, taken as a Windows-1252 byte).
char32_t Utf8Next(const std::string& utf8, size_t& pos);

}  // namespace vb
