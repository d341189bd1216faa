#pragma once

#include <QElapsedTimer>
#include <QEventLoop>
#include <QObject>
#include <QPrinter>
#include <QTimer>
#include <functional>
#include <map>
#include <memory>
#include <set>
#include <vector>

namespace ui {
class Control;
class Form;
class Timer;
}  // namespace ui

namespace ui::qt {

class ControlAdapter;
class FormWindow;

// Calls a function when the model object it watches is destroyed: a watcher
// of the object holds the only strong reference, so the object's watcher list
// takes it down with it.
struct Sentinel {
  std::function<void()> onGone;
  ~Sentinel() {
    if (onGone) onGone();
  }
};

// What the parts of the Qt backend share: the windows of the shown forms, the
// way every user action enters the model, the timers and the pending redraw.
class BackendState : public QObject {
 public:
  BackendState();
  ~BackendState() override;

  static BackendState& instance();

  // Runs a user action (a click, a key, a timer tick) in the model: deferred
  // model work runs when it ends, an error that leaves it is reported, and End
  // stops the program. Never throws: Qt's event loop must not see exceptions.
  void dispatch(const std::function<void()>& action);
  bool ended() const { return ended_; }
  // End: every running loop stops; prompts and loops refuse to start.
  void endProgram();
  // Throws EndOfProgram when the program has ended (after a nested loop).
  void throwIfEnded() const;

  // Redraws what the model changed, at the next turn of the loop (or now).
  void scheduleFlush();
  void flushNow();

  FormWindow* windowOf(const ui::Form& form) const;
  FormWindow* ensureWindow(ui::Form& form);
  void dropWindow(const ui::Form& form);
  std::vector<FormWindow*> windows() const;
  // The window a widget sits in, when it is one of ours.
  FormWindow* windowOfWidget(QObject* object) const;
  // The window of the active form, for placing dialogs over it.
  QWidget* dialogParent() const;

  // A nested loop (modal form, prompt) registers while it runs.
  void pushLoop(QEventLoop* loop) { loops_.push_back(loop); }
  void popLoop() { loops_.pop_back(); }
  // The application's own loop runs (Run): End leaves it too.
  void setMainLoopRunning(bool running) { mainLoopRunning_ = running; }
  bool mainLoopRunning() const { return mainLoopRunning_; }

  QPrinter& printer();

  // An adapter whose control or window went: it stops touching the model now
  // and is destroyed from the top of the event loop, never from under a
  // handler that may still be running in it.
  void retire(std::unique_ptr<ControlAdapter> adapter);

  bool eventFilter(QObject* watched, QEvent* event) override;

 private:
  void pumpTimers();

  std::map<const ui::Form*, std::unique_ptr<FormWindow, void (*)(FormWindow*)>> windows_;
  std::vector<QEventLoop*> loops_;
  std::vector<std::unique_ptr<ControlAdapter>> retired_;
  QTimer retireTimer_;
  QTimer flushTimer_;
  QTimer timerPump_;
  QElapsedTimer clock_;
  qint64 lastPump_ = 0;
  std::set<ui::Timer*> ticking_;
  std::unique_ptr<QPrinter> printer_;
  int depth_ = 0;
  int screenWatch_ = 0;
  bool ended_ = false;
  bool flushing_ = false;
  bool mainLoopRunning_ = false;
};

}  // namespace ui::qt
