#pragma once

#include <optional>
#include <string>
#include <string_view>

// Internal to the runtime: numbers as decimal digits, so that conversions round
// on the decimal value the runtime shows (15 significant digits of a Double)
// instead of on the binary value, where 2.125 is a hair below 2.125.
namespace vb::detail {

// value = (negative ? -1 : 1) * digits * 10^exponent; digits has no leading or
// trailing zeros and is empty for zero.
struct Decimal {
  bool negative = false;
  std::string digits;
  int exponent = 0;

  bool IsZero() const { return digits.empty(); }
};

// The double written with 15 significant digits (7 for a Single's value).
Decimal FromDouble(double d, int significant = 15);
// Plain text: optional sign, digits, optional "." and digits, optional exponent
// ("e"/"E", sign, digits). Empty when the text is anything else.
std::optional<Decimal> Parse(std::string_view text);

// Rounds to `decimals` places after the point (a negative count rounds to tens,
// hundreds...). A half goes to the even digit or away from zero.
enum class Half { ToEven, AwayFromZero };
Decimal RoundTo(const Decimal& d, int decimals, Half half);

// The digits before the point ("" when below one) and exactly `decimals` digits
// after it (cut, not rounded: round first).
std::string IntegerPart(const Decimal& d);
std::string FractionPart(const Decimal& d, int decimals);

double ToDouble(const Decimal& d);

}  // namespace vb::detail
