/*
 * Pins down clsUtil's number handling: text to amounts, doubles and whole numbers, the numeric
 * test, field values shown as text, formatted amounts and barcode check digits. Amounts are
 * vb::Currency values compared through their raw count of ten-thousandths. Text that holds no
 * number gives zero, but an amount too large for the type raises an Overflow error.
 */
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "platform/components/clsUtil.h"
#include "platform/vb/error.h"
#include "platform/vb/regional.h"

namespace {

using components::clsUtil;
using vb::Currency;

TEST(UtilNumbers, TextToAmountReadsTheRegionalFormAndGivesZeroForNoNumber) {
  struct Case {
    std::string text;
    // Example: 1234,56 is stored as 1234.56 × 10000 = 12345600.
    int64_t raw;  // ten-thousandths
  };
  // The cases expect a lone dot to be read as a decimal point unless exactly three digits follow
  // it: "1.5" is 1.5 and "1234.56" is 1234.56, but "1.234" is 1234.
  const std::vector<Case> cases = {
      {"1.234,56", 12345600},  {"1234,56", 12345600},  {"-1234,5", -12345000},
      {"  12 ", 120000},       {"0,5", 5000},
      {"x", 0},                {"", 0},                {" ", 0},
      {"12abc", 0},            {"1.234.567,8912", 12345678912},
      {"1.5", 15000},          {"1234.56", 12345600},  {"1.234", 12340000},
      {"-0.21", -2100},
  };
  const clsUtil util;
  for (const auto& c : cases) {
    SCOPED_TRACE(c.text);
    EXPECT_EQ(util.TextoAImporte(c.text), Currency::FromRaw(c.raw));
  }
}

TEST(UtilNumbers, DoublesWholeNumbersAndNumericTest) {
  const clsUtil util;
  EXPECT_DOUBLE_EQ(util.TextoADoble("21,5"), 21.5);
  EXPECT_DOUBLE_EQ(util.TextoADoble("abc"), 0.0);
  EXPECT_DOUBLE_EQ(util.TextoADoble(""), 0.0);
  // Leading zeros are ignored, and a letter anywhere makes the result 0.
  EXPECT_EQ(util.TextoAEntero("0001"), 1);
  EXPECT_EQ(util.TextoAEntero("00001234"), 1234);
  EXPECT_EQ(util.TextoAEntero("A1"), 0);
  EXPECT_TRUE(util.EsNumerico("-12,5"));
  EXPECT_TRUE(util.EsNumerico(3.5));
  EXPECT_FALSE(util.EsNumerico(""));
  EXPECT_FALSE(util.EsNumerico("  "));
  EXPECT_FALSE(util.EsNumerico(vb::Null{}));
  // Two commas are not one number, so this text is not numeric.
  EXPECT_FALSE(util.EsNumerico("1,2,3"));
}

TEST(UtilNumbers, AnAmountTooLargeIsAnErrorNotZero) {
  const clsUtil util;
  try {
    // Twenty-one digits do not fit in the raw 64-bit count once it is scaled by 10000.
    util.TextoAImporte("999999999999999999999");
    FAIL() << "no error";
  } catch (const vb::Error& e) {
    EXPECT_EQ(e.Number(), vb::err::Overflow);
  }
}

TEST(UtilNumbers, FieldValuesAsText) {
  const clsUtil util;
  EXPECT_EQ(util.ValorCampo(vb::Null{}), "");
  EXPECT_EQ(util.ValorCampo(vb::Variant()), "");
  EXPECT_EQ(util.ValorCampo("  NP "), "  NP ");
  // Raw 12345000 is 1234.5; the trailing zeros are dropped and the comma is the decimal mark.
  EXPECT_EQ(util.ValorCampo(Currency::FromRaw(12345000)), "1234,5");
  EXPECT_EQ(util.ValorCampo(int32_t{42}), "42");
}

TEST(UtilNumbers, FormattedAmountsAndCodeCheck) {
  const clsUtil util;
  EXPECT_EQ(util.FormateaValor("1234,5"), "$ 1.234,50");
  // At zero decimals -0,5 rounds away from zero to -1.
  EXPECT_EQ(util.FormateaValor("-0,5", 0, false, ""), "-1");
  EXPECT_EQ(util.FormateaValor("n/a"), "n/a");

  // EAN check: the first twelve digits weighted 1,3,1,3… add up to 41, and (10 − 41 mod 10) mod 10
  // = 9 is the last digit.
  EXPECT_TRUE(util.ValidaCodigo("7790001000019"));   // EAN-13
  EXPECT_FALSE(util.ValidaCodigo("7790001000012"));  // wrong check digit
  // Seven digits weighted 3,1,3… add up to 86, so the check digit is 4.
  EXPECT_TRUE(util.ValidaCodigo("96385074"));        // EAN-8
  EXPECT_FALSE(util.ValidaCodigo("5"));
  EXPECT_FALSE(util.ValidaCodigo("ABC"));
}

}  // namespace
