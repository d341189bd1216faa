/*
 * Converts Variants and text to and from numbers the way the runtime does. Text is read in two
 * stages: regionalNumberText turns a number in regional format into plain invariant text, and
 * doubleFromText or Currency::FromInvariantString reads that text. Whole-number conversions round
 * halves to even and raise Overflow outside the target range. Numbers are written back by
 * generalNumber with 7 significant digits for Single and 15 for Double. Val alone ignores the
 * regional settings.
 */
#include "platform/vb/convert.h"

#include <cfloat>
#include <charconv>
#include <cmath>
#include <limits>
#include <optional>
#include <string_view>

#include "platform/vb/decimal_text.h"
#include "platform/vb/error.h"
#include "platform/vb/format.h"
#include "platform/vb/regional.h"
#include "platform/vb/text.h"

namespace vb {

namespace {

bool isDigit(char c) { return c >= '0' && c <= '9'; }

// Only spaces and tabs count as blanks here.
std::string_view trimBlanks(std::string_view s) {
  const size_t first = s.find_first_not_of(" \t");
  if (first == std::string_view::npos) return {};
  return s.substr(first, s.find_last_not_of(" \t") - first + 1);
}

// An empty prefix never matches, so an empty regional separator just turns its branch off.
bool startsWith(std::string_view s, size_t pos, const std::string& prefix) {
  return !prefix.empty() && s.substr(pos, prefix.size()) == prefix;
}

// "&H…"/"&O…" literals: up to 16 bits they are an Integer and up to 32 a Long,
// so "&HFFFF" is -1 as the runtime reads it.
std::optional<int64_t> radixLiteral(std::string_view s, bool wholeText) {
  if (s.size() < 2 || s[0] != '&') return std::nullopt;
  const char kind = s[1];
  int base = 0;
  if (kind == 'h' || kind == 'H') base = 16;
  if (kind == 'o' || kind == 'O') base = 8;
  if (base == 0) return std::nullopt;
  uint64_t value = 0;
  size_t i = 2;
  for (; i < s.size(); ++i) {
    int digit = -1;
    const char c = s[i];
    if (isDigit(c)) digit = c - '0';
    if (base == 16 && c >= 'a' && c <= 'f') digit = c - 'a' + 10;
    if (base == 16 && c >= 'A' && c <= 'F') digit = c - 'A' + 10;
    if (digit < 0 || digit >= base) break;
    // Overflow is raised before the value could pass 32 bits, so "&H100000000" raises while
    // "&HFFFFFFFF" reads as -1.
    if (value > (0xFFFFFFFFull - static_cast<uint64_t>(digit)) / static_cast<uint64_t>(base)) {
      Raise(err::Overflow);
    }
    value = value * static_cast<uint64_t>(base) + static_cast<uint64_t>(digit);
  }
  // As a whole text the literal needs at least one digit and nothing after it; for Val, reading
  // stops at the first non-digit instead.
  if (wholeText && (i == 2 || i != s.size())) return std::nullopt;
  // Example: "&H10000" is 65536, above 16 bits, so it stays a positive Long.
  if (value <= 0xFFFF) return static_cast<int16_t>(static_cast<uint16_t>(value));
  return static_cast<int32_t>(static_cast<uint32_t>(value));
}

// A text read as a number with the regional settings (thousands separators in
// the whole part, the regional decimal separator, sign, exponent, blanks around),
// rewritten as plain text with "." for the invariant readers.
std::optional<std::string> regionalNumberText(const std::string& text) {
  const RegionalSettings& reg = Regional();
  const std::string_view s = trimBlanks(text);
  if (s.empty()) return std::nullopt;
  if (s[0] == '&') {
    const auto v = radixLiteral(s, true);
    if (!v) return std::nullopt;
    return std::to_string(*v);
  }
  std::string out;
  size_t i = 0;
  // A sign may be followed by blanks; only '-' is kept.
  if (s[i] == '+' || s[i] == '-') {
    if (s[i] == '-') out += '-';
    ++i;
    while (i < s.size() && s[i] == ' ') ++i;
  }
  bool digits = false;
  while (i < s.size()) {
    if (isDigit(s[i])) {
      out += s[i++];
      digits = true;
    } else if (digits && startsWith(s, i, reg.ThousandsSeparator)) {
      i += reg.ThousandsSeparator.size();
    } else {
      break;
    }
  }
  if (startsWith(s, i, reg.DecimalSeparator)) {
    i += reg.DecimalSeparator.size();
    out += '.';
    for (; i < s.size() && isDigit(s[i]); ++i, digits = true) out += s[i];
  }
  // Signs and separators alone are not a number.
  if (!digits) return std::nullopt;
  if (i < s.size() && (s[i] == 'e' || s[i] == 'E')) {
    out += 'e';
    ++i;
    if (i < s.size() && (s[i] == '+' || s[i] == '-')) out += s[i++];
    if (i == s.size() || !isDigit(s[i])) return std::nullopt;
    for (; i < s.size() && isDigit(s[i]); ++i) out += s[i];
  }
  // Anything left over, as in "12abc", makes the whole text not a number.
  if (i != s.size()) return std::nullopt;
  return out;
}

double doubleFromText(const std::string& invariant) {
  const auto d = detail::Parse(invariant);
  if (!d) Raise(err::TypeMismatch);
  const double v = detail::ToDouble(*d);
  // A value that only fits as infinity, such as "1e400", is an Overflow, not a mismatch.
  if (!std::isfinite(v)) Raise(err::Overflow);
  return v;
}

double textToDouble(const std::string& s) {
  const auto text = regionalNumberText(s);
  if (!text) Raise(err::TypeMismatch);
  return doubleFromText(*text);
}

// The value as a Double, as the runtime's numeric conversions see it.
double numberOf(const Variant& v) {
  return std::visit(
      [](const auto& x) -> double {
        using T = std::decay_t<decltype(x)>;
        if constexpr (std::is_same_v<T, Empty>) {
          return 0;
        } else if constexpr (std::is_same_v<T, bool>) {
          return x ? -1 : 0;
        } else if constexpr (std::is_arithmetic_v<T>) {
          return static_cast<double>(x);
        } else if constexpr (std::is_same_v<T, Currency>) {
          return x.ToDouble();
        } else if constexpr (std::is_same_v<T, Date>) {
          return x.Serial();
        } else if constexpr (std::is_same_v<T, std::string>) {
          return textToDouble(x);
        } else {
          Raise(err::TypeMismatch);  // Null and objects
        }
      },
      v.Raw());
}

// Nearest whole number, a half going to the even one (exact for doubles).
double roundHalfEven(double d) {
  // Examples: 2.5 gives 2, 3.5 gives 4, and -2.5 (floor -3, which is odd) gives -2.
  const double low = std::floor(d);
  const double rest = d - low;
  if (rest > 0.5) return low + 1;
  if (rest < 0.5) return low;
  return std::fmod(low, 2.0) == 0 ? low : low + 1;
}

// A whole number in [lo, hi], rounding a half to even; error 6 outside.
int64_t wholeNumber(const Variant& v, int64_t lo, int64_t hi) {
  int64_t n = 0;
  // Currency and 64-bit integers skip the double so no precision is lost; Currency rounds half to
  // even through Round(c, 0).
  if (const auto* c = std::get_if<Currency>(&v.Raw())) {
    n = Round(*c, 0).Raw() / Currency::Scale;
  } else if (const auto* i = std::get_if<int64_t>(&v.Raw())) {
    n = *i;
  } else {
    const double d = roundHalfEven(numberOf(v));
    // Checked while still a double because converting an out-of-range double to int64 is
    // undefined; NaN fails both comparisons and is an Overflow too. Example: CByte(254.5) is 254,
    // while 255.5 rounds to 256 and overflows.
    if (!(d >= static_cast<double>(lo) && d <= static_cast<double>(hi))) Raise(err::Overflow);
    n = static_cast<int64_t>(d);
  }
  if (n < lo || n > hi) Raise(err::Overflow);
  return n;
}

// Digits of a number as the runtime writes it by default: up to `significant`
// digits, the exponent form below 1E-4 and from 1E+15 (1E+15, 1,5E-05).
std::string generalNumber(double d, int significant, const std::string& decimalSeparator) {
  if (!std::isfinite(d)) Raise(err::Overflow);
  const detail::Decimal dec = detail::FromDouble(d, significant);
  if (dec.IsZero()) return "0";
  const std::string sign = dec.negative ? "-" : "";
  // Power of ten of the first digit, the value being digits times ten to the exponent: 123.45 has
  // digits "12345", exponent -2, leading 2; 0.00001 has leading -5 and is written "1E-05".
  const int leading = static_cast<int>(dec.digits.size()) - 1 + dec.exponent;
  if (leading < -4 || leading >= 15) {
    std::string text = sign + dec.digits.substr(0, 1);
    if (dec.digits.size() > 1) text += decimalSeparator + dec.digits.substr(1);
    const int e = std::abs(leading);
    return text + "E" + (leading < 0 ? "-" : "+") + (e < 10 ? "0" : "") + std::to_string(e);
  }
  std::string whole = detail::IntegerPart(dec);
  const int decimals = std::max(0, -dec.exponent);
  const std::string frac = detail::FractionPart(dec, decimals);
  return sign + (whole.empty() ? "0" : whole) + (frac.empty() ? "" : decimalSeparator + frac);
}

std::string numberText(const Variant& v, const std::string& decimalSeparator) {
  return std::visit(
      [&](const auto& x) -> std::string {
        using T = std::decay_t<decltype(x)>;
        if constexpr (std::is_same_v<T, float>) {
          return generalNumber(x, 7, decimalSeparator);
        } else if constexpr (std::is_same_v<T, double>) {
          return generalNumber(x, 15, decimalSeparator);
        } else if constexpr (std::is_same_v<T, Currency>) {
          // Currency writes '.', which is swapped for the requested separator.
          std::string text = x.ToInvariantString();
          const size_t point = text.find('.');
          if (point != std::string::npos) text.replace(point, 1, decimalSeparator);
          return text;
        } else if constexpr (std::is_same_v<T, bool>) {
          return x ? "-1" : "0";
        } else if constexpr (std::is_integral_v<T>) {
          return std::to_string(static_cast<int64_t>(x));
        } else {
          // Remaining kinds, such as Date, go through their Double value.
          return generalNumber(numberOf(Variant(x)), 15, decimalSeparator);
        }
      },
      v.Raw());
}

}  // namespace

double Val(const std::string& s) {
  // The runtime skips blanks, tabs and line feeds anywhere in the text.
  std::string t;
  for (char c : s) {
    if (c != ' ' && c != '\t' && c != '\n') t += c;
  }
  // Example: "&H1Fzz" gives 31, the literal ending at the first character that is not hex.
  if (const auto radix = radixLiteral(t, false)) return static_cast<double>(*radix);
  std::string number;
  size_t i = 0;
  if (i < t.size() && (t[i] == '+' || t[i] == '-')) {
    if (t[i] == '-') number += '-';
    ++i;
  }
  bool digits = false;
  // Only '.' is a decimal point here, whatever the region; reading stops at the first other
  // character, so "12abc" is 12 and "abc" is 0.
  for (; i < t.size() && isDigit(t[i]); ++i, digits = true) number += t[i];
  if (i < t.size() && t[i] == '.') {
    number += '.';
    for (++i; i < t.size() && isDigit(t[i]); ++i, digits = true) number += t[i];
  }
  if (!digits) return 0;
  // 'D' marks an exponent just as 'E' does; an exponent with no digits is dropped, so "1e" is 1.
  if (i < t.size() && (t[i] == 'e' || t[i] == 'E' || t[i] == 'd' || t[i] == 'D')) {
    size_t j = i + 1;
    std::string exponent = "e";
    if (j < t.size() && (t[j] == '+' || t[j] == '-')) exponent += t[j++];
    if (j < t.size() && isDigit(t[j])) {
      for (; j < t.size() && isDigit(t[j]); ++j) exponent += t[j];
      number += exponent;
    }
  }
  return doubleFromText(number);
}

bool IsNumeric(const Variant& v) {
  // Empty counts as numeric; it reads as 0.
  if (v.IsNumber() || v.IsEmpty()) return true;
  if (const auto* s = std::get_if<std::string>(&v.Raw())) return regionalNumberText(*s).has_value();
  return false;
}

bool IsDate(const Variant& v) {
  if (v.IsDate()) return true;
  if (const auto* s = std::get_if<std::string>(&v.Raw())) return ParseDate(*s).has_value();
  return false;
}

bool CBool(const Variant& v) {
  if (const auto* s = std::get_if<std::string>(&v.Raw())) {
    // English and Spanish words in any case; any other text must read as a number or raises
    // TypeMismatch.
    if (EqualsNoCase(*s, "True") || EqualsNoCase(*s, "Verdadero")) return true;
    if (EqualsNoCase(*s, "False") || EqualsNoCase(*s, "Falso")) return false;
  }
  if (const auto* c = std::get_if<Currency>(&v.Raw())) return c->Raw() != 0;
  return numberOf(v) != 0;
}

uint8_t CByte(const Variant& v) { return static_cast<uint8_t>(wholeNumber(v, 0, 255)); }

int16_t CInt(const Variant& v) {
  return static_cast<int16_t>(
      wholeNumber(v, std::numeric_limits<int16_t>::min(), std::numeric_limits<int16_t>::max()));
}

int32_t CLng(const Variant& v) {
  return static_cast<int32_t>(
      wholeNumber(v, std::numeric_limits<int32_t>::min(), std::numeric_limits<int32_t>::max()));
}

float CSng(const Variant& v) {
  const double d = numberOf(v);
  // Checked on the double because converting an out-of-range double to float is undefined.
  if (std::fabs(d) > FLT_MAX) Raise(err::Overflow);
  return static_cast<float>(d);
}

double CDbl(const Variant& v) { return numberOf(v); }

Currency CCur(const Variant& v) {
  return std::visit(
      [&](const auto& x) -> Currency {
        using T = std::decay_t<decltype(x)>;
        if constexpr (std::is_same_v<T, Currency>) {
          return x;
        } else if constexpr (std::is_same_v<T, bool>) {
          return Currency(x ? -1 : 0);
        } else if constexpr (std::is_integral_v<T>) {
          return Currency::FromInt(static_cast<int64_t>(x));
        } else if constexpr (std::is_same_v<T, std::string>) {
          // Text reaches Currency through invariant text, without passing through a double.
          const auto text = regionalNumberText(x);
          if (!text) Raise(err::TypeMismatch);
          return Currency::FromInvariantString(*text);
        } else {
          return Currency::FromDouble(numberOf(v));
        }
      },
      v.Raw());
}

Date CDate(const Variant& v) {
  if (const auto* d = std::get_if<Date>(&v.Raw())) return *d;
  if (const auto* s = std::get_if<std::string>(&v.Raw())) {
    const auto d = ParseDate(*s);
    if (!d) Raise(err::TypeMismatch);
    return *d;
  }
  const double serial = numberOf(v);
  // 01/01/100 to 31/12/9999, the runtime's range of dates.
  if (serial < -657434.0 || serial >= 2958466.0) Raise(err::Overflow);
  return Date(serial);
}

std::string CStr(const Variant& v) {
  if (v.IsEmpty()) return {};
  if (const auto* s = std::get_if<std::string>(&v.Raw())) return *s;
  // Booleans come out in Spanish here, while Str writes them in English.
  if (const auto* b = std::get_if<bool>(&v.Raw())) return *b ? "Verdadero" : "Falso";
  if (v.IsDate()) return Format(v, "General Date");
  if (!v.IsNumber()) Raise(err::TypeMismatch);  // Null and objects
  return numberText(v, Regional().DecimalSeparator);
}

std::string Str(const Variant& v) {
  // Null gives "" here, where CStr raises TypeMismatch.
  if (v.IsNull()) return {};
  if (const auto* b = std::get_if<bool>(&v.Raw())) return *b ? "True" : "False";
  if (v.IsDate()) return CStr(v);
  // A numeric text is read with the regional settings and rewritten with 15 digits and '.'.
  std::string text = v.IsString() ? generalNumber(numberOf(v), 15, ".") : numberText(v, ".");
  // Str writes no zero before the point: " .5", "-.5".
  const bool negative = !text.empty() && text[0] == '-';
  const size_t digits = negative ? 1 : 0;
  if (text.compare(digits, 2, "0.") == 0) text.erase(digits, 1);
  // A non-negative number gets a leading blank: 0.5 becomes "0.5", then ".5", then " .5"; -0.5
  // becomes "-.5".
  return negative ? text : " " + text;
}

// Fix(-2.5) is -2, while Int(-2.5) is -3.
double Fix(double d) { return std::trunc(d); }
double Int(double d) { return std::floor(d); }

double Round(double d, int decimals) {
  if (decimals < 0) Raise(err::InvalidCall);
  // Infinity and NaN come back unchanged.
  if (!std::isfinite(d)) return d;
  return detail::ToDouble(detail::RoundTo(detail::FromDouble(d), decimals, detail::Half::ToEven));
}

Currency Round(Currency c, int decimals) {
  if (decimals < 0) Raise(err::InvalidCall);
  if (decimals >= 4) return c;
  int64_t unit = 1;
  for (int i = decimals; i < 4; ++i) unit *= 10;
  const int64_t raw = c.Raw();
  int64_t q = raw / unit;
  const int64_t rest = raw % unit;
  const int64_t twice = 2 * (rest < 0 ? -rest : rest);
  // unit is ten to the power 4 - decimals. Raw 12350 (1.2350) to 2 decimals has unit 100, q 123,
  // rest 50; twice equals unit and q is odd, so q becomes 124 and the result is 1.24; raw -12350
  // gives -1.24 the same way.
  if (twice > unit || (twice == unit && q % 2 != 0)) q += raw < 0 ? -1 : 1;
  return Currency::FromRaw(q * unit);
}

// Example: -1 gives "FFFFFFFF"; a value below the Long range keeps its full 64-bit pattern.
std::string Hex(int64_t n) {
  // Negative Longs are written as their 32-bit pattern, as the runtime does.
  const uint64_t bits = (n < 0 && n >= std::numeric_limits<int32_t>::min())
                            ? static_cast<uint32_t>(n)
                            : static_cast<uint64_t>(n);
  // 24 bytes hold the 16 hex digits of any 64-bit value.
  char buf[24];
  const auto r = std::to_chars(buf, buf + sizeof buf, bits, 16);
  std::string text(buf, r.ptr);
  for (char& c : text) {
    if (c >= 'a' && c <= 'f') c = static_cast<char>(c - 'a' + 'A');
  }
  return text;
}

std::string Oct(int64_t n) {
  const uint64_t bits = (n < 0 && n >= std::numeric_limits<int32_t>::min())
                            ? static_cast<uint32_t>(n)
                            : static_cast<uint64_t>(n);
  // 32 bytes hold the 22 octal digits of any 64-bit value.
  char buf[32];
  const auto r = std::to_chars(buf, buf + sizeof buf, bits, 8);
  return std::string(buf, r.ptr);
}

// The regional settings play no part: 15 digits and '.'.
std::string InvariantNumber(double d) { return generalNumber(d, 15, "."); }

}  // namespace vb
