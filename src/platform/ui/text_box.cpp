/*
 * Keeps a text box's text and selection and carries out typing and editing keys on them. Every
 * edit goes through replaceSelection. It splices the text around the selection and moves the caret
 * after the inserted text. It raises Change only when the text really differs. Positions count
 * characters through the vb string helpers.
 */
#include "platform/ui/text_box.h"

#include <algorithm>

#include "platform/ui/keys.h"
#include "platform/vb/error.h"
#include "platform/vb/text.h"

namespace ui {

TextBox::TextBox(Form& form, std::string name) : TextBox(form, std::move(name), "TextBox") {}

TextBox::TextBox(Form& form, std::string name, std::string typeName)
    : Control(form, std::move(name), std::move(typeName)) {
  SetBackColor(vbWindowBackground);
  SetForeColor(vbWindowText);
}

void TextBox::SetText(const std::string& text) {
  // The caret resets even when the text is unchanged.
  selStart_ = 0;
  selLength_ = 0;
  if (text_ == text) return;
  text_ = text;
  Changed("Text");
  OnChange();
}

void TextBox::SetSelStart(int32_t v) {
  if (v < 0) vb::Raise(vb::err::InvalidPropertyValue);
  // For example, with a text of 5 characters, SelStart 9 becomes 5.
  selStart_ = std::min(v, vb::Len(text_));
  selLength_ = 0;
  Changed("SelStart");
}

void TextBox::SetSelLength(int32_t v) {
  if (v < 0) vb::Raise(vb::err::InvalidPropertyValue);
  // The length is clipped to what lies after SelStart; for example, text 5, SelStart 3 and
  // SelLength 10 give 2.
  selLength_ = std::min(v, vb::Len(text_) - selStart_);
  Changed("SelLength");
}

std::string TextBox::SelText() const {
  return selLength_ > 0 ? vb::Mid(text_, selStart_ + 1, selLength_) : std::string();
}

void TextBox::replaceSelection(const std::string& text) {
  // Left and Mid count from 1, so Mid at selStart_ + selLength_ + 1 starts just after the
  // selection.
  std::string before = vb::Left(text_, selStart_);
  std::string after = vb::Mid(text_, selStart_ + selLength_ + 1);
  std::string next = before + text + after;
  // The caret moves even when the result equals the old text and no Change fires.
  selStart_ += vb::Len(text);
  selLength_ = 0;
  if (next == text_) return;
  text_ = std::move(next);
  Changed("Text");
  OnChange();
}

void TextBox::SetSelText(const std::string& text) { replaceSelection(text); }

void TextBox::TypeCharacter(const std::string& character) {
  if (locked_) return;
  // The selected characters are subtracted first; for example, with MaxLength 5, a text of 5 and
  // one character selected, 5 - 1 + 1 = 5 passes.
  if (maxLength_ > 0 && vb::Len(text_) - selLength_ + vb::Len(character) > maxLength_) return;
  replaceSelection(character);
}

void TextBox::DefaultKeyPress(int16_t a) {
  if (locked_) return;
  if (a == 8) {
    // With no selection, backspace selects the character before the caret; at the start it removes
    // nothing.
    if (selLength_ == 0 && selStart_ > 0) {
      --selStart_;
      selLength_ = 1;
    }
    replaceSelection("");
    return;
  }
  if (a == 13) {
    // Enter inserts a line break only in a multi-line box, and MaxLength applies to it as to any
    // character.
    if (multiLine_) TypeCharacter("\r\n");
    return;
  }
  // All other control characters are ignored.
  if (a < 32) return;
  TypeCharacter(vb::Chr(a));
}

void TextBox::DefaultKeyDown(int16_t k, int16_t) {
  int32_t len = vb::Len(text_);
  switch (k) {
    case vbKeyDelete:
      if (locked_) return;
      // Delete at the end with no selection removes nothing.
      if (selLength_ == 0 && selStart_ < len) selLength_ = 1;
      replaceSelection("");
      return;
    case vbKeyLeft: selStart_ = std::max(0, selStart_ - 1); break;
    // Right moves one past the end of the selection; for example, SelStart 2 with SelLength 3 goes
    // to 6, capped at the text length.
    case vbKeyRight: selStart_ = std::min(len, selStart_ + selLength_ + 1); break;
    case vbKeyHome: selStart_ = 0; break;
    case vbKeyEnd: selStart_ = len; break;
    default: return;
  }
  // The movement keys collapse the selection; any other key has already returned without
  // notifying.
  selLength_ = 0;
  Changed("SelStart");
}

void TextBox::CopyFrom(const Control& other) {
  Control::CopyFrom(other);
  // Throws std::bad_cast when other is not a TextBox; the selection is not copied.
  const auto& o = dynamic_cast<const TextBox&>(other);
  text_ = o.text_;
  maxLength_ = o.maxLength_;
  locked_ = o.locked_;
  dataField_ = o.dataField_;
  passwordChar_ = o.passwordChar_;
  multiLine_ = o.multiLine_;
  alignment_ = o.alignment_;
  scrollBars_ = o.scrollBars_;
  borderStyle_ = o.borderStyle_;
  hideSelection_ = o.hideSelection_;
}

}  // namespace ui
