/*
 * Translates Qt key presses into the runtime's key triple: a key code, a shift mask and a
 * Windows-1252 character. keyCodeOf picks the code from Qt's key, the keypad modifier and the
 * typed character, and ToVbKey then forces the characters of Return, Escape, Backspace and Tab and
 * fills in Ctrl combinations.
 */
#include "platform/ui/qt/key_codes.h"

#include "platform/ui/control.h"
#include "platform/ui/keys.h"
#include "platform/vb/encoding.h"

namespace ui::qt {
namespace {

int16_t keyCodeOf(int key, bool keypad, int16_t ascii) {
  // Letters, digits and F-keys map by offset, e.g. Qt::Key_C is Key_A + 2 and gives vbKeyA + 2;
  // digits from the keypad go to the numpad codes instead.
  if (key >= Qt::Key_A && key <= Qt::Key_Z) return static_cast<int16_t>(key - Qt::Key_A + vbKeyA);
  if (key >= Qt::Key_0 && key <= Qt::Key_9)
    return static_cast<int16_t>(key - Qt::Key_0 + (keypad ? vbKeyNumpad0 : vbKey0));
  if (key >= Qt::Key_F1 && key <= Qt::Key_F24) return static_cast<int16_t>(key - Qt::Key_F1 + vbKeyF1);
  switch (key) {
    case Qt::Key_Return:
    case Qt::Key_Enter: return vbKeyReturn;
    case Qt::Key_Escape: return vbKeyEscape;
    case Qt::Key_Tab:
    case Qt::Key_Backtab: return vbKeyTab;
    case Qt::Key_Backspace: return vbKeyBack;
    case Qt::Key_Delete: return vbKeyDelete;
    case Qt::Key_Insert: return vbKeyInsert;
    case Qt::Key_Home: return vbKeyHome;
    case Qt::Key_End: return vbKeyEnd;
    case Qt::Key_PageUp: return vbKeyPageUp;
    case Qt::Key_PageDown: return vbKeyPageDown;
    case Qt::Key_Left: return vbKeyLeft;
    case Qt::Key_Up: return vbKeyUp;
    case Qt::Key_Right: return vbKeyRight;
    case Qt::Key_Down: return vbKeyDown;
    case Qt::Key_Space: return vbKeySpace;
    case Qt::Key_Shift: return vbKeyShift;
    case Qt::Key_Control: return vbKeyControl;
    case Qt::Key_Alt:
    case Qt::Key_AltGr: return vbKeyMenu;
    case Qt::Key_Pause: return 19;
    case Qt::Key_CapsLock: return 20;
    case Qt::Key_NumLock: return 144;
    case Qt::Key_ScrollLock: return 145;
    case Qt::Key_Print: return 44;
    case Qt::Key_Clear: return 12;
    default: break;
  }
  // Operator keys get their numpad codes only when the event carries the keypad modifier;
  // otherwise they fall through to the character rule below.
  if (keypad) {
    switch (key) {
      case Qt::Key_Asterisk: return vbKeyMultiply;
      case Qt::Key_Plus: return vbKeyAdd;
      case Qt::Key_Minus: return vbKeySubtract;
      case Qt::Key_Period:
      case Qt::Key_Comma: return vbKeyDecimal;
      case Qt::Key_Slash: return vbKeyDivide;
      default: break;
    }
  }
  // The other keys of the typing area are told by the character they type.
  if (ascii > 0) return KeyCodeOfChar(ascii);
  // With no character, a Qt key below 0x100 is its Latin-1 value and is treated as that character;
  // anything else has no code.
  if (key > 0 && key < 0x100) return KeyCodeOfChar(static_cast<int16_t>(key));
  return 0;
}

}  // namespace

int16_t ToVbShift(Qt::KeyboardModifiers m) {
  int16_t s = 0;
  if (m & Qt::ShiftModifier) s |= vbShiftMask;
  if (m & Qt::ControlModifier) s |= vbCtrlMask;
  if (m & Qt::AltModifier) s |= vbAltMask;
  return s;
}

VbKey ToVbKey(const QKeyEvent& event) {
  VbKey k;
  k.shift = ToVbShift(event.modifiers());
  // Qt reports Shift+Tab as Backtab, which is mapped to Tab above, so the Shift bit is forced here
  // to keep the combination visible.
  if (event.key() == Qt::Key_Backtab) k.shift |= vbShiftMask;
  const QString text = event.text();
  if (!text.isEmpty()) {
    // Only the first code point counts; control characters are kept as they are and a character
    // with no Windows-1252 code types nothing.
    const char32_t cp = text.toUcs4().value(0);
    if (cp == 0x7F) {
      k.keyAscii = 0;  // Delete types nothing
    } else if (cp < 0x20) {
      k.keyAscii = static_cast<int16_t>(cp);
    } else {
      int code = vb::CodePointToCp1252(cp);
      k.keyAscii = static_cast<int16_t>(code < 0 ? 0 : code);
    }
  }
  const bool keypad = (event.modifiers() & Qt::KeypadModifier) != 0;
  k.keyCode = keyCodeOf(event.key(), keypad, k.keyAscii);
  // Keys whose character the runtime fixes whatever the layout says.
  switch (k.keyCode) {
    // Return types nothing when Ctrl or Alt is held, and a carriage return otherwise.
    case vbKeyReturn: k.keyAscii = (k.shift & (vbCtrlMask | vbAltMask)) ? 0 : 13; break;
    case vbKeyEscape: k.keyAscii = 27; break;
    case vbKeyBack: k.keyAscii = 8; break;
    case vbKeyTab: k.keyAscii = 0; break;
    default: break;
  }
  // Ctrl without Alt often gives Qt no text, so the character is worked out from the key code and
  // shift state instead.
  if (k.keyAscii == 0 && (k.shift & vbCtrlMask) && !(k.shift & vbAltMask))
    k.keyAscii = CharOfKey(k.keyCode, k.shift);
  return k;
}

}  // namespace ui::qt
