/*
 * Implements the property, layout and focus behaviour shared by all controls. Each setter stores
 * the new value and, only when it differs, calls Changed with the property's name so that watchers
 * can redraw. A control registers with its form when it is constructed, taking the form's font and
 * the next tab index, and removes itself in its destructor. Visibility and enablement are found by
 * walking the container chain up to the form. Focus moves only through the form's MoveFocus.
 */
#include "platform/ui/control.h"

#include <algorithm>

#include "platform/ui/form.h"
#include "platform/vb/error.h"

namespace ui {

int Observable::Watch(ChangeWatcher watcher) {
  // Ids start at 1 and only grow, so an id is never handed out twice while this object lives.
  watchers_.emplace_back(nextId_, std::move(watcher));
  return nextId_++;
}

void Observable::Unwatch(int id) {
  // An unknown id removes nothing.
  std::erase_if(watchers_, [id](const auto& w) { return w.first == id; });
}

void Observable::Changed(std::string_view property) const {
  if (watchers_.empty()) return;
  // A watcher removed during this loop still gets this notification, and one added during it does
  // not.
  auto copy = watchers_;  // a watcher may unwatch
  for (const auto& w : copy) w.second(property);
}

Control::Control(Form& form, std::string name, std::string typeName)
    : form_(&form), name_(std::move(name)), typeName_(std::move(typeName)) {
  font_ = form.Font();
  // The count is taken before addControl, so the first control gets 0, the third gets 2.
  tabIndex_ = static_cast<int16_t>(form.Controls().size());
  form.addControl(this);
}

// The form must still exist when its controls are destroyed.
Control::~Control() { form_->removeControl(this); }

void Control::SetContainer(Control* container, int16_t tab) {
  container_ = container;
  containerTab_ = tab;
  Changed("Container");
}

namespace {
// Zero is accepted; only a negative size raises.
void checkSize(int32_t v) {
  if (v < 0) vb::Raise(vb::err::InvalidPropertyValue);
}
}  // namespace

void Control::SetLeft(int32_t v) {
  if (left_ != v) { left_ = v; Changed("Left"); }
}
void Control::SetTop(int32_t v) {
  if (top_ != v) { top_ = v; Changed("Top"); }
}
void Control::SetWidth(int32_t v) {
  checkSize(v);
  if (width_ != v) { width_ = v; Changed("Width"); }
}
void Control::SetHeight(int32_t v) {
  checkSize(v);
  if (height_ != v) { height_ = v; Changed("Height"); }
}

// INT32_MIN means the argument was left out. Both sizes are checked before anything is set, so a
// bad height raises with the control unmoved. Move(100) changes only Left.
void Control::Move(int32_t left, int32_t top, int32_t width, int32_t height) {
  if (width != INT32_MIN) checkSize(width);
  if (height != INT32_MIN) checkSize(height);
  SetLeft(left);
  if (top != INT32_MIN) SetTop(top);
  if (width != INT32_MIN) SetWidth(width);
  if (height != INT32_MIN) SetHeight(height);
}

void Control::SetVisible(bool v) {
  if (visible_ == v) return;
  visible_ = v;
  Changed("Visible");
}
void Control::SetEnabled(bool v) {
  if (enabled_ == v) return;
  enabled_ = v;
  Changed("Enabled");
}
void Control::SetTabIndex(int16_t v) {
  if (v < 0) vb::Raise(vb::err::InvalidPropertyValue);
  if (tabIndex_ != v) { tabIndex_ = v; Changed("TabIndex"); }
}
void Control::SetTabStop(bool v) {
  if (tabStop_ != v) { tabStop_ = v; Changed("TabStop"); }
}
void Control::SetTag(const std::string& v) {
  if (tag_ != v) { tag_ = v; Changed("Tag"); }
}
void Control::SetToolTipText(const std::string& v) {
  if (toolTip_ != v) { toolTip_ = v; Changed("ToolTipText"); }
}
void Control::SetBackColor(int32_t v) {
  if (backColor_ != v) { backColor_ = v; Changed("BackColor"); }
}
void Control::SetForeColor(int32_t v) {
  if (foreColor_ != v) { foreColor_ = v; Changed("ForeColor"); }
}
void Control::SetFont(const ui::Font& f) {
  if (!(font_ == f)) { font_ = f; Changed("Font"); }
}
void Control::SetFontName(const std::string& name) {
  // Each font setter edits a copy and goes through SetFont, so one change reports a single "Font"
  // and an unchanged value reports nothing.
  auto f = font_;
  f.Name = name;
  SetFont(f);
}
void Control::SetFontSize(double size) {
  if (size <= 0) vb::Raise(vb::err::InvalidPropertyValue);
  auto f = font_;
  f.Size = size;
  SetFont(f);
}
void Control::SetFontBold(bool bold) {
  auto f = font_;
  f.Bold = bold;
  SetFont(f);
}
void Control::SetMousePointer(int16_t v) {
  if (mousePointer_ != v) { mousePointer_ = v; Changed("MousePointer"); }
}
void Control::SetCausesValidation(bool v) {
  if (causesValidation_ != v) { causesValidation_ = v; Changed("CausesValidation"); }
}

// The object's address serves as the handle, so it is distinct for each live control.
int64_t Control::hWnd() const { return static_cast<int64_t>(reinterpret_cast<intptr_t>(this)); }

bool Control::EffectivelyVisible() const {
  // A control is hidden if it or any container is invisible, or if any container does not show the
  // tab that the control sits on.
  for (const Control* c = this; c; c = c->container_) {
    if (!c->visible_) return false;
    // Controls on a tab that is not the current one are out of sight.
    if (c->container_ && !c->container_->ShowsTab(c->containerTab_)) return false;
  }
  return true;
}

bool Control::EffectivelyEnabled() const {
  for (const Control* c = this; c; c = c->container_)
    if (!c->enabled_) return false;
  // Every container must be enabled, and so must the form.
  return form_->Enabled();
}

bool Control::CanFocusNow() const {
  return Focusable() && form_->IsLoaded() && form_->Visible() && EffectivelyVisible() &&
         EffectivelyEnabled();
}

void Control::SetFocus() {
  // Raises before any focus event runs.
  if (!CanFocusNow()) vb::Raise(vb::err::InvalidCall);
  form_->MoveFocus(this);
}

bool Control::HasFocus() const { return form_->ActiveControl() == this; }

void Control::Refresh() { Changed("Refresh"); }

// Any position other than 0 sends the control to the back.
void Control::ZOrder(int16_t position) { Changed(position == 0 ? "ZOrderFront" : "ZOrderBack"); }

// Name, type, index and tab index are not copied; the copy keeps its own. Watchers get a single
// "All" notification.
void Control::CopyFrom(const Control& o) {
  container_ = o.container_;
  containerTab_ = o.containerTab_;
  left_ = o.left_;
  top_ = o.top_;
  width_ = o.width_;
  height_ = o.height_;
  enabled_ = o.enabled_;
  tabStop_ = o.tabStop_;
  tag_ = o.tag_;
  toolTip_ = o.toolTip_;
  backColor_ = o.backColor_;
  foreColor_ = o.foreColor_;
  font_ = o.font_;
  mousePointer_ = o.mousePointer_;
  causesValidation_ = o.causesValidation_;
  // A loaded element starts hidden, as the runtime loads it.
  visible_ = false;
  Changed("All");
}

void Control::UserClick() {
  // A control that cannot take focus skips the focus step. For one that can, a failed MoveFocus
  // drops the whole click, so no mouse or click event fires.
  if (Focusable() && !HasFocus() && !form_->MoveFocus(this)) return;
  OnMouseDown(vbLeftButton, 0, 0, 0);
  OnMouseUp(vbLeftButton, 0, 0, 0);
  OnClick();
}

}  // namespace ui
