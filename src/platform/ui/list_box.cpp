/*
 * List controls keep their items as text, data and selected records, together with a current index
 * (-1 for none) and the index of the last added item. Each edit keeps listIndex_ on the same item
 * as items shift around it, and reports the change through Changed. A change of the current item
 * calls the currentItemChanged hook. ComboBox overrides that hook to copy the item's text into
 * Text. Bad indexes raise runtime errors through vb::Raise.
 */
#include "platform/ui/list_box.h"

#include <algorithm>

#include "platform/ui/keys.h"
#include "platform/vb/error.h"
#include "platform/vb/text.h"

namespace ui {

ListControl::ListControl(Form& form, std::string name, std::string typeName)
    : Control(form, std::move(name), std::move(typeName)) {
  SetBackColor(vbWindowBackground);
  SetForeColor(vbWindowText);
}

void ListControl::checkIndex(int32_t index, int32_t error) const {
  if (index < 0 || index >= ListCount()) vb::Raise(error);
}

std::string ListControl::List(int32_t index) const {
  // Unlike the other accessors, List does not raise for an out-of-range index. The Text of ListBox
  // and ComboBox relies on this when listIndex_ is -1.
  if (index < 0 || index >= ListCount()) return {};
  return items_[static_cast<size_t>(index)].text;
}

void ListControl::SetList(int32_t index, const std::string& text) {
  checkIndex(index, vb::err::InvalidPropertyIndex);
  items_[static_cast<size_t>(index)].text = text;
  Changed("List");
}

void ListControl::SetListIndex(int32_t index) {
  // -1 is accepted and clears the current item. An equal index returns early, so Click fires only
  // on a real change, after the hook has run.
  if (index < -1 || index >= ListCount()) vb::Raise(vb::err::InvalidPropertyValue);
  if (index == listIndex_) return;
  listIndex_ = index;
  Changed("ListIndex");
  currentItemChanged();
  OnClick();
}

void ListControl::AddItem(const std::string& text, int32_t index) {
  if (index < -1 || index > ListCount()) vb::Raise(vb::err::InvalidCall);
  if (index == -1) {
    index = ListCount();
    // Only appends are sorted; an explicit index is used as given. The new text goes before the
    // first item that compares greater, ignoring case, so equal texts land after existing ones.
    // Adding "b" to {"a","B","c"} gives index 2.
    if (sorted_) {
      auto at = std::find_if(items_.begin(), items_.end(), [&](const Item& i) {
        return vb::StrComp(text, i.text, vb::CompareMethod::Text) < 0;
      });
      index = static_cast<int32_t>(at - items_.begin());
    }
  }
  items_.insert(items_.begin() + index, Item{text});
  // Inserting at or before the current item keeps it current by shifting the index, for example 2
  // becomes 3 after an insert at 1. No Click is raised.
  if (listIndex_ >= index) ++listIndex_;
  newIndex_ = index;
  Changed("List");
}

void ListControl::RemoveItem(int32_t index) {
  checkIndex(index, vb::err::InvalidCall);
  items_.erase(items_.begin() + index);
  // Removing the current item clears the selection and runs the hook, without Click. Removing an
  // earlier item shifts the index down by one.
  if (listIndex_ == index) {
    listIndex_ = -1;
    currentItemChanged();
  } else if (listIndex_ > index) {
    --listIndex_;
  }
  Changed("List");
}

void ListControl::Clear() {
  items_.clear();
  listIndex_ = -1;
  newIndex_ = -1;
  // The hook runs with -1, so a drop-down-list combo box's text becomes empty.
  currentItemChanged();
  Changed("List");
}

int32_t ListControl::ItemData(int32_t index) const {
  checkIndex(index, vb::err::InvalidPropertyIndex);
  return items_[static_cast<size_t>(index)].data;
}

void ListControl::SetItemData(int32_t index, int32_t value) {
  checkIndex(index, vb::err::InvalidPropertyIndex);
  items_[static_cast<size_t>(index)].data = value;
}

// With no current item, Down selects index 0 while Up does nothing. Each move goes through
// SetListIndex, so Click follows.
void ListControl::DefaultKeyDown(int16_t k, int16_t) {
  if (items_.empty()) return;
  if (k == vbKeyDown && listIndex_ < ListCount() - 1) SetListIndex(listIndex_ + 1);
  if (k == vbKeyUp && listIndex_ > 0) SetListIndex(listIndex_ - 1);
  if (k == vbKeyHome) SetListIndex(0);
  if (k == vbKeyEnd) SetListIndex(ListCount() - 1);
}

void ListControl::CopyFrom(const Control& other) {
  Control::CopyFrom(other);
  const auto& o = dynamic_cast<const ListControl&>(other);
  items_ = o.items_;
  sorted_ = o.sorted_;
  dataField_ = o.dataField_;
}

ComboBox::ComboBox(Form& form, std::string name)
    : ListControl(form, std::move(name), "ComboBox") {}

void ComboBox::currentItemChanged() {
  std::string next = List(listIndex_);
  // Editable styles keep typed text when no item is current. The drop-down list style always shows
  // the current item's text, or "" for none.
  if (listIndex_ < 0 && style_ != vbComboDropdownList) return;  // typed text stays
  if (next == text_) return;
  text_ = next;
  Changed("Text");
}

void ComboBox::SetText(const std::string& text) {
  // A case-insensitive match selects the first equal item through SetListIndex, so Click fires.
  // Empty text with nothing selected is accepted silently; any other text raises 383.
  if (style_ == vbComboDropdownList) {
    for (int32_t i = 0; i < ListCount(); ++i)
      if (vb::EqualsNoCase(items_[static_cast<size_t>(i)].text, text)) {
        SetListIndex(i);
        return;
      }
    if (text.empty() && listIndex_ == -1) return;
    vb::Raise(383, "'Text' property is read-only");
  }
  // Editable styles match case-sensitively and set listIndex_ directly, without Click or the hook.
  // Change fires only when the text differs.
  auto at = std::find_if(items_.begin(), items_.end(), [&](const Item& i) { return i.text == text; });
  listIndex_ = at == items_.end() ? -1 : static_cast<int32_t>(at - items_.begin());
  if (text_ == text) return;
  text_ = text;
  Changed("Text");
  OnChange();
}

void ComboBox::DefaultKeyPress(int16_t a) {
  if (locked_) return;
  if (style_ == vbComboDropdownList) {
    // A typed letter selects the next item that starts with it.
    std::string ch = vb::Chr(a);
    // The search starts after the current item and wraps around. With 4 items and listIndex_ 2 it
    // checks 3, 0, 1, 2; with none current it checks 0..3. Pressing the same letter again
    // therefore cycles through the matches.
    for (int32_t n = 1; n <= ListCount(); ++n) {
      int32_t i = (listIndex_ + n) % ListCount();
      if (vb::EqualsNoCase(vb::Left(items_[static_cast<size_t>(i)].text, 1), ch)) {
        SetListIndex(i);
        return;
      }
    }
    return;
  }
  // Backspace drops the last character through SetText, so Change fires. Other codes below 32 are
  // ignored.
  if (a == 8) {
    if (!text_.empty()) SetText(vb::Left(text_, vb::Len(text_) - 1));
    return;
  }
  if (a >= 32) SetText(text_ + vb::Chr(a));
}

void ComboBox::CopyFrom(const Control& other) {
  ListControl::CopyFrom(other);
  const auto& o = dynamic_cast<const ComboBox&>(other);
  text_ = o.text_;
  style_ = o.style_;
  locked_ = o.locked_;
}

ListBox::ListBox(Form& form, std::string name) : ListControl(form, std::move(name), "ListBox") {}

bool ListBox::Selected(int32_t index) const {
  if (index < 0 || index >= ListCount()) vb::Raise(vb::err::InvalidPropertyIndex);
  const auto& item = items_[static_cast<size_t>(index)];
  // In the check style or with MultiSelect, each item has its own flag. Otherwise, selected means
  // being the current item.
  return (style_ == 1 || multiSelect_ != 0) ? item.selected : index == listIndex_;
}

void ListBox::SetSelected(int32_t index, bool selected) {
  if (index < 0 || index >= ListCount()) vb::Raise(vb::err::InvalidPropertyIndex);
  auto& item = items_[static_cast<size_t>(index)];
  // In single-select mode the call goes through ListIndex, and deselecting an item that is not
  // current does nothing.
  if (style_ != 1 && multiSelect_ == 0) {
    if (selected) SetListIndex(index);
    else if (listIndex_ == index) SetListIndex(-1);
    return;
  }
  if (item.selected == selected) return;
  item.selected = selected;
  Changed("Selected");
  // ItemCheck fires only in the check style. The index is narrowed to int16_t for the event
  // argument.
  if (style_ == 1) {
    int16_t i = static_cast<int16_t>(index);
    OnItemCheck(i);
  }
}

int32_t ListBox::SelCount() const {
  // A single-select list counts 0 or 1.
  if (style_ != 1 && multiSelect_ == 0) return listIndex_ >= 0 ? 1 : 0;
  return static_cast<int32_t>(std::count_if(items_.begin(), items_.end(),
                                            [](const Item& i) { return i.selected; }));
}

void ListBox::CopyFrom(const Control& other) {
  ListControl::CopyFrom(other);
  const auto& o = dynamic_cast<const ListBox&>(other);
  style_ = o.style_;
  multiSelect_ = o.multiSelect_;
  columns_ = o.columns_;
}

}  // namespace ui
