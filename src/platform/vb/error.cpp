/*
 * Models the runtime's numbered errors as exceptions and a shared last-error record. Raise throws
 * an Error, and an empty description is filled with the standard text for its number. AsError
 * turns any caught std::exception back into an Error. ResumeNext and RunSteps catch errors from
 * caller-supplied code and copy them into the single ErrObject returned by Err(), where a routine
 * reads them. RunSteps also asks an ErrorReport whether to retry, skip or leave.
 */
#include "platform/vb/error.h"

#include <new>
#include <utility>

namespace vb {

std::string DefaultDescription(int32_t number) {
  switch (number) {
    case 3: return "Return without GoSub";
    case 5: return "Invalid procedure call or argument";
    case 6: return "Overflow";
    case 7: return "Out of memory";
    case 9: return "Subscript out of range";
    case 11: return "Division by zero";
    case 13: return "Type mismatch";
    case 52: return "Bad file name or number";
    case 53: return "File not found";
    case 55: return "File already open";
    case 57: return "Device I/O error";
    case 58: return "File already exists";
    case 61: return "Disk full";
    case 62: return "Input past end of file";
    case 70: return "Permission denied";
    case 75: return "Path/File access error";
    case 76: return "Path not found";
    case 91: return "Object variable or With block variable not set";
    case 94: return "Invalid use of Null";
    case 380: return "Invalid property value";
    case 381: return "Invalid property array index";
    case 3021: return "Either BOF or EOF is True, or the current record has been deleted.";
    case 32755: return "Cancel was selected.";
    case 35602: return "Key is not unique in collection";
    // Numbers without their own text, including zero and negatives, get the generic text.
    default: return "Application-defined or object-defined error";
  }
}

// The base class is initialized before description_, so it builds its message from description
// before description_ moves it away; both get the default text when description is empty.
Error::Error(int32_t number, std::string description, std::string source)
    : std::runtime_error(description.empty() ? DefaultDescription(number) : description),
      number_(number),
      description_(description.empty() ? DefaultDescription(number) : std::move(description)),
      source_(std::move(source)) {}

void Raise(int32_t number, std::string description, std::string source) {
  throw Error(number, std::move(description), std::move(source));
}

Error AsError(const std::exception& e) {
  // An Error comes back as a copy with its number, description and source unchanged. bad_alloc
  // becomes 7, and any other exception becomes 5 with its what() text.
  if (auto* own = dynamic_cast<const Error*>(&e)) return *own;
  if (dynamic_cast<const std::bad_alloc*>(&e)) return Error(err::OutOfMemory);
  return Error(err::InvalidCall, e.what());
}

void ErrObject::Clear() {
  Number = 0;
  Description.clear();
  Source.clear();
}

void ErrObject::Set(const Error& e) {
  Number = e.Number();
  Description = e.Description();
  Source = e.Source();
}

ErrObject& Err() {
  // One record shared by every caller of Err(), created on first use.
  static ErrObject last;
  return last;
}

bool ResumeNext(const std::function<void()>& fn) {
  Err().Clear();
  try {
    fn();
    return true;
  } catch (const std::exception& e) {
    Err().Set(AsError(e));
    return false;
  }
}

namespace {

bool isPassedOver(int32_t number, const std::vector<int32_t>& passOver) {
  for (int32_t n : passOver)
    if (n == number) return true;
  return false;
}

}  // namespace

StepsEnd RunSteps(const ErrorReport& report, const std::vector<Step>& steps,
                  const std::vector<int32_t>& passOver) {
  for (size_t i = 0; i < steps.size();) {
    try {
      // A false from a step is a normal early exit, not an error.
      if (!steps[i]()) return StepsEnd::Exited;
      ++i;
    } catch (const std::exception& e) {
      Error error = AsError(e);
      Err().Set(error);
      if (isPassedOver(error.Number(), passOver)) {
        ++i;
        continue;
      }
      // With no report the answer is 0, which leaves the routine.
      int answer = report ? report(error) : 0;
      // Retry keeps i unchanged, so the same step runs again; a step that keeps failing repeats
      // for as long as the report keeps answering 4.
      if (answer == AnswerRetry) continue;
      if (answer == AnswerNext) {
        ++i;
        continue;
      }
      return StepsEnd::Left;
    }
  }
  return StepsEnd::Completed;
}

StepsEnd RunSteps(const ErrorReport& report, std::initializer_list<Step> steps,
                  std::initializer_list<int32_t> passOver) {
  return RunSteps(report, std::vector<Step>(steps), std::vector<int32_t>(passOver));
}

}  // namespace vb
