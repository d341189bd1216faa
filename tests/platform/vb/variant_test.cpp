/*
 * Checks Variant and the free functions that turn it into text, compare it and compute with it.
 * The tests pin down the reported type names and Concat's text forms: decimal comma, "Verdadero"
 * and day-first dates. They also cover how Compare orders mixed types and lets Null give no
 * result, and how Add, Subtract, Multiply and Divide widen result types and raise vb errors.
 * Results are read back through Raw(), which the arithmetic test visits to get a double.
 */
#include "platform/vb/variant.h"

#include <gtest/gtest.h>

#include <functional>
#include <string>
#include <vector>

#include "platform/vb/error.h"

namespace {

using vb::Currency;
using vb::Date;
using vb::Variant;
using vb::VarType;

// Returns the number of the vb::Error that f throws, or 0 if f returns normally.
int errorOf(const std::function<void()>& f) {
  try {
    f();
  } catch (const vb::Error& e) {
    return e.Number();
  }
  return 0;
}

// An empty vb::Object subclass, used only to put a live object inside a Variant.
struct Thing : vb::Object {};

TEST(Variant, TypeAndTypeName) {
  struct Case {
    Variant value;
    VarType type;
    std::string name;
  };
  // A null shared_ptr still has type Object but is named "Nothing".
  const std::vector<Case> cases = {
      {Variant(), VarType::Empty, "Empty"},
      {vb::Null{}, VarType::Null, "Null"},
      {true, VarType::Boolean, "Boolean"},
      {uint8_t{1}, VarType::Byte, "Byte"},
      {int16_t{1}, VarType::Integer, "Integer"},
      {int32_t{1}, VarType::Long, "Long"},
      {1.5f, VarType::Single, "Single"},
      {1.5, VarType::Double, "Double"},
      {Currency(1), VarType::Currency, "Currency"},
      {Date(1), VarType::Date, "Date"},
      {"x", VarType::String, "String"},
      {std::make_shared<Thing>(), VarType::Object, "Object"},
      {std::shared_ptr<vb::Object>(), VarType::Object, "Nothing"},
  };
  for (const auto& c : cases) {
    EXPECT_EQ(c.value.Type(), c.type) << c.name;
    EXPECT_EQ(vb::TypeName(c.value), c.name);
  }
  // IsNumber accepts Currency and Boolean, but not Date or numeric text.
  EXPECT_TRUE(Variant(Currency(1)).IsNumber());
  EXPECT_TRUE(Variant(true).IsNumber());
  EXPECT_FALSE(Variant(Date(1)).IsNumber());
  EXPECT_FALSE(Variant("1").IsNumber());
}

TEST(Variant, ConcatTreatsNullAndEmptyAsEmptyText) {
  EXPECT_EQ(vb::Concat(vb::Null{}, "a"), "a");
  EXPECT_EQ(vb::Concat("a", vb::Null{}), "a");
  EXPECT_EQ(vb::Concat(Variant(), int32_t{5}), "5");
  // Null and Empty become empty text. Numbers and booleans take the regional form: 1.5 gives "1,5"
  // and True gives "Verdadero".
  EXPECT_EQ(vb::Concat(1.5, "x"), "1,5x");
  EXPECT_EQ(vb::Concat(true, ""), "Verdadero");
  EXPECT_EQ(vb::Concat(vb::DateSerial(2024, 1, 15), ""), "15/01/2024");
}

TEST(Variant, CompareFollowsTheRuntimesOrder) {
  struct Case {
    const char* name;
    Variant a;
    Variant b;
    bool textCompare;
    std::optional<int> want;
  };
  // want is the sign of a against b, or nullopt when either side is Null. Texts compare as texts
  // even when numeric, so "10" sorts below "9", and a number sorts below any text. Empty acts as 0
  // against a number and as "" against a text. FromRaw(1000) equals 0.1, so one raw unit is a
  // ten-thousandth.
  const std::vector<Case> cases = {
      {"numeric texts compare as texts", "10", "9", false, -1},
      {"numbers compare as numbers", int16_t{10}, int16_t{9}, false, 1},
      {"a number before a text", int32_t{5}, "5", false, -1},
      {"a text after a number", "1", 2.0, false, 1},
      {"Empty is zero", Variant(), 0.0, false, 0},
      {"Empty is empty text", Variant(), "", false, 0},
      {"Empty below a text", Variant(), "a", false, -1},
      {"binary compare sees case", "abc", "ABC", false, 1},
      {"text compare folds case", "abc", "ABC", true, 0},
      {"text compare folds Spanish letters", "peña", "PEÑA", true, 0},
      {"Currency equals a whole number", Currency(1), int32_t{1}, false, 0},
      {"Currency against Double", Currency::FromRaw(1000), 0.1, false, 0},
      {"True is -1", true, int16_t{-1}, false, 0},
      {"Dates by serial", vb::DateSerial(2024, 1, 2), vb::DateSerial(2024, 1, 1), false, 1},
      {"Date against number", Date(45292), 45292.0, false, 0},
      {"Null on the left", vb::Null{}, 1.0, false, std::nullopt},
      {"Null on the right", "a", vb::Null{}, false, std::nullopt},
  };
  for (const auto& c : cases) EXPECT_EQ(vb::Compare(c.a, c.b, c.textCompare), c.want) << c.name;

  // Two Nulls are not Equal because Compare gives no result. "5" and 5 differ because a number
  // sorts before a text.
  EXPECT_FALSE(vb::Equal(vb::Null{}, vb::Null{}));
  EXPECT_TRUE(vb::Equal("Año", "AÑO", true));
  EXPECT_FALSE(vb::Equal("5", int32_t{5}));
}

TEST(Variant, ArithmeticPromotesAsTheRuntime) {
  struct Case {
    const char* name;
    Variant got;
    VarType type;
    double value;
  };
  // Results widen instead of wrapping: Integer 32767+1 becomes Long 32768, Long 2147483647*2
  // becomes Double, and a Byte result outside 0–255 becomes Integer. True counts as -1, so True+1
  // is 0. Single with Long gives Double, and / on whole numbers gives Double. Currency keeps four
  // decimals: 1+0.00015 gives 1.0002 and 1/3 gives 0.3333.
  const std::vector<Case> cases = {
      {"Integer sum", vb::Add(int16_t{2}, int16_t{3}), VarType::Integer, 5},
      {"Integer overflow goes to Long", vb::Add(int16_t{32767}, int16_t{1}), VarType::Long, 32768},
      {"Long overflow goes to Double",
       vb::Multiply(int32_t{2147483647}, int32_t{2}), VarType::Double, 4294967294.0},
      {"Byte overflow goes to Integer", vb::Add(uint8_t{200}, uint8_t{100}), VarType::Integer, 300},
      {"Byte below zero goes to Integer", vb::Subtract(uint8_t{1}, uint8_t{2}), VarType::Integer, -1},
      {"Boolean counts as Integer -1", vb::Add(true, int16_t{1}), VarType::Integer, 0},
      {"Empty counts as 0", vb::Add(Variant(), int32_t{4}), VarType::Long, 4},
      {"Integer and Double", vb::Add(int16_t{1}, 0.5), VarType::Double, 1.5},
      {"Single and Integer", vb::Multiply(1.5f, int16_t{2}), VarType::Single, 3},
      {"Single and Long", vb::Multiply(1.5f, int32_t{2}), VarType::Double, 3},
      {"division of whole numbers", vb::Divide(int16_t{7}, int16_t{2}), VarType::Double, 3.5},
      {"numeric text read with the regional settings", vb::Add("1,5", int16_t{1}), VarType::Double, 2.5},
      {"two numeric texts subtract", vb::Subtract("5", "3"), VarType::Double, 2},
      {"Currency stays Currency", vb::Add(Currency(1), 0.00015), VarType::Currency, 1.0002},
      {"Currency quotient", vb::Divide(Currency(1), int16_t{3}), VarType::Currency, 0.3333},
      {"date plus days", vb::Add(Date(45292), int16_t{1}), VarType::Date, 45293},
      {"date minus days", vb::Subtract(Date(45292), 0.5), VarType::Date, 45291.5},
      {"difference of dates", vb::Subtract(Date(45293), Date(45292)), VarType::Double, 1},
  };
  for (const auto& c : cases) {
    EXPECT_EQ(c.got.Type(), c.type) << c.name;
    const Variant& v = c.got;
    double value = 0;
    // Reads any arithmetic, Currency or Date alternative as a double, a Date giving its serial
    // number. Other alternatives leave 0.
    std::visit(
        [&](const auto& x) {
          using T = std::decay_t<decltype(x)>;
          if constexpr (std::is_arithmetic_v<T>) value = static_cast<double>(x);
          if constexpr (std::is_same_v<T, Currency>) value = x.ToDouble();
          if constexpr (std::is_same_v<T, Date>) value = x.Serial();
        },
        v.Raw());
    EXPECT_DOUBLE_EQ(value, c.value) << c.name;
  }
}

TEST(Variant, PlusJoinsTextsAndNullPropagates) {
  // + joins two texts instead of adding them, Empty acts as empty text, and Null on either side
  // makes the whole result Null.
  EXPECT_EQ(std::get<std::string>(vb::Add("1", "2").Raw()), "12");
  EXPECT_EQ(std::get<std::string>(vb::Add(Variant(), "a").Raw()), "a");
  EXPECT_TRUE(vb::Add(vb::Null{}, int16_t{1}).IsNull());
  EXPECT_TRUE(vb::Add("a", vb::Null{}).IsNull());
  EXPECT_TRUE(vb::Multiply(vb::Null{}, Currency(2)).IsNull());
}

TEST(Variant, ArithmeticErrors) {
  // Text that does not read as a number is TypeMismatch. Dividing a whole number or a Currency by
  // zero is DivisionByZero, while 0.0/0.0 and a Double product past range report Overflow.
  EXPECT_EQ(errorOf([] { vb::Add("abc", int16_t{1}); }), vb::err::TypeMismatch);
  EXPECT_EQ(errorOf([] { vb::Subtract("1", "x"); }), vb::err::TypeMismatch);
  EXPECT_EQ(errorOf([] { vb::Divide(int16_t{1}, int16_t{0}); }), vb::err::DivisionByZero);
  EXPECT_EQ(errorOf([] { vb::Divide(0.0, 0.0); }), vb::err::Overflow);
  EXPECT_EQ(errorOf([] { vb::Divide(Currency(1), Currency(0)); }), vb::err::DivisionByZero);
  EXPECT_EQ(errorOf([] { vb::Multiply(1e200, 1e200); }), vb::err::Overflow);
  EXPECT_EQ(errorOf([] { vb::Add(std::make_shared<Thing>(), int16_t{1}); }), vb::err::TypeMismatch);
}

}  // namespace
