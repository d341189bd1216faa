#pragma once

#include <optional>
#include <string>
#include <string_view>

#include "platform/vb/date.h"

namespace db {

// A calendar date and time as the database stores it.
struct DateParts {
  int year = 1900;
  int month = 1;
  int day = 1;
  int hour = 0;
  int minute = 0;
  int second = 0;
};

// Date columns hold ISO text "yyyy-mm-dd hh:mm:ss", always with the time, so
// that text order is date order and the sqlite3 tool shows them plainly.
std::string FormatStoredDate(const DateParts& d);

// "yyyy-mm-dd[ hh:mm[:ss[.fff]]]" (also with "T"), or "yyyymmdd[ hh:mm[:ss]]".
std::optional<DateParts> ParseIsoDate(std::string_view text);
// "dd/mm/yyyy[ hh:mm[:ss]]" and "dd/mm/yy[ hh:mm[:ss]]" ("-" and "." also
// separate the date); two-digit years 00-49 are 2000s, 50-99 1900s, as the
// server reads them. monthFirst reads "mm/dd/yyyy".
std::optional<DateParts> ParseDmyDate(std::string_view text, bool monthFirst = false);
// What the server accepts as a date literal: ISO, unseparated or day-first.
std::optional<DateParts> ParseDateLiteral(std::string_view text);
// Exactly the stored form (19 characters, optionally with ".fff").
bool LooksLikeStoredDate(std::string_view text);

bool IsValidDate(const DateParts& d);
vb::Date ToVbDate(const DateParts& d);
DateParts FromVbDate(vb::Date date);
// Days since 01/01/0001 style counter used for date arithmetic.
long long DayNumber(int year, int month, int day);
DateParts FromDayNumber(long long days);
int DaysInMonth(int year, int month);

}  // namespace db
