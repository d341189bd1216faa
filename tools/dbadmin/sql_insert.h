#pragma once

#include <cstdint>
#include <initializer_list>
#include <string>
#include <vector>

struct sqlite3;
struct sqlite3_stmt;

namespace dbadmin {

// A value bound to a statement parameter.
class Value {
 public:
  Value(std::nullptr_t) {}
  Value(int v) : kind_(Kind::Integer), integer_(v) {}
  Value(int64_t v) : kind_(Kind::Integer), integer_(v) {}
  Value(double v) : kind_(Kind::Real), real_(v) {}
  Value(const char* v) : kind_(Kind::Text), text_(v) {}
  Value(std::string v) : kind_(Kind::Text), text_(std::move(v)) {}

  // An amount held in cents, stored with its two decimals.
  static Value Cents(int64_t cents) { return Value(static_cast<double>(cents) / 100.0); }

  void Bind(sqlite3_stmt* statement, int index) const;

 private:
  enum class Kind { Null, Integer, Real, Text };
  Kind kind_ = Kind::Null;
  int64_t integer_ = 0;
  double real_ = 0;
  std::string text_;
};

// A prepared INSERT into one table with a fixed column list, run once per row.
class Insert {
 public:
  Insert(sqlite3* handle, const std::string& table, const std::vector<std::string>& columns);
  ~Insert();
  Insert(const Insert&) = delete;
  Insert& operator=(const Insert&) = delete;

  // Inserts one row; the values follow the column list. A refused row raises
  // std::runtime_error naming the table.
  void Row(std::initializer_list<Value> values) { Row(values.begin(), values.size()); }
  void Row(const std::vector<Value>& values) { Row(values.data(), values.size()); }

 private:
  void Row(const Value* values, size_t count);

  sqlite3* handle_;
  std::string table_;
  size_t columns_;
  sqlite3_stmt* statement_ = nullptr;
};

// Runs statements that return no rows; a failure raises std::runtime_error.
void Exec(sqlite3* handle, const std::string& sql);

}  // namespace dbadmin
