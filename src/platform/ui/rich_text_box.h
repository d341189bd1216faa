#pragma once

#include <string>

#include "platform/ui/text_box.h"

namespace ui {

constexpr int16_t rtfRTF = 0;
constexpr int16_t rtfText = 1;

// A rich text box. The model keeps plain text; the selection's character
// formats are kept as properties for a backend to apply. TextRTF reads the
// text as a minimal RTF document and, when set, takes the text out of one.
class RichTextBox : public TextBox {
 public:
  RichTextBox(Form& form, std::string name);

  std::string TextRTF() const;
  void SetTextRTF(const std::string& rtf);
  // Reads or writes a file: rtfText as Windows-1252 text, rtfRTF as RTF.
  void LoadFile(const std::string& path, int16_t fileType = rtfRTF);
  void SaveFile(const std::string& path, int16_t fileType = rtfRTF) const;
  // Position (from 0) of the first occurrence from start on, -1 when none;
  // the text found becomes the selection.
  int32_t Find(const std::string& text, int32_t start = 0);

  UI_PROPERTY(bool, SelBold, selBold_) = false;
  UI_PROPERTY(bool, SelItalic, selItalic_) = false;
  UI_PROPERTY(bool, SelUnderline, selUnderline_) = false;
  UI_PROPERTY(int32_t, SelColor, selColor_) = vbBlack;
  UI_PROPERTY(std::string, SelFontName, selFontName_);
  UI_PROPERTY(double, SelFontSize, selFontSize_) = 0;
  UI_PROPERTY(int16_t, SelAlignment, selAlignment_) = 0;
};

}  // namespace ui
