/*
 * Wraps prepared INSERT statements. An Insert prepares one statement for a table and column list
 * when built; Row binds one row of Values, runs it and readies the statement for the next row; the
 * destructor finalizes it. Exec runs plain SQL, and every failure becomes an exception carrying
 * SQLite's message.
 */
#include "sql_insert.h"

#include <sqlite3.h>

#include <stdexcept>

namespace dbadmin {

void Value::Bind(sqlite3_stmt* statement, int index) const {
  switch (kind_) {
    case Kind::Null: sqlite3_bind_null(statement, index); break;
    case Kind::Integer: sqlite3_bind_int64(statement, index, integer_); break;
    case Kind::Real: sqlite3_bind_double(statement, index, real_); break;
    case Kind::Text:
      // the value outlives the step: Insert::Row binds, steps and resets in one go
      sqlite3_bind_text(statement, index, text_.data(), static_cast<int>(text_.size()), SQLITE_STATIC);
      break;
  }
}

Insert::Insert(sqlite3* handle, const std::string& table, const std::vector<std::string>& columns)
    : handle_(handle), table_(table), columns_(columns.size()) {
  // Table and column names are pasted in unquoted, so columns {a, b} give INSERT INTO t (a, b)
  // VALUES (?, ?).
  std::string sql = "INSERT INTO " + table + " (";
  std::string marks;
  for (size_t i = 0; i < columns.size(); ++i) {
    sql += (i ? ", " : "") + columns[i];
    marks += i ? ", ?" : "?";
  }
  sql += ") VALUES (" + marks + ")";
  if (sqlite3_prepare_v2(handle_, sql.c_str(), -1, &statement_, nullptr) != SQLITE_OK)
    throw std::runtime_error(table_ + ": " + sqlite3_errmsg(handle_));
}

Insert::~Insert() { sqlite3_finalize(statement_); }

void Insert::Row(const Value* values, size_t count) {
  if (count != columns_)
    throw std::logic_error(table_ + ": " + std::to_string(count) + " values for " + std::to_string(columns_) +
                           " columns");
  for (size_t i = 0; i < count; ++i) values[i].Bind(statement_, static_cast<int>(i) + 1);
  const int rc = sqlite3_step(statement_);
  // Reset and clear run before the result is checked. After a refused row, the statement can take
  // the next row without carrying old values.
  sqlite3_reset(statement_);
  sqlite3_clear_bindings(statement_);
  if (rc != SQLITE_DONE) throw std::runtime_error(table_ + ": " + sqlite3_errmsg(handle_));
}

void Exec(sqlite3* handle, const std::string& sql) {
  char* message = nullptr;
  if (sqlite3_exec(handle, sql.c_str(), nullptr, nullptr, &message) != SQLITE_OK) {
    // The message is copied before sqlite3_free releases it. A failure that comes with no message
    // reports "error".
    std::string text = message ? message : "error";
    sqlite3_free(message);
    throw std::runtime_error(text);
  }
}

}  // namespace dbadmin
