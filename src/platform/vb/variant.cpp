/*
 * Implements the Variant type's queries and the runtime-style operators on two Variants.
 * Arithmetic turns each side into an Operand with a promoted Kind, then takes one path in a fixed
 * order: Null, Date, Currency, Double, Single, and last whole numbers, whose results go into the
 * narrowest type that holds them. Compare first sorts each side into a Class and settles the Null
 * and text cases there. It hands numeric pairs to compareNumbers, which compares whole numbers and
 * Currency exactly and everything else as doubles. Add checks for text joining before falling into
 * the same arithmetic path as the other three operators.
 */
#include "platform/vb/variant.h"

#include <cfloat>
#include <cmath>
#include <limits>

#include "platform/vb/convert.h"
#include "platform/vb/error.h"
#include "platform/vb/text.h"

namespace vb {

namespace {

// Merges several lambdas into one callable so std::visit picks a handler for each alternative of
// the storage; the guide below lets the lambda types be deduced.
template <class... Ts>
struct Overloaded : Ts... {
  using Ts::operator()...;
};
template <class... Ts>
Overloaded(Ts...) -> Overloaded<Ts...>;

// An arithmetic operand after the runtime's promotions: Booleans and Empty are
// Integers, texts are read as Doubles.
enum class Kind { Byte, Integer, Long, LongLong, Single, Double, Currency, Date };

// Only the field that matches kind carries the value; the others keep their defaults.
struct Operand {
  explicit Operand(Kind k) : kind(k) {}
  Kind kind;
  int64_t whole = 0;  // Byte .. LongLong
  double real = 0;    // Single, Double, Date
  Currency money;     // Currency

  // Relies on the enum order: Byte, Integer, Long and LongLong come first, so one comparison
  // covers every whole kind.
  bool isWhole() const { return kind <= Kind::LongLong; }
  double asDouble() const {
    if (isWhole()) return static_cast<double>(whole);
    if (kind == Kind::Currency) return money.ToDouble();
    return real;
  }
  // Whole numbers and reals are turned into amounts; an existing amount passes through unchanged.
  Currency asCurrency() const {
    if (isWhole()) return Currency::FromInt(whole);
    if (kind == Kind::Currency) return money;
    return Currency::FromDouble(real);
  }
};

Operand wholeOperand(Kind kind, int64_t v) {
  Operand o(kind);
  o.whole = v;
  return o;
}

Operand realOperand(Kind kind, double v) {
  Operand o(kind);
  o.real = v;
  return o;
}

Operand operand(const Variant& v) {
  // True becomes -1, so True + 1 gives Integer 0; a text goes through CDbl, so text that is not a
  // number raises what CDbl raises.
  return std::visit(
      Overloaded{
          [](Empty) { return wholeOperand(Kind::Integer, 0); },
          [](bool b) { return wholeOperand(Kind::Integer, b ? -1 : 0); },
          [](uint8_t x) { return wholeOperand(Kind::Byte, x); },
          [](int16_t x) { return wholeOperand(Kind::Integer, x); },
          [](int32_t x) { return wholeOperand(Kind::Long, x); },
          [](int64_t x) { return wholeOperand(Kind::LongLong, x); },
          [](float x) { return realOperand(Kind::Single, x); },
          [](double x) { return realOperand(Kind::Double, x); },
          [](Currency x) {
            Operand o(Kind::Currency);
            o.money = x;
            return o;
          },
          [](Date x) { return realOperand(Kind::Date, x.Serial()); },
          [](const std::string& s) { return realOperand(Kind::Double, CDbl(Variant(s))); },
          [](const auto&) -> Operand { Raise(err::TypeMismatch); },  // Null and objects
      },
      v.Raw());
}

enum class Op { Add, Subtract, Multiply, Divide };

// Infinite and NaN results are reported as Overflow instead of being stored.
Variant doubleResult(double r) {
  if (!std::isfinite(r)) Raise(err::Overflow);
  return Variant(r);
}

// A whole result in the narrowest of the operands' type that holds it; one that
// does not fit goes up a size (Byte → Integer → Long → Double), as the runtime's
// Variants do.
Variant wholeResult(__int128 r, Kind kind) {
  // Example: Byte 200 + Byte 100 gives 300, which fails this test, so the Integer test below
  // returns Integer 300.
  if (kind == Kind::Byte && r >= 0 && r <= 255) return Variant(static_cast<uint8_t>(r));
  if (kind <= Kind::Integer && r >= INT16_MIN && r <= INT16_MAX) {
    return Variant(static_cast<int16_t>(r));
  }
  // Integer 30000 + Integer 30000 gives 60000, past INT16_MAX, so it lands here as Long; a Long
  // result outside int32 range falls through to Double.
  if (kind <= Kind::Long && r >= INT32_MIN && r <= INT32_MAX) return Variant(static_cast<int32_t>(r));
  // LongLong has no wider whole type, so a result beyond int64 raises Overflow instead of becoming
  // a Double.
  if (kind == Kind::LongLong) {
    if (r < std::numeric_limits<int64_t>::min() || r > std::numeric_limits<int64_t>::max()) {
      Raise(err::Overflow);
    }
    return Variant(static_cast<int64_t>(r));
  }
  return doubleResult(static_cast<double>(r));
}

// Only division checks its divisor; the final return is reached only with an Op outside the four
// cases.
double apply(Op op, double a, double b) {
  switch (op) {
    case Op::Add: return a + b;
    case Op::Subtract: return a - b;
    case Op::Multiply: return a * b;
    case Op::Divide:
      // 0 / 0 raises Overflow, while any other number divided by 0 raises DivisionByZero.
      if (b == 0) Raise(a == 0 ? err::Overflow : err::DivisionByZero);
      return a / b;
  }
  return 0;
}

Variant arithmetic(Op op, const Variant& va, const Variant& vb) {
  // Null is tested before operand() so that it propagates instead of reaching the type-mismatch
  // case.
  if (va.IsNull() || vb.IsNull()) return Null{};
  const Operand a = operand(va);
  const Operand b = operand(vb);
  const bool aDate = a.kind == Kind::Date;
  const bool bDate = b.kind == Kind::Date;
  // Date wins over every other kind, so Currency + Date is computed in doubles. Example: Date
  // serial 45000 minus 30 gives Date 44970, while Date 45000 minus Date 44970 gives Double 30.
  if (aDate || bDate) {
    const double r = apply(op, a.asDouble(), b.asDouble());
    // A date moved by a number stays a date; the difference of two dates and
    // products or quotients are plain numbers.
    const bool isDate = (op == Op::Add) || (op == Op::Subtract && !(aDate && bDate));
    if (!isDate) return doubleResult(r);
    if (!std::isfinite(r)) Raise(err::Overflow);
    return Variant(Date(r));
  }
  // If either side is Currency, both are converted to Currency, and all four operators, division
  // included, are left to Currency's own operators.
  if (a.kind == Kind::Currency || b.kind == Kind::Currency) {
    const Currency x = a.asCurrency();
    const Currency y = b.asCurrency();
    switch (op) {
      case Op::Add: return x + y;
      case Op::Subtract: return x - y;
      case Op::Multiply: return x * y;
      case Op::Divide: return x / y;
    }
  }
  if (a.kind == Kind::Double || b.kind == Kind::Double) {
    return doubleResult(apply(op, a.asDouble(), b.asDouble()));
  }
  // Single mixed with Byte, Integer or Single stays Single; mixed with Long or LongLong, or with a
  // result beyond FLT_MAX, it widens to Double.
  if (a.kind == Kind::Single || b.kind == Kind::Single) {
    const Kind other = a.kind == Kind::Single ? b.kind : a.kind;
    const double r = apply(op, a.asDouble(), b.asDouble());
    if (other == Kind::Long || other == Kind::LongLong || std::fabs(r) > FLT_MAX) {
      return doubleResult(r);
    }
    return Variant(static_cast<float>(r));
  }
  // Division of whole numbers always yields a Double, so Integer 7 / Integer 2 gives 3.5.
  if (op == Op::Divide) return doubleResult(apply(op, a.asDouble(), b.asDouble()));
  // The wider of the two kinds by enum order sets the starting size; __int128 holds any sum,
  // difference or product of two int64 values without wrapping, so wholeResult tests the true
  // result.
  const Kind kind = std::max(a.kind, b.kind);
  const __int128 x = a.whole;
  const __int128 y = b.whole;
  switch (op) {
    case Op::Add: return wholeResult(x + y, kind);
    case Op::Subtract: return wholeResult(x - y, kind);
    default: return wholeResult(x * y, kind);
  }
}

// Place of a value in the comparison order.
enum class Class { Null, Empty, Number, Text };

// Booleans and Dates both count as numbers here, since IsNumber covers Booleans and Dates are
// checked apart.
Class classOf(const Variant& v) {
  if (v.IsNull()) return Class::Null;
  if (v.IsEmpty()) return Class::Empty;
  if (v.IsString()) return Class::Text;
  if (v.IsNumber() || v.IsDate()) return Class::Number;
  Raise(err::TypeMismatch);  // objects have no value to compare
}

// Returns -1, 0 or 1 from the sign of d.
int sign(double d) { return (d > 0) - (d < 0); }

int compareNumbers(const Variant& a, const Variant& b) {
  const Operand x = operand(a);
  const Operand y = operand(b);
  const auto exact = [](const Operand& o) { return o.isWhole() || o.kind == Kind::Currency; };
  if (exact(x) && exact(y)) {
    // Whole numbers and amounts compare exactly, on the Currency scale.
    const auto scaled = [](const Operand& o) -> __int128 {
      // A whole number is multiplied by Currency::Scale to sit on the same scale as an amount's
      // raw value; __int128 keeps that product within range for any int64.
      return o.isWhole() ? static_cast<__int128>(o.whole) * Currency::Scale : o.money.Raw();
    };
    const __int128 p = scaled(x);
    const __int128 q = scaled(y);
    return (p > q) - (p < q);
  }
  // Any Single, Double or Date side compares by the sign of the difference; a NaN difference
  // yields 0.
  return sign(x.asDouble() - y.asDouble());
}

}  // namespace

// Maps each stored alternative to its VarType number; an object reference is Object whether or not
// it points anywhere.
VarType Variant::Type() const {
  return std::visit(Overloaded{
                        [](Empty) { return VarType::Empty; },
                        [](Null) { return VarType::Null; },
                        [](bool) { return VarType::Boolean; },
                        [](uint8_t) { return VarType::Byte; },
                        [](int16_t) { return VarType::Integer; },
                        [](int32_t) { return VarType::Long; },
                        [](int64_t) { return VarType::LongLong; },
                        [](float) { return VarType::Single; },
                        [](double) { return VarType::Double; },
                        [](Currency) { return VarType::Currency; },
                        [](Date) { return VarType::Date; },
                        [](const std::string&) { return VarType::String; },
                        [](const std::shared_ptr<Object>&) { return VarType::Object; },
                    },
                    v_);
}

// Date, Empty, Null, String and Object are not numbers here.
bool Variant::IsNumber() const {
  switch (Type()) {
    case VarType::Boolean:
    case VarType::Byte:
    case VarType::Integer:
    case VarType::Long:
    case VarType::LongLong:
    case VarType::Single:
    case VarType::Double:
    case VarType::Currency: return true;
    default: return false;
  }
}

std::shared_ptr<Object> Variant::AsObject() const {
  if (const auto* o = std::get_if<std::shared_ptr<Object>>(&v_)) return *o;
  return nullptr;
}

std::string TypeName(const Variant& v) {
  switch (v.Type()) {
    case VarType::Empty: return "Empty";
    case VarType::Null: return "Null";
    case VarType::Integer: return "Integer";
    case VarType::Long: return "Long";
    case VarType::Single: return "Single";
    case VarType::Double: return "Double";
    case VarType::Currency: return "Currency";
    case VarType::Date: return "Date";
    case VarType::String: return "String";
    // An object reference holding nullptr is reported as "Nothing".
    case VarType::Object: return v.AsObject() ? "Object" : "Nothing";
    case VarType::Boolean: return "Boolean";
    case VarType::Byte: return "Byte";
    case VarType::LongLong: return "LongLong";
  }
  return "Unknown";
}

std::string Concat(const Variant& a, const Variant& b) {
  // Null becomes ""; every other value goes through CStr.
  const auto text = [](const Variant& v) { return v.IsNull() ? std::string() : CStr(v); };
  return text(a) + text(b);
}

std::optional<int> Compare(const Variant& a, const Variant& b, bool textCompare) {
  const Class ca = classOf(a);
  const Class cb = classOf(b);
  // Null on either side makes the result Null, even against text.
  if (ca == Class::Null || cb == Class::Null) return std::nullopt;
  const CompareMethod method = textCompare ? CompareMethod::Text : CompareMethod::Binary;
  // Once either side is text, Empty on the other side is compared as "".
  if (ca == Class::Text || cb == Class::Text) {
    if (ca == Class::Number) return -1;  // a number sorts before any text
    if (cb == Class::Number) return 1;
    const std::string& x = ca == Class::Text ? std::get<std::string>(a.Raw()) : std::string();
    const std::string& y = cb == Class::Text ? std::get<std::string>(b.Raw()) : std::string();
    return StrComp(x, y, method);
  }
  return compareNumbers(a, b);
}

// A Null comparison gives nullopt, which counts as not equal here.
bool Equal(const Variant& a, const Variant& b, bool textCompare) {
  const auto c = Compare(a, b, textCompare);
  return c && *c == 0;
}

Variant Add(const Variant& a, const Variant& b) {
  if (!a.IsNull() && !b.IsNull()) {
    // + joins two texts; Empty beside a text counts as "".
    const bool aText = a.IsString() || a.IsEmpty();
    const bool bText = b.IsString() || b.IsEmpty();
    // Example: "1" + "2" gives "12" and "a" + Empty gives "a", but "1" + 2 goes to arithmetic and
    // gives Double 3, and Empty + Empty gives Integer 0.
    if (aText && bText && (a.IsString() || b.IsString())) return Concat(a, b);
  }
  return arithmetic(Op::Add, a, b);
}

Variant Subtract(const Variant& a, const Variant& b) { return arithmetic(Op::Subtract, a, b); }
Variant Multiply(const Variant& a, const Variant& b) { return arithmetic(Op::Multiply, a, b); }
Variant Divide(const Variant& a, const Variant& b) { return arithmetic(Op::Divide, a, b); }

}  // namespace vb
