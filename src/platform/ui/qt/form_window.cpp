/*
 * Wraps one model form in a top-level Qt widget: a hidden-until-needed menu bar over a client
 * area, one ControlAdapter per control, and the translation of geometry, window state, focus and
 * menus in both directions. Model changes arrive through the form's Watch callback (formChanged)
 * or the shared flush, and user actions go back only through BackendState::dispatch. The applying_
 * flag marks geometry and state the window sets from the model, so the Qt events this causes are
 * not sent back as user actions. A Sentinel held by the watch callback clears formAlive_ when the
 * form is destroyed, and every model-touching method checks that flag first.
 */
#include "platform/ui/qt/form_window.h"

#include <QCloseEvent>
#include <QGuiApplication>
#include <QKeySequence>
#include <QMenu>
#include <QScreen>
#include <QVBoxLayout>
#include <algorithm>

#include "platform/ui/form.h"
#include "platform/ui/menu.h"
#include "platform/ui/qt/adapter.h"
#include "platform/ui/qt/backend_state.h"
#include "platform/ui/qt/look.h"
#include "platform/ui/qt/prompts.h"
#include "platform/ui/screen.h"
#include "platform/ui/status_bar.h"
#include "platform/ui/toolbar.h"

namespace ui::qt {
namespace {

// Twips added to the client size to get the form's outer Width and Height when it has a border,
// and taken off again the other way.
constexpr int32_t kBorderWidth = 120;
constexpr int32_t kBorderHeight = 420;

bool hasBorder(const ui::Form& f) { return f.BorderStyle() != vbBSNone; }

int16_t stateOf(const QWidget& w) {
  if (w.isMinimized()) return vbMinimized;
  if (w.isMaximized()) return vbMaximized;
  return vbNormal;
}

bool fixedBorder(const ui::Form& f) {
  return f.BorderStyle() == vbFixedSingle || f.BorderStyle() == vbFixedDialog ||
         f.BorderStyle() == vbFixedToolWindow;
}

}  // namespace

FormWindow::FormWindow(ui::Form& form) : QWidget(nullptr), form_(&form) {
  auto* layout = new QVBoxLayout(this);
  layout->setContentsMargins(0, 0, 0, 0);
  layout->setSpacing(0);
  menuBar_ = new QMenuBar(this);
  menuBar_->setNativeMenuBar(false);
  menuBar_->hide();
  layout->setMenuBar(menuBar_);
  client_ = new QWidget(this);
  client_->setAutoFillBackground(true);
  client_->setFocusPolicy(Qt::NoFocus);
  layout->addWidget(client_);
  setFocusPolicy(Qt::NoFocus);

  // The watch lambda below holds the only shared_ptr, so the sentinel dies with the form's watcher
  // list; onGone then marks the form gone, hides the window and lets the next flush drop it.
  auto sentinel = std::make_shared<Sentinel>();
  sentinel->onGone = [this] {
    formAlive_ = false;
    hide();
    BackendState::instance().scheduleFlush();
  };
  sentinel_ = sentinel;
  watchId_ = form.Watch([this, sentinel](std::string_view p) { formChanged(p); });

  // The initial build sets the look, adapters, docked bars and size without any resulting Qt event
  // dispatching back into the model.
  applying_ = true;
  applyWindowLook();
  reconcile();
  dockControls();
  applyGeometry();
  applying_ = false;
}

FormWindow::~FormWindow() { detach(); }

void FormWindow::detach() {
  // Clearing onGone first keeps a later form destruction from calling into this window once it is
  // gone; Unwatch is only safe while the form still exists.
  if (auto s = sentinel_.lock()) s->onGone = nullptr;
  if (formAlive_) form_->Unwatch(watchId_);
  formAlive_ = false;
  // Adapters stop following their controls; their widgets go with this window.
  for (auto& [control, adapter] : adapters_) BackendState::instance().retire(std::move(adapter));
  adapters_.clear();
  byWidget_.clear();
}

void FormWindow::registerWidget(QWidget* widget, ControlAdapter* adapter) { byWidget_[widget] = adapter; }

ControlAdapter* FormWindow::adapterOf(const ui::Control* control) const {
  auto it = adapters_.find(control);
  return it == adapters_.end() ? nullptr : it->second.get();
}

ControlAdapter* FormWindow::adapterOfWidget(QWidget* widget) const {
  // Walks up from the widget so that an inner child of a control's widget (an editor's viewport,
  // say) still finds its adapter; it stops at the window itself.
  for (QWidget* w = widget; w && w != this; w = w->parentWidget()) {
    auto it = byWidget_.find(w);
    if (it != byWidget_.end()) return it.value();
  }
  return nullptr;
}

void FormWindow::reconcile() {
  if (!formAlive_) return;
  // Adapters whose control went: widgets of other controls inside them move
  // out first, so that deleting the widget takes none of them along.
  for (auto it = adapters_.begin(); it != adapters_.end();) {
    ControlAdapter* dead = it->second.get();
    if (dead->alive()) {
      ++it;
      continue;
    }
    // Hidden and moved to the client area before the dead widget is deleted; placeAll later gives
    // them their proper parent again.
    if (QWidget* w = dead->widget()) {
      for (auto& [control, other] : adapters_)
        if (other.get() != dead && other->widget() && w->isAncestorOf(other->widget())) {
          other->widget()->hide();
          other->widget()->setParent(client_);
        }
      byWidget_.remove(w);
    }
    // rebuildMenus skips entries whose adapter is gone, so losing a widgetless adapter means the
    // menu bar must be rebuilt.
    if (!dead->widget()) menusDirty_ = true;
    BackendState::instance().retire(std::move(it->second));
    it = adapters_.erase(it);
  }
  std::vector<ControlAdapter*> added;
  for (ui::Control* c : form_->Controls()) {
    auto it = adapters_.find(c);
    if (it != adapters_.end() && it->second->alive()) continue;
    // A control that is still listed but whose adapter died gets a fresh adapter in its place.
    if (it != adapters_.end()) {
      BackendState::instance().retire(std::move(it->second));
      adapters_.erase(it);
    }
    auto adapter = MakeAdapter(*c, *this);
    // Created on the client area first; placeAll then moves each widget into its container, and
    // applyAll runs only after that so properties land on the widget in its final parent.
    adapter->create(client_);
    added.push_back(adapter.get());
    adapters_[c] = std::move(adapter);
  }
  if (added.empty()) return;
  placeAll();
  for (ControlAdapter* a : added) a->applyAll();
  menusDirty_ = true;
}

void FormWindow::placeAll() {
  if (!formAlive_) return;
  for (ui::Control* c : form_->Controls()) {
    ControlAdapter* a = adapterOf(c);
    if (!a || !a->alive() || !a->widget()) continue;
    QWidget* parent = client_;
    // A control inside a container goes into the container's child area, provided that container's
    // adapter is live and offers one; otherwise it sits directly on the client area.
    if (ui::Control* container = c->Container())
      if (ControlAdapter* ca = adapterOf(container); ca && ca->alive() && ca->childArea())
        parent = ca->childArea();
    a->reparent(parent);
    a->applyVisible();
  }
}

void FormWindow::flush() {
  if (!formAlive_) return;
  reconcile();
  for (ui::Control* c : form_->Controls())
    if (ControlAdapter* a = adapterOf(c); a && a->alive()) a->flush();
  if (menusDirty_) rebuildMenus();
  // Showing comes last so the window appears with its controls and menus already up to date.
  if (showPending_) showNow();
}

void FormWindow::requestShow() {
  showPending_ = true;
  BackendState::instance().scheduleFlush();
}

void FormWindow::showNow() {
  showPending_ = false;
  // A form that was hidden or unloaded between requestShow and this flush stays hidden.
  if (!formAlive_ || !form_->IsLoaded() || !form_->Visible()) return;
  reconcile();
  for (ui::Control* c : form_->Controls())
    if (ControlAdapter* a = adapterOf(c); a && a->alive()) a->flush();
  if (menusDirty_) rebuildMenus();
  applying_ = true;
  if (!shownOnce_) {
    // A window that opens maximised still gets its normal size to go back to.
    applyNormalGeometry();
    // Placement happens only before the first show: 0 always takes Left and Top; 3 takes them only
    // when load code moved the form off 0,0; 1 centres over the visible dialog parent (else the
    // screen) and 2 on the screen's available area.
    const int16_t place = form_->StartUpPosition();
    QScreen* screen = QGuiApplication::primaryScreen();
    // A form that placed itself (its load moved it) stays where it asked.
    const bool placedByCode = place == 3 && (form_->Left() != 0 || form_->Top() != 0);
    if (place == 0 || placedByCode) {
      move(px(form_->Left()), px(form_->Top()));
    } else if (place == 1 || place == 2) {
      // Without a primary screen a 1280 by 1024 area is assumed so centring still has something to
      // use.
      QRect area = screen ? screen->availableGeometry() : QRect(0, 0, 1280, 1024);
      if (place == 1)
        if (QWidget* owner = BackendState::instance().dialogParent(); owner && owner != this && owner->isVisible())
          area = owner->frameGeometry();
      // The larger of the size hint and the current size is centred, so a window smaller than its
      // content is not placed off-centre.
      QRect r(QPoint(0, 0), sizeHint().expandedTo(size()));
      r.moveCenter(area.center());
      move(r.topLeft());
    }
  }
  switch (form_->WindowState()) {
    case vbMaximized: showMaximized(); break;
    case vbMinimized: showMinimized(); break;
    default: show(); break;
  }
  applying_ = false;
  shownOnce_ = true;
  if (ui::ActiveForm() == form_) {
    // Without a window system there is nothing to raise.
    if (QGuiApplication::platformName() != "offscreen") raise();
    activateWindow();
  }
  applyFocus();
}

void FormWindow::hideNow() {
  showPending_ = false;
  applying_ = true;
  hide();
  applying_ = false;
}

void FormWindow::applyFocus() {
  if (!formAlive_ || !isVisible()) return;
  if (ui::Control* active = form_->ActiveControl())
    if (ControlAdapter* a = adapterOf(active); a && a->alive() && a->focusTarget()) {
      a->focusTarget()->setFocus(Qt::OtherFocusReason);
      return;
    }
  // With no usable active control, Qt focus is cleared so no widget looks focused that the model
  // does not consider active.
  if (QWidget* f = focusWidget()) f->clearFocus();
}

void FormWindow::applySkin(const QString& styleSheet) {
  if (styleSheet != this->styleSheet()) setStyleSheet(styleSheet);
}

void FormWindow::markMenusDirty() {
  menusDirty_ = true;
  BackendState::instance().scheduleFlush();
}

void FormWindow::formChanged(std::string_view p) {
  if (!formAlive_) return;
  if (p == "Caption") {
    setWindowTitle(qs(form_->Caption()));
  } else if (p == "Geometry") {
    dockControls();
    applyGeometry();
  } else if (p == "WindowState") {
    dockControls();
    applyWindowState();
  } else if (p == "Enabled") {
    setEnabled(form_->Enabled());
  } else if (p == "BackColor" || p == "ForeColor" || p == "Font" || p == "Icon" || p == "BorderStyle") {
    applyWindowLook();
  } else if (p == "ActiveControl") {
    applyFocus();
  } else if (p == "Refresh") {
    flush();
    repaint();
  } else if (p == "MousePointer") {
    // Pointer 11 shows the wait cursor; every other value falls back to the widget's default
    // cursor.
    if (form_->MousePointer() == 11)
      setCursor(Qt::WaitCursor);
    else
      unsetCursor();
  }
}

void FormWindow::applyWindowLook() {
  setWindowTitle(qs(form_->Caption()));
  QPalette pal = client_->palette();
  pal.setColor(QPalette::Window, ToQColor(form_->BackColor()));
  pal.setColor(QPalette::WindowText, ToQColor(form_->ForeColor()));
  client_->setPalette(pal);
  setFont(ToQFont(form_->Font()));
  if (!form_->Icon().IsEmpty()) setWindowIcon(QIcon(ToPixmap(form_->Icon())));
  setEnabled(form_->Enabled());

  // Forms kept out of the taskbar become dialogs; borderless forms get no frame, and bordered ones
  // only the buttons that ControlBox, MinButton and MaxButton allow, with no maximise button for
  // fixed borders.
  Qt::WindowFlags flags = form_->ShowInTaskbar() ? Qt::Window : Qt::Dialog;
  if (!hasBorder(*form_)) {
    flags |= Qt::FramelessWindowHint;
  } else {
    flags |= Qt::CustomizeWindowHint | Qt::WindowTitleHint;
    if (form_->ControlBox()) {
      flags |= Qt::WindowSystemMenuHint | Qt::WindowCloseButtonHint;
      if (form_->MinButton()) flags |= Qt::WindowMinimizeButtonHint;
      if (form_->MaxButton() && !fixedBorder(*form_)) flags |= Qt::WindowMaximizeButtonHint;
    }
  }
  // setWindowFlags hides a visible widget, so it is shown again; flags are only set when they
  // differ to avoid that flicker.
  if (flags != windowFlags()) {
    const bool wasVisible = isVisible();
    setWindowFlags(flags);
    if (wasVisible) show();
  }
}

// The form's outer size when it is neither maximised nor minimised: the
// model reports the screen's meanwhile, so the last one seen is kept; a form
// maximised from the start gets three quarters of the screen.
int32_t FormWindow::normalWidth() const {
  if (form_->WindowState() == vbNormal) return form_->Width();
  // Example: a maximised form never seen normal, on a screen 19200 twips wide, gets 19200 * 3 / 4
  // = 14400.
  return lastNormalWidth_ > 0 ? lastNormalWidth_ : ui::Screen().Width() * 3 / 4;
}

int32_t FormWindow::normalHeight() const {
  if (form_->WindowState() == vbNormal) return form_->Height();
  return lastNormalHeight_ > 0 ? lastNormalHeight_ : ui::Screen().Height() * 3 / 4;
}

QSize FormWindow::clientSizeFromModel() const {
  // The design size: while maximised or minimised the form reports others.
  const int32_t border = hasBorder(*form_) ? 1 : 0;
  // Normal state uses the scale size directly; otherwise the outer size minus borders, e.g. a
  // normal width of 4800 with a border gives 4800 - 120 = 4680 twips.
  if (form_->WindowState() == vbNormal)
    return QSize(std::max(1, px(form_->ScaleWidth())), std::max(1, px(form_->ScaleHeight())));
  return QSize(std::max(1, px(normalWidth() - border * kBorderWidth)),
               std::max(1, px(normalHeight() - border * kBorderHeight)));
}

void FormWindow::applyGeometry() {
  if (!formAlive_ || form_->WindowState() != vbNormal) return;
  applyNormalGeometry();
}

void FormWindow::applyNormalGeometry() {
  if (form_->WindowState() == vbNormal) {
    lastNormalWidth_ = form_->Width();
    lastNormalHeight_ = form_->Height();
  }
  // The previous flag is restored rather than cleared, because showNow calls this while it already
  // has applying_ set.
  const bool was = applying_;
  applying_ = true;
  QSize size = clientSizeFromModel();
  // The menu bar sits above the client area inside the widget, so its height is added to keep the
  // client at the model's size.
  if (menuBar_->isVisibleTo(this)) size.rheight() += menuBar_->sizeHint().height();
  if (fixedBorder(*form_)) {
    setFixedSize(size);
  } else {
    // Constraints from an earlier fixed border are lifted first, or resize would stay pinned to
    // the old fixed size.
    setMinimumSize(0, 0);
    setMaximumSize(QWIDGETSIZE_MAX, QWIDGETSIZE_MAX);
    resize(size);
  }
  // Before the first show only the start positions that use Left and Top move the window; the
  // others are left to showNow's centring.
  if (shownOnce_ || form_->StartUpPosition() == 0 ||
      (form_->StartUpPosition() == 3 && (form_->Left() != 0 || form_->Top() != 0)))
    move(px(form_->Left()), px(form_->Top()));
  applying_ = was;
}

void FormWindow::applyWindowState() {
  if (!isVisible()) return;
  const bool was = applying_;
  applying_ = true;
  switch (form_->WindowState()) {
    case vbMaximized: showMaximized(); break;
    case vbMinimized: showMinimized(); break;
    default:
      showNormal();
      // Back in normal state the window takes the model's normal size and place again.
      applyGeometry();
      break;
  }
  applying_ = was;
}

void FormWindow::dockControls() {
  if (!formAlive_) return;
  const int32_t width = form_->ScaleWidth();
  const int32_t height = form_->ScaleHeight();
  // An unsized or collapsed form docks nothing.
  if (width <= 0 || height <= 0) return;
  int32_t top = 0;
  int32_t bottom = height;
  // Docked bars take the whole width, at the top or the bottom, in order.
  for (ui::Control* c : form_->Controls()) {
    int16_t align = 0;
    if (auto* bar = dynamic_cast<ui::StatusBar*>(c)) align = bar->Align();
    if (auto* bar = dynamic_cast<ui::Toolbar*>(c)) align = bar->Align();
    if (align != 1 && align != 2) continue;
    if (!c->Visible()) continue;
    try {
      // Example: scale height 3000, a top toolbar 400 high lands at 0 and pushes top to 400; a
      // bottom status bar 300 high then takes bottom to 2700 and sits at 2700.
      if (align == 1) {
        c->Move(0, top, width, c->Height());
        top += c->Height();
      } else {
        bottom -= c->Height();
        // Clamped at 0 so bars taller than the form together still get a non-negative top.
        c->Move(0, std::max(0, bottom), width, c->Height());
      }
    } catch (const std::exception&) {
      // A size the control refuses keeps its design place.
    }
  }
}

void FormWindow::rebuildMenus() {
  menusDirty_ = false;
  menuBar_->clear();
  bool any = false;
  for (ui::Control* c : form_->Controls()) {
    auto* top = dynamic_cast<ui::Menu*>(c);
    if (!top || top->ParentMenu() || !top->Visible()) continue;
    ControlAdapter* a = adapterOf(top);
    if (!a || !a->alive()) continue;
    any = true;
    // A top menu without items becomes a clickable entry on the bar itself rather than a
    // drop-down.
    if (top->Items().empty()) {
      QAction* action = menuBar_->addAction(Caption(top->Caption()));
      action->setEnabled(top->Enabled());
      // The adapter is checked again when triggered, since the menu may have been unloaded since
      // the bar was built.
      QObject::connect(action, &QAction::triggered, this, [this, top] {
        if (ControlAdapter* ad = adapterOf(top); ad && ad->alive())
          BackendState::instance().dispatch([top] { top->UserClick(); });
      });
      continue;
    }
    QMenu* menu = menuBar_->addMenu(Caption(top->Caption()));
    menu->setEnabled(top->Enabled());
    addMenuItems(menu, *top);
    // Opening a menu raises its Click, where forms enable and tick items.
    QObject::connect(menu, &QMenu::aboutToShow, this, [this, menu, top] {
      ControlAdapter* ad = adapterOf(top);
      if (!ad || !ad->alive()) return;
      BackendState::instance().dispatch([top] { top->UserClick(); });
      // The Click handler may have unloaded the menu or changed its items, so the list is rebuilt
      // only if the menu is still live.
      if (ControlAdapter* again = adapterOf(top); again && again->alive()) {
        menu->clear();
        addMenuItems(menu, *top);
      }
    });
  }
  const bool wasVisible = menuBar_->isVisibleTo(this);
  menuBar_->setVisible(any);
  // Showing or hiding the bar changes the space left for the client area, so the geometry is
  // reapplied.
  if (wasVisible != any) applyGeometry();
}

void FormWindow::addMenuItems(QMenu* menu, ui::Menu& parent) {
  for (ui::Menu* item : parent.Items()) {
    if (!item->Visible()) continue;
    if (item->IsSeparator()) {
      menu->addSeparator();
      continue;
    }
    if (!item->Items().empty()) {
      QMenu* sub = menu->addMenu(Caption(item->Caption()));
      sub->setEnabled(item->Enabled());
      addMenuItems(sub, *item);
      continue;
    }
    QAction* action = menu->addAction(Caption(item->Caption()));
    action->setEnabled(item->Enabled());
    // Only a checked item is made checkable, so an unchecked one shows no check state at all.
    action->setCheckable(item->Checked());
    action->setChecked(item->Checked());
    const std::string shortcut = MenuShortcut(item->Shortcut());
    if (!shortcut.empty()) action->setShortcut(QKeySequence(qs(shortcut)));
    QObject::connect(action, &QAction::triggered, this, [this, item] {
      if (ControlAdapter* ad = adapterOf(item); ad && ad->alive())
        BackendState::instance().dispatch([item] { item->UserClick(); });
    });
  }
}

void FormWindow::closeEvent(QCloseEvent* event) {
  // Closes caused by the model itself, or on a form that is gone or unloaded, go through without
  // asking the model.
  if (closing_ || !formAlive_ || !form_->IsLoaded()) {
    event->accept();
    return;
  }
  // The model decides: QueryUnload and Unload may keep the window open.
  event->ignore();
  ui::Form* form = form_;
  BackendState::instance().dispatch([form] { form->UserClose(); });
}

void FormWindow::resizeEvent(QResizeEvent* event) {
  QWidget::resizeEvent(event);
  // Only user resizes of a shown, loaded, normal-state window are reported; sizes set from the
  // model pass while applying_ is on.
  if (applying_ || !formAlive_ || !isVisible() || !form_->IsLoaded()) return;
  if (stateOf(*this) != vbNormal || form_->WindowState() != vbNormal) return;
  int clientHeight = height() - (menuBar_->isVisibleTo(this) ? menuBar_->sizeHint().height() : 0);
  // The border constants are added back, mirroring clientSizeFromModel, so the model receives an
  // outer size.
  const int32_t w = twips(width()) + (hasBorder(*form_) ? kBorderWidth : 0);
  const int32_t h = twips(clientHeight) + (hasBorder(*form_) ? kBorderHeight : 0);
  // Differences under 15 twips on both axes are ignored so the round trip through pixels does not
  // send back a size the model already has.
  if (std::abs(w - form_->Width()) < 15 && std::abs(h - form_->Height()) < 15) return;
  ui::Form* form = form_;
  BackendState::instance().dispatch([form, w, h] { form->Move(form->Left(), form->Top(), w, h); });
}

void FormWindow::moveEvent(QMoveEvent* event) {
  QWidget::moveEvent(event);
  if (applying_ || !formAlive_ || !isVisible() || !form_->IsLoaded()) return;
  if (stateOf(*this) != vbNormal || form_->WindowState() != vbNormal) return;
  const int32_t left = twips(pos().x());
  const int32_t top = twips(pos().y());
  if (std::abs(left - form_->Left()) < 15 && std::abs(top - form_->Top()) < 15) return;
  ui::Form* form = form_;
  BackendState::instance().dispatch([form, left, top] { form->Move(left, top); });
}

void FormWindow::changeEvent(QEvent* event) {
  QWidget::changeEvent(event);
  if (!formAlive_ || !form_->IsLoaded()) return;
  ui::Form* form = form_;
  if (event->type() == QEvent::WindowStateChange && !applying_ && isVisible()) {
    const int16_t state = stateOf(*this);
    // A user maximise, minimise or restore is reported only when it differs from the model's
    // state, which avoids echoing state the model just set.
    if (state != form_->WindowState())
      BackendState::instance().dispatch([form, state] { form->SetWindowState(state); });
  } else if (event->type() == QEvent::ActivationChange && isActiveWindow()) {
    // Activating the window by hand makes its form the active one in the model, unless it already
    // is or cannot take focus.
    if (ui::ActiveForm() != form_ && form_->Visible() && form_->Enabled())
      BackendState::instance().dispatch([form] { form->SetFocus(); });
    applyFocus();
  }
}

}  // namespace ui::qt
