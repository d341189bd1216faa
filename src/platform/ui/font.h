#pragma once

#include <string>

namespace ui {

// A control's or form's font.
struct Font {
  std::string Name = "MS Sans Serif";
  double Size = 8.25;
  bool Bold = false;
  bool Italic = false;
  bool Underline = false;
  bool Strikethrough = false;

  friend bool operator==(const Font&, const Font&) = default;
};

// Width and height in twips of a text in a font. The metric is a model of
// "MS Sans Serif" 8.25 at 96 dots per inch (15 twips per pixel), scaled by the
// point size for other sizes, whatever the font's name:
//   2 px  i j l I ' . , : ; ! |      3 px  space f r t ( ) [ ] { } / \ - " *
//   5 px  other lower-case letters   8 px  m w
//   6 px  digits and other signs     7 px  upper-case letters
//   9 px  M W @ %
// Bold adds one pixel per character. A text of several lines (CR LF or LF)
// measures its widest line; its height is one line height (13 px at 8.25 pt)
// per line.
int32_t TextWidthTwips(const std::string& text, const Font& font);
int32_t TextHeightTwips(const std::string& text, const Font& font);

}  // namespace ui
