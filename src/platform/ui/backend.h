#pragma once

#include <optional>
#include <string>

namespace ui {

class Form;
class Control;
class CommonDialog;
class Menu;
class WebBrowser;

// Kinds of common dialog a CommonDialog control shows.
enum class DialogKind { Open, Save, Color, Font, Printer, Help };

// What needs a face: prompts, modal loops, showing forms, the event loop's
// turn, the clipboard. One backend is installed per process (the Qt one for
// people, the headless one in tests); the model calls it and never a toolkit.
class Backend {
 public:
  virtual ~Backend() = default;

  // MsgBox: the answer (vbOK .. vbNo).
  virtual int MessageBox(const std::string& prompt, int buttons, const std::string& title) = 0;
  // InputBox: the text, nullopt when cancelled.
  virtual std::optional<std::string> InputText(const std::string& prompt, const std::string& title,
                                               const std::string& defaultText) = 0;

  // A form became visible or hidden, or was unloaded.
  virtual void FormShown(Form&) {}
  virtual void FormHidden(Form&) {}
  virtual void FormUnloaded(Form&) {}
  // Runs the modal loop of a shown form; returns when it hides or unloads.
  virtual void RunModal(Form& form) = 0;

  // A common dialog: true when accepted (the dialog's properties then hold
  // the choice), false when cancelled.
  virtual bool ShowCommonDialog(CommonDialog& dialog, DialogKind kind) = 0;
  // A popup menu at the pointer; the backend clicks the chosen item (or none).
  virtual void PopupMenu(Form& form, Menu& menu) = 0;

  // One turn of the event loop.
  virtual void DoEvents() {}
  virtual void Beep() {}
  // End: the program stops; the backend leaves its event loop.
  virtual void Quit() {}
  // Key strokes sent to the active control (SendKeys syntax).
  virtual void SendKeys(const std::string& keys, bool wait) = 0;

  virtual std::string ClipboardText() { return clipboard_; }
  virtual void SetClipboardText(const std::string& text) { clipboard_ = text; }

  // A web browser's print, preview, page set-up, find... command.
  virtual void ExecWB(WebBrowser&, int /*command*/, int /*option*/) {}

 private:
  std::string clipboard_;
};

// The installed backend; without one, prompts fail loudly (FatalSignal).
Backend& CurrentBackend();
// Installs a backend (not owned); nullptr puts the no-interface backend back.
// Returns the previous one.
Backend* InstallBackend(Backend* backend);

}  // namespace ui
