#pragma once

#include <deque>
#include <functional>
#include <optional>
#include <string>
#include <vector>

#include "platform/ui/backend.h"
#include "platform/ui/fatal.h"

namespace ui::headless {

enum class PromptKind { MsgBox, InputBox, ModalForm, CommonDialog, PopupMenu, SendKeys };

// One prompt the program showed, as the user would have seen it.
struct Prompt {
  PromptKind Kind;
  std::string Text;   // the message or question; a modal form's name; the keys sent
  int Style = 0;      // MsgBox buttons + icon + default button
  std::string Title;  // the box's title; a modal form's caption
  std::string DefaultText;  // InputBox only
};

// Thrown when the program shows a prompt the test did not script (or one that
// does not match the next scripted step). Not a std::exception: no error trap
// of the program can swallow it; its text is also written to stderr.
class UnscriptedPrompt : public ui::FatalSignal {
 public:
  using FatalSignal::FatalSignal;
};

// The headless backend: answers prompts from a script, records every prompt.
// Constructing it installs it; destroying it puts the previous backend back.
// Steps are consumed in order; a prompt whose kind (or expected text) differs
// from the next step fails the test.
class Driver : public ui::Backend {
 public:
  Driver();
  ~Driver() override;
  Driver(const Driver&) = delete;
  Driver& operator=(const Driver&) = delete;

  // --- The script. textContains, when given, must appear in the prompt.
  Driver& AnswerMsgBox(int answer, std::string textContains = {});
  Driver& AnswerInputBox(std::string text, std::string textContains = {});
  Driver& CancelInputBox(std::string textContains = {});
  // A modal form named formName (its Name) is shown: act on it (set its
  // controls, click its buttons). It must be hidden or unloaded afterwards.
  Driver& OnModal(std::string formName, std::function<void(ui::Form&)> act);
  // Same, matched by type.
  template <class F>
  Driver& OnModal(std::function<void(F&)> act) {
    return addModal({}, [act](ui::Form& f) -> bool {
      auto* typed = dynamic_cast<F*>(&f);
      if (!typed) return false;
      act(*typed);
      return true;
    });
  }
  // A common dialog: act sets its properties (FileName, Color, ...) and
  // returns true to accept, false to cancel.
  Driver& OnCommonDialog(std::function<bool(ui::CommonDialog&, ui::DialogKind)> act);
  Driver& AcceptFileDialog(std::string fileName);
  Driver& CancelCommonDialog();
  // A popup menu: click the item with this caption (without "&"), or none.
  Driver& ChoosePopupItem(std::string caption);
  Driver& DismissPopup();

  // --- What happened.
  const std::vector<Prompt>& Prompts() const { return prompts_; }
  void ClearPrompts() { prompts_.clear(); }
  // Steps not yet consumed.
  size_t PendingSteps() const { return steps_.size(); }
  // Keys sent with SendKeys, in order.
  const std::vector<std::string>& SentKeys() const { return sentKeys_; }
  // Web browser commands (ExecWB) received: command and option.
  const std::vector<std::pair<int, int>>& BrowserCommands() const { return browserCommands_; }

  // --- Backend.
  int MessageBox(const std::string& prompt, int buttons, const std::string& title) override;
  std::optional<std::string> InputText(const std::string& prompt, const std::string& title,
                                       const std::string& defaultText) override;
  void RunModal(ui::Form& form) override;
  bool ShowCommonDialog(ui::CommonDialog& dialog, ui::DialogKind kind) override;
  void PopupMenu(ui::Form& form, ui::Menu& menu) override;
  void SendKeys(const std::string& keys, bool wait) override;
  void ExecWB(ui::WebBrowser& browser, int command, int option) override;

 private:
  struct Step {
    PromptKind kind;
    std::string textContains;
    int answer = 0;
    std::optional<std::string> text;
    std::function<bool(ui::Form&)> modal;  // false: the form is not the expected one
    std::function<bool(ui::CommonDialog&, ui::DialogKind)> dialog;
  };

  Driver& addModal(std::string formName, std::function<bool(ui::Form&)> act);
  // The next step, checked against the prompt (already recorded).
  Step takeStep(PromptKind kind, const Prompt& prompt);
  [[noreturn]] void fail(const std::string& message);

  ui::Backend* previous_;
  std::deque<Step> steps_;
  std::vector<Prompt> prompts_;
  std::vector<std::string> sentKeys_;
  std::vector<std::pair<int, int>> browserCommands_;
};

// A readable description of a prompt, as failures print it.
std::string Describe(const Prompt& prompt);

}  // namespace ui::headless
