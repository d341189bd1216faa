/*
 * Runs the model's forms, prompts and timers on Qt. BackendState keeps one FormWindow per shown
 * form, watches key and mouse input for those windows through an application-wide event filter,
 * and runs every model handler through dispatch, which catches errors and the program's end and
 * then flushes pending window updates. A 10 ms pump advances the model's timers by the real time
 * that has passed. QtBackend forwards the model's requests: every prompt first throws if the
 * program has ended and flushes the windows, and Run and RunModal each open an event loop that a
 * watch on the form quits when the form hides or unloads. endProgram marks the end, quits every
 * pushed loop, hides open dialogs and menus, and exits the main loop only while it is running.
 */
#include "platform/ui/qt/qt_backend.h"

#include <QApplication>
#include <QClipboard>
#include <QDialog>
#include <QMenu>
#include <QGuiApplication>
#include <QInputMethodEvent>
#include <QKeyEvent>
#include <QPointer>
#include <QScreen>
#include <QWindow>
#include <algorithm>
#include <iostream>

#include "platform/ui/event.h"
#include "platform/ui/form.h"
#include "platform/ui/keys.h"
#include "platform/ui/qt/adapter.h"
#include "platform/ui/qt/backend_state.h"
#include "platform/ui/qt/form_window.h"
#include "platform/ui/qt/key_codes.h"
#include "platform/ui/qt/look.h"
#include "platform/ui/qt/prompts.h"
#include "platform/ui/screen.h"
#include "platform/ui/timer.h"
#include "platform/vb/encoding.h"
#include "platform/vb/error.h"
#include "platform/vb/text.h"

namespace ui::qt {
namespace {

// The installed state, set by the BackendState constructor and cleared by its destructor if it is
// still this one; instance() reads it.
BackendState* current = nullptr;

// How often the model's timers are looked at; their own intervals are counted
// in real time.
constexpr int kTimerPumpMs = 10;

// Deleter for the window map. deleteLater lets a window outlive an event it may still be handling;
// null is ignored.
void deleteWindow(FormWindow* w) {
  if (w) w->deleteLater();
}

// The keys of a SendKeys text: "{NAME}", "~" for Enter, "+^%" for Shift,
// Ctrl and Alt on the next key, and plain characters.
std::vector<VbKey> parseSendKeys(const std::string& keys) {
  // Names are compared after upper-casing, so "{enter}" and "{Enter}" match too.
  static const std::pair<const char*, int16_t> named[] = {
      {"TAB", vbKeyTab},     {"ENTER", vbKeyReturn},  {"ESC", vbKeyEscape},   {"ESCAPE", vbKeyEscape},
      {"BS", vbKeyBack},     {"BACKSPACE", vbKeyBack}, {"BKSP", vbKeyBack},   {"DEL", vbKeyDelete},
      {"DELETE", vbKeyDelete}, {"UP", vbKeyUp},        {"DOWN", vbKeyDown},   {"LEFT", vbKeyLeft},
      {"RIGHT", vbKeyRight}, {"HOME", vbKeyHome},     {"END", vbKeyEnd},      {"PGUP", vbKeyPageUp},
      {"PGDN", vbKeyPageDown}, {"INSERT", vbKeyInsert}, {"INS", vbKeyInsert},
  };
  std::vector<VbKey> out;
  // Modifiers gathered from "+^%" prefixes. press applies them to the next key only and then
  // clears them, so "+ab" gives Shift+A and then a plain b.
  int16_t shift = 0;
  auto press = [&](int16_t code, int16_t ascii) {
    VbKey k;
    k.keyCode = code;
    k.shift = shift;
    // With Ctrl or Alt held, the character given to press is ignored and CharOfKey of the code and
    // mask is used instead.
    k.keyAscii = (shift & (vbCtrlMask | vbAltMask)) ? CharOfKey(code, shift) : ascii;
    out.push_back(k);
    shift = 0;
  };
  for (size_t i = 0; i < keys.size();) {
    char c = keys[i];
    if (c == '^') { shift |= vbCtrlMask; ++i; continue; }
    if (c == '+') { shift |= vbShiftMask; ++i; continue; }
    if (c == '%') { shift |= vbAltMask; ++i; continue; }
    if (c == '~') { press(vbKeyReturn, 13); ++i; continue; }
    if (c == '{') {
      // The search starts at i+2 so the first character inside the braces may itself be '}': in
      // "{}}" close is 2 and the name is "}". An unclosed brace takes the rest of the text as its
      // name.
      size_t close = keys.find('}', i + 2);
      std::string name = keys.substr(i + 1, close == std::string::npos ? std::string::npos : close - i - 1);
      i = close == std::string::npos ? keys.size() : close + 1;
      std::string upper = vb::UCase(name);
      bool done = false;
      for (const auto& [n, code] : named)
        if (upper == n) {
          press(code, CharOfKey(code, 0));
          done = true;
          break;
        }
      if (done) continue;
      // A name made of F and a number is a function key: "{F5}" gives stoi("5"), so the code is
      // vbKeyF1+4. Names that match nothing are dropped.
      if (upper.size() >= 2 && upper[0] == 'F' && std::isdigit(static_cast<unsigned char>(upper[1]))) {
        press(static_cast<int16_t>(vbKeyF1 + std::stoi(upper.substr(1)) - 1), 0);
      } else if (name.size() == 1) {
        press(KeyCodeOfChar(name[0]), name[0]);
      }
      continue;
    }
    // A plain character is taken as one UTF-8 sequence: continuation bytes (10xxxxxx) are joined
    // to the lead byte before vb::Asc converts the whole sequence.
    size_t len = 1;
    while (i + len < keys.size() && (static_cast<unsigned char>(keys[i + len]) & 0xC0) == 0x80) ++len;
    int code = vb::Asc(keys.substr(i, len));
    // With Ctrl or Alt the key code comes from the upper-case character, so "^c" and "^C" give the
    // same key.
    if (shift & (vbCtrlMask | vbAltMask))
      press(KeyCodeOfChar(static_cast<int16_t>(std::toupper(code))), 0);
    else
      press(KeyCodeOfChar(static_cast<int16_t>(code)), static_cast<int16_t>(code));
    i += len;
  }
  return out;
}

// Each key goes to whichever form is active at that moment, so a key that switches forms sends the
// remaining keys to the new one. Typing stops once no form is active.
void typeKeys(const std::vector<VbKey>& keys) {
  for (const VbKey& k : keys) {
    ui::Form* form = ui::ActiveForm();
    if (!form) return;
    form->UserKey(k.keyCode, k.shift, k.keyAscii);
  }
}

}  // namespace

namespace {
// Input for a window under an open modal window goes nowhere, whoever sent it.
bool blockedByModal(const QWidget* window) {
  // Blocked when a modal widget exists that is neither this window nor contains it.
  const QWidget* modal = QApplication::activeModalWidget();
  return modal && modal != window && !modal->isAncestorOf(window);
}
}  // namespace

// --- BackendState

BackendState::BackendState() {
  current = this;
  // The application-wide filter sees key and mouse events for every widget before the widget does.
  qApp->installEventFilter(this);
  // Closing the last window does not quit; Run ends its loop when the main form unloads.
  QApplication::setQuitOnLastWindowClosed(false);
  // A zero-interval single shot lets scheduleFlush merge many requests into one flush on the next
  // turn of the loop.
  flushTimer_.setSingleShot(true);
  flushTimer_.setInterval(0);
  QObject::connect(&flushTimer_, &QTimer::timeout, this, [this] { flushNow(); });
  retireTimer_.setSingleShot(true);
  retireTimer_.setInterval(0);
  // Retired adapters are freed only when no dispatch is running. While one is, the timer re-arms
  // and tries again on the next turn.
  QObject::connect(&retireTimer_, &QTimer::timeout, this, [this] {
    // Only from the top: no user action of ours is running further up.
    if (depth_ > 0) {
      retireTimer_.start();
      return;
    }
    retired_.clear();
  });
  clock_.start();
  timerPump_.setInterval(kTimerPumpMs);
  QObject::connect(&timerPump_, &QTimer::timeout, this, [this] { pumpTimers(); });
  timerPump_.start();
  // The hourglass the program shows over every window while it works.
  screenWatch_ = ui::Screen().Watch([](std::string_view p) {
    if (p != "MousePointer") return;
    while (QApplication::overrideCursor()) QApplication::restoreOverrideCursor();
    if (ui::Screen().MousePointer() == 11 || ui::Screen().MousePointer() == 13)
      QApplication::setOverrideCursor(ui::Screen().MousePointer() == 11 ? Qt::WaitCursor : Qt::BusyCursor);
  });
  if (QScreen* screen = QGuiApplication::primaryScreen()) {
    const QRect area = screen->availableGeometry();
    // The model's screen size, in twips, is the primary screen's available area.
    ui::Screen().SetSize(twips(area.width()), twips(area.height()));
  }
}

BackendState::~BackendState() {
  qApp->removeEventFilter(this);
  ui::Screen().Unwatch(screenWatch_);
  while (QApplication::overrideCursor()) QApplication::restoreOverrideCursor();
  // Windows are detached and hidden before they are erased, so none of them touches its form
  // again. The erase posts deleteLater, which sendPostedEvents then carries out.
  for (auto& [form, window] : windows_) {
    window->detach();
    window->hide();
  }
  windows_.clear();
  retired_.clear();
  // The windows go now, while the application is still there.
  QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
  if (current == this) current = nullptr;
}

BackendState& BackendState::instance() {
  if (!current) throw ui::FatalSignal("The Qt backend is not installed");
  return *current;
}

// Nothing runs after the end. depth_ counts the dispatches running up the stack for the retire
// timer. An error that ReportEventError raises while reporting is caught as well.
void BackendState::dispatch(const std::function<void()>& action) {
  if (ended_) return;
  ++depth_;
  {
    ui::detail::DispatchScope scope;
    try {
      action();
    } catch (const ui::EndOfProgram&) {
      endProgram();
    } catch (const ui::FatalSignal& signal) {
      std::cerr << "zivizare: " << signal.what() << std::endl;
    } catch (const std::exception& e) {
      try {
        ui::ReportEventError(vb::AsError(e));
      } catch (const ui::EndOfProgram&) {
        endProgram();
      } catch (const ui::FatalSignal& signal) {
        std::cerr << "zivizare: " << signal.what() << std::endl;
      }
    }
  }
  --depth_;
  // Inside a modal loop the outer action still runs: let deferred work (a
  // list re-sorting) happen now, as a turn of the loop does.
  if (ui::detail::DispatchDepth() > 0) {
    try {
      ui::detail::RunDeferred(false);
    } catch (const ui::EndOfProgram&) {
      endProgram();
    } catch (const std::exception& e) {
      ui::ReportEventError(vb::AsError(e));
    }
  }
  // Every dispatched action ends with a flush, so the windows show what the handler changed.
  flushNow();
}

void BackendState::endProgram() {
  // From here dispatch does nothing and throwIfEnded throws.
  ended_ = true;
  // Every loop open now ends: modal forms', dialogs' and menus' (a dialog's
  // loop ends when it hides), then the application's. Qt's own exit() is
  // only for a running application loop: called without one, it would make
  // every later loop end at once.
  for (QEventLoop* loop : loops_) loop->quit();
  for (QWidget* w : QApplication::topLevelWidgets())
    if (w->isVisible() && (qobject_cast<QDialog*>(w) || qobject_cast<QMenu*>(w))) w->hide();
  if (mainLoopRunning_) QCoreApplication::exit(0);
}

void BackendState::throwIfEnded() const {
  if (ended_) throw ui::EndOfProgram();
}

void BackendState::scheduleFlush() {
  if (!flushTimer_.isActive()) flushTimer_.start();
}

void BackendState::flushNow() {
  // flushing_ makes a nested flushNow return at once, for example one reached through a dispatch a
  // window's flush causes.
  if (flushing_) return;
  flushing_ = true;
  flushTimer_.stop();
  // Windows of forms that were destroyed go.
  for (auto it = windows_.begin(); it != windows_.end();) {
    if (it->second->formAlive()) {
      ++it;
      continue;
    }
    it->second->detach();
    it = windows_.erase(it);
  }
  // A window may go while another flushes (a form shown from a resize).
  for (FormWindow* w : windows()) {
    bool present = false;
    for (auto& [form, window] : windows_) present = present || window.get() == w;
    if (present) w->flush();
  }
  flushing_ = false;
}

FormWindow* BackendState::windowOf(const ui::Form& form) const {
  auto it = windows_.find(&form);
  return it == windows_.end() ? nullptr : it->second.get();
}

FormWindow* BackendState::ensureWindow(ui::Form& form) {
  // A stale window whose form died is replaced by a fresh one under the same key.
  if (FormWindow* w = windowOf(form)) {
    if (w->formAlive()) return w;
    dropWindow(form);
  }
  auto window = std::unique_ptr<FormWindow, void (*)(FormWindow*)>(new FormWindow(form), &deleteWindow);
  FormWindow* w = window.get();
  windows_.emplace(&form, std::move(window));
  return w;
}

void BackendState::dropWindow(const ui::Form& form) {
  auto it = windows_.find(&form);
  if (it == windows_.end()) return;
  it->second->detach();
  it->second->hide();
  windows_.erase(it);
}

std::vector<FormWindow*> BackendState::windows() const {
  std::vector<FormWindow*> out;
  for (const auto& [form, window] : windows_) out.push_back(window.get());
  return out;
}

// Maps any widget to its top-level FormWindow, only when that window is still in the map and its
// form is alive; otherwise nullptr, which lets Qt handle the event normally.
FormWindow* BackendState::windowOfWidget(QObject* object) const {
  auto* widget = qobject_cast<QWidget*>(object);
  if (!widget) return nullptr;
  auto* window = dynamic_cast<FormWindow*>(widget->window());
  if (!window || !window->formAlive()) return nullptr;
  for (const auto& [form, w] : windows_)
    if (w.get() == window) return window;
  return nullptr;
}

// The owner is the active form's visible window, otherwise the active modal widget, otherwise the
// active window, which may be null.
QWidget* BackendState::dialogParent() const {
  if (ui::Form* active = ui::ActiveForm())
    if (FormWindow* w = windowOf(*active); w && w->isVisible()) return w;
  if (QWidget* modal = QApplication::activeModalWidget()) return modal;
  return QApplication::activeWindow();
}

void BackendState::retire(std::unique_ptr<ControlAdapter> adapter) {
  // The adapter is retired at once but freed later by the retire timer.
  adapter->retire();
  retired_.push_back(std::move(adapter));
  if (!retireTimer_.isActive()) retireTimer_.start();
}

QPrinter& BackendState::printer() {
  // Created on first use.
  if (!printer_) printer_ = std::make_unique<QPrinter>(QPrinter::HighResolution);
  return *printer_;
}

void BackendState::pumpTimers() {
  const qint64 now = clock_.elapsed();
  // The step is the real time since the last pump, capped at 65535 ms. lastPump_ advances even
  // after the end.
  const int32_t step = static_cast<int32_t>(std::min<qint64>(now - lastPump_, 65535));
  lastPump_ = now;
  if (ended_) return;
  // A copy, because handlers may create or destroy timers. Each timer is checked against the live
  // list before it is touched.
  const std::vector<ui::Timer*> timers = ui::Timers();
  for (ui::Timer* t : timers) {
    const auto& live = ui::Timers();
    if (std::find(live.begin(), live.end(), t) == live.end()) continue;
    if (!t->Running()) {
      // A stopped timer starts counting from zero when it runs again.
      t->elapsed = 0;
      continue;
    }
    // A timer whose handler is still running (it opened a dialog) waits.
    if (ticking_.count(t)) continue;
    t->elapsed += step;
    if (t->elapsed < t->Interval()) continue;
    // Overshoot is dropped: with Interval 100 and pumps of 10 ms, the timer fires on its tenth
    // pump and restarts from 0.
    t->elapsed = 0;
    ticking_.insert(t);
    // dispatch is synchronous. ticking_ holds t for the whole handler, so pumps inside a nested
    // loop skip it.
    dispatch([t] { t->OnTimer(); });
    ticking_.erase(t);
    if (ended_) return;
  }
}

// Returning true consumes the event; false lets Qt deliver it.
bool BackendState::eventFilter(QObject* watched, QEvent* event) {
  switch (event->type()) {
    case QEvent::KeyPress:
    case QEvent::KeyRelease:
    case QEvent::InputMethod: {
      FormWindow* window = windowOfWidget(watched);
      if (!window) return false;
      if (blockedByModal(window)) return true;
      // The menu bar navigates on its own.
      for (auto* w = qobject_cast<QWidget*>(watched); w && w != window; w = w->parentWidget())
        if (qobject_cast<QMenuBar*>(w)) return false;
      // KeyRelease is consumed, since KeyUp comes with the press.
      if (event->type() == QEvent::KeyRelease) return true;  // KeyUp comes with the press
      // Keys for a form that is not loaded are consumed and dropped.
      if (!window->form().IsLoaded()) return true;
      std::vector<VbKey> keys;
      if (event->type() == QEvent::KeyPress) {
        VbKey k = ToVbKey(*static_cast<QKeyEvent*>(event));
        // A key that maps to nothing is consumed without an event.
        if (k.keyCode != 0 || k.keyAscii != 0) keys.push_back(k);
      } else {
        // Text composed by an input method arrives as typed characters.
        for (char32_t cp : static_cast<QInputMethodEvent*>(event)->commitString().toStdU32String()) {
          // Characters outside cp1252 (code <= 0) are skipped.
          int code = vb::CodePointToCp1252(cp);
          if (code <= 0) continue;
          keys.push_back({KeyCodeOfChar(static_cast<int16_t>(code)), 0, static_cast<int16_t>(code)});
        }
      }
      // QPointer turns null if a handler deletes the window.
      QPointer<FormWindow> guard(window);
      for (const VbKey& k : keys) {
        // A key may have closed the window (and ended its form) already.
        if (!guard || !guard->formAlive()) break;
        ui::Form* target = &guard->form();
        dispatch([target, k] {
          // The form is checked again when the action runs, since an earlier key may have unloaded
          // it.
          if (target->IsLoaded()) target->UserKey(k.keyCode, k.shift, k.keyAscii);
        });
      }
      return true;
    }
    case QEvent::MouseButtonPress:
    case QEvent::MouseButtonRelease:
    case QEvent::MouseButtonDblClick:
    case QEvent::MouseMove: {
      FormWindow* window = windowOfWidget(watched);
      if (!window) return false;
      if (blockedByModal(window)) return true;
      auto* widget = static_cast<QWidget*>(watched);
      auto& mouse = *static_cast<QMouseEvent*>(event);
      // On the form's surface, a left-button release gives Click and a left double click gives
      // DblClick. Presses and releases are consumed; moves pass on to Qt.
      if (widget == window->client()) {
        // The form's own surface.
        ui::Form& form = window->form();
        if (event->type() == QEvent::MouseButtonRelease && mouse.button() == Qt::LeftButton)
          dispatch([&form] { form.OnClick(); });
        else if (event->type() == QEvent::MouseButtonDblClick && mouse.button() == Qt::LeftButton)
          dispatch([&form] { form.OnDblClick(); });
        return event->type() != QEvent::MouseMove;
      }
      ControlAdapter* adapter = window->adapterOfWidget(widget);
      if (!adapter || !adapter->alive()) return false;
      // Other widgets go to their adapter, which decides whether the event is consumed.
      return adapter->mouse(mouse, widget);
    }
    default:
      return false;
  }
}

// --- Application

struct Application::Impl {
  std::string name;
  // argc and argv must stay valid as long as the QApplication, so they live in Impl with name, and
  // argv[0] points into name.
  int argc = 1;
  char* argv[2] = {nullptr, nullptr};
  std::unique_ptr<QApplication> app;
};

Application::Application(const std::string& programName) : impl_(std::make_unique<Impl>()) {
  // An empty name falls back to "zivizare".
  impl_->name = programName.empty() ? std::string("zivizare") : programName;
  impl_->argv[0] = impl_->name.data();
  impl_->app = std::make_unique<QApplication>(impl_->argc, impl_->argv);
  QApplication::setApplicationName(qs(impl_->name));
}

Application::~Application() = default;

void Application::SetWindowIcon(const std::string& path) {
  QPixmap icon(qs(path));
  // A picture that does not load is ignored.
  if (!icon.isNull()) QApplication::setWindowIcon(QIcon(icon));
}

// --- QtBackend

QtBackend::QtBackend() : state_(std::make_unique<BackendState>()), previous_(ui::InstallBackend(this)) {}

QtBackend::~QtBackend() {
  // The previous backend is reinstalled before the state goes.
  ui::InstallBackend(previous_);
  state_.reset();
}

RunResult QtBackend::Run(ui::Form& mainForm) {
  RunResult result;
  auto sentinel = std::make_shared<Sentinel>();
  // After sentinel.reset() the watch callback holds the only reference. alive false means onGone
  // ran; then the form's watch is not touched again.
  std::weak_ptr<Sentinel> weak = sentinel;
  bool alive = true;
  sentinel->onGone = [&alive] { alive = false; };
  BackendState* state = state_.get();
  int id = mainForm.Watch([&mainForm, &result, state, sentinel](std::string_view p) {
    if (p == "Visible" && mainForm.Visible()) result.shown = true;
    // The unload quits exec only while exec is running; before that, the check after Show sees the
    // unload.
    if (p == "Loaded" && !mainForm.IsLoaded() && state->mainLoopRunning()) QCoreApplication::exit(0);
  });
  sentinel.reset();
  // Show is dispatched, so errors in Load are handled like those of any other event.
  state_->dispatch([&mainForm] { mainForm.Show(); });
  if (alive && mainForm.Visible()) result.shown = true;
  if (!state_->ended() && alive && mainForm.IsLoaded()) {
    state_->setMainLoopRunning(true);
    QApplication::exec();
    state_->setMainLoopRunning(false);
  }
  if (alive) {
    // onGone is cleared first, so dropping the watch does not count as the form going.
    if (auto s = weak.lock()) s->onGone = nullptr;
    mainForm.Unwatch(id);
  }
  // The program also counts as ended when the model says so.
  result.ended = state_->ended() || ui::ProgramEnded();
  return result;
}

int QtBackend::MessageBox(const std::string& prompt, int buttons, const std::string& title) {
  // Prompts throw after the end and flush first, so the windows are up to date behind the blocking
  // dialog.
  state_->throwIfEnded();
  state_->flushNow();
  return ShowMessageBox(prompt, buttons, title);
}

std::optional<std::string> QtBackend::InputText(const std::string& prompt, const std::string& title,
                                                const std::string& defaultText) {
  state_->throwIfEnded();
  state_->flushNow();
  return ShowInputBox(prompt, title, defaultText);
}

void QtBackend::FormShown(ui::Form& form) {
  // After the end no window is created.
  if (state_->ended()) return;
  state_->ensureWindow(form)->requestShow();
}

void QtBackend::FormHidden(ui::Form& form) {
  if (FormWindow* w = state_->windowOf(form)) w->hideNow();
}

void QtBackend::FormUnloaded(ui::Form& form) { state_->dropWindow(form); }

void QtBackend::RunModal(ui::Form& form) {
  state_->throwIfEnded();
  FormWindow* window = state_->ensureWindow(form);
  // Modality and owner are set only for a window not yet shown. winId forces native windows, so
  // both windowHandle calls can return a handle for setTransientParent.
  if (!window->isVisible()) {
    window->setWindowModality(Qt::ApplicationModal);
    if (QWidget* owner = state_->dialogParent(); owner && owner != window) {
      window->winId();
      owner->winId();
      if (window->windowHandle() && owner->windowHandle())
        window->windowHandle()->setTransientParent(owner->windowHandle());
    }
  }
  window->showNow();

  QEventLoop loop;
  auto sentinel = std::make_shared<Sentinel>();
  std::weak_ptr<Sentinel> weak = sentinel;
  bool alive = true;
  // Here onGone also quits the loop, so losing the watch cannot leave the modal loop running.
  sentinel->onGone = [&alive, &loop] {
    alive = false;
    loop.quit();
  };
  int id = form.Watch([&form, &loop, sentinel](std::string_view p) {
    // Hiding or unloading the form ends the modal loop.
    if ((p == "Visible" || p == "Loaded") && (!form.Visible() || !form.IsLoaded())) loop.quit();
  });
  sentinel.reset();
  // The loop is skipped if the form already closed while it was being shown. pushLoop lets
  // endProgram quit it.
  if (form.IsLoaded() && form.Visible() && !state_->ended()) {
    state_->pushLoop(&loop);
    loop.exec();
    state_->popLoop();
  }
  if (alive) {
    if (auto s = weak.lock()) s->onGone = nullptr;
    form.Unwatch(id);
    // The window goes back to non-modal, so a later plain Show is not modal.
    if (FormWindow* w = state_->windowOf(form)) w->setWindowModality(Qt::NonModal);
  }
  // An End during the loop reaches the caller as EndOfProgram.
  state_->throwIfEnded();
}

bool QtBackend::ShowCommonDialog(ui::CommonDialog& dialog, ui::DialogKind kind) {
  state_->throwIfEnded();
  state_->flushNow();
  return qt::ShowCommonDialog(dialog, kind);
}

void QtBackend::PopupMenu(ui::Form& form, ui::Menu& menu) {
  state_->throwIfEnded();
  state_->flushNow();
  ShowPopupMenu(form, menu);
}

void QtBackend::DoEvents() {
  state_->throwIfEnded();
  state_->flushNow();
  // The check after processEvents passes an End from a handler run here on to the caller.
  QCoreApplication::processEvents(QEventLoop::AllEvents);
  state_->throwIfEnded();
}

void QtBackend::Beep() { QApplication::beep(); }

void QtBackend::Quit() { state_->endProgram(); }

void QtBackend::SendKeys(const std::string& keys, bool wait) {
  std::vector<VbKey> parsed = parseSendKeys(keys);
  // With wait, the keys are typed now, inside the calling handler.
  if (wait) {
    typeKeys(parsed);
    return;
  }
  // Without Wait the keys wait in the queue until the running handler is done.
  BackendState* state = state_.get();
  // Otherwise the keys are copied into a zero-delay callback that runs them through dispatch once
  // control is back in the event loop.
  QTimer::singleShot(0, state, [state, parsed] { state->dispatch([&parsed] { typeKeys(parsed); }); });
}

std::string QtBackend::ClipboardText() { return us(QGuiApplication::clipboard()->text()); }

void QtBackend::SetClipboardText(const std::string& text) {
  // Empty text clears the clipboard.
  if (text.empty())
    QGuiApplication::clipboard()->clear();
  else
    QGuiApplication::clipboard()->setText(qs(text));
}

void QtBackend::ExecWB(ui::WebBrowser& browser, int command, int option) {
  state_->throwIfEnded();
  state_->flushNow();
  RunBrowserCommand(browser, command, option);
}

}  // namespace ui::qt
