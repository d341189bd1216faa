/*
 * Keeps one process-wide Backend pointer and supplies a fallback when none is installed.
 * CurrentBackend returns the installed backend or a static NoInterface. NoInterface's prompt,
 * modal, dialog, popup-menu and SendKeys calls throw FatalSignal, and its other virtuals keep
 * Backend's do-nothing defaults. InstallBackend swaps the pointer and returns the old one, so a
 * caller can put it back.
 */
#include "platform/ui/backend.h"

#include "platform/ui/fatal.h"

namespace ui {
namespace {

// Stands in until a real backend is installed: anything that needs a person
// fails loudly instead of blocking or guessing an answer.
class NoInterface : public Backend {
 public:
  int MessageBox(const std::string& prompt, int, const std::string&) override {
    throw FatalSignal("No user interface for MsgBox: " + prompt);
  }
  std::optional<std::string> InputText(const std::string& prompt, const std::string&,
                                       const std::string&) override {
    throw FatalSignal("No user interface for InputBox: " + prompt);
  }
  void RunModal(Form&) override { throw FatalSignal("No user interface for a modal form"); }
  bool ShowCommonDialog(CommonDialog&, DialogKind) override {
    throw FatalSignal("No user interface for a common dialog");
  }
  void PopupMenu(Form&, Menu&) override { throw FatalSignal("No user interface for a popup menu"); }
  void SendKeys(const std::string& keys, bool) override {
    throw FatalSignal("No user interface for SendKeys: " + keys);
  }
};

NoInterface& noInterface() {
  // A function-local static, built on first use and shared by all callers.
  static NoInterface none;
  return none;
}

Backend*& installed() {
  // Returned by reference so that InstallBackend can assign through it. The pointed-to backend is
  // not owned.
  static Backend* current = nullptr;
  return current;
}

}  // namespace

Backend& CurrentBackend() {
  Backend* b = installed();
  return b ? *b : noInterface();
}

Backend* InstallBackend(Backend* backend) {
  Backend* previous = installed();
  installed() = backend;
  return previous;
}

}  // namespace ui
