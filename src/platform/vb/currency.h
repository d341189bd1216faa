#pragma once

#include <compare>
#include <cstdint>
#include <string>

namespace vb {

// Fixed-point amount: a 64-bit integer scaled by 10,000 (four decimals).
// Arithmetic rounds to four decimals, a half going to the even digit; results
// outside the range raise error 6.
class Currency {
 public:
  static constexpr int64_t Scale = 10000;

  constexpr Currency() = default;
  constexpr Currency(int v) : raw_(static_cast<int64_t>(v) * Scale) {}  // NOLINT
  static constexpr Currency FromRaw(int64_t raw) {
    Currency c;
    c.raw_ = raw;
    return c;
  }
  static Currency FromDouble(double v);
  static Currency FromInt(int64_t v);
  // Reads plain text with "." as decimal point ("-1234.5678", "1E3"); raises 13
  // when it is no number.
  static Currency FromInvariantString(const std::string& text);

  constexpr int64_t Raw() const { return raw_; }
  double ToDouble() const { return static_cast<double>(raw_) / Scale; }

  // Plain text with "." as decimal point and no trailing zeros ("1234.5", "-0.0001").
  std::string ToInvariantString() const;

  Currency operator-() const;
  Currency& operator+=(Currency o);
  Currency& operator-=(Currency o);
  Currency& operator*=(Currency o);
  Currency& operator/=(Currency o);
  friend Currency operator+(Currency a, Currency b) { return a += b; }
  friend Currency operator-(Currency a, Currency b) { return a -= b; }
  friend Currency operator*(Currency a, Currency b) { return a *= b; }
  friend Currency operator/(Currency a, Currency b) { return a /= b; }
  friend constexpr bool operator==(Currency a, Currency b) = default;
  friend constexpr auto operator<=>(Currency a, Currency b) = default;

 private:
  int64_t raw_ = 0;
};

}  // namespace vb
