#pragma once

#include <string>

namespace ui {

// A condition that must leave every handler and every error trap untouched:
// an unscripted prompt in a test, a prompt with no user interface installed.
// Deliberately not a std::exception, so that routines trapping run-time errors
// (which catch std::exception) never swallow it.
class FatalSignal {
 public:
  explicit FatalSignal(std::string message) : message_(std::move(message)) {}
  virtual ~FatalSignal() = default;
  const char* what() const noexcept { return message_.c_str(); }
  const std::string& Message() const { return message_; }

 private:
  std::string message_;
};

}  // namespace ui
