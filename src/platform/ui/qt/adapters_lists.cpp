/*
 * Maps three list-like form controls, a flexible grid, a list view and a tree view, onto Qt table
 * and tree widgets. Each adapter creates its widget in build, copies the model's state into it in
 * refresh, and turns widget signals and mouse events into model calls that run later through
 * dispatch, usually followed by markDirty. List and tree rows store a raw pointer to their model
 * object under kItemRole, and every deferred call checks that pointer against the model's current
 * items before using it. Signal handlers do nothing while syncing_ is set or the adapter is not
 * alive(). MakeListAdapter chooses the adapter from the control's type name.
 */
#include <QHeaderView>
#include <QScrollBar>
#include <QTableWidget>
#include <QTreeWidget>

#include "platform/ui/flex_grid.h"
#include "platform/ui/form.h"
#include "platform/ui/image_list.h"
#include "platform/ui/list_view.h"
#include "platform/ui/qt/adapter.h"
#include "platform/ui/qt/look.h"
#include "platform/ui/tree_view.h"
#include "platform/vb/convert.h"

namespace ui::qt {
namespace {

// The nine explicit flex alignments map directly to Qt flags. Any other value uses the general
// rule: text that still parses as a double after cleanup is right-aligned, and anything else,
// including empty text, is left-aligned.
Qt::Alignment gridAlignment(int16_t a, const QString& text) {
  switch (a) {
    case flexAlignLeftTop: return Qt::AlignLeft | Qt::AlignTop;
    case flexAlignLeftCenter: return Qt::AlignLeft | Qt::AlignVCenter;
    case flexAlignLeftBottom: return Qt::AlignLeft | Qt::AlignBottom;
    case flexAlignCenterTop: return Qt::AlignHCenter | Qt::AlignTop;
    case flexAlignCenterCenter: return Qt::AlignCenter;
    case flexAlignCenterBottom: return Qt::AlignHCenter | Qt::AlignBottom;
    case flexAlignRightTop: return Qt::AlignRight | Qt::AlignTop;
    case flexAlignRightCenter: return Qt::AlignRight | Qt::AlignVCenter;
    case flexAlignRightBottom: return Qt::AlignRight | Qt::AlignBottom;
    default: {
      // General: numbers to the right, text to the left.
      bool number = false;
      QString t = text.trimmed();
      // Dots are removed before commas become dots, so a comma decimal separator ends up as the
      // only dot. For example, "$1.234,50" becomes "1234.50", which is a number, and "1.5" becomes
      // "15", which is still a number.
      t.remove('.').replace(',', '.').remove('$');
      t.toDouble(&number);
      return (number ? Qt::AlignRight : Qt::AlignLeft) | Qt::AlignVCenter;
    }
  }
}

// Returns a null pixmap when there is no image list, the key is empty, or the lookup throws a
// std::exception, so a missing picture only leaves the icon blank.
QPixmap iconOf(const ui::ImageList* list, const vb::Variant& key) {
  if (!list || key.IsEmpty()) return {};
  try {
    return ToPixmap(list->PictureOf(key));
  } catch (const std::exception&) {
    return {};
  }
}

// --- The flexible grid. The first fixed row and column are the table's
// headers, so that they stay in sight when the cells scroll, as the grid's
// fixed cells do; further fixed rows and columns are cells in the fixed colour.

class GridAdapter : public ControlAdapter {
 public:
  using ControlAdapter::ControlAdapter;

 protected:
  // The static cast relies on MakeListAdapter creating this adapter only for the two flex grid
  // type names.
  ui::MSFlexGrid& grid() const { return static_cast<ui::MSFlexGrid&>(control()); }

  // The table is read-only, selects nothing and takes no focus. The current cell and the
  // highlighted range are painted by refresh from the model's state, not kept by Qt. A minimum
  // section size of 0 lets narrow model columns keep their width.
  QWidget* build(QWidget* parent) override {
    table_ = new QTableWidget(parent);
    table_->setEditTriggers(QAbstractItemView::NoEditTriggers);
    table_->setSelectionMode(QAbstractItemView::NoSelection);
    table_->setFocusPolicy(Qt::NoFocus);
    table_->horizontalHeader()->setSectionsClickable(false);
    table_->verticalHeader()->setSectionsClickable(false);
    table_->horizontalHeader()->setHighlightSections(false);
    table_->verticalHeader()->setHighlightSections(false);
    table_->horizontalHeader()->setMinimumSectionSize(0);
    table_->verticalHeader()->setMinimumSectionSize(0);
    // When the user scrolls, the first visible table row plus rowOffset_ gives the model's top
    // row. For example, with a header row, table row 3 at the top is model row 4. The deferred
    // call checks the row against Rows() again, because the grid may have shrunk before it runs.
    QObject::connect(table_->verticalScrollBar(), &QScrollBar::valueChanged, guard(), [this](int) {
      if (syncing_ || !alive()) return;
      const int first = table_->rowAt(0);
      if (first < 0) return;
      const int32_t top = first + rowOffset_;
      ui::MSFlexGrid* g = &grid();
      if (top != g->TopRow()) dispatch([g, top] {
          if (top < g->Rows()) g->SetTopRow(top);
        });
    });
    return table_;
  }

  // A Redraw change returns false while Redraw is off, and true otherwise. A BackColorBkg change
  // also repaints the area outside the cells straight away.
  bool apply(std::string_view p) override {
    if (p == "Redraw" && !grid().Redraw()) return false;
    if (p == "BackColorBkg") applyColors();
    return true;
  }

  // Does nothing while Redraw is off. Table cell (r, c) shows model cell (r + rowOffset_, c +
  // colOffset_). For example, a 5 by 3 grid with one fixed row and one fixed column becomes a 4 by
  // 2 table plus both headers.
  void refresh() override {
    ui::MSFlexGrid& g = grid();
    if (!g.Redraw()) return;
    rowOffset_ = g.FixedRows() > 0 ? 1 : 0;
    colOffset_ = g.FixedCols() > 0 ? 1 : 0;
    // std::max keeps the counts at zero rather than negative when the grid has fixed cells but no
    // rows or columns.
    const int rows = std::max(0, g.Rows() - rowOffset_);
    const int cols = std::max(0, g.Cols() - colOffset_);
    if (table_->rowCount() != rows) table_->setRowCount(rows);
    if (table_->columnCount() != cols) table_->setColumnCount(cols);
    // A header is shown only when there is a fixed row or column to put in it and the grid is not
    // empty in that direction.
    table_->horizontalHeader()->setVisible(rowOffset_ > 0 && g.Rows() > 0);
    table_->verticalHeader()->setVisible(colOffset_ > 0 && g.Cols() > 0);
    table_->setWordWrap(g.WordWrap());
    table_->setShowGrid(true);
    // The style sheet gives grid lines the model's colour and gives header sections the fixed-cell
    // colour, because the headers stand in for the first fixed row and column.
    table_->setStyleSheet(QString("QTableWidget { gridline-color: %1; } QHeaderView::section { background: %2; }")
                              .arg(ToQColor(g.GridColor()).name(), ToQColor(g.BackColorFixed()).name()));

    QStringList topLabels, sideLabels;
    for (int c = 0; c < cols; ++c) {
      const int32_t mc = c + colOffset_;
      // Widths and heights come from model columns and rows shifted by the offsets. Header labels
      // are the model's row 0 and column 0 texts.
      table_->setColumnWidth(c, px(g.ColWidth(mc)));
      if (rowOffset_) topLabels << qs(g.TextMatrix(0, mc));
    }
    for (int r = 0; r < rows; ++r) {
      const int32_t mr = r + rowOffset_;
      // Each row is at least one pixel high, even if the model height converts to 0.
      table_->setRowHeight(r, std::max(1, px(g.RowHeight(mr))));
      if (colOffset_) sideLabels << qs(g.TextMatrix(mr, 0));
    }
    if (rowOffset_) {
      table_->setHorizontalHeaderLabels(topLabels);
      // The horizontal header's height is model row 0's height, and the vertical header's width
      // below is model column 0's width.
      table_->horizontalHeader()->setFixedHeight(std::max(1, px(g.RowHeight(0))));
      // Header alignment uses the column's model alignment and, for the general rule, the header's
      // own text.
      for (int c = 0; c < cols; ++c)
        if (auto* h = table_->horizontalHeaderItem(c))
          h->setTextAlignment(gridAlignment(g.ColAlignment(c + colOffset_), h->text()));
    }
    if (colOffset_) {
      table_->setVerticalHeaderLabels(sideLabels);
      table_->verticalHeader()->setFixedWidth(std::max(1, px(g.ColWidth(0))));
    }

    const QColor fixedBack = ToQColor(g.BackColorFixed());
    const QColor back = ToQColor(g.BackColor());
    const QColor fore = ToQColor(g.ForeColor());
    const QColor highlight = table_->palette().color(QPalette::Highlight);
    const QColor highlightText = table_->palette().color(QPalette::HighlightedText);
    // The selection rectangle is normalised so it works whichever way the range was extended. For
    // example, Row = 5 and RowSel = 2 give rows 2 to 5.
    const int32_t r0 = std::min(g.Row(), g.RowSel()), r1 = std::max(g.Row(), g.RowSel());
    int32_t c0 = std::min(g.Col(), g.ColSel()), c1 = std::max(g.Col(), g.ColSel());
    // In selection mode 1 the column range runs from the first non-fixed column to the last
    // column, whatever Col and ColSel say.
    if (g.SelectionMode() == 1) {
      c0 = g.FixedCols();
      c1 = g.Cols() - 1;
    }
    // HighLight 1 always shows the selection, 2 shows it only while the grid has focus, and any
    // other value never shows it.
    const bool showSelection = g.HighLight() == 1 || (g.HighLight() == 2 && g.HasFocus());
    for (int r = 0; r < rows; ++r) {
      const int32_t mr = r + rowOffset_;
      for (int c = 0; c < cols; ++c) {
        const int32_t mc = c + colOffset_;
        QTableWidgetItem* item = table_->item(r, c);
        if (!item) {
          item = new QTableWidgetItem;
          table_->setItem(r, c, item);
        }
        const QString text = qs(g.TextMatrix(mr, mc));
        if (item->text() != text) item->setText(text);
        const Qt::Alignment align = gridAlignment(g.ColAlignment(mc), text);
        if (item->textAlignment() != static_cast<int>(align)) item->setTextAlignment(align);
        const bool fixed = mr < g.FixedRows() || mc < g.FixedCols();
        const bool current = mr == g.Row() && mc == g.Col();
        // Fixed cells are never highlighted. A one-cell range is not highlighted either, outside
        // mode 1. For example, Row = RowSel = 2 and Col = ColSel = 3 leave cell (2, 3) current but
        // unhighlighted.
        const bool selected = !fixed && showSelection && mr >= r0 && mr <= r1 && mc >= c0 && mc <= c1 &&
                              (!current || g.SelectionMode() == 1 || r0 != r1 || c0 != c1);
        const QColor cellBack = fixed ? fixedBack : selected ? highlight : back;
        const QColor cellFore = selected ? highlightText : fore;
        // A brand-new item has no brush. The NoBrush check makes sure the first colour is set even
        // when the default brush colour already matches.
        if (item->background().color() != cellBack || item->background().style() == Qt::NoBrush)
          item->setBackground(cellBack);
        if (item->foreground().color() != cellFore || item->foreground().style() == Qt::NoBrush)
          item->setForeground(cellFore);
      }
    }
    // Only a current cell that lies outside the headers can be made current in the table. NoUpdate
    // leaves Qt's own selection empty.
    if (g.Row() >= rowOffset_ && g.Col() >= colOffset_ && g.Row() < g.Rows() && g.Col() < g.Cols())
      table_->setCurrentCell(g.Row() - rowOffset_, g.Col() - colOffset_, QItemSelectionModel::NoUpdate);
    // Scrolls so that the model's TopRow is at the top, using the table's first column item in
    // that row. Nothing happens if that row is inside the header or past the end.
    if (g.TopRow() - rowOffset_ >= 0 && g.TopRow() - rowOffset_ < rows)
      if (QTableWidgetItem* top = table_->item(g.TopRow() - rowOffset_, 0))
        table_->scrollToItem(top, QAbstractItemView::PositionAtTop);
  }

  // Every cell paints its own background; what shows past the last row and
  // column is the grid's background colour.
  void applyColors() override {
    // Cells paint their own backgrounds, so the Base role only shows in the empty area past the
    // last row and column.
    ControlAdapter::applyColors();
    QPalette pal = table_->palette();
    pal.setColor(QPalette::Base, ToQColor(grid().BackColorBkg()));
    table_->setPalette(pal);
  }

  // Returning false leaves the event to the widget. A left press on a header section becomes a
  // click on the matching fixed cell: top section s is model cell (0, s + colOffset_), and side
  // section s is (s + rowOffset_, 0).
  bool mouse(QMouseEvent& e, QWidget* receiver) override {
    if (receiver != table_->viewport()) {
      // Headers are the fixed cells.
      auto* header = qobject_cast<QHeaderView*>(receiver);
      if (!header || e.type() != QEvent::MouseButtonPress || e.button() != Qt::LeftButton)
        return receiver == table_ ? ControlAdapter::mouse(e, receiver) : false;
      const int section = header->logicalIndexAt(e.position().toPoint());
      if (section < 0) return true;
      const bool top = header->orientation() == Qt::Horizontal;
      const int32_t row = top ? 0 : section + rowOffset_;
      const int32_t col = top ? section + colOffset_ : 0;
      ui::MSFlexGrid* g = &grid();
      dispatch([g, row, col] { g->UserClickCell(row, col); });
      markDirty();
      return true;
    }
    const QModelIndex at = table_->indexAt(e.position().toPoint());
    ui::MSFlexGrid* g = &grid();
    if (e.type() == QEvent::MouseButtonPress && e.button() == Qt::LeftButton) {
      // A press on the empty area past the cells is swallowed and produces no click.
      if (!at.isValid()) return true;
      const int32_t row = at.row() + rowOffset_, col = at.column() + colOffset_;
      dispatch([g, row, col] { g->UserClickCell(row, col); });
      markDirty();
      return true;
    }
    if (e.type() == QEvent::MouseButtonDblClick && e.button() == Qt::LeftButton) {
      dispatch([g] { g->OnDblClick(); });
      return true;
    }
    // Other left-button events, such as releases, are swallowed so the table's own selection never
    // reacts. Everything else goes to the base handler.
    if (e.button() == Qt::LeftButton) return true;
    return ControlAdapter::mouse(e, receiver);
  }

 private:
  QTableWidget* table_ = nullptr;
  // These hold 1 when the model's first fixed row or column is shown as a header, otherwise 0.
  // They stay at 1 until the first refresh recomputes them.
  int rowOffset_ = 1;
  int colOffset_ = 1;
};

// --- The list view: a report (columns and rows) or a list of icons.

constexpr int kItemRole = Qt::UserRole + 1;
// kItemRole holds the model object's address. kIconRole holds the icon key last applied, so an
// image is only looked up again when its key changes.
constexpr int kIconRole = Qt::UserRole + 2;

// Shows a list view's items as top-level rows of a tree widget. In report view, sub-items fill the
// extra columns.
class ListViewAdapter : public ControlAdapter {
 public:
  using ControlAdapter::ControlAdapter;

 protected:
  ui::ListView& list() const { return static_cast<ui::ListView&>(control()); }

  QWidget* build(QWidget* parent) override {
    tree_ = new QTreeWidget(parent);
    tree_->setRootIsDecorated(false);
    tree_->setUniformRowHeights(true);
    tree_->setSelectionBehavior(QAbstractItemView::SelectRows);
    tree_->setEditTriggers(QAbstractItemView::NoEditTriggers);
    tree_->header()->setSectionsClickable(true);
    tree_->header()->setSectionsMovable(false);
    tree_->header()->setStretchLastSection(false);
    // Qt sections count from 0 while ColumnHeaders counts from 1, so section s clicks header s +
    // 1. The count is checked again when the call runs, since columns may have changed by then.
    QObject::connect(tree_->header(), &QHeaderView::sectionClicked, guard(), [this](int section) {
      if (syncing_ || !alive()) return;
      ui::ListView* l = &list();
      dispatch([l, section] {
        if (section + 1 <= l->ColumnHeaders().Count()) l->UserClickColumn(l->ColumnHeaders()(section + 1));
      });
      markDirty();
    });
    // Only column 0 carries the tick box. A state that already matches the model is ignored, so
    // refresh setting the box does not echo back as a user check.
    QObject::connect(tree_, &QTreeWidget::itemChanged, guard(), [this](QTreeWidgetItem* item, int column) {
      if (syncing_ || !alive() || column != 0 || !list().Checkboxes()) return;
      ui::ListItem* li = itemOf(item);
      if (!li) return;
      const bool on = item->checkState(0) == Qt::Checked;
      if (on == li->Checked()) return;
      ui::ListView* l = &list();
      dispatch([this, l, li, on] {
        if (itemOf(li)) l->UserCheckItem(*li, on);
      });
      markDirty();
    });
    return tree_;
  }

  // Every property change is accepted. Refresh rereads the whole list anyway.
  bool apply(std::string_view) override { return true; }
  bool pollsContent() const override { return true; }

  void refresh() override {
    ui::ListView& l = list();
    const bool report = l.View() == lvwReport;
    // Report view keeps at least one column even with no column headers, and every other view uses
    // a single column.
    const int columns = report ? std::max(1, static_cast<int>(l.ColumnHeaders().Count())) : 1;
    tree_->setColumnCount(columns);
    tree_->setHeaderHidden(!report || l.HideColumnHeaders());
    tree_->setSelectionMode(l.MultiSelect() ? QAbstractItemView::ExtendedSelection
                                            : QAbstractItemView::SingleSelection);
    tree_->setAllColumnsShowFocus(l.FullRowSelect());
    if (report) {
      QStringList labels;
      for (const auto& c : l.ColumnHeaders()) labels << qs(c->Text);
      // A single blank label matches the single column kept when there are no headers.
      if (labels.isEmpty()) labels << QString();
      tree_->setHeaderLabels(labels);
      int i = 0;
      for (const auto& c : l.ColumnHeaders()) {
        tree_->setColumnWidth(i, px(c->Width));
        if (QTreeWidgetItem* h = tree_->headerItem())
          h->setTextAlignment(i, alignmentOf(c->Alignment));
        ++i;
      }
    } else {
      // Outside report view, the only column fills the viewport, with a minimum of 10 pixels.
      tree_->setColumnWidth(0, std::max(tree_->viewport()->width(), 10));
    }

    // Rebuild when the rows are not the same objects in the same order.
    bool same = tree_->topLevelItemCount() == l.ListItems().Count();
    // Model items are numbered from 1 and widget rows from 0. Any difference in count or identity
    // clears the widget and rebuilds it. New rows carry only the pointer; the loop below fills in
    // their text and look.
    for (int i = 0; same && i < l.ListItems().Count(); ++i)
      same = itemOf(tree_->topLevelItem(i)) == &l.ListItems()(i + 1);
    if (!same) {
      tree_->clear();
      QList<QTreeWidgetItem*> rows;
      for (const auto& li : l.ListItems()) {
        auto* row = new QTreeWidgetItem;
        row->setData(0, kItemRole, QVariant::fromValue<quintptr>(reinterpret_cast<quintptr>(li.get())));
        rows << row;
      }
      tree_->addTopLevelItems(rows);
    }
    // Small icons are used in report view and every other non-icon view. The large Icons list is
    // used only in lvwIcon view.
    const ui::ImageList* icons = report || l.View() != lvwIcon ? l.SmallIcons() : l.Icons();
    const QColor ghosted = tree_->palette().color(QPalette::Disabled, QPalette::Text);
    QTreeWidgetItem* current = nullptr;
    // Only what differs is set: this pass runs after every user action.
    for (int i = 0; i < tree_->topLevelItemCount(); ++i) {
      QTreeWidgetItem* row = tree_->topLevelItem(i);
      ui::ListItem& li = l.ListItems()(i + 1);
      setText(row, 0, qs(li.Text()));
      setLook(row, 0, li.Bold, li.Ghosted ? ghosted : ToQColor(li.ForeColor));
      const vb::Variant& iconKey = report || l.View() != lvwIcon ? li.SmallIcon : li.Icon;
      // An empty key gives an empty name, which matches a new row's missing kIconRole. The icon
      // lookup is therefore skipped for rows that have no icon.
      const QString iconName = iconKey.IsEmpty() ? QString() : qs(vb::CStr(iconKey));
      if (row->data(0, kIconRole).toString() != iconName) {
        row->setData(0, kIconRole, iconName);
        const QPixmap icon = iconOf(icons, iconKey);
        row->setIcon(0, icon.isNull() ? QIcon() : QIcon(icon));
      }
      if (l.Checkboxes()) {
        const Qt::CheckState state = li.Checked() ? Qt::Checked : Qt::Unchecked;
        // The check state is set only when the box is missing or differs. When Checkboxes is off,
        // clearing the role removes the box from the row.
        if (!row->data(0, Qt::CheckStateRole).isValid() || row->checkState(0) != state) row->setCheckState(0, state);
      } else if (row->data(0, Qt::CheckStateRole).isValid()) {
        row->setData(0, Qt::CheckStateRole, QVariant());
      }
      // Column c shows sub-item c, counted from 1, with the alignment of header c + 1. For
      // example, column 2 shows sub-item 2 aligned like header 3. Columns beyond the row's
      // sub-items are blanked.
      for (int c = 1; c < columns; ++c) {
        const Qt::Alignment align = alignmentOf(l.ColumnHeaders()(c + 1).Alignment);
        if (row->textAlignment(c) != static_cast<int>(align)) row->setTextAlignment(c, align);
        if (c <= li.ListSubItems().Count()) {
          const ui::ListSubItem& sub = li.ListSubItems()(c);
          setText(row, c, qs(sub.Text));
          setLook(row, c, sub.Bold, ToQColor(sub.ForeColor));
        } else {
          setText(row, c, QString());
        }
      }
      if (row->isSelected() != li.Selected()) row->setSelected(li.Selected());
      // The first selected row becomes the current item and is scrolled into view.
      if (li.Selected() && !current) current = row;
    }
    if (current) {
      tree_->setCurrentItem(current, 0, QItemSelectionModel::NoUpdate);
      tree_->scrollToItem(current);
    }
  }

  // A left press on a row becomes a deferred item click and returns true. Each deferred call
  // checks that the item still belongs to the list before using it.
  bool mouse(QMouseEvent& e, QWidget* receiver) override {
    if (receiver != tree_->viewport()) return false;
    QTreeWidgetItem* row = tree_->itemAt(e.position().toPoint());
    ui::ListItem* li = row ? itemOf(row) : nullptr;
    ui::ListView* l = &list();
    if (e.button() == Qt::LeftButton && e.type() == QEvent::MouseButtonPress) {
      // The tick box toggles natively; a press elsewhere on a row clicks it.
      if (li && l->Checkboxes() && onCheckBox(row, e.position().toPoint())) return false;
      if (li)
        dispatch([this, l, li] {
          if (itemOf(li)) l->UserClickItem(*li);
        });
      else
        dispatch([l] {
          if (!l->HasFocus() && !l->Parent().MoveFocus(l)) return;
          l->OnClick();
        });
      markDirty();
      return true;
    }
    if (e.button() == Qt::LeftButton && e.type() == QEvent::MouseButtonDblClick) {
      if (li)
        dispatch([this, l, li] {
          if (itemOf(li)) l->UserDblClickItem(*li);
        });
      markDirty();
      return true;
    }
    // A left release is swallowed unless the row has a tick box, so the native box can finish its
    // toggle. Other left-button events go to the widget.
    if (e.button() == Qt::LeftButton) return e.type() == QEvent::MouseButtonRelease && !(li && l->Checkboxes());
    if (e.type() == QEvent::MouseMove) return false;
    return ControlAdapter::mouse(e, receiver);
  }

 private:
  // Any alignment other than right or center falls back to left.
  static Qt::Alignment alignmentOf(int16_t a) {
    return (a == lvwColumnRight ? Qt::AlignRight : a == lvwColumnCenter ? Qt::AlignHCenter : Qt::AlignLeft) |
           Qt::AlignVCenter;
  }
  static void setText(QTreeWidgetItem* row, int column, const QString& text) {
    if (row->text(column) != text) row->setText(column, text);
  }
  // The bold font is built from the widget's own font, so only the weight differs from the other
  // rows.
  void setLook(QTreeWidgetItem* row, int column, bool bold, const QColor& color) const {
    if (row->font(column).bold() != bold) {
      QFont font = tree_->font();
      font.setBold(bold);
      row->setFont(column, font);
    }
    if (row->foreground(column).color() != color) row->setForeground(column, color);
  }
  // A press counts as being on the tick box when it is within the style's indicator width plus 6
  // pixels of the row's left edge.
  bool onCheckBox(QTreeWidgetItem* row, QPoint at) const {
    const QRect r = tree_->visualItemRect(row);
    return at.x() - r.left() < tree_->style()->pixelMetric(QStyle::PM_IndicatorWidth) + 6;
  }
  // The model's row a widget row shows, while it still exists.
  ui::ListItem* itemOf(QTreeWidgetItem* row) const {
    if (!row) return nullptr;
    return itemOf(reinterpret_cast<ui::ListItem*>(row->data(0, kItemRole).value<quintptr>()));
  }
  // This is a linear scan over every list item, so each check costs time proportional to the
  // list's length.
  ui::ListItem* itemOf(ui::ListItem* candidate) const {
    for (const auto& li : list().ListItems())
      if (li.get() == candidate) return candidate;
    return nullptr;
  }

  QTreeWidget* tree_ = nullptr;
};

// --- The tree view.

class TreeViewAdapter : public ControlAdapter {
 public:
  using ControlAdapter::ControlAdapter;

 protected:
  // The tree is rebuilt from the model's root nodes when its structure is flagged or the root
  // count changes. Otherwise refresh only moves the current item.
  ui::TreeView& tree() const { return static_cast<ui::TreeView&>(control()); }

  QWidget* build(QWidget* parent) override {
    view_ = new QTreeWidget(parent);
    view_->setHeaderHidden(true);
    view_->setColumnCount(1);
    view_->setEditTriggers(QAbstractItemView::NoEditTriggers);
    auto expand = [this](QTreeWidgetItem* item, bool open) {
      if (syncing_ || !alive()) return;
      ui::Node* node = nodeOf(item);
      if (!node) return;
      ui::TreeView* t = &tree();
      dispatch([this, t, node, open] {
        if (nodeOf(node)) t->UserExpand(*node, open);
      });
      markDirty();
    };
    QObject::connect(view_, &QTreeWidget::itemExpanded, guard(), [expand](QTreeWidgetItem* i) { expand(i, true); });
    QObject::connect(view_, &QTreeWidget::itemCollapsed, guard(), [expand](QTreeWidgetItem* i) { expand(i, false); });
    QObject::connect(view_, &QTreeWidget::itemChanged, guard(), [this](QTreeWidgetItem* item, int) {
      if (syncing_ || !alive() || !tree().Checkboxes()) return;
      ui::Node* node = nodeOf(item);
      if (!node) return;
      const bool on = item->checkState(0) == Qt::Checked;
      if (on == node->Checked) return;
      ui::TreeView* t = &tree();
      dispatch([this, t, node, on] {
        if (nodeOf(node)) t->UserCheckNode(*node, on);
      });
      markDirty();
    });
    return view_;
  }

  // A SelectedItem change only moves the current item and returns false. Any other property flags
  // a full rebuild on the next refresh.
  bool apply(std::string_view p) override {
    if (p == "SelectedItem") {
      selectCurrent();
      return false;
    }
    structure_ = true;
    return true;
  }

  void refresh() override {
    ui::TreeView& t = tree();
    view_->setRootIsDecorated(t.Style() >= 4 || t.LineStyle() == 1);
    view_->setIndentation(std::max(8, px(t.Indentation())));
    // Changes below the roots that leave the root count the same are picked up only after apply
    // has set structure_.
    if (structure_ || view_->topLevelItemCount() != static_cast<int>(t.RootNodes().size())) {
      structure_ = false;
      view_->clear();
      for (ui::Node* root : t.RootNodes()) view_->addTopLevelItem(makeItem(*root));
      // Expansion is applied once the whole tree is built, following each node's Expanded state.
      for (int i = 0; i < view_->topLevelItemCount(); ++i) expandLikeModel(view_->topLevelItem(i));
    }
    selectCurrent();
  }

  // Returning false leaves the event to the tree widget, so expanders, tick boxes and double-click
  // expansion keep working natively.
  bool mouse(QMouseEvent& e, QWidget* receiver) override {
    if (receiver != view_->viewport()) return false;
    QTreeWidgetItem* item = view_->itemAt(e.position().toPoint());
    ui::Node* node = item ? nodeOf(item) : nullptr;
    if (e.button() == Qt::LeftButton && e.type() == QEvent::MouseButtonPress && node) {
      // The expander and the tick box work natively.
      const QRect r = view_->visualItemRect(item);
      // A press left of the item's rect lands on the indentation or the expander, so it is left to
      // Qt.
      if (e.position().x() < r.left()) return false;
      if (tree().Checkboxes() &&
          e.position().x() - r.left() < view_->style()->pixelMetric(QStyle::PM_IndicatorWidth) + 6)
        return false;
      ui::TreeView* t = &tree();
      dispatch([this, t, node] {
        if (nodeOf(node)) t->UserClickNode(*node);
      });
      markDirty();
      return true;
    }
    if (e.button() == Qt::LeftButton && e.type() == QEvent::MouseButtonDblClick && node) {
      ui::TreeView* t = &tree();
      dispatch([t] { t->OnDblClick(); });
      return false;  // a double click also opens or closes the node
    }
    // Other left-button events and mouse moves go to the widget. Only other events reach the base
    // handler.
    if (e.button() == Qt::LeftButton || e.type() == QEvent::MouseMove) return false;
    return ControlAdapter::mouse(e, receiver);
  }

 private:
  // Recursively copies the node and all its descendants. The returned item is not yet in the
  // widget.
  QTreeWidgetItem* makeItem(ui::Node& node) {
    auto* item = new QTreeWidgetItem;
    item->setData(0, kItemRole, QVariant::fromValue<quintptr>(reinterpret_cast<quintptr>(&node)));
    item->setText(0, qs(node.Text()));
    QFont font = view_->font();
    font.setBold(node.Bold);
    item->setFont(0, font);
    item->setForeground(0, ToQColor(node.ForeColor));
    const QPixmap icon = iconOf(tree().ImageList(), node.Image);
    if (!icon.isNull()) item->setIcon(0, QIcon(icon));
    if (tree().Checkboxes()) item->setCheckState(0, node.Checked ? Qt::Checked : Qt::Unchecked);
    for (ui::Node* child : node.ChildNodes()) item->addChild(makeItem(*child));
    return item;
  }
  void expandLikeModel(QTreeWidgetItem* item) {
    if (ui::Node* node = nodeOf(item)) item->setExpanded(node->Expanded());
    for (int i = 0; i < item->childCount(); ++i) expandLikeModel(item->child(i));
  }
  // This is a depth-first search for the item whose stored address equals node, and it returns
  // nullptr when none matches.
  QTreeWidgetItem* findItem(QTreeWidgetItem* item, const ui::Node* node) const {
    if (reinterpret_cast<ui::Node*>(item->data(0, kItemRole).value<quintptr>()) == node) return item;
    for (int i = 0; i < item->childCount(); ++i)
      if (QTreeWidgetItem* found = findItem(item->child(i), node)) return found;
    return nullptr;
  }
  // With no selected node, or one not found in the widget, the current item is cleared.
  void selectCurrent() {
    ui::Node* selected = tree().SelectedItem();
    QTreeWidgetItem* item = nullptr;
    for (int i = 0; selected && !item && i < view_->topLevelItemCount(); ++i)
      item = findItem(view_->topLevelItem(i), selected);
    view_->setCurrentItem(item);
    if (item) view_->scrollToItem(item);
  }
  // item must not be null. Both callers check this or receive an item from a Qt signal.
  ui::Node* nodeOf(QTreeWidgetItem* item) const {
    return nodeOf(reinterpret_cast<ui::Node*>(item->data(0, kItemRole).value<quintptr>()));
  }
  // This is a linear scan over all of the tree's Nodes, not just the roots, so a stale address is
  // never dereferenced.
  ui::Node* nodeOf(ui::Node* candidate) const {
    for (const auto& n : tree().Nodes())
      if (n.get() == candidate) return candidate;
    return nullptr;
  }

  QTreeWidget* view_ = nullptr;
  // structure_ starts true so that the first refresh builds the tree.
  bool structure_ = true;
};

}  // namespace

// Both flex grid type names share GridAdapter. Any other type name gets nullptr.
std::unique_ptr<ControlAdapter> MakeListAdapter(ui::Control& c, FormWindow& w) {
  const std::string& kind = c.TypeName();
  if (kind == "MSFlexGrid" || kind == "MSHFlexGrid") return std::make_unique<GridAdapter>(c, w);
  if (kind == "ListView") return std::make_unique<ListViewAdapter>(c, w);
  if (kind == "TreeView") return std::make_unique<TreeViewAdapter>(c, w);
  return nullptr;
}

}  // namespace ui::qt
