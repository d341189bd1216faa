#pragma once

#include <string>

#include "platform/ui/control.h"
#include "platform/ui/keyed_list.h"
#include "platform/vb/variant.h"

namespace ui {

class ImageList;

// Button styles and values.
constexpr int16_t tbrDefault = 0;
constexpr int16_t tbrCheck = 1;
constexpr int16_t tbrButtonGroup = 2;
constexpr int16_t tbrSeparator = 3;
constexpr int16_t tbrPlaceholder = 4;
constexpr int16_t tbrDropdown = 5;
constexpr int16_t tbrUnpressed = 0;
constexpr int16_t tbrPressed = 1;

class Toolbar;

class Button : public KeyedItem {
 public:
  explicit Button(Toolbar& owner) : owner_(&owner) {}
  Toolbar& Owner() const { return *owner_; }

  std::string Caption;
  std::string ToolTipText;
  std::string Description;
  int16_t Style = tbrDefault;
  vb::Variant Image;  // index or key in the toolbar's image list
  int16_t Value = tbrUnpressed;
  bool Enabled = true;
  bool Visible = true;
  bool MixedState = false;
  int32_t Width = 0;

 private:
  Toolbar* owner_;
};

class Buttons : public KeyedList<Button> {
 public:
  explicit Buttons(Toolbar& owner) : owner_(&owner) {}
  Button& Add(int32_t index = 0, const std::string& key = {}, const std::string& caption = {},
              int16_t style = tbrDefault, const vb::Variant& image = {});
  void Remove(int32_t index) { erase(index); }
  void Remove(const std::string& key) { erase((*this)(key).Index()); }
  void Clear() { clearItems(); }

 private:
  Toolbar* owner_;
};

class Toolbar : public Control {
 public:
  Toolbar(Form& form, std::string name);

  ui::Buttons& Buttons() { return buttons_; }
  const ui::Buttons& Buttons() const { return buttons_; }
  ui::ImageList* ImageList() const { return imageList_; }
  void SetImageList(ui::ImageList* list) {
    imageList_ = list;
    Changed("ImageList");
  }
  // A click on a button: a check button toggles, a group button presses
  // and releases the others of its group; then ButtonClick. Disabled or
  // hidden buttons and separators do nothing.
  void UserClickButton(Button& button);

  Event<Button&> OnButtonClick;

  UI_PROPERTY(int16_t, Style, style_) = 0;
  UI_PROPERTY(int16_t, Align, align_) = 1;  // top
  UI_PROPERTY(bool, ShowTips, showTips_) = true;
  UI_PROPERTY(int16_t, TextAlignment, textAlignment_) = 0;

 private:
  ui::Buttons buttons_{*this};
  ui::ImageList* imageList_ = nullptr;
};

}  // namespace ui
