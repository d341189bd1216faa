#pragma once

#include <cstdint>

namespace ui {

// Key codes of KeyDown/KeyUp.
constexpr int16_t vbKeyCancel = 3;
constexpr int16_t vbKeyBack = 8;
constexpr int16_t vbKeyTab = 9;
constexpr int16_t vbKeyReturn = 13;
constexpr int16_t vbKeyShift = 16;
constexpr int16_t vbKeyControl = 17;
constexpr int16_t vbKeyMenu = 18;
constexpr int16_t vbKeyEscape = 27;
constexpr int16_t vbKeySpace = 32;
constexpr int16_t vbKeyPageUp = 33;
constexpr int16_t vbKeyPageDown = 34;
constexpr int16_t vbKeyEnd = 35;
constexpr int16_t vbKeyHome = 36;
constexpr int16_t vbKeyLeft = 37;
constexpr int16_t vbKeyUp = 38;
constexpr int16_t vbKeyRight = 39;
constexpr int16_t vbKeyDown = 40;
constexpr int16_t vbKeyInsert = 45;
constexpr int16_t vbKeyDelete = 46;
constexpr int16_t vbKey0 = 48;  // vbKey0 .. vbKey9 are 48 .. 57
constexpr int16_t vbKeyA = 65;  // vbKeyA .. vbKeyZ are 65 .. 90
constexpr int16_t vbKeyNumpad0 = 96;
constexpr int16_t vbKeyMultiply = 106;
constexpr int16_t vbKeyAdd = 107;
constexpr int16_t vbKeySubtract = 109;
constexpr int16_t vbKeyDecimal = 110;
constexpr int16_t vbKeyDivide = 111;
constexpr int16_t vbKeyF1 = 112;
constexpr int16_t vbKeyF2 = 113;
constexpr int16_t vbKeyF3 = 114;
constexpr int16_t vbKeyF4 = 115;
constexpr int16_t vbKeyF5 = 116;
constexpr int16_t vbKeyF6 = 117;
constexpr int16_t vbKeyF7 = 118;
constexpr int16_t vbKeyF8 = 119;
constexpr int16_t vbKeyF9 = 120;
constexpr int16_t vbKeyF10 = 121;
constexpr int16_t vbKeyF11 = 122;
constexpr int16_t vbKeyF12 = 123;

// The key code a typed character comes with, and the character (KeyAscii,
// a Windows-1252 code) a key types without modifiers, 0 for none.
int16_t KeyCodeOfChar(int16_t keyAscii);
int16_t CharOfKey(int16_t keyCode, int16_t shift);

}  // namespace ui
