#pragma once

#include <string>

#include "platform/ui/control.h"

namespace ui {

class Label : public Control {
 public:
  Label(Form& form, std::string name);

  const std::string& Caption() const { return caption_; }
  // Raises Change when the caption differs; AutoSize fits the width to it.
  void SetCaption(const std::string& caption);
  void CopyFrom(const Control& other) override;

  Event<> OnChange;

  UI_PROPERTY(int16_t, Alignment, alignment_) = 0;
  UI_PROPERTY(int16_t, BorderStyle, borderStyle_) = 0;
  UI_PROPERTY(bool, AutoSize, autoSize_) = false;
  UI_PROPERTY(bool, WordWrap, wordWrap_) = false;
  UI_PROPERTY(int16_t, BackStyle, backStyle_) = 1;  // 0 transparent
  UI_PROPERTY(bool, UseMnemonic, useMnemonic_) = true;
  UI_PROPERTY(std::string, DataField, dataField_);

 private:
  std::string caption_;
};

// A frame: a captioned container.
class Frame : public Control {
 public:
  Frame(Form& form, std::string name);
  void CopyFrom(const Control& other) override;

  UI_PROPERTY(std::string, Caption, caption_);
  UI_PROPERTY(int16_t, BorderStyle, borderStyle_) = 1;
};

}  // namespace ui
