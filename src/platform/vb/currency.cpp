/*
 * Currency's conversions and arithmetic work on the raw int64 scaled by Scale. They widen to
 * __int128 so that sums and products cannot overflow before checked() narrows them, and checked()
 * raises Overflow outside int64. Doubles and texts become a detail::Decimal, which is rounded
 * half-even to four places and scaled into the raw value. Products and quotients are rescaled with
 * divideHalfEven.
 */
#include "platform/vb/currency.h"

#include <cmath>
#include <limits>

#include "platform/vb/decimal_text.h"
#include "platform/vb/error.h"

namespace vb {

namespace {

using Wide = __int128;

int64_t checked(Wide v) {
  if (v > std::numeric_limits<int64_t>::max() || v < std::numeric_limits<int64_t>::min()) {
    Raise(err::Overflow);
  }
  return static_cast<int64_t>(v);
}

// n / d rounded to the nearest whole number, a half going to the even one.
Wide divideHalfEven(Wide n, Wide d) {
  Wide q = n / d;
  const Wide r = n % d;
  if (r == 0) return q;
  // For 35/10, q is 3 and r is 5, so twiceRest equals absD and 3 is odd, giving 4. For -35/10, q
  // truncates to -3 and steps to -4. For 25/10, q stays 2.
  const Wide twiceRest = 2 * (r < 0 ? -r : r);
  const Wide absD = d < 0 ? -d : d;
  const Wide step = ((n < 0) != (d < 0)) ? -1 : 1;
  if (twiceRest > absD || (twiceRest == absD && q % 2 != 0)) q += step;
  return q;
}

// The decimal rounded to four places, as the raw scaled value.
int64_t rawFromDecimal(const detail::Decimal& value) {
  const detail::Decimal d = detail::RoundTo(value, 4, detail::Half::ToEven);
  if (d.IsZero()) return 0;
  const int places = d.exponent + 4;  // >= 0 after rounding to four decimals
  // An int64 holds at most 19 digits, so longer values fail here, and a 19-digit value is left to
  // checked(). For example, 1.5 is digits "15" with exponent -1, so places is 3 and raw is 15000.
  if (static_cast<int>(d.digits.size()) + places > 19) Raise(err::Overflow);
  Wide v = 0;
  for (char c : d.digits) v = v * 10 + (c - '0');
  for (int i = 0; i < places; ++i) v *= 10;
  return checked(d.negative ? -v : v);
}

}  // namespace

Currency Currency::FromDouble(double v) {
  if (!std::isfinite(v)) Raise(err::Overflow);
  return FromRaw(rawFromDecimal(detail::FromDouble(v)));
}

Currency Currency::FromInt(int64_t v) { return FromRaw(checked(static_cast<Wide>(v) * Scale)); }

Currency Currency::FromInvariantString(const std::string& text) {
  const auto d = detail::Parse(text);
  if (!d) Raise(err::TypeMismatch);
  return FromRaw(rawFromDecimal(*d));
}

std::string Currency::ToInvariantString() const {
  const Wide v = raw_;
  // The magnitude is taken in the wide type, so negating the lowest raw value cannot overflow.
  const Wide magnitude = v < 0 ? -v : v;
  std::string text = std::to_string(static_cast<uint64_t>(magnitude / Scale));
  auto frac = static_cast<int>(magnitude % Scale);
  if (frac != 0) {
    std::string digits = std::to_string(frac + Scale).substr(1);  // four digits, zero-filled
    digits.erase(digits.find_last_not_of('0') + 1);
    text += "." + digits;
  }
  return v < 0 ? "-" + text : text;
}

Currency Currency::operator-() const { return FromRaw(checked(-static_cast<Wide>(raw_))); }

Currency& Currency::operator+=(Currency o) {
  raw_ = checked(static_cast<Wide>(raw_) + o.raw_);
  return *this;
}

Currency& Currency::operator-=(Currency o) {
  raw_ = checked(static_cast<Wide>(raw_) - o.raw_);
  return *this;
}

Currency& Currency::operator*=(Currency o) {
  // The raw product carries Scale twice, and dividing once restores it: 1.5 * 2 is 15000 * 20000 /
  // 10000 = 30000.
  raw_ = checked(divideHalfEven(static_cast<Wide>(raw_) * o.raw_, Scale));
  return *this;
}

Currency& Currency::operator/=(Currency o) {
  if (o.raw_ == 0) Raise(err::DivisionByZero);
  raw_ = checked(divideHalfEven(static_cast<Wide>(raw_) * Scale, o.raw_));
  return *this;
}

}  // namespace vb
