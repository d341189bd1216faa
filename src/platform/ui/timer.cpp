/*
 * Registers each timer in a process-wide list from construction to destruction, so the event loop
 * can tick them in creation order. Running decides whether a given timer should tick.
 */
#include "platform/ui/timer.h"

#include <algorithm>

#include "platform/ui/form.h"
#include "platform/vb/error.h"

namespace ui {
namespace {
std::vector<Timer*>& all() {
  static std::vector<Timer*> timers;
  return timers;
}
}  // namespace

Timer::Timer(Form& form, std::string name) : Control(form, std::move(name), "Timer") {
  SetTabStop(false);
  all().push_back(this);
}

// A destroyed timer leaves the list, so the list points only at live timers.
Timer::~Timer() { std::erase(all(), this); }

void Timer::SetInterval(int32_t ms) {
  if (ms < 0 || ms > 65535) vb::Raise(vb::err::InvalidPropertyValue);
  if (interval_ == ms) return;
  interval_ = ms;
  // A new interval restarts the count toward the next tick.
  elapsed = 0;
  Changed("Interval");
}

bool Timer::Running() const { return Enabled() && interval_ > 0 && Parent().IsLoaded(); }

const std::vector<Timer*>& Timers() { return all(); }

}  // namespace ui
