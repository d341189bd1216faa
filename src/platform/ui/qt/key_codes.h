#pragma once

#include <QKeyEvent>
#include <cstdint>

namespace ui::qt {

// A key as the runtime reports it: the key code of KeyDown/KeyUp, the shift
// state and the character it types (a Windows-1252 code, 0 for none).
struct VbKey {
  int16_t keyCode = 0;
  int16_t shift = 0;
  int16_t keyAscii = 0;
};

// The runtime's view of a Qt key press; keyCode 0 for keys it has no code for.
VbKey ToVbKey(const QKeyEvent& event);
int16_t ToVbShift(Qt::KeyboardModifiers modifiers);

}  // namespace ui::qt
