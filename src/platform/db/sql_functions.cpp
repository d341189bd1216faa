/*
 * Implements T-SQL built-in functions as SQLite scalar functions, and RegisterTsqlFunctions
 * installs them on a connection. Each callback reads its sqlite3_value arguments, and most return
 * NULL as soon as any argument is NULL. Failures are reported through resultServerError as
 * "[number] text" so the error mapping can recover the server's error number. Date functions turn
 * arguments into DateParts with dateOf, compute on day numbers or seconds, and return the stored
 * text form. Text functions decode UTF-8 into char32_t strings so positions and lengths count
 * characters, and zz_convert parses its target type once per statement and keeps it as SQLite
 * auxdata.
 */
#include "platform/db/sql_functions.h"

#include <sqlite3.h>

#include <cmath>
#include <cstdio>
#include <cstdlib>
#include <memory>
#include <optional>
#include <string>
#include <string_view>

#include "platform/db/schema_info.h"
#include "platform/db/sql_dates.h"
#include "platform/db/text_folding.h"
#include "platform/vb/date.h"

namespace db {
namespace {

using Args = sqlite3_value**;

std::string_view textOf(sqlite3_value* v) {
  // A NULL value gives a null pointer and so an empty view; the byte count is read after the text
  // call so it matches the UTF-8 form.
  const unsigned char* t = sqlite3_value_text(v);
  return t ? std::string_view(reinterpret_cast<const char*>(t), sqlite3_value_bytes(v))
           : std::string_view();
}

bool anyNull(int argc, Args argv) {
  for (int i = 0; i < argc; ++i)
    if (sqlite3_value_type(argv[i]) == SQLITE_NULL) return true;
  return false;
}

void resultText(sqlite3_context* ctx, const std::string& s) {
  // SQLITE_TRANSIENT makes SQLite copy the bytes, since s is usually a temporary that dies on
  // return.
  sqlite3_result_text(ctx, s.data(), static_cast<int>(s.size()), SQLITE_TRANSIENT);
}

// Server errors travel as "[native] text" so that the error mapping can number them.
void resultServerError(sqlite3_context* ctx, int native, const std::string& text) {
  // e.g. native 241 gives "[241] Error de conversión…".
  std::string message = "[" + std::to_string(native) + "] " + text;
  sqlite3_result_error(ctx, message.c_str(), static_cast<int>(message.size()));
}

void dateConversionError(sqlite3_context* ctx) {
  resultServerError(ctx, 241,
                    "Error de conversión al convertir una fecha u hora a partir de una cadena de "
                    "caracteres.");
}

// A date argument: stored text, a day-first literal, or a number of days since 01/01/1900.
std::optional<DateParts> dateOf(sqlite3_value* v) {
  switch (sqlite3_value_type(v)) {
    case SQLITE_INTEGER:
    case SQLITE_FLOAT: {
      double days = sqlite3_value_double(v);
      // floor rather than truncation keeps the fraction positive for negative numbers: -0.25 gives
      // day -1 at 18:00:00, i.e. 1899-12-31 18:00:00, and 1.5 gives 1900-01-02 12:00:00.
      long long whole = static_cast<long long>(std::floor(days));
      long long seconds = std::llround((days - static_cast<double>(whole)) * 86400.0);
      DateParts d = FromDayNumber(DayNumber(1900, 1, 1) + whole);
      d.hour = static_cast<int>(seconds / 3600);
      d.minute = static_cast<int>(seconds / 60 % 60);
      d.second = static_cast<int>(seconds % 60);
      return d;
    }
    case SQLITE_TEXT: {
      std::string_view t = textOf(v);
      bool blank = t.find_first_not_of(' ') == std::string_view::npos;
      // A blank string converts to the default DateParts, 1900-01-01 00:00:00.
      if (blank) return DateParts{};
      return ParseDateLiteral(t);
    }
    default:
      // NULL and blob values give no date, which callers report as a conversion error.
      return std::nullopt;
  }
}

long long secondsOf(const DateParts& d) {
  // Seconds since 1970-01-01 00:00:00, so adding and splitting back works across day and month
  // ends.
  return DayNumber(d.year, d.month, d.day) * 86400LL + d.hour * 3600 + d.minute * 60 + d.second;
}

DateParts fromSeconds(long long s) {
  // Floor division: s = -1 gives day -1 with 86399 seconds left, i.e. 1969-12-31 23:59:59.
  long long days = s >= 0 ? s / 86400 : -((-s + 86399) / 86400);
  long long rest = s - days * 86400;
  DateParts d = FromDayNumber(days);
  d.hour = static_cast<int>(rest / 3600);
  d.minute = static_cast<int>(rest / 60 % 60);
  d.second = static_cast<int>(rest % 60);
  return d;
}

enum class Part { Year, Quarter, Month, DayOfYear, Day, Week, Weekday, Hour, Minute, Second, Millisecond, Bad };

Part partOf(std::string_view raw) {
  // Matching is case-insensitive through NameKey; note that "m" is month, "y" day of year, "w"
  // weekday and "n" minute.
  std::string p = NameKey(raw);
  if (p == "year" || p == "yy" || p == "yyyy") return Part::Year;
  if (p == "quarter" || p == "qq" || p == "q") return Part::Quarter;
  if (p == "month" || p == "mm" || p == "m") return Part::Month;
  if (p == "dayofyear" || p == "dy" || p == "y") return Part::DayOfYear;
  if (p == "day" || p == "dd" || p == "d") return Part::Day;
  if (p == "week" || p == "wk" || p == "ww") return Part::Week;
  if (p == "weekday" || p == "dw" || p == "w") return Part::Weekday;
  if (p == "hour" || p == "hh") return Part::Hour;
  if (p == "minute" || p == "mi" || p == "n") return Part::Minute;
  if (p == "second" || p == "ss" || p == "s") return Part::Second;
  if (p == "millisecond" || p == "ms") return Part::Millisecond;
  return Part::Bad;
}

// 0 = Sunday.
int dayOfWeek(long long dayNumber) { return static_cast<int>(((dayNumber + 4) % 7 + 7) % 7); }

DateParts addMonths(DateParts d, long long months) {
  // Months are counted from year 0 so that carries into the year fall out of division: 2024-01-31
  // plus 1 gives month 2.
  long long total = d.year * 12LL + (d.month - 1) + months;
  d.year = static_cast<int>(total / 12);
  d.month = static_cast<int>(total % 12) + 1;
  // The day is clamped to the new month's length, so 2024-01-31 plus one month is 2024-02-29.
  d.day = std::min(d.day, DaysInMonth(d.year, d.month));
  return d;
}

void dateAdd(sqlite3_context* ctx, int argc, Args argv) {
  if (anyNull(argc, argv)) return sqlite3_result_null(ctx);
  Part part = partOf(textOf(argv[0]));
  // The count is truncated toward zero, so 1.9 adds 1 and -1.9 subtracts 1.
  long long n = static_cast<long long>(std::trunc(sqlite3_value_double(argv[1])));
  auto d = dateOf(argv[2]);
  if (!d) return dateConversionError(ctx);
  DateParts r = *d;
  switch (part) {
    case Part::Year: r = addMonths(r, n * 12); break;
    case Part::Quarter: r = addMonths(r, n * 3); break;
    case Part::Month: r = addMonths(r, n); break;
    case Part::Week: r = fromSeconds(secondsOf(r) + n * 7 * 86400); break;
    case Part::Day:
    case Part::DayOfYear:
    // Day, day-of-year and weekday all add whole days, keeping the time of day.
    case Part::Weekday: r = fromSeconds(secondsOf(r) + n * 86400); break;
    case Part::Hour: r = fromSeconds(secondsOf(r) + n * 3600); break;
    case Part::Minute: r = fromSeconds(secondsOf(r) + n * 60); break;
    case Part::Second: r = fromSeconds(secondsOf(r) + n); break;
    // Milliseconds are converted to whole seconds, so fewer than 1000 add nothing.
    case Part::Millisecond: r = fromSeconds(secondsOf(r) + n / 1000); break;
    case Part::Bad: return resultServerError(ctx, 155, "'" + std::string(textOf(argv[0])) + "' no es una opción de DATEADD reconocida.");
  }
  // A result outside years 1..9999 is reported as the server's overflow error 517 instead of a
  // text.
  if (!IsValidDate(r)) return resultServerError(ctx, 517, "Desbordamiento al sumar un valor a una fecha.");
  resultText(ctx, FormatStoredDate(r));
}

void dateDiff(sqlite3_context* ctx, int argc, Args argv) {
  if (anyNull(argc, argv)) return sqlite3_result_null(ctx);
  Part part = partOf(textOf(argv[0]));
  auto a = dateOf(argv[1]);
  auto b = dateOf(argv[2]);
  if (!a || !b) return dateConversionError(ctx);
  long long da = DayNumber(a->year, a->month, a->day), db = DayNumber(b->year, b->month, b->day);
  long long r = 0;
  switch (part) {
    // Each part counts boundaries crossed, not elapsed time: 2023-12-31 to 2024-01-01 is 1 year
    // and 1 month.
    case Part::Year: r = b->year - a->year; break;
    case Part::Quarter: r = (b->year * 4LL + (b->month - 1) / 3) - (a->year * 4LL + (a->month - 1) / 3); break;
    case Part::Month: r = (b->year * 12LL + b->month) - (a->year * 12LL + a->month); break;
    case Part::Day:
    case Part::DayOfYear:
    case Part::Weekday: r = db - da; break;
    case Part::Week: {
      // Adding 4 puts each Sunday on a multiple of 7, so weeks change on Sundays; the negative
      // branch is floor division for days before 1970-01-04.
      auto weekIndex = [](long long dn) { long long x = dn + 4; return x >= 0 ? x / 7 : -((-x + 6) / 7); };
      r = weekIndex(db) - weekIndex(da);
      break;
    }
    // Hours and minutes ignore the finer fields, so 10:59 to 11:00 is 1 hour.
    case Part::Hour: r = (db * 24 + b->hour) - (da * 24 + a->hour); break;
    case Part::Minute: r = (db * 1440 + b->hour * 60 + b->minute) - (da * 1440 + a->hour * 60 + a->minute); break;
    case Part::Second: r = secondsOf(*b) - secondsOf(*a); break;
    case Part::Millisecond: r = (secondsOf(*b) - secondsOf(*a)) * 1000; break;
    case Part::Bad: return resultServerError(ctx, 155, "'" + std::string(textOf(argv[0])) + "' no es una opción de DATEDIFF reconocida.");
  }
  sqlite3_result_int64(ctx, r);
}

std::optional<long long> datePartValue(Part part, const DateParts& d) {
  long long dn = DayNumber(d.year, d.month, d.day);
  // 1-based day of the year: January 1 gives 1.
  long long doy = dn - DayNumber(d.year, 1, 1) + 1;
  switch (part) {
    case Part::Year: return d.year;
    case Part::Quarter: return (d.month - 1) / 3 + 1;
    case Part::Month: return d.month;
    case Part::DayOfYear: return doy;
    case Part::Day: return d.day;
    // Week 1 runs from January 1 to the first Saturday: if January 1 is a Saturday (6), January 2
    // gives (1+6)/7+1 = 2.
    case Part::Week: return (doy - 1 + dayOfWeek(DayNumber(d.year, 1, 1))) / 7 + 1;
    // Sunday gives 1 and Saturday 7.
    case Part::Weekday: return dayOfWeek(dn) + 1;
    case Part::Hour: return d.hour;
    case Part::Minute: return d.minute;
    case Part::Second: return d.second;
    // Dates are kept to whole seconds, so milliseconds are always 0.
    case Part::Millisecond: return 0;
    case Part::Bad: return std::nullopt;
  }
  return std::nullopt;
}

void datePart(sqlite3_context* ctx, int argc, Args argv) {
  if (anyNull(argc, argv)) return sqlite3_result_null(ctx);
  auto d = dateOf(argv[1]);
  if (!d) return dateConversionError(ctx);
  auto v = datePartValue(partOf(textOf(argv[0])), *d);
  // An unknown part name is reported as error 155 with the name as written.
  if (!v) return resultServerError(ctx, 155, "'" + std::string(textOf(argv[0])) + "' no es una opción de DATEPART reconocida.");
  sqlite3_result_int64(ctx, *v);
}

template <Part P>
void datePartOf(sqlite3_context* ctx, int argc, Args argv) {
  if (anyNull(argc, argv)) return sqlite3_result_null(ctx);
  auto d = dateOf(argv[0]);
  if (!d) return dateConversionError(ctx);
  // P is never Part::Bad in the instantiations registered below, so the value is always present.
  sqlite3_result_int64(ctx, *datePartValue(P, *d));
}

// The current local time from vb::Now, rounded to whole seconds through FromVbDate and returned as
// stored text.
void getDate(sqlite3_context* ctx, int, Args) { resultText(ctx, FormatStoredDate(FromVbDate(vb::Now()))); }

// Characters of a value as text (numbers written the way the server writes them).
std::u32string charsOf(sqlite3_value* v) { return DecodeUtf8(textOf(v)); }

void charIndex(sqlite3_context* ctx, int argc, Args argv) {
  if (anyNull(argc, argv)) return sqlite3_result_null(ctx);
  std::u32string needle = charsOf(argv[0]), hay = charsOf(argv[1]);
  // The start position is 1-based; values below 1 are treated as 1.
  long long start = argc == 3 ? sqlite3_value_int64(argv[2]) : 1;
  if (start < 1) start = 1;
  // An empty needle or a start past the end gives 0, as does no match.
  if (needle.empty() || static_cast<size_t>(start - 1) >= hay.size()) return sqlite3_result_int(ctx, 0);
  // Both sides are lowered character by character so the search ignores case; charindex('b','ABC')
  // gives 2.
  for (char32_t& c : needle) c = LowerChar(c);
  for (char32_t& c : hay) c = LowerChar(c);
  size_t at = hay.find(needle, static_cast<size_t>(start - 1));
  sqlite3_result_int64(ctx, at == std::u32string::npos ? 0 : static_cast<long long>(at) + 1);
}

void patIndex(sqlite3_context* ctx, int argc, Args argv) {
  if (anyNull(argc, argv)) return sqlite3_result_null(ctx);
  std::u32string pattern = charsOf(argv[0]);
  std::u32string value = charsOf(argv[1]);
  // "%x%" finds the first position where "x%" matches
  std::u32string rest = pattern;
  // Only a leading "%" slides the match across the value; without it only position 1 is tried,
  // because the loop breaks after i = 0.
  bool floating = !rest.empty() && rest.front() == U'%';
  if (floating) rest.erase(0, 1);
  std::string restText = EncodeUtf8(rest);
  for (size_t i = 0; i <= value.size(); ++i) {
    // patindex('%b%','abc'): "b%" fails against "abc", matches "bc" at i = 1, so the result is 2.
    if (LikeMatch(EncodeUtf8(std::u32string_view(value).substr(i)), restText)) {
      // At i equal to the length the remaining value is empty; that match counts only when the
      // rest of the pattern is empty or a single "%".
      if (i < value.size() || rest.empty() || rest == U"%") return sqlite3_result_int64(ctx, static_cast<long long>(i) + 1);
    }
    if (!floating) break;
  }
  sqlite3_result_int(ctx, 0);
}

void len(sqlite3_context* ctx, int argc, Args argv) {
  if (anyNull(argc, argv)) return sqlite3_result_null(ctx);
  std::string_view t = textOf(argv[0]);
  while (!t.empty() && t.back() == ' ') t.remove_suffix(1);
  sqlite3_result_int64(ctx, static_cast<long long>(CharLength(t)));
}

void dataLength(sqlite3_context* ctx, int argc, Args argv) {
  if (anyNull(argc, argv)) return sqlite3_result_null(ctx);
  // Counts the bytes of the value as SQLite holds it, so text counts UTF-8 bytes, not characters.
  sqlite3_result_int(ctx, sqlite3_value_bytes(argv[0]));
}

// The characters [from, from + count) of a text, clipped to it.
std::string slice(const std::u32string& s, long long from, long long count) {
  // from is 0-based; a negative from eats into count, so slice(s, -2, 5) yields the first 3
  // characters.
  if (count <= 0 || from >= static_cast<long long>(s.size())) return {};
  if (from < 0) {
    count += from;
    from = 0;
    if (count <= 0) return {};
  }
  return EncodeUtf8(std::u32string_view(s).substr(static_cast<size_t>(from), static_cast<size_t>(count)));
}

void substring(sqlite3_context* ctx, int argc, Args argv) {
  if (anyNull(argc, argv)) return sqlite3_result_null(ctx);
  long long start = sqlite3_value_int64(argv[1]);
  // Without a length, a count large enough to reach the end of any text is used.
  long long length = argc == 3 ? sqlite3_value_int64(argv[2]) : 0x7FFFFFFF;
  if (length < 0) return resultServerError(ctx, 537, "Se pasó un parámetro de longitud no válido a la función substring.");
  // Converts the 1-based start to 0-based: substring('abc', 0, 2) yields only "a".
  resultText(ctx, slice(charsOf(argv[0]), start - 1, length));
}

void left(sqlite3_context* ctx, int argc, Args argv) {
  if (anyNull(argc, argv)) return sqlite3_result_null(ctx);
  long long n = sqlite3_value_int64(argv[1]);
  if (n < 0) return resultServerError(ctx, 536, "Se pasó un parámetro de longitud no válido a la función LEFT.");
  resultText(ctx, slice(charsOf(argv[0]), 0, n));
}

void right(sqlite3_context* ctx, int argc, Args argv) {
  if (anyNull(argc, argv)) return sqlite3_result_null(ctx);
  long long n = sqlite3_value_int64(argv[1]);
  if (n < 0) return resultServerError(ctx, 536, "Se pasó un parámetro de longitud no válido a la función RIGHT.");
  std::u32string s = charsOf(argv[0]);
  // A count larger than the text clamps from to 0 and slice clips the count, so the whole text is
  // returned.
  long long from = static_cast<long long>(s.size()) - n;
  resultText(ctx, slice(s, from < 0 ? 0 : from, n));
}

void upper(sqlite3_context* ctx, int argc, Args argv) {
  if (anyNull(argc, argv)) return sqlite3_result_null(ctx);
  resultText(ctx, UpperLatin(textOf(argv[0])));
}

void lower(sqlite3_context* ctx, int argc, Args argv) {
  if (anyNull(argc, argv)) return sqlite3_result_null(ctx);
  resultText(ctx, LowerLatin(textOf(argv[0])));
}

// REPLACE finds without regard to case, as the server's collation does.
void replace(sqlite3_context* ctx, int argc, Args argv) {
  if (anyNull(argc, argv)) return sqlite3_result_null(ctx);
  // Matching uses lowered copies of the text and the pattern, while the copied pieces come from
  // the original text, so its case is kept; LowerChar maps one character to one, which keeps
  // positions aligned.
  std::u32string s = charsOf(argv[0]), find = charsOf(argv[1]), with = charsOf(argv[2]);
  // An empty search text returns the input unchanged.
  if (find.empty()) return resultText(ctx, std::string(textOf(argv[0])));
  std::u32string ls = s, lf = find;
  for (char32_t& c : ls) c = LowerChar(c);
  for (char32_t& c : lf) c = LowerChar(c);
  std::u32string out;
  size_t i = 0;
  while (true) {
    size_t at = ls.find(lf, i);
    if (at == std::u32string::npos) break;
    out.append(s, i, at - i);
    out += with;
    // Scanning resumes after the replaced match, so matches do not overlap and the inserted text
    // is never searched.
    i = at + find.size();
  }
  out.append(s, i, std::u32string::npos);
  resultText(ctx, EncodeUtf8(out));
}

void space(sqlite3_context* ctx, int argc, Args argv) {
  if (anyNull(argc, argv)) return sqlite3_result_null(ctx);
  long long n = sqlite3_value_int64(argv[0]);
  // A negative count gives NULL; counts above 8000 are capped at 8000 spaces.
  if (n < 0) return sqlite3_result_null(ctx);
  resultText(ctx, std::string(static_cast<size_t>(std::min(n, 8000LL)), ' '));
}

void replicate(sqlite3_context* ctx, int argc, Args argv) {
  if (anyNull(argc, argv)) return sqlite3_result_null(ctx);
  long long n = sqlite3_value_int64(argv[1]);
  if (n < 0) return sqlite3_result_null(ctx);
  std::string part(textOf(argv[0])), out;
  // Stops appending once the output reaches 8000 bytes, so the result can pass 8000 by less than
  // one copy of the part; a negative count gives NULL.
  for (long long i = 0; i < n && out.size() < 8000; ++i) out += part;
  resultText(ctx, out);
}

void reverse(sqlite3_context* ctx, int argc, Args argv) {
  if (anyNull(argc, argv)) return sqlite3_result_null(ctx);
  std::u32string s = charsOf(argv[0]);
  resultText(ctx, EncodeUtf8(std::u32string(s.rbegin(), s.rend())));
}

void stuff(sqlite3_context* ctx, int argc, Args argv) {
  if (anyNull(argc, argv)) return sqlite3_result_null(ctx);
  std::u32string s = charsOf(argv[0]);
  long long start = sqlite3_value_int64(argv[1]), length = sqlite3_value_int64(argv[2]);
  // start is 1-based and must fall inside the text, and length must not be negative, or the result
  // is NULL.
  if (start < 1 || start > static_cast<long long>(s.size()) || length < 0) return sqlite3_result_null(ctx);
  // stuff('abcdef', 2, 3, 'XY') keeps "a", inserts "XY", skips "bcd" and keeps "ef": "aXYef".
  std::u32string out = s.substr(0, static_cast<size_t>(start - 1)) + charsOf(argv[3]);
  // A deletion running past the end is clipped to the end of the text.
  size_t after = static_cast<size_t>(std::min<long long>(start - 1 + length, s.size()));
  out += s.substr(after);
  resultText(ctx, EncodeUtf8(out));
}

double roundAway(double x, int decimals) {
  double f = std::pow(10.0, decimals);
  double scaled = x * f;
  // a tiny nudge keeps 2.675 (stored as 2.67499...) rounding as written
  double r = std::round(scaled + (scaled >= 0 ? 1e-9 : -1e-9));
  return r / f;
}

void str(sqlite3_context* ctx, int argc, Args argv) {
  if (anyNull(argc, argv)) return sqlite3_result_null(ctx);
  double x = sqlite3_value_double(argv[0]);
  int width = argc >= 2 ? sqlite3_value_int(argv[1]) : 10;
  // Width defaults to 10 and decimals to 0; decimals are capped at 16 and negative ones are used
  // as 0.
  int decimals = argc >= 3 ? std::min(sqlite3_value_int(argv[2]), 16) : 0;
  if (width <= 0) return sqlite3_result_null(ctx);
  char buf[64];
  std::snprintf(buf, sizeof buf, "%.*f", std::max(decimals, 0), roundAway(x, std::max(decimals, 0)));
  std::string s = buf;
  // A number that does not fit the width becomes width asterisks: str(12345678, 5) gives "*****".
  if (static_cast<int>(s.size()) > width) s = std::string(static_cast<size_t>(width), '*');
  // Right-aligned in the width: str(1.5, 6, 1) gives "   1.5".
  resultText(ctx, std::string(static_cast<size_t>(width) - s.size(), ' ') + s);
}

void roundTruncate(sqlite3_context* ctx, int argc, Args argv) {
  if (anyNull(argc, argv)) return sqlite3_result_null(ctx);
  double x = sqlite3_value_double(argv[0]);
  int decimals = sqlite3_value_int(argv[1]);
  double f = std::pow(10.0, decimals);
  // A non-zero third argument truncates instead of rounding; negative decimals work on tens:
  // round(1234.5, -2, 0) gives 1200.
  double r = sqlite3_value_int(argv[2]) != 0 ? std::trunc(x * f) / f : roundAway(x, decimals);
  // An integer argument with non-negative decimals is returned unchanged as an integer.
  if (sqlite3_value_type(argv[0]) == SQLITE_INTEGER && decimals >= 0)
    return sqlite3_result_int64(ctx, sqlite3_value_int64(argv[0]));
  sqlite3_result_double(ctx, r);
}

// A number written as text, read the way the server reads it ("." decimals).
std::optional<double> numberOf(std::string_view t, bool integerOnly) {
  while (!t.empty() && (t.front() == ' ' || t.front() == '\t')) t.remove_prefix(1);
  while (!t.empty() && (t.back() == ' ' || t.back() == '\t')) t.remove_suffix(1);
  // Blank text counts as the number 0.
  if (t.empty()) return 0.0;
  std::string s(t);
  char* end = nullptr;
  if (integerOnly) {
    long long v = std::strtoll(s.c_str(), &end, 10);
    // The whole text must be consumed, so "12abc" and "1.5" fail when only integers are allowed.
    if (end != s.c_str() + s.size()) return std::nullopt;
    return static_cast<double>(v);
  }
  double v = std::strtod(s.c_str(), &end);
  // Rejects text containing x, X, n or N, so hexadecimal forms and the infinity and NaN spellings
  // strtod would accept are refused, while "1e5" passes.
  if (end != s.c_str() + s.size() || s.find_first_of("xXnN") != std::string::npos) return std::nullopt;
  return v;
}

void isNumeric(sqlite3_context* ctx, int, Args argv) {
  int type = sqlite3_value_type(argv[0]);
  if (type == SQLITE_INTEGER || type == SQLITE_FLOAT) return sqlite3_result_int(ctx, 1);
  // NULL and blob values are not numeric.
  if (type != SQLITE_TEXT) return sqlite3_result_int(ctx, 0);
  std::string_view t = textOf(argv[0]);
  bool blank = t.find_first_not_of(' ') == std::string_view::npos;
  // Blank text is not numeric here, although numberOf alone would read it as 0.
  sqlite3_result_int(ctx, !blank && numberOf(t, false) ? 1 : 0);
}

void isDate(sqlite3_context* ctx, int, Args argv) {
  // Only text is checked, with the same parsers as date literals (ISO, unseparated, day-first);
  // numbers give 0.
  if (sqlite3_value_type(argv[0]) != SQLITE_TEXT) return sqlite3_result_int(ctx, 0);
  sqlite3_result_int(ctx, ParseDateLiteral(textOf(argv[0])) ? 1 : 0);
}

void newId(sqlite3_context* ctx, int, Args) {
  unsigned char b[16];
  sqlite3_randomness(sizeof b, b);
  // Sets the version nibble to 4 and the top two bits of byte 8 to 10, the random-UUID layout.
  b[6] = static_cast<unsigned char>((b[6] & 0x0F) | 0x40);
  b[8] = static_cast<unsigned char>((b[8] & 0x3F) | 0x80);
  char buf[40];
  // Uppercase hex in 8-4-4-4-12 groups.
  std::snprintf(buf, sizeof buf, "%02X%02X%02X%02X-%02X%02X-%02X%02X-%02X%02X-%02X%02X%02X%02X%02X%02X",
                b[0], b[1], b[2], b[3], b[4], b[5], b[6], b[7], b[8], b[9], b[10], b[11], b[12], b[13],
                b[14], b[15]);
  resultText(ctx, buf);
}

void ascii(sqlite3_context* ctx, int argc, Args argv) {
  if (anyNull(argc, argv)) return sqlite3_result_null(ctx);
  std::u32string s = charsOf(argv[0]);
  if (s.empty()) return sqlite3_result_null(ctx);
  // Characters above 255 give 63 ("?").
  sqlite3_result_int64(ctx, s[0] < 256 ? static_cast<long long>(s[0]) : 63);
}

const SessionState* sessionOf(sqlite3_context* ctx) {
  // The session pointer given at registration; it may be null, and the callers then fall back to
  // defaults.
  return static_cast<const SessionState*>(sqlite3_user_data(ctx));
}

void tranCount(sqlite3_context* ctx, int, Args) {
  const SessionState* s = sessionOf(ctx);
  sqlite3_result_int(ctx, s ? s->tranCount : 0);
}

void userName(sqlite3_context* ctx, int, Args) {
  const SessionState* s = sessionOf(ctx);
  resultText(ctx, s ? s->user : std::string("dbo"));
}

void databaseName(sqlite3_context* ctx, int, Args) {
  const SessionState* s = sessionOf(ctx);
  resultText(ctx, s ? s->database : std::string());
}

void hostName(sqlite3_context* ctx, int, Args) {
  char buf[256] = {0};
  const char* h = std::getenv("HOSTNAME");
  // The HOSTNAME environment variable, or an empty string when it is not set.
  resultText(ctx, h ? h : buf);
}

// ---- CONVERT and CAST -------------------------------------------------------

std::string formatFixed(double x, int decimals) {
  char buf[64];
  std::snprintf(buf, sizeof buf, "%.*f", decimals, roundAway(x, decimals));
  return buf;
}

const char* const kMonthAbbrev[] = {"Jan", "Feb", "Mar", "Apr", "May", "Jun",
                                    "Jul", "Aug", "Sep", "Oct", "Nov", "Dec"};

// Styles below 100 write two-digit years, their 100-range twins four digits; 0 and any unknown
// style fall to the default "Mon dd yyyy hh:miAM" form. For 2024-03-05, style 103 gives
// "05/03/2024" and style 3 gives "05/03/24".
std::string formatDate(const DateParts& d, int style) {
  char buf[64];
  switch (style) {
    case 1: std::snprintf(buf, sizeof buf, "%02d/%02d/%02d", d.month, d.day, d.year % 100); break;
    case 101: std::snprintf(buf, sizeof buf, "%02d/%02d/%04d", d.month, d.day, d.year); break;
    case 2: std::snprintf(buf, sizeof buf, "%02d.%02d.%02d", d.year % 100, d.month, d.day); break;
    case 102: std::snprintf(buf, sizeof buf, "%04d.%02d.%02d", d.year, d.month, d.day); break;
    case 3: std::snprintf(buf, sizeof buf, "%02d/%02d/%02d", d.day, d.month, d.year % 100); break;
    case 103: std::snprintf(buf, sizeof buf, "%02d/%02d/%04d", d.day, d.month, d.year); break;
    case 4: std::snprintf(buf, sizeof buf, "%02d.%02d.%02d", d.day, d.month, d.year % 100); break;
    case 104: std::snprintf(buf, sizeof buf, "%02d.%02d.%04d", d.day, d.month, d.year); break;
    case 5: std::snprintf(buf, sizeof buf, "%02d-%02d-%02d", d.day, d.month, d.year % 100); break;
    case 105: std::snprintf(buf, sizeof buf, "%02d-%02d-%04d", d.day, d.month, d.year); break;
    case 8:
    case 108: std::snprintf(buf, sizeof buf, "%02d:%02d:%02d", d.hour, d.minute, d.second); break;
    case 10: std::snprintf(buf, sizeof buf, "%02d-%02d-%02d", d.month, d.day, d.year % 100); break;
    case 110: std::snprintf(buf, sizeof buf, "%02d-%02d-%04d", d.month, d.day, d.year); break;
    case 11: std::snprintf(buf, sizeof buf, "%02d/%02d/%02d", d.year % 100, d.month, d.day); break;
    case 111: std::snprintf(buf, sizeof buf, "%04d/%02d/%02d", d.year, d.month, d.day); break;
    case 12: std::snprintf(buf, sizeof buf, "%02d%02d%02d", d.year % 100, d.month, d.day); break;
    case 112: std::snprintf(buf, sizeof buf, "%04d%02d%02d", d.year, d.month, d.day); break;
    case 114: std::snprintf(buf, sizeof buf, "%02d:%02d:%02d:000", d.hour, d.minute, d.second); break;
    case 20:
    case 120: std::snprintf(buf, sizeof buf, "%04d-%02d-%02d %02d:%02d:%02d", d.year, d.month, d.day, d.hour, d.minute, d.second); break;
    case 21:
    case 121: std::snprintf(buf, sizeof buf, "%04d-%02d-%02d %02d:%02d:%02d.000", d.year, d.month, d.day, d.hour, d.minute, d.second); break;
    case 23: std::snprintf(buf, sizeof buf, "%04d-%02d-%02d", d.year, d.month, d.day); break;
    case 126: std::snprintf(buf, sizeof buf, "%04d-%02d-%02dT%02d:%02d:%02d", d.year, d.month, d.day, d.hour, d.minute, d.second); break;
    default: {
      int h12 = d.hour % 12 == 0 ? 12 : d.hour % 12;
      // Hours 0 and 12 both print as 12; the month must be 1..12 to index the abbreviations.
      std::snprintf(buf, sizeof buf, "%s %2d %04d %2d:%02d%s", kMonthAbbrev[d.month - 1], d.day, d.year, h12,
                    d.minute, d.hour < 12 ? "AM" : "PM");
      break;
    }
  }
  return buf;
}

std::string trimmedFloat(double x) {
  char buf[64];
  // Six significant digits with trailing zeros dropped: 2.5 gives "2.5" and 1234567.0 gives
  // "1.23457e+06".
  std::snprintf(buf, sizeof buf, "%.6g", x);
  return buf;
}

// zz_convert(type, value, style, source kind): CONVERT and CAST of T-SQL. The
// source kind ("date", "money", "decimal:s", "bit", ...) comes from the column
// the translator saw, so that money prints with two decimals and dates by style.
// The parsed target type of a CONVERT, kept by SQLite with the statement.
struct ConvertTarget {
  ColumnType type;
  bool dateOnly = false;
  bool unboundedText = false;  // "varchar(max)"-like: no length to cut to
};

ConvertTarget parseTarget(std::string_view declared) {
  ConvertTarget t;
  t.type = ColumnType::FromDeclared(declared);
  t.dateOnly = NameKey(declared) == "date";
  // A text type declared with parentheses but no size, such as "(max)", is not cut to any width.
  t.unboundedText = t.type.size == 0 && t.type.kind == ColumnKind::Text && declared.find('(') != std::string_view::npos;
  return t;
}

const ConvertTarget& targetOf(sqlite3_context* ctx, sqlite3_value* declared, ConvertTarget& local) {
  // SQLite keeps auxdata for a constant argument across the rows of one statement, so the target
  // is parsed on the first row only.
  if (auto* cached = static_cast<const ConvertTarget*>(sqlite3_get_auxdata(ctx, 0))) return *cached;
  auto owned = std::make_unique<ConvertTarget>(parseTarget(textOf(declared)));
  sqlite3_set_auxdata(ctx, 0, owned.release(),
                      [](void* p) { std::unique_ptr<ConvertTarget> drop(static_cast<ConvertTarget*>(p)); });
  // When SQLite did not keep the pointer, the lookup comes back null and the target is parsed into
  // the caller's local instead.
  if (auto* cached = static_cast<const ConvertTarget*>(sqlite3_get_auxdata(ctx, 0))) return *cached;
  local = parseTarget(textOf(declared));
  return local;
}

void convert(sqlite3_context* ctx, int argc, Args argv) {
  sqlite3_value* value = argv[1];
  if (sqlite3_value_type(value) == SQLITE_NULL) return sqlite3_result_null(ctx);
  ConvertTarget local;
  const ConvertTarget& parsed = targetOf(ctx, argv[0], local);
  const ColumnType& target = parsed.type;
  bool hasStyle = argc >= 3 && sqlite3_value_type(argv[2]) != SQLITE_NULL;
  // Without a style, 0 selects the default date format.
  int style = hasStyle ? sqlite3_value_int(argv[2]) : 0;
  std::string source = argc >= 4 ? std::string(textOf(argv[3])) : std::string();
  int valueType = sqlite3_value_type(value);

  switch (target.kind) {
    case ColumnKind::Text:
    case ColumnKind::Char: {
      std::string out;
      if (valueType == SQLITE_INTEGER) {
        // Whole values from money columns still print two decimals; "decimal:s" prints s decimals,
        // so a decimal:3 value 5 gives "5.000".
        if (source == "money") out = formatFixed(static_cast<double>(sqlite3_value_int64(value)), 2);
        else if (source.rfind("decimal:", 0) == 0) out = formatFixed(static_cast<double>(sqlite3_value_int64(value)), std::atoi(source.c_str() + 8));
        else out = std::to_string(sqlite3_value_int64(value));
      } else if (valueType == SQLITE_FLOAT) {
        double x = sqlite3_value_double(value);
        if (source == "money") out = formatFixed(x, 2);
        else if (source.rfind("decimal:", 0) == 0) out = formatFixed(x, std::atoi(source.c_str() + 8));
        else out = trimmedFloat(x);
      } else {
        std::string_view t = textOf(value);
        // Text counts as a date when the source column is a date, or when no source is given and
        // the text has exactly the stored form; text that does not parse is copied unchanged.
        if ((source == "date" || (source.empty() && LooksLikeStoredDate(t)))) {
          if (auto d = ParseIsoDate(t)) out = formatDate(*d, style);
          else out = std::string(t);
        } else {
          out = std::string(t);
        }
      }
      // Width is the declared size, else 1 for an unsized char and 30 for unsized text, so
      // CONVERT(varchar, x) keeps 30 characters.
      size_t width = target.size > 0 ? static_cast<size_t>(target.size) : (target.kind == ColumnKind::Char ? 1 : 30);
      if (parsed.unboundedText) width = 0;
      std::u32string chars = DecodeUtf8(out);
      if (width > 0 && chars.size() > width) chars.resize(width);
      // Fixed-length targets are padded with spaces: char(5) of "ab" gives "ab   ".
      if (target.kind == ColumnKind::Char) chars.resize(std::max(chars.size(), width), U' ');
      return resultText(ctx, EncodeUtf8(chars));
    }
    case ColumnKind::Date: {
      std::optional<DateParts> d;
      if (valueType == SQLITE_TEXT) {
        std::string_view t = textOf(value);
        // Styles 101, 1, 110 and 10 read month-first; 103, 3, 104, 4, 105 and 5 read day-first;
        // others try ISO and then day-first. Blank text gives 1900-01-01.
        if (t.find_first_not_of(' ') == std::string_view::npos) d = DateParts{};
        else if (style == 101 || style == 1 || style == 110 || style == 10) d = ParseDmyDate(t, true);
        else if (style == 103 || style == 3 || style == 104 || style == 4 || style == 105 || style == 5) d = ParseDmyDate(t);
        else d = ParseDateLiteral(t);
      } else {
        d = dateOf(value);
      }
      if (!d) return dateConversionError(ctx);
      // A "date" target drops the time of day.
      if (parsed.dateOnly) d->hour = d->minute = d->second = 0;
      return resultText(ctx, FormatStoredDate(*d));
    }
    case ColumnKind::Integer:
    case ColumnKind::SmallInt:
    case ColumnKind::TinyInt:
    case ColumnKind::BigInt:
    case ColumnKind::Bit: {
      long long v = 0;
      if (valueType == SQLITE_INTEGER) {
        v = sqlite3_value_int64(value);
      } else if (valueType == SQLITE_FLOAT) {
        // Floats are truncated toward zero, so 2.9 gives 2 and -2.9 gives -2.
        v = static_cast<long long>(std::trunc(sqlite3_value_double(value)));
      } else {
        std::string_view t = textOf(value);
        std::string lowered = NameKey(t);
        // "true" and "false", in any case, are accepted only for a bit target.
        if (target.kind == ColumnKind::Bit && (lowered == "true" || lowered == "false")) {
          v = lowered == "true";
        } else if (auto n = numberOf(t, true)) {
          v = static_cast<long long>(*n);
        } else {
          return resultServerError(ctx, 245, "Error de conversión al convertir el valor varchar '" + std::string(t) + "' al tipo de datos int.");
        }
      }
      // Any non-zero value becomes 1 for a bit.
      if (target.kind == ColumnKind::Bit) v = v != 0;
      return sqlite3_result_int64(ctx, v);
    }
    case ColumnKind::Money:
    case ColumnKind::Decimal:
    case ColumnKind::Float:
    case ColumnKind::Real: {
      double x = 0;
      if (valueType == SQLITE_INTEGER || valueType == SQLITE_FLOAT) {
        x = sqlite3_value_double(value);
      } else if (auto n = numberOf(textOf(value), false)) {
        x = *n;
      } else {
        return resultServerError(ctx, 8114, "Error al convertir el tipo de datos varchar a numeric.");
      }
      // Money keeps four decimals, decimal keeps its declared scale, and scale 0 returns an
      // integer: decimal(10,0) of 2.5 gives 3.
      if (target.kind == ColumnKind::Money) x = roundAway(x, 4);
      if (target.kind == ColumnKind::Decimal) x = roundAway(x, target.scale);
      if (target.kind == ColumnKind::Decimal && target.scale == 0) return sqlite3_result_int64(ctx, static_cast<long long>(x));
      return sqlite3_result_double(ctx, x);
    }
    default:
      // Targets of any other kind get the value back unconverted.
      return sqlite3_result_value(ctx, value);
  }
}

struct FunctionDef {
  const char* name;
  int args;
  void (*fn)(sqlite3_context*, int, sqlite3_value**);
  bool deterministic;
};

// Each arity of a function is a separate registration; the functions marked non-deterministic are
// reevaluated on every call instead of being treated as constant.
const FunctionDef kFunctions[] = {
    {"charindex", 2, charIndex, true},
    {"charindex", 3, charIndex, true},
    {"patindex", 2, patIndex, true},
    {"len", 1, len, true},
    {"datalength", 1, dataLength, true},
    {"substring", 3, substring, true},
    {"substring", 2, substring, true},
    {"zz_left", 2, left, true},
    {"zz_right", 2, right, true},
    {"upper", 1, upper, true},
    {"lower", 1, lower, true},
    {"ucase", 1, upper, true},
    {"lcase", 1, lower, true},
    {"replace", 3, replace, true},
    {"space", 1, space, true},
    {"replicate", 2, replicate, true},
    {"reverse", 1, reverse, true},
    {"stuff", 4, stuff, true},
    {"str", 1, str, true},
    {"str", 2, str, true},
    {"str", 3, str, true},
    {"round", 3, roundTruncate, true},
    {"isnumeric", 1, isNumeric, true},
    {"isdate", 1, isDate, true},
    {"ascii", 1, ascii, true},
    {"newid", 0, newId, false},
    {"getdate", 0, getDate, false},
    {"sysdatetime", 0, getDate, false},
    {"dateadd", 3, dateAdd, true},
    {"datediff", 3, dateDiff, true},
    {"datepart", 2, datePart, true},
    {"year", 1, datePartOf<Part::Year>, true},
    {"month", 1, datePartOf<Part::Month>, true},
    {"day", 1, datePartOf<Part::Day>, true},
    {"zz_convert", 2, convert, true},
    {"zz_convert", 3, convert, true},
    {"zz_convert", 4, convert, true},
    {"host_name", 0, hostName, true},
};

}  // namespace

void RegisterTsqlFunctions(sqlite3* handle, const SessionState* session) {
  for (const FunctionDef& f : kFunctions) {
    // Every function takes UTF-8 text; the deterministic flag lets SQLite use these functions
    // where it needs repeatable results, such as in indexes.
    int flags = SQLITE_UTF8 | (f.deterministic ? SQLITE_DETERMINISTIC : 0);
    sqlite3_create_function(handle, f.name, f.args, flags, nullptr, f.fn, nullptr, nullptr);
  }
  // SQLite takes user data as a non-const pointer; the four session functions only read it. The
  // pointer itself is stored, so the session must outlive the connection's use of these functions.
  void* state = const_cast<SessionState*>(session);
  sqlite3_create_function(handle, "zz_trancount", 0, SQLITE_UTF8, state, tranCount, nullptr, nullptr);
  sqlite3_create_function(handle, "suser_sname", 0, SQLITE_UTF8, state, userName, nullptr, nullptr);
  sqlite3_create_function(handle, "user_name", 0, SQLITE_UTF8, state, userName, nullptr, nullptr);
  sqlite3_create_function(handle, "db_name", 0, SQLITE_UTF8, state, databaseName, nullptr, nullptr);
}

}  // namespace db
