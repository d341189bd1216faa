/*
 * Builds the pick list window, lays out its controls and wires their events. A change to the
 * filter text goes out through FilterChanged, and the caller answers with SetRows, which rebuilds
 * the list and keys_ and stores each row's index in its item's Tag so that RowOf can map an item
 * back to it. Ticks live in ticked_ as trimmed keys, apart from the rows shown, so a tick survives
 * a filter that hides its row and is shown again when SetRows brings the row back. SetMultiple
 * must come before SetRows, because SetRows only sets check boxes while multiple_ is on. Accept
 * and the Cancel button each set the result and hide the form.
 */
#include "platform/components/pick_list_form.h"

#include <algorithm>

#include "platform/ui/keys.h"
#include "platform/vb/text.h"

namespace components {

PickListForm::PickListForm() : ui::Form("PickListForm") {
  SetCaption("Seleccione");
  SetDesignSize(8400, 6600);
  SetStartUpPosition(2);
  SetMinButton(false);

  lblFilter.SetCaption("&Buscar:");
  lblFilter.Move(120, 180, 735, 255);
  txtFilter.Move(900, 120, 7260, 315);
  txtFilter.SetTabIndex(0);
  lvwRows.Move(120, 540, 8040, 4920);
  lvwRows.SetView(ui::lvwReport);
  lvwRows.SetFullRowSelect(true);
  lvwRows.SetHideSelection(false);
  lvwRows.SetLabelEdit(1);  // manual: rows are never edited in place
  lvwRows.SetTabIndex(1);
  lblCount.Move(120, 5580, 5400, 255);
  cmdOK.SetCaption("&Aceptar");
  cmdOK.Move(5580, 5580, 1215, 375);
  cmdOK.SetDefault(true);
  cmdOK.SetTabIndex(2);
  cmdCancel.SetCaption("&Cancelar");
  cmdCancel.Move(6945, 5580, 1215, 375);
  cmdCancel.SetCancel(true);
  cmdCancel.SetTabIndex(3);

  // With no handler set, typing only changes the text and the rows stay as they are.
  txtFilter.OnChange = [this] {
    if (FilterChanged) FilterChanged(txtFilter.Text());
  };
  // The Down arrow moves focus into the list and selects the first row when none is selected.
  // Setting keyCode to 0 consumes the key so the text box does not act on it as well.
  txtFilter.OnKeyDown = [this](int16_t& keyCode, int16_t) {
    if (keyCode != ui::vbKeyDown || lvwRows.ListItems().Count() == 0) return;
    lvwRows.SetFocus();
    if (lvwRows.SelectedItem() == nullptr) lvwRows.SetSelectedItem(&lvwRows.ListItems()(1));
    keyCode = 0;
  };
  lvwRows.OnDblClick = [this] { Accept(); };
  // The key comes from keys_ through the item's Tag, so the tick is kept by key and not by
  // position.
  lvwRows.OnItemCheck = [this](ui::ListItem& item) { Tick(keys_[RowOf(item)], item.Checked()); };
  cmdOK.OnClick = [this] { Accept(); };
  // Both results are cleared so that an earlier Accept leaves nothing behind when the form is
  // shown again.
  cmdCancel.OnClick = [this] {
    accepted_ = false;
    chosenRow_.reset();
    Hide();
  };
}

// Earlier ticks are dropped, and each given key goes through Tick, so keys are trimmed and
// duplicates merge: {"a ", "A"} leaves the single tick "a".
void PickListForm::SetMultiple(bool multiple, const std::vector<std::string>& tickedKeys) {
  multiple_ = multiple;
  lvwRows.SetCheckboxes(multiple);
  ticked_.clear();
  for (const auto& key : tickedKeys) Tick(key, true);
}

// Keys are matched trimmed and without regard to case. Ticking a key that is already there keeps
// its first spelling and position. Unticking removes the one match.
void PickListForm::Tick(const std::string& key, bool on) {
  const std::string k = vb::Trim(key);
  auto at = std::find_if(ticked_.begin(), ticked_.end(),
                         [&](const std::string& t) { return vb::EqualsNoCase(t, k); });
  if (on && at == ticked_.end()) ticked_.push_back(k);
  if (!on && at != ticked_.end()) ticked_.erase(at);
}

void PickListForm::SetColumns(const std::vector<std::string>& names) {
  lvwRows.ColumnHeaders().Clear();
  // Every column gets the same width, 1800.
  for (const auto& name : names) lvwRows.ColumnHeaders().Add(0, "", name, 1800);
}

void PickListForm::SetRows(const std::vector<std::vector<std::string>>& rows, size_t keyColumn,
                           bool more) {
  lvwRows.ListItems().Clear();
  keys_.clear();
  for (size_t r = 0; r < rows.size(); ++r) {
    const auto& row = rows[r];
    // A row shorter than keyColumn gets the key "", so keys_ stays in step with the rows.
    keys_.push_back(keyColumn < row.size() ? vb::Trim(row[keyColumn]) : "");
    auto& item = lvwRows.ListItems().Add(0, "", row.empty() ? "" : row[0]);
    for (size_t c = 1; c < row.size(); ++c) item.SetSubItems(static_cast<int32_t>(c), row[c]);
    item.SetTag(std::to_string(r));
    if (multiple_) {
      item.SetChecked(std::any_of(ticked_.begin(), ticked_.end(), [&](const std::string& k) {
        return vb::EqualsNoCase(k, keys_.back());
      }));
    }
  }
  // For example, 50 rows with more gives "Se muestran las primeras 50 filas; escriba para
  // filtrar", and 50 rows without more gives "50 filas".
  lblCount.SetCaption(more ? "Se muestran las primeras " + std::to_string(rows.size()) +
                                 " filas; escriba para filtrar"
                           : std::to_string(rows.size()) + " filas");
}

// The match is exact and case-sensitive. Column 0 is the item text, and any other column is a
// subitem. The result is nullptr when no row matches.
ui::ListItem* PickListForm::FindRow(size_t column, const std::string& text) {
  for (const auto& item : lvwRows.ListItems()) {
    const std::string value = column == 0 ? item->Text() : item->SubItems(static_cast<int32_t>(column));
    if (value == text) return item.get();
  }
  return nullptr;
}

size_t PickListForm::RowOf(const ui::ListItem& item) const { return std::stoul(item.Tag()); }

void PickListForm::Accept() {
  chosenRow_.reset();
  if (const ui::ListItem* item = lvwRows.SelectedItem()) {
    chosenRow_ = RowOf(*item);
  } else if (lvwRows.ListItems().Count() == 1) {
    chosenRow_ = RowOf(lvwRows.ListItems()(1));  // Enter on a filter that left one row
  }
  // With several choices and nothing ticked, the row in hand is the choice.
  if (multiple_ && ticked_.empty() && chosenRow_) Tick(keys_[*chosenRow_], true);
  // accepted_ can be true while ChosenRow() is empty, so callers need to check both.
  accepted_ = true;
  Hide();
}

}  // namespace components
