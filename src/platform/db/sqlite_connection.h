#pragma once

#include <string>

struct sqlite3;

namespace db {

// An open SQLite connection, closed when the object goes.
class SqliteConnection {
 public:
  SqliteConnection() = default;
  explicit SqliteConnection(sqlite3* handle) : handle_(handle) {}
  ~SqliteConnection();
  SqliteConnection(SqliteConnection&& other) noexcept;
  SqliteConnection& operator=(SqliteConnection&& other) noexcept;
  SqliteConnection(const SqliteConnection&) = delete;
  SqliteConnection& operator=(const SqliteConnection&) = delete;

  sqlite3* get() const { return handle_; }
  explicit operator bool() const { return handle_ != nullptr; }
  void close();

 private:
  sqlite3* handle_ = nullptr;
};

// Opens a database file with everything the suite's SQL relies on registered on
// the connection: the NOCASE collation replaced by one that folds Spanish letters
// and ignores trailing blanks (NOCASE_AI also ignores accents), LIKE with the same folding, and the T-SQL functions
// (CHARINDEX, LEN, DATEADD, GETDATE, ...). Foreign keys are enforced.
// A missing file raises vb::Error 0x80004005 unless create is true.
SqliteConnection OpenDatabaseFile(const std::string& path, bool create);

// Registers the collations and functions on a connection opened elsewhere.
void RegisterSqlExtensions(sqlite3* handle);

// Runs a script in SQLite's own dialect (DDL files, bulk inserts), statement by
// statement; the first failing statement raises vb::Error with SQLite's message.
// Dates in it must already be ISO text "yyyy-mm-dd hh:mm:ss".
void ExecuteScript(SqliteConnection& connection, const std::string& sqlText);
void ExecuteScript(sqlite3* handle, const std::string& sqlText);

}  // namespace db
