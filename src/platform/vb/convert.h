#pragma once

#include <cstdint>
#include <string>

#include "platform/vb/currency.h"
#include "platform/vb/date.h"
#include "platform/vb/variant.h"

namespace vb {

// Val: the leading number of a text. Blanks, tabs and line feeds are skipped
// anywhere, "." is the only decimal point, a sign and an exponent are read,
// "&H"/"&O" prefixes read hexadecimal and octal; 0 when there is none.
double Val(const std::string& s);

// Whether the value reads as a number with the regional settings.
bool IsNumeric(const Variant& v);
// Whether the value is a date or a text that reads as one.
bool IsDate(const Variant& v);
inline bool IsNull(const Variant& v) { return v.IsNull(); }
inline bool IsEmpty(const Variant& v) { return v.IsEmpty(); }

// Conversions of the runtime. Texts are read with the regional settings
// (error 13 when they are not numbers); whole-number conversions round a half
// to the even number and raise 6 when out of range; Null raises 13.
bool CBool(const Variant& v);
uint8_t CByte(const Variant& v);
int16_t CInt(const Variant& v);
int32_t CLng(const Variant& v);
float CSng(const Variant& v);
double CDbl(const Variant& v);
Currency CCur(const Variant& v);
Date CDate(const Variant& v);
// Texts of values with the regional settings: a Double with up to 15
// significant digits, a Date as short date (and long time when it has one),
// Booleans "Verdadero"/"Falso" as the Spanish runtime writes them.
std::string CStr(const Variant& v);
// Str: "." as decimal point, a blank before a number that is not negative.
std::string Str(const Variant& v);

// Fix truncates toward zero, Int toward minus infinity.
double Fix(double d);
double Int(double d);
// Round to decimals, a half going to the even digit (on the decimal value that
// the runtime shows, so Round(2.125, 2) is 2.12).
double Round(double d, int decimals = 0);
Currency Round(Currency c, int decimals = 0);

std::string Hex(int64_t n);
std::string Oct(int64_t n);

// Number texts with "." as decimal point and up to 15 significant digits;
// used by the writers that need a culture-free number (SQL literals).
std::string InvariantNumber(double d);

}  // namespace vb
