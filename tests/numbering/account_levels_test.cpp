/*
 * Tests loading the account-plan level widths from the DATOS group of the configuration table into
 * the twelve numbering globals. CargaDigitosPlanDeCuentas stores each level's digit count.
 * CargaLongitudNivelesCuenta stores each level's running total length. Both read the table again
 * on every call. The fixture sets all globals to -1 first, so a value left unwritten shows in the
 * results.
 */
#include "numbering/account_levels.h"

#include <gtest/gtest.h>

#include <array>
#include <string>
#include <vector>

#include "core/core_fixture.h"
#include "platform/vb/error.h"

namespace {

using core_test::CoreDbFixture;

// The key order matches the order of the Digits and Lengths arrays.
const std::array<const char*, 6> kKeys = {"DIGITOS_CAPITULO", "DIGITOS_SUBCAPITULO", "DIGITOS_RUBRO",
                                          "DIGITOS_SUBRUBRO", "DIGITOS_CUENTA", "DIGITOS_SUBCUENTA"};

class AccountLevelsTest : public CoreDbFixture {
 protected:
  void SetUp() override {
    CoreDbFixture::SetUp();
    SetAll(-1);
  }

  // The six level keys as the configuration table holds them; nullptr leaves a key out.
  void Store(const std::array<const char*, 6>& values) {
    for (size_t i = 0; i < kKeys.size(); ++i) {
      if (values[i] == nullptr) continue;
      Exec(MainFile(), std::string("INSERT INTO TA_CONFIGURACION (Grupo, Clave, Valor) VALUES ('DATOS', '") +
                           kKeys[i] + "', '" + values[i] + "')");
    }
  }

  static void SetAll(int16_t v) {
    for (int16_t* p : Digits()) *p = v;
    for (int16_t* p : Lengths()) *p = v;
  }
  static std::array<int16_t*, 6> Digits() {
    using namespace numbering;
    return {&DigitosCapitulo, &DigitosSubCapitulo, &DigitosRubro, &DigitosSubRubro, &DigitosCuenta, &DigitosSubCuenta};
  }
  static std::array<int16_t*, 6> Lengths() {
    using namespace numbering;
    return {&LongitudCapitulo, &LongitudSubCapitulo, &LongitudRubro, &LongitudSubRubro, &LongitudCuenta,
            &LongitudSubCuenta};
  }
  static std::vector<int16_t> Values(const std::array<int16_t*, 6>& vars) {
    std::vector<int16_t> out;
    for (int16_t* p : vars) out.push_back(*p);
    return out;
  }

  static void LoadBoth() {
    numbering::CargaDigitosPlanDeCuentas();
    numbering::CargaLongitudNivelesCuenta();
  }
};

TEST_F(AccountLevelsTest, LevelWidthsGiveDigitCountsAndRunningLengths) {
  struct Case {
    const char* name;
    std::array<const char*, 6> stored;
    std::vector<int16_t> digits;
    std::vector<int16_t> lengths;
  };
  // Values are read leniently: blanks are dropped anywhere ("1 2" is 12), a leading number is kept
  // ("3x" is 3), and letters or an empty value give 0. The lengths then run 2, 14, 14, 17, 17, 17.
  const std::vector<Case> cases = {
      {"whole numbers", {"1", "1", "2", "2", "3", "3"}, {1, 1, 2, 2, 3, 3}, {1, 2, 4, 6, 9, 12}},
      {"no keys", {nullptr, nullptr, nullptr, nullptr, nullptr, nullptr}, {0, 0, 0, 0, 0, 0}, {0, 0, 0, 0, 0, 0}},
      {"blanks around and inside, letters",
       {" 2 ", "1 2", "abc", "3x", "", "0"},
       {2, 12, 0, 3, 0, 0},
       {2, 14, 14, 17, 17, 17}},
      // A half is rounded to even, and for the lengths only after the previous
      // length is added: 1.5 alone is 2, 2 + 1.5 is 4 (3.5 → 4), 4 + 2.5 is 6.
      {"fractions", {"1.5", "1.5", "2.5", "0.5", "1", "1"}, {2, 2, 2, 0, 1, 1}, {2, 4, 6, 6, 7, 8}},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    Exec(MainFile(), "DELETE FROM TA_CONFIGURACION");
    Store(c.stored);
    // Resetting to -1 before each case shows that every level is written, missing keys as 0.
    SetAll(-1);
    LoadBoth();
    EXPECT_EQ(Values(Digits()), c.digits);
    EXPECT_EQ(Values(Lengths()), c.lengths);
  }
}

TEST_F(AccountLevelsTest, AValueOutOfRangeRaisesOverflowAndKeepsTheLaterValues) {
  // 40000 is beyond the range of an int16_t.
  Store({"1", "1", "40000", "2", "3", "3"});
  try {
    numbering::CargaDigitosPlanDeCuentas();
    FAIL() << "no error";
  } catch (const vb::Error& e) {
    EXPECT_EQ(e.Number(), vb::err::Overflow);
  }
  // Loading stops at the third key, so only the first two digit counts are written.
  EXPECT_EQ(Values(Digits()), (std::vector<int16_t>{1, 1, -1, -1, -1, -1}));

  try {
    numbering::CargaLongitudNivelesCuenta();
    FAIL() << "no error";
  } catch (const vb::Error& e) {
    EXPECT_EQ(e.Number(), vb::err::Overflow);
  }
  // The lengths stop at the same key, after 1 and 1+1=2.
  EXPECT_EQ(Values(Lengths()), (std::vector<int16_t>{1, 2, -1, -1, -1, -1}));
}

TEST_F(AccountLevelsTest, EachLoadFollowsTheStoreAgain) {
  Store({"1", "1", "2", "2", "3", "3"});
  LoadBoth();
  // After the change the last level has 4 digits, and its length is 1+1+2+2+3+4=13.
  Exec(MainFile(), "UPDATE TA_CONFIGURACION SET Valor = '4' WHERE Clave = 'DIGITOS_SUBCUENTA'");
  LoadBoth();
  EXPECT_EQ(numbering::DigitosSubCuenta, 4);
  EXPECT_EQ(numbering::LongitudSubCuenta, 13);
}

}  // namespace
