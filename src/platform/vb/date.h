#pragma once

#include <compare>
#include <cstdint>
#include <functional>
#include <optional>
#include <string>

namespace vb {

// A date and time: days since 30/12/1899, the time of day as the fraction.
class Date {
 public:
  constexpr Date() = default;
  constexpr explicit Date(double serial) : serial_(serial) {}
  constexpr double Serial() const { return serial_; }
  friend constexpr bool operator==(Date a, Date b) = default;
  friend constexpr auto operator<=>(Date a, Date b) = default;

 private:
  double serial_ = 0;
};

// The clock that Now/Today/TimeNow read; tests may set it (empty: the machine's).
void SetClock(std::function<Date()> clock);

Date Now();
Date Today();    // the runtime's Date: today at midnight
Date TimeNow();  // the runtime's Time: the time of day on 30/12/1899

// Raises 5 when the parts are out of range (months and days roll over as the
// runtime's DateSerial does: DateSerial(2024, 13, 1) is 01/01/2025).
Date DateSerial(int year, int month, int day);
Date TimeSerial(int hour, int minute, int second);

int Year(Date d);
int Month(Date d);
int Day(Date d);
int Hour(Date d);
int Minute(Date d);
int Second(Date d);
// 1 = Sunday ... 7 = Saturday, as the runtime counts by default.
int Weekday(Date d);

// Intervals: "yyyy", "q", "m", "y", "d", "w", "ww", "h", "n", "s".
Date DateAdd(const std::string& interval, double number, Date d);
int64_t DateDiff(const std::string& interval, Date d1, Date d2);

// Reads "dd/mm/yy", "dd/mm/yyyy" (also with "-" or "."), with an optional
// "hh:mm[:ss]"; a time alone; ISO "yyyy-mm-dd[ hh:mm:ss]". Two-digit years
// 00-29 are 2000s, 30-99 1900s. Empty when the text is no date.
std::optional<Date> ParseDate(const std::string& text);

}  // namespace vb
