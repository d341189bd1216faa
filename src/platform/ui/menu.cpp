#include "platform/ui/menu.h"

#include <algorithm>

namespace ui {
namespace {
int64_t nextOrder() {
  static int64_t order = 0;
  return ++order;
}
}  // namespace

Menu::Menu(Form& form, std::string name, Menu* parent)
    : Control(form, std::move(name), "Menu"), parent_(parent) {
  SetTabStop(false);
  if (!parent_) return;
  // Siblings stand in design order; the elements of an array share its place,
  // a loaded element going after the array's last one.
  auto reserved = parent_->reserved_.find(Name());
  order_ = reserved != parent_->reserved_.end() ? reserved->second : nextOrder();
  auto& siblings = parent_->items_;
  auto at = std::find_if(siblings.begin(), siblings.end(),
                         [this](Menu* m) { return m->order_ > order_; });
  siblings.insert(at, this);
}

void Menu::ArrayDeclared(Form&, const std::string& name, Menu* parent) {
  if (parent) parent->reserved_[name] = nextOrder();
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
