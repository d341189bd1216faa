/*
 * Keeps the loaded forms, their activation order and the per-class default instances in one static
 * registry, and drives each form's life through it. Load adds the form to the loaded list with a
 * shared reference; Show loads, makes it visible, raises Resize on the first show, activates it
 * and focuses the first tab stop, and may run a modal loop. Unload runs QueryUnload and Unload,
 * then hides the form and hands its references to ReleaseLater. UserKey routes keys: Tab, Enter
 * and Esc first, then KeyDown, KeyPress and KeyUp to the form and the focused control. Geometry
 * getters report values derived from the window state.
 */
#include "platform/ui/form.h"

#include <algorithm>
#include <map>

#include "platform/ui/backend.h"
#include "platform/ui/keys.h"
#include "platform/ui/screen.h"
#include "platform/vb/error.h"

namespace ui {
namespace {

struct LoadedForm {
  Form* form;
  // Filled in Load from weak_from_this, so it stays empty when no shared_ptr owns the form.
  std::shared_ptr<Form> keepAlive;  // empty for forms the caller owns
};

// The lists of forms live together, so that they end together: a form released
// at the end of the program still finds the lists its destructor touches.
struct Registry {
  // One shared instance per form class, keyed by its type and created by DefaultInstancePtr.
  std::map<std::type_index, std::shared_ptr<Form>> slots;
  std::vector<LoadedForm> forms;
  // Forms in the order they were activated; the last visible one is active.
  std::vector<Form*> order;
  ~Registry();
};

Registry& registry() {
  // A function-local static, so it is built on first use by any of the accessors below.
  static Registry r;
  return r;
}

std::vector<LoadedForm>& loadedForms() { return registry().forms; }
std::vector<Form*>& activation() { return registry().order; }
std::map<std::type_index, std::shared_ptr<Form>>& defaultSlots() { return registry().slots; }

// The destructor body runs before the members are destroyed, so forms released here still find
// live, emptied lists.
Registry::~Registry() { detail::ForgetAllForms(); }

// Frame size subtracted by ScaleWidth and ScaleHeight, and the outer size reported while
// minimised.
constexpr int32_t kBorderWidth = 120;
constexpr int32_t kBorderHeight = 420;
constexpr int32_t kMinimizedWidth = 2400;
constexpr int32_t kMinimizedHeight = 360;

void checkSize(int32_t v) {
  if (v < 0) vb::Raise(vb::err::InvalidPropertyValue);
}

}  // namespace

namespace detail {
std::shared_ptr<Form>& DefaultSlot(std::type_index type) { return defaultSlots()[type]; }

void ForgetAllForms() {
  // Destructors of released forms touch these lists: move them out first.
  auto slots = std::move(defaultSlots());
  // A moved-from container is only valid, not surely empty; clearing it lets destructors run
  // against empty lists.
  defaultSlots().clear();
  auto forms = std::move(loadedForms());
  loadedForms().clear();
  activation().clear();
  for (auto& f : forms) f.form->loaded_ = false;
  // Forms are dropped before the slots; an object held by both dies only once both references are
  // gone.
  forms.clear();
  slots.clear();
}
}  // namespace detail

std::vector<Form*> Forms() {
  std::vector<Form*> out;
  for (const auto& f : loadedForms()) out.push_back(f.form);
  return out;
}

Form* ActiveForm() {
  auto& order = activation();
  // Scans from the latest activation backward, skipping forms that were hidden or unloaded since.
  for (auto it = order.rbegin(); it != order.rend(); ++it)
    if ((*it)->IsLoaded() && (*it)->Visible()) return *it;
  return nullptr;
}

Form::Form(std::string name) : name_(std::move(name)), caption_(name_) {}

Form::~Form() {
  // Drops every pointer to this object so ActiveForm and Forms never see a destroyed form.
  std::erase_if(loadedForms(), [this](const LoadedForm& f) { return f.form == this; });
  std::erase(activation(), this);
  if (visible_) CurrentBackend().FormUnloaded(*this);
}

void Form::addControl(Control* c) { controls_.push_back(c); }

void Form::removeControl(Control* c) {
  std::erase(controls_, c);
  if (activeControl_ == c) activeControl_ = nullptr;
}

Control* Form::FindControl(const std::string& name, int16_t index) const {
  for (Control* c : controls_)
    if (c->Name() == name && c->Index() == index) return c;
  return nullptr;
}

std::vector<Control*> Form::TabOrder() const {
  std::vector<Control*> out;
  for (Control* c : controls_)
    if (c->Focusable()) out.push_back(c);
  // A stable sort keeps creation order among controls with equal TabIndex.
  std::stable_sort(out.begin(), out.end(),
                   [](Control* a, Control* b) { return a->TabIndex() < b->TabIndex(); });
  return out;
}

void Form::SetCaption(const std::string& v) {
  if (caption_ != v) {
    caption_ = v;
    Changed("Caption");
  }
}

// The stored left_ and top_ stay untouched while maximised, so returning to normal restores the
// old place.
int32_t Form::Left() const { return windowState_ == vbMaximized ? 0 : left_; }
int32_t Form::Top() const { return windowState_ == vbMaximized ? 0 : top_; }

int32_t Form::Width() const {
  if (windowState_ == vbMaximized) return Screen().Width();
  if (windowState_ == vbMinimized) return kMinimizedWidth;
  return width_;
}

int32_t Form::Height() const {
  if (windowState_ == vbMaximized) return Screen().Height();
  if (windowState_ == vbMinimized) return kMinimizedHeight;
  return height_;
}

int32_t Form::ScaleWidth() const {
  if (windowState_ == vbMinimized) return 0;
  // For example, a 4800 × 3600 form with a border gives 4680 × 3180; a form smaller than its frame
  // gives 0.
  return std::max(0, Width() - (borderStyle_ == vbBSNone ? 0 : kBorderWidth));
}

int32_t Form::ScaleHeight() const {
  if (windowState_ == vbMinimized) return 0;
  return std::max(0, Height() - (borderStyle_ == vbBSNone ? 0 : kBorderHeight));
}

void Form::SetLeft(int32_t v) { Move(v); }
// Move always writes left, so the setters pass left_ back; INT32_MIN for the rest means keep it.
void Form::SetTop(int32_t v) { Move(left_, v); }
void Form::SetWidth(int32_t v) { Move(left_, top_, v); }
void Form::SetHeight(int32_t v) { Move(left_, top_, width_, v); }

void Form::Move(int32_t left, int32_t top, int32_t width, int32_t height) {
  if (windowState_ != vbNormal)
    vb::Raise(384, "A form can't be moved or sized while minimized or maximized");
  if (width != INT32_MIN) checkSize(width);
  if (height != INT32_MIN) checkSize(height);
  // Resize fires only for a real size change on a loaded form, hidden or not; Geometry is notified
  // even when nothing changed.
  bool sized = (width != INT32_MIN && width != width_) || (height != INT32_MIN && height != height_);
  left_ = left;
  if (top != INT32_MIN) top_ = top;
  if (width != INT32_MIN) width_ = width;
  if (height != INT32_MIN) height_ = height;
  Changed("Geometry");
  if (sized && loaded_) raiseResize();
}

// Sets the normal size with no Changed and no Resize, and works in any window state.
void Form::SetDesignSize(int32_t width, int32_t height) {
  checkSize(width);
  checkSize(height);
  width_ = width;
  height_ = height;
}

void Form::SetWindowState(int16_t v) {
  if (v < vbNormal || v > vbMaximized) vb::Raise(vb::err::InvalidPropertyValue);
  if (windowState_ == v) return;
  windowState_ = v;
  Changed("WindowState");
  // Unlike Move, a state change raises Resize only while the form is both loaded and visible.
  if (loaded_ && visible_) raiseResize();
}

void Form::SetKeyPreview(bool v) { keyPreview_ = v; }

void Form::SetVisible(bool v) {
  if (v)
    Show();
  else
    Hide();
}

void Form::SetEnabled(bool v) {
  if (enabled_ != v) {
    enabled_ = v;
    Changed("Enabled");
  }
}

void Form::SetTag(const std::string& v) { tag_ = v; }
void Form::SetIcon(const ui::Picture& v) {
  icon_ = v;
  Changed("Icon");
}
void Form::SetMousePointer(int16_t v) {
  if (mousePointer_ != v) {
    mousePointer_ = v;
    Changed("MousePointer");
  }
}
void Form::SetBackColor(int32_t v) {
  if (backColor_ != v) {
    backColor_ = v;
    Changed("BackColor");
  }
}
void Form::SetForeColor(int32_t v) {
  if (foreColor_ != v) {
    foreColor_ = v;
    Changed("ForeColor");
  }
}
void Form::SetFont(const ui::Font& f) {
  font_ = f;
  Changed("Font");
}
void Form::SetBorderStyle(int16_t v) {
  borderStyle_ = v;
  Changed("BorderStyle");
}
void Form::SetControlBox(bool v) { controlBox_ = v; }
void Form::SetMinButton(bool v) { minButton_ = v; }
void Form::SetMaxButton(bool v) { maxButton_ = v; }
void Form::SetShowInTaskbar(bool v) { showInTaskbar_ = v; }
void Form::SetStartUpPosition(int16_t v) { startUpPosition_ = v; }

// The object's address serves as the handle, distinct for each live form.
int64_t Form::hWnd() const { return static_cast<int64_t>(reinterpret_cast<intptr_t>(this)); }

int32_t Form::TextWidth(const std::string& text) const { return TextWidthTwips(text, font_); }
int32_t Form::TextHeight(const std::string& text) const { return TextHeightTwips(text, font_); }

void Form::raiseResize() { OnResize(); }

void Form::setVisibleFlag(bool v) {
  // Repeated calls do nothing, so the backend hears each change of visibility once.
  if (visible_ == v) return;
  visible_ = v;
  Changed("Visible");
  if (v)
    CurrentBackend().FormShown(*this);
  else
    CurrentBackend().FormHidden(*this);
}

void Form::activate() {
  Form* previous = ActiveForm();
  if (previous == this) return;
  // Moves this form to the end of the order; the old form gets Deactivate before this one gets
  // Activate.
  std::erase(activation(), this);
  activation().push_back(this);
  if (previous) previous->OnDeactivate();
  OnActivate();
}

void Form::focusFirst() {
  // Acts only when no control has focus, picking the first tab stop that can take focus now.
  if (activeControl_) return;
  for (Control* c : TabOrder())
    if (c->TabStop() && c->CanFocusNow()) {
      MoveFocus(c);
      return;
    }
}

void Form::Load() {
  if (loaded_) return;
  detail::DispatchScope scope;
  // The flag is set before OnLoad, so a Load called from the handler returns at once.
  loaded_ = true;
  loadedForms().push_back({this, std::static_pointer_cast<Form>(weak_from_this().lock())});
  Changed("Loaded");
  OnLoad();
}

void Form::Show(int16_t modal, Form* /*owner*/) {
  if (modal == vbModal && visible_)
    vb::Raise(400, "Form already displayed; can't show modally");
  detail::DispatchScope scope;
  Load();
  // Each handler step may unload or hide the form or end the program, so the state is checked
  // again after Load, after Resize and before focusing.
  if (!loaded_ || ProgramEnded()) return;
  // shownOnce_ is reset by Unload, so Resize and the first-focus step run on the first show after
  // each load.
  bool first = !shownOnce_;
  shownOnce_ = true;
  setVisibleFlag(true);
  if (first) raiseResize();
  if (!loaded_ || !visible_) return;
  activate();
  if (first && loaded_ && visible_) focusFirst();
  if (modal == vbModal && loaded_ && visible_) {
    modal_ = true;
    struct Reset {
      bool& flag;
      ~Reset() { flag = false; }
    } reset{modal_};
    CurrentBackend().RunModal(*this);
  }
}

void Form::Hide() {
  detail::DispatchScope scope;
  // Hide on an unloaded form loads it (Load event) but leaves it hidden.
  if (!loaded_) Load();
  if (!visible_) return;
  bool wasActive = ActiveForm() == this;
  setVisibleFlag(false);
  std::erase(activation(), this);
  // The hidden form gets no Deactivate; the next visible form in activation order gets Activate.
  if (wasActive)
    if (Form* next = ActiveForm()) next->OnActivate();
}

bool Form::Unload(int16_t unloadMode) {
  // An Unload already in progress (called again from a handler) returns true without a second
  // round of events.
  if (!loaded_ || unloading_) return true;
  detail::DispatchScope scope;
  unloading_ = true;
  struct Reset {
    bool& flag;
    ~Reset() { flag = false; }
  } reset{unloading_};
  int16_t cancel = 0;
  OnQueryUnload(cancel, unloadMode);
  // A nonzero Cancel from either handler leaves the form loaded and visible.
  if (cancel) return false;
  OnUnload(cancel);
  if (cancel) return false;
  if (!loaded_) return true;  // the handler ended the program
  bool wasActive = ActiveForm() == this;
  setVisibleFlag(false);
  std::erase(activation(), this);
  activeControl_ = nullptr;
  loaded_ = false;
  shownOnce_ = false;
  // The references are released before the backend and observers hear of the unload, while
  // ReleaseLater keeps the object alive.
  release();
  CurrentBackend().FormUnloaded(*this);
  Changed("Loaded");
  if (wasActive)
    if (Form* next = ActiveForm()) next->OnActivate();
  return true;
}

void Form::release() {
  // Keep this object alive until the handler that unloaded it has returned.
  auto& forms = loadedForms();
  // The form may sit both in the loaded list and in a default slot; both references are handed
  // over.
  for (auto it = forms.begin(); it != forms.end(); ++it)
    if (it->form == this) {
      detail::ReleaseLater(std::move(it->keepAlive));
      forms.erase(it);
      break;
    }
  for (auto& [type, slot] : defaultSlots())
    if (slot.get() == this) {
      detail::ReleaseLater(std::move(slot));
      slot.reset();
    }
}

void Form::Refresh() { Changed("Refresh"); }

void Form::SetFocus() {
  // Only activates the form; the focused control is left as it is.
  if (!loaded_ || !visible_ || !enabled_) vb::Raise(vb::err::InvalidCall);
  detail::DispatchScope scope;
  activate();
}

void Form::PopupMenu(Menu& menu) {
  detail::DispatchScope scope;
  CurrentBackend().PopupMenu(*this, menu);
}

bool Form::MoveFocus(Control* target) {
  if (target == activeControl_) return true;
  detail::DispatchScope scope;
  Control* from = activeControl_;
  // Validate runs only on the control losing focus, and only when the target has CausesValidation;
  // moving to nullptr skips it.
  if (from && target && target->CausesValidation()) {
    bool cancel = false;
    from->OnValidate(cancel);
    if (cancel) return false;
  }
  if (from) from->OnLostFocus();
  // A LostFocus handler may have moved the focus itself.
  if (activeControl_ != from) return activeControl_ == target;
  activeControl_ = target;
  Changed("ActiveControl");
  if (target) target->OnGotFocus();
  return true;
}

Control* Form::DefaultButton() const {
  // The first control in creation order that is marked default and is visible and enabled,
  // counting its containers.
  for (Control* c : controls_)
    if (c->IsDefaultButton() && c->EffectivelyVisible() && c->EffectivelyEnabled()) return c;
  return nullptr;
}

Control* Form::CancelButton() const {
  for (Control* c : controls_)
    if (c->IsCancelButton() && c->EffectivelyVisible() && c->EffectivelyEnabled()) return c;
  return nullptr;
}

void Form::UserKey(int16_t keyCode, int16_t shift, int16_t keyAscii) {
  if (!loaded_) return;
  detail::DispatchScope scope;
  // Handlers may unload the form or destroy controls, so every call to a control first checks that
  // it is still on a loaded form.
  auto alive = [this](Control* c) {
    return loaded_ && c && std::find(controls_.begin(), controls_.end(), c) != controls_.end();
  };
  Control* c = activeControl_;
  // Shift alone still counts as plain, which lets Shift+Tab move backward.
  bool plain = (shift & (vbCtrlMask | vbAltMask)) == 0;

  // Keys the window itself takes before any control sees them.
  if (keyCode == vbKeyTab && plain) {
    std::vector<Control*> order;
    for (Control* t : TabOrder())
      if ((t->TabStop() && t->CanFocusNow()) || t == c) order.push_back(t);
    if (order.empty()) return;
    auto at = std::find(order.begin(), order.end(), c);
    size_t i = at == order.end() ? 0 : static_cast<size_t>(at - order.begin());
    size_t n = order.size();
    // With 3 controls and the focus on index 2, Tab gives (2 + 1) % 3 = 0 and Shift+Tab (2 + 3 −
    // 1) % 3 = 1; with no focused control both go to 0.
    size_t next = at == order.end() ? 0 : ((shift & vbShiftMask) ? (i + n - 1) % n : (i + 1) % n);
    MoveFocus(order[next]);
    return;
  }
  if (keyCode == vbKeyReturn && plain) {
    // Enter clicks a focused command button, otherwise the default button; with neither it goes on
    // as an ordinary key.
    Control* button = c && c->TypeName() == "CommandButton" ? c : DefaultButton();
    if (button) {
      button->KeyboardClick();
      return;
    }
  }
  if (keyCode == vbKeyEscape && plain) {
    if (Control* button = CancelButton()) {
      button->KeyboardClick();
      return;
    }
  }

  int16_t k = keyCode;
  // A handler setting the code to 0 swallows the key; the form sees it when KeyPreview is on or
  // nothing has focus.
  if (keyPreview_ || !c) OnKeyDown(k, shift);
  if (alive(c) && k != 0) {
    c->OnKeyDown(k, shift);
    if (alive(c) && k != 0) c->DefaultKeyDown(k, shift);
  }
  // The character goes to the control that had the key, even when a handler
  // moved the focus meanwhile.
  if (keyAscii != 0 && loaded_) {
    int16_t a = keyAscii;
    if (keyPreview_ || !c) OnKeyPress(a);
    if (alive(c) && a != 0) {
      c->OnKeyPress(a);
      if (alive(c) && a != 0) c->DefaultKeyPress(a);
    }
  }
  if (!loaded_) return;
  Control* up = activeControl_;
  // The code is reset, so swallowing KeyDown does not swallow KeyUp, which goes to the control
  // focused now.
  k = keyCode;
  if (keyPreview_ || !up) OnKeyUp(k, shift);
  if (alive(up) && k != 0) up->OnKeyUp(k, shift);
}

// Passes vbFormControlMenu, so QueryUnload can tell a closed window from Unload called in code.
bool Form::UserClose() { return Unload(vbFormControlMenu); }

}  // namespace ui
