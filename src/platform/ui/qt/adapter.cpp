/*
 * Keeps one Qt widget in step with one model control and turns the user's mouse actions into model
 * events. create builds the widget and subscribes to the control's property notices, and changed
 * routes each notice to geometry, font, colours, visibility or the kind's own apply. Content
 * changes only mark the adapter dirty, and the next scheduled flush calls refresh. After retire,
 * the destructor or the control's going, changed, flush and applyAll do nothing.
 */
#include "platform/ui/qt/adapter.h"

#include <QApplication>
#include <QCursor>
#include <QPalette>

#include "platform/ui/control.h"
#include "platform/ui/form.h"
#include "platform/ui/qt/backend_state.h"
#include "platform/ui/qt/form_window.h"
#include "platform/ui/qt/look.h"

namespace ui::qt {
namespace {

// Maps a MousePointer value to a Qt cursor; any value without a case gets the arrow.
Qt::CursorShape cursorOf(int16_t pointer) {
  switch (pointer) {
    case 1: return Qt::ArrowCursor;
    case 2: return Qt::CrossCursor;
    case 3: return Qt::IBeamCursor;
    case 5: return Qt::SizeAllCursor;
    case 6: return Qt::SizeBDiagCursor;
    case 7: return Qt::SizeVerCursor;
    case 8: return Qt::SizeFDiagCursor;
    case 9: return Qt::SizeHorCursor;
    case 10: return Qt::UpArrowCursor;
    case 11: return Qt::WaitCursor;
    case 12: return Qt::ForbiddenCursor;
    case 13: return Qt::BusyCursor;
    case 14: return Qt::WhatsThisCursor;
    case 99: return Qt::PointingHandCursor;
    default: return Qt::ArrowCursor;
  }
}

}  // namespace

ControlAdapter::ControlAdapter(ui::Control& control, FormWindow& window)
    : control_(&control), window_(&window) {}

ControlAdapter::~ControlAdapter() {
  // onGone is cleared first, so the sentinel, which the control's watcher may still hold, cannot
  // call back into this adapter. Unwatch runs only while the control still exists.
  if (auto s = sentinelWeak_.lock()) s->onGone = nullptr;
  if (alive_) control_->Unwatch(watchId_);
  // The window deletes the widgets it owns; a widget left behind goes too.
  if (widget_) widget_->deleteLater();
}

void ControlAdapter::create(QWidget* parent) {
  widget_ = build(parent);
  if (widget_) {
    widget_->setFocusPolicy(Qt::NoFocus);
    widget_->setContextMenuPolicy(Qt::NoContextMenu);
    window_->registerWidget(widget_, this);
  }
  // Only the watcher keeps the sentinel: it goes when the control does.
  auto sentinel = std::make_shared<Sentinel>();
  sentinel->onGone = [this] { gone(); };
  sentinelWeak_ = sentinel;
  watchId_ = control_->Watch([this, sentinel](std::string_view property) { changed(property); });
}

void ControlAdapter::retire() {
  if (auto s = sentinelWeak_.lock()) s->onGone = nullptr;
  if (alive_) control_->Unwatch(watchId_);
  alive_ = false;
  if (widget_) widget_->hide();
}

void ControlAdapter::gone() {
  alive_ = false;
  if (widget_) widget_->hide();
  BackendState::instance().scheduleFlush();
}

void ControlAdapter::reparent(QWidget* parent) {
  // Nothing happens without a widget or a parent, or when the parent is unchanged.
  // QWidget::setParent hides the widget, so applyAll or applyVisible must follow.
  if (!widget_ || !parent || widget_->parentWidget() == parent) return;
  widget_->setParent(parent);
}

void ControlAdapter::applyAll() {
  if (!alive_) return;
  Syncing s(syncing_);
  // A control without a widget still gets its kind's apply for the whole state.
  if (!widget_) {
    apply("All");
    return;
  }
  applyGeometry();
  applyFont();
  applyColors();
  widget_->setEnabled(control_->Enabled());
  widget_->setToolTip(qs(control_->ToolTipText()));
  if (control_->MousePointer() != 0)
    widget_->setCursor(cursorOf(control_->MousePointer()));
  else
    widget_->unsetCursor();
  // apply sees "All" after the common properties are set, and visibility comes last, so the widget
  // appears already placed and refreshed.
  apply("All");
  refresh();
  dirty_ = false;
  applyVisible();
}

bool ControlAdapter::shownByModel() const {
  if (!alive_) return false;
  const ui::Control& c = *control_;
  if (!c.Visible()) return false;
  if (c.Container() && !c.Container()->ShowsTab(c.ContainerTab())) return false;
  return true;
}

void ControlAdapter::applyVisible() {
  if (widget_) widget_->setVisible(shownByModel());
}

void ControlAdapter::applyGeometry() {
  if (!widget_) return;
  const ui::Control& c = *control_;
  widget_->setGeometry(px(c.Left()), px(c.Top()), std::max(0, px(c.Width())), std::max(0, px(c.Height())));
}

void ControlAdapter::applyColors() {
  if (!widget_) return;
  QPalette pal = widget_->palette();
  const QColor back = ToQColor(control_->BackColor());
  const QColor fore = ToQColor(control_->ForeColor());
  // The background goes on the Window, Base and Button roles and the text colour on their text
  // roles, so plain widgets, edit fields and buttons all take the colours.
  for (auto role : {QPalette::Window, QPalette::Base, QPalette::Button}) pal.setColor(role, back);
  for (auto role : {QPalette::WindowText, QPalette::Text, QPalette::ButtonText}) pal.setColor(role, fore);
  widget_->setPalette(pal);
}

void ControlAdapter::applyFont() {
  if (widget_) widget_->setFont(ToQFont(control_->Font()));
}

void ControlAdapter::changed(std::string_view p) {
  if (!alive_) return;
  // Without a widget, only the kind's apply matters; when it returns true, the redraw waits for a
  // flush.
  if (!widget_) {
    if (apply(p)) markDirty();
    return;
  }
  Syncing s(syncing_);
  if (p == "All") {
    applyAll();
    return;
  }
  if (p == "Left" || p == "Top" || p == "Width" || p == "Height") {
    applyGeometry();
  } else if (p == "Visible" || p == "Container") {
    // These are handled by the window placing every control again, not by this adapter alone.
    window_->placeAll();
  } else if (p == "Enabled") {
    widget_->setEnabled(control_->Enabled());
  } else if (p == "Font") {
    applyFont();
  } else if (p == "BackColor" || p == "ForeColor") {
    applyColors();
  } else if (p == "ToolTipText") {
    widget_->setToolTip(qs(control_->ToolTipText()));
  } else if (p == "MousePointer") {
    if (control_->MousePointer() != 0)
      widget_->setCursor(cursorOf(control_->MousePointer()));
    else
      widget_->unsetCursor();
  } else if (p == "ZOrderFront") {
    widget_->raise();
  } else if (p == "ZOrderBack") {
    widget_->lower();
  } else if (p == "Refresh") {
    // This redraws at once and clears dirty_, so the next flush skips this control unless its kind
    // polls its content.
    refresh();
    dirty_ = false;
    widget_->repaint();
  } else if (apply(p)) {
    markDirty();
  }
}

void ControlAdapter::markDirty() {
  dirty_ = true;
  BackendState::instance().scheduleFlush();
}

void ControlAdapter::flush() {
  if (!alive_ || !(dirty_ || pollsContent())) return;
  Syncing s(syncing_);
  refresh();
  dirty_ = false;
}

void ControlAdapter::dispatch(const std::function<void()>& action) {
  BackendState::instance().dispatch(action);
}

// There are 15 twips to a pixel, so a position of 10 pixels is 150 twips.
float ControlAdapter::twipsX(const QMouseEvent& e) { return static_cast<float>(e.position().x() * 15.0); }
float ControlAdapter::twipsY(const QMouseEvent& e) { return static_cast<float>(e.position().y() * 15.0); }

int16_t ControlAdapter::buttonOf(const QMouseEvent& e) {
  switch (e.button()) {
    case Qt::LeftButton: return vbLeftButton;
    case Qt::RightButton: return vbRightButton;
    case Qt::MiddleButton: return vbMiddleButton;
    default: return 0;
  }
}

bool ControlAdapter::mouse(QMouseEvent& e, QWidget* receiver) {
  (void)receiver;
  ui::Control& c = *control_;
  const int16_t button = buttonOf(e);
  const int16_t shift = static_cast<int16_t>(
      ((e.modifiers() & Qt::ShiftModifier) ? vbShiftMask : 0) |
      ((e.modifiers() & Qt::ControlModifier) ? vbCtrlMask : 0) |
      ((e.modifiers() & Qt::AltModifier) ? vbAltMask : 0));
  const float x = twipsX(e), y = twipsY(e);
  switch (e.type()) {
    case QEvent::MouseButtonPress:
      // A left press only sets pressed_, and Click waits for the release. Other buttons raise
      // MouseDown at once; an unmapped button (0) raises nothing but is still consumed.
      if (button == vbLeftButton) {
        pressed_ = true;
      } else if (button != 0) {
        dispatch([&] { c.OnMouseDown(button, shift, x, y); });
      }
      return true;
    case QEvent::MouseButtonRelease:
      if (button == vbLeftButton) {
        // A click is a press and a release over the same control.
        const bool inside = widget_ && widget_->rect().contains(widget_->mapFromGlobal(e.globalPosition().toPoint()));
        if (pressed_ && inside) dispatch([&] { c.UserClick(); });
        pressed_ = false;
      } else if (button != 0) {
        dispatch([&] { c.OnMouseUp(button, shift, x, y); });
      }
      return true;
    case QEvent::MouseButtonDblClick:
      if (button == vbLeftButton) {
        // Because pressed_ is set here, the release that follows a double click also raises Click.
        pressed_ = true;
        dispatch([&] { c.OnDblClick(); });
      }
      return true;
    case QEvent::MouseMove:
      if (c.OnMouseMove) {
        int16_t held = static_cast<int16_t>(((e.buttons() & Qt::LeftButton) ? vbLeftButton : 0) |
                                            ((e.buttons() & Qt::RightButton) ? vbRightButton : 0));
        dispatch([&] { c.OnMouseMove(held, shift, x, y); });
      }
      // Moves are not consumed, so the widget still receives them.
      return false;
    default:
      return false;
  }
}

}  // namespace ui::qt
