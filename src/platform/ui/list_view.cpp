/*
 * A list view holding ListItems and ColumnHeaders, both keyed lists indexed from 1. Items,
 * sub-items and columns report back to their owning view. Edits that can affect the order call
 * orderChanged, which marks ListItems changed and, while Sorted is on, defers a Sort through
 * detail::Defer. The destructor cancels that deferred work. The User* methods play out user
 * actions inside a DispatchScope and raise the events in order.
 */
#include "platform/ui/list_view.h"

#include <algorithm>

#include "platform/ui/form.h"
#include "platform/ui/keys.h"
#include "platform/vb/error.h"
#include "platform/vb/text.h"

namespace ui {

ColumnHeader& ColumnHeaders::Add(int32_t index, const std::string& key, const std::string& text,
                                 int32_t width, int16_t alignment, const vb::Variant& icon) {
  auto c = std::make_shared<ColumnHeader>();
  c->Text = text;
  c->Width = width;
  c->Alignment = alignment;
  c->Icon = icon;
  ColumnHeader& ref = insert(index, key, std::move(c));
  owner_->Changed("ColumnHeaders");
  return ref;
}

void ColumnHeaders::Remove(int32_t index) {
  erase(index);
  owner_->Changed("ColumnHeaders");
}

void ColumnHeaders::Clear() {
  clearItems();
  owner_->Changed("ColumnHeaders");
}

ListSubItem& ListSubItems::Add(int32_t index, const std::string& key, const std::string& text,
                               const vb::Variant& reportIcon, const std::string& toolTipText) {
  auto s = std::make_shared<ListSubItem>();
  s->Text = text;
  s->ReportIcon = reportIcon;
  s->ToolTipText = toolTipText;
  ListSubItem& ref = insert(index, key, std::move(s));
  // A sub-item's text decides the order when SortKey names its column, so adding one goes through
  // the view's orderChanged.
  owner_->Owner().orderChanged();
  return ref;
}

void ListItem::SetText(const std::string& text) {
  if (text_ == text) return;
  text_ = text;
  owner_->orderChanged();
}

void ListItem::SetKey(const std::string& key) { owner_->items_.Rekey(*this, key); }

void ListItem::checkColumn(int32_t index) const {
  // The column count includes the first column, so valid sub-item indexes are 1..Count-1; with 3
  // columns, that is 1 and 2.
  if (index < 1 || index >= owner_->columns_.Count()) vb::Raise(vb::err::InvalidPropertyValue);
}

std::string ListItem::SubItems(int32_t index) const {
  checkColumn(index);
  // Sub-items not yet created read as "".
  return index <= subItems_.Count() ? subItems_(index).Text : std::string();
}

ListSubItem& ListItem::ListSubItemAt(int32_t index) {
  checkColumn(index);
  while (subItems_.Count() < index) subItems_.Add();
  return subItems_(index);
}

void ListItem::SetSubItems(int32_t index, const std::string& text) {
  ListSubItem& s = ListSubItemAt(index);
  if (s.Text == text) return;
  s.Text = text;
  owner_->orderChanged();
}

// Selection goes through the view, so single-select clears the other items.
void ListItem::SetSelected(bool v) { owner_->itemSelected(*this, v); }

void ListItem::SetChecked(bool v) {
  if (checked_ == v) return;
  checked_ = v;
  // Checking does not affect the order, so nothing is re-sorted.
  owner_->Changed("ListItems");
}

void ListItem::EnsureVisible() { owner_->Changed("EnsureVisible"); }

ListItem& ListItems::Add(int32_t index, const std::string& key, const std::string& text,
                         const vb::Variant& icon, const vb::Variant& smallIcon) {
  auto item = std::make_shared<ListItem>(*owner_);
  item->text_ = text;
  item->Icon = icon;
  item->SmallIcon = smallIcon;
  ListItem& ref = insert(index, key, std::move(item));
  owner_->orderChanged();
  return ref;
}

void ListItems::Remove(int32_t index) {
  // erase hands back the removed item, and its flag is cleared so a kept reference no longer reads
  // as selected.
  auto removed = erase(index);
  removed->selected_ = false;
  owner_->Changed("ListItems");
}

void ListItems::Clear() {
  clearItems();
  owner_->Changed("ListItems");
}

ListView::ListView(Form& form, std::string name) : Control(form, std::move(name), "ListView") {
  SetBackColor(vbWindowBackground);
  SetForeColor(vbWindowText);
}

// A deferred Sort captures this; cancelling it keeps it from running after destruction.
ListView::~ListView() { detail::CancelDeferred(this); }

// Returns the first selected item in list order. With MultiSelect, later items may be selected as
// well.
ListItem* ListView::SelectedItem() const {
  for (const auto& item : items_)
    if (item->selected_) return item.get();
  return nullptr;
}

void ListView::SetSelectedItem(ListItem* item) {
  // nullptr clears every item's selection.
  if (!item) {
    for (const auto& i : items_) i->selected_ = false;
    Changed("SelectedItem");
    return;
  }
  itemSelected(*item, true);
}

void ListView::itemSelected(ListItem& item, bool selected) {
  // Without MultiSelect, selecting an item first clears all others. Deselecting touches only the
  // given item.
  if (selected && !multiSelect_)
    for (const auto& i : items_) i->selected_ = false;
  item.selected_ = selected;
  Changed("SelectedItem");
}

void ListView::SetSorted(bool v) {
  sorted_ = v;
  Changed("Sorted");
  // Turning Sorted on sorts at once; turning it off keeps the current order.
  if (v) Sort();
}

void ListView::SetSortKey(int16_t v) {
  if (v < 0) vb::Raise(vb::err::InvalidPropertyValue);
  sortKey_ = v;
  if (sorted_) Sort();
}

void ListView::SetSortOrder(int16_t v) {
  if (v != lvwAscending && v != lvwDescending) vb::Raise(vb::err::InvalidPropertyValue);
  sortOrder_ = v;
  if (sorted_) Sort();
}

void ListView::orderChanged() {
  Changed("ListItems");
  if (sorted_) detail::Defer(this, [this] { Sort(); });
}

void ListView::Sort() {
  // SortKey 0 uses the item's text. A key past the item's sub-items compares as "" (for example,
  // SortKey 2 on an item with one sub-item). The static empty string lets the lambda return a
  // reference.
  auto text = [this](const ListItem& item) -> const std::string& {
    static const std::string none;
    if (sortKey_ == 0) return item.text_;
    return sortKey_ <= item.subItems_.Count() ? item.subItems_(sortKey_).Text : none;
  };
  auto& all = items_.items();
  // stable_sort keeps rows with equal text in their current order. Descending flips the
  // comparison.
  std::stable_sort(all.begin(), all.end(), [&](const auto& a, const auto& b) {
    int c = vb::StrComp(text(*a), text(*b), vb::CompareMethod::Text);
    return sortOrder_ == lvwAscending ? c < 0 : c > 0;
  });
  // Refreshes each item's Index after the reorder.
  items_.renumber();
  Changed("ListItems");
}

void ListView::DefaultKeyDown(int16_t k, int16_t) {
  if (items_.Count() == 0) return;
  ListItem* current = SelectedItem();
  // With nothing selected, at is 0, so Down, Up (max(1,-1)) and Home all select item 1. Down on
  // the last item leaves next equal to at and returns with no ItemClick.
  int32_t at = current ? current->Index() : 0;
  int32_t next = at;
  if (k == vbKeyDown) next = std::min(items_.Count(), at + 1);
  if (k == vbKeyUp) next = std::max(1, at - 1);
  if (k == vbKeyHome) next = 1;
  if (k == vbKeyEnd) next = items_.Count();
  if (next == at || next < 1) return;
  ListItem& item = items_(next);
  itemSelected(item, true);
  OnItemClick(item);
}

void ListView::UserClickItem(ListItem& item) {
  detail::DispatchScope scope;
  // A click on a view that cannot take focus is dropped without raising any event.
  if (!HasFocus() && !Parent().MoveFocus(this)) return;
  // The order follows a real click: MouseDown, selection, MouseUp, ItemClick, then Click.
  OnMouseDown(vbLeftButton, 0, 0, 0);
  itemSelected(item, true);
  OnMouseUp(vbLeftButton, 0, 0, 0);
  OnItemClick(item);
  OnClick();
}

void ListView::UserDblClickItem(ListItem& item) {
  detail::DispatchScope scope;
  // The whole click sequence runs first, then DblClick.
  UserClickItem(item);
  OnDblClick();
}

void ListView::UserCheckItem(ListItem& item, bool checked) {
  detail::DispatchScope scope;
  item.SetChecked(checked);
  OnItemCheck(item);
}

void ListView::UserClickColumn(ColumnHeader& column) {
  detail::DispatchScope scope;
  OnColumnClick(column);
}

bool ListView::UserEditLabel(ListItem& item, std::string newText) {
  detail::DispatchScope scope;
  // Any nonzero LabelEdit turns editing off.
  if (labelEdit_ != 0) return false;
  itemSelected(item, true);
  // Both events share cancel, and either handler may set it. AfterLabelEdit receives newText by
  // reference, so it can change the text that SetText stores.
  int16_t cancel = 0;
  OnBeforeLabelEdit(cancel);
  if (cancel) return false;
  OnAfterLabelEdit(cancel, newText);
  if (cancel) return false;
  item.SetText(newText);
  return true;
}

}  // namespace ui
