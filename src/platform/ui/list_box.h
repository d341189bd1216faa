#pragma once

#include <string>
#include <vector>

#include "platform/ui/control.h"

namespace ui {

// What list boxes and combo boxes share: the items, their ItemData and the
// current item. Indexes count from 0.
class ListControl : public Control {
 public:
  ListControl(Form& form, std::string name, std::string typeName);

  // "" past the end, as the runtime reads it.
  std::string List(int32_t index) const;
  void SetList(int32_t index, const std::string& text);  // 381 out of range
  int32_t ListCount() const { return static_cast<int32_t>(items_.size()); }
  int32_t ListIndex() const { return listIndex_; }
  // -1 .. ListCount-1 (else 380); a change raises Click.
  void SetListIndex(int32_t index);
  // Appends, or inserts at index (0..ListCount, else 5); Sorted lists insert
  // in order. NewIndex tells where it went.
  void AddItem(const std::string& text, int32_t index = -1);
  void RemoveItem(int32_t index);  // 5 out of range
  void Clear();
  int32_t ItemData(int32_t index) const;  // 381 out of range
  void SetItemData(int32_t index, int32_t value);
  int32_t NewIndex() const { return newIndex_; }

  bool Focusable() const override { return true; }
  void DefaultKeyDown(int16_t keyCode, int16_t shift) override;
  void CopyFrom(const Control& other) override;

  UI_PROPERTY(bool, Sorted, sorted_) = false;
  UI_PROPERTY(int32_t, TopIndex, topIndex_) = 0;
  UI_PROPERTY(std::string, DataField, dataField_);

 protected:
  struct Item {
    std::string text;
    int32_t data = 0;
    bool selected = false;
  };
  std::vector<Item> items_;
  int32_t listIndex_ = -1;
  // What a change of the current item does besides Click (a combo box shows
  // the item's text).
  virtual void currentItemChanged() {}

 private:
  void checkIndex(int32_t index, int32_t error) const;
  int32_t newIndex_ = -1;
};

// Styles of a combo box.
constexpr int16_t vbComboDropdown = 0;
constexpr int16_t vbComboSimple = 1;
constexpr int16_t vbComboDropdownList = 2;

class ComboBox : public ListControl {
 public:
  ComboBox(Form& form, std::string name);

  const std::string& Text() const { return text_; }
  // Editable styles take any text (Change follows) and point ListIndex at an
  // equal item; the drop-down list style selects the item with that text
  // (without regard to case), else raises 383.
  void SetText(const std::string& text);
  void DefaultKeyPress(int16_t keyAscii) override;
  void CopyFrom(const Control& other) override;

  Event<> OnChange;
  Event<> OnDropDown;

  UI_PROPERTY(int16_t, Style, style_) = vbComboDropdown;
  UI_PROPERTY(bool, Locked, locked_) = false;
  UI_PROPERTY(int32_t, SelStart, selStart_) = 0;
  UI_PROPERTY(int32_t, SelLength, selLength_) = 0;

 private:
  void currentItemChanged() override;
  std::string text_;
};

class ListBox : public ListControl {
 public:
  ListBox(Form& form, std::string name);

  // The current item's text.
  std::string Text() const { return List(listIndex_); }
  bool Selected(int32_t index) const;  // 381 out of range
  // Ticks (check-box style) or selects an item; ItemCheck for the check style.
  void SetSelected(int32_t index, bool selected);
  int32_t SelCount() const;
  void CopyFrom(const Control& other) override;

  Event<int16_t&> OnItemCheck;  // Item

  UI_PROPERTY(int16_t, Style, style_) = 0;  // 1 check boxes
  UI_PROPERTY(int16_t, MultiSelect, multiSelect_) = 0;
  UI_PROPERTY(int16_t, Columns, columns_) = 0;
};

}  // namespace ui
