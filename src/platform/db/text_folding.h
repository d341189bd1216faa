#pragma once

#include <string>
#include <string_view>

namespace db {

// Text comparison the way the suite's SQL Server collation does it: letter case
// ignored (Spanish and other Latin letters with accents too), accents kept,
// trailing blanks ignored; accented letters sort beside their base letter and
// "ñ" between "n" and "o". Returns <0, 0, >0.
int CompareNoCase(std::string_view a, std::string_view b);
// The same, with accents ignored too (the server's "_CI_AI" collations).
int CompareNoCaseNoAccent(std::string_view a, std::string_view b);

// Lower case of the Latin letters (ASCII, Latin-1, Latin Extended-A).
std::string LowerLatin(std::string_view s);
std::string UpperLatin(std::string_view s);

// T-SQL LIKE: % _ [set] [a-z] [^set], an optional escape character, letter case
// folded; trailing blanks of the value are ignored, those of the pattern are not.
bool LikeMatch(std::string_view value, std::string_view pattern, char32_t escape = 0);

// UTF-8 to code points and back; a stray byte counts as the Latin-1 character.
std::u32string DecodeUtf8(std::string_view s);
std::string EncodeUtf8(std::u32string_view s);
char32_t LowerChar(char32_t c);

// Number of characters (code points) of a UTF-8 text.
size_t CharLength(std::string_view s);

// Byte offset of the character at index (0-based), or s.size() past the end.
size_t ByteOffsetOfChar(std::string_view s, size_t index);

}  // namespace db
