/*
 * Tracks the selected tab of a TabStrip and the current page of an SSTab. The Tabs collection
 * keeps the strip's selected_ pointing at a tab it holds. The first tab added becomes selected,
 * removing the selected tab falls back to the first remaining one, and Clear leaves none. SSTab
 * keeps one Page per tab and checks every tab index through page. On a tab change it moves the
 * focus off controls that went out of sight, then raises Click.
 */
#include "platform/ui/tabs.h"

#include "platform/ui/form.h"
#include "platform/vb/error.h"

namespace ui {

bool Tab::Selected() const { return owner_->SelectedItem() == this; }

void Tab::SetSelected(bool v) {
  // Setting false does nothing; a tab loses its selection only when another is selected.
  if (v) owner_->SetSelectedItem(this);
}

Tab& Tabs::Add(int32_t index, const std::string& key, const std::string& caption,
               const vb::Variant& image) {
  auto t = std::make_shared<Tab>(*owner_);
  t->Caption = caption;
  t->Image = image;
  Tab& tab = insert(index, key, std::move(t));
  // The pointer is set directly here, so selecting the first tab raises no Click.
  if (!owner_->selected_) owner_->selected_ = &tab;
  return tab;
}

void Tabs::Remove(int32_t index) {
  auto removed = erase(index);
  // erase returns the removed tab, so its address can still be compared; the fallback raises no
  // Click.
  if (owner_->selected_ == removed.get()) owner_->selected_ = Count() ? &(*this)(1) : nullptr;
}

void Tabs::Clear() {
  clearItems();
  owner_->selected_ = nullptr;
}

TabStrip::TabStrip(Form& form, std::string name) : Control(form, std::move(name), "TabStrip") {}

void TabStrip::SetSelectedItem(Tab* tab) {
  if (tab == selected_) return;
  selected_ = tab;
  Changed("SelectedItem");
  // Click fires on every change, whether it comes from code or from a user click.
  OnClick();
}

void TabStrip::UserClickTab(Tab& tab) {
  detail::DispatchScope scope;
  int16_t cancel = 0;
  // A handler sets cancel to a nonzero value to keep the current tab.
  OnBeforeClick(cancel);
  if (cancel) return;
  SetSelectedItem(&tab);
}

SSTab::SSTab(Form& form, std::string name)
    : Control(form, std::move(name), "SSTab"), pages_(3) {
  for (size_t i = 0; i < pages_.size(); ++i) pages_[i].caption = "Tab " + std::to_string(i);
}

const SSTab::Page& SSTab::page(int16_t tab) const {
  if (tab < 0 || tab >= Tabs()) vb::Raise(vb::err::InvalidPropertyValue);
  return pages_[static_cast<size_t>(tab)];
}

void SSTab::SetTabs(int16_t count) {
  if (count < 1) vb::Raise(vb::err::InvalidPropertyValue);
  size_t old = pages_.size();
  pages_.resize(static_cast<size_t>(count));
  for (size_t i = old; i < pages_.size(); ++i) pages_[i].caption = "Tab " + std::to_string(i);
  // Shrinking below the current tab moves it to the last tab without Click; for example, tab 4
  // with count 3 becomes tab 2.
  if (tab_ >= count) tab_ = static_cast<int16_t>(count - 1);
  Changed("Tabs");
}

void SSTab::SetTab(int16_t tab) {
  // Called only for its range check, which raises InvalidPropertyValue outside 0 .. Tabs-1.
  page(tab);
  if (tab == tab_) return;
  int16_t previous = tab_;
  tab_ = tab;
  Changed("Tab");
  // The focus cannot stay on a control that went out of sight.
  Control* focused = Parent().ActiveControl();
  // This runs after tab_ has changed, so controls on the old page already report themselves as out
  // of sight.
  if (focused && !focused->EffectivelyVisible()) Parent().MoveFocus(nullptr);
  OnTabClick(previous);
}

std::string SSTab::TabCaption(int16_t tab) const { return page(tab).caption; }

void SSTab::SetTabCaption(int16_t tab, const std::string& caption) {
  page(tab);
  pages_[static_cast<size_t>(tab)].caption = caption;
  Changed("TabCaption");
}

bool SSTab::TabVisible(int16_t tab) const { return page(tab).visible; }

void SSTab::SetTabVisible(int16_t tab, bool visible) {
  page(tab);
  pages_[static_cast<size_t>(tab)].visible = visible;
  Changed("TabVisible");
}

bool SSTab::TabEnabled(int16_t tab) const { return page(tab).enabled; }

void SSTab::SetTabEnabled(int16_t tab, bool enabled) {
  page(tab);
  pages_[static_cast<size_t>(tab)].enabled = enabled;
  Changed("TabEnabled");
}

void SSTab::UserClickTab(int16_t tab) {
  const Page& p = page(tab);
  // A hidden or disabled page, or a disabled control, ignores the click silently, unlike SetTab,
  // which raises an error.
  if (!p.visible || !p.enabled || !EffectivelyEnabled()) return;
  detail::DispatchScope scope;
  SetTab(tab);
}

}  // namespace ui
