/*
 * Checks vb::Currency, a fixed-point amount held as a 64-bit raw count of ten-thousandths, so
 * 1.2346 is raw 12346. The cases cover conversion from double, int and invariant text, rounding
 * half to even at the fourth decimal, the four operators, and text output. Range and division
 * failures surface as vb::Error numbers. errorOf turns each raise into its number so the cases can
 * compare it with the vb::err constants.
 */
#include "platform/vb/currency.h"

#include <gtest/gtest.h>

#include <cmath>
#include <functional>
#include <limits>
#include <string>
#include <vector>

#include "platform/vb/error.h"

namespace {

using vb::Currency;

// Returns 0 when the callable finishes normally, so a case that expects an error number fails if
// nothing was raised. Exceptions other than vb::Error are not caught here and fail the test.
int errorOf(const std::function<void()>& f) {
  try {
    f();
  } catch (const vb::Error& e) {
    return e.Number();
  }
  return 0;
}

TEST(Currency, FromDoubleRoundsTheShownDecimalsHalfToEven) {
  struct Case {
    double value;
    int64_t raw;
  };
  // The value is scaled to ten-thousandths and a tie goes to the even raw. For example, 0.00015
  // gives 1.5 and rounds to 2, 0.00025 gives 2.5 and also rounds to 2, and 1234.56785 keeps its
  // even 8 while 1234.56795 rounds up to ...80. The sum 0.1 + 0.2 is binary 0.30000000000000004,
  // yet it still lands on raw 3000.
  const std::vector<Case> cases = {
      {0.00005, 0},          {0.00015, 2},       {0.00025, 2},     {0.00035, 4},
      {-0.00015, -2},        {1.23456, 12346},   {2.5, 25000},     {0.1 + 0.2, 3000},
      {1234.56785, 12345678}, {1234.56795, 12345680}, {-7.0, -70000}, {922337203685477.0, 9223372036854770000},
  };
  for (const auto& c : cases) {
    EXPECT_EQ(Currency::FromDouble(c.value).Raw(), c.raw) << c.value;
  }
}

TEST(Currency, ConversionsOutOfRangeRaiseOverflow) {
  EXPECT_EQ(errorOf([] { Currency::FromDouble(1e15); }), vb::err::Overflow);
  EXPECT_EQ(errorOf([] { Currency::FromDouble(std::nan("")); }), vb::err::Overflow);
  // 922337203685477 is the largest whole number whose raw value, ten thousand times it, fits in
  // int64 (max 9223372036854775807). One more than that overflows.
  EXPECT_EQ(errorOf([] { Currency::FromInt(922337203685478); }), vb::err::Overflow);
  EXPECT_EQ(Currency::FromInt(922337203685477).Raw(), 9223372036854770000);
}

TEST(Currency, ArithmeticRoundsToFourDecimalsHalfToEven) {
  struct Case {
    const char* name;
    Currency result;
    int64_t raw;
  };
  const auto c = [](const char* text) { return Currency::FromInvariantString(text); };
  // Worked ties: 0.0001 * 0.5 is raw 0.5 and goes to the even 0, and 0.0003 * 0.5 is raw 1.5 and
  // goes to 2. 2 / 3 is raw 6666.67 and rounds up to 6667. In the large product the operands' raw
  // values, 1e12 and 1e10, multiply to 1e22, which exceeds int64, while the result's raw value of
  // 1e18 still fits.
  const std::vector<Case> cases = {
      {"sum", c("0.1") + c("0.2"), 3000},
      {"difference", c("1") - c("1.0001"), -1},
      {"product", c("1.5") * c("1.5"), 22500},
      {"product half down to even", c("0.0001") * c("0.5"), 0},
      {"product half up to even", c("0.0003") * c("0.5"), 2},
      {"negative product half", c("-0.0003") * c("0.5"), -2},
      {"product above half", c("0.0001") * c("0.5001"), 1},
      {"quotient", c("1") / c("3"), 3333},
      {"quotient rounds up", c("2") / c("3"), 6667},
      {"quotient half to even", c("0.0001") / c("2"), 0},
      {"negative quotient", c("-0.0003") / c("2"), -2},
      {"negative divisor", c("1") / c("-3"), -3333},
      {"large product", c("100000000") * c("1000000"), 1000000000000000000},
  };
  for (const auto& k : cases) EXPECT_EQ(k.result.Raw(), k.raw) << k.name;
}

TEST(Currency, ArithmeticErrors) {
  const Currency max = Currency::FromRaw(std::numeric_limits<int64_t>::max());
  const Currency min = Currency::FromRaw(std::numeric_limits<int64_t>::min());
  EXPECT_EQ(errorOf([&] { (void)(max + Currency::FromRaw(1)); }), vb::err::Overflow);
  EXPECT_EQ(errorOf([&] { (void)(min - Currency::FromRaw(1)); }), vb::err::Overflow);
  EXPECT_EQ(errorOf([&] { (void)(max * Currency(2)); }), vb::err::Overflow);
  // In two's complement int64 the minimum has no positive counterpart, so negating it overflows.
  EXPECT_EQ(errorOf([&] { (void)(-min); }), vb::err::Overflow);
  EXPECT_EQ(errorOf([&] { (void)(Currency(1) / Currency(0)); }), vb::err::DivisionByZero);
  // Dividing by raw 1 (0.0001) multiplies the value by ten thousand, which cannot fit when the
  // value is already the maximum.
  EXPECT_EQ(errorOf([&] { (void)(max / Currency::FromRaw(1)); }), vb::err::Overflow);
}

TEST(Currency, InvariantText) {
  struct Case {
    int64_t raw;
    std::string text;
  };
  // Trailing zeros are dropped and a whole value prints without a decimal point. The minimum raw
  // value still prints exactly as -922337203685477.5808.
  const std::vector<Case> cases = {
      {12345000, "1234.5"}, {-1, "-0.0001"},  {0, "0"},
      {1000000, "100"},     {-12345678, "-1234.5678"},
      {std::numeric_limits<int64_t>::min(), "-922337203685477.5808"},
  };
  for (const auto& c : cases) EXPECT_EQ(Currency::FromRaw(c.raw).ToInvariantString(), c.text);

  EXPECT_EQ(Currency::FromInvariantString("1E3").Raw(), 10000000);
  // The fifth decimal is an exact tie, so it resolves to the even digit 8.
  EXPECT_EQ(Currency::FromInvariantString("-1234.56785").Raw(), -12345678);
  EXPECT_EQ(Currency::FromInvariantString("922337203685477.5807").Raw(),
            std::numeric_limits<int64_t>::max());
  EXPECT_EQ(errorOf([] { Currency::FromInvariantString("abc"); }), vb::err::TypeMismatch);
  EXPECT_EQ(errorOf([] { Currency::FromInvariantString("922337203685478"); }), vb::err::Overflow);
}

}  // namespace
