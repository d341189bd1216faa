#pragma once

#include <cstdint>
#include <map>
#include <string>
#include <vector>

#include "platform/ui/control.h"

namespace ui {

// A menu item: a top-level menu (no parent), a submenu or an item. A caption
// of "-" makes a separator; "&" marks the access key.
class Menu : public Control {
 public:
  Menu(Form& form, std::string name, Menu* parent = nullptr);
  ~Menu() override;

  Menu* ParentMenu() const { return parent_; }
  // Children in display order.
  const std::vector<Menu*>& Items() const { return items_; }
  bool IsSeparator() const { return caption_ == "-"; }
  // The caption without its access-key "&".
  std::string PlainCaption() const;

  // A menu array keeps its design place among its siblings, although its
  // elements are made later, in the form's constructor.
  static void ArrayDeclared(Form& form, const std::string& name, Menu* parent);

  // A click on an item runs its Click when it is visible and enabled.
  void UserClick() override;
  void CopyFrom(const Control& other) override;

  UI_PROPERTY(std::string, Caption, caption_);
  UI_PROPERTY(bool, Checked, checked_) = false;
  UI_PROPERTY(std::string, Shortcut, shortcut_);
  UI_PROPERTY(bool, WindowList, windowList_) = false;

 private:
  Menu* parent_;
  std::vector<Menu*> items_;
  int64_t order_ = 0;
  std::map<std::string, int64_t> reserved_;
};

}  // namespace ui
