#pragma once

#include <string>
#include <vector>

#include "platform/ui/control.h"
#include "platform/ui/keyed_list.h"
#include "platform/vb/variant.h"

namespace ui {

class TabStrip;

class Tab : public KeyedItem {
 public:
  explicit Tab(TabStrip& owner) : owner_(&owner) {}
  std::string Caption;
  std::string ToolTipText;
  vb::Variant Image;
  bool Selected() const;
  // Selecting a tab makes it the strip's current tab (Click follows).
  void SetSelected(bool v);

 private:
  TabStrip* owner_;
};

class Tabs : public KeyedList<Tab> {
 public:
  explicit Tabs(TabStrip& owner) : owner_(&owner) {}
  Tab& Add(int32_t index = 0, const std::string& key = {}, const std::string& caption = {},
           const vb::Variant& image = {});
  void Remove(int32_t index);
  void Remove(const std::string& key) { Remove((*this)(key).Index()); }
  void Clear();

 private:
  TabStrip* owner_;
};

// The common controls' tab strip: tabs without pages of their own; the form
// shows and hides controls on Click. It starts without tabs.
class TabStrip : public Control {
 public:
  TabStrip(Form& form, std::string name);

  ui::Tabs& Tabs() { return tabs_; }
  const ui::Tabs& Tabs() const { return tabs_; }
  Tab* SelectedItem() const { return selected_; }
  // Raises BeforeClick (Cancel) when the user clicks, then Click.
  void SetSelectedItem(Tab* tab);
  void UserClickTab(Tab& tab);

  bool Focusable() const override { return true; }

  Event<int16_t&> OnBeforeClick;  // Cancel

 private:
  friend class Tab;
  friend class ui::Tabs;
  ui::Tabs tabs_{*this};
  Tab* selected_ = nullptr;
};

// The tabbed dialog: numbered tabs (from 0), each a page holding the controls
// placed on it (SetContainer(&tab, page)); only the current page's controls
// are in sight.
class SSTab : public Control {
 public:
  SSTab(Form& form, std::string name);

  int16_t Tabs() const { return static_cast<int16_t>(pages_.size()); }
  void SetTabs(int16_t count);
  // The current tab; 380 outside 0 .. Tabs-1. A change raises Click with the
  // previous tab.
  int16_t Tab() const { return tab_; }
  void SetTab(int16_t tab);
  std::string TabCaption(int16_t tab) const;
  void SetTabCaption(int16_t tab, const std::string& caption);
  bool TabVisible(int16_t tab) const;
  void SetTabVisible(int16_t tab, bool visible);
  bool TabEnabled(int16_t tab) const;
  void SetTabEnabled(int16_t tab, bool enabled);
  // The current tab's caption.
  std::string Caption() const { return TabCaption(tab_); }
  void SetCaption(const std::string& caption) { SetTabCaption(tab_, caption); }
  // A click on a tab: nothing when it is hidden or disabled.
  void UserClickTab(int16_t tab);

  bool Focusable() const override { return true; }
  bool ShowsTab(int16_t tab) const override { return tab == tab_; }

  Event<int16_t> OnTabClick;  // PreviousTab (the control's Click event)

  UI_PROPERTY(int16_t, TabsPerRow, tabsPerRow_) = 3;
  UI_PROPERTY(int16_t, Style, style_) = 0;
  UI_PROPERTY(int32_t, TabHeight, tabHeight_) = 300;

 private:
  struct Page {
    std::string caption;
    bool visible = true;
    bool enabled = true;
  };
  const Page& page(int16_t tab) const;
  std::vector<Page> pages_;
  int16_t tab_ = 0;
};

}  // namespace ui
