#pragma once

#include <deque>
#include <functional>
#include <map>
#include <optional>
#include <string>
#include <utility>
#include <vector>

#include "platform/ui/backend.h"
#include "platform/ui/fatal.h"

namespace ui {
class Control;
class Form;
class ListControl;
class ListItem;
class ListView;
class MSComm;
class MSFlexGrid;
class Menu;
class Node;
class SSTab;
class Tab;
class TabStrip;
class Toolbar;
class TreeView;
class WebBrowser;
}  // namespace ui

namespace ui::headless {

enum class PromptKind { MsgBox, InputBox, ModalForm, CommonDialog, PopupMenu };

// One prompt the program showed, as the user would have seen it.
struct Prompt {
  PromptKind Kind;
  std::string Text;   // the message or question; a modal form's or menu's name; the dialog kind
  int Style = 0;      // MsgBox buttons + icon + default button; a common dialog's Flags
  std::string Title;  // the box's title; a modal form's caption; a dialog's DialogTitle
  std::string DefaultText;  // InputBox only
};

// Thrown when the program shows a prompt the test did not script (or one that
// does not match the next scripted step). Not a std::exception: no error trap
// of the program can swallow it; its text is also written to stderr.
class UnscriptedPrompt : public ui::FatalSignal {
 public:
  using FatalSignal::FatalSignal;
};

// Thrown when a test asks for something a user could not do (click a hidden
// or disabled control, type into a form that is not shown).
class ImpossibleAction : public ui::FatalSignal {
 public:
  using FatalSignal::FatalSignal;
};

// The headless backend and test driver. Constructing it installs it (and a
// recording serial port); destroying it puts the previous backend back and
// drops the forms' shared default instances, so that every test starts
// afresh.
//
// Prompts are answered from a script of steps consumed in order; a prompt
// whose kind (or expected text) differs from the next step fails the test by
// throwing UnscriptedPrompt with the prompt's text.
//
// User actions raise the events a person's action raises, in the same order.
// An End statement run by an action stops it; ProgramEnded() tells.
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
  // A modal form (named formName, its Name) is shown: act on it, as the user
  // would (through this driver: type, click its buttons). It must be hidden or
  // unloaded when act returns.
  Driver& OnModal(std::string formName, std::function<void(ui::Form&)> act);
  // Same, matched by type: OnModal<FrmX>([&](FrmX& f) { ... }).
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
  // A popup menu: the user clicks the item with this caption (without its
  // "&") or name, or clicks nothing.
  Driver& ChoosePopupItem(std::string caption);
  Driver& DismissPopup();
  // An action the user takes while the program lets the event loop run: a
  // click on a cancel button during a long loop. Each DoEvents runs the next
  // queued action, one per turn.
  Driver& DuringDoEvents(std::function<void()> action);

  // --- Acting as the user.
  // Gives the control the focus (as a click into it would) and types the
  // text: per character KeyDown, KeyPress (which may change or drop it),
  // the character, Change, KeyUp. "\r" types Enter, "\t" Tab, "\x1b" Esc,
  // "\b" Backspace.
  void Type(ui::Control& control, const std::string& text);
  // A key on the active form, with key preview; the character it types, if
  // any, follows as KeyPress.
  void PressKey(ui::Form& form, int16_t keyCode, int16_t shift = 0);
  // The same after giving the control the focus.
  void PressKey(ui::Control& control, int16_t keyCode, int16_t shift = 0);
  void Click(ui::Control& control);
  void DblClick(ui::Control& control);
  // The right mouse button pressed and released over a control (MouseDown,
  // MouseUp; no Click), as for a context menu.
  void RightClick(ui::Control& control, float x = 0, float y = 0);
  // Moves the focus: Validate of the control that has it (when this one
  // causes validation), its LostFocus, this one's GotFocus. False when
  // Validate kept the focus.
  bool Focus(ui::Control& control);
  // The window's close box.
  bool Close(ui::Form& form);
  void ChooseMenu(ui::Menu& item);
  void ClickCell(ui::MSFlexGrid& grid, int32_t row, int32_t col);
  void SelectItem(ui::ListControl& list, int32_t index);
  void ClickItem(ui::ListView& list, ui::ListItem& item);
  void DblClickItem(ui::ListView& list, ui::ListItem& item);
  void CheckItem(ui::ListView& list, ui::ListItem& item, bool checked);
  void ClickColumn(ui::ListView& list, int32_t columnIndex);
  void ClickNode(ui::TreeView& tree, ui::Node& node);
  void ExpandNode(ui::TreeView& tree, ui::Node& node, bool expanded = true);
  void ClickButton(ui::Toolbar& toolbar, const std::string& key);
  void ClickButton(ui::Toolbar& toolbar, int32_t index);
  void ClickTab(ui::SSTab& tabs, int16_t tab);
  void ClickTab(ui::TabStrip& strip, ui::Tab& tab);
  void ClickLink(ui::WebBrowser& browser, const std::string& href);
  // One tick of every running timer, in creation order.
  void RunTimers();
  // Time passes: each running timer ticks once per whole Interval.
  void AdvanceTime(int32_t milliseconds);

  // --- The serial ports (a recording device stands behind every MSComm).
  // Bytes sent to a port, Windows-1252.
  std::string SerialOutput(int16_t port) const;
  // Bytes the device on a port receives (read by Input, OnComm by threshold).
  void SerialInput(ui::MSComm& comm, const std::string& bytes);

  // --- What happened.
  const std::vector<Prompt>& Prompts() const { return prompts_; }
  void ClearPrompts() { prompts_.clear(); }
  size_t PendingSteps() const { return steps_.size(); }
  const std::vector<std::string>& SentKeys() const { return sentKeys_; }
  // ExecWB commands: command and option.
  const std::vector<std::pair<int, int>>& BrowserCommands() const { return browserCommands_; }
  bool ProgramEnded() const { return ended_; }
  int Beeps() const { return beeps_; }

  // --- Backend.
  int MessageBox(const std::string& prompt, int buttons, const std::string& title) override;
  std::optional<std::string> InputText(const std::string& prompt, const std::string& title,
                                       const std::string& defaultText) override;
  void RunModal(ui::Form& form) override;
  bool ShowCommonDialog(ui::CommonDialog& dialog, ui::DialogKind kind) override;
  void PopupMenu(ui::Form& form, ui::Menu& menu) override;
  void DoEvents() override;
  void Beep() override { ++beeps_; }
  void SendKeys(const std::string& keys, bool wait) override;
  void ExecWB(ui::WebBrowser& browser, int command, int option) override;
  void Quit() override { ended_ = true; }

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
  [[noreturn]] void impossible(const std::string& message);
  // Runs a user action: deferred work waits for its end; End stops it.
  void act(const std::function<void()>& action);
  void requireUsable(ui::Control& control, const char* what);
  void typeKey(ui::Form& form, int16_t keyCode, int16_t shift, int16_t keyAscii);

  ui::Backend* previous_;
  std::deque<Step> steps_;
  std::deque<std::function<void()>> duringDoEvents_;
  std::vector<Prompt> prompts_;
  std::vector<std::string> sentKeys_;
  std::vector<std::pair<int, int>> browserCommands_;
  std::map<int16_t, std::string> serialOut_;
  bool ended_ = false;
  int beeps_ = 0;
  int actDepth_ = 0;
};

// A readable description of a prompt, as failures print it.
std::string Describe(const Prompt& prompt);

}  // namespace ui::headless
