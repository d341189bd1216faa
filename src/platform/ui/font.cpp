/*
 * Measures text with a fixed table of pixel widths per character, scaled by point size and turned
 * into twips at 15 per pixel. Both public functions first split the text into lines; width takes
 * the widest line and height counts lines.
 */
#include "platform/ui/font.h"

#include <algorithm>
#include <cmath>
#include <cstdint>
#include <string_view>
#include <vector>

#include "platform/vb/encoding.h"

namespace ui {
namespace {

constexpr int kTwipsPerPixel = 15;
constexpr double kBaseSize = 8.25;
constexpr int kBaseLinePixels = 13;

// The set lookups run before the letter ranges, so 'i' gets 2 and not the 5 of other lower-case
// letters.
int basePixels(char32_t c) {
  static constexpr std::u32string_view narrow = U"ijlI'.,:;!|";
  static constexpr std::u32string_view thin = U" frt()[]{}/\\-\"*";
  static constexpr std::u32string_view wide = U"MW@%";
  if (narrow.find(c) != std::u32string_view::npos) return 2;
  if (thin.find(c) != std::u32string_view::npos) return 3;
  if (wide.find(c) != std::u32string_view::npos) return 9;
  if (c == U'm' || c == U'w') return 8;
  if (c >= U'a' && c <= U'z') return 5;
  if (c >= U'A' && c <= U'Z') return 7;
  if (c >= U'0' && c <= U'9') return 6;
  // Accented Latin letters: lower case 0xDF-0xFF, upper case 0xC0-0xDE.
  if (c >= 0xDF && c <= 0xFF) return 5;
  if (c >= 0xC0 && c <= 0xDE) return 7;
  return 6;
}

int linePixels(const std::u32string& line, const Font& font) {
  double px = 0;
  for (char32_t c : line) px += basePixels(c) + (font.Bold ? 1 : 0);
  // Rounding happens once per line, after scaling: "Hi" is 7 + 2 = 9 px at 8.25 pt, 11 px bold,
  // and 18 px at 16.5 pt.
  return static_cast<int>(std::lround(px * font.Size / kBaseSize));
}

// Empty text is one empty line, and a trailing LF adds an empty line that counts toward the
// height.
std::vector<std::u32string> lines(const std::string& text) {
  std::vector<std::u32string> out(1);
  for (char32_t c : vb::Utf8Decode(text)) {
    if (c == U'\r') continue;
    if (c == U'\n') {
      out.emplace_back();
      continue;
    }
    out.back().push_back(c);
  }
  return out;
}

}  // namespace

int32_t TextWidthTwips(const std::string& text, const Font& font) {
  int widest = 0;
  for (const auto& line : lines(text)) widest = std::max(widest, linePixels(line, font));
  return widest * kTwipsPerPixel;
}

int32_t TextHeightTwips(const std::string& text, const Font& font) {
  int linePx = static_cast<int>(std::lround(kBaseLinePixels * font.Size / kBaseSize));
  return static_cast<int32_t>(lines(text).size()) * linePx * kTwipsPerPixel;
}

}  // namespace ui
