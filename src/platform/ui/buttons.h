#pragma once

#include <string>

#include "platform/ui/control.h"
#include "platform/ui/picture.h"

namespace ui {

// A command button. "&" in the caption marks the access key.
class CommandButton : public Control {
 public:
  CommandButton(Form& form, std::string name);

  bool Default() const { return default_; }
  // One default and one cancel button per form: setting one clears the others.
  void SetDefault(bool v);
  bool Cancel() const { return cancel_; }
  void SetCancel(bool v);
  bool Value() const { return false; }
  // Value = True clicks the button.
  void SetValue(bool v);

  bool Focusable() const override { return true; }
  bool IsDefaultButton() const override { return default_; }
  bool IsCancelButton() const override { return cancel_; }
  void DefaultKeyPress(int16_t keyAscii) override;
  void CopyFrom(const Control& other) override;

  UI_PROPERTY(std::string, Caption, caption_);
  UI_PROPERTY(int16_t, Style, style_) = 0;  // 1 graphical
  UI_PROPERTY(ui::Picture, Picture, picture_);
  UI_PROPERTY(ui::Picture, DisabledPicture, disabledPicture_);
  UI_PROPERTY(ui::Picture, DownPicture, downPicture_);
  UI_PROPERTY(int32_t, MaskColor, maskColor_) = 0xC0C0C0;
  UI_PROPERTY(bool, UseMaskColor, useMaskColor_) = false;

 private:
  bool default_ = false;
  bool cancel_ = false;
};

// Values of a check box.
constexpr int16_t vbUnchecked = 0;
constexpr int16_t vbChecked = 1;
constexpr int16_t vbGrayed = 2;

class CheckBox : public Control {
 public:
  CheckBox(Form& form, std::string name);

  int16_t Value() const { return value_; }
  // 0, 1 or 2 (else 380); a change raises Click.
  void SetValue(int16_t v);

  bool Focusable() const override { return true; }
  void UserClick() override;
  void DefaultKeyPress(int16_t keyAscii) override;
  void CopyFrom(const Control& other) override;

  UI_PROPERTY(std::string, Caption, caption_);
  UI_PROPERTY(int16_t, Alignment, alignment_) = 0;
  UI_PROPERTY(int16_t, Style, style_) = 0;
  UI_PROPERTY(std::string, DataField, dataField_);

 private:
  int16_t value_ = vbUnchecked;
};

// An option button; the option buttons of one container form a group.
class OptionButton : public Control {
 public:
  OptionButton(Form& form, std::string name);

  bool Value() const { return value_; }
  // True clears the group's other buttons and raises Click.
  void SetValue(bool v);

  bool Focusable() const override { return true; }
  void UserClick() override;
  void CopyFrom(const Control& other) override;

  UI_PROPERTY(std::string, Caption, caption_);
  UI_PROPERTY(int16_t, Alignment, alignment_) = 0;
  UI_PROPERTY(int16_t, Style, style_) = 0;

 private:
  bool value_ = false;
};

}  // namespace ui
