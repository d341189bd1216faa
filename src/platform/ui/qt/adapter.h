#pragma once

#include <QMouseEvent>
#include <QObject>
#include <QPointer>
#include <QWidget>
#include <functional>
#include <memory>
#include <string_view>

namespace ui {
class Control;
}

namespace ui::qt {

class FormWindow;
struct Sentinel;

// The face of one control: a widget kept in step with the control's
// properties, and the user's actions on it fed back into the model. One
// adapter kind per control kind (by TypeName), never one per form.
class ControlAdapter {
 public:
  ControlAdapter(ui::Control& control, FormWindow& window);
  virtual ~ControlAdapter();
  ControlAdapter(const ControlAdapter&) = delete;
  ControlAdapter& operator=(const ControlAdapter&) = delete;

  // The control; only while alive().
  ui::Control& control() const { return *control_; }
  bool alive() const { return alive_; }
  FormWindow& window() const { return *window_; }
  // nullptr for controls without a face (timers, image lists, menus).
  QWidget* widget() const { return widget_; }
  // Where the controls this one contains are placed.
  virtual QWidget* childArea() { return widget_; }
  // The widget that takes the keyboard focus for the control.
  virtual QWidget* focusTarget() { return widget_; }

  // Builds the widget on parent and subscribes to the control's changes.
  void create(QWidget* parent);
  // Moves the widget into a container's area.
  void reparent(QWidget* parent);
  // Stops following the control (its window goes); the adapter is dead.
  void retire();
  // Applies every property (after create or reparent).
  void applyAll();
  // A property of the control changed.
  void changed(std::string_view property);
  // Redraws content marked dirty (and content without change notices).
  void flush();
  void markDirty();
  // Whether the control is in sight as the model says (its own Visible and
  // its container's current tab).
  bool shownByModel() const;
  void applyVisible();

  // A mouse event on the widget (or a part of it); true when it was used up.
  virtual bool mouse(QMouseEvent& event, QWidget* receiver);

 protected:
  virtual QWidget* build(QWidget* parent) = 0;
  // A property of the kind's own changed; return true to have the content
  // redrawn at the next flush instead.
  virtual bool apply(std::string_view property) { (void)property; return false; }
  // Redraws the kind's content from the model.
  virtual void refresh() {}
  // Collections whose items change without a notice are redrawn each flush.
  virtual bool pollsContent() const { return false; }
  virtual void applyGeometry();
  virtual void applyColors();
  virtual void applyFont();
  // The receiver of the widget's signals: its connections end with the
  // adapter, whatever the widget still emits while it goes.
  QObject* guard() { return &guard_; }
  // Runs a user action in the model, then redraws this control.
  void dispatch(const std::function<void()>& action);
  // Mouse position in twips within the control.
  static float twipsX(const QMouseEvent& e);
  static float twipsY(const QMouseEvent& e);
  static int16_t buttonOf(const QMouseEvent& e);

  // Set while the widget is being set from the model, so that the widget's
  // own signals are not taken for the user's actions.
  bool syncing_ = false;

 private:
  void gone();

  ui::Control* control_;
  FormWindow* window_;
  QPointer<QWidget> widget_;
  QObject guard_;
  std::weak_ptr<Sentinel> sentinelWeak_;
  int watchId_ = 0;
  bool alive_ = true;
  bool dirty_ = true;
  bool pressed_ = false;
};

// Scoped "syncing_": widget signals raised while it is set are the model's.
class Syncing {
 public:
  explicit Syncing(bool& flag) : flag_(flag), old_(flag) { flag_ = true; }
  ~Syncing() { flag_ = old_; }

 private:
  bool& flag_;
  bool old_;
};

// The adapter for a control, chosen by its kind.
std::unique_ptr<ControlAdapter> MakeAdapter(ui::Control& control, FormWindow& window);

// Kinds grouped by file.
std::unique_ptr<ControlAdapter> MakeBasicAdapter(ui::Control& control, FormWindow& window);
std::unique_ptr<ControlAdapter> MakeListAdapter(ui::Control& control, FormWindow& window);
std::unique_ptr<ControlAdapter> MakeBarAdapter(ui::Control& control, FormWindow& window);
std::unique_ptr<ControlAdapter> MakeBrowserAdapter(ui::Control& control, FormWindow& window);

}  // namespace ui::qt
