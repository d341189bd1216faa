/*
 * Checks vb::Date, a double counting days from 30 December 1899 with the time of day as the
 * fraction. The cases cover DateSerial and TimeSerial rollover, reading date parts, how serials
 * before day 0 carry their time, DateAdd and DateDiff per interval code, the text forms ParseDate
 * accepts or refuses, and the replaceable clock behind Now, Today and TimeNow. The helper at
 * builds a moment by adding seconds to a DateSerial day.
 */
#include "platform/vb/date.h"

#include <gtest/gtest.h>

#include <functional>
#include <string>
#include <vector>

#include "platform/vb/error.h"

namespace {

using vb::Date;
using vb::DateSerial;
using vb::TimeSerial;

int errorOf(const std::function<void()>& f) {
  try {
    f();
  } catch (const vb::Error& e) {
    return e.Number();
  }
  return 0;
}

// The seconds are added to the midnight serial, so at(2024, 1, 1, 18) is 45292 + 18/24 = 45292.75.
Date at(int y, int mo, int d, int h = 0, int mi = 0, int s = 0) {
  return vb::DateAdd("s", h * 3600 + mi * 60 + s, DateSerial(y, mo, d));
}

TEST(Date, SerialsCountDaysFrom30December1899) {
  EXPECT_EQ(DateSerial(1899, 12, 30).Serial(), 0);
  // Day 0 is 30 December and day 1 is 31 December 1899, so 1 January 1900 is day 2.
  EXPECT_EQ(DateSerial(1900, 1, 1).Serial(), 2);
  EXPECT_EQ(DateSerial(2000, 1, 1).Serial(), 36526);
  EXPECT_EQ(DateSerial(2024, 1, 1).Serial(), 45292);
  // 10:30 is 10.5 / 24 = 0.4375, which a double holds exactly, so comparing with equality is
  // sound.
  EXPECT_EQ(TimeSerial(10, 30, 0).Serial(), 0.4375);
  EXPECT_EQ(at(2024, 1, 1, 18).Serial(), 45292.75);
}

TEST(Date, DateSerialRollsOverAsTheRuntime) {
  struct Case {
    const char* name;
    Date got;
    Date want;
  };
  // Out-of-range parts carry into the next field. Month 0 is December of the year before, month -1
  // is November, and day 0 is the last day of the previous month (29 February in leap 2024). Years
  // 24 and 95 map to 2024 and 1995. TimeSerial(25, 0, 0) is 1 + 1/24, which is day 1 at 01:00.
  const std::vector<Case> cases = {
      {"month 13", DateSerial(2024, 13, 1), DateSerial(2025, 1, 1)},
      {"month 0", DateSerial(2024, 0, 1), DateSerial(2023, 12, 1)},
      {"month -1", DateSerial(2024, -1, 15), DateSerial(2023, 11, 15)},
      {"day 0", DateSerial(2024, 3, 0), DateSerial(2024, 2, 29)},
      {"day 32", DateSerial(2023, 12, 32), DateSerial(2024, 1, 1)},
      {"two-digit year 24", DateSerial(24, 1, 1), DateSerial(2024, 1, 1)},
      {"two-digit year 95", DateSerial(95, 1, 1), DateSerial(1995, 1, 1)},
      {"hour 25", TimeSerial(25, 0, 0), at(1899, 12, 31, 1)},
      {"minute 90", TimeSerial(0, 90, 0), TimeSerial(1, 30, 0)},
  };
  for (const auto& c : cases) EXPECT_EQ(c.got, c.want) << c.name;
  EXPECT_EQ(errorOf([] { DateSerial(10000, 1, 1); }), vb::err::InvalidCall);
}

TEST(Date, PartsOfADate) {
  const Date d = at(2024, 2, 29, 23, 59, 59);
  EXPECT_EQ(vb::Year(d), 2024);
  EXPECT_EQ(vb::Month(d), 2);
  EXPECT_EQ(vb::Day(d), 29);
  EXPECT_EQ(vb::Hour(d), 23);
  EXPECT_EQ(vb::Minute(d), 59);
  EXPECT_EQ(vb::Second(d), 59);
  EXPECT_EQ(vb::Weekday(d), 5);  // Thursday
  EXPECT_EQ(vb::Weekday(DateSerial(2024, 1, 7)), 1);  // Sunday
  // Weekday numbers run from Sunday as 1, so day 0, a Saturday, is 7.
  EXPECT_EQ(vb::Weekday(Date(0)), 7);                  // 30/12/1899 was a Saturday
  // A time a hair below a whole second reads as that second.
  EXPECT_EQ(vb::Second(Date(TimeSerial(10, 0, 1).Serial() - 1e-9)), 1);
}

// At -1.25 the whole part, -1 (29 December), is the day and the .25 is the time of day, 06:00,
// counted away from zero. Taking the floor would instead give 28 December at 18:00. Adding 18
// hours therefore lands on 30 December at midnight, serial 0. DateDiff from 29 December 06:00 to
// 30 December 06:00 counts 24 hours.
TEST(Date, BeforeTheEpochTheTimeCountsAwayFromZero) {
  const Date d(-1.25);
  EXPECT_EQ(vb::Day(d), 29);
  EXPECT_EQ(vb::Month(d), 12);
  EXPECT_EQ(vb::Year(d), 1899);
  EXPECT_EQ(vb::Hour(d), 6);
  EXPECT_EQ(vb::DateAdd("h", 6, DateSerial(1899, 12, 29)).Serial(), -1.25);
  EXPECT_EQ(vb::DateAdd("h", 18, Date(-1.25)), Date(0));
  EXPECT_EQ(vb::Hour(Date(-0.5)), 12);  // day 0 either way
  EXPECT_EQ(vb::DateDiff("h", Date(-1.25), Date(0.25)), 24);
}

TEST(Date, DateAddKeepsTheDayInsideTheMonth) {
  struct Case {
    const char* interval;
    double number;
    Date from;
    Date want;
  };
  // Month, quarter and year steps clamp to the last day of the target month, so 31 January + 1
  // month is 29 February 2024. "y" and "w" step by days like "d", "ww" steps by weeks, and the
  // upper-case "M" works like "m" and keeps the time.
  const std::vector<Case> cases = {
      {"m", 1, DateSerial(2024, 1, 31), DateSerial(2024, 2, 29)},
      {"m", -1, DateSerial(2024, 3, 31), DateSerial(2024, 2, 29)},
      {"yyyy", 1, DateSerial(2024, 2, 29), DateSerial(2025, 2, 28)},
      {"q", 1, DateSerial(2023, 11, 30), DateSerial(2024, 2, 29)},
      {"d", -1, DateSerial(2024, 3, 1), DateSerial(2024, 2, 29)},
      {"y", 1, DateSerial(2024, 12, 31), DateSerial(2025, 1, 1)},
      {"w", 1, DateSerial(2024, 1, 1), DateSerial(2024, 1, 2)},
      {"ww", 2, DateSerial(2024, 1, 1), DateSerial(2024, 1, 15)},
      {"h", 25, at(2024, 1, 1, 10), at(2024, 1, 2, 11)},
      {"n", -30, at(2024, 1, 1, 0, 10), at(2023, 12, 31, 23, 40)},
      {"s", 59, at(2024, 1, 1, 23, 59, 1), at(2024, 1, 2)},
      {"M", 1, at(2024, 1, 31, 8), at(2024, 2, 29, 8)},
  };
  for (const auto& c : cases) {
    EXPECT_EQ(vb::DateAdd(c.interval, c.number, c.from), c.want) << c.interval << " " << c.number;
  }
  EXPECT_EQ(errorOf([] { vb::DateAdd("x", 1, Date(0)); }), vb::err::InvalidCall);
  // 2024 + 8000 would pass year 9999, so it raises InvalidCall, as DateSerial(10000, 1, 1) does.
  EXPECT_EQ(errorOf([] { vb::DateAdd("yyyy", 8000, DateSerial(2024, 1, 1)); }), vb::err::InvalidCall);
}

TEST(Date, DateDiffCountsBoundariesCrossed) {
  struct Case {
    const char* interval;
    Date from;
    Date to;
    int64_t want;
  };
  // DateDiff counts boundaries crossed rather than elapsed time: 23:59 to 00:01 is one day, and 31
  // December to 1 January is one year. The result is negative when the end comes first. "w" counts
  // whole seven-day spans, so six days give 0, while "ww" counts Sundays crossed, so Saturday to
  // Sunday is 1.
  const std::vector<Case> cases = {
      {"d", at(2023, 12, 31, 23, 59), at(2024, 1, 1, 0, 1), 1},
      {"d", DateSerial(2024, 3, 1), DateSerial(2024, 2, 1), -29},
      {"yyyy", DateSerial(2023, 12, 31), DateSerial(2024, 1, 1), 1},
      {"m", DateSerial(2024, 1, 31), DateSerial(2024, 2, 1), 1},
      {"q", DateSerial(2024, 3, 31), DateSerial(2024, 4, 1), 1},
      {"h", at(2024, 1, 1, 10, 59), at(2024, 1, 1, 11, 1), 1},
      {"h", at(2024, 1, 1, 10, 0), at(2024, 1, 1, 10, 59), 0},
      {"n", at(2024, 1, 1, 10, 0, 59), at(2024, 1, 1, 10, 1, 0), 1},
      {"s", at(2024, 1, 1), at(2024, 1, 2), 86400},
      {"w", DateSerial(2024, 1, 1), DateSerial(2024, 1, 7), 0},
      {"w", DateSerial(2024, 1, 1), DateSerial(2024, 1, 8), 1},
      {"ww", DateSerial(2024, 1, 6), DateSerial(2024, 1, 7), 1},  // Saturday to Sunday
  };
  for (const auto& c : cases) {
    EXPECT_EQ(vb::DateDiff(c.interval, c.from, c.to), c.want)
        << c.interval << " " << c.from.Serial() << " " << c.to.Serial();
  }
}

TEST(Date, ParseDateReadsTheSystemsForms) {
  struct Case {
    std::string text;
    Date want;
  };
  // Day comes before month, and "/", "-" and "." all separate the parts. A two-digit year 00 to 29
  // means 20xx and 30 to 99 means 19xx. Surrounding spaces are trimmed. The ISO form yyyy-mm-dd
  // may take a time after a space or "T", with optional fractional seconds.
  const std::vector<Case> cases = {
      {"15/01/2024", DateSerial(2024, 1, 15)},
      {"15/01/24", DateSerial(2024, 1, 15)},
      {"1/2/00", DateSerial(2000, 2, 1)},
      {"15/01/29", DateSerial(2029, 1, 15)},
      {"15/01/30", DateSerial(1930, 1, 15)},
      {"15/01/99", DateSerial(1999, 1, 15)},
      {"5-1-2024", DateSerial(2024, 1, 5)},
      {"05.01.2024", DateSerial(2024, 1, 5)},
      {"29/02/2024", DateSerial(2024, 2, 29)},
      {"  15/01/2024  ", DateSerial(2024, 1, 15)},
      {"15/01/2024 10:30", at(2024, 1, 15, 10, 30)},
      {"15/01/24 9:05:07", at(2024, 1, 15, 9, 5, 7)},
      {"10:30", TimeSerial(10, 30, 0)},
      {"23:59:59", TimeSerial(23, 59, 59)},
      {"2024-01-15", DateSerial(2024, 1, 15)},
      {"2024-01-15 10:30:00", at(2024, 1, 15, 10, 30)},
      {"2024-01-15T10:30:00", at(2024, 1, 15, 10, 30)},
      {"2024-01-15 10:30:00.000", at(2024, 1, 15, 10, 30)},
  };
  for (const auto& c : cases) {
    const auto d = vb::ParseDate(c.text);
    ASSERT_TRUE(d.has_value()) << c.text;
    EXPECT_EQ(*d, c.want) << c.text;
  }
}

TEST(Date, ParseDateRefusesWhatIsNoDate) {
  // Refused: impossible days such as 31/02 and 29/02 of a non-leap year, a zero day or month, a
  // missing or three-digit year, a three-digit day, trailing text, hour 25 or minute 60, "T" after
  // a day-first date, a bare number, and a comma decimal.
  for (const std::string text :
       {"", "abc", "31/02/2024", "29/02/2023", "15/13/2024", "00/01/2024", "15/00/2024",
        "15/01", "15/01/2024x", "15/01/2024 25:00", "15/01/2024 10:60", "2024-02-30",
        "15/01/202", "123/01/2024", "15/01/2024T10:30", "1234", "12,5"}) {
    EXPECT_FALSE(vb::ParseDate(text).has_value()) << text;
  }
}

TEST(Date, TheClockCanBeSet) {
  // The clock is shared state, so Now, Today and TimeNow all read the installed function. Today
  // keeps only the day and TimeNow only the fraction. Passing an empty function puts the real
  // clock back, which later tests rely on. The last check can only bound that clock from below.
  vb::SetClock([] { return at(2024, 5, 17, 14, 45, 30); });
  EXPECT_EQ(vb::Now(), at(2024, 5, 17, 14, 45, 30));
  EXPECT_EQ(vb::Today(), DateSerial(2024, 5, 17));
  EXPECT_EQ(vb::TimeNow(), TimeSerial(14, 45, 30));
  vb::SetClock({});
  EXPECT_GT(vb::Now().Serial(), DateSerial(2020, 1, 1).Serial());
}

}  // namespace
