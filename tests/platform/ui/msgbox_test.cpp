/*
 * Checks the headless driver that answers message boxes and input boxes in tests. Answers are
 * queued on a Driver with chained calls, and each MsgBox or InputBox call takes the next queued
 * step. Each prompt shown is recorded with its kind, text, style, title and default. A prompt with
 * no step, with a step of the other kind or with other expected text throws UnscriptedPrompt, and
 * that exception goes past error traps instead of becoming a trappable error.
 */
#include "platform/ui/msgbox.h"

#include <gtest/gtest.h>

#include <functional>
#include <string>
#include <vector>

#include "platform/ui/headless/driver.h"
#include "platform/vb/error.h"

namespace {

using ui::headless::Driver;
using ui::headless::PromptKind;
using ui::headless::UnscriptedPrompt;

TEST(MsgBox, AnswersComeFromTheScriptInOrderAndEveryPromptIsRecorded) {
  Driver ui;
  // The steps are used in this order. The text "delete" must appear in the first box's prompt, and
  // CancelInputBox makes the second InputBox return an empty string, as the third call below
  // checks.
  ui.AnswerMsgBox(ui::vbYes, "delete").AnswerInputBox("42").CancelInputBox().AnswerMsgBox(ui::vbOK);

  EXPECT_EQ(ui::MsgBox("Do you delete the row?", ui::vbYesNo + ui::vbQuestion, "Rows"), ui::vbYes);
  EXPECT_EQ(ui::InputBox("Quantity", "Entry", "1"), "42");
  EXPECT_EQ(ui::InputBox("Comment"), "");
  EXPECT_EQ(ui::MsgBox("Done"), ui::vbOK);

  ASSERT_EQ(ui.Prompts().size(), 4u);
  EXPECT_EQ(ui.Prompts()[0].Kind, PromptKind::MsgBox);
  EXPECT_EQ(ui.Prompts()[0].Text, "Do you delete the row?");
  EXPECT_EQ(ui.Prompts()[0].Style, ui::vbYesNo + ui::vbQuestion);
  EXPECT_EQ(ui.Prompts()[0].Title, "Rows");
  EXPECT_EQ(ui.Prompts()[1].Kind, PromptKind::InputBox);
  EXPECT_EQ(ui.Prompts()[1].DefaultText, "1");
  // Zero pending steps shows that every scripted answer was taken.
  EXPECT_EQ(ui.PendingSteps(), 0u);
}

// Returns the message when fn throws UnscriptedPrompt. It returns a marker holding none of the
// expected texts when nothing is thrown, and any other exception passes out.
std::string failureOf(const std::function<void()>& fn) {
  try {
    fn();
  } catch (const UnscriptedPrompt& e) {
    return e.Message();
  }
  return "(no failure)";
}

TEST(MsgBox, UnscriptedOrMismatchedPromptsFailWithTheirText) {
  struct Case {
    const char* name;
    std::function<void(Driver&)> script;
    std::string expectedInFailure;
  };
  const std::vector<Case> cases = {
      {"nothing scripted", [](Driver&) {}, "MsgBox \"Stock is negative\""},
      {"an input box scripted", [](Driver& d) { d.AnswerInputBox("x"); }, "Stock is negative"},
      {"other text expected", [](Driver& d) { d.AnswerMsgBox(ui::vbOK, "saved"); },
       "containing \"saved\""},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.name);
    Driver ui;
    c.script(ui);
    // Each case shows the same critical box, and the failure message must name either the prompt
    // itself or the expected text that was not met.
    EXPECT_NE(failureOf([] { ui::MsgBox("Stock is negative", ui::vbCritical, "Stock"); })
                  .find(c.expectedInFailure),
              std::string::npos);
  }
}

TEST(MsgBox, AnUnscriptedPromptPassesThroughErrorTraps) {
  Driver ui;
  bool reported = false;
  auto trapped = [&] {
    // The trap handler would set reported and resume with the next step, but the driver's
    // exception leaves RunSteps without reaching it.
    vb::RunSteps([&](const vb::Error&) { reported = true; return vb::AnswerNext; },
                 {[] { ui::MsgBox("Unexpected"); }});
  };
  EXPECT_THROW(trapped(), UnscriptedPrompt);
  EXPECT_FALSE(reported);
}

}  // namespace
