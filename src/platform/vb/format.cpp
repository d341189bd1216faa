/*
 * Implements the runtime's Format for Variants: Format chooses between the general forms, named
 * masks, date masks and numeric masks. tokenizeDate reads a date mask once into Parts, which are
 * kept in a small per-thread cache keyed by the mask and the regional separators. formatDate
 * renders those Parts and calls itself for the short date, long date, long time and general date
 * parts. Numeric masks split into up to three sections (positive, negative, zero); each section is
 * parsed into a NumberMask and filled from a decimal value, so rounding works on the shown decimal
 * digits. Separators, the short date and long time masks, and currency digits come from
 * Regional(); day and month names are Spanish.
 */
#include "platform/vb/format.h"

#include <array>
#include <cstdio>
#include <memory>
#include <optional>
#include <vector>

#include "platform/vb/convert.h"
#include "platform/vb/decimal_text.h"
#include "platform/vb/error.h"
#include "platform/vb/regional.h"
#include "platform/vb/text.h"

namespace vb {

namespace {

// Lowers ASCII letters only; bytes of UTF-8 characters pass unchanged, so mask letters compare
// without regard to case and without a locale.
char lower(char c) { return (c >= 'A' && c <= 'Z') ? static_cast<char>(c - 'A' + 'a') : c; }

std::string twoDigits(int64_t n) {
  // dates print several per row of a list; printf is dear for two digits
  if (n >= 0 && n < 100) return {static_cast<char>('0' + n / 10), static_cast<char>('0' + n % 10)};
  // Outside 0-99, snprintf pads to at least two characters, so 123 prints as "123".
  char buf[24];
  std::snprintf(buf, sizeof buf, "%02lld", static_cast<long long>(n));
  return buf;
}

// ---- dates ---------------------------------------------------------------

constexpr const char* kMonthNames[] = {"enero",  "febrero", "marzo",     "abril",
                                       "mayo",   "junio",   "julio",     "agosto",
                                       "septiembre", "octubre", "noviembre", "diciembre"};
constexpr const char* kMonthAbbr[] = {"ene", "feb", "mar", "abr", "may", "jun",
                                      "jul", "ago", "sep", "oct", "nov", "dic"};
constexpr const char* kDayNames[] = {"domingo", "lunes",   "martes", "miércoles",
                                     "jueves",  "viernes", "sábado"};
constexpr const char* kDayAbbr[] = {"dom", "lun", "mar", "mié", "jue", "vie", "sáb"};

// Day name, day, month name and year, joined by the literal "de".
constexpr const char* kLongDate = "dddd, d \"de\" mmmm \"de\" yyyy";

enum class Part {
  Literal, Day, Day2, DayAbbr, DayName, ShortDate, LongDate, Weekday, WeekOfYear,
  Month, Month2, MonthAbbr, MonthName, Minute, Minute2, Quarter, DayOfYear, Year2, Year4,
  Hour, Hour2, Second, Second2, AmPm, GeneralDate, LongTime
};

struct Token {
  Part part;
  std::string text;  // literal text, or the AM/PM pair as written ("AM/PM", "a/p")
};

bool isHour(Part p) { return p == Part::Hour || p == Part::Hour2; }
bool isSecond(Part p) { return p == Part::Second || p == Part::Second2; }

// Splits a date mask into literal text and date parts. Quoted text and backslash-escaped
// characters are literals, and adjacent literals merge into one token. A run of the same letter
// picks its part by length, capped at the longest form, so "dddddddd" reads as a LongDate followed
// by "dd".
std::vector<Token> tokenizeDate(const std::string& mask) {
  std::vector<Token> tokens;
  const auto literal = [&](const std::string& text) {
    if (!tokens.empty() && tokens.back().part == Part::Literal) {
      tokens.back().text += text;
    } else {
      tokens.push_back({Part::Literal, text});
    }
  };
  for (size_t i = 0; i < mask.size();) {
    const char c = mask[i];
    if (c == '"') {
      const size_t end = mask.find('"', i + 1);
      // An unclosed quote takes the rest of the mask as literal text.
      literal(mask.substr(i + 1, end == std::string::npos ? std::string::npos : end - i - 1));
      i = end == std::string::npos ? mask.size() : end + 1;
      continue;
    }
    // A trailing backslash with nothing after it falls through and becomes a literal backslash.
    if (c == '\\' && i + 1 < mask.size()) {
      literal(mask.substr(i + 1, 1));
      i += 2;
      continue;
    }
    // only an "a" can start the AM/PM pair; the case-folding compare is dear
    if (lower(c) == 'a' &&
        (EqualsNoCase(mask.substr(i, 5), "AM/PM") || EqualsNoCase(mask.substr(i, 3), "A/P"))) {
      // The second letter tells the pairs apart: "AM/PM" has an M there and "A/P" has a slash.
      const size_t len = lower(mask[i + 1]) == 'm' ? 5 : 3;
      tokens.push_back({Part::AmPm, mask.substr(i, len)});
      i += len;
      continue;
    }
    const char l = lower(c);
    size_t run = 1;
    while (i + run < mask.size() && lower(mask[i + run]) == l) ++run;
    Part part = Part::Literal;
    switch (l) {
      case 'd': {
        static constexpr Part days[] = {Part::Day,     Part::Day2,      Part::DayAbbr,
                                        Part::DayName, Part::ShortDate, Part::LongDate};
        run = std::min<size_t>(run, 6);
        part = days[run - 1];
        break;
      }
      case 'm':
        run = std::min<size_t>(run, 4);
        part = run == 1 ? Part::Month : run == 2 ? Part::Month2 : run == 3 ? Part::MonthAbbr
                                                                           : Part::MonthName;
        break;
      case 'y':
        run = std::min<size_t>(run, 4);
        // One y is the day of the year, two or three give a two-digit year, and four give the full
        // year.
        part = run == 1 ? Part::DayOfYear : run < 4 ? Part::Year2 : Part::Year4;
        break;
      case 'h': run = std::min<size_t>(run, 2); part = run == 1 ? Part::Hour : Part::Hour2; break;
      case 'n': run = std::min<size_t>(run, 2); part = run == 1 ? Part::Minute : Part::Minute2; break;
      case 's': run = std::min<size_t>(run, 2); part = run == 1 ? Part::Second : Part::Second2; break;
      case 'w': run = std::min<size_t>(run, 2); part = run == 1 ? Part::Weekday : Part::WeekOfYear; break;
      case 'q': run = 1; part = Part::Quarter; break;
      case 'c': run = 1; part = Part::GeneralDate; break;
      case 't':
        // Fewer than five t's are plain letters. Five or more make one LongTime, so "tttttt" gives
        // a LongTime and then a literal "t".
        if (run >= 5) {
          run = 5;
          part = Part::LongTime;
        }
        break;
      default: break;
    }
    if (part == Part::Literal) {
      // Only unquoted, unescaped separators are replaced by the regional ones; a quoted "/" stays
      // as written.
      if (c == '/') {
        literal(Regional().DateSeparator);
      } else if (c == ':') {
        literal(Regional().TimeSeparator);
      } else {
        literal(std::string(1, c));
      }
      ++i;
      continue;
    }
    tokens.push_back({part, {}});
    i += run;
  }
  // "m" and "mm" right after an hour, or right before seconds, are minutes.
  for (size_t i = 0; i < tokens.size(); ++i) {
    Part& p = tokens[i].part;
    if (p != Part::Month && p != Part::Month2) continue;
    std::optional<Part> before;
    std::optional<Part> after;
    for (size_t j = i; j-- > 0;) {
      if (tokens[j].part != Part::Literal) {
        before = tokens[j].part;
        break;
      }
    }
    for (size_t j = i + 1; j < tokens.size(); ++j) {
      if (tokens[j].part != Part::Literal) {
        after = tokens[j].part;
        break;
      }
    }
    // Literals between tokens are skipped, so in "hh:mm" the mm becomes Minute2, while in
    // "dd/mm/yyyy" it stays Month2.
    if ((before && isHour(*before)) || (after && isSecond(*after))) {
      p = p == Part::Month ? Part::Minute : Part::Minute2;
    }
  }
  return tokens;
}

// A list formats the same few masks row after row, so their tokens are kept,
// with the separators they were read with. Shared, because formatting a mask
// may format another (the short date inside) and so push out the first.
std::shared_ptr<const std::vector<Token>> tokensOf(const std::string& mask) {
  struct Entry {
    std::string mask, dateSeparator, timeSeparator;
    std::shared_ptr<const std::vector<Token>> tokens;
  };
  // Four entries per thread, replaced in turn through next. A mask is tokenized again under other
  // separators, because its "/" and ":" literals hold the separators it was read with.
  thread_local std::array<Entry, 4> recent;
  thread_local size_t next = 0;
  const RegionalSettings& r = Regional();
  for (const Entry& e : recent)
    if (e.tokens && e.mask == mask && e.dateSeparator == r.DateSeparator && e.timeSeparator == r.TimeSeparator)
      return e.tokens;
  Entry& e = recent[next++ % recent.size()];
  e = {mask, r.DateSeparator, r.TimeSeparator, std::make_shared<const std::vector<Token>>(tokenizeDate(mask))};
  return e.tokens;
}

std::string formatDate(Date d, const std::string& mask);

std::string generalDate(Date d) {
  const bool hasTime = Hour(d) != 0 || Minute(d) != 0 || Second(d) != 0;
  // Day serial 0 (30 December 1899) counts as no date, so a bare time shows only the long time and
  // a date at midnight only the short date.
  const bool hasDate = !(Year(d) == 1899 && Month(d) == 12 && Day(d) == 30);
  if (!hasDate) return formatDate(d, Regional().LongTime);
  std::string text = formatDate(d, Regional().ShortDate);
  if (hasTime) text += " " + formatDate(d, Regional().LongTime);
  return text;
}

std::string formatDate(Date d, const std::string& mask) {
  const std::shared_ptr<const std::vector<Token>> kept = tokensOf(mask);
  const std::vector<Token>& tokens = *kept;
  bool twelveHours = false;
  // An AM/PM anywhere in the mask makes every hour 12-hour: 0 gives 12, 13 gives 1 and 12 stays
  // 12.
  for (const Token& t : tokens) twelveHours = twelveHours || t.part == Part::AmPm;
  const int weekday = Weekday(d);
  std::string out;
  for (const Token& t : tokens) {
    switch (t.part) {
      case Part::Literal: out += t.text; break;
      case Part::Day: out += std::to_string(Day(d)); break;
      case Part::Day2: out += twoDigits(Day(d)); break;
      // The name tables start with Sunday and are indexed by weekday - 1.
      case Part::DayAbbr: out += kDayAbbr[weekday - 1]; break;
      case Part::DayName: out += kDayNames[weekday - 1]; break;
      case Part::ShortDate: out += formatDate(d, Regional().ShortDate); break;
      case Part::LongDate: out += formatDate(d, kLongDate); break;
      case Part::Weekday: out += std::to_string(weekday); break;
      case Part::WeekOfYear:
        // The week count from 1 January plus one, so 1 January itself is in week 1.
        out += std::to_string(DateDiff("ww", DateSerial(Year(d), 1, 1), d) + 1);
        break;
      case Part::Month: out += std::to_string(Month(d)); break;
      case Part::Month2: out += twoDigits(Month(d)); break;
      case Part::MonthAbbr: out += kMonthAbbr[Month(d) - 1]; break;
      case Part::MonthName: out += kMonthNames[Month(d) - 1]; break;
      case Part::Minute: out += std::to_string(Minute(d)); break;
      case Part::Minute2: out += twoDigits(Minute(d)); break;
      case Part::Quarter: out += std::to_string((Month(d) - 1) / 3 + 1); break;
      case Part::DayOfYear:
        // 1 February is 31 days after 1 January, so it prints 32.
        out += std::to_string(DateDiff("d", DateSerial(Year(d), 1, 1), d) + 1);
        break;
      case Part::Year2: out += twoDigits(Year(d) % 100); break;
      case Part::Year4: out += std::to_string(Year(d)); break;
      case Part::Hour:
      case Part::Hour2: {
        int h = Hour(d);
        if (twelveHours) h = h % 12 == 0 ? 12 : h % 12;
        out += t.part == Part::Hour ? std::to_string(h) : twoDigits(h);
        break;
      }
      case Part::Second: out += std::to_string(Second(d)); break;
      case Part::Second2: out += twoDigits(Second(d)); break;
      case Part::AmPm: {
        // The pair as written gives the case and the length: "AM/PM", "am/pm", "A/P".
        const size_t slash = t.text.find('/');
        // "AM/PM" at 15:00 prints "PM", and "a/p" at 09:00 prints "a".
        out += Hour(d) < 12 ? t.text.substr(0, slash) : t.text.substr(slash + 1);
        break;
      }
      case Part::GeneralDate: out += generalDate(d); break;
      case Part::LongTime: out += formatDate(d, Regional().LongTime); break;
    }
  }
  return out;
}

// Whether a mask is about dates: it holds a date or time letter outside literals.
bool isDateMask(const std::string& mask) {
  for (size_t i = 0; i < mask.size(); ++i) {
    const char c = mask[i];
    if (c == '"') {
      const size_t end = mask.find('"', i + 1);
      // An unclosed quote makes the rest literal; a date letter before it would already have
      // returned true.
      if (end == std::string::npos) return false;
      i = end;
    } else if (c == '\\') {
      ++i;
    } else {
      switch (lower(c)) {
        // Only these six letters mark a date mask, so a mask with only "w", "q", "c" or "ttttt" is
        // treated as numeric.
        case 'd': case 'm': case 'y': case 'h': case 'n': case 's': return true;
        default: break;
      }
    }
  }
  return false;
}

// The value seen as a date: dates, numbers as serials, texts that read as a
// date or as a number.
std::optional<Date> dateValue(const Variant& v) {
  if (const auto* d = std::get_if<Date>(&v.Raw())) return *d;
  if (const auto* s = std::get_if<std::string>(&v.Raw())) {
    // A text that reads as a date wins over reading it as a number. A text that is neither gives
    // no date, so Format returns it unchanged.
    if (const auto d = ParseDate(*s)) return d;
    if (!IsNumeric(v)) return std::nullopt;
  }
  // Other values, numbers included, are converted by CDate.
  return CDate(v);
}

// ---- numbers -------------------------------------------------------------

// The value as decimal digits: exact for whole numbers and amounts, the 15
// significant digits the runtime shows for a Double.
std::optional<detail::Decimal> decimalValue(const Variant& v) {
  return std::visit(
      [&](const auto& x) -> std::optional<detail::Decimal> {
        using T = std::decay_t<decltype(x)>;
        if constexpr (std::is_same_v<T, bool>) {
          // True is -1 and False is 0.
          return detail::Parse(x ? "-1" : "0");
        } else if constexpr (std::is_integral_v<T>) {
          return detail::Parse(std::to_string(static_cast<int64_t>(x)));
        } else if constexpr (std::is_same_v<T, float>) {
          // A Single uses 7 significant digits, so 0.1f becomes 0.1 and not its longer binary
          // value.
          return detail::FromDouble(x, 7);
        } else if constexpr (std::is_same_v<T, Currency>) {
          // Currency goes through its invariant text, so its decimal digits stay exact.
          return detail::Parse(x.ToInvariantString());
        } else if constexpr (std::is_same_v<T, std::string>) {
          // Text that is not numeric has no number form, and the caller returns it as text.
          if (!IsNumeric(v)) return std::nullopt;
          return detail::FromDouble(CDbl(v));
        } else {
          return detail::FromDouble(CDbl(v));
        }
      },
      v.Raw());
}

// One section of a numeric mask.
struct NumberMask {
  struct Piece {
    char placeholder = 0;  // '0' or '#'; 0 for literal text
    std::string text;
  };
  std::vector<Piece> whole;     // before the decimal point
  std::vector<Piece> fraction;  // after it
  bool point = false;
  bool grouping = false;
  int thousandsScale = 0;  // commas right before the point divide by 1,000 each
  bool percent = false;
};

NumberMask parseNumberMask(const std::string& section) {
  NumberMask m;
  std::vector<int> commas;  // positions in `whole` where a comma stood
  const auto literal = [&](const std::string& text) {
    auto& pieces = m.point ? m.fraction : m.whole;
    pieces.push_back({0, text});
  };
  for (size_t i = 0; i < section.size(); ++i) {
    const char c = section[i];
    if (c == '"') {
      const size_t end = section.find('"', i + 1);
      literal(section.substr(i + 1, end == std::string::npos ? std::string::npos : end - i - 1));
      // i stops on the closing quote, and the loop's ++i steps past it.
      i = end == std::string::npos ? section.size() : end;
    } else if (c == '\\' && i + 1 < section.size()) {
      literal(section.substr(++i, 1));
    } else if (c == '0' || c == '#') {
      (m.point ? m.fraction : m.whole).push_back({c, {}});
    } else if (c == '.' && !m.point) {
      m.point = true;
    } else if (c == ',' && !m.point) {
      // A comma records how many whole pieces stood before it and adds no piece itself.
      commas.push_back(static_cast<int>(m.whole.size()));
    } else if (c == '%') {
      m.percent = true;
      literal("%");
    } else {
      literal(std::string(1, c));
    }
  }
  // A comma between digit placeholders groups thousands; commas after the last
  // one scale the number down.
  int lastPlaceholder = -1;
  int firstPlaceholder = -1;
  for (size_t i = 0; i < m.whole.size(); ++i) {
    if (m.whole[i].placeholder) {
      if (firstPlaceholder < 0) firstPlaceholder = static_cast<int>(i);
      lastPlaceholder = static_cast<int>(i);
    }
  }
  // In "#,##0" the comma at 1 lies between placeholders 0 and 3, so it groups. In "0,," both
  // commas follow the last placeholder, which scales by a million. A comma before the first
  // placeholder has no effect.
  for (int pos : commas) {
    if (pos > firstPlaceholder && pos <= lastPlaceholder && firstPlaceholder >= 0) {
      m.grouping = true;
    } else if (pos > lastPlaceholder && lastPlaceholder >= 0) {
      ++m.thousandsScale;
    }
  }
  return m;
}

std::string group(const std::string& digits) {
  const std::string& sep = Regional().ThousandsSeparator;
  std::string out;
  for (size_t i = 0; i < digits.size(); ++i) {
    // A separator goes before each digit that has a multiple of three digits after it, so
    // "1234567" becomes 1,234,567.
    if (i > 0 && (digits.size() - i) % 3 == 0) out += sep;
    out += digits[i];
  }
  return out;
}

std::string formatNumber(detail::Decimal value, const NumberMask& m, bool withSign) {
  // Percent and scaling commas move the decimal exponent: percent multiplies by 100 and each comma
  // divides by 1,000, with no binary rounding.
  if (m.percent) value.exponent += 2;
  value.exponent -= 3 * m.thousandsScale;
  int decimals = 0;
  for (const auto& p : m.fraction) decimals += p.placeholder ? 1 : 0;
  // Rounds to as many places as there are fraction placeholders, with a half going away from zero,
  // so 2.125 with "0.00" gives 2.13.
  const detail::Decimal r = detail::RoundTo(value, decimals, detail::Half::AwayFromZero);

  // Whole part: at least as many digits as placeholders from the first "0" on.
  int placeholders = 0;
  int minDigits = 0;
  for (const auto& p : m.whole) {
    if (!p.placeholder) continue;
    ++placeholders;
    // Once a "0" is seen, every later placeholder also forces a digit: "#0#" needs 2 digits and
    // "0##" needs 3.
    if (p.placeholder == '0' || minDigits > 0) ++minDigits;
  }
  // IntegerPart is "" below one, so 0.5 with "#.##" shows no whole digit and gives the separator
  // followed by 5.
  std::string digits = detail::IntegerPart(r);
  if (static_cast<int>(digits.size()) < minDigits) digits.insert(0, minDigits - digits.size(), '0');

  std::string whole;
  // Without placeholders, the literals come first and the digits follow them.
  if (placeholders == 0) {
    for (const auto& p : m.whole) whole += p.text;
    whole += digits;
  } else if (m.grouping) {
    // Literals stand before or after the grouped digits.
    bool seen = false;
    std::string before;
    std::string after;
    for (const auto& p : m.whole) {
      if (p.placeholder) {
        seen = true;
      } else {
        (seen ? after : before) += p.text;
      }
    }
    whole = before + group(digits) + after;
  } else {
    // Digits fill the placeholders from the right; the leftmost takes the rest.
    std::vector<std::string> parts;
    size_t left = digits.size();
    int remaining = placeholders;
    for (auto it = m.whole.rbegin(); it != m.whole.rend(); ++it) {
      if (!it->placeholder) {
        parts.push_back(it->text);
      } else if (--remaining == 0) {
        parts.push_back(digits.substr(0, left));
        left = 0;
      } else if (left > 0) {
        parts.push_back(digits.substr(--left, 1));
      }
    }
    for (auto it = parts.rbegin(); it != parts.rend(); ++it) whole += *it;
  }

  std::string fraction;
  if (m.point) {
    const std::string fd = detail::FractionPart(r, decimals);
    // Trailing zeros under "#" placeholders are left out.
    int shown = decimals;
    std::vector<char> kinds;
    for (const auto& p : m.fraction) {
      if (p.placeholder) kinds.push_back(p.placeholder);
    }
    while (shown > 0 && kinds[shown - 1] == '#' && fd[shown - 1] == '0') --shown;
    // The regional decimal separator is written whenever the mask has a point, even when no
    // fraction digit follows.
    fraction = Regional().DecimalSeparator;
    int k = 0;
    for (const auto& p : m.fraction) {
      if (!p.placeholder) {
        fraction += p.text;
      } else if (k < shown) {
        fraction += fd[k++];
      }
    }
  }
  // No minus sign goes on a value that rounds to zero, or on a negative section, which writes its
  // own sign.
  const bool negative = withSign && r.negative && !r.IsZero();
  return (negative ? "-" : "") + whole + fraction;
}

// Splits on ";" outside quotes and escapes, and keeps quotes and backslashes in each section for
// parseNumberMask to read.
std::vector<std::string> sections(const std::string& mask) {
  std::vector<std::string> out(1);
  for (size_t i = 0; i < mask.size(); ++i) {
    const char c = mask[i];
    if (c == '"') {
      const size_t end = mask.find('"', i + 1);
      const size_t stop = end == std::string::npos ? mask.size() : end + 1;
      out.back() += mask.substr(i, stop - i);
      i = stop - 1;
    } else if (c == '\\' && i + 1 < mask.size()) {
      out.back() += mask.substr(i, 2);
      ++i;
    } else if (c == ';') {
      out.emplace_back();
    } else {
      out.back() += c;
    }
  }
  return out;
}

std::string formatNumberValue(const Variant& value, const std::string& mask) {
  const auto number = decimalValue(value);
  if (!number) return CStr(value);  // not a number: the text comes back as it is
  const std::vector<std::string> parts = sections(mask);
  // The zero section is chosen on the unrounded value, so 0.001 with "0;0;\"zero\"" gives "0". An
  // empty section falls back to the first.
  if (number->IsZero() && parts.size() >= 3 && !parts[2].empty()) {
    return formatNumber(*number, parseNumberMask(parts[2]), false);
  }
  if (number->negative && parts.size() >= 2 && !parts[1].empty()) {
    // The negative section formats the magnitude without a sign, so -5 with "0;(0)" gives "(5)".
    detail::Decimal magnitude = *number;
    magnitude.negative = false;
    return formatNumber(magnitude, parseNumberMask(parts[1]), false);
  }
  return formatNumber(*number, parseNumberMask(parts[0]), true);
}

std::optional<std::string> namedMask(const std::string& name) {
  const RegionalSettings& reg = Regional();
  // A negative CurrencyDigits counts as zero places, which leaves the currency mask without a
  // decimal part.
  const std::string digits(static_cast<size_t>(std::max(reg.CurrencyDigits, 0)), '0');
  const std::string decimals = digits.empty() ? "" : "." + digits;
  if (EqualsNoCase(name, "Short Date")) return reg.ShortDate;
  if (EqualsNoCase(name, "Long Date")) return std::string(kLongDate);
  if (EqualsNoCase(name, "Medium Date")) return std::string("dd-mmm-yy");
  if (EqualsNoCase(name, "Long Time")) return reg.LongTime;
  if (EqualsNoCase(name, "Medium Time")) return std::string("hh:mm AM/PM");
  if (EqualsNoCase(name, "Short Time")) return std::string("hh:mm");
  if (EqualsNoCase(name, "Fixed")) return std::string("0.00");
  if (EqualsNoCase(name, "Standard")) return std::string("#,##0.00");
  if (EqualsNoCase(name, "Percent")) return std::string("0.00%");
  if (EqualsNoCase(name, "Currency")) return "\"$ \"#,##0" + decimals + ";\"-$ \"#,##0" + decimals;
  return std::nullopt;
}

}  // namespace

std::string Format(const Variant& value, const std::string& mask) {
  // Null and Empty format to "" whatever the mask.
  if (value.IsNull() || value.IsEmpty()) return {};
  if (mask.empty()) return CStr(value);
  if (EqualsNoCase(mask, "General Date")) {
    const auto d = dateValue(value);
    return d ? generalDate(*d) : CStr(value);
  }
  if (EqualsNoCase(mask, "General Number")) {
    // Numbers are converted to Double before they become text; other values come back as their
    // text.
    return IsNumeric(value) ? CStr(Variant(CDbl(value))) : CStr(value);
  }
  // A named mask is replaced by its pattern before the date test, so "Short Date" formats as a
  // date and "Fixed" as a number.
  const std::string pattern = namedMask(mask).value_or(mask);
  // A mask with no date letters is numeric. With a date mask, a value that is not a date comes
  // back as its text.
  if (isDateMask(pattern)) {
    const auto d = dateValue(value);
    return d ? formatDate(*d, pattern) : CStr(value);
  }
  return formatNumberValue(value, pattern);
}

}  // namespace vb
