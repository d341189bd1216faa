/*
 * Implements MSFlexGrid as a table of Cell rows with parallel per-row heights and per-column
 * widths and alignments, where -1 means the default. The current cell (row_, col_) and the
 * selection corner (rowSel_, colSel_) move together through moveTo, which raises the cell events
 * only on a real move. The scroll origin (topRow_, leftCol_) is kept at or past the fixed rows and
 * columns. Key presses enter through DefaultKeyDown and mouse clicks through UserClickCell.
 */
#include "platform/ui/flex_grid.h"

#include <algorithm>

#include "platform/ui/form.h"
#include "platform/ui/keys.h"
#include "platform/vb/error.h"
#include "platform/vb/text.h"

namespace ui {
namespace {

// Twip sizes reported for a column or row whose stored size is negative.
constexpr int32_t kDefaultColWidth = 960;
constexpr int32_t kDefaultRowHeight = 240;
constexpr int32_t kInvalidRow = 30009;
constexpr int32_t kInvalidCol = 30010;
constexpr int32_t kLastNonFixedRow = 30015;

[[noreturn]] void badRow() { vb::Raise(kInvalidRow, "Invalid Row value"); }
[[noreturn]] void badCol() { vb::Raise(kInvalidCol, "Invalid Column value"); }

}  // namespace

// Starts as a 2 by 2 grid. The colours set here replace the button colours that Control starts
// with.
MSFlexGrid::MSFlexGrid(Form& form, std::string name)
    : Control(form, std::move(name), "MSFlexGrid"),
      cells_(2, std::vector<Cell>(2)),
      colWidths_(2, -1),
      rowHeights_(2, -1),
      colAlignments_(2, flexAlignGeneral) {
  SetBackColor(vbWindowBackground);
  SetForeColor(vbWindowText);
}

void MSFlexGrid::SetRows(int32_t rows) {
  if (rows < 0) badRow();
  // New rows get cols_ default cells, and shrinking drops rows from the end. The clamps below move
  // the cursor without raising cell events. With rows = 0, row_ becomes 0, so cell access raises
  // through checkCell.
  cells_.resize(static_cast<size_t>(rows), std::vector<Cell>(static_cast<size_t>(cols_)));
  rowHeights_.resize(static_cast<size_t>(rows), -1);
  fixedRows_ = std::min(fixedRows_, rows);
  row_ = std::clamp(row_, 0, std::max(0, rows - 1));
  rowSel_ = std::clamp(rowSel_, 0, std::max(0, rows - 1));
  // With one fixed row and 5 rows, topRow_ is kept within 1 to 4.
  topRow_ = std::clamp(topRow_, fixedRows_, std::max(fixedRows_, rows - 1));
  Changed("Rows");
}

void MSFlexGrid::SetCols(int32_t cols) {
  if (cols < 0) badCol();
  for (auto& r : cells_) r.resize(static_cast<size_t>(cols));
  colWidths_.resize(static_cast<size_t>(cols), -1);
  colAlignments_.resize(static_cast<size_t>(cols), flexAlignGeneral);
  cols_ = cols;
  fixedCols_ = std::min(fixedCols_, cols);
  col_ = std::clamp(col_, 0, std::max(0, cols - 1));
  colSel_ = std::clamp(colSel_, 0, std::max(0, cols - 1));
  leftCol_ = std::clamp(leftCol_, fixedCols_, std::max(fixedCols_, cols - 1));
  Changed("Cols");
}

void MSFlexGrid::SetFixedRows(int32_t v) {
  // v may equal the row count, which makes every row fixed. The top row is pushed below the fixed
  // rows.
  if (v < 0 || v > Rows()) badRow();
  fixedRows_ = v;
  topRow_ = std::max(topRow_, v);
  Changed("FixedRows");
}

void MSFlexGrid::SetFixedCols(int32_t v) {
  if (v < 0 || v > cols_) badCol();
  fixedCols_ = v;
  leftCol_ = std::max(leftCol_, v);
  Changed("FixedCols");
}

// "Row" is always reported. LeaveCell fires before the position changes, and EnterCell and
// RowColChange fire after it, only when the cell differs. Any selection collapses to the single
// cell.
void MSFlexGrid::moveTo(int32_t row, int32_t col) {
  bool moved = row != row_ || col != col_;
  if (moved) OnLeaveCell();
  row_ = row;
  col_ = col;
  rowSel_ = row;
  colSel_ = col;
  Changed("Row");
  if (!moved) return;
  OnEnterCell();
  OnRowColChange();
}

// Unlike the arrow keys, this may move into fixed rows.
void MSFlexGrid::SetRow(int32_t row) {
  if (row < 0 || row >= Rows()) badRow();
  moveTo(row, col_);
}

void MSFlexGrid::SetCol(int32_t col) {
  if (col < 0 || col >= cols_) badCol();
  moveTo(row_, col);
}

// Moves only the selection corner and raises no cell event.
void MSFlexGrid::SetRowSel(int32_t v) {
  if (v < 0 || v >= Rows()) badRow();
  rowSel_ = v;
  Changed("RowSel");
}

void MSFlexGrid::SetColSel(int32_t v) {
  if (v < 0 || v >= cols_) badCol();
  colSel_ = v;
  Changed("ColSel");
}

// A value inside the fixed rows is raised to fixedRows_. Scroll fires even when nothing changed.
void MSFlexGrid::SetTopRow(int32_t v) {
  if (v < 0 || v >= Rows()) badRow();
  topRow_ = std::max(v, fixedRows_);
  Changed("TopRow");
  OnScroll();
}

void MSFlexGrid::SetLeftCol(int32_t v) {
  if (v < 0 || v >= cols_) badCol();
  leftCol_ = std::max(v, fixedCols_);
  Changed("LeftCol");
  OnScroll();
}

void MSFlexGrid::checkCell(int32_t row, int32_t col) const {
  if (row < 0 || row >= Rows() || col < 0 || col >= cols_)
    vb::Raise(vb::err::InvalidPropertyIndex, "Subscript out of range");
}

// Checked because row_ and col_ stay 0 even on an empty grid.
const MSFlexGrid::Cell& MSFlexGrid::current() const {
  checkCell(row_, col_);
  return cells_[static_cast<size_t>(row_)][static_cast<size_t>(col_)];
}

const std::string& MSFlexGrid::Text() const { return current().text; }

void MSFlexGrid::SetText(const std::string& text) {
  forCurrentCells([&](Cell& c) { c.text = text; });
}

const std::string& MSFlexGrid::TextMatrix(int32_t row, int32_t col) const {
  checkCell(row, col);
  return cells_[static_cast<size_t>(row)][static_cast<size_t>(col)].text;
}

void MSFlexGrid::SetTextMatrix(int32_t row, int32_t col, const std::string& text) {
  checkCell(row, col);
  cells_[static_cast<size_t>(row)][static_cast<size_t>(col)].text = text;
  Changed("Text");
}

// Indexes run row by row: with 3 columns, index 7 is row 2, column 1. A row past the end raises in
// TextMatrix.
const std::string& MSFlexGrid::TextArray(int32_t index) const {
  if (cols_ == 0 || index < 0) vb::Raise(vb::err::InvalidPropertyIndex, "Subscript out of range");
  return TextMatrix(index / cols_, index % cols_);
}

void MSFlexGrid::SetTextArray(int32_t index, const std::string& text) {
  if (cols_ == 0 || index < 0) vb::Raise(vb::err::InvalidPropertyIndex, "Subscript out of range");
  SetTextMatrix(index / cols_, index % cols_, text);
}

int32_t MSFlexGrid::ColWidth(int32_t col) const {
  if (col < 0 || col >= cols_) vb::Raise(vb::err::InvalidPropertyIndex);
  int32_t w = colWidths_[static_cast<size_t>(col)];
  return w < 0 ? kDefaultColWidth : w;
}

void MSFlexGrid::SetColWidth(int32_t col, int32_t width) {
  if (col < 0 || col >= cols_) vb::Raise(vb::err::InvalidPropertyIndex);
  // -1 restores the default width, and 0 is allowed.
  if (width < -1) vb::Raise(vb::err::InvalidPropertyValue);
  colWidths_[static_cast<size_t>(col)] = width;
  Changed("ColWidth");
}

int32_t MSFlexGrid::RowHeight(int32_t row) const {
  if (row < 0 || row >= Rows()) vb::Raise(vb::err::InvalidPropertyIndex);
  int32_t h = rowHeights_[static_cast<size_t>(row)];
  return h < 0 ? kDefaultRowHeight : h;
}

void MSFlexGrid::SetRowHeight(int32_t row, int32_t height) {
  if (row < 0 || row >= Rows()) vb::Raise(vb::err::InvalidPropertyIndex);
  if (height < -1) vb::Raise(vb::err::InvalidPropertyValue);
  rowHeights_[static_cast<size_t>(row)] = height;
  Changed("RowHeight");
}

int16_t MSFlexGrid::ColAlignment(int32_t col) const {
  if (col < 0 || col >= cols_) vb::Raise(vb::err::InvalidPropertyIndex);
  return colAlignments_[static_cast<size_t>(col)];
}

void MSFlexGrid::SetColAlignment(int32_t col, int16_t alignment) {
  if (col < 0 || col >= cols_) vb::Raise(vb::err::InvalidPropertyIndex);
  if (alignment < 0 || alignment > flexAlignGeneral) vb::Raise(vb::err::InvalidPropertyValue);
  colAlignments_[static_cast<size_t>(col)] = alignment;
  Changed("ColAlignment");
}

// With FillStyle 1 the change covers the rectangle between the current cell and the selection
// corner; otherwise it covers only the current cell. For row_ 2, rowSel_ 4, col_ 3 and colSel_ 1,
// it covers rows 2 to 4 and columns 1 to 3, which is 9 cells. A single "Cell" is reported.
template <class F>
void MSFlexGrid::forCurrentCells(F f) {
  checkCell(row_, col_);
  int32_t r0 = row_, r1 = row_, c0 = col_, c1 = col_;
  if (fillStyle_ == 1) {
    r0 = std::min(row_, rowSel_);
    r1 = std::max(row_, rowSel_);
    c0 = std::min(col_, colSel_);
    c1 = std::max(col_, colSel_);
  }
  for (int32_t r = r0; r <= r1; ++r)
    for (int32_t c = c0; c <= c1; ++c) f(cells_[static_cast<size_t>(r)][static_cast<size_t>(c)]);
  Changed("Cell");
}

int32_t MSFlexGrid::CellBackColor() const {
  int32_t c = current().backColor;
  // Any negative stored colour reads back as 0.
  return c < 0 ? 0 : c;
}
void MSFlexGrid::SetCellBackColor(int32_t color) {
  forCurrentCells([&](Cell& c) { c.backColor = color; });
}
int32_t MSFlexGrid::CellForeColor() const {
  int32_t c = current().foreColor;
  return c < 0 ? 0 : c;
}
void MSFlexGrid::SetCellForeColor(int32_t color) {
  forCurrentCells([&](Cell& c) { c.foreColor = color; });
}
bool MSFlexGrid::CellFontBold() const { return current().bold; }
void MSFlexGrid::SetCellFontBold(bool bold) {
  forCurrentCells([&](Cell& c) { c.bold = bold; });
}
int16_t MSFlexGrid::CellAlignment() const {
  int16_t a = current().alignment;
  // A negative cell alignment falls back to the column's.
  return a < 0 ? colAlignments_[static_cast<size_t>(col_)] : a;
}
void MSFlexGrid::SetCellAlignment(int16_t alignment) {
  if (alignment < 0 || alignment > flexAlignGeneral) vb::Raise(vb::err::InvalidPropertyValue);
  forCurrentCells([&](Cell& c) { c.alignment = alignment; });
}

int32_t MSFlexGrid::CellLeft() const {
  checkCell(row_, col_);
  int32_t x = 0;
  // Adds the fixed columns left of col_, then the scrolled columns from leftCol_. With 1 fixed
  // column, leftCol_ 3, col_ 5 and default widths, the result is 960 + 2 × 960 = 2880. A fixed
  // col_ gets nothing from the second loop.
  for (int32_t c = 0; c < std::min(fixedCols_, col_); ++c) x += ColWidth(c);
  for (int32_t c = leftCol_; c < col_; ++c) x += ColWidth(c);
  return x;
}

int32_t MSFlexGrid::CellTop() const {
  checkCell(row_, col_);
  int32_t y = 0;
  for (int32_t r = 0; r < std::min(fixedRows_, row_); ++r) y += RowHeight(r);
  for (int32_t r = topRow_; r < row_; ++r) y += RowHeight(r);
  return y;
}

int32_t MSFlexGrid::CellWidth() const {
  checkCell(row_, col_);
  return ColWidth(col_);
}

int32_t MSFlexGrid::CellHeight() const {
  checkCell(row_, col_);
  return RowHeight(row_);
}

void MSFlexGrid::SetRedraw(bool v) {
  redraw_ = v;
  // Turning redraw off reports nothing; turning it on reports once.
  if (v) Changed("Redraw");
}

// Resets the text and formatting of every cell but keeps the row and column counts and sizes.
void MSFlexGrid::Clear() {
  for (auto& r : cells_)
    for (auto& c : r) c = Cell{};
  Changed("Text");
}

void MSFlexGrid::AddItem(const std::string& text, int32_t index) {
  // Both -1 and the row count append a row.
  if (index < -1 || index > Rows()) badRow();
  if (index == -1) index = Rows();
  std::vector<Cell> row(static_cast<size_t>(cols_));
  auto parts = vb::Split(text, "\t");
  // Tab-separated parts fill the columns from the left. "a\tb" in 3 columns gives "a", "b" and "".
  // Extra parts are dropped.
  for (size_t c = 0; c < parts.size() && c < row.size(); ++c) row[c].text = parts[c];
  cells_.insert(cells_.begin() + index, std::move(row));
  rowHeights_.insert(rowHeights_.begin() + index, -1);
  Changed("Rows");
}

void MSFlexGrid::RemoveItem(int32_t index) {
  if (index < 0 || index >= Rows()) badRow();
  if (index < fixedRows_) vb::Raise(kInvalidRow, "Can't remove a fixed row");
  // With 2 rows and 1 fixed row, 2 - 1 ≤ 1, so this raises.
  if (Rows() - fixedRows_ <= 1)
    vb::Raise(kLastNonFixedRow, "Cannot remove last non-fixed row");
  cells_.erase(cells_.begin() + index);
  rowHeights_.erase(rowHeights_.begin() + index);
  // The cursor is clamped without raising cell events.
  row_ = std::min(row_, Rows() - 1);
  rowSel_ = std::min(rowSel_, Rows() - 1);
  topRow_ = std::clamp(topRow_, fixedRows_, std::max(fixedRows_, Rows() - 1));
  Changed("Rows");
}

void MSFlexGrid::DefaultKeyDown(int16_t k, int16_t) {
  int32_t r = row_, c = col_;
  switch (k) {
    // The arrow keys stop at the first non-fixed row or column and at the last one. Home and End
    // keep the row. Other keys do nothing.
    case vbKeyUp: r = std::max(fixedRows_, r - 1); break;
    case vbKeyDown: r = std::min(Rows() - 1, r + 1); break;
    case vbKeyLeft: c = std::max(fixedCols_, c - 1); break;
    case vbKeyRight: c = std::min(cols_ - 1, c + 1); break;
    case vbKeyHome: c = fixedCols_; break;
    case vbKeyEnd: c = cols_ - 1; break;
    default: return;
  }
  // On a grid with no columns, End gives -1, so nothing moves.
  if (r < 0 || c < 0) return;
  moveTo(r, c);
  // SelChange fires even when the key did not move the cursor.
  OnSelChange();
}

void MSFlexGrid::UserClickCell(int32_t row, int32_t col) {
  checkCell(row, col);
  // The cell is checked before focus moves. A refused focus drops the click.
  if (!HasFocus() && !Parent().MoveFocus(this)) return;
  OnMouseDown(vbLeftButton, 0, 0, 0);
  // A click on a fixed row or column fires the mouse and click events but leaves the cursor where
  // it is.
  if (row >= fixedRows_ && col >= fixedCols_) {
    moveTo(row, col);
    OnSelChange();
  }
  OnMouseUp(vbLeftButton, 0, 0, 0);
  OnClick();
}

}  // namespace ui
