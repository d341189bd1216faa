#pragma once

#include <string>

#include "platform/ui/control.h"

namespace ui {

// A text box. Positions (SelStart, SelLength) count characters.
class TextBox : public Control {
 public:
  TextBox(Form& form, std::string name);

  const std::string& Text() const { return text_; }
  // Raises Change when the text differs; the caret goes to the start.
  void SetText(const std::string& text);
  int32_t SelStart() const { return selStart_; }
  // Negative raises 380; past the end goes to the end. Clears the selection.
  void SetSelStart(int32_t v);
  int32_t SelLength() const { return selLength_; }
  void SetSelLength(int32_t v);
  std::string SelText() const;
  // Replaces the selection; the caret goes after the new text.
  void SetSelText(const std::string& text);

  bool Focusable() const override { return true; }
  void DefaultKeyPress(int16_t keyAscii) override;
  void DefaultKeyDown(int16_t keyCode, int16_t shift) override;
  void CopyFrom(const Control& other) override;

  // A character typed by the user (through KeyPress): Locked and MaxLength
  // apply, the selection is replaced, Change follows.
  void TypeCharacter(const std::string& character);

  Event<> OnChange;

  UI_PROPERTY(int32_t, MaxLength, maxLength_) = 0;  // 0: no limit
  UI_PROPERTY(bool, Locked, locked_) = false;
  UI_PROPERTY(std::string, DataField, dataField_);
  UI_PROPERTY(std::string, PasswordChar, passwordChar_);
  UI_PROPERTY(bool, MultiLine, multiLine_) = false;
  UI_PROPERTY(int16_t, Alignment, alignment_) = 0;
  UI_PROPERTY(int16_t, ScrollBars, scrollBars_) = 0;
  UI_PROPERTY(int16_t, BorderStyle, borderStyle_) = 1;
  UI_PROPERTY(bool, HideSelection, hideSelection_) = true;

 protected:
  TextBox(Form& form, std::string name, std::string typeName);

 private:
  void replaceSelection(const std::string& text);
  std::string text_;
  int32_t selStart_ = 0;
  int32_t selLength_ = 0;
};

}  // namespace ui
