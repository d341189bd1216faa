/*
 * Checks ReportaErrorForm, which shows a critical abort, retry or ignore message box titled with
 * the routine name and returns the user's answer, and how vb::RunSteps uses that answer to retry
 * or skip a failing step.
 */
#include <gtest/gtest.h>

#include "platform/components/clsUtil.h"
#include "platform/ui/headless/driver.h"
#include "platform/ui/msgbox.h"
#include "platform/vb/error.h"

namespace {

using components::clsUtil;
using ui::headless::Driver;

TEST(ErrorReport, ShowsTheErrorWithTheRoutineAndReturnsTheAnswer) {
  for (int answer : {ui::vbAbort, ui::vbRetry, ui::vbIgnore}) {
    SCOPED_TRACE(answer);
    Driver ui;
    ui.AnswerMsgBox(answer, "Type mismatch");
    const clsUtil util;
    int16_t out = 0;
    EXPECT_EQ(util.ReportaErrorForm(vb::Error(13, "Type mismatch"), std::nullopt, "Generar", out),
              answer);
    // The answer is also written into the out parameter.
    EXPECT_EQ(out, answer);
    ASSERT_EQ(ui.Prompts().size(), 1u);
    EXPECT_EQ(ui.Prompts()[0].Title, "Generar");
    EXPECT_NE(ui.Prompts()[0].Text.find("13"), std::string::npos);
    EXPECT_EQ(ui.Prompts()[0].Style, ui::vbAbortRetryIgnore + ui::vbCritical);
  }
}

TEST(ErrorReport, WorksInsideTheStepRunner) {
  Driver ui;
  // Answers are used in order: retry for the first failure, ignore for the second.
  ui.AnswerMsgBox(ui::vbRetry).AnswerMsgBox(ui::vbIgnore);
  const clsUtil util;
  int tries = 0;
  bool nextRan = false;
  vb::RunSteps([&](const vb::Error& e) { return util.ReportaErrorForm(e, std::nullopt, "Paso"); },
               {[&] {
                  ++tries;
                  vb::Raise(vb::err::DivisionByZero);
                },
                [&] { nextRan = true; }});
  // Retry ran the failing step again; ignore then let the run go on to the next step.
  EXPECT_EQ(tries, 2);
  EXPECT_TRUE(nextRan);
}

}  // namespace
