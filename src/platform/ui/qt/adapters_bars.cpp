/*
 * Builds Qt faces for toolbar, status bar, tab strip and tabbed dialog controls. Each is a
 * ControlAdapter subclass that MakeBarAdapter picks by the control's type name. Each adapter
 * creates its widgets once in build(). The toolbar, status bar and tab strip report pollsContent()
 * and bring their widgets in line with the model in refresh(). The tabbed dialog refreshes from
 * apply() and lays itself out again on geometry changes. User clicks never change the model
 * directly: they become model calls handed to dispatch(). The toolbar and both tab controls check
 * inside those calls that the clicked item still exists, then mark the adapter dirty so a later
 * refresh shows the model's result.
 */
#include <QDate>
#include <QHBoxLayout>
#include <QLabel>
#include <QTabBar>
#include <QTime>
#include <QToolBar>
#include <QToolButton>

#include "platform/ui/form.h"
#include "platform/ui/image_list.h"
#include "platform/ui/qt/adapter.h"
#include "platform/ui/qt/form_window.h"
#include "platform/ui/qt/look.h"
#include "platform/ui/status_bar.h"
#include "platform/ui/tabs.h"
#include "platform/ui/toolbar.h"
#include "platform/vb/convert.h"

namespace ui::qt {
namespace {

// --- Toolbar. Its buttons change without notices: the adapter compares
// what it shows with the model at every redraw.

class ToolbarAdapter : public ControlAdapter {
 public:
  using ControlAdapter::ControlAdapter;

 protected:
  // The model behind this adapter is always a ui::Toolbar; the cast is unchecked and relies on
  // MakeBarAdapter choosing this adapter only for the "Toolbar" type name.
  ui::Toolbar& bar() const { return static_cast<ui::Toolbar&>(control()); }

  QWidget* build(QWidget* parent) override {
    bar_ = new QToolBar(parent);
    // A fixed bar: the user cannot drag it off or float it, so its place stays where the form's
    // geometry puts it.
    bar_->setMovable(false);
    bar_->setFloatable(false);
    return bar_;
  }
  // Property changes need no work here, since refresh() compares the whole bar with the model each
  // time.
  bool apply(std::string_view) override { return true; }
  bool pollsContent() const override { return true; }

  void refresh() override {
    ui::Toolbar& t = bar();
    // The signature joins every field that affects a button's look with the button object's
    // address, then adds the image list's address, the text alignment and the tips flag. Any
    // difference, including a button replaced by an equal-looking new one, rebuilds the whole bar;
    // an unchanged signature makes refresh a no-op.
    QString signature;
    for (const auto& b : t.Buttons())
      signature += QString("%1|%2|%3|%4|%5|%6|%7|%8;")
                       .arg(qs(b->Caption), qs(b->ToolTipText), QString::number(b->Style),
                            QString::number(b->Value), QString::number(b->Enabled), QString::number(b->Visible),
                            b->Image.IsEmpty() ? QString() : qs(vb::CStr(b->Image)),
                            QString::number(reinterpret_cast<quintptr>(b.get())));
    signature += QString::number(reinterpret_cast<quintptr>(t.ImageList())) + QString::number(t.TextAlignment()) +
                 QString::number(t.ShowTips());
    if (signature == signature_) return;
    signature_ = signature;
    // Rebuilding starts from an empty bar, so every action and its connection below is created
    // fresh and old actions cannot fire for stale buttons.
    bar_->clear();
    bool anyCaption = false;
    for (const auto& b : t.Buttons()) anyCaption = anyCaption || !b->Caption.empty();
    // Captions decide the style. With no caption on any button it is icon only. With TextAlignment
    // 1 the text goes beside the icon; any other value puts the text under the icon.
    bar_->setToolButtonStyle(!anyCaption              ? Qt::ToolButtonIconOnly
                             : t.TextAlignment() == 1 ? Qt::ToolButtonTextBesideIcon
                                                      : Qt::ToolButtonTextUnderIcon);
    // Starts invalid and grows to the largest loaded icon, so a bar with no icons keeps the
    // QToolBar's own icon size.
    QSize iconSize;
    for (const auto& b : t.Buttons()) {
      // Hidden buttons take no slot at all; separators and placeholders both become a plain
      // separator.
      if (!b->Visible) continue;
      if (b->Style == tbrSeparator || b->Style == tbrPlaceholder) {
        bar_->addSeparator();
        continue;
      }
      QPixmap icon;
      if (t.ImageList() && !b->Image.IsEmpty()) {
        // A picture that cannot be loaded leaves the button without an icon instead of stopping
        // the rebuild.
        try {
          icon = ToPixmap(t.ImageList()->PictureOf(b->Image));
        } catch (const std::exception&) {
        }
      }
      if (!icon.isNull()) iconSize = iconSize.expandedTo(icon.size());
      QAction* action = bar_->addAction(icon.isNull() ? QIcon() : QIcon(icon), Caption(b->Caption));
      action->setToolTip(t.ShowTips() ? qs(b->ToolTipText) : QString());
      action->setEnabled(b->Enabled);
      action->setCheckable(b->Style == tbrCheck || b->Style == tbrButtonGroup);
      // Checkable state comes from the model; only a Value of tbrPressed shows as checked.
      action->setChecked(b->Value == tbrPressed);
      ui::Button* button = b.get();
      // The raw button pointer is captured but only used after the dispatched call finds it again
      // among the bar's current buttons, so a button removed in the meantime is not clicked.
      QObject::connect(action, &QAction::triggered, guard(), [this, button] {
        if (syncing_ || !alive()) return;
        ui::Toolbar* t = &bar();
        dispatch([t, button] {
          for (const auto& b : t->Buttons())
            if (b.get() == button) {
              t->UserClickButton(*button);
              return;
            }
        });
        // Clearing the cached signature forces the next refresh to rebuild from the model, which
        // shows whatever state UserClickButton left, not the state QAction toggled on its own.
        signature_.clear();
        markDirty();
      });
    }
    if (iconSize.isValid()) bar_->setIconSize(iconSize);
  }

  bool mouse(QMouseEvent& e, QWidget* receiver) override {
    // Clicks on the action buttons reach Qt's tool buttons; only events on the bar's own
    // background go to the shared mouse handling.
    if (receiver != bar_) return false;  // the buttons work natively
    return ControlAdapter::mouse(e, receiver);
  }

 private:
  QToolBar* bar_ = nullptr;
  QString signature_;
};

// --- Status bar: one label a panel, or the simple text.

class StatusBarAdapter : public ControlAdapter {
 public:
  using ControlAdapter::ControlAdapter;

 protected:
  // Unchecked cast; MakeBarAdapter creates this adapter only for the "StatusBar" type name.
  ui::StatusBar& bar() const { return static_cast<ui::StatusBar&>(control()); }

  QWidget* build(QWidget* parent) override {
    box_ = new QWidget(parent);
    box_->setAutoFillBackground(true);
    layout_ = new QHBoxLayout(box_);
    layout_->setContentsMargins(1, 2, 1, 1);
    layout_->setSpacing(2);
    // The filler is the last widget in the row. Labels are inserted before it, so label i is
    // always at layout index i and the filler soaks up spare width when no panel stretches.
    filler_ = new QWidget(box_);
    layout_->addWidget(filler_, 1);
    return box_;
  }
  bool apply(std::string_view) override { return true; }
  bool pollsContent() const override { return true; }

  void refresh() override {
    ui::StatusBar& s = bar();
    // With Style 1 the bar shows one label holding SimpleText and no panels; otherwise it shows
    // one label per visible panel, in model order.
    std::vector<ui::Panel*> panels;
    if (s.Style() != 1)
      for (const auto& p : s.Panels())
        if (p->Visible) panels.push_back(p.get());
    const size_t wanted = s.Style() == 1 ? 1 : panels.size();
    // Labels are kept for reuse; the ones not needed are hidden.
    while (labels_.size() < wanted) {
      auto* label = new QLabel(box_);
      label->setFrameStyle(QFrame::Panel | QFrame::Sunken);
      // Inserting at the current label count keeps labels ahead of the filler; with two labels the
      // new one goes to index 2 and the filler moves to 3.
      layout_->insertWidget(static_cast<int>(labels_.size()), label);
      labels_.push_back(label);
    }
    for (size_t i = 0; i < labels_.size(); ++i) labels_[i]->setVisible(i < wanted);
    if (s.Style() == 1) {
      labels_[0]->setText(qs(s.SimpleText()));
      labels_[0]->setMinimumWidth(0);
      labels_[0]->setMaximumWidth(QWIDGETSIZE_MAX);
      // In the simple style the one label takes all stretch and the filler none, so the text spans
      // the bar.
      layout_->setStretch(0, 1);
      layout_->setStretch(layout_->indexOf(filler_), 0);
      return;
    }
    bool anySpring = false;
    for (size_t i = 0; i < panels.size(); ++i) {
      const ui::Panel& p = *panels[i];
      QLabel* label = labels_[i];
      QString text = qs(p.Text);
      // Styles 5 and 6 ignore the panel's Text and show the current time as HH:mm and the date as
      // dd/MM/yyyy; they update on each refresh.
      if (p.Style == 5) text = QTime::currentTime().toString("HH:mm");
      if (p.Style == 6) text = QDate::currentDate().toString("dd/MM/yyyy");
      // Setting an unchanged text is skipped, so a refresh that changes nothing does not touch the
      // label.
      if (label->text() != text) label->setText(text);
      label->setToolTip(s.ShowTips() ? qs(p.ToolTipText) : QString());
      label->setEnabled(p.Enabled);
      label->setAlignment((p.Alignment == 1 ? Qt::AlignHCenter : p.Alignment == 2 ? Qt::AlignRight : Qt::AlignLeft) |
                          Qt::AlignVCenter);
      label->setFrameStyle(p.Bevel == 0   ? QFrame::NoFrame
                           : p.Bevel == 2 ? (QFrame::Panel | QFrame::Raised)
                                          : (QFrame::Panel | QFrame::Sunken));
      const QPixmap picture = ToPixmap(p.Picture);
      // A panel picture is shown only when the panel has no text.
      if (!picture.isNull() && text.isEmpty()) label->setPixmap(picture);
      // AutoSize 1 stretches from at least MinWidth. AutoSize 2 fixes the width to the larger of
      // MinWidth and the text's size hint. Any other value uses Width, with negative widths
      // clamped to 0.
      const bool spring = p.AutoSize == 1;
      anySpring = anySpring || spring;
      if (spring) {
        label->setMinimumWidth(px(p.MinWidth));
        label->setMaximumWidth(QWIDGETSIZE_MAX);
      } else if (p.AutoSize == 2) {
        const int w = std::max(px(p.MinWidth), label->sizeHint().width());
        label->setFixedWidth(w);
      } else {
        label->setFixedWidth(std::max(0, px(p.Width)));
      }
      layout_->setStretch(static_cast<int>(i), spring ? 1 : 0);
    }
    // Fixed panels sit at the left, as the bar lays them out.
    layout_->setStretch(layout_->indexOf(filler_), anySpring ? 0 : 1);
  }

  bool mouse(QMouseEvent& e, QWidget* receiver) override {
    // A left-button release is mapped to a panel by index. The visible-panel list is rebuilt the
    // same way as in refresh(), so labels_[i] matches panels[i]. The simple style builds no list,
    // so no panel click is raised.
    if (e.type() == QEvent::MouseButtonRelease && e.button() == Qt::LeftButton) {
      ui::StatusBar* s = &bar();
      std::vector<ui::Panel*> panels;
      if (s->Style() != 1)
        for (const auto& p : s->Panels())
          if (p->Visible) panels.push_back(p.get());
      for (size_t i = 0; i < labels_.size() && i < panels.size(); ++i)
        if (labels_[i] == receiver && labels_[i]->isVisible()) {
          ui::Panel* panel = panels[i];
          dispatch([s, panel] { s->OnPanelClick(*panel); });
        }
    }
    // The event always goes on to the shared handling as well, so mouse events still reach the
    // control after a panel click.
    return ControlAdapter::mouse(e, receiver);
  }

 private:
  QWidget* box_ = nullptr;
  QHBoxLayout* layout_ = nullptr;
  QWidget* filler_ = nullptr;
  std::vector<QLabel*> labels_;
};

// --- Tab strip: tabs without pages; the form shows and hides controls.

class TabStripAdapter : public ControlAdapter {
 public:
  using ControlAdapter::ControlAdapter;

 protected:
  // Unchecked cast; MakeBarAdapter creates this adapter only for the "TabStrip" type name.
  ui::TabStrip& strip() const { return static_cast<ui::TabStrip&>(control()); }

  QWidget* build(QWidget* parent) override {
    box_ = new QWidget(parent);
    // The tab bar sits inside a plain box and is resized by hand; the box keeps the control's full
    // geometry while the bar takes only its own height from the top.
    tabs_ = new QTabBar(box_);
    tabs_->setFocusPolicy(Qt::NoFocus);
    tabs_->setDrawBase(true);
    tabs_->setExpanding(false);
    return box_;
  }
  bool apply(std::string_view) override { return true; }
  bool pollsContent() const override { return true; }
  void applyGeometry() override {
    ControlAdapter::applyGeometry();
    tabs_->setGeometry(0, 0, box_->width(), tabs_->sizeHint().height());
  }

  void refresh() override {
    ui::TabStrip& s = strip();
    while (tabs_->count() > s.Tabs().Count()) tabs_->removeTab(tabs_->count() - 1);
    while (tabs_->count() < s.Tabs().Count()) tabs_->addTab(QString());
    int current = -1;
    for (int i = 0; i < s.Tabs().Count(); ++i) {
      // The model's tab collection is 1-based, so widget tab i reads model tab i + 1.
      const ui::Tab& t = s.Tabs()(i + 1);
      tabs_->setTabText(i, Caption(t.Caption));
      tabs_->setTabToolTip(i, qs(t.ToolTipText));
      if (t.Selected()) current = i;
    }
    // With no selected tab, current stays -1 and the bar keeps whichever index it already shows.
    if (current >= 0) tabs_->setCurrentIndex(current);
    tabs_->setGeometry(0, 0, box_->width(), tabs_->sizeHint().height());
  }

  bool mouse(QMouseEvent& e, QWidget* receiver) override {
    // Every left-button event on the tab bar is consumed, so QTabBar never switches tabs itself;
    // the selection shown always comes back from the model on the next refresh.
    if (receiver == tabs_ && e.button() == Qt::LeftButton) {
      if (e.type() == QEvent::MouseButtonPress) {
        const int index = tabs_->tabAt(e.position().toPoint());
        ui::TabStrip* s = &strip();
        if (index >= 0)
          dispatch([s, index] {
            // The index is checked against the tab count when the call runs, since tabs may have
            // been removed after the press; index 0 clicks model tab 1.
            if (index < s->Tabs().Count()) s->UserClickTab(s->Tabs()(index + 1));
          });
        markDirty();
      }
      return true;
    }
    return ControlAdapter::mouse(e, receiver);
  }

 private:
  QWidget* box_ = nullptr;
  QTabBar* tabs_ = nullptr;
};

// --- Tabbed dialog: numbered tabs over one page area; the controls of the
// other tabs are out of sight.

class SSTabAdapter : public ControlAdapter {
 public:
  using ControlAdapter::ControlAdapter;

 protected:
  // Unchecked cast; MakeBarAdapter creates this adapter only for the "SSTab" type name.
  ui::SSTab& tab() const { return static_cast<ui::SSTab&>(control()); }

  QWidget* build(QWidget* parent) override {
    box_ = new QWidget(parent);
    page_ = new QFrame(box_);
    page_->setFrameStyle(QFrame::Panel | QFrame::Raised);
    // The page frame only draws the raised panel; it lets mouse events pass so they reach what
    // lies beneath it.
    page_->setAttribute(Qt::WA_TransparentForMouseEvents);
    tabs_ = new QTabBar(box_);
    tabs_->setFocusPolicy(Qt::NoFocus);
    tabs_->setExpanding(false);
    return box_;
  }
  bool apply(std::string_view p) override {
    // Refreshes on every property. A change to the current tab, tab visibility or tab count also
    // asks the window to place all controls again, since which controls are in sight depends on
    // the current tab.
    refresh();
    if (p == "Tab" || p == "TabVisible" || p == "Tabs") window().placeAll();
    return false;
  }
  void applyGeometry() override {
    ControlAdapter::applyGeometry();
    layoutParts();
  }
  void refresh() override {
    ui::SSTab& t = tab();
    while (tabs_->count() > t.Tabs()) tabs_->removeTab(tabs_->count() - 1);
    while (tabs_->count() < t.Tabs()) tabs_->addTab(QString());
    // The model's tabs are 0-based here, unlike the tab strip's collection.
    for (int16_t i = 0; i < t.Tabs(); ++i) {
      tabs_->setTabText(i, Caption(t.TabCaption(i)));
      tabs_->setTabVisible(i, t.TabVisible(i));
      tabs_->setTabEnabled(i, t.TabEnabled(i));
    }
    tabs_->setCurrentIndex(t.Tab());
    layoutParts();
  }
  bool mouse(QMouseEvent& e, QWidget* receiver) override {
    if (receiver == tabs_ && e.button() == Qt::LeftButton) {
      if (e.type() == QEvent::MouseButtonPress) {
        const int index = tabs_->tabAt(e.position().toPoint());
        ui::SSTab* t = &tab();
        if (index >= 0)
          dispatch([t, index] {
            // The index is checked against the tab count when the call runs, in case tabs were
            // removed after the press.
            if (index < t->Tabs()) t->UserClickTab(static_cast<int16_t>(index));
          });
        markDirty();
      }
      // All left-button events on the tab bar are consumed so Qt cannot change the tab; the next
      // refresh shows the model's Tab.
      return true;
    }
    return ControlAdapter::mouse(e, receiver);
  }

 private:
  void layoutParts() {
    // The bar is as tall as the larger of the model's TabHeight (through px) and what QTabBar
    // needs. The page starts one pixel above the bar's bottom and runs to the box's bottom. For a
    // 300-pixel box and a 24-pixel bar, the page is at y 23 with height 277.
    const int barHeight = std::max(px(tab().TabHeight()), tabs_->sizeHint().height());
    tabs_->setGeometry(0, 0, box_->width(), barHeight);
    page_->setGeometry(0, barHeight - 1, box_->width(), std::max(0, box_->height() - barHeight + 1));
    // Lowering the page and raising the bar lets the tabs draw over the page's top edge.
    page_->lower();
    tabs_->raise();
  }

  QWidget* box_ = nullptr;
  QFrame* page_ = nullptr;
  QTabBar* tabs_ = nullptr;
};

}  // namespace

// Returns nullptr for any other type name, so MakeAdapter goes on to the next factory.
std::unique_ptr<ControlAdapter> MakeBarAdapter(ui::Control& c, FormWindow& w) {
  const std::string& kind = c.TypeName();
  if (kind == "Toolbar") return std::make_unique<ToolbarAdapter>(c, w);
  if (kind == "StatusBar") return std::make_unique<StatusBarAdapter>(c, w);
  if (kind == "TabStrip") return std::make_unique<TabStripAdapter>(c, w);
  if (kind == "SSTab") return std::make_unique<SSTabAdapter>(c, w);
  return nullptr;
}

}  // namespace ui::qt
