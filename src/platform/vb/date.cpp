/*
 * Dates are serials of days since 30/12/1899, and every calculation turns them into whole seconds
 * since that midnight with toSeconds. It then works on day numbers and seconds of the day with
 * floor division, and turns the result back with fromSeconds, which raises InvalidCall outside the
 * years 100-9999. Calendar dates map to day numbers through era-based civil algorithms shifted by
 * kEpochFromUnix. Now reads a replaceable clock before the machine's local time. ParseDate trims
 * the text and walks it field by field with DateReader.
 */
#include "platform/vb/date.h"

#include <algorithm>
#include <chrono>
#include <cmath>
#include <ctime>
#include <string_view>

#include "platform/vb/error.h"
#include "platform/vb/regional.h"
#include "platform/vb/text.h"

namespace vb {

namespace {

constexpr int64_t kSecondsPerDay = 86400;
// Day numbers of 1 January 100 and 31 December 9999, the runtime's range.
constexpr int64_t kFirstDay = -657434;
constexpr int64_t kLastDay = 2958465;
// 30/12/1899 counted from 01/01/1970.
constexpr int64_t kEpochFromUnix = -25569;

struct Civil {
  int64_t year;
  int month;
  int day;
};

// Days of a proleptic Gregorian date since 01/01/1970 (H. Hinnant's algorithm).
int64_t daysFromCivil(int64_t y, int m, int d) {
  // January and February count as months 13 and 14 of the previous year, so the leap day falls at
  // the end of the shifted year and doy counts from 1 March.
  y -= m <= 2;
  const int64_t era = (y >= 0 ? y : y - 399) / 400;
  const int64_t yoe = y - era * 400;
  const int64_t doy = (153 * (m + (m > 2 ? -3 : 9)) + 2) / 5 + d - 1;
  const int64_t doe = yoe * 365 + yoe / 4 - yoe / 100 + doy;
  return era * 146097 + doe - 719468;
}

Civil civilFromDays(int64_t z) {
  z += 719468;
  const int64_t era = (z >= 0 ? z : z - 146096) / 146097;
  const int64_t doe = z - era * 146097;
  const int64_t yoe = (doe - doe / 1460 + doe / 36524 - doe / 146096) / 365;
  const int64_t doy = doe - (365 * yoe + yoe / 4 - yoe / 100);
  const int64_t mp = (5 * doy + 2) / 153;
  const int d = static_cast<int>(doy - (153 * mp + 2) / 5 + 1);
  const int m = static_cast<int>(mp < 10 ? mp + 3 : mp - 9);
  return {yoe + era * 400 + (m <= 2), m, d};
}

// Day 0 is 30/12/1899: daysFromCivil gives -25569 for it, and subtracting kEpochFromUnix makes 0.
int64_t dayNumber(int64_t y, int m, int d) { return daysFromCivil(y, m, d) - kEpochFromUnix; }
Civil civil(int64_t day) { return civilFromDays(day + kEpochFromUnix); }

// floorDiv(-1, 86400) is -1 and floorMod(-1, 86400) is 86399, so one second before day 0 falls on
// day -1 at 23:59:59 instead of being truncated toward zero.
int64_t floorDiv(int64_t a, int64_t b) { return a / b - ((a % b != 0) && ((a < 0) != (b < 0))); }
int64_t floorMod(int64_t a, int64_t b) { return a - floorDiv(a, b) * b; }

bool isLeap(int64_t y) { return (y % 4 == 0 && y % 100 != 0) || y % 400 == 0; }
int daysInMonth(int64_t y, int m) {
  static constexpr int days[] = {31, 28, 31, 30, 31, 30, 31, 31, 30, 31, 30, 31};
  return m == 2 && isLeap(y) ? 29 : days[m - 1];
}

// A moment as whole seconds since 30/12/1899 00:00. Before that day the serial
// keeps the day in its whole part and counts the time away from zero
// (-1.25 is 29/12/1899 06:00), so the time is read from the fraction's size.
int64_t toSeconds(Date d) {
  const double serial = d.Serial();
  const double whole = std::trunc(serial);
  const double fraction = std::fabs(serial - whole);
  // For -1.25, whole is -1 and fraction is 0.25, so the result is -86400 + 21600 = -64800, which
  // floor division reads as day -1 at 06:00.
  return static_cast<int64_t>(whole) * kSecondsPerDay +
         std::llround(fraction * kSecondsPerDay);
}

Date fromSeconds(int64_t seconds) {
  const int64_t day = floorDiv(seconds, kSecondsPerDay);
  if (day < kFirstDay || day > kLastDay) Raise(err::InvalidCall);
  const double fraction = static_cast<double>(floorMod(seconds, kSecondsPerDay)) / kSecondsPerDay;
  // A negative day subtracts the fraction, so -64800 seconds become -1.25 again, mirroring
  // toSeconds.
  return Date(day >= 0 ? static_cast<double>(day) + fraction : static_cast<double>(day) - fraction);
}

int64_t dayOf(Date d) { return floorDiv(toSeconds(d), kSecondsPerDay); }
int64_t secondOfDay(Date d) { return floorMod(toSeconds(d), kSecondsPerDay); }

// Whole number of an interval count, as the runtime rounds it.
int64_t wholeCount(double number) {
  // The bound keeps the count below 2^53 and well inside int64. nearbyint uses the current
  // rounding mode, which by default sends halves to even, so 2.5 gives 2.
  if (!std::isfinite(number) || std::fabs(number) > 9.0e15) Raise(err::InvalidCall);
  return static_cast<int64_t>(std::nearbyint(number));
}

Date addMonths(Date d, int64_t months) {
  const Civil c = civil(dayOf(d));
  const int64_t total = c.year * 12 + (c.month - 1) + months;
  const int64_t year = floorDiv(total, 12);
  const int month = static_cast<int>(floorMod(total, 12)) + 1;
  if (year < 100 || year > 9999) Raise(err::InvalidCall);
  // The day is clamped to the target month, so 31/01/2024 plus one month is 29/02/2024, and the
  // time of day is carried over unchanged.
  const int day = std::min(c.day, daysInMonth(year, month));
  return fromSeconds(dayNumber(year, month, day) * kSecondsPerDay + secondOfDay(d));
}

// First day (Sunday) of the week that holds the day.
int64_t weekStart(int64_t day) { return day - floorMod(day + 6, 7); }

std::function<Date()>& clock() {
  // It stays empty until SetClock stores a function; while it is empty, Now reads the machine
  // clock.
  static std::function<Date()> fn;
  return fn;
}

Date machineNow() {
  const std::time_t t = std::time(nullptr);
  std::tm local{};
  localtime_r(&t, &local);
  const int64_t day = dayNumber(local.tm_year + 1900, local.tm_mon + 1, local.tm_mday);
  return fromSeconds(day * kSecondsPerDay + local.tm_hour * 3600 + local.tm_min * 60 +
                     std::min(local.tm_sec, 59));
}

// Reader of date texts: digits and separators, position by position.
class DateReader {
 public:
  explicit DateReader(std::string_view s) : s_(s) {}

  bool atEnd() const { return pos_ == s_.size(); }

  // 1 to maxDigits digits; their count goes to `count`.
  std::optional<int> number(int maxDigits, int* count = nullptr) {
    int value = 0;
    int n = 0;
    while (pos_ < s_.size() && s_[pos_] >= '0' && s_[pos_] <= '9') {
      // More digits than allowed fail the field instead of ending it, so a five-digit run never
      // reads as a year; the position stays after the digits already read.
      if (++n > maxDigits) return std::nullopt;
      value = value * 10 + (s_[pos_++] - '0');
    }
    if (n == 0) return std::nullopt;
    if (count) *count = n;
    return value;
  }

  bool dateSeparator() {
    if (pos_ < s_.size() && (s_[pos_] == '/' || s_[pos_] == '-' || s_[pos_] == '.')) {
      ++pos_;
      return true;
    }
    // literal rejects an empty text, so an empty regional separator never matches.
    return literal(Regional().DateSeparator);
  }

  bool timeSeparator() { return literal(":") || literal(Regional().TimeSeparator); }

  bool blanks() {
    const size_t start = pos_;
    while (pos_ < s_.size() && (s_[pos_] == ' ' || s_[pos_] == '\t')) ++pos_;
    return pos_ > start;
  }

  bool literal(std::string_view text) {
    if (text.empty() || s_.substr(pos_, text.size()) != text) return false;
    pos_ += text.size();
    return true;
  }

  // Whether the text starts with a time ("hh:"), leaving the position as it was.
  bool startsWithTime() {
    const size_t save = pos_;
    // "2024-01-05" fails because number(2) rejects a four-digit run, and "12/05/2024" fails on the
    // separator, so only "hh:" counts as a time.
    const bool found = number(2) && timeSeparator();
    pos_ = save;
    return found;
  }

  // "hh:mm[:ss[.fff]]" with valid parts, as seconds of the day.
  std::optional<int64_t> time() {
    const auto h = number(2);
    if (!h || !timeSeparator()) return std::nullopt;
    const auto m = number(2);
    if (!m) return std::nullopt;
    int s = 0;
    if (timeSeparator()) {
      const auto sec = number(2);
      if (!sec) return std::nullopt;
      s = *sec;
      // Fractions of a second, as servers write them, are dropped.
      if (pos_ < s_.size() && s_[pos_] == '.') {
        ++pos_;
        if (!number(9)) return std::nullopt;
      }
    }
    // Ranges are checked only after the whole time is read, so "25:00" is consumed and then
    // rejected.
    if (*h > 23 || *m > 59 || s > 59) return std::nullopt;
    return *h * 3600 + *m * 60 + s;
  }

 private:
  std::string_view s_;
  size_t pos_ = 0;
};

std::string_view trimBlanks(std::string_view s) {
  const size_t first = s.find_first_not_of(" \t");
  if (first == std::string_view::npos) return {};
  return s.substr(first, s.find_last_not_of(" \t") - first + 1);
}

}  // namespace

void SetClock(std::function<Date()> fn) { clock() = std::move(fn); }

Date Now() { return clock() ? clock()() : machineNow(); }
// The time is dropped with floor division, so a moment before 30/12/1899 still goes to its own
// midnight.
Date Today() { return fromSeconds(dayOf(Now()) * kSecondsPerDay); }
Date TimeNow() { return fromSeconds(secondOfDay(Now())); }

Date DateSerial(int year, int month, int day) {
  // Two-digit years are read as the runtime reads them.
  if (year >= 0 && year <= 29) year += 2000;
  // 0-29 become the 2000s and 30-99 the 1900s, as in ParseDate; other years are kept as given.
  if (year >= 30 && year <= 99) year += 1900;
  const int64_t months = static_cast<int64_t>(year) * 12 + (month - 1);
  const int64_t y = floorDiv(months, 12);
  const int m = static_cast<int>(floorMod(months, 12)) + 1;
  // Months roll over through floor division and days through plain addition, so DateSerial(2024,
  // 3, 0) is the day before 01/03/2024, 29/02/2024.
  return fromSeconds((dayNumber(y, m, 1) + day - 1) * kSecondsPerDay);
}

Date TimeSerial(int hour, int minute, int second) {
  // Out-of-range parts roll into the date: TimeSerial(25, 0, 0) is 90000 seconds, day 1 at 01:00.
  return fromSeconds(static_cast<int64_t>(hour) * 3600 + static_cast<int64_t>(minute) * 60 + second);
}

int Year(Date d) { return static_cast<int>(civil(dayOf(d)).year); }
int Month(Date d) { return civil(dayOf(d)).month; }
int Day(Date d) { return civil(dayOf(d)).day; }
int Hour(Date d) { return static_cast<int>(secondOfDay(d) / 3600); }
int Minute(Date d) { return static_cast<int>(secondOfDay(d) / 60 % 60); }
int Second(Date d) { return static_cast<int>(secondOfDay(d) % 60); }
// Day 0 gives floorMod(6, 7) + 1 = 7, Saturday.
int Weekday(Date d) { return static_cast<int>(floorMod(dayOf(d) + 6, 7)) + 1; }

Date DateAdd(const std::string& interval, double number, Date d) {
  const std::string unit = LCase(interval);
  const int64_t n = wholeCount(number);
  if (unit == "yyyy") return addMonths(d, n * 12);
  if (unit == "q") return addMonths(d, n * 3);
  if (unit == "m") return addMonths(d, n);
  int64_t seconds = 0;
  // "y", "d" and "w" all add whole days.
  if (unit == "y" || unit == "d" || unit == "w") {
    seconds = kSecondsPerDay;
  } else if (unit == "ww") {
    seconds = 7 * kSecondsPerDay;
  } else if (unit == "h") {
    seconds = 3600;
  } else if (unit == "n") {
    seconds = 60;
  } else if (unit == "s") {
    seconds = 1;
  } else {
    Raise(err::InvalidCall);
  }
  // The bound is the count of units in the whole allowed range, so n * seconds cannot overflow
  // int64; fromSeconds still rejects a result outside the range.
  if (std::abs(n) > (kLastDay - kFirstDay + 1) * kSecondsPerDay / seconds) Raise(err::InvalidCall);
  return fromSeconds(toSeconds(d) + n * seconds);
}

int64_t DateDiff(const std::string& interval, Date d1, Date d2) {
  const std::string unit = LCase(interval);
  const Civil c1 = civil(dayOf(d1));
  const Civil c2 = civil(dayOf(d2));
  // Calendar units compare only year, quarter or month fields. So 31/12/2023 to 01/01/2024 is 1
  // for "yyyy" and "m", and the result is negative when d2 is earlier.
  if (unit == "yyyy") return c2.year - c1.year;
  if (unit == "q") return (c2.year * 4 + (c2.month - 1) / 3) - (c1.year * 4 + (c1.month - 1) / 3);
  if (unit == "m") return (c2.year * 12 + c2.month) - (c1.year * 12 + c1.month);
  if (unit == "y" || unit == "d") return dayOf(d2) - dayOf(d1);
  // "w" counts whole 7-day spans, truncated toward zero, while "ww" counts the Sundays crossed,
  // taken from the week starts.
  if (unit == "w") return (dayOf(d2) - dayOf(d1)) / 7;
  if (unit == "ww") return (weekStart(dayOf(d2)) - weekStart(dayOf(d1))) / 7;
  // Hours, minutes and seconds count the boundaries crossed.
  int64_t size = 0;
  if (unit == "h") {
    size = 3600;
  } else if (unit == "n") {
    size = 60;
  } else if (unit == "s") {
    size = 1;
  } else {
    Raise(err::InvalidCall);
  }
  // Floor division counts boundaries, so 10:59:59 to 11:00:00 is 1 hour, while 11:00:00 to
  // 11:59:59 is 0.
  return floorDiv(toSeconds(d2), size) - floorDiv(toSeconds(d1), size);
}

std::optional<Date> ParseDate(const std::string& text) {
  DateReader r(trimBlanks(text));
  if (r.atEnd()) return std::nullopt;
  // A time alone lands on day 0, 30/12/1899.
  if (r.startsWithTime()) {
    const auto t = r.time();
    if (!t || !r.atEnd()) return std::nullopt;
    return fromSeconds(*t);
  }
  int firstDigits = 0;
  int yearDigits = 0;
  // Four digits are allowed so that an ISO year is told apart by its digit count. Each separator
  // is checked on its own, so "12/05-2024" is read too.
  const auto a = r.number(4, &firstDigits);
  if (!a || !r.dateSeparator()) return std::nullopt;
  const auto b = r.number(2);
  if (!b || !r.dateSeparator()) return std::nullopt;
  const auto c = r.number(4, &yearDigits);
  if (!c) return std::nullopt;
  int year = 0;
  int month = *b;
  int day = 0;
  if (firstDigits == 4) {  // ISO: year first
    // After a four-digit year, the last field is the day and may have at most two digits.
    if (yearDigits > 2) return std::nullopt;
    year = *a;
    day = *c;
  } else {
    if (firstDigits > 2) return std::nullopt;
    day = *a;
    if (yearDigits <= 2) {
      // A one- or two-digit year takes the 30 pivot ("5" is 2005), four digits are kept as they
      // are, and three digits are rejected.
      year = *c < 30 ? 2000 + *c : 1900 + *c;
    } else if (yearDigits == 4) {
      year = *c;
    } else {
      return std::nullopt;
    }
  }
  // Days past the month's end, such as 30/02, are rejected here rather than rolled over as
  // DateSerial does.
  if (year < 100 || month < 1 || month > 12 || day < 1 || day > daysInMonth(year, month)) {
    return std::nullopt;
  }
  int64_t seconds = dayNumber(year, month, day) * kSecondsPerDay;
  if (!r.atEnd()) {
    // A "T" between date and time is accepted only after an ISO date; otherwise at least one blank
    // or tab must separate them.
    const bool isoT = firstDigits == 4 && r.literal("T");
    if (!isoT && !r.blanks()) return std::nullopt;
    const auto t = r.time();
    if (!t || !r.atEnd()) return std::nullopt;
    seconds += *t;
  }
  return fromSeconds(seconds);
}

}  // namespace vb
