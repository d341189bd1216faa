#pragma once

#include <string>
#include <vector>

#include "platform/ui/control.h"

namespace ui {

// Alignments of grid cells and columns.
constexpr int16_t flexAlignLeftTop = 0;
constexpr int16_t flexAlignLeftCenter = 1;
constexpr int16_t flexAlignLeftBottom = 2;
constexpr int16_t flexAlignCenterTop = 3;
constexpr int16_t flexAlignCenterCenter = 4;
constexpr int16_t flexAlignCenterBottom = 5;
constexpr int16_t flexAlignRightTop = 6;
constexpr int16_t flexAlignRightCenter = 7;
constexpr int16_t flexAlignRightBottom = 8;
constexpr int16_t flexAlignGeneral = 9;

// The flexible grid: a table of text cells, Rows × Cols, the first FixedRows
// rows and FixedCols columns fixed. Row and column numbers count from 0.
// Errors: 381 for a cell or column outside the grid in an indexed property,
// 30009 and 30010 for an invalid Row or Col, 30015 when the last non-fixed
// row would be removed.
class MSFlexGrid : public Control {
 public:
  MSFlexGrid(Form& form, std::string name);

  int32_t Rows() const { return static_cast<int32_t>(cells_.size()); }
  int32_t Cols() const { return cols_; }
  // Growing keeps every cell; shrinking drops the cells beyond.
  void SetRows(int32_t rows);
  void SetCols(int32_t cols);
  int32_t FixedRows() const { return fixedRows_; }
  int32_t FixedCols() const { return fixedCols_; }
  void SetFixedRows(int32_t v);
  void SetFixedCols(int32_t v);

  int32_t Row() const { return row_; }
  int32_t Col() const { return col_; }
  // Moving the current cell raises LeaveCell, then EnterCell and RowColChange,
  // and collapses the selection onto the cell.
  void SetRow(int32_t row);
  void SetCol(int32_t col);
  int32_t RowSel() const { return rowSel_; }
  int32_t ColSel() const { return colSel_; }
  void SetRowSel(int32_t v);
  void SetColSel(int32_t v);
  int32_t TopRow() const { return topRow_; }
  void SetTopRow(int32_t v);
  int32_t LeftCol() const { return leftCol_; }
  void SetLeftCol(int32_t v);

  // The current cell's text.
  const std::string& Text() const;
  void SetText(const std::string& text);
  const std::string& TextMatrix(int32_t row, int32_t col) const;
  void SetTextMatrix(int32_t row, int32_t col, const std::string& text);
  // Cell number i counts row by row: row i / Cols, column i % Cols.
  const std::string& TextArray(int32_t index) const;
  void SetTextArray(int32_t index, const std::string& text);

  // -1 until set: the default width (960) or height (240).
  int32_t ColWidth(int32_t col) const;
  void SetColWidth(int32_t col, int32_t width);
  int32_t RowHeight(int32_t row) const;
  void SetRowHeight(int32_t row, int32_t height);
  int16_t ColAlignment(int32_t col) const;
  void SetColAlignment(int32_t col, int16_t alignment);

  // Look of the current cell.
  int32_t CellBackColor() const;
  void SetCellBackColor(int32_t color);
  int32_t CellForeColor() const;
  void SetCellForeColor(int32_t color);
  bool CellFontBold() const;
  void SetCellFontBold(bool bold);
  int16_t CellAlignment() const;
  void SetCellAlignment(int16_t alignment);
  // Place of the current cell in twips inside the grid, with the rows above
  // TopRow (and the columns left of LeftCol) scrolled out of sight.
  int32_t CellLeft() const;
  int32_t CellTop() const;
  int32_t CellWidth() const;
  int32_t CellHeight() const;

  bool Redraw() const { return redraw_; }
  void SetRedraw(bool v);
  // Empties every cell (the layout stays).
  void Clear();
  // Adds a row whose cells are the tab-separated parts of text, at the end or
  // before row index.
  void AddItem(const std::string& text, int32_t index = -1);
  void RemoveItem(int32_t index);

  bool Focusable() const override { return true; }
  void DefaultKeyDown(int16_t keyCode, int16_t shift) override;
  // A click on a cell as the user makes it.
  void UserClickCell(int32_t row, int32_t col);

  Event<> OnEnterCell;
  Event<> OnLeaveCell;
  Event<> OnRowColChange;
  Event<> OnSelChange;
  Event<> OnScroll;

  UI_PROPERTY(int16_t, FillStyle, fillStyle_) = 0;  // 1: cell properties fill the selection
  UI_PROPERTY(int16_t, SelectionMode, selectionMode_) = 0;
  UI_PROPERTY(int16_t, FocusRect, focusRect_) = 1;
  UI_PROPERTY(int16_t, HighLight, highLight_) = 1;
  UI_PROPERTY(int16_t, ScrollBars, scrollBars_) = 3;
  UI_PROPERTY(int16_t, AllowUserResizing, allowUserResizing_) = 0;
  UI_PROPERTY(bool, WordWrap, wordWrap_) = false;
  UI_PROPERTY(int32_t, BackColorFixed, backColorFixed_) = vbButtonFace;
  UI_PROPERTY(int32_t, BackColorBkg, backColorBkg_) = 0x808080;
  UI_PROPERTY(int32_t, GridColor, gridColor_) = 0xC0C0C0;

 private:
  struct Cell {
    std::string text;
    int32_t backColor = -1;  // -1: the grid's
    int32_t foreColor = -1;
    bool bold = false;
    int16_t alignment = -1;  // -1: the column's
  };
  void checkCell(int32_t row, int32_t col) const;
  void moveTo(int32_t row, int32_t col);
  template <class F>
  void forCurrentCells(F f);
  const Cell& current() const;

  std::vector<std::vector<Cell>> cells_;
  int32_t cols_ = 2;
  int32_t fixedRows_ = 1, fixedCols_ = 1;
  int32_t row_ = 1, col_ = 1, rowSel_ = 1, colSel_ = 1;
  int32_t topRow_ = 1, leftCol_ = 1;
  std::vector<int32_t> colWidths_;
  std::vector<int32_t> rowHeights_;
  std::vector<int16_t> colAlignments_;
  bool redraw_ = true;
};

}  // namespace ui
