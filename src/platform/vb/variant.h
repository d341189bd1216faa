#pragma once

#include <cstdint>
#include <memory>
#include <optional>
#include <string>
#include <type_traits>
#include <variant>

#include "platform/vb/currency.h"
#include "platform/vb/date.h"

namespace vb {

// Base of everything a Variant can hold as an object reference.
class Object {
 public:
  virtual ~Object() = default;
};

// The runtime's VarType numbers.
enum class VarType : int {
  Empty = 0,
  Null = 1,
  Integer = 2,
  Long = 3,
  Single = 4,
  Double = 5,
  Currency = 6,
  Date = 7,
  String = 8,
  Object = 9,
  Boolean = 11,
  Byte = 17,
  LongLong = 20,
};

struct Null {
  friend bool operator==(Null, Null) = default;
};
struct Empty {
  friend bool operator==(Empty, Empty) = default;
};

// A value of any type, as the runtime's Variant: Empty until assigned, Null for
// a database NULL.
class Variant {
 public:
  using Storage = std::variant<Empty, Null, bool, uint8_t, int16_t, int32_t, int64_t, float, double,
                               Currency, Date, std::string, std::shared_ptr<Object>>;

  Variant() = default;
  Variant(Null) : v_(Null{}) {}                         // NOLINT
  Variant(Empty) : v_(Empty{}) {}                       // NOLINT
  Variant(bool b) : v_(b) {}                            // NOLINT
  Variant(uint8_t b) : v_(b) {}                         // NOLINT
  Variant(int16_t i) : v_(i) {}                         // NOLINT
  Variant(int32_t i) : v_(i) {}                         // NOLINT
  Variant(int64_t i) : v_(i) {}                         // NOLINT
  Variant(float f) : v_(f) {}                           // NOLINT
  Variant(double d) : v_(d) {}                          // NOLINT
  Variant(Currency c) : v_(c) {}                        // NOLINT
  Variant(Date d) : v_(d) {}                            // NOLINT
  Variant(std::string s) : v_(std::move(s)) {}          // NOLINT
  Variant(const char* s) : v_(std::string(s)) {}        // NOLINT
  Variant(std::shared_ptr<Object> o) : v_(std::move(o)) {}  // NOLINT
  template <class T, std::enable_if_t<std::is_base_of_v<Object, T>, int> = 0>
  Variant(std::shared_ptr<T> o) : v_(std::shared_ptr<Object>(std::move(o))) {}  // NOLINT

  VarType Type() const;
  const Storage& Raw() const { return v_; }

  bool IsEmpty() const { return std::holds_alternative<Empty>(v_); }
  bool IsNull() const { return std::holds_alternative<Null>(v_); }
  bool IsString() const { return std::holds_alternative<std::string>(v_); }
  bool IsObject() const { return std::holds_alternative<std::shared_ptr<Object>>(v_); }
  // Boolean, Byte, Integer, Long, LongLong, Single, Double, Currency.
  bool IsNumber() const;
  bool IsDate() const { return std::holds_alternative<Date>(v_); }

  // Held object, or nullptr.
  std::shared_ptr<Object> AsObject() const;

 private:
  Storage v_;
};

// The runtime's TypeName ("Empty", "Null", "String", "Double", ...).
std::string TypeName(const Variant& v);

// Concatenation (&): Null and Empty count as "".
std::string Concat(const Variant& a, const Variant& b);

// Comparison as the runtime's Variant comparison: numbers (and Booleans, Dates)
// numerically; two texts as texts (so "10" < "9"); a number before a text;
// Empty as 0 or "". Null in either side makes the comparison Null (nullopt).
// textCompare folds letter case.
std::optional<int> Compare(const Variant& a, const Variant& b, bool textCompare = false);
// Equality used where a Null comparison counts as false.
bool Equal(const Variant& a, const Variant& b, bool textCompare = false);

// Arithmetic with the runtime's promotions (Integer → Long → Double; Currency
// stays Currency; Null propagates; a text that holds a number is read with the
// regional settings, else error 13).
Variant Add(const Variant& a, const Variant& b);
Variant Subtract(const Variant& a, const Variant& b);
Variant Multiply(const Variant& a, const Variant& b);
Variant Divide(const Variant& a, const Variant& b);

}  // namespace vb
