#include "platform/vb/decimal_text.h"

#include <algorithm>
#include <charconv>
#include <cmath>
#include <cstdio>
#include <cstdlib>

namespace vb::detail {

namespace {

void normalize(Decimal& d) {
  size_t first = d.digits.find_first_not_of('0');
  if (first == std::string::npos) {
    d = Decimal{};
    return;
  }
  d.digits.erase(0, first);
  size_t last = d.digits.find_last_not_of('0');
  // "00120" with exponent -3 becomes "12" with exponent -2, because the trailing zero moves into
  // the exponent.
  d.exponent += static_cast<int>(d.digits.size() - 1 - last);
  d.digits.erase(last + 1);
}

bool isDigit(char c) { return c >= '0' && c <= '9'; }

}  // namespace

Decimal FromDouble(double v, int significant) {
  char buf[64];
  // d.ddd…e±x; only the digits and the exponent are read, so the C locale's
  // decimal point does not matter.
  std::snprintf(buf, sizeof buf, "%.*e", significant - 1, v);
  Decimal d;
  const char* p = buf;
  if (*p == '-') {
    d.negative = true;
    ++p;
  }
  for (; *p && *p != 'e'; ++p) {
    if (isDigit(*p)) d.digits.push_back(*p);
  }
  const int exp10 = *p == 'e' ? std::atoi(p + 1) : 0;
  // The printed exponent counts from the first digit, and subtracting the digits after the point
  // makes it count from the last. For 1.5 with three significant digits, "1.50e+00" gives "150"
  // and -2, which normalize makes "15" and -1.
  d.exponent = exp10 - (significant - 1);
  normalize(d);
  return d;
}

std::optional<Decimal> Parse(std::string_view text) {
  Decimal d;
  size_t i = 0;
  if (i < text.size() && (text[i] == '-' || text[i] == '+')) d.negative = text[i++] == '-';
  bool anyDigit = false;
  for (; i < text.size() && isDigit(text[i]); ++i, anyDigit = true) d.digits.push_back(text[i]);
  if (i < text.size() && text[i] == '.') {
    for (++i; i < text.size() && isDigit(text[i]); ++i, anyDigit = true) {
      d.digits.push_back(text[i]);
      --d.exponent;
    }
  }
  if (!anyDigit) return std::nullopt;
  if (i < text.size() && (text[i] == 'e' || text[i] == 'E')) {
    ++i;
    bool negExp = false;
    if (i < text.size() && (text[i] == '-' || text[i] == '+')) negExp = text[i++] == '-';
    if (i == text.size() || !isDigit(text[i])) return std::nullopt;
    long e = 0;
    // The exponent is capped at 100000, so a long run of digits cannot overflow.
    for (; i < text.size() && isDigit(text[i]); ++i) e = std::min(e * 10 + (text[i] - '0'), 100000L);
    d.exponent += static_cast<int>(negExp ? -e : e);
  }
  // The whole text must be a number, so blanks or trailing characters fail it; ".5" and "5." are
  // both accepted.
  if (i != text.size()) return std::nullopt;
  normalize(d);
  return d;
}

Decimal RoundTo(const Decimal& d, int decimals, Half half) {
  if (d.IsZero() || d.exponent >= -decimals) return d;
  const size_t drop = static_cast<size_t>(-decimals - d.exponent);
  Decimal r;
  r.negative = d.negative;
  r.exponent = -decimals;
  // When drop equals the digit count, nothing is kept but the first dropped digit still decides.
  // So 0.00006 to four decimals rounds up to "1" at exponent -4, which is 0.0001, while an exact
  // 0.00005 goes to zero under ToEven.
  if (drop > d.digits.size()) return Decimal{};  // below a tenth of the last place
  r.digits = d.digits.substr(0, d.digits.size() - drop);
  const std::string_view dropped = std::string_view(d.digits).substr(d.digits.size() - drop);
  bool up = false;
  if (dropped[0] > '5') {
    up = true;
  } else if (dropped[0] == '5') {
    const bool exactHalf = dropped.find_first_not_of('0', 1) == std::string_view::npos;
    const bool keptOdd = !r.digits.empty() && (r.digits.back() - '0') % 2 == 1;
    up = !exactHalf || half == Half::AwayFromZero || keptOdd;
  }
  if (up) {
    size_t i = r.digits.size();
    while (i > 0 && r.digits[i - 1] == '9') r.digits[--i] = '0';
    if (i == 0) {
      r.digits.insert(r.digits.begin(), '1');
    } else {
      ++r.digits[i - 1];
    }
  }
  normalize(r);
  return r;
}

std::string IntegerPart(const Decimal& d) {
  const int intLen = static_cast<int>(d.digits.size()) + d.exponent;
  if (intLen <= 0) return {};
  if (d.exponent >= 0) return d.digits + std::string(static_cast<size_t>(d.exponent), '0');
  // "12345" with exponent -2 gives "123"; a value with no integer digits gives an empty text, not
  // "0".
  return d.digits.substr(0, static_cast<size_t>(intLen));
}

std::string FractionPart(const Decimal& d, int decimals) {
  if (decimals <= 0) return {};
  std::string frac;
  const int intLen = static_cast<int>(d.digits.size()) + d.exponent;
  if (d.exponent < 0) {
    // "5" with exponent -3 gives "005", and the text is then padded or cut to the requested
    // decimals without rounding.
    if (intLen < 0) frac.assign(static_cast<size_t>(-intLen), '0');
    frac += intLen > 0 ? d.digits.substr(static_cast<size_t>(intLen)) : d.digits;
  }
  frac.resize(static_cast<size_t>(decimals), '0');
  return frac;
}

double ToDouble(const Decimal& d) {
  if (d.IsZero()) return 0.0;
  const std::string text = d.digits + "e" + std::to_string(d.exponent);
  double v = 0;
  auto [end, ec] = std::from_chars(text.data(), text.data() + text.size(), v);
  // from_chars does not depend on the locale. An out-of-range result becomes HUGE_VAL or zero,
  // according to the value's magnitude.
  if (ec == std::errc::result_out_of_range) {
    const bool huge = static_cast<int>(d.digits.size()) + d.exponent > 0;
    v = huge ? HUGE_VAL : 0.0;
  }
  return d.negative ? -v : v;
}

}  // namespace vb::detail
