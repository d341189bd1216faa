#pragma once

#include <cstdint>
#include <functional>
#include <string>
#include <string_view>
#include <vector>

#include "platform/ui/event.h"
#include "platform/ui/font.h"

namespace ui {

class Form;

// Colours are BGR longs, as the runtime stores them (&H00BBGGRR&); values with
// the high bit set name system colours.
constexpr int32_t vbBlack = 0x000000;
constexpr int32_t vbWhite = 0xFFFFFF;
constexpr int32_t vbRed = 0x0000FF;
constexpr int32_t vbGreen = 0x00FF00;
constexpr int32_t vbBlue = 0xFF0000;
constexpr int32_t vbYellow = 0x00FFFF;
constexpr int32_t vbButtonFace = static_cast<int32_t>(0x8000000F);
constexpr int32_t vbWindowBackground = static_cast<int32_t>(0x80000005);
constexpr int32_t vbWindowText = static_cast<int32_t>(0x80000008);
constexpr int32_t vbButtonText = static_cast<int32_t>(0x80000012);

// Alignment of texts.
constexpr int16_t vbLeftJustify = 0;
constexpr int16_t vbRightJustify = 1;
constexpr int16_t vbCenter = 2;

// Mouse buttons and shift states of mouse and key events.
constexpr int16_t vbLeftButton = 1;
constexpr int16_t vbRightButton = 2;
constexpr int16_t vbMiddleButton = 4;
constexpr int16_t vbShiftMask = 1;
constexpr int16_t vbCtrlMask = 2;
constexpr int16_t vbAltMask = 4;

// A plain property: a getter, and a setter that tells watchers of a change.
// It leaves the class in its private section with the member declared, so a
// default value may follow: `UI_PROPERTY(int32_t, MaxLength, maxLength_) = 0;`
#define UI_PROPERTY(Type, Name, member)  \
 public:                                 \
  const Type& Name() const { return member; } \
  void Set##Name(const Type& value) {    \
    if (!(member == value)) {            \
      member = value;                    \
      Changed(#Name);                    \
    }                                    \
  }                                      \
                                         \
 private:                                \
  Type member

// Something that notices property changes (a backend drawing the model).
using ChangeWatcher = std::function<void(std::string_view property)>;

// Keeps a list of watchers; an object calls Changed after each change.
class Observable {
 public:
  int Watch(ChangeWatcher watcher);
  void Unwatch(int id);

 protected:
  void Changed(std::string_view property) const;

 private:
  std::vector<std::pair<int, ChangeWatcher>> watchers_;
  int nextId_ = 1;
};

// A control on a form: its name and index, place, look, focus and the events
// every control shares. Places are twips relative to the container.
class Control : public Observable {
 public:
  Control(Form& form, std::string name, std::string typeName);
  virtual ~Control();
  Control(const Control&) = delete;
  Control& operator=(const Control&) = delete;

  const std::string& Name() const { return name_; }
  // The runtime's TypeName/TypeOf name: "TextBox", "MSFlexGrid", ...
  const std::string& TypeName() const { return typeName_; }
  // Index within its control array; -1 when the control is not in one.
  int16_t Index() const { return index_; }
  Form& Parent() const { return *form_; }
  // The frame, picture box, tab control or user control that holds it;
  // nullptr when it sits directly on the form.
  Control* Container() const { return container_; }
  // Tab of a tabbed container (SSTab) the control sits on.
  int16_t ContainerTab() const { return containerTab_; }
  void SetContainer(Control* container, int16_t tab = 0);

  int32_t Left() const { return left_; }
  int32_t Top() const { return top_; }
  int32_t Width() const { return width_; }
  int32_t Height() const { return height_; }
  void SetLeft(int32_t v);
  void SetTop(int32_t v);
  // A negative size raises 380.
  void SetWidth(int32_t v);
  void SetHeight(int32_t v);
  void Move(int32_t left, int32_t top = INT32_MIN, int32_t width = INT32_MIN,
            int32_t height = INT32_MIN);

  bool Visible() const { return visible_; }
  void SetVisible(bool v);
  bool Enabled() const { return enabled_; }
  void SetEnabled(bool v);
  int16_t TabIndex() const { return tabIndex_; }
  void SetTabIndex(int16_t v);
  bool TabStop() const { return tabStop_; }
  void SetTabStop(bool v);
  const std::string& Tag() const { return tag_; }
  void SetTag(const std::string& v);
  const std::string& ToolTipText() const { return toolTip_; }
  void SetToolTipText(const std::string& v);
  int32_t BackColor() const { return backColor_; }
  void SetBackColor(int32_t v);
  int32_t ForeColor() const { return foreColor_; }
  void SetForeColor(int32_t v);
  const ui::Font& Font() const { return font_; }
  void SetFont(const ui::Font& f);
  void SetFontName(const std::string& name);
  void SetFontSize(double size);
  void SetFontBold(bool bold);
  int16_t MousePointer() const { return mousePointer_; }
  void SetMousePointer(int16_t v);
  bool CausesValidation() const { return causesValidation_; }
  void SetCausesValidation(bool v);
  // A handle that identifies the control's window.
  int64_t hWnd() const;

  // Whether the control can take the focus at all (a text box can, a label
  // cannot), and whether it can now (visible and enabled, with its
  // containers and form).
  virtual bool Focusable() const { return false; }
  bool CanFocusNow() const;
  // Visible with every container up to the form (the current tab included).
  bool EffectivelyVisible() const;
  bool EffectivelyEnabled() const;
  // Moves the focus here: Validate of the control that has it (when this one
  // causes validation; Cancel keeps the focus there), its LostFocus, this
  // one's GotFocus. Raises 5 when the control cannot take the focus now.
  void SetFocus();
  bool HasFocus() const;
  // Repaints (a backend may draw at once).
  void Refresh();
  // Places the control over or under its siblings (0 front, 1 back).
  void ZOrder(int16_t position = 0);

  // Whether the children placed on a tab are in sight (a tabbed container
  // shows only its current tab's).
  virtual bool ShowsTab(int16_t tab) const {
    (void)tab;
    return true;
  }

  // Copies the properties of a control of the same type (Load of a control
  // array element copies the lowest element).
  virtual void CopyFrom(const Control& other);

  Event<> OnClick;
  Event<> OnDblClick;
  Event<> OnGotFocus;
  Event<> OnLostFocus;
  Event<bool&> OnValidate;  // Cancel
  Event<int16_t&, int16_t> OnKeyDown;  // KeyCode, Shift
  Event<int16_t&, int16_t> OnKeyUp;
  Event<int16_t&> OnKeyPress;  // KeyAscii
  Event<int16_t, int16_t, float, float> OnMouseDown;  // Button, Shift, X, Y
  Event<int16_t, int16_t, float, float> OnMouseUp;
  Event<int16_t, int16_t, float, float> OnMouseMove;

  // --- Used by the driver and backends to feed user actions in.
  // What the control does with a character that passed KeyPress (a text box
  // inserts it, a check box toggles on space).
  virtual void DefaultKeyPress(int16_t keyAscii) { (void)keyAscii; }
  // What a key does after KeyDown (a text box deletes on Delete, a grid moves).
  virtual void DefaultKeyDown(int16_t keyCode, int16_t shift) {
    (void)keyCode;
    (void)shift;
  }
  // A mouse click the user made: the focus comes here (when it can), then the
  // control's own reaction and its events.
  virtual void UserClick();
  // Enter and Esc press the form's default and cancel buttons.
  virtual bool IsDefaultButton() const { return false; }
  virtual bool IsCancelButton() const { return false; }
  virtual void KeyboardClick() { OnClick(); }

 protected:
  // For control arrays.
  template <class T>
  friend class ControlArray;
  void SetIndex(int16_t index) { index_ = index; }

 private:
  Form* form_;
  std::string name_;
  std::string typeName_;
  int16_t index_ = -1;
  Control* container_ = nullptr;
  int16_t containerTab_ = 0;
  int32_t left_ = 0, top_ = 0, width_ = 1215, height_ = 495;
  bool visible_ = true;
  bool enabled_ = true;
  int16_t tabIndex_ = 0;
  bool tabStop_ = true;
  std::string tag_;
  std::string toolTip_;
  int32_t backColor_ = vbButtonFace;
  int32_t foreColor_ = vbButtonText;
  ui::Font font_;
  int16_t mousePointer_ = 0;
  bool causesValidation_ = true;
};

}  // namespace ui
