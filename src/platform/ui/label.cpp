/*
 * Label and Frame controls built on Control. Both constructors turn off tab stops, and each
 * CopyFrom copies the base state before its own properties. SetCaption is the only setter here
 * with side effects.
 */
#include "platform/ui/label.h"

namespace ui {

Label::Label(Form& form, std::string name) : Control(form, std::move(name), "Label") {
  SetTabStop(false);
}

void Label::SetCaption(const std::string& caption) {
  // An equal caption returns early, so neither Changed nor Change fires.
  if (caption_ == caption) return;
  caption_ = caption;
  Changed("Caption");
  // AutoSize resizes only while WordWrap is off, measuring the new caption in twips with the
  // current font.
  if (autoSize_ && !wordWrap_) SetWidth(TextWidthTwips(caption_, Font()));
  OnChange();
}

void Label::CopyFrom(const Control& other) {
  Control::CopyFrom(other);
  // A reference dynamic_cast throws std::bad_cast when other is not a Label.
  const auto& o = dynamic_cast<const Label&>(other);
  caption_ = o.caption_;
  alignment_ = o.alignment_;
  borderStyle_ = o.borderStyle_;
  autoSize_ = o.autoSize_;
  wordWrap_ = o.wordWrap_;
  backStyle_ = o.backStyle_;
  useMnemonic_ = o.useMnemonic_;
  dataField_ = o.dataField_;
}

Frame::Frame(Form& form, std::string name) : Control(form, std::move(name), "Frame") {
  SetTabStop(false);
}

void Frame::CopyFrom(const Control& other) {
  Control::CopyFrom(other);
  const auto& o = dynamic_cast<const Frame&>(other);
  caption_ = o.caption_;
  borderStyle_ = o.borderStyle_;
}

}  // namespace ui
