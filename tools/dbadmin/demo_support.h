#pragma once

#include <cstdint>
#include <string>
#include <vector>

namespace dbadmin {

// A small deterministic generator (splitmix64): the same seed gives the same
// demo data on every platform, which the standard distributions do not promise.
class Random {
 public:
  explicit Random(uint64_t seed) : state_(seed) {}

  uint64_t Next();
  // A whole number from lo to hi, both included.
  int Int(int lo, int hi);
  // True in about percent cases out of 100.
  bool Chance(int percent) { return Int(1, 100) <= percent; }

  template <class T>
  const T& Pick(const std::vector<T>& items) {
    return items[static_cast<size_t>(Int(0, static_cast<int>(items.size()) - 1))];
  }

 private:
  uint64_t state_;
};

// A calendar day, counted as days since 1970-01-01 for arithmetic.
struct Day {
  int year = 1970;
  int month = 1;
  int day = 1;

  static Day FromSerial(int64_t serial);
  int64_t Serial() const;
  Day Plus(int days) const { return FromSerial(Serial() + days); }
  int Weekday() const;  // 0 Sunday .. 6 Saturday

  // The stored form of a date: "yyyy-mm-dd hh:mm:ss".
  std::string Iso(int hour = 0, int minute = 0, int second = 0) const;
};

bool operator<(const Day& a, const Day& b);

// Zero-filled decimal text of a number ("0001").
std::string ZeroFill(int64_t value, int width);

// A text blank-filled to width the suite's way: digits only are right-aligned,
// anything else is left-aligned; a text as wide as width or wider is unchanged.
std::string BlankFill(const std::string& text, size_t width);

// An Argentine tax number "pp-nnnnnnnn-c" with its check digit, or the empty
// text when the eight digits give no valid check digit with that prefix.
std::string Cuit(int prefix, int number);

}  // namespace dbadmin
