/*
 * Tests the conversion functions Val, CInt, CLng, CByte, CDbl, CCur, CDate, CBool, CStr, Str,
 * IsNumeric, IsDate, Round, Fix, Int, Hex and Oct. Most tests run a table of inputs and expected
 * results in a loop, and failing inputs go through errorOf, which turns a thrown vb::Error into
 * its number. The default CDbl and CStr cases expect a comma as the decimal mark and a point
 * between thousands, while Val, Str and InvariantNumber use a point.
 */
#include "platform/vb/convert.h"

#include <gtest/gtest.h>

#include <functional>
#include <limits>
#include <string>
#include <vector>

#include "platform/vb/error.h"
#include "platform/vb/regional.h"

namespace {

using vb::Currency;
using vb::Date;
using vb::Variant;

// Returns 0 when f throws nothing; exceptions other than vb::Error are not caught here.
int errorOf(const std::function<void()>& f) {
  try {
    f();
  } catch (const vb::Error& e) {
    return e.Number();
  }
  return 0;
}

TEST(Val, ReadsTheLeadingNumberWithPointOnly) {
  struct Case {
    std::string text;
    double want;
  };
  // Val skips whitespace anywhere ("12 34.5 6" reads 1234.56) and stops at the first character
  // that can't continue the number; a comma stops it ("8,5" reads 8). &H and &O read hex and
  // octal: "&HFFFF" reads -1, but "&H10000" reads 65536. D works like E, and an E with no digits
  // after it is ignored.
  const std::vector<Case> cases = {
      {"8,5", 8},       {" 1 2", 12},      {"\t1\n2", 12},   {"12 34.5 6", 1234.56},
      {"1A", 1},        {"&H1F", 31},      {"&h1f", 31},     {"&O17", 15},
      {"&HFFFF", -1},   {"&HFFFFFFFF", -1}, {"&H10000", 65536}, {"1E3", 1000},
      {"1e-2", 0.01},   {"1D2", 100},      {"1E", 1},        {"1E+x", 1},
      {"-5", -5},       {"- 5", -5},       {"+3", 3},        {"--5", 0},
      {".5", 0.5},      {"-.5", -0.5},     {"1.2.3", 1.2},   {"", 0},
      {"abc", 0},       {"$5", 0},
  };
  for (const auto& c : cases) EXPECT_DOUBLE_EQ(vb::Val(c.text), c.want) << '"' << c.text << '"';
  // A value too large for a double raises Overflow.
  EXPECT_EQ(errorOf([] { vb::Val("1E400"); }), vb::err::Overflow);
}

TEST(CInt, RoundsHalfToEvenAndChecksTheRange) {
  struct Case {
    Variant value;
    int32_t want;
  };
  // Halves round to the even neighbour (2.5 to 2, 3.5 to 4), but 2.5000001 is above the half and
  // rounds to 3. Currency raw 25000 is 2.5, since CCur(-3) later gives raw -30000. Date 45292.75
  // rounds to 45293.
  const std::vector<Case> cases = {
      {2.5, 2},       {3.5, 4},         {-2.5, -2},      {-3.5, -4},     {0.5, 0},
      {1.5, 2},       {2.5000001, 3},   {32767.4, 32767}, {-32768.5, -32768},
      {"2,5", 2},     {" 1.234 ", 1234}, {true, -1},      {Variant(), 0},
      {Currency::FromRaw(25000), 2},    {Currency::FromRaw(35000), 4},
      {Date(45292.75), 45293},
  };
  for (const auto& c : cases) {
    // CInt is checked only when the expected value fits in 16 bits, which skips the Date case;
    // CLng is checked for every case.
    if (c.want >= -32768 && c.want <= 32767) {
      EXPECT_EQ(vb::CInt(c.value), c.want);
    }
    EXPECT_EQ(vb::CLng(c.value), c.want);
  }
  EXPECT_EQ(errorOf([] { vb::CInt(40000); }), vb::err::Overflow);
  // 32767.5 would round to 32768, just out of range, while 32767.4 fits.
  EXPECT_EQ(errorOf([] { vb::CInt(32767.5); }), vb::err::Overflow);
  EXPECT_EQ(errorOf([] { vb::CInt(-32768.6); }), vb::err::Overflow);
  EXPECT_EQ(errorOf([] { vb::CLng(2147483647.5); }), vb::err::Overflow);
  EXPECT_EQ(errorOf([] { vb::CLng(1e300); }), vb::err::Overflow);
  EXPECT_EQ(errorOf([] { vb::CByte(-1); }), vb::err::Overflow);
  EXPECT_EQ(errorOf([] { vb::CInt("abc"); }), vb::err::TypeMismatch);
  EXPECT_EQ(errorOf([] { vb::CInt(vb::Null{}); }), vb::err::TypeMismatch);
  // 254.5 rounds to the even 254.
  EXPECT_EQ(vb::CByte(254.5), 254);
}

TEST(CDbl, ReadsTextsWithTheRegionalSettings) {
  struct Case {
    std::string text;
    double want;
  };
  // With the default settings the point separates thousands, so "1.5" reads 15 and "1.234,5" reads
  // 1234.5.
  const std::vector<Case> cases = {
      {"1234,5", 1234.5}, {"1.234,5", 1234.5}, {" -3,25 ", -3.25}, {"+7", 7},
      {",5", 0.5},        {"1E3", 1000},       {"1,5E2", 150},     {"1.5", 15},
      {"&H1F", 31},
  };
  for (const auto& c : cases) EXPECT_DOUBLE_EQ(vb::CDbl(c.text), c.want) << c.text;
  // CDbl needs the whole text to be a number: "1 2" fails here, though Val reads 12.
  for (const std::string bad : {"", " ", "abc", "1,2,3", "12a", "1E", ".", "-", "1 2"}) {
    EXPECT_EQ(errorOf([&] { vb::CDbl(bad); }), vb::err::TypeMismatch) << bad;
  }
  EXPECT_EQ(errorOf([] { vb::CDbl(vb::Null{}); }), vb::err::TypeMismatch);
  EXPECT_EQ(vb::CDbl(Variant()), 0);
  EXPECT_EQ(vb::CDbl(Date(45292.5)), 45292.5);
  // Raw 12345 is 1.2345, as raw values count ten-thousandths.
  EXPECT_EQ(vb::CDbl(Currency::FromRaw(12345)), 1.2345);
}

// With these settings the separators are swapped for the rest of this test.
TEST(CDbl, FollowsChangedRegionalSettings) {
  vb::RegionalSettings us;
  us.DecimalSeparator = ".";
  us.ThousandsSeparator = ",";
  vb::ScopedRegional scope(us);
  EXPECT_EQ(vb::CDbl("1,234.5"), 1234.5);
  EXPECT_EQ(vb::CStr(1234.5), "1234.5");
  EXPECT_TRUE(vb::IsNumeric("1,234.5"));
}

TEST(CCur, ReadsAmountsExactlyAndRoundsHalfToEven) {
  // Raw is the amount times 10000 with half-to-even rounding: "1.234,56785" gives 12345678.5,
  // which rounds to 12345678; "0,00015" gives 1.5, which rounds to 2; 0.00005 gives 0.5, which
  // rounds to 0.
  EXPECT_EQ(vb::CCur("1.234,56785").Raw(), 12345678);
  EXPECT_EQ(vb::CCur("0,00015").Raw(), 2);
  EXPECT_EQ(vb::CCur(0.00005).Raw(), 0);
  EXPECT_EQ(vb::CCur(0.00015).Raw(), 2);
  EXPECT_EQ(vb::CCur(int32_t{-3}).Raw(), -30000);
  EXPECT_EQ(vb::CCur(true).Raw(), -10000);
  EXPECT_EQ(vb::CCur(1.5f).Raw(), 15000);
  EXPECT_EQ(errorOf([] { vb::CCur("x"); }), vb::err::TypeMismatch);
  EXPECT_EQ(errorOf([] { vb::CCur(1e16); }), vb::err::Overflow);
}

TEST(CDate, ReadsDatesAndSerials) {
  // The text is read as day/month/year; a day the month doesn't have raises TypeMismatch.
  EXPECT_EQ(vb::CDate("15/01/2024"), vb::DateSerial(2024, 1, 15));
  EXPECT_EQ(vb::CDate(45292.5), Date(45292.5));
  EXPECT_EQ(vb::CDate(Variant()), Date(0));
  EXPECT_EQ(errorOf([] { vb::CDate("31/02/2024"); }), vb::err::TypeMismatch);
  EXPECT_EQ(errorOf([] { vb::CDate(vb::Null{}); }), vb::err::TypeMismatch);
  // A serial this large is outside the date range and raises Overflow.
  EXPECT_EQ(errorOf([] { vb::CDate(1e10); }), vb::err::Overflow);
}

TEST(CBool, ReadsNumbersAndBooleanWords) {
  struct Case {
    Variant value;
    bool want;
  };
  // Spanish and English words are read in any case, and any nonzero number is true; "Sí" is not a
  // boolean word and raises TypeMismatch.
  const std::vector<Case> cases = {
      {"Verdadero", true}, {"falso", false}, {"True", true}, {"FALSE", false},
      {"0", false},        {"1,5", true},    {0.0, false},   {-1, true},
      {Currency::FromRaw(1), true},          {Variant(), false},
  };
  for (const auto& c : cases) EXPECT_EQ(vb::CBool(c.value), c.want) << vb::TypeName(c.value);
  EXPECT_EQ(errorOf([] { vb::CBool("Sí"); }), vb::err::TypeMismatch);
  EXPECT_EQ(errorOf([] { vb::CBool(vb::Null{}); }), vb::err::TypeMismatch);
}

TEST(CStr, WritesValuesWithTheRegionalSettings) {
  struct Case {
    Variant value;
    std::string want;
  };
  // Up to 15 significant digits, so 0.1 + 0.2 shows "0,3". Exponent form starts at 1e15 and is
  // used for 1.5e-5 with a two-digit exponent, while 0.0001 stays fixed. A date with no fraction
  // shows the date alone, and one with a zero whole part shows the time alone (0.4375 of a day is
  // 10:30).
  const std::vector<Case> cases = {
      {1234.5, "1234,5"},
      {0.1 + 0.2, "0,3"},
      {1.0 / 3, "0,333333333333333"},
      {-2.0 / 3, "-0,666666666666667"},
      {123456789012345.0, "123456789012345"},
      {1e15, "1E+15"},
      {1.5e-5, "1,5E-05"},
      {0.0001, "0,0001"},
      {-0.0, "0"},
      {1.5e300, "1,5E+300"},
      {0.1f, "0,1"},
      {int16_t{-5}, "-5"},
      {int32_t{123456}, "123456"},
      {uint8_t{200}, "200"},
      {Currency::FromRaw(12345000), "1234,5"},
      {Currency::FromRaw(-1), "-0,0001"},
      {true, "Verdadero"},
      {false, "Falso"},
      {Variant(), ""},
      {"texto", "texto"},
      {vb::DateSerial(2024, 1, 15), "15/01/2024"},
      {Date(45306.4375), "15/01/2024 10:30:00"},
      {Date(0.4375), "10:30:00"},
      {Date(0), "00:00:00"},
  };
  for (const auto& c : cases) EXPECT_EQ(vb::CStr(c.value), c.want) << vb::TypeName(c.value);
  EXPECT_EQ(errorOf([] { vb::CStr(vb::Null{}); }), vb::err::TypeMismatch);
}

TEST(Str, WritesAPointAndABlankBeforeNonNegativeNumbers) {
  struct Case {
    Variant value;
    std::string want;
  };
  // A non-negative value gets a leading blank and a negative one gets the minus; the decimal mark
  // is a point with no zero before it (0.5 gives " .5"). The text "3,5" is read with the regional
  // settings first, giving " 3.5".
  const std::vector<Case> cases = {
      {int16_t{7}, " 7"}, {int16_t{-7}, "-7"},       {0.0, " 0"},  {1234.5, " 1234.5"},
      {0.5, " .5"},       {-0.5, "-.5"},             {Currency::FromRaw(25000), " 2.5"},
      {"3,5", " 3.5"},
  };
  for (const auto& c : cases) EXPECT_EQ(vb::Str(c.value), c.want);
}

TEST(IsNumericAndIsDate, AnswerWithoutRaising) {
  struct Case {
    Variant value;
    bool numeric;
    bool date;
  };
  // The empty Variant counts as numeric but "" does not; Null is neither numeric nor a date; a
  // date value is not numeric, and "10:30" counts as a date.
  const std::vector<Case> cases = {
      {"1.234,5", true, false}, {" 5 ", true, false},   {"12a", false, false},
      {"", false, false},       {Variant(), true, false}, {vb::Null{}, false, false},
      {2.5, true, false},       {true, true, false},    {"15/01/2024", false, true},
      {"31/02/2024", false, false}, {vb::DateSerial(2024, 1, 1), false, true},
      {"10:30", false, true},   {"&H1F", true, false},
  };
  for (const auto& c : cases) {
    // Null is swapped for the text "Null" because CStr(Null) raises TypeMismatch.
    EXPECT_EQ(vb::IsNumeric(c.value), c.numeric) << vb::CStr(vb::IsNull(c.value) ? "Null" : c.value);
    EXPECT_EQ(vb::IsDate(c.value), c.date) << vb::CStr(vb::IsNull(c.value) ? "Null" : c.value);
  }
}

TEST(Round, HalfToEvenOnTheShownDecimalValue) {
  struct Case {
    double value;
    int decimals;
    double want;
  };
  // Rounding works on the decimal value as written: 2.675 is an exact half and goes to the even
  // 2.68; 1.005 goes to 1.00 and 0.285 to 0.28. 2.12501 is above the half and goes to 2.13.
  const std::vector<Case> cases = {
      {2.125, 2, 2.12},   {2.375, 2, 2.38}, {2.5, 0, 2},     {3.5, 0, 4},     {-2.5, 0, -2},
      {0.5, 0, 0},        {1.005, 2, 1.0},  {2.675, 2, 2.68}, {0.285, 2, 0.28}, {1.2345, 3, 1.234},
      {2.12501, 2, 2.13}, {1234.5678, 6, 1234.5678}, {-0.4, 0, 0},
  };
  for (const auto& c : cases) {
    EXPECT_EQ(vb::Round(c.value, c.decimals), c.want) << c.value << " " << c.decimals;
  }
  // A negative number of decimals raises InvalidCall.
  EXPECT_EQ(errorOf([] { vb::Round(1.0, -1); }), vb::err::InvalidCall);

  // Raw 21250 is 2.125 and rounds to 2.12 (raw 21200); 2.135 rounds to 2.14.
  EXPECT_EQ(vb::Round(Currency::FromRaw(21250), 2).Raw(), 21200);
  EXPECT_EQ(vb::Round(Currency::FromRaw(21350), 2).Raw(), 21400);
  EXPECT_EQ(vb::Round(Currency::FromRaw(-25000), 0).Raw(), -20000);
  EXPECT_EQ(vb::Round(Currency::FromRaw(12345), 4).Raw(), 12345);
}

TEST(Numbers, FixIntHexOctAndInvariantText) {
  // Fix cuts toward zero and Int rounds down, so they differ only for negative values.
  EXPECT_EQ(vb::Fix(-2.5), -2);
  EXPECT_EQ(vb::Int(-2.5), -3);
  EXPECT_EQ(vb::Fix(2.5), 2);
  EXPECT_EQ(vb::Int(2.5), 2);
  EXPECT_EQ(vb::Hex(255), "FF");
  EXPECT_EQ(vb::Hex(0), "0");
  // A negative value is shown as its 32-bit pattern.
  EXPECT_EQ(vb::Hex(-1), "FFFFFFFF");
  EXPECT_EQ(vb::Oct(8), "10");
  EXPECT_EQ(vb::Oct(-1), "37777777777");
  // Always a point, whatever the regional settings, with the same exponent form as CStr.
  EXPECT_EQ(vb::InvariantNumber(1234.5), "1234.5");
  EXPECT_EQ(vb::InvariantNumber(0.1 + 0.2), "0.3");
  EXPECT_EQ(vb::InvariantNumber(-3), "-3");
  EXPECT_EQ(vb::InvariantNumber(1e20), "1E+20");
}

}  // namespace
