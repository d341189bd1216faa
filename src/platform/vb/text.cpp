/*
 * Implements the runtime's text functions over UTF-8 strings, counting characters as code points.
 * Searches run on decoded copies: folded turns a string into one char32_t per character,
 * lowercased when the comparison is Text, so indexes into it are character positions. charOffsets
 * then maps those positions back to byte offsets, so results are cut from the caller's bytes. Case
 * mapping covers only ASCII, Latin-1 and four Windows-1252 pairs. Like turns its pattern into
 * tokens and matches them left to right, backtracking to the last star. Bad arguments go to Raise,
 * mostly with err::InvalidCall.
 */
#include "platform/vb/text.h"

#include <algorithm>
#include <utility>

#include "platform/vb/encoding.h"
#include "platform/vb/error.h"

namespace vb {

namespace {

// Error number parseLike raises for a bracket list that is reversed or never closed.
constexpr int32_t kInvalidPattern = 93;

// Lower and upper case of the letters the runtime folds: ASCII, Latin-1 (except
// × ÷ and ß, which has no single capital) and the Windows-1252 pairs Š Œ Ž Ÿ.
char32_t toLower(char32_t c) {
  if (c < 0x80) return (c >= 'A' && c <= 'Z') ? c + 32 : c;
  // Latin-1 capitals U+00C0 to U+00DE sit 32 below their small letters, e.g. U+00C9 gives U+00E9;
  // U+00D7 lies in the range but is not a letter.
  if (c >= 0xC0 && c <= 0xDE && c != 0xD7) return c + 32;
  switch (c) {
    case 0x0160:
      return 0x0161;
    case 0x0152:
      return 0x0153;
    case 0x017D:
      return 0x017E;
    // The small letter of U+0178 is U+00FF, far from it, so the +32 rule cannot reach it.
    case 0x0178:
      return 0x00FF;
    default:
      return c;
  }
}

char32_t toUpper(char32_t c) {
  if (c < 0x80) return (c >= 'a' && c <= 'z') ? c - 32 : c;
  // The range stops at U+00FE, so U+00DF (below it) stays as is, and U+00FF goes through the
  // switch to U+0178.
  if (c >= 0xE0 && c <= 0xFE && c != 0xF7) return c - 32;
  switch (c) {
    case 0x0161:
      return 0x0160;
    case 0x0153:
      return 0x0152;
    case 0x017E:
      return 0x017D;
    case 0x00FF:
      return 0x0178;
    default:
      return c;
  }
}

// Binary leaves code points untouched; only Text lowers them.
char32_t fold(char32_t c, CompareMethod compare) {
  return compare == CompareMethod::Text ? toLower(c) : c;
}

// Reserving by byte count is an upper bound, since each character takes at least one byte.
std::u32string folded(const std::string& s, CompareMethod compare) {
  std::u32string out;
  out.reserve(s.size());
  for (size_t pos = 0; pos < s.size();) out.push_back(fold(Utf8Next(s, pos), compare));
  return out;
}

// Byte offset of every character of s, plus the end, so that character
// positions cut the original bytes (invalid bytes stay as they were).
std::vector<size_t> charOffsets(const std::string& s) {
  std::vector<size_t> offsets;
  offsets.reserve(s.size() + 1);
  for (size_t pos = 0; pos < s.size();) {
    offsets.push_back(pos);
    Utf8Next(s, pos);
  }
  // The end entry lets at[i + 1] - at[i] give the bytes of character i, including the last one.
  offsets.push_back(s.size());
  return offsets;
}

// Byte offset after the first `count` characters (the end when s is shorter).
size_t byteOffset(const std::string& s, int64_t count) {
  size_t pos = 0;
  // A count of zero or below gives 0; a count past the end stops at s.size().
  for (; count > 0 && pos < s.size(); --count) Utf8Next(s, pos);
  return pos;
}

// Unchanged characters copy their original bytes, so only characters the map changes are
// re-encoded.
template <class Map>
std::string mapCase(const std::string& s, Map map) {
  std::string out;
  out.reserve(s.size());
  for (size_t pos = 0; pos < s.size();) {
    const size_t begin = pos;
    const char32_t c = Utf8Next(s, pos);
    const char32_t mapped = map(c);
    if (mapped == c) {
      out.append(s, begin, pos - begin);
    } else {
      Utf8Append(out, mapped);
    }
  }
  return out;
}

void requireNonNegative(int64_t value) {
  if (value < 0) Raise(err::InvalidCall);
}

// One element of a Like pattern; each but Star matches exactly one character.
struct LikeToken {
  // ch is read only by Char; ranges and negate only by Set.
  enum class Kind { Star, Any, Digit, Char, Set } kind;
  char32_t ch = 0;
  std::vector<std::pair<char32_t, char32_t>> ranges{};
  bool negate = false;
};

std::vector<LikeToken> parseLike(const std::u32string& p) {
  std::vector<LikeToken> tokens;
  for (size_t i = 0; i < p.size(); ++i) {
    const char32_t c = p[i];
    if (c == '*') {
      tokens.push_back({LikeToken::Kind::Star});
    } else if (c == '?') {
      tokens.push_back({LikeToken::Kind::Any});
    } else if (c == '#') {
      tokens.push_back({LikeToken::Kind::Digit});
    } else if (c != '[') {
      tokens.push_back({LikeToken::Kind::Char, c});
    } else {
      LikeToken set{LikeToken::Kind::Set};
      size_t j = i + 1;
      // A "!" directly after "[" negates the list, so "[!0-9]" matches any non-digit.
      if (j < p.size() && p[j] == '!') {
        set.negate = true;
        ++j;
      }
      const size_t first = j;
      for (; j < p.size() && p[j] != ']'; ++j) {
        const char32_t lo = p[j];
        // A "-" first or last in the list is itself.
        if (lo != '-' || j == first) {
          // A range needs a hi that is not the closing bracket: "[a-c]" gives (a,c), while "[a-]"
          // gives (a,a) and then (-,-).
          if (j + 2 < p.size() && p[j + 1] == '-' && p[j + 2] != ']') {
            const char32_t hi = p[j + 2];
            // A reversed range such as "[z-a]" raises instead of matching nothing.
            if (hi < lo) Raise(kInvalidPattern, "Invalid pattern string");
            set.ranges.emplace_back(lo, hi);
            j += 2;
            continue;
          }
        }
        set.ranges.emplace_back(lo, lo);
      }
      // Reaching the end of the pattern without "]" raises.
      if (j >= p.size()) Raise(kInvalidPattern, "Invalid pattern string");
      // "[]" stands for the empty text: it matches nothing and takes nothing.
      if (!set.ranges.empty() || set.negate) tokens.push_back(std::move(set));
      // i now points at "]", and the for loop's ++i moves past it.
      i = j;
    }
  }
  return tokens;
}

bool inRange(char32_t c, char32_t lo, char32_t hi, CompareMethod compare) {
  // Binary tests raw code points; under Text a lowered copy is also tried, so "B" falls in "[a-c]"
  // because "b" lies between "a" and "c".
  if (c >= lo && c <= hi) return true;
  if (compare == CompareMethod::Binary) return false;
  const char32_t lc = toLower(c);
  return lc >= toLower(lo) && lc <= toLower(hi);
}

bool matchesOne(const LikeToken& t, char32_t c, CompareMethod compare) {
  switch (t.kind) {
    case LikeToken::Kind::Any:
      return true;
    case LikeToken::Kind::Digit:
      return c >= '0' && c <= '9';
    case LikeToken::Kind::Char:
      return fold(t.ch, compare) == fold(c, compare);
    case LikeToken::Kind::Set: {
      const bool found = std::any_of(t.ranges.begin(), t.ranges.end(), [&](const auto& r) {
        return inRange(c, r.first, r.second, compare);
      });
      // negate flips the result, so "[!abc]" matches exactly what "[abc]" rejects.
      return found != t.negate;
    }
    // Like handles stars itself and never passes one here.
    case LikeToken::Kind::Star:
      break;
  }
  return false;
}

// Separators are space, NUL and the controls 9 to 13 (tab through carriage return).
bool isWordSeparator(char32_t c) { return c == ' ' || c == 0 || (c >= 9 && c <= 13); }

}  // namespace

int32_t Len(const std::string& s) {
  int32_t count = 0;
  // ASCII bytes advance by one without decoding; other bytes go through Utf8Next.
  for (size_t pos = 0; pos < s.size(); ++count) {
    if (static_cast<unsigned char>(s[pos]) < 0x80) {
      ++pos;
    } else {
      Utf8Next(s, pos);
    }
  }
  return count;
}

std::string Left(const std::string& s, int32_t length) {
  requireNonNegative(length);
  // A length past the end returns the whole string.
  return s.substr(0, byteOffset(s, length));
}

std::string Right(const std::string& s, int32_t length) {
  requireNonNegative(length);
  const int32_t total = Len(s);
  if (length >= total) return s;
  // Skips total - length characters: "abcde" with 2 skips 3 and gives "de".
  return s.substr(byteOffset(s, total - length));
}

std::string Mid(const std::string& s, int32_t start) {
  if (start < 1) Raise(err::InvalidCall);
  // A start past the end gives "" because byteOffset stops at s.size().
  return s.substr(byteOffset(s, int64_t{start} - 1));
}

std::string Mid(const std::string& s, int32_t start, int32_t length) {
  if (start < 1) Raise(err::InvalidCall);
  requireNonNegative(length);
  const size_t begin = byteOffset(s, int64_t{start} - 1);
  const std::string rest = s.substr(begin);
  // The byte offset is taken within rest, counting length characters from start.
  return rest.substr(0, byteOffset(rest, length));
}

void MidReplace(std::string& target, int32_t start, const std::string& replacement,
                int32_t length) {
  const std::vector<size_t> at = charOffsets(target);
  // at holds one entry per character plus the end, so total is the character count.
  const int64_t total = static_cast<int64_t>(at.size()) - 1;
  // length -1 means all of replacement; start must name an existing character.
  if (start < 1 || start > total || length < -1) Raise(err::InvalidCall);
  // n is the smallest of replacement's length, the characters left from start, and length:
  // "abcdef", start 5, "XYZ" gives n 2 and "abcdXY".
  int64_t n = std::min<int64_t>(Len(replacement), total - start + 1);
  if (length != -1) n = std::min<int64_t>(n, length);
  const std::string piece = replacement.substr(0, byteOffset(replacement, n));
  // The byte count may change when widths differ, but the character count stays the same.
  target.replace(at[start - 1], at[start - 1 + n] - at[start - 1], piece);
}

int32_t InStr(const std::string& haystack, const std::string& needle, CompareMethod compare) {
  return InStr(1, haystack, needle, compare);
}

int32_t InStr(int32_t start, const std::string& haystack, const std::string& needle,
              CompareMethod compare) {
  if (start < 1) Raise(err::InvalidCall);
  // An empty haystack gives 0 even for an empty needle.
  if (haystack.empty()) return 0;
  const std::u32string h = folded(haystack, compare);
  // start may be one past the end, so an empty needle there still gives start.
  if (static_cast<size_t>(start) > h.size() + 1) return 0;
  if (needle.empty()) return start;
  // found is a character index into the folded text, turned into a 1-based position.
  const size_t found = h.find(folded(needle, compare), static_cast<size_t>(start) - 1);
  return found == std::u32string::npos ? 0 : static_cast<int32_t>(found) + 1;
}

int32_t InStrRev(const std::string& haystack, const std::string& needle, int32_t start,
                 CompareMethod compare) {
  // -1 means search from the end; 0 and anything below -1 raise.
  if (start == 0 || start < -1) Raise(err::InvalidCall);
  if (haystack.empty()) return 0;
  const std::u32string h = folded(haystack, compare);
  if (start == -1) start = static_cast<int32_t>(h.size());
  if (static_cast<size_t>(start) > h.size()) return 0;
  if (needle.empty()) return start;
  const std::u32string n = folded(needle, compare);
  // The match lies wholly within the first `start` characters.
  if (n.size() > static_cast<size_t>(start)) return 0;
  // rfind's position is the latest allowed match start: with start 6 and a two-character needle it
  // is 4, so the match ends at character 6.
  const size_t found = h.rfind(n, static_cast<size_t>(start) - n.size());
  return found == std::u32string::npos ? 0 : static_cast<int32_t>(found) + 1;
}

// Both ignore CompareMethod and change only the letters toLower and toUpper know.
std::string LCase(const std::string& s) { return mapCase(s, toLower); }
std::string UCase(const std::string& s) { return mapCase(s, toUpper); }

std::string LTrim(const std::string& s) {
  // Only the space character is trimmed; text of spaces only gives "".
  const size_t first = s.find_first_not_of(' ');
  return first == std::string::npos ? std::string() : s.substr(first);
}

std::string RTrim(const std::string& s) {
  const size_t last = s.find_last_not_of(' ');
  return last == std::string::npos ? std::string() : s.substr(0, last + 1);
}

std::string Trim(const std::string& s) { return LTrim(RTrim(s)); }

std::string Replace(const std::string& expression, const std::string& find,
                    const std::string& replacement, int32_t start, int32_t count,
                    CompareMethod compare) {
  // count -1 means every match; 0 returns the tail unreplaced.
  if (start < 1 || count < -1) Raise(err::InvalidCall);
  const std::vector<size_t> at = charOffsets(expression);
  const size_t total = at.size() - 1;
  // The runtime gives back the text from `start` on, replaced.
  if (static_cast<size_t>(start) > total) return {};
  const std::string tail = expression.substr(at[start - 1]);
  if (find.empty() || count == 0) return tail;

  // h indexes the tail's characters, so offsets must come from tail, not expression.
  const std::vector<size_t> tailAt = charOffsets(tail);
  const std::u32string h = folded(tail, compare);
  const std::u32string f = folded(find, compare);
  std::string out;
  size_t i = 0;
  // Matches do not overlap because i jumps past each one: "aaa" with "aa" becomes replacement +
  // "a".
  for (int32_t done = 0; count == -1 || done < count; ++done) {
    const size_t found = h.find(f, i);
    if (found == std::u32string::npos) break;
    // Text between matches is copied from the original bytes, so its case survives a Text
    // comparison.
    out.append(tail, tailAt[i], tailAt[found] - tailAt[i]);
    out += replacement;
    i = found + f.size();
  }
  // Copies everything after the last match taken.
  out.append(tail, tailAt[i], std::string::npos);
  return out;
}

std::vector<std::string> Split(const std::string& expression, const std::string& delimiter,
                               int32_t limit, CompareMethod compare) {
  // limit -1 means no limit; 0 or empty text gives no parts, and an empty delimiter gives the
  // whole text as one part.
  if (limit < -1) Raise(err::InvalidCall);
  if (expression.empty() || limit == 0) return {};
  if (delimiter.empty()) return {expression};

  const std::vector<size_t> at = charOffsets(expression);
  const std::u32string h = folded(expression, compare);
  const std::u32string d = folded(delimiter, compare);
  std::vector<std::string> parts;
  size_t i = 0;
  // Splitting stops with one slot left so the last part keeps the rest: "a,b,c" with limit 2 gives
  // "a" and "b,c".
  while (limit == -1 || static_cast<int32_t>(parts.size()) + 1 < limit) {
    const size_t found = h.find(d, i);
    if (found == std::u32string::npos) break;
    parts.push_back(expression.substr(at[i], at[found] - at[i]));
    i = found + d.size();
  }
  // The remainder is always added, so a trailing delimiter gives an empty last part.
  parts.push_back(expression.substr(at[i]));
  return parts;
}

std::string Join(const std::vector<std::string>& items, const std::string& delimiter) {
  std::string out;
  for (size_t i = 0; i < items.size(); ++i) {
    // Delimiter only between items; no items give "".
    if (i > 0) out += delimiter;
    out += items[i];
  }
  return out;
}

std::string Space(int32_t count) {
  requireNonNegative(count);
  return std::string(static_cast<size_t>(count), ' ');
}

std::string String(int32_t count, const std::string& character) {
  requireNonNegative(count);
  if (character.empty()) Raise(err::InvalidCall);
  // Takes all bytes of the first character, so a multi-byte character is copied whole.
  const std::string one = character.substr(0, byteOffset(character, 1));
  std::string out;
  out.reserve(one.size() * static_cast<size_t>(count));
  for (int32_t i = 0; i < count; ++i) out += one;
  return out;
}

std::string String(int32_t count, int32_t charCode) {
  requireNonNegative(charCode);
  // The code is taken modulo 256, so 321 acts as 65.
  return String(count, Chr(charCode % 256));
}

std::string StrConv(const std::string& s, int conversion) {
  switch (conversion) {
    case vbUpperCase:
      return UCase(s);
    case vbLowerCase:
      return LCase(s);
    case vbProperCase: {
      bool wordStart = true;
      // wordStart is captured by reference and carries over between calls, since mapCase maps
      // characters once each in order; a word's first letter goes up and the rest go down.
      return mapCase(s, [&](char32_t c) {
        if (isWordSeparator(c)) {
          wordStart = true;
          return c;
        }
        const char32_t mapped = wordStart ? toUpper(c) : toLower(c);
        wordStart = false;
        return mapped;
      });
    }
    default:
      Raise(err::InvalidCall);
  }
}

std::string Chr(int32_t code) {
  // The code is read as a Windows-1252 byte, turned into its code point and written as UTF-8.
  if (code < 0 || code > 255) Raise(err::InvalidCall);
  std::string out;
  Utf8Append(out, Cp1252ToCodePoint(static_cast<unsigned char>(code)));
  return out;
}

int32_t Asc(const std::string& s) {
  if (s.empty()) Raise(err::InvalidCall);
  size_t pos = 0;
  // Only the first character counts; one with no Windows-1252 byte gives a negative value,
  // reported as "?".
  const int byte = CodePointToCp1252(Utf8Next(s, pos));
  return byte < 0 ? '?' : byte;
}

std::string ChrW(int32_t codePoint) {
  // Like the runtime, a negative 16-bit value stands for its unsigned twin.
  if (codePoint < 0 && codePoint >= -32768) codePoint += 65536;
  // Above U+10FFFF is no code point.
  if (codePoint < 0 || codePoint > 0x10FFFF) Raise(err::InvalidCall);
  std::string out;
  Utf8Append(out, static_cast<char32_t>(codePoint));
  return out;
}

int32_t AscW(const std::string& s) {
  if (s.empty()) Raise(err::InvalidCall);
  size_t pos = 0;
  // The code point of the first character, with no range limit.
  return static_cast<int32_t>(Utf8Next(s, pos));
}

bool Like(const std::string& s, const std::string& pattern, CompareMethod compare) {
  const std::vector<LikeToken> tokens = parseLike(Utf8Decode(pattern));
  const std::u32string text = Utf8Decode(s);
  const auto isStar = [&](size_t i) { return tokens[i].kind == LikeToken::Kind::Star; };
  // Every token but "*" takes exactly one character, so backtracking to the
  // last "*" is enough.
  size_t si = 0, pi = 0, starToken = std::string::npos, starText = 0;
  while (si < text.size()) {
    // A star records its token and where its text begins, first matching nothing.
    if (pi < tokens.size() && isStar(pi)) {
      starToken = pi++;
      starText = si;
    } else if (pi < tokens.size() && matchesOne(tokens[pi], text[si], compare)) {
      ++pi;
      ++si;
    } else if (starToken != std::string::npos) {
      pi = starToken + 1;
      si = ++starText;
    } else {
      return false;
    }
  }
  while (pi < tokens.size() && isStar(pi)) ++pi;
  return pi == tokens.size();
}

int StrComp(const std::string& a, const std::string& b, CompareMethod compare) {
  // Compares code point sequences in order, so Text orders by lowered code points, not by any
  // locale.
  const int c = folded(a, compare).compare(folded(b, compare));
  return c < 0 ? -1 : (c > 0 ? 1 : 0);
}

bool EqualsNoCase(const std::string& a, const std::string& b) {
  // Equal bytes return at once without decoding.
  return a == b || folded(a, CompareMethod::Text) == folded(b, CompareMethod::Text);
}

std::string StrReverse(const std::string& s) {
  const std::vector<size_t> at = charOffsets(s);
  std::string out;
  out.reserve(s.size());
  // Walks the offsets from the end, copying each character's bytes; for "" the loop never runs.
  for (size_t i = at.size() - 1; i > 0; --i) out.append(s, at[i - 1], at[i] - at[i - 1]);
  return out;
}

}  // namespace vb
