#pragma once

#include <functional>
#include <optional>
#include <string>
#include <vector>

#include "platform/ui/buttons.h"
#include "platform/ui/form.h"
#include "platform/ui/label.h"
#include "platform/ui/list_view.h"
#include "platform/ui/text_box.h"

namespace components {

// The pick list window of clsConsultas: a filter box over a list of rows.
// Typing in the filter asks for the matching rows again; Enter, "Aceptar" or
// a double click on a row chooses it; Escape, "Cancelar" or the close box
// leave without a choice. With several choices allowed the rows carry check
// boxes and every ticked row is chosen.
class PickListForm : public ui::Form {
 public:
  ui::Label lblFilter{*this, "lblFilter"};
  ui::TextBox txtFilter{*this, "txtFilter"};
  ui::ListView lvwRows{*this, "lvwRows"};
  ui::Label lblCount{*this, "lblCount"};
  ui::CommandButton cmdOK{*this, "cmdOK"};
  ui::CommandButton cmdCancel{*this, "cmdCancel"};

  PickListForm();

  // Asked for the rows matching the filter text whenever it changes.
  std::function<void(const std::string& filter)> FilterChanged;

  // Several choices: rows carry check boxes; keys start ticked.
  void SetMultiple(bool multiple, const std::vector<std::string>& tickedKeys = {});
  void SetColumns(const std::vector<std::string>& names);
  // Shows the rows (ticked when their key is); more: the query had rows
  // beyond the ones shown.
  void SetRows(const std::vector<std::vector<std::string>>& rows, size_t keyColumn, bool more);

  // The item of the first row whose text in a column equals the text.
  ui::ListItem* FindRow(size_t column, const std::string& text);

  bool Accepted() const { return accepted_; }
  // One choice: the row chosen, as an index into the last rows shown.
  const std::optional<size_t>& ChosenRow() const { return chosenRow_; }
  // Several choices: the keys ticked, in the order they were ticked; ticks
  // stay while the filter hides their rows.
  const std::vector<std::string>& TickedKeys() const { return ticked_; }

 private:
  void Accept();
  void Tick(const std::string& key, bool on);
  size_t RowOf(const ui::ListItem& item) const;

  bool multiple_ = false;
  bool accepted_ = false;
  std::optional<size_t> chosenRow_;
  std::vector<std::string> keys_;  // the key of each row shown
  std::vector<std::string> ticked_;
};

}  // namespace components
