#include "platform/ui/headless/driver.h"

#include <iostream>
#include <utility>

#include "platform/ui/msgbox.h"

namespace ui::headless {
namespace {

const char* kindName(PromptKind kind) {
  switch (kind) {
    case PromptKind::MsgBox: return "MsgBox";
    case PromptKind::InputBox: return "InputBox";
    case PromptKind::ModalForm: return "modal form";
    case PromptKind::CommonDialog: return "common dialog";
    case PromptKind::PopupMenu: return "popup menu";
    case PromptKind::SendKeys: return "SendKeys";
  }
  return "prompt";
}

}  // namespace

std::string Describe(const Prompt& p) {
  std::string s = std::string(kindName(p.Kind)) + " \"" + p.Text + "\"";
  if (!p.Title.empty()) s += " titled \"" + p.Title + "\"";
  if (p.Kind == PromptKind::MsgBox) s += " style " + std::to_string(p.Style);
  return s;
}

Driver::Driver() : previous_(ui::InstallBackend(this)) {}

Driver::~Driver() { ui::InstallBackend(previous_); }

Driver& Driver::AnswerMsgBox(int answer, std::string textContains) {
  steps_.push_back({PromptKind::MsgBox, std::move(textContains), answer, {}, {}, {}});
  return *this;
}

Driver& Driver::AnswerInputBox(std::string text, std::string textContains) {
  steps_.push_back({PromptKind::InputBox, std::move(textContains), 0, std::move(text), {}, {}});
  return *this;
}

Driver& Driver::CancelInputBox(std::string textContains) {
  steps_.push_back({PromptKind::InputBox, std::move(textContains), 0, std::nullopt, {}, {}});
  return *this;
}

Driver& Driver::addModal(std::string formName, std::function<bool(ui::Form&)> act) {
  steps_.push_back({PromptKind::ModalForm, std::move(formName), 0, {}, std::move(act), {}});
  return *this;
}

Driver& Driver::OnCommonDialog(std::function<bool(ui::CommonDialog&, ui::DialogKind)> act) {
  steps_.push_back({PromptKind::CommonDialog, {}, 0, {}, {}, std::move(act)});
  return *this;
}

void Driver::fail(const std::string& message) {
  std::cerr << "headless UI: " << message << std::endl;
  throw UnscriptedPrompt(message);
}

Driver::Step Driver::takeStep(PromptKind kind, const Prompt& prompt) {
  if (steps_.empty()) fail("unscripted " + Describe(prompt));
  Step step = std::move(steps_.front());
  steps_.pop_front();
  if (step.kind != kind)
    fail("the script expected a " + std::string(kindName(step.kind)) + " step, the program showed " +
         Describe(prompt));
  if (!step.textContains.empty() && kind != PromptKind::ModalForm &&
      prompt.Text.find(step.textContains) == std::string::npos)
    fail("the script expected a " + std::string(kindName(kind)) + " containing \"" + step.textContains +
         "\" but the program showed " + Describe(prompt));
  return step;
}

int Driver::MessageBox(const std::string& prompt, int buttons, const std::string& title) {
  prompts_.push_back({PromptKind::MsgBox, prompt, buttons, title, {}});
  return takeStep(PromptKind::MsgBox, prompts_.back()).answer;
}

std::optional<std::string> Driver::InputText(const std::string& prompt, const std::string& title,
                                             const std::string& defaultText) {
  prompts_.push_back({PromptKind::InputBox, prompt, 0, title, defaultText});
  return takeStep(PromptKind::InputBox, prompts_.back()).text;
}

void Driver::RunModal(ui::Form&) { fail("unscripted modal form"); }

bool Driver::ShowCommonDialog(ui::CommonDialog&, ui::DialogKind) {
  fail("unscripted common dialog");
}

void Driver::PopupMenu(ui::Form&, ui::Menu&) { fail("unscripted popup menu"); }

void Driver::SendKeys(const std::string& keys, bool) { sentKeys_.push_back(keys); }

void Driver::ExecWB(ui::WebBrowser&, int command, int option) {
  browserCommands_.emplace_back(command, option);
}

}  // namespace ui::headless
