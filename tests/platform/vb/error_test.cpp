/*
 * Checks vb::RunSteps, which runs a list of step callables and passes each raised error to an
 * ErrorReport callback. The callback's answer decides what happens next: retry the failing step,
 * go on to the next one, or leave the run. The cases also cover numbers the run is told to pass
 * over, steps that return false, foreign exceptions, ResumeNext, and the error record read back
 * through Err(). ScriptedReport supplies canned answers and records every number it is shown.
 */
#include "platform/vb/error.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

namespace {

// A report that answers from a script and records the numbers it saw.
struct ScriptedReport {
  // Answers are used from the front, and once they run out the answer is 0, which the "leave (0)"
  // case shows makes RunSteps leave.
  std::vector<int> answers;
  std::vector<int32_t> seen{};
  vb::ErrorReport fn() {
    // The lambda captures this, so the ScriptedReport must outlive every RunSteps call given its
    // fn().
    return [this](const vb::Error& e) {
      seen.push_back(e.Number());
      int a = answers.empty() ? 0 : answers.front();
      if (!answers.empty()) answers.erase(answers.begin());
      return a;
    };
  }
};

TEST(StepRunner, RetryRunsTheFailingStepAgain) {
  ScriptedReport report{{vb::AnswerRetry}};
  std::string trace;
  int attempts = 0;
  auto end = vb::RunSteps(report.fn(), {[&] { trace += "a"; },
                                        [&] {
                                          trace += "b";
                                          if (++attempts == 1) vb::Raise(vb::err::Overflow);
                                        },
                                        [&] { trace += "c"; }});
  EXPECT_EQ(end, vb::StepsEnd::Completed);
  EXPECT_EQ(trace, "abbc");
  // The failing step ran twice ("bb"), and the report saw Overflow once, as number 6.
  EXPECT_EQ(report.seen, std::vector<int32_t>{6});
}

TEST(StepRunner, NextGoesOnAndOtherAnswersLeave) {
  struct Case {
    const char* name;
    int answer;
    const char* trace;
    vb::StepsEnd end;
  };
  // Any answer other than retry or next, here 3 and 0, stops at the failing step and ends as Left.
  // In every case Err() still holds 13 after the run.
  for (const Case& c : std::vector<Case>{{"resume next", vb::AnswerNext, "ac", vb::StepsEnd::Completed},
                                         {"leave (3)", 3, "a", vb::StepsEnd::Left},
                                         {"leave (0)", 0, "a", vb::StepsEnd::Left}}) {
    ScriptedReport report{{c.answer}};
    std::string trace;
    auto end = vb::RunSteps(report.fn(), {[&] { trace += "a"; }, [&] { vb::Raise(13); },
                                          [&] { trace += "c"; }});
    EXPECT_EQ(trace, c.trace) << c.name;
    EXPECT_EQ(end, c.end) << c.name;
    EXPECT_EQ(vb::Err().Number, 13) << c.name;
  }
}

TEST(StepRunner, PassedOverNumbersNeverReachTheReport) {
  ScriptedReport report;
  std::string trace;
  // The third argument lists numbers to pass over: the error neither reaches the report nor stops
  // the run.
  auto end = vb::RunSteps(report.fn(), {[&] { vb::Raise(vb::err::InvalidCall); }, [&] { trace += "b"; }},
                          {vb::err::InvalidCall});
  EXPECT_EQ(end, vb::StepsEnd::Completed);
  EXPECT_EQ(trace, "b");
  EXPECT_TRUE(report.seen.empty());
}

TEST(StepRunner, StepReturningFalseExitsNormally) {
  std::string trace;
  // A step may return bool, and false ends the run as Exited, skipping the remaining steps. No
  // report is needed here because no step raises.
  auto end = vb::RunSteps(nullptr, {[&] { trace += "a"; }, [&] { return false; }, [&] { trace += "c"; }});
  EXPECT_EQ(end, vb::StepsEnd::Exited);
  EXPECT_EQ(trace, "a");
}

TEST(StepRunner, ForeignExceptionsBecomeRuntimeErrors) {
  ScriptedReport report{{vb::AnswerNext}};
  // A non-vb exception is reported as number 5, and its what() text becomes the description.
  vb::RunSteps(report.fn(), {[] { throw std::runtime_error("boom"); }});
  EXPECT_EQ(report.seen, std::vector<int32_t>{5});
  EXPECT_EQ(vb::Err().Description, "boom");
}

TEST(ResumeNext, RecordsTheErrorAndClearsBeforeRunning) {
  // ResumeNext returns false and keeps the error when the callable raises. A clean run returns
  // true with Err().Number at 0, so the record is cleared before the callable runs.
  EXPECT_FALSE(vb::ResumeNext([] { vb::Raise(53); }));
  EXPECT_EQ(vb::Err().Number, 53);
  EXPECT_EQ(vb::Err().Description, "File not found");
  EXPECT_TRUE(vb::ResumeNext([] {}));
  EXPECT_EQ(vb::Err().Number, 0);
}

}  // namespace
