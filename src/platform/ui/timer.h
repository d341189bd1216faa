#pragma once

#include <string>
#include <vector>

#include "platform/ui/control.h"

namespace ui {

// A timer: while Enabled with an Interval above 0 and its form loaded, the
// event loop raises its Timer event every Interval milliseconds. The headless
// driver runs timers on demand.
class Timer : public Control {
 public:
  Timer(Form& form, std::string name);
  ~Timer() override;

  int32_t Interval() const { return interval_; }
  void SetInterval(int32_t ms);  // 0 .. 65535, else 380
  // Enabled, with an interval, on a loaded form.
  bool Running() const;

  Event<> OnTimer;

  // Milliseconds since the last tick, kept by the event loop.
  int32_t elapsed = 0;

 private:
  int32_t interval_ = 0;
};

// Every timer of every form, in creation order.
const std::vector<Timer*>& Timers();

}  // namespace ui
