#pragma once

#include <cstdint>
#include <memory>
#include <string>
#include <unordered_map>
#include <vector>

#include "platform/db/recordset.h"
#include "platform/db/schema_info.h"
#include "platform/db/sql_functions.h"
#include "platform/db/sqlite_connection.h"
#include "platform/db/tsql_translator.h"

struct sqlite3_stmt;

namespace db {

class DatabaseError;

// One item of a connection's error collection, as ADO's Error object.
struct ErrorItem {
  int32_t Number = 0;       // provider code: 0x80040E2F, 0x80040E14, 0x80004005, ...
  int32_t NativeError = 0;  // the server's number: 2627, 547, ...
  std::string Description;
  std::string Source;
  std::string SQLState;
};

// A connection's error collection; items are numbered from 0.
class Errors {
 public:
  int32_t Count() const { return static_cast<int32_t>(items_.size()); }
  // Raises 3265 for an index out of range.
  const ErrorItem& Item(int32_t index) const;
  const ErrorItem& operator()(int32_t index) const { return Item(index); }
  void Clear() { items_.clear(); }
  void Add(ErrorItem item) { items_.push_back(std::move(item)); }
  auto begin() const { return items_.begin(); }
  auto end() const { return items_.end(); }

 private:
  std::vector<ErrorItem> items_;
};

// ADO's isolation levels the suite sets.
constexpr int32_t adXactReadUncommitted = 256;
constexpr int32_t adXactReadCommitted = 4096;

// An open database, as ADO's Connection: it runs T-SQL statements and scripts,
// translated for SQLite, and keeps the server's transaction count.
class Connection : public std::enable_shared_from_this<Connection> {
 public:
  static std::shared_ptr<Connection> Create();
  ~Connection();
  Connection(const Connection&) = delete;
  Connection& operator=(const Connection&) = delete;

  // Opens an existing database file; a missing one raises (never created).
  void Open(const std::string& path);
  void Close();
  int32_t State() const;

  // Runs a statement or script. The rows of a single SELECT come back as a
  // forward-only, read-only recordset; other statements give a closed one. A
  // refusal lands in Errors() and raises.
  Recordset Execute(const std::string& commandText);
  Recordset Execute(const std::string& commandText, int32_t& recordsAffected, int32_t options = -1);

  db::Errors& Errors() { return errors_; }
  const db::Errors& Errors() const { return errors_; }

  const std::string& DefaultDatabase() const { return defaultDatabase_; }
  void SetDefaultDatabase(const std::string& name);
  // Seconds a statement waits for a database that another program keeps busy
  // (0: without limit).
  int32_t CommandTimeout() const { return commandTimeout_; }
  void SetCommandTimeout(int32_t seconds);
  int32_t ConnectionTimeout() const { return connectionTimeout_; }
  void SetConnectionTimeout(int32_t seconds) { connectionTimeout_ = seconds; }
  int32_t IsolationLevel() const { return isolationLevel_; }
  void SetIsolationLevel(int32_t level);

  // Nested transactions count as the server counts them (@@TRANCOUNT): only the
  // outermost commit saves; a rollback undoes everything.
  int32_t BeginTrans();
  void CommitTrans();
  void RollbackTrans();
  int32_t TranCount() const { return session_.tranCount; }

  const std::string& Provider() const { return provider_; }
  const std::string& ConnectionString() const { return connectionString_; }
  const std::string& Path() const { return path_; }
  void SetUser(const std::string& user) { session_.user = user; }

  // --- For the component's own recordsets and statements.
  sqlite3* Handle() const { return db_.get(); }
  // The translation of a T-SQL text, cached per text until the schema changes.
  std::shared_ptr<const std::vector<TranslatedStatement>> Translate(const std::string& tsql);
  const SchemaInfo& Schema();
  // Runs one translated statement that returns no rows; the rows it changed.
  int64_t RunStatement(const TranslatedStatement& statement);
  // Records a failure in Errors() (and returns it, for raising).
  const DatabaseError& Record(const DatabaseError& error);
  // Runs a script as the server runs a batch: a constraint failure ends its
  // statement and the script goes on; any other failure ends the script. The
  // failures land in Errors(); the rows of its last SELECT go to rows.
  bool RunScript(const std::string& tsql, int32_t& recordsAffected, Recordset* rows);

 private:
  Connection() = default;
  bool conditionHolds(const std::string& sql);
  void applyTimeout();

  SqliteConnection db_;
  SchemaInfo schema_;
  SessionState session_;
  db::Errors errors_;
  std::string path_;
  std::string defaultDatabase_;
  std::string provider_ = "SQLITE";
  std::string connectionString_;
  int32_t commandTimeout_ = 30;
  int32_t connectionTimeout_ = 15;
  int32_t isolationLevel_ = adXactReadCommitted;
  std::unordered_map<std::string, std::shared_ptr<const std::vector<TranslatedStatement>>> cache_;
};

}  // namespace db
