/*
 * Keeps process-wide event state in function-local statics: the installed error report, the errors
 * reported so far, the dispatch depth, the work deferred per key, and objects kept alive until
 * dispatch ends. Each DispatchScope raises the depth. When the outermost scope closes, RunDeferred
 * runs the pending work and then releases the kept objects.
 */
#include "platform/ui/event.h"

#include <iostream>

namespace ui {
namespace {

EventErrorReport& installedReport() {
  static EventErrorReport report;
  return report;
}

std::vector<vb::Error>& reported() {
  static std::vector<vb::Error> errors;
  return errors;
}

int& depth() {
  static int d = 0;
  return d;
}

struct Pending {
  const void* key;
  std::function<void()> fn;
};

std::vector<Pending>& pending() {
  static std::vector<Pending> p;
  return p;
}

std::vector<std::shared_ptr<const void>>& graveyard() {
  static std::vector<std::shared_ptr<const void>> g;
  return g;
}

}  // namespace

EventErrorReport SetEventErrorReport(EventErrorReport report) {
  EventErrorReport previous = std::move(installedReport());
  installedReport() = std::move(report);
  return previous;
}

void ReportEventError(const vb::Error& error) {
  // Each error is recorded first, even if the report then throws.
  reported().push_back(error);
  if (installedReport()) {
    // A failing report must not take the event loop down with it.
    try {
      // Running a copy lets the report install another report while it runs.
      EventErrorReport report = installedReport();
      report(error);
    } catch (const FatalSignal&) {
      throw;
    } catch (const std::exception& e) {
      std::cerr << "error report failed: " << e.what() << std::endl;
    }
    return;
  }
  std::cerr << "Error " << error.Number() << ": " << error.Description() << std::endl;
}

const std::vector<vb::Error>& ReportedEventErrors() { return reported(); }
void ClearReportedEventErrors() { reported().clear(); }

namespace detail {

DispatchScope::DispatchScope() { ++depth(); }

DispatchScope::~DispatchScope() {
  // Only the outermost scope triggers the deferred work; nested scopes just decrement the depth.
  if (--depth() == 0 && (!pending().empty() || !graveyard().empty())) {
    try {
      RunDeferred();
    } catch (...) {
      // Deferred work runs from a destructor: it must not throw out of it.
    }
  }
}

int DispatchDepth() { return depth(); }

void Defer(const void* key, std::function<void()> fn) {
  // Outside any event, the work runs now, and any queued request with the same key is dropped so
  // it cannot run later.
  if (depth() == 0) {
    CancelDeferred(key);
    fn();
    return;
  }
  // A replaced request keeps its place in the queue.
  for (auto& p : pending())
    if (p.key == key) {
      p.fn = std::move(fn);
      return;
    }
  pending().push_back({key, std::move(fn)});
}

void CancelDeferred(const void* key) {
  auto& p = pending();
  for (auto it = p.begin(); it != p.end();)
    it = it->key == key ? p.erase(it) : it + 1;
}

void ReleaseLater(std::shared_ptr<const void> keep) {
  if (depth() == 0) return;  // released here, as keep goes out of scope
  graveyard().push_back(std::move(keep));
}

void RunDeferred(bool releaseObjects) {
  // Popping one item at a time picks up work that is queued while an earlier item runs.
  while (!pending().empty()) {
    Pending next = std::move(pending().front());
    pending().erase(pending().begin());
    next.fn();
  }
  // Destructors may release further objects: swap first.
  while (releaseObjects && !graveyard().empty()) {
    // Clearing the moved-from vector leaves it empty. Destroying the batch may then queue more
    // objects, which the loop releases in turn.
    auto dead = std::move(graveyard());
    graveyard().clear();
    dead.clear();
  }
}

}  // namespace detail
}  // namespace ui
