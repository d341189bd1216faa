#pragma once

#include <cstdint>
#include <string>

#include "platform/ui/control.h"
#include "platform/ui/fatal.h"

namespace ui {

class Form;

// The runtime's Screen object. The screen's size is the backend's (1280 × 1024
// pixels by default, which tests may change).
class ScreenObject : public Observable {
 public:
  int32_t TwipsPerPixelX() const { return 15; }
  int32_t TwipsPerPixelY() const { return 15; }
  int32_t Width() const { return width_; }
  int32_t Height() const { return height_; }
  void SetSize(int32_t widthTwips, int32_t heightTwips);
  // The pointer shown over every window (11 = hourglass); 0 lets each
  // window's own pointer show.
  int16_t MousePointer() const { return mousePointer_; }
  void SetMousePointer(int16_t v);
  Form* ActiveForm() const;
  Control* ActiveControl() const;

 private:
  int32_t width_ = 1280 * 15;
  int32_t height_ = 1024 * 15;
  int16_t mousePointer_ = 0;
};

ScreenObject& Screen();

// One turn of the event loop: pending clicks, keys and timers run.
void DoEvents();
// Key strokes for the active control, in the runtime's SendKeys syntax.
void SendKeys(const std::string& keys, bool wait = false);
void Beep();

// The clipboard's text.
namespace Clipboard {
std::string GetText();
void SetText(const std::string& text);
void Clear();
}  // namespace Clipboard

// The End statement: the program stops at once, without unload events. It
// leaves every handler (it is not an error that a trap could catch); the
// event loop, or the test driver, receives it.
class EndOfProgram : public FatalSignal {
 public:
  EndOfProgram() : FatalSignal("End") {}
};
[[noreturn]] void End();
bool ProgramEnded();
// For tests that start the program again in the same process.
void ResetProgramEnded();

}  // namespace ui
