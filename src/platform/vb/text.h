#pragma once

#include <cstdint>
#include <string>
#include <vector>

namespace vb {

// Comparison modes of the text functions.
enum class CompareMethod { Binary = 0, Text = 1 };

// Character-based text functions (a character is a Unicode code point).
int32_t Len(const std::string& s);
std::string Left(const std::string& s, int32_t length);
std::string Right(const std::string& s, int32_t length);
// start counts from 1; raises 5 when start < 1 or length < 0.
std::string Mid(const std::string& s, int32_t start);
std::string Mid(const std::string& s, int32_t start, int32_t length);
// The Mid statement: replaces characters in place, never changing the length.
void MidReplace(std::string& target, int32_t start, const std::string& replacement,
                int32_t length = -1);

// 1-based position, 0 when not found. InStr with an empty needle gives start.
int32_t InStr(const std::string& haystack, const std::string& needle,
              CompareMethod compare = CompareMethod::Binary);
int32_t InStr(int32_t start, const std::string& haystack, const std::string& needle,
              CompareMethod compare = CompareMethod::Binary);
int32_t InStrRev(const std::string& haystack, const std::string& needle, int32_t start = -1,
                 CompareMethod compare = CompareMethod::Binary);

std::string LCase(const std::string& s);
std::string UCase(const std::string& s);
// Blanks (spaces) only, as the runtime trims.
std::string Trim(const std::string& s);
std::string LTrim(const std::string& s);
std::string RTrim(const std::string& s);

std::string Replace(const std::string& expression, const std::string& find,
                    const std::string& replacement, int32_t start = 1, int32_t count = -1,
                    CompareMethod compare = CompareMethod::Binary);
std::vector<std::string> Split(const std::string& expression, const std::string& delimiter = " ",
                               int32_t limit = -1,
                               CompareMethod compare = CompareMethod::Binary);
std::string Join(const std::vector<std::string>& items, const std::string& delimiter = " ");

std::string Space(int32_t count);
// The runtime's String(n, ch): n copies of the first character of ch.
std::string String(int32_t count, const std::string& character);
std::string String(int32_t count, int32_t charCode);

// StrConv conversions the system uses.
constexpr int vbUpperCase = 1;
constexpr int vbLowerCase = 2;
constexpr int vbProperCase = 3;
std::string StrConv(const std::string& s, int conversion);

// Characters by their Windows-1252 code (0-255); Asc of a character with no
// such code gives 63 ("?"). Asc of "" raises 5.
std::string Chr(int32_t code);
int32_t Asc(const std::string& s);
std::string ChrW(int32_t codePoint);
int32_t AscW(const std::string& s);

// Pattern match of the Like operator: ? * # [list] [!list].
bool Like(const std::string& s, const std::string& pattern,
          CompareMethod compare = CompareMethod::Binary);

// Compares texts: -1, 0, 1 (StrComp).
int StrComp(const std::string& a, const std::string& b,
            CompareMethod compare = CompareMethod::Binary);
// Equality without regard to letter case (Spanish letters too).
bool EqualsNoCase(const std::string& a, const std::string& b);

std::string StrReverse(const std::string& s);

// Line ends as the runtime writes them.
inline const std::string vbCrLf = "\r\n";
inline const std::string vbCr = "\r";
inline const std::string vbLf = "\n";
inline const std::string vbTab = "\t";

}  // namespace vb
