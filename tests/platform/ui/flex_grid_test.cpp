/*
 * Checks the headless MSFlexGrid: its default layout, resizing, index errors, inserting and
 * removing rows, the order of cell-change events, and cell geometry. FrmGrilla records each
 * LeaveCell, EnterCell and RowColChange together with the current row and column at the moment the
 * event fires. The event test can therefore show which cell was being left and which was entered.
 * Runtime errors are compared by their VB numbers through errorOf.
 */
#include "platform/ui/flex_grid.h"

#include <gtest/gtest.h>

#include <functional>
#include <string>
#include <vector>

#include "platform/ui/form.h"
#include "platform/ui/headless/driver.h"
#include "platform/vb/error.h"

namespace {

class FrmGrilla : public ui::Form {
 public:
  ui::MSFlexGrid MSFlexGrid1{*this, "MSFlexGrid1"};
  std::vector<std::string> trace;
  FrmGrilla() : Form("FrmGrilla") {
    // Row and Col are read when the event fires, not when the handler is bound. Leave therefore
    // shows the old cell and Enter shows the new one.
    auto cell = [this] { return std::to_string(MSFlexGrid1.Row()) + "," + std::to_string(MSFlexGrid1.Col()); };
    MSFlexGrid1.OnLeaveCell = [this, cell] { trace.push_back("Leave " + cell()); };
    MSFlexGrid1.OnEnterCell = [this, cell] { trace.push_back("Enter " + cell()); };
    MSFlexGrid1.OnRowColChange = [this, cell] { trace.push_back("RowColChange " + cell()); };
  }
};

int32_t errorOf(const std::function<void()>& fn) {
  try {
    fn();
  } catch (const vb::Error& e) {
    return e.Number();
  }
  return 0;
}

// Reads one column top to bottom, fixed row included, over every current row.
std::vector<std::string> column(const ui::MSFlexGrid& g, int32_t col) {
  std::vector<std::string> out;
  for (int32_t r = 0; r < g.Rows(); ++r) out.push_back(g.TextMatrix(r, col));
  return out;
}

TEST(FlexGrid, StartsWithTheDefaultLayoutAndGrowingKeepsTheCells) {
  ui::headless::Driver ui;
  FrmGrilla f;
  auto& g = f.MSFlexGrid1;
  EXPECT_EQ(g.Rows(), 2);
  EXPECT_EQ(g.Cols(), 2);
  EXPECT_EQ(g.TextMatrix(1, 1), "");
  g.SetTextMatrix(0, 1, "LOTE");
  g.SetTextMatrix(1, 1, "L1");
  g.SetRows(4);
  g.SetCols(4);
  EXPECT_EQ(g.TextMatrix(0, 1), "LOTE");
  EXPECT_EQ(g.TextMatrix(1, 1), "L1");
  EXPECT_EQ(g.TextMatrix(3, 3), "");
  // Shrinking to 2 rows drops row 2's cells, so growing back to 3 gives an empty row. TextArray
  // indexes cells as row × Cols + column, so with 4 columns 1 × 4 + 1 = 5 is cell (1, 1).
  g.SetRows(2);
  g.SetRows(3);
  EXPECT_EQ(g.TextMatrix(1, 1), "L1");
  EXPECT_EQ(g.TextMatrix(2, 1), "");
  EXPECT_EQ(g.TextArray(1 * 4 + 1), "L1");
}

TEST(FlexGrid, IndexesOutsideTheGridRaiseTheRuntimesErrors) {
  ui::headless::Driver ui;
  FrmGrilla f;
  auto& g = f.MSFlexGrid1;
  g.SetRows(3);
  struct Case {
    const char* name;
    std::function<void()> call;
    int32_t error;
  };
  // With 3 rows and the default 2 columns, valid rows are 0 to 2 and columns 0 to 1, and TextArray
  // runs from 0 to 5. The current row and column raise 30009 and 30010 instead of 381, and the
  // fixed row cannot be removed.
  const std::vector<Case> cases = {
      {"row past the end", [&] { g.TextMatrix(3, 0); }, 381},
      {"negative column", [&] { g.SetTextMatrix(0, -1, "x"); }, 381},
      {"column width", [&] { g.SetColWidth(2, 100); }, 381},
      {"text array", [&] { g.TextArray(6); }, 381},
      {"current row", [&] { g.SetRow(3); }, 30009},
      {"current column", [&] { g.SetCol(2); }, 30010},
      {"fixed row removed", [&] { g.RemoveItem(0); }, 30009},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.name);
    EXPECT_EQ(errorOf(c.call), c.error);
  }
}

TEST(FlexGrid, RemoveItemShiftsTheRowsUpAndAddItemSplitsTabs) {
  ui::headless::Driver ui;
  FrmGrilla f;
  auto& g = f.MSFlexGrid1;
  // Only the fixed row remains. Each AddItem splits its text at the tab into columns 0 and 1, and
  // appends unless given a row number, as "0\tZ" is, which inserts at row 1.
  g.SetRows(1);
  g.AddItem("1\tA");
  g.AddItem("2\tB");
  g.AddItem("3\tC");
  g.AddItem("0\tZ", 1);
  EXPECT_EQ(column(g, 1), (std::vector<std::string>{"", "Z", "A", "B", "C"}));
  g.RemoveItem(2);
  EXPECT_EQ(column(g, 1), (std::vector<std::string>{"", "Z", "B", "C"}));
  g.RemoveItem(1);
  g.RemoveItem(1);
  // Only the fixed row is left, and removing the last non-fixed row raises 30015.
  EXPECT_EQ(errorOf([&] { g.RemoveItem(1); }), 30015);
}

TEST(FlexGrid, MovingTheCurrentCellRaisesLeaveThenEnterAndRowColChange) {
  ui::headless::Driver ui;
  FrmGrilla f;
  f.Show();
  auto& g = f.MSFlexGrid1;
  g.SetRows(5);
  g.SetCols(5);
  f.trace.clear();
  // The current cell starts at 1,1. Setting row 3 a second time raises nothing because the cell
  // does not change. A click moves both row and column and also sets RowSel and ColSel.
  g.SetRow(3);
  g.SetRow(3);
  ui.ClickCell(g, 2, 4);
  EXPECT_EQ(f.trace, (std::vector<std::string>{"Leave 1,1", "Enter 3,1", "RowColChange 3,1",
                                               "Leave 3,1", "Enter 2,4", "RowColChange 2,4"}));
  EXPECT_EQ(g.RowSel(), 2);
  EXPECT_EQ(g.ColSel(), 4);
}

TEST(FlexGrid, CellPlacesFollowWidthsHeightsAndScrolling) {
  ui::headless::Driver ui;
  FrmGrilla f;
  auto& g = f.MSFlexGrid1;
  g.SetRows(6);
  g.SetCols(3);
  g.SetColWidth(0, 300);
  g.SetColWidth(1, 1000);
  g.SetRowHeight(0, 400);
  g.SetRow(3);
  g.SetCol(2);
  // CellLeft is the sum of the column widths to the left, 300 + 1000. CellTop for row 3 is the
  // 400-twip fixed row plus two 240-twip rows. Column 2 keeps the default width of 960.
  EXPECT_EQ(g.CellLeft(), 1300);
  EXPECT_EQ(g.CellTop(), 400 + 2 * 240);
  EXPECT_EQ(g.CellWidth(), 960);
  // With TopRow 2, row 1 is scrolled out, so only row 2 lies between the fixed row and row 3.
  g.SetTopRow(2);
  EXPECT_EQ(g.CellTop(), 400 + 240);
  // The colour applies to the current cell (3, 2) only. Row 1 reads 0, and returning to row 3
  // reads the colour back.
  g.SetCellBackColor(0xC0FFFF);
  g.SetRow(1);
  EXPECT_EQ(g.CellBackColor(), 0);
  g.SetRow(3);
  EXPECT_EQ(g.CellBackColor(), 0xC0FFFF);
}

}  // namespace
