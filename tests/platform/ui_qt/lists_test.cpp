// The grid, list and tree views, the toolbar and the status bar through the
// Qt backend: what the model holds is shown, and clicks reach the model.
#include <string>
#include <vector>

#include "platform/ui/flex_grid.h"
#include "platform/ui/keys.h"
#include "platform/ui/list_view.h"
#include "platform/ui/status_bar.h"
#include "platform/ui/toolbar.h"
#include "platform/ui/tree_view.h"
#include "qt_fixture.h"

namespace zz_qt_test {
namespace {

namespace probe = ui::qt::probe;

// A form holding a toolbar, a grid, a report list, a tree and a status bar, all filled in the
// constructor; each event handler appends one line to log, so tests can compare which events fired
// and in what order.
class FrmListas : public ui::Form {
 public:
  ui::Toolbar tbrAcciones{*this, "tbrAcciones"};
  ui::MSFlexGrid grdMedios{*this, "grdMedios"};
  ui::ListView lvwNotas{*this, "lvwNotas"};
  ui::TreeView tvwCuentas{*this, "tvwCuentas"};
  ui::StatusBar StatusBar1{*this, "StatusBar1"};
  // Tests clear this after Show, so only the events raised by their own clicks and keys are
  // compared.
  std::vector<std::string> log;

  FrmListas() : Form("FrmListas") {
    SetCaption("Listas");
    SetDesignSize(12120, 6420);
    // Added in order: Nuevo, an empty separator, Borrar (disabled) and Ver as a check button; the
    // toolbar test relies on Borrar refusing clicks and Ver staying pressed.
    tbrAcciones.Buttons().Add(0, "Nuevo", "Nuevo");
    tbrAcciones.Buttons().Add(0, "", "", ui::tbrSeparator);
    tbrAcciones.Buttons().Add(0, "Borrar", "Borrar").Enabled = false;
    tbrAcciones.Buttons().Add(0, "Ver", "Ver", ui::tbrCheck);
    tbrAcciones.SetHeight(540);

    grdMedios.Move(120, 660, 5400, 2400);
    grdMedios.SetCols(4);
    grdMedios.SetRows(4);
    // Row 0 holds headers and column 0 holds row numbers, so the data fill rows 1 to 3 and columns
    // 1 to 3; for example rows[1][1], "23.000,50", lands in cell (2,2), which the first test
    // reads.
    const char* head[] = {"", "Medio", "Importe", "Cuotas"};
    for (int c = 0; c < 4; ++c) grdMedios.SetTextMatrix(0, c, head[c]);
    const char* rows[3][3] = {{"Efectivo", "1.500,00", "1"}, {"Cheque", "23.000,50", "1"}, {"Tarjeta", "9.999,99", "6"}};
    for (int r = 0; r < 3; ++r) {
      grdMedios.SetTextMatrix(r + 1, 0, std::to_string(r + 1));
      for (int c = 0; c < 3; ++c) grdMedios.SetTextMatrix(r + 1, c + 1, rows[r][c]);
    }
    // Column 3 is given no width here and keeps whatever the grid gives it.
    grdMedios.SetColWidth(0, 300);
    grdMedios.SetColWidth(1, 1800);
    grdMedios.SetColWidth(2, 1500);

    lvwNotas.Move(5640, 660, 6300, 2400);
    lvwNotas.SetView(ui::lvwReport);
    lvwNotas.SetFullRowSelect(true);
    // The third column is right-aligned; ListRows joins each item's text and its subitems with
    // tabs.
    lvwNotas.ColumnHeaders().Add(0, "", "Comprobante", 2000);
    lvwNotas.ColumnHeaders().Add(0, "", "Cliente", 2800);
    lvwNotas.ColumnHeaders().Add(0, "", "Total", 1200, ui::lvwColumnRight);
    const char* notes[3][3] = {{"NP 0001-00000012A", "Corralón Rosario", "150.000,00"},
                               {"NP 0001-00000013A", "Materiales Funes", "12.345,60"},
                               {"NP 9990-00000001A", "Obra Córdoba", "990,00"}};
    for (auto& n : notes) {
      // Add returns the new item, so its subitems 1 and 2 fill the Cliente and Total columns.
      ui::ListItem& item = lvwNotas.ListItems().Add(0, "", n[0]);
      item.SetSubItems(1, n[1]);
      item.SetSubItems(2, n[2]);
    }

    tvwCuentas.Move(120, 3180, 5400, 2400);
    tvwCuentas.SetStyle(7);
    // An empty relative adds a top-level node, and tvwChild puts A11 and A12 under A1; the keys
    // are used later to look up nodes, for example "A12" in the click test.
    tvwCuentas.Nodes().Add({}, ui::tvwNext, "A1", "1 Activo");
    tvwCuentas.Nodes().Add(std::string("A1"), ui::tvwChild, "A11", "11 Caja y bancos");
    tvwCuentas.Nodes().Add(std::string("A1"), ui::tvwChild, "A12", "12 Créditos");
    tvwCuentas.Nodes().Add({}, ui::tvwNext, "P2", "2 Pasivo");
    // Expanded before the handlers are attached further down, so this call adds no Expand line to
    // log.
    tvwCuentas.Nodes()("A1").SetExpanded(true);

    // The third test sets Panels()(2) and expects "Usuario: DEMO\tCaja 2", so panel 2 is this
    // second panel, "Caja 1".
    StatusBar1.Panels().Add(0, "", "Usuario: DEMO");
    StatusBar1.Panels().Add(0, "", "Caja 1");

    // Row and Col are read when the handler runs, so the line shows the cell just entered, for
    // example "EnterCell 2,2".
    grdMedios.OnEnterCell = [this] {
      log.push_back("EnterCell " + std::to_string(grdMedios.Row()) + "," + std::to_string(grdMedios.Col()));
    };
    lvwNotas.OnItemClick = [this](ui::ListItem& item) { log.push_back("ItemClick " + item.Text()); };
    tvwCuentas.OnNodeClick = [this](ui::Node& node) { log.push_back("NodeClick " + node.Key()); };
    tvwCuentas.OnExpand = [this](ui::Node& node) { log.push_back("Expand " + node.Key()); };
    tbrAcciones.OnButtonClick = [this](ui::Button& b) { log.push_back("ButtonClick " + b.Key()); };
  }
};

using ListsTest = QtTest;

// Reads back what the widgets show for the data that the constructor put in the models.
TEST_F(ListsTest, ShowsTheModelsRowsAndCells) {
  FrmListas form;
  Show(form);

  EXPECT_EQ(probe::GridText(form.grdMedios, 0, 1), "Medio");
  EXPECT_EQ(probe::GridText(form.grdMedios, 2, 0), "2");
  EXPECT_EQ(probe::GridText(form.grdMedios, 2, 2), "23.000,50");
  EXPECT_EQ(probe::ListRows(form.lvwNotas),
            (std::vector<std::string>{"NP 0001-00000012A\tCorralón Rosario\t150.000,00",
                                      "NP 0001-00000013A\tMateriales Funes\t12.345,60",
                                      "NP 9990-00000001A\tObra Córdoba\t990,00"}));
  // A child row is indented by two spaces under its parent.
  EXPECT_EQ(probe::TreeRows(form.tvwCuentas),
            (std::vector<std::string>{"1 Activo", "  11 Caja y bancos", "  12 Créditos", "2 Pasivo"}));
  // The status bar is docked across the bottom of the window.
  auto bar = probe::StateOf(form.StatusBar1);
  // Docked at the bottom: its lower edge meets the client height and it spans the full client
  // width.
  EXPECT_EQ(bar.y + bar.height, probe::StateOf(form).clientHeight);
  EXPECT_EQ(bar.width, probe::StateOf(form).clientWidth);
  // The model's own Width agrees with the form's ScaleWidth, not only the widget.
  EXPECT_EQ(form.StatusBar1.Width(), form.ScaleWidth());
  EXPECT_TRUE(probe::SaveScreenshot(form, Shot("lists")));
}

TEST_F(ListsTest, ClicksAndKeysMoveTheModelsCurrentItem) {
  FrmListas form;
  Show(form);
  form.log.clear();

  ASSERT_TRUE(probe::ClickCell(form.grdMedios, 2, 2));
  EXPECT_EQ(form.grdMedios.Row(), 2);
  EXPECT_EQ(form.grdMedios.Col(), 2);
  // Down moves the current cell from row 2 to row 3 and keeps column 2, so the second EnterCell
  // line is "3,2".
  probe::PressKeys(form, "Down");
  EXPECT_EQ(form.grdMedios.Row(), 3);

  // Row 2 is the item whose Index() is 2 and whose text is "NP 0001-00000013A", the second note,
  // so both count from 1.
  ASSERT_TRUE(probe::ClickListRow(form.lvwNotas, 2));
  ASSERT_NE(form.lvwNotas.SelectedItem(), nullptr);
  EXPECT_EQ(form.lvwNotas.SelectedItem()->Index(), 2);

  // The node is found by its shown text, and the selection is compared by address with the node
  // keyed "A12".
  ASSERT_TRUE(probe::ClickTreeNode(form.tvwCuentas, "12 Créditos"));
  EXPECT_EQ(form.tvwCuentas.SelectedItem(), &form.tvwCuentas.Nodes()("A12"));

  // Clicking a node logs NodeClick only; no Expand line appears.
  EXPECT_EQ(form.log, (std::vector<std::string>{"EnterCell 2,2", "EnterCell 3,2",
                                                "ItemClick NP 0001-00000013A", "NodeClick A12"}));
}

// Model changes made after Show must reach the widgets once pending events have been processed.
TEST_F(ListsTest, RowsAddedOrSortedByCodeAreRedrawn) {
  FrmListas form;
  Show(form);
  // Only subitem 1 is set, so this row has no Total.
  form.lvwNotas.ListItems().Add(0, "", "NP 0002-00000001A").SetSubItems(1, "Agro Pergamino");
  // Sort key 1 sorts on the Cliente column: "Agro Pergamino" comes before "Corralón Rosario", so
  // the new item moves to the top, which rows[0] checks.
  form.lvwNotas.SetSortKey(1);
  form.lvwNotas.SetSorted(true);
  // Tab-separated cells fill a new row 4: "4", "Transferencia", "5,00", "1".
  form.grdMedios.AddItem("4\tTransferencia\t5,00\t1");
  form.StatusBar1.Panels()(2).Text = "Caja 2";
  // Lets the backend redraw before anything is read back.
  probe::ProcessEvents();

  auto rows = probe::ListRows(form.lvwNotas);
  ASSERT_EQ(rows.size(), 4u);
  EXPECT_EQ(rows[0].substr(0, 17), "NP 0002-00000001A");
  EXPECT_EQ(probe::GridText(form.grdMedios, 4, 1), "Transferencia");
  EXPECT_EQ(probe::StateOf(form.StatusBar1).text, "Usuario: DEMO\tCaja 2");
}

// Buttons are clicked through the bar; each click that succeeds reaches OnButtonClick with the
// button's key.
TEST_F(ListsTest, ToolbarButtonsClickThroughTheModel) {
  FrmListas form;
  Show(form);
  form.log.clear();
  // Found by their captions on the bar.
  EXPECT_TRUE(probe::ClickToolbarButton(form.tbrAcciones, "Nuevo"));
  // A disabled button reports false and logs nothing, so log holds only the Nuevo and Ver lines.
  EXPECT_FALSE(probe::ClickToolbarButton(form.tbrAcciones, "Borrar"));  // disabled
  EXPECT_TRUE(probe::ClickToolbarButton(form.tbrAcciones, "Ver"));
  EXPECT_EQ(form.log, (std::vector<std::string>{"ButtonClick Nuevo", "ButtonClick Ver"}));
  // One click leaves the check-style button Ver in the pressed state.
  EXPECT_EQ(form.tbrAcciones.Buttons()("Ver").Value, ui::tbrPressed);
}

}  // namespace
}  // namespace zz_qt_test
