/*
 * Checks vb::Format, which renders a Variant through a number or date mask using the regional
 * settings. By default the decimal separator is ',', the thousands separator is '.', and day and
 * month names are Spanish. ScopedRegional replaces those settings for its scope. expectAll runs
 * each case and prints the mask when a comparison fails.
 */
#include "platform/vb/format.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "platform/vb/regional.h"

namespace {

using vb::Currency;
using vb::Date;
using vb::Variant;

// The value may be an int, double, Currency, text, Null or empty Variant. The kind decides whether
// the mask is read as a number or a date mask.
struct Case {
  Variant value;
  std::string mask;
  std::string want;
};

void expectAll(const std::vector<Case>& cases) {
  for (const auto& c : cases) {
    EXPECT_EQ(vb::Format(c.value, c.mask), c.want) << "mask \"" << c.mask << "\"";
  }
}

TEST(FormatNumber, DigitMasksTheSystemUses) {
  // Ties round away from zero on the decimal value, so 2.5 gives 3 and -2.5 gives -3, and 1.005
  // gives 1,01 even though its binary value lies just below. '0' forces a digit while '#' does
  // not, so 8 with "#####00" is "08" and 0.5 with "#####.00" is ",50" with no leading zero.
  expectAll({
      {5, "0000", "0005"},
      {12345, "0000", "12345"},
      {42, "00000000", "00000042"},
      {2.125, "0.00", "2,13"},
      {-2.125, "0.00", "-2,13"},
      {1.005, "0.00", "1,01"},  // rounded on the shown 1,005, not on the binary value
      {0.5, "0", "1"},
      {2.5, "0", "3"},
      {-2.5, "0", "-3"},
      {8, "#####00", "08"},
      {25, "#####00", "25"},
      {123, "#####00", "123"},
      {8.5, "#####.00", "8,50"},
      {0.5, "#####.00", ",50"},
      {5.0 / 60, "#####.00", ",08"},
      {1234.5, "########0.00", "1234,50"},
      {0, "########0.00", "0,00"},
  });
}

TEST(FormatNumber, AmountMasksWithAndWithoutGrouping) {
  // A ',' in the mask turns on grouping with the regional thousands separator. 999.995 carries
  // into a new group as 1.000,00. A mask ending in '.' keeps the separator with no decimals:
  // "1.235,". Currency raw 21250 is 2.125 and raw 50 is 0.005, and both ties round up.
  expectAll({
      {1234.5, "###,###,###,###0.00", "1.234,50"},
      {-1234.5, "###,###,###,###0.00", "-1.234,50"},
      {1234567.891, "###,###,###,###0.00", "1.234.567,89"},
      {123, "###,###,###,###0.00", "123,00"},
      {0, "###,###,###,###0.00", "0,00"},
      {999.995, "###,###,###,###0.00", "1.000,00"},
      {1234.567, "###,###,###,###0.", "1.235,"},
      {1234.5, "############0.00", "1234,50"},
      {10, "############0.000", "10,000"},
      {1234.567, "############0.", "1235,"},
      {Currency::FromRaw(21250), "0.00", "2,13"},
      {Currency::FromRaw(50), "0.00", "0,01"},
      {Currency::FromRaw(-9223372036854775807LL), "0.0000", "-922337203685477,5807"},
  });
}

TEST(FormatNumber, TextsNullAndOtherMaskParts) {
  // Text that is not a number comes back unchanged, and numeric text is parsed with the regional
  // separators. Null and empty give "". A second section formats negatives without their sign and
  // a third formats zero. "0.##" drops unused decimals but keeps the separator. A quoted literal
  // and '-' between digits pass through as written, an empty mask prints the plain number, and
  // -0.001 rounds to zero without a minus sign.
  expectAll({
      {"abc", "0000", "abc"},
      {"", "0.00", ""},
      {"1234,5", "0.00", "1234,50"},
      {"1.234,5", "###,###,###,###0.00", "1.234,50"},
      {vb::Null{}, "0000", ""},
      {Variant(), "0.00", ""},
      {0.25, "0%", "25%"},
      {-5, "0;(0)", "(5)"},
      {0, "0;(0);\"cero\"", "cero"},
      {1.5, "0.##", "1,5"},
      {2, "0.##", "2,"},
      {1234, "\"N° \"0", "N° 1234"},
      {123456, "00-0000", "12-3456"},
      {1234.5, "", "1234,5"},
      {-0.001, "0.00", "0,00"},
  });
}

TEST(FormatNumber, UsesTheRegionalSeparators) {
  // The mask's ',' and '.' still mean grouping and decimal point, but the output uses the swapped
  // regional characters, and numeric text is read with them too.
  vb::RegionalSettings us;
  us.DecimalSeparator = ".";
  us.ThousandsSeparator = ",";
  vb::ScopedRegional scope(us);
  expectAll({
      {1234.5, "###,###,###,###0.00", "1,234.50"},
      {0.5, "#####.00", ".50"},
      {"1,234.5", "0.00", "1234.50"},
  });
}

TEST(FormatDate, DateMasksTheSystemUses) {
  // The moment is Monday 15 January 2024 at 09:05:07. "mm" right after an hour means minutes and
  // month elsewhere, and "n" is always minutes. Codes ignore case, while AM/PM keeps the mask's
  // case. General Date leaves out a midnight time and the date of day 0.
  const Date d = vb::DateAdd("s", 9 * 3600 + 5 * 60 + 7, vb::DateSerial(2024, 1, 15));
  expectAll({
      {d, "dd/mm/yy", "15/01/24"},
      {d, "dd/mm/yyyy", "15/01/2024"},
      {d, "dd/mm/yy hh:mm", "15/01/24 09:05"},
      {d, "hh:mm", "09:05"},
      {d, "hh:mm:ss", "09:05:07"},
      {d, "dd-mm-yyyy", "15-01-2024"},
      {d, "mm-dd-yyyy hh:mm:ss", "01-15-2024 09:05:07"},
      {d, "hhmmss", "090507"},
      {d, "yyyy/mm/dd", "2024/01/15"},
      {d, "DD/MM/YYYY", "15/01/2024"},
      {d, "d/m/yyyy h:n", "15/1/2024 9:5"},
      {d, "dddd d \"de\" mmmm", "lunes 15 de enero"},
      {d, "ddd mmm", "lun ene"},
      {d, "hh:mm AM/PM", "09:05 AM"},
      {vb::DateAdd("h", 12, d), "h:mm am/pm", "9:05 pm"},
      {d, "General Date", "15/01/2024 09:05:07"},
      {vb::DateSerial(2024, 1, 15), "General Date", "15/01/2024"},
      {Date(0.5), "General Date", "12:00:00"},
      {d, "Short Date", "15/01/2024"},
      {d, "Long Time", "09:05:07"},
      {d, "Long Date", "lunes, 15 de enero de 2024"},
      {d, "", "15/01/2024 09:05:07"},
  });
}

TEST(FormatDate, TextsAndNumbersAsDates) {
  // 45306 is 45292 (1 January 2024) plus 14 days, and 0.75 of a day is 18:00. Text that is not a
  // date comes back unchanged.
  expectAll({
      {"15/01/2024", "yyyy/mm/dd", "2024/01/15"},
      {"2024-01-15 10:30:00", "dd/mm/yy hh:mm", "15/01/24 10:30"},
      {45306, "dd/mm/yyyy", "15/01/2024"},
      {0.75, "hh:mm", "18:00"},
      {"abc", "dd/mm/yyyy", "abc"},
      {vb::Null{}, "dd/mm/yyyy", ""},
  });
}

TEST(FormatDate, SlashAndColonAreTheRegionalSeparators) {
  // '/' and ':' in a mask print the regional date and time separators. The C++ literal "dd\\/mm"
  // is the mask dd\/mm, whose backslash keeps a literal '/'.
  vb::RegionalSettings other;
  other.DateSeparator = "-";
  other.TimeSeparator = ".";
  vb::ScopedRegional scope(other);
  const Date d = vb::DateAdd("n", 9 * 60 + 5, vb::DateSerial(2024, 1, 15));
  expectAll({
      {d, "dd/mm/yy hh:mm", "15-01-24 09.05"},
      {d, "dd\\/mm", "15/01"},
  });
}

}  // namespace
