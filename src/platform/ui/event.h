#pragma once

#include <functional>
#include <memory>
#include <stdexcept>
#include <type_traits>
#include <utility>
#include <vector>

#include "platform/ui/fatal.h"
#include "platform/vb/error.h"

namespace ui {

// Where an error that leaves an event handler goes. The core installs its
// error report; until then errors are printed. Every reported error is also
// kept (ReportedEventErrors) so that tests can see it.
using EventErrorReport = std::function<void(const vb::Error&)>;
// Installs a report and returns the previous one (empty: print).
EventErrorReport SetEventErrorReport(EventErrorReport report);
void ReportEventError(const vb::Error& error);
const std::vector<vb::Error>& ReportedEventErrors();
void ClearReportedEventErrors();

namespace detail {

// Marks that an event (or a driver action) is running. Work that must not
// happen under a running handler (releasing an unloaded form, re-sorting a
// list) is deferred until the outermost scope ends.
class DispatchScope {
 public:
  DispatchScope();
  ~DispatchScope();
  DispatchScope(const DispatchScope&) = delete;
  DispatchScope& operator=(const DispatchScope&) = delete;
};

int DispatchDepth();
// Runs fn now when no event is running, else once the outermost one ends
// (or at the next DoEvents). A second request with the same key replaces the
// pending one.
void Defer(const void* key, std::function<void()> fn);
// Drops a pending request (its object is going away).
void CancelDeferred(const void* key);
// Keeps an object alive until no event is running (a form that unloads
// itself from its own handler).
void ReleaseLater(std::shared_ptr<const void> keep);
// Runs the pending work; releaseObjects also lets go of the objects kept by
// ReleaseLater (never from inside a handler).
void RunDeferred(bool releaseObjects = true);

}  // namespace detail

// One event of a control or form. Its handler is a member function of the
// form bound with a lambda: `cmdOK.OnClick = [this] { cmdOK_Click(); };`.
// Arguments that the handler may change (Cancel, KeyAscii, KeyCode) are
// references. An error leaving the handler is reported, never propagated.
template <class... Args>
class Event {
 public:
  using Handler = std::function<void(Args...)>;

  Event() = default;
  Event(const Event&) = delete;
  Event& operator=(const Event&) = delete;

  template <class F, std::enable_if_t<std::is_invocable_v<F&, Args...>, int> = 0>
  Event& operator=(F&& handler) {
    handler_ = Handler(std::forward<F>(handler));
    return *this;
  }
  Event& operator=(std::nullptr_t) {
    handler_ = nullptr;
    return *this;
  }
  explicit operator bool() const { return static_cast<bool>(handler_); }

  // Raises the event. Returns false when an error left the handler.
  bool operator()(Args... args) const {
    if (!handler_) return true;
    Handler handler = handler_;  // the handler may rebind or destroy this event
    detail::DispatchScope scope;
    try {
      handler(std::forward<Args>(args)...);
      return true;
    } catch (const FatalSignal&) {
      throw;
    } catch (const std::exception& e) {
      ReportEventError(vb::AsError(e));
      return false;
    }
  }

 private:
  Handler handler_;
};

}  // namespace ui
