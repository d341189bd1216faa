/*
 * Stands in for both the screen and the user in tests: the constructor installs the driver as the
 * UI backend, and each prompt the program raises is recorded in prompts_ and answered by popping
 * the next scripted step from steps_ through takeStep. Script builders only append to steps_ or
 * duringDoEvents_, so they must be called before the prompt they answer is shown. User actions
 * first check through requireUsable that a person could reach the control, then run inside act,
 * which opens a dispatch scope and turns an End into ProgramEnded. Mismatches throw
 * UnscriptedPrompt and impossible requests ImpossibleAction, both after writing to stderr.
 */
#include "platform/ui/headless/driver.h"

#include <iostream>
#include <utility>

#include "platform/ui/ui.h"
#include "platform/vb/encoding.h"
#include "platform/vb/text.h"

namespace ui::headless {
namespace {

// Gives the label a prompt kind prints as in failure messages; a value outside the switch falls
// back to "prompt".
const char* kindName(PromptKind kind) {
  switch (kind) {
    case PromptKind::MsgBox: return "MsgBox";
    case PromptKind::InputBox: return "InputBox";
    case PromptKind::ModalForm: return "modal form";
    case PromptKind::CommonDialog: return "common dialog";
    case PromptKind::PopupMenu: return "popup menu";
  }
  return "prompt";
}

// The dialog kind's name becomes the recorded prompt's Text, so a failure shows which common
// dialog opened.
const char* dialogName(ui::DialogKind kind) {
  switch (kind) {
    case ui::DialogKind::Open: return "Open";
    case ui::DialogKind::Save: return "Save";
    case ui::DialogKind::Color: return "Color";
    case ui::DialogKind::Font: return "Font";
    case ui::DialogKind::Printer: return "Printer";
    case ui::DialogKind::Help: return "Help";
  }
  return "";
}

// Builds "Form.Control", adding "(Index)" for a control array member: parent frmMain, control
// txtQty and Index 2 give "frmMain.txtQty(2)", while a negative Index gives just "frmMain.txtQty".
std::string describeControl(const ui::Control& c) {
  std::string s = c.Parent().Name() + "." + c.Name();
  if (c.Index() >= 0) s += "(" + std::to_string(c.Index()) + ")";
  return s;
}

// The serial device behind every port while a driver is installed: what is
// written is kept per port.
class RecordingPort : public ui::SerialDevice {
 public:
  explicit RecordingPort(std::map<int16_t, std::string>& out) : out_(&out) {}
  // Only the port number is kept and the settings string is ignored; writes before any Open go to
  // port 0.
  void Open(int16_t port, const std::string&) override { port_ = port; }
  void Close() override {}
  // Appends, so several writes to one port build up in order in the driver's serialOut_ map.
  void Write(const std::string& bytes) override { (*out_)[port_] += bytes; }
  // This device never supplies input itself.
  std::string Read() override { return {}; }

 private:
  std::map<int16_t, std::string>* out_;
  int16_t port_ = 0;
};

// Depth-first search for the first visible, non-separator item whose caption without "&" or whose
// name matches; a hidden item's submenu is not searched, and nullptr means no match.
ui::Menu* findItem(ui::Menu& menu, const std::string& caption) {
  for (ui::Menu* item : menu.Items()) {
    if (!item->Visible() || item->IsSeparator()) continue;
    if (item->PlainCaption() == caption || item->Name() == caption) return item;
    if (ui::Menu* inner = findItem(*item, caption)) return inner;
  }
  return nullptr;
}

}  // namespace

// For example, MsgBox "Save changes?" titled "Editor" style 4; the title part is left out when
// empty, and the style appears for message boxes only.
std::string Describe(const Prompt& p) {
  std::string s = std::string(kindName(p.Kind)) + " \"" + p.Text + "\"";
  if (!p.Title.empty()) s += " titled \"" + p.Title + "\"";
  if (p.Kind == PromptKind::MsgBox) s += " style " + std::to_string(p.Style);
  return s;
}

// previous_ takes InstallBackend's result so the destructor can restore it; forms, the ended flag
// and reported event errors are then cleared so each test starts from nothing, and every new
// serial device records into serialOut_ through a lambda that captures this.
Driver::Driver() : previous_(ui::InstallBackend(this)) {
  ui::detail::ForgetAllForms();
  ui::ResetProgramEnded();
  ui::ClearReportedEventErrors();
  ui::SetSerialDeviceFactory([this] { return std::make_unique<RecordingPort>(serialOut_); });
}

// Unused steps are only reported, since a throw from a destructor would terminate the process; the
// factory that captures this is removed, and the previous backend goes back last.
Driver::~Driver() {
  if (!steps_.empty())
    std::cerr << "headless UI: " << steps_.size() << " scripted step(s) never used" << std::endl;
  ui::detail::ForgetAllForms();
  ui::ResetProgramEnded();
  ui::SetSerialDeviceFactory(nullptr);
  ui::InstallBackend(previous_);
}

// --- Script.

Driver& Driver::AnswerMsgBox(int answer, std::string textContains) {
  // Fields follow Step's order: kind, textContains, answer, text, modal, dialog.
  steps_.push_back({PromptKind::MsgBox, std::move(textContains), answer, {}, {}, {}});
  return *this;
}

Driver& Driver::AnswerInputBox(std::string text, std::string textContains) {
  steps_.push_back({PromptKind::InputBox, std::move(textContains), 0, std::move(text), {}, {}});
  return *this;
}

Driver& Driver::CancelInputBox(std::string textContains) {
  // A nullopt text is what InputText hands back, meaning the box was cancelled.
  steps_.push_back({PromptKind::InputBox, std::move(textContains), 0, std::nullopt, {}, {}});
  return *this;
}

// ModalForm steps keep the expected form name in textContains; an empty name lets any form reach
// act, whose false result means the form was the wrong one.
Driver& Driver::addModal(std::string formName, std::function<bool(ui::Form&)> act) {
  steps_.push_back({PromptKind::ModalForm, std::move(formName), 0, {}, std::move(act), {}});
  return *this;
}

// A void action always counts as matching, so the name is the only filter.
Driver& Driver::OnModal(std::string formName, std::function<void(ui::Form&)> act) {
  return addModal(std::move(formName), [act](ui::Form& f) {
    act(f);
    return true;
  });
}

Driver& Driver::OnCommonDialog(std::function<bool(ui::CommonDialog&, ui::DialogKind)> act) {
  steps_.push_back({PromptKind::CommonDialog, {}, 0, {}, {}, std::move(act)});
  return *this;
}

// Accepts whatever kind of common dialog comes next, setting only FileName.
Driver& Driver::AcceptFileDialog(std::string fileName) {
  return OnCommonDialog([fileName](ui::CommonDialog& d, ui::DialogKind) {
    d.FileName = fileName;
    return true;
  });
}

Driver& Driver::CancelCommonDialog() {
  return OnCommonDialog([](ui::CommonDialog&, ui::DialogKind) { return false; });
}

// The caption travels in text; DismissPopup leaves text empty so that no item is clicked.
Driver& Driver::ChoosePopupItem(std::string caption) {
  steps_.push_back({PromptKind::PopupMenu, {}, 0, std::move(caption), {}, {}});
  return *this;
}

Driver& Driver::DismissPopup() {
  steps_.push_back({PromptKind::PopupMenu, {}, 0, std::nullopt, {}, {}});
  return *this;
}

// Kept apart from steps_, so DoEvents calls neither consume nor conflict with prompt answers.
Driver& Driver::DuringDoEvents(std::function<void()> action) {
  duringDoEvents_.push_back(std::move(action));
  return *this;
}

void Driver::fail(const std::string& message) {
  std::cerr << "headless UI: " << message << std::endl;
  throw UnscriptedPrompt(message);
}

// Same as fail, but signals a request no user could make.
void Driver::impossible(const std::string& message) {
  std::cerr << "headless UI: " << message << std::endl;
  throw ImpossibleAction(message);
}

// The step is popped before it is checked, so a mismatch consumes it too. textContains is a
// case-sensitive substring test: "delete" matches "Really delete 3 rows?" but not "Delete all?".
// Modal forms skip it because RunModal compares the whole name.
Driver::Step Driver::takeStep(PromptKind kind, const Prompt& prompt) {
  if (steps_.empty()) fail("unscripted " + Describe(prompt));
  Step step = std::move(steps_.front());
  steps_.pop_front();
  if (step.kind != kind)
    fail("the script's next step is a " + std::string(kindName(step.kind)) +
         " step; the program showed " + Describe(prompt));
  if (!step.textContains.empty() && kind != PromptKind::ModalForm &&
      prompt.Text.find(step.textContains) == std::string::npos)
    fail("the script expected a " + std::string(kindName(kind)) + " containing \"" +
         step.textContains + "\", the program showed " + Describe(prompt));
  return step;
}

// --- Backend.

int Driver::MessageBox(const std::string& prompt, int buttons, const std::string& title) {
  // Recording before takeStep means Prompts() also holds the prompt that failed the script.
  prompts_.push_back({PromptKind::MsgBox, prompt, buttons, title, {}});
  return takeStep(PromptKind::MsgBox, prompts_.back()).answer;
}

std::optional<std::string> Driver::InputText(const std::string& prompt, const std::string& title,
                                             const std::string& defaultText) {
  prompts_.push_back({PromptKind::InputBox, prompt, 0, title, defaultText});
  // Gives the scripted text, or nullopt for a cancelled box; defaultText is only recorded, never
  // used as the answer.
  return takeStep(PromptKind::InputBox, prompts_.back()).text;
}

void Driver::RunModal(ui::Form& form) {
  prompts_.push_back({PromptKind::ModalForm, form.Name(), 0, form.Caption(), {}});
  Step step = takeStep(PromptKind::ModalForm, prompts_.back());
  // The name must equal Name exactly: a step for "frmLogin" fails on "frmLoginEx".
  if (!step.textContains.empty() && step.textContains != form.Name())
    fail("the script expected the modal form " + step.textContains + ", the program showed " +
         Describe(prompts_.back()));
  // False comes from a typed OnModal whose cast to the expected form class failed.
  if (!step.modal(form))
    fail("the script expected another modal form, the program showed " + Describe(prompts_.back()));
  // After the step the form must be hidden or unloaded, since the modal call returns to the
  // program at this point.
  if (form.IsLoaded() && form.Visible())
    fail("the modal form " + form.Name() + " is still open after its scripted step");
}

bool Driver::ShowCommonDialog(ui::CommonDialog& dialog, ui::DialogKind kind) {
  // Text is the dialog kind's name and Style its Flags; the callback's result is returned, true
  // for accepted and false for cancelled.
  prompts_.push_back({PromptKind::CommonDialog, dialogName(kind), dialog.Flags, dialog.DialogTitle, {}});
  return takeStep(PromptKind::CommonDialog, prompts_.back()).dialog(dialog, kind);
}

void Driver::PopupMenu(ui::Form&, ui::Menu& menu) {
  prompts_.push_back({PromptKind::PopupMenu, menu.Name(), 0, menu.Caption(), {}});
  Step step = takeStep(PromptKind::PopupMenu, prompts_.back());
  // A dismissed popup raises no event.
  if (!step.text) return;
  ui::Menu* item = findItem(menu, *step.text);
  if (!item) fail("the popup menu " + menu.Name() + " has no item \"" + *step.text + "\"");
  // The found item may sit in a submenu.
  item->UserClick();
}

void Driver::DoEvents() {
  // One queued action per turn of the loop.
  if (duringDoEvents_.empty()) return;
  // Moved out and popped before it runs, so an action that calls DoEvents itself gets the next
  // queued action, not itself again.
  auto action = std::move(duringDoEvents_.front());
  duringDoEvents_.pop_front();
  action();
}

void Driver::SendKeys(const std::string& keys, bool) {
  // The raw string is recorded even when no form is active to receive it.
  sentKeys_.push_back(keys);
  ui::Form* form = ui::ActiveForm();
  if (!form) return;
  // Brace names are matched after upper-casing, so "{enter}" and "{ENTER}" are the same key.
  static const std::map<std::string, int16_t> named = {
      {"TAB", ui::vbKeyTab},      {"ENTER", ui::vbKeyReturn}, {"ESC", ui::vbKeyEscape},
      {"ESCAPE", ui::vbKeyEscape}, {"BS", ui::vbKeyBack},      {"BACKSPACE", ui::vbKeyBack},
      {"BKSP", ui::vbKeyBack},    {"DEL", ui::vbKeyDelete},   {"DELETE", ui::vbKeyDelete},
      {"UP", ui::vbKeyUp},        {"DOWN", ui::vbKeyDown},    {"LEFT", ui::vbKeyLeft},
      {"RIGHT", ui::vbKeyRight},  {"HOME", ui::vbKeyHome},    {"END", ui::vbKeyEnd},
      {"PGUP", ui::vbKeyPageUp},  {"PGDN", ui::vbKeyPageDown}, {"INSERT", ui::vbKeyInsert},
      {"INS", ui::vbKeyInsert},
  };
  // Modifiers apply to the next key only, since press resets shift: "+ab" presses a with the Shift
  // mask, then b without it.
  int16_t shift = 0;
  auto press = [&](int16_t code, int16_t ascii) {
    // With Ctrl or Alt held, the character comes from CharOfKey(code, shift) and the ascii
    // argument is ignored.
    typeKey(*form, code, shift, shift & (ui::vbCtrlMask | ui::vbAltMask) ? ui::CharOfKey(code, shift) : ascii);
    shift = 0;
  };
  for (size_t i = 0; i < keys.size();) {
    char c = keys[i];
    if (c == '^') { shift |= ui::vbCtrlMask; ++i; continue; }
    if (c == '+') { shift |= ui::vbShiftMask; ++i; continue; }
    if (c == '%') { shift |= ui::vbAltMask; ++i; continue; }
    if (c == '~') { press(ui::vbKeyReturn, 13); ++i; continue; }
    if (c == '{') {
      // The search starts one past the opening brace's first character so "{}}" names the "}" key;
      // without a closing brace the rest of the string becomes the name and scanning ends.
      size_t close = keys.find('}', i + 2);
      std::string name = keys.substr(i + 1, close - i - 1);
      i = close == std::string::npos ? keys.size() : close + 1;
      std::string upper = vb::UCase(name);
      if (auto it = named.find(upper); it != named.end()) {
        press(it->second, ui::CharOfKey(it->second, 0));
      } else if (upper.size() >= 2 && upper[0] == 'F' && std::isdigit(static_cast<unsigned char>(upper[1]))) {
        // "F5" gives vbKeyF1 + 5 - 1; other multi-character names not in the table are dropped
        // silently.
        press(static_cast<int16_t>(ui::vbKeyF1 + std::stoi(upper.substr(1)) - 1), 0);
      } else if (name.size() == 1) {
        press(ui::KeyCodeOfChar(name[0]), name[0]);
      }
      continue;
    }
    // A plain character (one UTF-8 character, typed with its ANSI code).
    size_t len = 1;
    while (i + len < keys.size() && (static_cast<unsigned char>(keys[i + len]) & 0xC0) == 0x80) ++len;
    // The loop above extends len over UTF-8 continuation bytes (10xxxxxx), so a two-byte character
    // such as "é" reaches Asc whole.
    int code = vb::Asc(keys.substr(i, len));
    // With Ctrl or Alt, the key code comes from the upper-cased character, so "^c" presses the C
    // key with the Ctrl mask.
    if (shift & (ui::vbCtrlMask | ui::vbAltMask))
      press(ui::KeyCodeOfChar(static_cast<int16_t>(std::toupper(code))), 0);
    else
      press(ui::KeyCodeOfChar(static_cast<int16_t>(code)), static_cast<int16_t>(code));
    i += len;
  }
}

void Driver::ExecWB(ui::WebBrowser&, int command, int option) {
  // Only recorded for BrowserCommands(); the browser itself is not touched.
  browserCommands_.emplace_back(command, option);
}

// --- User actions.

void Driver::act(const std::function<void()>& action) {
  ui::detail::DispatchScope scope;
  // End leaves every handler up to the outermost action (a click inside a
  // modal step ends the whole program, not just the step).
  struct Depth {
    int& d;
    ~Depth() { --d; }
  } depth{++actDepth_};
  try {
    action();
  } catch (const ui::EndOfProgram&) {
    ended_ = true;
    if (actDepth_ > 1) throw;
  }
}

void Driver::requireUsable(ui::Control& c, const char* what) {
  // The checks run in order: form shown, control visible, control enabled; the first that fails
  // throws ImpossibleAction with the control's description.
  if (!c.Parent().IsLoaded() || !c.Parent().Visible())
    impossible(std::string("cannot ") + what + " " + describeControl(c) + ": its form is not shown");
  if (!c.EffectivelyVisible())
    impossible(std::string("cannot ") + what + " " + describeControl(c) + ": it is hidden");
  if (!c.EffectivelyEnabled())
    impossible(std::string("cannot ") + what + " " + describeControl(c) + ": it is disabled");
}

void Driver::typeKey(ui::Form& form, int16_t keyCode, int16_t shift, int16_t keyAscii) {
  // All key input ends here, so UserKey receives the key code, shift mask and character together.
  form.UserKey(keyCode, shift, keyAscii);
}

bool Driver::Focus(ui::Control& control) {
  requireUsable(control, "focus");
  // Checked after requireUsable, so a hidden or disabled control gets the more specific message.
  if (!control.Focusable()) impossible("cannot focus " + describeControl(control));
  bool moved = false;
  // Inside act, so Validate, LostFocus and GotFocus handlers get the normal dispatch and End
  // handling.
  act([&] { moved = control.Parent().MoveFocus(&control); });
  return moved;
}

void Driver::Type(ui::Control& control, const std::string& text) {
  requireUsable(control, "type into");
  // Focus is tried only when needed; false means Validate kept the focus where it was.
  if (!control.HasFocus() && !Focus(control))
    impossible("cannot type into " + describeControl(control) + ": the focus stayed elsewhere");
  ui::Form& form = control.Parent();
  act([&] {
    for (char32_t cp : vb::Utf8Decode(text)) {
      // Checked before each character because a typed key such as Enter may unload the form; the
      // rest of the text is then dropped.
      if (!form.IsLoaded()) return;
      int code = vb::CodePointToCp1252(cp);
      // A negative code marks a character outside Windows-1252, which is refused rather than
      // replaced.
      if (code < 0) impossible("cannot type a character without an ANSI code");
      int16_t ascii = static_cast<int16_t>(code);
      // Only A–Z carry the Shift mask; "!" and other shifted symbols are typed without it.
      int16_t shift = (cp >= U'A' && cp <= U'Z') ? ui::vbShiftMask : 0;
      typeKey(form, ui::KeyCodeOfChar(ascii), shift, ascii);
    }
  });
}

void Driver::PressKey(ui::Form& form, int16_t keyCode, int16_t shift) {
  // The key goes to the form as is, with its character taken from CharOfKey(keyCode, shift).
  if (!form.IsLoaded() || !form.Visible()) impossible("cannot press a key on " + form.Name() + ": it is not shown");
  act([&] { typeKey(form, keyCode, shift, ui::CharOfKey(keyCode, shift)); });
}

void Driver::PressKey(ui::Control& control, int16_t keyCode, int16_t shift) {
  requireUsable(control, "press a key in");
  if (!control.HasFocus() && !Focus(control))
    impossible("cannot press a key in " + describeControl(control) + ": the focus stayed elsewhere");
  // After focusing, the form overload repeats its own shown check and runs its own act.
  PressKey(control.Parent(), keyCode, shift);
}

void Driver::Click(ui::Control& control) {
  requireUsable(control, "click");
  act([&] { control.UserClick(); });
}

void Driver::DblClick(ui::Control& control) {
  requireUsable(control, "double-click");
  act([&] {
    // A double-click raises Click first, then DblClick, within one action.
    control.UserClick();
    control.OnDblClick();
  });
}

void Driver::RightClick(ui::Control& control, float x, float y) {
  requireUsable(control, "right-click");
  act([&] {
    control.OnMouseDown(ui::vbRightButton, 0, x, y);
    control.OnMouseUp(ui::vbRightButton, 0, x, y);
  });
}

bool Driver::Close(ui::Form& form) {
  bool closed = false;
  // No usability check; the result of UserClose is returned.
  act([&] { closed = form.UserClose(); });
  return closed;
}

void Driver::ChooseMenu(ui::Menu& item) {
  // Only the item's own Visible and Enabled are checked, not its parent menus or form.
  if (!item.Visible() || !item.Enabled()) impossible("cannot choose the menu item " + item.Name());
  act([&] { item.UserClick(); });
}

void Driver::ClickCell(ui::MSFlexGrid& grid, int32_t row, int32_t col) {
  requireUsable(grid, "click");
  act([&] { grid.UserClickCell(row, col); });
}

void Driver::SelectItem(ui::ListControl& list, int32_t index) {
  requireUsable(list, "click");
  act([&] {
    // If the focus cannot move to the list, SetListIndex is not called and the index stays as it
    // was.
    if (!list.HasFocus() && !list.Parent().MoveFocus(&list)) return;
    list.SetListIndex(index);
  });
}

void Driver::ClickItem(ui::ListView& list, ui::ListItem& item) {
  requireUsable(list, "click");
  act([&] { list.UserClickItem(item); });
}

void Driver::DblClickItem(ui::ListView& list, ui::ListItem& item) {
  requireUsable(list, "double-click");
  act([&] { list.UserDblClickItem(item); });
}

void Driver::CheckItem(ui::ListView& list, ui::ListItem& item, bool checked) {
  requireUsable(list, "tick");
  act([&] { list.UserCheckItem(item, checked); });
}

void Driver::ClickColumn(ui::ListView& list, int32_t columnIndex) {
  requireUsable(list, "click");
  act([&] { list.UserClickColumn(list.ColumnHeaders()(columnIndex)); });
}

void Driver::ClickNode(ui::TreeView& tree, ui::Node& node) {
  requireUsable(tree, "click");
  act([&] { tree.UserClickNode(node); });
}

void Driver::ExpandNode(ui::TreeView& tree, ui::Node& node, bool expanded) {
  requireUsable(tree, "expand");
  act([&] { tree.UserExpand(node, expanded); });
}

void Driver::ClickButton(ui::Toolbar& toolbar, const std::string& key) {
  requireUsable(toolbar, "click");
  act([&] { toolbar.UserClickButton(toolbar.Buttons()(key)); });
}

void Driver::ClickButton(ui::Toolbar& toolbar, int32_t index) {
  requireUsable(toolbar, "click");
  act([&] { toolbar.UserClickButton(toolbar.Buttons()(index)); });
}

void Driver::ClickTab(ui::SSTab& tabs, int16_t tab) {
  requireUsable(tabs, "click");
  act([&] { tabs.UserClickTab(tab); });
}

void Driver::ClickTab(ui::TabStrip& strip, ui::Tab& tab) {
  requireUsable(strip, "click");
  act([&] { strip.UserClickTab(tab); });
}

void Driver::ClickLink(ui::WebBrowser& browser, const std::string& href) {
  requireUsable(browser, "click a link in");
  act([&] { browser.UserClickLink(href); });
}

void Driver::RunTimers() {
  act([&] {
    // Copied because handlers may add or remove timers; each timer is looked up again in the live
    // list before it fires, so one removed by an earlier handler is skipped.
    auto timers = ui::Timers();
    for (ui::Timer* t : timers)
      if (std::find(ui::Timers().begin(), ui::Timers().end(), t) != ui::Timers().end() &&
          t->Running()) {
        // Reset so that elapsed time for AdvanceTime counts from this tick.
        t->elapsed = 0;
        t->OnTimer();
      }
  });
}

void Driver::AdvanceTime(int32_t milliseconds) {
  act([&] {
    auto timers = ui::Timers();
    for (ui::Timer* t : timers) {
      if (std::find(ui::Timers().begin(), ui::Timers().end(), t) == ui::Timers().end() ||
          !t->Running())
        continue;
      // With Interval 100, elapsed 30 and an advance of 250, elapsed becomes 280; the loop fires
      // twice and leaves 80. Running is rechecked before each tick, so a handler that stops the
      // timer ends its ticks.
      t->elapsed += milliseconds;
      while (t->Running() && t->elapsed >= t->Interval()) {
        t->elapsed -= t->Interval();
        t->OnTimer();
      }
    }
  });
}

std::string Driver::SerialOutput(int16_t port) const {
  auto it = serialOut_.find(port);
  // A port never written to gives an empty string.
  return it == serialOut_.end() ? std::string() : it->second;
}

void Driver::SerialInput(ui::MSComm& comm, const std::string& bytes) {
  // Inside act, so an End raised while the received bytes are handled sets ProgramEnded.
  act([&] { comm.Received(bytes); });
}

}  // namespace ui::headless
