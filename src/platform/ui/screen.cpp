/*
 * Holds the runtime's Screen singleton and routes event-loop, keyboard, sound and clipboard calls
 * to the current backend. End sets a process-wide flag, asks the backend to quit and then throws
 * EndOfProgram. The flag stays set until ResetProgramEnded clears it.
 */
#include "platform/ui/screen.h"

#include "platform/ui/backend.h"
#include "platform/ui/form.h"
#include "platform/vb/error.h"

namespace ui {
namespace {
bool& ended() {
  static bool e = false;
  return e;
}
}  // namespace

void ScreenObject::SetSize(int32_t w, int32_t h) {
  // Both sizes must be positive; the pair is stored and announced as a single Size change.
  if (w <= 0 || h <= 0) vb::Raise(vb::err::InvalidPropertyValue);
  width_ = w;
  height_ = h;
  Changed("Size");
}

void ScreenObject::SetMousePointer(int16_t v) {
  // Setting the same pointer again notifies no one.
  if (mousePointer_ != v) {
    mousePointer_ = v;
    Changed("MousePointer");
  }
}

Form* ScreenObject::ActiveForm() const { return ui::ActiveForm(); }

Control* ScreenObject::ActiveControl() const {
  Form* f = ui::ActiveForm();
  return f ? f->ActiveControl() : nullptr;
}

ScreenObject& Screen() {
  static ScreenObject screen;
  return screen;
}

void DoEvents() {
  CurrentBackend().DoEvents();
  // Deferred work runs only after the backend has dispatched its pending events.
  detail::RunDeferred(false);
}

void SendKeys(const std::string& keys, bool wait) { CurrentBackend().SendKeys(keys, wait); }

void Beep() { CurrentBackend().Beep(); }

namespace Clipboard {
std::string GetText() { return CurrentBackend().ClipboardText(); }
void SetText(const std::string& text) { CurrentBackend().SetClipboardText(text); }
void Clear() { CurrentBackend().SetClipboardText({}); }
}  // namespace Clipboard

void End() {
  ended() = true;
  CurrentBackend().Quit();
  // End throws instead of returning, so no code after the End call runs.
  throw EndOfProgram();
}

bool ProgramEnded() { return ended(); }
void ResetProgramEnded() { ended() = false; }

}  // namespace ui
