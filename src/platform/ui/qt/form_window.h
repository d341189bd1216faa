#pragma once

#include <QHash>
#include <QMenuBar>
#include <QPointer>
#include <QWidget>
#include <map>
#include <memory>
#include <string_view>

namespace ui {
class Control;
class Form;
class Menu;
}  // namespace ui

namespace ui::qt {

class ControlAdapter;
struct Sentinel;

// The window of one form: its title bar, menu bar and client area with the
// controls' widgets placed from their twips. Built when the form is first
// shown, dropped when it unloads.
class FormWindow : public QWidget {
 public:
  explicit FormWindow(ui::Form& form);
  ~FormWindow() override;

  ui::Form& form() const { return *form_; }
  bool formAlive() const { return formAlive_; }
  QWidget* client() const { return client_; }

  // Adapters for controls the form gained (control array elements loaded);
  // adapters of controls that went are dropped.
  void reconcile();
  // Redraws pending content, rebuilds menus, shows the window when asked.
  void flush();
  // The form became visible: the window shows at the next flush (a modal
  // form shows at once, from the modal loop).
  void requestShow();
  void showNow();
  void hideNow();
  // Qt's focus follows the form's active control.
  void applyFocus();
  // Every control's parent and visibility, from containers and tabs.
  void placeAll();
  void markMenusDirty();
  // A style sheet for the whole window (empty: none).
  void applySkin(const QString& styleSheet);

  ControlAdapter* adapterOf(const ui::Control* control) const;
  // The adapter whose widget holds this widget (walking up its parents).
  ControlAdapter* adapterOfWidget(QWidget* widget) const;
  void registerWidget(QWidget* widget, ControlAdapter* adapter);

  // Unsubscribes from the model (before the window goes).
  void detach();

 protected:
  void closeEvent(QCloseEvent* event) override;
  void resizeEvent(QResizeEvent* event) override;
  void moveEvent(QMoveEvent* event) override;
  void changeEvent(QEvent* event) override;

 private:
  void formChanged(std::string_view property);
  void applyWindowLook();
  void applyGeometry();
  void applyNormalGeometry();
  int32_t normalWidth() const;
  int32_t normalHeight() const;
  void applyWindowState();
  void dockControls();
  void rebuildMenus();
  void addMenuItems(QMenu* menu, ui::Menu& parent);
  QSize clientSizeFromModel() const;

  ui::Form* form_;
  bool formAlive_ = true;
  int watchId_ = 0;
  std::weak_ptr<Sentinel> sentinel_;
  QMenuBar* menuBar_ = nullptr;
  QWidget* client_ = nullptr;
  std::map<const ui::Control*, std::unique_ptr<ControlAdapter>> adapters_;
  QHash<QWidget*, ControlAdapter*> byWidget_;
  int32_t lastNormalWidth_ = 0;
  int32_t lastNormalHeight_ = 0;
  bool showPending_ = false;
  bool shownOnce_ = false;
  bool menusDirty_ = true;
  bool applying_ = false;  // geometry or state set from the model
  bool closing_ = false;
};

}  // namespace ui::qt
