#pragma once

#include <cstdint>
#include <memory>
#include <string>
#include <typeindex>
#include <vector>

#include "platform/ui/control.h"
#include "platform/ui/event.h"
#include "platform/ui/font.h"
#include "platform/ui/picture.h"

namespace ui {

class Menu;
class Form;

namespace detail {
void ForgetAllForms();
}

constexpr int16_t vbModeless = 0;
constexpr int16_t vbModal = 1;

// WindowState.
constexpr int16_t vbNormal = 0;
constexpr int16_t vbMinimized = 1;
constexpr int16_t vbMaximized = 2;

// UnloadMode of QueryUnload.
constexpr int16_t vbFormControlMenu = 0;  // the user closed the window
constexpr int16_t vbFormCode = 1;         // Unload from code
constexpr int16_t vbAppWindows = 2;
constexpr int16_t vbAppTaskManager = 3;

// BorderStyle of a form.
constexpr int16_t vbBSNone = 0;
constexpr int16_t vbFixedSingle = 1;
constexpr int16_t vbSizable = 2;
constexpr int16_t vbFixedDialog = 3;
constexpr int16_t vbFixedToolWindow = 4;
constexpr int16_t vbSizableToolWindow = 5;

// A window. A form class derives from it, holds its controls as members
// (constructed with the form and their design values) and binds its event
// handlers in its constructor, after the design values are set:
//
//   class FrmX : public ui::Form {
//    public:
//     ui::ControlArray<ui::TextBox> txtFields{*this, "txtFields"};
//     ui::CommandButton cmdOK{*this, "cmdOK"};
//     FrmX();              // sets captions, places, then binds handlers
//     bool pAcepto = false;  // a dialog's public variables are members
//   };
//
// Touching a control does not load its form: call Load or Show first.
// Unloading keeps the object and its control values; a shared default
// instance is dropped on unload, so the next use builds a fresh one.
class Form : public Observable, public std::enable_shared_from_this<Form> {
 public:
  explicit Form(std::string name);
  virtual ~Form();
  Form(const Form&) = delete;
  Form& operator=(const Form&) = delete;

  const std::string& Name() const { return name_; }
  const std::string& Caption() const { return caption_; }
  void SetCaption(const std::string& v);

  // Outer place and size in twips. Raise 384 while minimised or maximised.
  int32_t Left() const;
  int32_t Top() const;
  int32_t Width() const;
  int32_t Height() const;
  void SetLeft(int32_t v);
  void SetTop(int32_t v);
  void SetWidth(int32_t v);
  void SetHeight(int32_t v);
  void Move(int32_t left, int32_t top = INT32_MIN, int32_t width = INT32_MIN,
            int32_t height = INT32_MIN);
  // The size the form is designed with (its normal size), without Resize.
  void SetDesignSize(int32_t width, int32_t height);
  // Inner size: the outer size less borders and title bar (120 × 420 twips
  // with a border, none without); 0 × 0 while minimised.
  int32_t ScaleWidth() const;
  int32_t ScaleHeight() const;
  int16_t WindowState() const { return windowState_; }
  void SetWindowState(int16_t v);

  bool KeyPreview() const { return keyPreview_; }
  void SetKeyPreview(bool v);
  bool Visible() const { return visible_; }
  void SetVisible(bool v);  // Show or Hide
  bool Enabled() const { return enabled_; }
  void SetEnabled(bool v);
  const std::string& Tag() const { return tag_; }
  void SetTag(const std::string& v);
  const ui::Picture& Icon() const { return icon_; }
  void SetIcon(const ui::Picture& v);
  int16_t MousePointer() const { return mousePointer_; }
  void SetMousePointer(int16_t v);
  int32_t BackColor() const { return backColor_; }
  void SetBackColor(int32_t v);
  int32_t ForeColor() const { return foreColor_; }
  void SetForeColor(int32_t v);
  const ui::Font& Font() const { return font_; }
  void SetFont(const ui::Font& f);
  int16_t BorderStyle() const { return borderStyle_; }
  void SetBorderStyle(int16_t v);
  bool ControlBox() const { return controlBox_; }
  void SetControlBox(bool v);
  bool MinButton() const { return minButton_; }
  void SetMinButton(bool v);
  bool MaxButton() const { return maxButton_; }
  void SetMaxButton(bool v);
  bool ShowInTaskbar() const { return showInTaskbar_; }
  void SetShowInTaskbar(bool v);
  // 0 manual, 1 centre owner, 2 centre screen, 3 window's default.
  int16_t StartUpPosition() const { return startUpPosition_; }
  void SetStartUpPosition(int16_t v);
  int64_t hWnd() const;

  // Text size in twips in the form's font.
  int32_t TextWidth(const std::string& text) const;
  int32_t TextHeight(const std::string& text) const;

  Control* ActiveControl() const { return activeControl_; }
  // Every control, in creation order (control array elements included).
  const std::vector<Control*>& Controls() const { return controls_; }
  // By name (and index for an array element); nullptr when none.
  Control* FindControl(const std::string& name, int16_t index = -1) const;
  // Focusable controls in tab order.
  std::vector<Control*> TabOrder() const;

  bool IsLoaded() const { return loaded_; }
  // Shown modally right now.
  bool IsModal() const { return modal_; }
  // Loads the form (Load event) when it is not loaded.
  void Load();
  // Modeless: shows and returns. Modal: returns when the form hides or
  // unloads (the backend runs the modal loop). Raises 400 when a visible form
  // is shown modally.
  void Show(int16_t modal = vbModeless, Form* owner = nullptr);
  void Hide();
  // QueryUnload and Unload (either may cancel: false). Hides the form, drops
  // it from Forms() and, when it is its class's shared instance, drops that.
  bool Unload(int16_t unloadMode = vbFormCode);
  void Refresh();
  void SetFocus();
  // Shows a menu as a popup at the pointer; the chosen item's Click runs
  // before this returns.
  void PopupMenu(Menu& menu);

  Event<> OnLoad;
  Event<> OnActivate;
  Event<> OnDeactivate;
  Event<> OnResize;
  Event<> OnPaint;
  Event<int16_t&, int16_t> OnQueryUnload;  // Cancel, UnloadMode
  Event<int16_t&> OnUnload;                // Cancel
  Event<int16_t&, int16_t> OnKeyDown;      // KeyCode, Shift
  Event<int16_t&, int16_t> OnKeyUp;
  Event<int16_t&> OnKeyPress;  // KeyAscii
  Event<> OnClick;
  Event<> OnDblClick;
  Event<int16_t, int16_t, float, float> OnMouseDown;
  Event<int16_t, int16_t, float, float> OnMouseUp;

  // --- Used by the driver and backends to feed user actions in.
  // A key pressed while this form is active, with the character it types (0
  // for none): Tab moves the focus; Enter clicks the default button and Esc
  // the cancel button when there is one; otherwise KeyDown, KeyPress and
  // KeyUp go to the form first when KeyPreview is on, then to the focused
  // control, which then does what the key does there.
  void UserKey(int16_t keyCode, int16_t shift, int16_t keyAscii);
  // The user closed the window with its close box.
  bool UserClose();
  // The focus moves here as the user moves it (Validate may refuse).
  bool MoveFocus(Control* target);
  Control* DefaultButton() const;
  Control* CancelButton() const;

 private:
  friend class Control;
  friend void detail::ForgetAllForms();
  void addControl(Control* c);
  void removeControl(Control* c);
  void raiseResize();
  void activate();
  void focusFirst();
  void setVisibleFlag(bool v);
  void release();

  std::string name_;
  std::string caption_;
  int32_t left_ = 0, top_ = 0, width_ = 4800, height_ = 3600;
  int16_t windowState_ = vbNormal;
  bool keyPreview_ = false;
  bool visible_ = false;
  bool enabled_ = true;
  std::string tag_;
  ui::Picture icon_;
  int16_t mousePointer_ = 0;
  int32_t backColor_ = vbButtonFace;
  int32_t foreColor_ = vbButtonText;
  ui::Font font_;
  int16_t borderStyle_ = vbSizable;
  bool controlBox_ = true;
  bool minButton_ = true;
  bool maxButton_ = true;
  bool showInTaskbar_ = true;
  int16_t startUpPosition_ = 3;

  std::vector<Control*> controls_;
  Control* activeControl_ = nullptr;
  bool loaded_ = false;
  bool modal_ = false;
  bool unloading_ = false;
  bool shownOnce_ = false;
};

// The loaded forms, in load order (the runtime's Forms collection).
std::vector<Form*> Forms();
// The form the user works in (Screen.ActiveForm); nullptr when none.
Form* ActiveForm();

namespace detail {
std::shared_ptr<Form>& DefaultSlot(std::type_index type);
// Forgets every loaded form and shared instance without unload events (a test
// driver starting afresh).
void ForgetAllForms();
}  // namespace detail

// The shared default instance of a form class, created on first use.
template <class F>
std::shared_ptr<F> DefaultInstancePtr() {
  auto& slot = detail::DefaultSlot(std::type_index(typeid(F)));
  if (!slot) slot = std::make_shared<F>();
  return std::static_pointer_cast<F>(slot);
}
template <class F>
F& DefaultInstance() {
  return *DefaultInstancePtr<F>();
}
template <class F>
bool HasDefaultInstance() {
  return static_cast<bool>(detail::DefaultSlot(std::type_index(typeid(F))));
}
// Set FrmX = Nothing: the next use builds a new instance. A loaded form stays
// loaded (Forms() keeps it) until it unloads.
template <class F>
void ReleaseDefaultInstance() {
  auto& slot = detail::DefaultSlot(std::type_index(typeid(F)));
  if (slot) {
    std::shared_ptr<const void> keep = std::move(slot);
    slot.reset();
    detail::ReleaseLater(std::move(keep));
  }
}
// A new instance (Dim f As New FrmX): loaded forms are kept alive by Forms()
// until they unload, so a caller may drop its reference after Show.
template <class F, class... A>
std::shared_ptr<F> NewForm(A&&... args) {
  return std::make_shared<F>(std::forward<A>(args)...);
}

}  // namespace ui
