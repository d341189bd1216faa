/*
 * Parses, validates, formats and converts the calendar dates that date columns store as text.
 * ParseIsoDate and ParseDmyDate first trim the text and read its date part with readNumber. They
 * then pass the rest to readTime and accept the result only when IsValidDate passes. DayNumber and
 * FromDayNumber map dates to and from a day count in which 1970-01-01 is day 0. ToVbDate and
 * FromVbDate build on that count to convert to and from the vb::Date serial, whose day 0 is
 * 1899-12-30.
 */
#include "platform/db/sql_dates.h"

#include <cmath>
#include <cstdio>

namespace db {
namespace {

bool isDigit(char c) { return c >= '0' && c <= '9'; }

// Reads 1..maxDigits digits at i.
std::optional<int> readNumber(std::string_view s, size_t& i, size_t minDigits, size_t maxDigits) {
  // Reads at most maxDigits digits and fails when fewer than minDigits were read. i is left just
  // past the last digit so the caller can go on from there, e.g. "2024-03" with 4,4 gives 2024 and
  // i = 4.
  size_t start = i;
  int value = 0;
  while (i < s.size() && isDigit(s[i]) && i - start < maxDigits) value = value * 10 + (s[i++] - '0');
  if (i - start < minDigits) return std::nullopt;
  return value;
}

std::string_view trim(std::string_view s) {
  while (!s.empty() && (s.front() == ' ' || s.front() == '\t')) s.remove_prefix(1);
  while (!s.empty() && (s.back() == ' ' || s.back() == '\t')) s.remove_suffix(1);
  return s;
}

// "hh:mm[:ss[.fff]]" [AM|PM] up to the end.
bool readTime(std::string_view s, size_t i, DateParts& d) {
  while (i < s.size() && (s[i] == ' ' || s[i] == 'T')) ++i;
  // A date with nothing after it keeps the default time 00:00:00.
  if (i == s.size()) return true;
  auto h = readNumber(s, i, 1, 2);
  if (!h || i >= s.size() || s[i] != ':') return false;
  ++i;
  auto n = readNumber(s, i, 2, 2);
  if (!n) return false;
  int sec = 0;
  if (i < s.size() && s[i] == ':') {
    ++i;
    auto sv = readNumber(s, i, 2, 2);
    if (!sv) return false;
    sec = *sv;
    if (i < s.size() && s[i] == '.') {
      ++i;
      if (!readNumber(s, i, 1, 9)) return false;
    }
  }
  int hour = *h;
  while (i < s.size() && s[i] == ' ') ++i;
  // A suffix counts only when exactly two characters remain after the spaces, and it needs an hour
  // of 1..12: 12 AM becomes 0, 12 PM stays 12, 1 PM becomes 13.
  if (i + 2 == s.size()) {
    char a = static_cast<char>(s[i] | 0x20), m = static_cast<char>(s[i + 1] | 0x20);
    if ((a != 'a' && a != 'p') || m != 'm' || hour < 1 || hour > 12) return false;
    hour = hour % 12 + (a == 'p' ? 12 : 0);
    i += 2;
  }
  // Any other trailing text, including a fraction's excess digits beyond nine, makes the whole
  // literal invalid.
  if (i != s.size()) return false;
  d.hour = hour;
  d.minute = *n;
  d.second = sec;
  return d.hour < 24 && d.minute < 60 && d.second < 60;
}

}  // namespace

int DaysInMonth(int year, int month) {
  static const int days[] = {31, 28, 31, 30, 31, 30, 31, 31, 30, 31, 30, 31};
  // Leap rule: 2024 and 2000 give 29, 1900 gives 28.
  if (month == 2 && (year % 4 == 0 && (year % 100 != 0 || year % 400 == 0))) return 29;
  return days[(month - 1) % 12];
}

bool IsValidDate(const DateParts& d) {
  return d.year >= 1 && d.year <= 9999 && d.month >= 1 && d.month <= 12 && d.day >= 1 &&
         d.day <= DaysInMonth(d.year, d.month) && d.hour >= 0 && d.hour < 24 && d.minute >= 0 &&
         d.minute < 60 && d.second >= 0 && d.second < 60;
}

std::string FormatStoredDate(const DateParts& d) {
  char buf[32];
  std::snprintf(buf, sizeof buf, "%04d-%02d-%02d %02d:%02d:%02d", d.year, d.month, d.day, d.hour,
                d.minute, d.second);
  return buf;
}

std::optional<DateParts> ParseIsoDate(std::string_view text) {
  std::string_view s = trim(text);
  DateParts d;
  size_t i = 0;
  // The year is always exactly four digits; a dash selects "yyyy-m-d", otherwise eight digits such
  // as "20240131" are read as yyyymmdd.
  auto y = readNumber(s, i, 4, 4);
  if (!y) return std::nullopt;
  if (i < s.size() && s[i] == '-') {
    ++i;
    auto m = readNumber(s, i, 1, 2);
    if (!m || i >= s.size() || s[i] != '-') return std::nullopt;
    ++i;
    auto dd = readNumber(s, i, 1, 2);
    if (!dd) return std::nullopt;
    d.month = *m;
    d.day = *dd;
  } else {
    auto m = readNumber(s, i, 2, 2);
    auto dd = m ? readNumber(s, i, 2, 2) : std::nullopt;
    if (!dd) return std::nullopt;
    d.month = *m;
    d.day = *dd;
  }
  d.year = *y;
  // Only a space or "T" may separate the date from a time.
  if (i < s.size() && s[i] != ' ' && s[i] != 'T') return std::nullopt;
  if (!readTime(s, i, d) || !IsValidDate(d)) return std::nullopt;
  return d;
}

std::optional<DateParts> ParseDmyDate(std::string_view text, bool monthFirst) {
  std::string_view s = trim(text);
  size_t i = 0;
  auto a = readNumber(s, i, 1, 2);
  if (!a || i >= s.size()) return std::nullopt;
  char sep = s[i];
  if (sep != '/' && sep != '-' && sep != '.') return std::nullopt;
  ++i;
  auto b = readNumber(s, i, 1, 2);
  if (!b || i >= s.size() || s[i] != sep) return std::nullopt;
  ++i;
  size_t yearStart = i;
  auto y = readNumber(s, i, 2, 4);
  // Years of three digits are rejected; one digit fails the two-digit minimum.
  if (!y || (i - yearStart) == 3) return std::nullopt;
  DateParts d;
  // "05/03/49" gives 2049 and "05/03/50" gives 1950; a four-digit year is taken as written.
  d.year = (i - yearStart) == 2 ? (*y < 50 ? 2000 + *y : 1900 + *y) : *y;
  d.day = monthFirst ? *b : *a;
  d.month = monthFirst ? *a : *b;
  if (i < s.size() && s[i] != ' ') return std::nullopt;
  if (!readTime(s, i, d) || !IsValidDate(d)) return std::nullopt;
  return d;
}

std::optional<DateParts> ParseDateLiteral(std::string_view text) {
  if (auto d = ParseIsoDate(text)) return d;
  return ParseDmyDate(text);
}

bool LooksLikeStoredDate(std::string_view s) {
  // Either exactly 19 characters, or a "." at position 19 followed by at least one digit;
  // "2024-01-01 00:00:00." of 20 characters fails.
  if (s.size() != 19 && !(s.size() > 20 && s[19] == '.')) return false;
  for (size_t i = 0; i < 19; ++i) {
    char c = s[i];
    bool ok = (i == 4 || i == 7) ? c == '-' : i == 10 ? c == ' ' : (i == 13 || i == 16) ? c == ':' : isDigit(c);
    if (!ok) return false;
  }
  for (size_t i = 20; i < s.size(); ++i)
    if (!isDigit(s[i])) return false;
  return true;
}

long long DayNumber(int y, int m, int d) {
  // days from civil (proleptic Gregorian), 0 = 1970-01-01
  y -= m <= 2;
  // Floor division by 400 so negative years land in the right era; the year is counted from March
  // so February 29 is the last day of a year. DayNumber(1970,1,1): y=1969, era=4, yoe=369,
  // doy=306, doe=135080, 584388+135080-719468 = 0.
  const long long era = (y >= 0 ? y : y - 399) / 400;
  const unsigned yoe = static_cast<unsigned>(y - era * 400);
  const unsigned doy = (153 * (m + (m > 2 ? -3 : 9)) + 2) / 5 + d - 1;
  const unsigned doe = yoe * 365 + yoe / 4 - yoe / 100 + doy;
  return era * 146097 + static_cast<long long>(doe) - 719468;
}

DateParts FromDayNumber(long long z) {
  // Inverse of DayNumber: shifts the count so that day 0 is 0000-03-01, splits it into 400-year
  // eras and rebuilds year, month and day from a March-based year.
  z += 719468;
  const long long era = (z >= 0 ? z : z - 146096) / 146097;
  const unsigned doe = static_cast<unsigned>(z - era * 146097);
  const unsigned yoe = (doe - doe / 1460 + doe / 36524 - doe / 146096) / 365;
  const long long y = static_cast<long long>(yoe) + era * 400;
  const unsigned doy = doe - (365 * yoe + yoe / 4 - yoe / 100);
  const unsigned mp = (5 * doy + 2) / 153;
  DateParts d;
  d.day = static_cast<int>(doy - (153 * mp + 2) / 5 + 1);
  d.month = static_cast<int>(mp < 10 ? mp + 3 : mp - 9);
  d.year = static_cast<int>(y + (d.month <= 2));
  return d;
}

vb::Date ToVbDate(const DateParts& d) {
  // Day number of serial 0, computed once.
  static const long long base = DayNumber(1899, 12, 30);
  double days = static_cast<double>(DayNumber(d.year, d.month, d.day) - base);
  double time = (d.hour * 3600 + d.minute * 60 + d.second) / 86400.0;
  // Negative serials carry the time as a magnitude further from zero: 1899-12-29 12:00 gives -1 -
  // 0.5 = -1.5.
  return vb::Date(days >= 0 ? days + time : days - time);
}

DateParts FromVbDate(vb::Date date) {
  static const long long base = DayNumber(1899, 12, 30);
  double serial = date.Serial();
  double whole = std::trunc(serial);
  double fraction = std::fabs(serial - whole);
  // The fraction is rounded to whole seconds; when it rounds up to a full day the day moves one
  // further away from zero, so -1.5 becomes day -1 at 12:00:00.
  long long seconds = std::llround(fraction * 86400.0);
  if (seconds >= 86400) {
    seconds -= 86400;
    whole += serial >= 0 ? 1 : -1;
  }
  DateParts d = FromDayNumber(static_cast<long long>(whole) + base);
  d.hour = static_cast<int>(seconds / 3600);
  d.minute = static_cast<int>(seconds / 60 % 60);
  d.second = static_cast<int>(seconds % 60);
  return d;
}

}  // namespace db
