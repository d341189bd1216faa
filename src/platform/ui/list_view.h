#pragma once

#include <string>
#include <vector>

#include "platform/ui/control.h"
#include "platform/ui/keyed_list.h"
#include "platform/vb/variant.h"

namespace ui {

class ImageList;
class ListView;

constexpr int16_t lvwIcon = 0;
constexpr int16_t lvwSmallIcon = 1;
constexpr int16_t lvwList = 2;
constexpr int16_t lvwReport = 3;
constexpr int16_t lvwAscending = 0;
constexpr int16_t lvwDescending = 1;
constexpr int16_t lvwColumnLeft = 0;
constexpr int16_t lvwColumnRight = 1;
constexpr int16_t lvwColumnCenter = 2;

class ColumnHeader : public KeyedItem {
 public:
  std::string Text;
  int32_t Width = 1440;
  int16_t Alignment = lvwColumnLeft;
  vb::Variant Icon;
  // The sub-item a column shows: 0 for the first column (the item's text).
  int32_t SubItemIndex() const { return Index() - 1; }
};

class ColumnHeaders : public KeyedList<ColumnHeader> {
 public:
  explicit ColumnHeaders(ListView& owner) : owner_(&owner) {}
  ColumnHeader& Add(int32_t index = 0, const std::string& key = {}, const std::string& text = {},
                    int32_t width = 1440, int16_t alignment = lvwColumnLeft,
                    const vb::Variant& icon = {});
  void Remove(int32_t index);
  void Remove(const std::string& key) { Remove((*this)(key).Index()); }
  void Clear();

 private:
  ListView* owner_;
};

class ListSubItem : public KeyedItem {
 public:
  std::string Text;
  bool Bold = false;
  int32_t ForeColor = vbWindowText;
  std::string ToolTipText;
  vb::Variant ReportIcon;
};

class ListItem;

// The sub-items of one item (ListSubItems), from 1.
class ListSubItems : public KeyedList<ListSubItem> {
 public:
  explicit ListSubItems(ListItem& owner) : owner_(&owner) {}
  ListSubItem& Add(int32_t index = 0, const std::string& key = {}, const std::string& text = {},
                   const vb::Variant& reportIcon = {}, const std::string& toolTipText = {});
  void Remove(int32_t index) { erase(index); }

 private:
  friend class ListItem;
  ListItem* owner_;
};

// A row of a list view. Texts of the other columns are sub-items 1 .. the
// number of columns less one.
class ListItem : public KeyedItem {
 public:
  explicit ListItem(ListView& owner) : owner_(&owner), subItems_(*this) {}

  ListView& Owner() const { return *owner_; }
  const std::string& Text() const { return text_; }
  void SetText(const std::string& text);
  void SetKey(const std::string& key);
  // 380 for a column the list does not have.
  std::string SubItems(int32_t index) const;
  void SetSubItems(int32_t index, const std::string& text);
  ui::ListSubItems& ListSubItems() { return subItems_; }
  // The sub-item of a column, created when it is not there yet.
  ListSubItem& ListSubItemAt(int32_t index);

  bool Selected() const { return selected_; }
  void SetSelected(bool v);
  bool Checked() const { return checked_; }
  void SetChecked(bool v);
  void EnsureVisible();

  bool Bold = false;
  int32_t ForeColor = vbWindowText;
  bool Ghosted = false;
  vb::Variant Icon;
  vb::Variant SmallIcon;
  std::string ToolTipText;

 private:
  friend class ListView;
  friend class ListItems;
  void checkColumn(int32_t index) const;
  ListView* owner_;
  std::string text_;
  ui::ListSubItems subItems_;
  bool selected_ = false;
  bool checked_ = false;
};

class ListItems : public KeyedList<ListItem> {
 public:
  explicit ListItems(ListView& owner) : owner_(&owner) {}
  ListItem& Add(int32_t index = 0, const std::string& key = {}, const std::string& text = {},
                const vb::Variant& icon = {}, const vb::Variant& smallIcon = {});
  void Remove(int32_t index);
  void Remove(const std::string& key) { Remove((*this)(key).Index()); }
  void Clear();

 private:
  friend class ListView;
  ListView* owner_;
};

// A list view. With Sorted on, the rows are kept in order of the text of
// column SortKey (0: the item's text), without regard to case; the order is
// restored once the running event has finished (or at DoEvents), as the
// control re-sorts when it next handles its messages.
class ListView : public Control {
 public:
  ListView(Form& form, std::string name);
  ~ListView() override;

  ui::ListItems& ListItems() { return items_; }
  const ui::ListItems& ListItems() const { return items_; }
  ui::ColumnHeaders& ColumnHeaders() { return columns_; }
  const ui::ColumnHeaders& ColumnHeaders() const { return columns_; }
  // The selected (focused) item; nullptr for none.
  ListItem* SelectedItem() const;
  void SetSelectedItem(ListItem* item);

  bool Sorted() const { return sorted_; }
  void SetSorted(bool v);
  int16_t SortKey() const { return sortKey_; }
  void SetSortKey(int16_t v);
  int16_t SortOrder() const { return sortOrder_; }
  void SetSortOrder(int16_t v);
  // Sorts now by the current key and order.
  void Sort();

  ui::ImageList* Icons() const { return icons_; }
  void SetIcons(ui::ImageList* list) { icons_ = list; }
  ui::ImageList* SmallIcons() const { return smallIcons_; }
  void SetSmallIcons(ui::ImageList* list) { smallIcons_ = list; }
  ui::ImageList* ColumnHeaderIcons() const { return headerIcons_; }
  void SetColumnHeaderIcons(ui::ImageList* list) { headerIcons_ = list; }

  bool Focusable() const override { return true; }
  void DefaultKeyDown(int16_t keyCode, int16_t shift) override;

  // --- User actions.
  void UserClickItem(ListItem& item);
  void UserDblClickItem(ListItem& item);
  void UserCheckItem(ListItem& item, bool checked);
  void UserClickColumn(ColumnHeader& column);
  // Label editing: BeforeLabelEdit may cancel, AfterLabelEdit may cancel or
  // change the new text. True when the item's text changed.
  bool UserEditLabel(ListItem& item, std::string newText);

  Event<ListItem&> OnItemClick;
  Event<ListItem&> OnItemCheck;
  Event<ColumnHeader&> OnColumnClick;
  Event<int16_t&> OnBeforeLabelEdit;               // Cancel
  Event<int16_t&, std::string&> OnAfterLabelEdit;  // Cancel, NewString

  UI_PROPERTY(int16_t, View, view_) = lvwIcon;
  UI_PROPERTY(bool, MultiSelect, multiSelect_) = false;
  UI_PROPERTY(bool, Checkboxes, checkboxes_) = false;
  UI_PROPERTY(int16_t, LabelEdit, labelEdit_) = 0;  // lvwAutomatic
  UI_PROPERTY(bool, FullRowSelect, fullRowSelect_) = false;
  UI_PROPERTY(bool, GridLines, gridLines_) = false;
  UI_PROPERTY(bool, HideSelection, hideSelection_) = true;
  UI_PROPERTY(bool, HideColumnHeaders, hideColumnHeaders_) = false;
  UI_PROPERTY(bool, LabelWrap, labelWrap_) = true;

 private:
  friend class ListItem;
  friend class ui::ListItems;
  friend class ui::ColumnHeaders;
  friend class ui::ListSubItems;
  // Something that decides the order changed.
  void orderChanged();
  void itemSelected(ListItem& item, bool selected);

  ui::ListItems items_{*this};
  ui::ColumnHeaders columns_{*this};
  bool sorted_ = false;
  int16_t sortKey_ = 0;
  int16_t sortOrder_ = lvwAscending;
  ui::ImageList* icons_ = nullptr;
  ui::ImageList* smallIcons_ = nullptr;
  ui::ImageList* headerIcons_ = nullptr;
};

}  // namespace ui
