/*
 * Converts between typed characters and key codes. KeyCodeOfChar gives the key code that a
 * character arrives with. CharOfKey gives the character a key types under a shift state, or 0 when
 * it types none. Both are pure functions over the constants in keys.h.
 */
#include "platform/ui/keys.h"

#include "platform/ui/control.h"

namespace ui {

int16_t KeyCodeOfChar(int16_t a) {
  // A lower-case letter maps to the code of its key, so 'c' (99) becomes 99 - 97 + 65 = 67.
  if (a >= 'a' && a <= 'z') return static_cast<int16_t>(a - 'a' + vbKeyA);
  // Upper-case letters and digits already equal their key codes, because vbKeyA..Z and vbKey0..9
  // share the values of 'A'..'Z' and '0'..'9'.
  if (a >= 'A' && a <= 'Z') return a;
  if (a >= '0' && a <= '9') return a;
  switch (a) {
    case 8: return vbKeyBack;
    case 9: return vbKeyTab;
    case 13: return vbKeyReturn;
    case 27: return vbKeyEscape;
    case ' ': return vbKeySpace;
    case '*': return vbKeyMultiply;
    case '+': return 187;
    case ',': return 188;
    case '-': return 189;
    case '.': return 190;
    case '/': return 191;
    default: return 222;  // a key of the national keyboard part
  }
}

int16_t CharOfKey(int16_t k, int16_t shift) {
  bool upper = (shift & vbShiftMask) != 0;
  if (shift & (vbCtrlMask | vbAltMask)) {
    // Ctrl+letter types the control character (Ctrl+H is Backspace).
    if ((shift & vbCtrlMask) && !(shift & vbAltMask) && k >= vbKeyA && k <= vbKeyA + 25)
      return static_cast<int16_t>(k - vbKeyA + 1);
    // Alt, Ctrl+Alt, and Ctrl with a key that is not a letter all type nothing.
    return 0;
  }
  // Shift picks the upper case; without it, key 67 gives 67 - 65 + 97, which is 'c'.
  if (k >= vbKeyA && k <= vbKeyA + 25) return upper ? k : static_cast<int16_t>(k - vbKeyA + 'a');
  // The digit row types digits only when Shift is up; shifted digits fall through to the switch
  // and get 0.
  if (k >= vbKey0 && k <= vbKey0 + 9 && !upper) return k;
  // Numpad digits type digits whatever the Shift state, so Numpad7 (103) gives '7'.
  if (k >= vbKeyNumpad0 && k <= vbKeyNumpad0 + 9) return static_cast<int16_t>(k - vbKeyNumpad0 + '0');
  switch (k) {
    case vbKeyBack: return 8;
    case vbKeyReturn: return 13;
    case vbKeyEscape: return 27;
    case vbKeySpace: return ' ';
    case vbKeyMultiply: return '*';
    case vbKeyAdd: return '+';
    case vbKeySubtract: return '-';
    case vbKeyDecimal: return '.';
    case vbKeyDivide: return '/';
    case 188: return ',';
    case 189: return '-';
    case 190: return '.';
    default: return 0;
  }
}

}  // namespace ui
