/*
 * Converts text between the program's UTF-8 and Windows-1252 bytes, one code point at a time.
 * Utf8Next decodes one character, and when a sequence is invalid it reads that byte as a
 * Windows-1252 byte, so decoding never fails. Utf8Append encodes one code point and replaces
 * surrogates and values past 0x10FFFF with U+FFFD. Utf8ToCp1252 copies ASCII runs unchanged and
 * maps the rest through CodePointToCp1252, writing '?' where there is no byte. Cp1252ToUtf8 maps
 * each byte through the 32-entry table for 0x80-0x9F, the only range below 0x100 where the two
 * encodings differ.
 */
#include "platform/vb/encoding.h"

#include <array>
#include <cstdint>
#include <cstring>

namespace vb {

namespace {

// Code points of the bytes 0x80-0x9F. The five bytes Windows-1252 leaves
// undefined map to the C1 controls of the same value, so any byte survives a
// round trip.
constexpr std::array<char32_t, 32> kHighControls = {
    0x20AC, 0x0081, 0x201A, 0x0192, 0x201E, 0x2026, 0x2020, 0x2021,  // 80-87
    0x02C6, 0x2030, 0x0160, 0x2039, 0x0152, 0x008D, 0x017D, 0x008F,  // 88-8F
    0x0090, 0x2018, 0x2019, 0x201C, 0x201D, 0x2022, 0x2013, 0x2014,  // 90-97
    0x02DC, 0x2122, 0x0161, 0x203A, 0x0153, 0x009D, 0x017E, 0x0178,  // 98-9F
};

bool isContinuation(unsigned char b) { return (b & 0xC0) == 0x80; }

}  // namespace

char32_t Cp1252ToCodePoint(unsigned char byte) {
  // Only 0x80-0x9F needs the table; every other byte is its own code point, so 0xE9 stays U+00E9.
  if (byte >= 0x80 && byte < 0xA0) return kHighControls[byte - 0x80];
  return byte;
}

int CodePointToCp1252(char32_t cp) {
  if (cp < 0x80 || (cp >= 0xA0 && cp <= 0xFF)) return static_cast<int>(cp);
  // Linear search over the 32 entries: U+20AC is found at index 0 and gives 0x80. A C1 control
  // kept in the table, such as U+0081, maps back to its own byte.
  for (size_t i = 0; i < kHighControls.size(); ++i) {
    if (kHighControls[i] == cp) return static_cast<int>(0x80 + i);
  }
  return -1;
}

char32_t Utf8Next(const std::string& utf8, size_t& pos) {
  const auto byteAt = [&](size_t i) { return static_cast<unsigned char>(utf8[i]); };
  const unsigned char lead = byteAt(pos);
  if (lead < 0x80) {
    ++pos;
    return lead;
  }
  size_t extra = 0;
  char32_t cp = 0;
  char32_t minimum = 0;
  // Leads 0x80-0xC1 and 0xF5-0xFF leave extra at zero and so are invalid; 0xC0 and 0xC1 could only
  // start overlong two-byte forms.
  if (lead >= 0xC2 && lead <= 0xDF) {
    extra = 1, cp = lead & 0x1F, minimum = 0x80;
  } else if (lead >= 0xE0 && lead <= 0xEF) {
    extra = 2, cp = lead & 0x0F, minimum = 0x800;
  } else if (lead >= 0xF0 && lead <= 0xF4) {
    extra = 3, cp = lead & 0x07, minimum = 0x10000;
  }
  // All continuation bytes must lie inside the string before any of them is read.
  bool valid = extra > 0 && pos + extra < utf8.size();
  for (size_t i = 1; valid && i <= extra; ++i) {
    if (!isContinuation(byteAt(pos + i))) {
      valid = false;
    } else {
      cp = (cp << 6) | (byteAt(pos + i) & 0x3F);
    }
  }
  // Rejects overlong forms (E0 80 80 decodes to 0, below the 0x800 minimum), values past U+10FFFF
  // and UTF-16 surrogates.
  valid = valid && cp >= minimum && cp <= 0x10FFFF && !(cp >= 0xD800 && cp <= 0xDFFF);
  if (!valid) {
    // An invalid sequence consumes only its lead byte, so the bytes after it are decoded again
    // from their own position.
    ++pos;
    return Cp1252ToCodePoint(lead);
  }
  pos += extra + 1;
  return cp;
}

std::u32string Utf8Decode(const std::string& utf8) {
  std::u32string out;
  out.reserve(utf8.size());
  for (size_t pos = 0; pos < utf8.size();) out.push_back(Utf8Next(utf8, pos));
  return out;
}

void Utf8Append(std::string& out, char32_t cp) {
  if (cp > 0x10FFFF || (cp >= 0xD800 && cp <= 0xDFFF)) cp = 0xFFFD;
  if (cp < 0x80) {
    out.push_back(static_cast<char>(cp));
  } else if (cp < 0x800) {
    out.push_back(static_cast<char>(0xC0 | (cp >> 6)));
    out.push_back(static_cast<char>(0x80 | (cp & 0x3F)));
  } else if (cp < 0x10000) {
    out.push_back(static_cast<char>(0xE0 | (cp >> 12)));
    out.push_back(static_cast<char>(0x80 | ((cp >> 6) & 0x3F)));
    out.push_back(static_cast<char>(0x80 | (cp & 0x3F)));
  } else {
    out.push_back(static_cast<char>(0xF0 | (cp >> 18)));
    out.push_back(static_cast<char>(0x80 | ((cp >> 12) & 0x3F)));
    out.push_back(static_cast<char>(0x80 | ((cp >> 6) & 0x3F)));
    out.push_back(static_cast<char>(0x80 | (cp & 0x3F)));
  }
}

std::string Utf8Encode(const std::u32string& text) {
  std::string out;
  out.reserve(text.size());
  for (char32_t cp : text) Utf8Append(out, cp);
  return out;
}

std::string Utf8ToCp1252(const std::string& utf8) {
  std::string out;
  out.reserve(utf8.size());
  for (size_t pos = 0; pos < utf8.size();) {
    // ASCII is the same in both and most of any page: copy it a run at a time
    size_t ascii = pos;
    // Tests eight bytes at once for any high bit; the byte loop below finishes the run and any
    // tail shorter than eight bytes.
    for (uint64_t word; ascii + 8 <= utf8.size(); ascii += 8) {
      std::memcpy(&word, utf8.data() + ascii, 8);
      if (word & 0x8080808080808080ULL) break;
    }
    while (ascii < utf8.size() && static_cast<unsigned char>(utf8[ascii]) < 0x80) ++ascii;
    out.append(utf8, pos, ascii - pos);
    pos = ascii;
    if (pos == utf8.size()) break;
    const int byte = CodePointToCp1252(Utf8Next(utf8, pos));
    out.push_back(byte < 0 ? '?' : static_cast<char>(byte));
  }
  return out;
}

std::string Cp1252ToUtf8(const std::string& bytes) {
  std::string out;
  out.reserve(bytes.size() + bytes.size() / 8);
  for (unsigned char b : bytes) Utf8Append(out, Cp1252ToCodePoint(b));
  return out;
}

}  // namespace vb
