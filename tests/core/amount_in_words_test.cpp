/*
 * Tests the Spanish number-to-words conversion. EnteroEnLetras spells a whole number.
 * NumeroEnLetras spells the whole part, adds an optional currency word and the cents as "con
 * NN/100", and pads the words to a length. Each test runs under a ScopedRegional, so reading the
 * input depends on the separators set.
 */
#include "core/amount_in_words.h"

#include <gtest/gtest.h>

#include <optional>
#include <string>
#include <vector>

#include "platform/vb/regional.h"

namespace {

struct WordsCase {
  std::string input;
  std::string expected;
};

class AmountInWords : public ::testing::Test {
 protected:
  // Sets the regional separators for the length of each test.
  vb::ScopedRegional regional{vb::RegionalSettings{}};  // decimal comma, thousands dot
};

TEST_F(AmountInWords, WholeNumbersFollowTheWordTables) {
  const std::vector<WordsCase> cases = {
      {"0", "cero"},
      {"1", "un"},
      {"15", "quince"},
      {"16", "dieciseis"},
      {"20", "veinte"},
      {"21", "veintiun"},
      {"31", "treinta y un"},
      {"99", "noventa y nueve"},
      {"100", "cien"},
      {"101", "ciento un"},
      {"110", "ciento diez"},
      {"115", "ciento quince"},
      {"500", "quinientos"},
      {"1000", "un mil"},
      {"1001", "un mil un"},
      {"1100", "un mil cien"},
      {"2000", "dos mil"},
      {"21000", "veintiun mil"},
      {"100000", "cien mil"},
      {"1000000", "un millón"},
      {"1500000", "un millón quinientos mil"},
      {"2000000", "dos millones"},
      {"2000500", "dos millones quinientos"},
      {"1000000000", "un mil millones"},
      {"5200000000", "cinco mil doscientos millones"},
      {"999999999999",
       "novecientos noventa y nueve mil novecientos noventa y nueve millones novecientos noventa "
       "y nueve mil novecientos noventa y nueve"},
      {"-21", "menos veintiun"},
      {"-0", "cero"},
      {"abc", "cero"},
      {"", "cero"},
  };
  // Text that is not a number, or is empty, reads as zero; a lone one is spelled "un".
  for (const auto& c : cases) EXPECT_EQ(core::EnteroEnLetras(c.input), c.expected) << c.input;
}

TEST_F(AmountInWords, AmountsCarryTheirCentsOverOneHundred) {
  // The sign drops when the whole part is zero. An amount with no separator gets 00/100, zero
  // cents after a separator drop the tail, and a third decimal is cut.
  const std::vector<WordsCase> cases = {
      {"0,5", "cero con 50/100"},
      {"-0,5", "cero con 50/100"},
      {"", "cero con 00/100"},
      {"1", "un con 00/100"},
      {"12", "doce con 00/100"},
      {"12,05", "doce con 05/100"},
      {"12,00", "doce"},
      {"12,", "doce"},
      {"12,349", "doce con 34/100"},  // cut, not rounded
      {"-1 234,5", "menos un mil doscientos treinta y cuatro con 50/100"},
      {"1.234,56", "un mil doscientos treinta y cuatro con 56/100"},
  };
  for (const auto& c : cases) EXPECT_EQ(core::NumeroEnLetras(c.input), c.expected) << c.input;
}

TEST_F(AmountInWords, CurrencyStandsBetweenTheWordsAndTheCents) {
  EXPECT_EQ(core::NumeroEnLetras("1", std::nullopt, "Pesos"), "un Pesos con 00/100");
  // The currency word is trimmed and placed before the cents.
  EXPECT_EQ(core::NumeroEnLetras("1 234,5", std::nullopt, " Pesos "),
            "un mil doscientos treinta y cuatro Pesos con 50/100");
  // With zero cents the currency stays but the cents word never appears.
  EXPECT_EQ(core::NumeroEnLetras("12,00", std::nullopt, "Pesos", "Centavos"), "doce Pesos");
}

TEST_F(AmountInWords, LengthFitsTheWordsButNotTheZeroCentsTail) {
  // "doce con 05/100" is 15 characters, padded with blanks to 20.
  EXPECT_EQ(core::NumeroEnLetras("12,05", 20), "doce con 05/100     ");
  // A length shorter than the words cuts them, and the cents go with the cut.
  EXPECT_EQ(core::NumeroEnLetras("12,05", 4), "doce");
  // With no separator, only "doce" is padded to 6 characters; " con 00/100" is then appended past
  // the length.
  EXPECT_EQ(core::NumeroEnLetras("12", 6), "doce   con 00/100");
  // A length of zero means no padding.
  EXPECT_EQ(core::NumeroEnLetras("12", 0), "doce con 00/100");
}

TEST_F(AmountInWords, DecimalPointLocaleReadsThePoint) {
  vb::RegionalSettings settings;
  settings.DecimalSeparator = ".";
  settings.ThousandsSeparator = ",";
  vb::ScopedRegional pointLocale(settings);
  EXPECT_EQ(core::NumeroEnLetras("12.05"), "doce con 05/100");
  // Under this locale the comma is a thousands separator, so "12,05" reads as 1205.
  EXPECT_EQ(core::NumeroEnLetras("12,05"), "un mil doscientos cinco con 00/100");
}

}  // namespace
