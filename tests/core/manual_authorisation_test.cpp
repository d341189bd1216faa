/*
 * Tests ClaveAutorizacionManual, which builds a nine-character code "dddd-dddd" from two PINs and
 * a four-digit constant. The constant is read from the Instalacion section of the installation
 * settings, with a built-in value when none is set. Each code digit is the absolute difference
 * between a PIN digit and the matching constant digit. Missing digits and non-digits count as 0,
 * and the second PIN's half comes first.
 */
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "core/globals.h"
#include "core/manual_authorisation.h"
#include "core_fixture.h"

namespace {

class ManualAuthorisationTest : public core_test::CoreFixture {
 protected:
  void SetConstant(const std::string& value) {
    core::gSettings().GrabaValor("KD220VX.INI", "Instalacion", "ClaveAutorizacionManual", value);
  }
};

struct CodeCase {
  const char* name;
  std::string pin1;
  std::string pin2;
  std::string code;
};

// Tracing "a2b4" against 1234 gives digits 0,2,0,4 against 1,2,3,4. The differences are 1,0,3,0,
// so that half reads "1030".
TEST_F(ManualAuthorisationTest, DerivesEachDigitFromTheConstantSetForTheInstallation) {
  SetConstant("1234");
  const std::vector<CodeCase> cases = {
      {"both PINs equal the constant", "1234", "1234", "0000-0000"},
      {"second PIN's part comes first", "1234", "9999", "8765-0000"},
      {"swapped PINs swap the halves", "9999", "1234", "0000-8765"},
      {"short PIN counts missing digits as 0", "12", "1234", "0000-0034"},
      {"non-digits count as 0", "a2b4", "1234", "0000-1030"},
      {"empty PINs", "", "", "1234-1234"},
  };
  for (const CodeCase& c : cases)
    EXPECT_EQ(core::ClaveAutorizacionManual(c.pin1, c.pin2), c.code) << c.name;
}

// Equal PINs give zeros whatever the constant is. A PIN of zeros yields the constant's own digits
// in its half.
TEST_F(ManualAuthorisationTest, UsesTheSystemsConstantWhenNoneIsSet) {
  EXPECT_EQ(core::ClaveAutorizacionManual("5817", "5817"), "0000-0000");
  EXPECT_EQ(core::ClaveAutorizacionManual("0000", "9999"), "4182-5817");
}

TEST_F(ManualAuthorisationTest, AlwaysGivesNineCharactersWithTheDashFifth) {
  SetConstant("9090");
  // The PINs cover a one-digit and a five-digit length as well as four digits.
  for (const char* pin : {"1000", "9999", "0909", "5", "12345"}) {
    const std::string code = core::ClaveAutorizacionManual(pin, "4321");
    ASSERT_EQ(code.size(), 9u) << pin;
    EXPECT_EQ(code[4], '-') << pin;
    EXPECT_EQ(code.find_first_not_of("0123456789-"), std::string::npos) << pin;
  }
}

}  // namespace
