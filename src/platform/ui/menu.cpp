#include "platform/ui/menu.h"

#include <algorithm>

namespace ui {

Menu::Menu(Form& form, std::string name, Menu* parent)
    : Control(form, std::move(name), "Menu"), parent_(parent) {
  SetTabStop(false);
  if (!parent_) return;
  // An element loaded into a menu array goes after the array's last element.
  auto& siblings = parent_->items_;
  auto last = std::find_if(siblings.rbegin(), siblings.rend(),
                           [this](Menu* m) { return m->Name() == Name(); });
  siblings.insert(last == siblings.rend() ? siblings.end() : last.base(), this);
}

Menu::~Menu() {
  if (parent_) std::erase(parent_->items_, this);
  for (Menu* child : items_) child->parent_ = nullptr;
}

std::string Menu::PlainCaption() const {
  std::string out;
  for (size_t i = 0; i < caption_.size(); ++i) {
    if (caption_[i] == '&') {
      if (i + 1 < caption_.size() && caption_[i + 1] == '&') out += '&', ++i;
      continue;
    }
    out += caption_[i];
  }
  return out;
}

void Menu::UserClick() {
  if (EffectivelyVisible() && EffectivelyEnabled()) OnClick();
}

void Menu::CopyFrom(const Control& other) {
  Control::CopyFrom(other);
  const auto& o = dynamic_cast<const Menu&>(other);
  caption_ = o.caption_;
  checked_ = o.checked_;
  shortcut_ = o.shortcut_;
  // A loaded menu element is visible like its model.
  SetVisible(o.Visible());
}

}  // namespace ui
