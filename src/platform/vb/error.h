#pragma once

#include <cstdint>
#include <functional>
#include <initializer_list>
#include <stdexcept>
#include <string>
#include <type_traits>
#include <vector>

namespace vb {

// Run-time error numbers the system reads or raises.
namespace err {
constexpr int32_t InvalidCall = 5;
constexpr int32_t Overflow = 6;
constexpr int32_t OutOfMemory = 7;
constexpr int32_t Subscript = 9;
constexpr int32_t DivisionByZero = 11;
constexpr int32_t TypeMismatch = 13;
constexpr int32_t BadFileName = 52;
constexpr int32_t FileNotFound = 53;
constexpr int32_t FileAlreadyOpen = 55;
constexpr int32_t InputPastEnd = 62;
constexpr int32_t PermissionDenied = 70;
constexpr int32_t PathNotFound = 76;
constexpr int32_t ObjectNotSet = 91;
constexpr int32_t InvalidPropertyValue = 380;
constexpr int32_t InvalidPropertyIndex = 381;
constexpr int32_t NoCurrentRecord = 3021;
constexpr int32_t CancelSelected = 32755;
constexpr int32_t KeyNotUnique = 35602;
}  // namespace err

// The runtime's standard text for a number ("Overflow", "Type mismatch", ...).
std::string DefaultDescription(int32_t number);

// A run-time or database failure, numbered as the original runtime numbers it.
class Error : public std::runtime_error {
 public:
  explicit Error(int32_t number, std::string description = {}, std::string source = {});

  int32_t Number() const { return number_; }
  const std::string& Description() const { return description_; }
  const std::string& Source() const { return source_; }

 private:
  int32_t number_;
  std::string description_;
  std::string source_;
};

[[noreturn]] void Raise(int32_t number, std::string description = {}, std::string source = {});

// Any exception seen as a vb::Error (a std::exception becomes error 5 with its text).
Error AsError(const std::exception& e);

// The last error record, as a routine reads it after a step it let pass.
struct ErrObject {
  int32_t Number = 0;
  std::string Description;
  std::string Source;
  void Clear();
  void Set(const Error& e);
};
ErrObject& Err();

// Runs fn; an error is recorded in Err() and swallowed. True when fn ran clean.
// Err() is cleared before fn runs.
bool ResumeNext(const std::function<void()>& fn);

// Answers of an error report: 4 runs the failing step again, 5 goes on with the
// next step, anything else leaves the routine.
constexpr int AnswerRetry = 4;
constexpr int AnswerNext = 5;

using ErrorReport = std::function<int(const Error&)>;

// One step of a routine that traps its errors. A step returning bool may end the
// routine normally by returning false (an early exit); a void step always goes on.
class Step {
 public:
  template <class F, std::enable_if_t<std::is_invocable_v<F&>, int> = 0>
  Step(F f) {  // NOLINT: implicit so that lambdas can be listed directly
    if constexpr (std::is_same_v<std::invoke_result_t<F&>, bool>) {
      fn_ = std::move(f);
    } else {
      fn_ = [g = std::move(f)]() mutable {
        g();
        return true;
      };
    }
  }
  bool operator()() const { return fn_(); }

 private:
  std::function<bool()> fn_;
};

enum class StepsEnd { Completed, Exited, Left };

// Runs the steps in order. An error in a step is recorded in Err(); an error whose
// number is in passOver goes on silently with the next step; any other goes to
// the report, whose answer retries the step (4), goes on (5) or leaves (other).
StepsEnd RunSteps(const ErrorReport& report, std::initializer_list<Step> steps,
                  std::initializer_list<int32_t> passOver = {});
StepsEnd RunSteps(const ErrorReport& report, const std::vector<Step>& steps,
                  const std::vector<int32_t>& passOver = {});

}  // namespace vb
