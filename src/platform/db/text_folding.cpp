/*
 * Case- and accent-aware handling of UTF-8 text for the collations, LIKE and the string functions.
 * nextChar decodes one character at a time, reading any byte that does not start a valid sequence
 * as a Latin-1 character, and appendUtf8 encodes back. lower and upper map ASCII, Latin-1 and
 * Latin Extended-A letters, and weight gives each lowered character a primary key for its base
 * letter and a secondary key for its accent. compareFolded compares on those weights after cutting
 * trailing blanks. LikeMatch runs a recursive LIKE matcher over either the raw ASCII bytes or
 * decoded, lowered code points.
 */
#include "platform/db/text_folding.h"

#include <algorithm>
#include <vector>

namespace db {
namespace {

// Decodes one UTF-8 character at i (advancing i); a stray byte stands for itself
// as a Latin-1 character, so bad input still compares consistently.
char32_t nextChar(std::string_view s, size_t& i) {
  unsigned char c = static_cast<unsigned char>(s[i]);
  if (c < 0x80) {
    ++i;
    return c;
  }
  // The lead byte gives the count of continuation bytes (0xC0 and up one, 0xE0 two, 0xF0 three); a
  // continuation byte used as a lead, or a sequence cut off by the end of the text, falls back to
  // the single byte.
  int extra = c >= 0xF0 ? 3 : c >= 0xE0 ? 2 : c >= 0xC0 ? 1 : 0;
  if (extra == 0 || i + static_cast<size_t>(extra) >= s.size()) {
    ++i;
    return c;
  }
  // The mask keeps the payload bits of the lead byte: with extra = 1 it is 0x1F, so 0xC3 0xB1
  // gives (0x03 << 6) | 0x31 = 0xF1.
  char32_t cp = c & (0x3F >> extra);
  for (int k = 1; k <= extra; ++k) {
    unsigned char cc = static_cast<unsigned char>(s[i + k]);
    if ((cc & 0xC0) != 0x80) {
      ++i;
      return c;
    }
    cp = (cp << 6) | (cc & 0x3F);
  }
  i += extra + 1;
  return cp;
}

// Writes 1 to 4 bytes by range, so a stray byte that nextChar read as a Latin-1 character comes
// back as a two-byte character.
void appendUtf8(std::string& out, char32_t cp) {
  if (cp < 0x80) {
    out += static_cast<char>(cp);
  } else if (cp < 0x800) {
    out += static_cast<char>(0xC0 | (cp >> 6));
    out += static_cast<char>(0x80 | (cp & 0x3F));
  } else if (cp < 0x10000) {
    out += static_cast<char>(0xE0 | (cp >> 12));
    out += static_cast<char>(0x80 | ((cp >> 6) & 0x3F));
    out += static_cast<char>(0x80 | (cp & 0x3F));
  } else {
    out += static_cast<char>(0xF0 | (cp >> 18));
    out += static_cast<char>(0x80 | ((cp >> 12) & 0x3F));
    out += static_cast<char>(0x80 | ((cp >> 6) & 0x3F));
    out += static_cast<char>(0x80 | (cp & 0x3F));
  }
}

// Latin-1 capitals 0xC0–0xDE lower by +32, with 0xD7 kept. In Latin Extended-A the two cases sit
// in adjacent pairs: upper even and lower odd in 0x100–0x137 and 0x14A–0x177, upper odd and lower
// even in 0x139–0x148 and 0x179–0x17E. 0x178 lowers to 0xFF.
char32_t lower(char32_t c) {
  if (c >= 'A' && c <= 'Z') return c + 32;
  if (c < 0xC0) return c;
  if (c <= 0xDE) return c == 0xD7 ? c : c + 32;
  if (c < 0x100) return c;
  if (c <= 0x137 || (c >= 0x14A && c <= 0x177)) return (c % 2 == 0) ? c + 1 : c;
  if ((c >= 0x139 && c <= 0x148) || (c >= 0x179 && c <= 0x17E)) return (c % 2 == 1) ? c + 1 : c;
  if (c == 0x178) return 0xFF;
  return c;
}

// Mirror of lower over the same ranges; 0xFF uppers to 0x178, outside Latin-1.
char32_t upper(char32_t c) {
  if (c >= 'a' && c <= 'z') return c - 32;
  if (c < 0xE0) return c;
  if (c <= 0xFE) return c == 0xF7 ? c : c - 32;
  if (c == 0xFF) return 0x178;
  if (c <= 0x137 || (c >= 0x14A && c <= 0x177)) return (c % 2 == 1 && c > 0x100) ? c - 1 : c;
  if ((c >= 0x139 && c <= 0x148) || (c >= 0x179 && c <= 0x17E)) return (c % 2 == 0) ? c - 1 : c;
  return c;
}

// Sort weight of a lower-cased character: the primary weight puts an accented
// letter with its base letter (and ñ after n); the secondary tells accents apart.
struct Weight {
  uint32_t primary;
  uint32_t secondary;
};

// Primary weights are code point × 4, which leaves room between letters: n (0x6E) gives 440 and o
// gives 444, so ñ at 442 sorts after every n and before o. Accented vowels share their base
// letter's primary and differ only in the secondary. The input must already be lowered; characters
// past the table keep code-point order.
Weight weight(char32_t c) {
  auto letter = [](char base, uint32_t accent) { return Weight{uint32_t(base) * 4, accent}; };
  if (c < 0xDF) return Weight{uint32_t(c) * 4, 0};
  switch (c) {
    case 0xDF: return letter('s', 1);
    case 0xE0: return letter('a', 1);
    case 0xE1: return letter('a', 2);
    case 0xE2: return letter('a', 3);
    case 0xE3: return letter('a', 4);
    case 0xE4: return letter('a', 5);
    case 0xE5: return letter('a', 6);
    case 0xE6: return letter('a', 7);
    case 0xE7: return letter('c', 1);
    case 0xE8: return letter('e', 1);
    case 0xE9: return letter('e', 2);
    case 0xEA: return letter('e', 3);
    case 0xEB: return letter('e', 4);
    case 0xEC: return letter('i', 1);
    case 0xED: return letter('i', 2);
    case 0xEE: return letter('i', 3);
    case 0xEF: return letter('i', 4);
    case 0xF0: return letter('d', 1);
    case 0xF1: return Weight{uint32_t('n') * 4 + 2, 0};
    case 0xF2: return letter('o', 1);
    case 0xF3: return letter('o', 2);
    case 0xF4: return letter('o', 3);
    case 0xF5: return letter('o', 4);
    case 0xF6: return letter('o', 5);
    case 0xF8: return letter('o', 6);
    case 0xF9: return letter('u', 1);
    case 0xFA: return letter('u', 2);
    case 0xFB: return letter('u', 3);
    case 0xFC: return letter('u', 4);
    case 0xFD: return letter('y', 1);
    case 0xFE: return letter('t', 1);
    case 0xFF: return letter('y', 2);
    default: return Weight{uint32_t(c) * 4, 0};
  }
}

// Only spaces are cut, not tabs or line breaks.
std::string_view trimRight(std::string_view s) {
  size_t n = s.size();
  while (n > 0 && s[n - 1] == ' ') --n;
  return s.substr(0, n);
}

std::u32string decodeLower(std::string_view s) {
  std::u32string out;
  out.reserve(s.size());
  for (size_t i = 0; i < s.size();) out += lower(nextChar(s, i));
  return out;
}

// Characters of a LIKE operand, lower-cased as they are read: plain ASCII texts
// are matched in place, others after decoding.
struct AsciiView {
  std::string_view s;
  size_t size() const { return s.size(); }
  // Lowers each byte as it is read; this view is used only when every byte is below 0x80, so each
  // byte is a whole character.
  char32_t operator[](size_t i) const { return lower(static_cast<unsigned char>(s[i])); }
  AsciiView prefix(size_t n) const { return {s.substr(0, n)}; }
};
struct WideView {
  std::u32string_view s;
  size_t size() const { return s.size(); }
  char32_t operator[](size_t i) const { return s[i]; }
  WideView prefix(size_t n) const { return {s.substr(0, n)}; }
};

// Character classes of LIKE: "[abc]", "[a-f]", "[^x]". pos points after '['.
template <class View>
bool matchSet(View pattern, size_t& pos, char32_t c, bool& wellFormed) {
  size_t i = pos;
  bool negate = false;
  if (i < pattern.size() && pattern[i] == '^') {
    negate = true;
    ++i;
  }
  bool found = false;
  size_t start = i;
  // A ']' right after '[' or '[^' is a member, not the end, so '[]]' matches ']'.
  while (i < pattern.size() && (pattern[i] != ']' || i == start)) {
    char32_t lo = pattern[i];
    // A range compares primary weights, so '[a-c]' also accepts an accented a. A '-' followed by
    // ']' is a literal member.
    if (i + 2 < pattern.size() && pattern[i + 1] == '-' && pattern[i + 2] != ']') {
      char32_t hi = pattern[i + 2];
      uint32_t w = weight(c).primary;
      if (w >= weight(lo).primary && w <= weight(hi).primary) found = true;
      i += 3;
    } else {
      if (lo == c) found = true;
      ++i;
    }
  }
  // With no closing ']' the caller treats the '[' as an ordinary character.
  if (i >= pattern.size()) {
    wellFormed = false;
    return false;
  }
  wellFormed = true;
  pos = i + 1;
  return found != negate;
}

template <class View>
bool likeFrom(View v, size_t vi, View p, size_t pi, char32_t escape) {
  while (pi < p.size()) {
    char32_t pc = p[pi];
    // An escape makes the next pattern character match literally; an escape that is the last
    // pattern character is compared as itself.
    if (escape != 0 && pc == escape && pi + 1 < p.size()) {
      if (vi >= v.size() || v[vi] != p[pi + 1]) return false;
      ++vi;
      pi += 2;
      continue;
    }
    // A run of '%' collapses into one. A trailing '%' matches any rest; otherwise every remaining
    // position of the value, the end included, is tried recursively.
    if (pc == '%') {
      while (pi < p.size() && p[pi] == '%') ++pi;
      if (pi == p.size()) return true;
      for (size_t k = vi; k <= v.size(); ++k)
        if (likeFrom(v, k, p, pi, escape)) return true;
      return false;
    }
    if (vi >= v.size()) return false;
    if (pc == '_') {
      ++vi;
      ++pi;
      continue;
    }
    if (pc == '[') {
      size_t next = pi + 1;
      bool wellFormed = false;
      bool ok = matchSet(p, next, v[vi], wellFormed);
      if (wellFormed) {
        if (!ok) return false;
        ++vi;
        pi = next;
        continue;
      }
    }
    if (pc != v[vi]) return false;
    ++vi;
    ++pi;
  }
  return vi == v.size();
}

template <class View>
bool likeWithBlanks(View v, View p, char32_t escape) {
  // On failure it is retried with the value's trailing blanks cut: 'abc  ' LIKE 'abc' fails the
  // first pass and matches the second. The pattern's blanks are never cut.
  if (likeFrom(v, 0, p, 0, escape)) return true;
  size_t n = v.size();
  while (n > 0 && v[n - 1] == ' ') --n;
  return n != v.size() && likeFrom(v.prefix(n), 0, p, 0, escape);
}

bool isAscii(std::string_view s) {
  for (char c : s)
    if (static_cast<unsigned char>(c) >= 0x80) return false;
  return true;
}

int compareFolded(std::string_view a, std::string_view b, bool accents) {
  a = trimRight(a);
  b = trimRight(b);
  // identical bytes fold alike (sorted keys share long beginnings): start at
  // the first character where the two differ
  size_t same = 0;
  const size_t shorter = std::min(a.size(), b.size());
  while (same < shorter && a[same] == b[same]) ++same;
  // If the shared bytes end inside a multi-byte character, the loop below steps back to its lead
  // byte, so decoding restarts on a character boundary.
  auto continues = [](std::string_view s, size_t at) {
    return at < s.size() && (static_cast<unsigned char>(s[at]) & 0xC0) == 0x80;
  };
  while (same > 0 && (continues(a, same) || continues(b, same))) --same;
  // Keeps only the first accent difference, and it decides only when all primaries and the lengths
  // match: 'é' against 'e' gives 1 with accents and 0 without.
  int secondary = 0;
  size_t i = same, j = same;
  while (i < a.size() && j < b.size()) {
    unsigned char ca = static_cast<unsigned char>(a[i]), cb = static_cast<unsigned char>(b[j]);
    if (ca < 0x80 && cb < 0x80) {
      // the common case: plain ASCII letters, digits and signs
      char32_t la = lower(ca), lb = lower(cb);
      ++i;
      ++j;
      // ASCII weights are code point × 4, so comparing the lowered code points gives the same
      // order as comparing the weights.
      if (la != lb) return la < lb ? -1 : 1;
      continue;
    }
    char32_t la = lower(nextChar(a, i)), lb = lower(nextChar(b, j));
    // without accents "ñ" is an "n" with a tilde, as in the Latin1_General collations
    if (!accents) {
      if (la == 0xF1) la = 'n';
      if (lb == 0xF1) lb = 'n';
    }
    Weight wa = weight(la);
    Weight wb = weight(lb);
    if (wa.primary != wb.primary) return wa.primary < wb.primary ? -1 : 1;
    if (secondary == 0 && wa.secondary != wb.secondary) secondary = wa.secondary < wb.secondary ? -1 : 1;
  }
  // The text that still has characters after the other ends sorts later, so 'ab' > 'a'.
  if (i < a.size()) return 1;
  if (j < b.size()) return -1;
  return accents ? secondary : 0;
}

}  // namespace

int CompareNoCase(std::string_view a, std::string_view b) { return compareFolded(a, b, true); }
int CompareNoCaseNoAccent(std::string_view a, std::string_view b) { return compareFolded(a, b, false); }

std::string LowerLatin(std::string_view s) {
  std::string out;
  out.reserve(s.size());
  for (size_t i = 0; i < s.size();) appendUtf8(out, lower(nextChar(s, i)));
  return out;
}

std::string UpperLatin(std::string_view s) {
  std::string out;
  out.reserve(s.size());
  for (size_t i = 0; i < s.size();) appendUtf8(out, upper(nextChar(s, i)));
  return out;
}

bool LikeMatch(std::string_view value, std::string_view pattern, char32_t escape) {
  // The escape is lowered like the operands so that it still matches after folding.
  escape = lower(escape);
  // Pure-ASCII operands skip decoding; otherwise both sides are decoded so that each pattern
  // position holds one whole character.
  if (isAscii(value) && isAscii(pattern)) return likeWithBlanks(AsciiView{value}, AsciiView{pattern}, escape);
  std::u32string v = decodeLower(value);
  std::u32string p = decodeLower(pattern);
  return likeWithBlanks(WideView{v}, WideView{p}, escape);
}

std::u32string DecodeUtf8(std::string_view s) {
  std::u32string out;
  out.reserve(s.size());
  for (size_t i = 0; i < s.size();) out += nextChar(s, i);
  return out;
}

std::string EncodeUtf8(std::u32string_view s) {
  std::string out;
  out.reserve(s.size());
  for (char32_t c : s) appendUtf8(out, c);
  return out;
}

char32_t LowerChar(char32_t c) { return lower(c); }

// Each stray byte counts as one character, the way nextChar reads it.
size_t CharLength(std::string_view s) {
  size_t n = 0;
  for (size_t i = 0; i < s.size();) {
    nextChar(s, i);
    ++n;
  }
  return n;
}

size_t ByteOffsetOfChar(std::string_view s, size_t index) {
  size_t i = 0;
  for (size_t k = 0; k < index && i < s.size(); ++k) nextChar(s, i);
  return i;
}

}  // namespace db
