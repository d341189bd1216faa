#pragma once

#include <memory>
#include <optional>
#include <string>

#include "platform/ui/backend.h"

namespace ui {
class Form;
}

namespace ui::qt {

class BackendState;

// The Qt application object. Qt never sees the program's command line (it is
// the parameter string and may hold a password): it gets the program's name
// only. QT_QPA_PLATFORM and the other Qt variables of the environment apply.
class Application {
 public:
  explicit Application(const std::string& programName);
  ~Application();
  // The icon of windows that have none of their own (a picture file; a
  // missing one leaves the system's).
  void SetWindowIcon(const std::string& path);
  Application(const Application&) = delete;
  Application& operator=(const Application&) = delete;

 private:
  struct Impl;
  std::unique_ptr<Impl> impl_;
};

// How a run of the program ended.
struct RunResult {
  // End ran (the program stopped itself).
  bool ended = false;
  // The main form was on screen at some point.
  bool shown = false;
};

// The backend for people: forms become Qt Widgets windows, prompts become Qt
// dialogs and the model's event loop is Qt's. Needs an Application; installs
// itself on construction and puts the previous backend back when destroyed.
class QtBackend : public ui::Backend {
 public:
  QtBackend();
  ~QtBackend() override;
  QtBackend(const QtBackend&) = delete;
  QtBackend& operator=(const QtBackend&) = delete;

  // Shows the main form (its Load runs first) and runs the event loop until
  // it unloads or End stops the program.
  RunResult Run(ui::Form& mainForm);

  int MessageBox(const std::string& prompt, int buttons, const std::string& title) override;
  std::optional<std::string> InputText(const std::string& prompt, const std::string& title,
                                       const std::string& defaultText) override;
  void FormShown(ui::Form& form) override;
  void FormHidden(ui::Form& form) override;
  void FormUnloaded(ui::Form& form) override;
  void RunModal(ui::Form& form) override;
  bool ShowCommonDialog(ui::CommonDialog& dialog, ui::DialogKind kind) override;
  void PopupMenu(ui::Form& form, ui::Menu& menu) override;
  void DoEvents() override;
  void Beep() override;
  void Quit() override;
  void SendKeys(const std::string& keys, bool wait) override;
  std::string ClipboardText() override;
  void SetClipboardText(const std::string& text) override;
  void ExecWB(ui::WebBrowser& browser, int command, int option) override;

 private:
  std::unique_ptr<BackendState> state_;
  ui::Backend* previous_;
};

}  // namespace ui::qt
