/*
 * Helpers for building demo data: a seeded generator whose output depends only on the seed, a
 * calendar day that converts to and from a count of days since 1970-01-01, and formatters for
 * stored dates, filled fields and tax numbers with a check digit. Day::Plus and Weekday work only
 * because Serial and FromSerial are inverses of each other.
 */
#include "demo_support.h"

#include <cstdio>
#include <tuple>

namespace dbadmin {

uint64_t Random::Next() {
  uint64_t z = (state_ += 0x9E3779B97F4A7C15ull);
  z = (z ^ (z >> 30)) * 0xBF58476D1CE4E5B9ull;
  z = (z ^ (z >> 27)) * 0x94D049BB133111EBull;
  return z ^ (z >> 31);
}

int Random::Int(int lo, int hi) {
  // Int(1, 6) gives 1 + Next() % 6, so every result lies from 1 through 6.
  const uint64_t span = static_cast<uint64_t>(hi - lo) + 1;
  return lo + static_cast<int>(Next() % span);
}

// Civil-calendar conversions after H. Hinnant's days_from_civil / civil_from_days.
int64_t Day::Serial() const {
  const int y = year - (month <= 2 ? 1 : 0);
  const int64_t era = (y >= 0 ? y : y - 399) / 400;
  const unsigned yoe = static_cast<unsigned>(y - era * 400);
  const unsigned doy = (153 * (month + (month > 2 ? -3 : 9)) + 2) / 5 + day - 1;
  const unsigned doe = yoe * 365 + yoe / 4 - yoe / 100 + doy;
  // Trace for 1970-01-01: January counts in the previous year, so y = 1969, era = 4, yoe = 369,
  // doy = 306 and doe = 135080, and 4 * 146097 + 135080 - 719468 = 0.
  return era * 146097 + static_cast<int64_t>(doe) - 719468;
}

Day Day::FromSerial(int64_t serial) {
  serial += 719468;
  const int64_t era = (serial >= 0 ? serial : serial - 146096) / 146097;
  const unsigned doe = static_cast<unsigned>(serial - era * 146097);
  const unsigned yoe = (doe - doe / 1460 + doe / 36524 - doe / 146096) / 365;
  const unsigned doy = doe - (365 * yoe + yoe / 4 - yoe / 100);
  const unsigned mp = (5 * doy + 2) / 153;
  Day d;
  d.day = static_cast<int>(doy - (153 * mp + 2) / 5 + 1);
  d.month = static_cast<int>(mp < 10 ? mp + 3 : mp - 9);
  d.year = static_cast<int>(static_cast<int64_t>(yoe) + era * 400 + (d.month <= 2 ? 1 : 0));
  return d;
}

int Day::Weekday() const {
  const int64_t s = Serial();
  // Serial 0 gives 4, a Thursday. C++ % keeps the sign of a negative serial, so the second branch
  // shifts the result back into range: -5 gives 0 + 6 = 6, a Saturday, and -6 gives -1 + 6 = 5, a
  // Friday.
  return static_cast<int>(s >= -4 ? (s + 4) % 7 : (s + 5) % 7 + 6);
}

std::string Day::Iso(int hour, int minute, int second) const {
  char text[32];
  std::snprintf(text, sizeof text, "%04d-%02d-%02d %02d:%02d:%02d", year, month, day, hour, minute, second);
  return text;
}

bool operator<(const Day& a, const Day& b) {
  return std::tie(a.year, a.month, a.day) < std::tie(b.year, b.month, b.day);
}

std::string ZeroFill(int64_t value, int width) {
  char text[32];
  std::snprintf(text, sizeof text, "%0*lld", width, static_cast<long long>(value));
  return text;
}

std::string BlankFill(const std::string& text, size_t width) {
  if (text.size() >= width) return text;
  // At width 5, "42" becomes "   42" and "AB" becomes "AB   ". An empty text counts as not digits,
  // so it becomes all blanks.
  const bool digits = !text.empty() && text.find_first_not_of("0123456789") == std::string::npos;
  const std::string blanks(width - text.size(), ' ');
  return digits ? blanks + text : text + blanks;
}

std::string Cuit(int prefix, int number) {
  const std::string digits = ZeroFill(prefix, 2) + ZeroFill(number, 8);
  static const int weights[10] = {5, 4, 3, 2, 7, 6, 5, 4, 3, 2};
  int sum = 0;
  for (int i = 0; i < 10; ++i) sum += (digits[static_cast<size_t>(i)] - '0') * weights[i];
  // Prefix 20 with number 12345678 sums to 148, and 148 % 11 = 5, so the check is 6 and the result
  // is 20-12345678-6.
  int check = 11 - sum % 11;
  if (check == 11) check = 0;
  if (check == 10) return {};
  return digits.substr(0, 2) + "-" + digits.substr(2) + "-" + std::to_string(check);
}

}  // namespace dbadmin
