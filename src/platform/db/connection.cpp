/*
 * Wraps one SQLite handle as a connection that runs T-SQL text. Translate turns the text into
 * translated statements, cached per text and dropped whenever Schema reports a refresh;
 * RunStatement, RunScript and Execute then run them. session_.tranCount mirrors the server's
 * nested transaction count. BEGIN, COMMIT and ROLLBACK are issued only at the outermost level, and
 * RunStatement resets the count when SQLite has already left the transaction on its own. Every
 * failure becomes a DatabaseError appended to errors_ through Record; Execute raises it, while
 * RunScript reports it with a false result. Open and Close both clear the schema snapshot, the
 * cache and the counter, so nothing carries over from one database file to the next.
 */
#include "platform/db/connection.h"

#include <sqlite3.h>

#include <limits>

#include "platform/db/db_errors.h"
#include "platform/db/recordset_state.h"

namespace db {
namespace {

// Distinct texts Translate keeps before dropping the whole cache. With 4096 entries stored, the
// next new text clears the map and is then stored alone.
constexpr size_t kCacheLimit = 4096;

}  // namespace

const ErrorItem& Errors::Item(int32_t index) const {
  // Valid indexes run from 0 to Count()-1. Anything outside that range raises ItemNotFound instead
  // of indexing items_.
  if (index < 0 || index >= Count())
    throw vb::Error(err::ItemNotFound,
                    "No se encontró el elemento en la colección que corresponde al nombre o al "
                    "ordinal solicitado.");
  return items_[static_cast<size_t>(index)];
}

// The constructor is private, so make_shared cannot reach it. Being owned by a shared_ptr is what
// lets RecordsetState::open call shared_from_this.
std::shared_ptr<Connection> Connection::Create() { return std::shared_ptr<Connection>(new Connection()); }

// Close rolls back any transaction still open before the handle goes away.
Connection::~Connection() { Close(); }

void Connection::Open(const std::string& path) {
  // Closing first rolls back the previous database's transaction and drops its schema and cache
  // before the new handle replaces it.
  Close();
  db_ = OpenDatabaseFile(path, false);
  // The functions get a pointer to session_, so they see later changes to it, such as the user,
  // the database and the transaction count.
  RegisterTsqlFunctions(db_.get(), &session_);
  // The busy timeout belongs to the handle, so each newly opened handle needs it set again.
  applyTimeout();
  path_ = path;
  connectionString_ = "Provider=" + provider_ + ";Data Source=" + path;
  schema_.Clear();
  cache_.clear();
  session_.tranCount = 0;
}

void Connection::Close() {
  if (!db_) return;
  // sqlite3_get_autocommit returns zero only while an explicit transaction is open. Only then is a
  // ROLLBACK issued, and its result is ignored because the handle closes anyway.
  if (!sqlite3_get_autocommit(db_.get())) sqlite3_exec(db_.get(), "ROLLBACK", nullptr, nullptr, nullptr);
  db_.close();
  session_.tranCount = 0;
  schema_.Clear();
  cache_.clear();
}

int32_t Connection::State() const { return db_ ? adStateOpen : adStateClosed; }

void Connection::SetDefaultDatabase(const std::string& name) {
  defaultDatabase_ = name;
  session_.database = name;
}

void Connection::SetCommandTimeout(int32_t seconds) {
  // A negative value is stored as 0, which applyTimeout turns into an unlimited wait.
  commandTimeout_ = seconds < 0 ? 0 : seconds;
  applyTimeout();
}

// Above 2000000 seconds the product in milliseconds would no longer fit in an int, so the largest
// int is used instead. For example, the default of 30 becomes 30000 ms.
void Connection::applyTimeout() {
  // 0 waits without limit, as a command time-out of 0 does
  if (db_)
    sqlite3_busy_timeout(db_.get(), commandTimeout_ == 0 || commandTimeout_ > 2000000
                                        ? std::numeric_limits<int>::max()
                                        : commandTimeout_ * 1000);
}

void Connection::SetIsolationLevel(int32_t level) {
  isolationLevel_ = level;
  // dirty reads only exist between connections of a shared cache; asking costs nothing
  if (db_)
    sqlite3_exec(db_.get(), level == adXactReadUncommitted ? "PRAGMA read_uncommitted = 1" : "PRAGMA read_uncommitted = 0",
                 nullptr, nullptr, nullptr);
}

const SchemaInfo& Connection::Schema() {
  // When Refresh reports a change, every cached translation was made against the old schema, so
  // the cache is emptied.
  if (db_ && schema_.Refresh(db_.get())) cache_.clear();
  return schema_;
}

// Schema() runs before the lookup so that a schema change empties the cache first. A translation
// that throws is never cached. Callers hold a shared_ptr, so a translation stays alive even if the
// cache is cleared while they run it.
std::shared_ptr<const std::vector<TranslatedStatement>> Connection::Translate(const std::string& tsql) {
  const SchemaInfo& schema = Schema();
  auto it = cache_.find(tsql);
  if (it != cache_.end()) return it->second;
  auto translated = std::make_shared<const std::vector<TranslatedStatement>>(TranslateScript(tsql, schema));
  // Clearing everything at the limit keeps the cache bounded without tracking which entries are
  // old.
  if (cache_.size() >= kCacheLimit) cache_.clear();
  cache_.emplace(tsql, translated);
  return translated;
}

const DatabaseError& Connection::Record(const DatabaseError& error) {
  // Returns the same reference it was given, so callers can write throw Record(e) in one step.
  errors_.Add(ErrorItem{error.Number(), error.NativeError(), error.Description(), error.Source(), error.SqlState()});
  return error;
}

// Only the outermost call issues BEGIN; nested calls just count. For example, Begin followed by
// Begin leaves the count at 2 with one BEGIN sent. Returns the new level.
int32_t Connection::BeginTrans() {
  if (!db_) throw vb::Error(err::ConnectionClosed);
  if (session_.tranCount == 0) {
    char* message = nullptr;
    if (sqlite3_exec(db_.get(), "BEGIN", nullptr, nullptr, &message) != SQLITE_OK) {
      // The SQLite message is freed, and the error is rebuilt from the handle's code and message
      // instead.
      sqlite3_free(message);
      throw MakeDatabaseError(db_.get(), sqlite3_errcode(db_.get()));
    }
  }
  return ++session_.tranCount;
}

void Connection::CommitTrans() {
  if (!db_) throw vb::Error(err::ConnectionClosed);
  // A commit with no open level raises the server's "no matching BEGIN" error instead of touching
  // the database.
  if (session_.tranCount == 0)
    throw DatabaseError(err::ProviderSyntax, err::NativeNoBeginTran,
                        "La solicitud COMMIT TRANSACTION no tiene la correspondiente BEGIN TRANSACTION.");
  // COMMIT is sent only when leaving the last level and SQLite still holds a transaction. A commit
  // at level 3 just drops the count to 2.
  if (session_.tranCount == 1 && !sqlite3_get_autocommit(db_.get())) {
    if (sqlite3_exec(db_.get(), "COMMIT", nullptr, nullptr, nullptr) != SQLITE_OK)
      throw MakeDatabaseError(db_.get(), sqlite3_errcode(db_.get()));
  }
  --session_.tranCount;
}

void Connection::RollbackTrans() {
  if (!db_) throw vb::Error(err::ConnectionClosed);
  if (session_.tranCount == 0)
    throw DatabaseError(err::ProviderSyntax, err::NativeNoBeginTranRollback,
                        "La solicitud ROLLBACK TRANSACTION no tiene la correspondiente BEGIN TRANSACTION.");
  // A rollback undoes every level at once: from level 3, one rollback leaves the count at 0.
  // ROLLBACK is sent only when SQLite still has a transaction to undo.
  if (!sqlite3_get_autocommit(db_.get())) sqlite3_exec(db_.get(), "ROLLBACK", nullptr, nullptr, nullptr);
  session_.tranCount = 0;
}

int64_t Connection::RunStatement(const TranslatedStatement& statement) {
  if (!db_) throw vb::Error(err::ConnectionClosed);
  // A statement carrying a condition runs only when conditionHolds is true. Otherwise it counts as
  // run with 0 rows changed.
  if (!statement.condition.empty() && !conditionHolds(statement.condition)) return 0;
  switch (statement.kind) {
    // Transaction statements go through the public methods so the counter and the database stay in
    // step.
    case StatementKind::BeginTran: BeginTrans(); return 0;
    case StatementKind::CommitTran: CommitTrans(); return 0;
    case StatementKind::RollbackTran: RollbackTrans(); return 0;
    case StatementKind::Ignored: return 0;
    default: break;
  }
  sqlite3* handle = db_.get();
  sqlite3_stmt* stmt = nullptr;
  int rc = sqlite3_prepare_v2(handle, statement.sql.c_str(), static_cast<int>(statement.sql.size()), &stmt, nullptr);
  if (rc == SQLITE_OK) {
    // Any rows a statement yields are stepped past and discarded until SQLite reports DONE or an
    // error.
    do rc = sqlite3_step(stmt);
    while (rc == SQLITE_ROW);
  }
  // The error is built before finalize, so it carries this step's code and message.
  DatabaseError failure = rc == SQLITE_DONE ? DatabaseError(0, 0, {}) : MakeDatabaseError(handle, rc);
  sqlite3_finalize(stmt);
  // some failures end the whole transaction; the count follows the database
  if (session_.tranCount > 0 && sqlite3_get_autocommit(handle)) session_.tranCount = 0;
  if (rc != SQLITE_DONE) throw failure;
  // Only Command statements report sqlite3_changes64. Every other kind reports 0, because the
  // change count would still describe an earlier statement.
  return statement.kind == StatementKind::Command ? sqlite3_changes64(handle) : 0;
}

// The condition's first column of its first row decides: nonzero means true. A condition that
// yields no row, or fails to prepare, raises the error built from its result code.
bool Connection::conditionHolds(const std::string& sql) {
  sqlite3_stmt* stmt = nullptr;
  int rc = sqlite3_prepare_v2(db_.get(), sql.c_str(), static_cast<int>(sql.size()), &stmt, nullptr);
  if (rc == SQLITE_OK) rc = sqlite3_step(stmt);
  bool holds = rc == SQLITE_ROW && sqlite3_column_int(stmt, 0) != 0;
  DatabaseError failure = rc == SQLITE_ROW ? DatabaseError(0, 0, {}) : MakeDatabaseError(db_.get(), rc);
  sqlite3_finalize(stmt);
  if (rc != SQLITE_ROW) throw failure;
  return holds;
}

// Translation and statement failures are recorded and reported by a false result rather than
// raised. recordsAffected gets the sum of the changes made by Command statements.
bool Connection::RunScript(const std::string& tsql, int32_t& recordsAffected, Recordset* rows) {
  if (!db_) {
    Record(DatabaseError(err::ConnectionClosed, 0,
                         "La conexión no se puede usar para realizar esta operación. Está cerrada o no "
                         "es válida en este contexto."));
    return false;
  }
  std::shared_ptr<const std::vector<TranslatedStatement>> statements;
  try {
    statements = Translate(tsql);
  } catch (const DatabaseError& e) {
    Record(e);
    return false;
  }
  // Only the last query of the script is opened into rows. Earlier queries run through
  // RunStatement, and their rows are discarded.
  int lastQuery = -1;
  for (size_t i = 0; i < statements->size(); ++i)
    if ((*statements)[i].kind == StatementKind::Query) lastQuery = static_cast<int>(i);
  bool clean = true;
  int64_t affected = 0;
  for (int i = 0; i < static_cast<int>(statements->size()); ++i) {
    const TranslatedStatement& statement = (*statements)[i];
    try {
      // The script's rows come back as a static, read-only cursor, so every row is loaded before
      // the next statement runs.
      if (rows && i == lastQuery) rows->state_->open(*this, statement, tsql, adOpenStatic, adLockReadOnly);
      else affected += RunStatement(statement);
    } catch (const DatabaseError& e) {
      clean = false;
      // the recordset's own failures are already recorded
      if (!(rows && i == lastQuery)) Record(e);
      // as on the server, a broken constraint ends its statement, anything else the batch
      if (e.Number() != err::ProviderIntegrity) break;
    } catch (const vb::Error& e) {
      // Errors of the object model, such as a closed connection, are recorded as database errors
      // with native number 0, and they always end the script.
      clean = false;
      Record(DatabaseError(e.Number(), 0, e.Description()));
      break;
    }
  }
  // The 64-bit sum is narrowed to fit the int32 out-parameter.
  recordsAffected = static_cast<int32_t>(affected);
  return clean;
}

Recordset Connection::Execute(const std::string& commandText) {
  int32_t affected = 0;
  return Execute(commandText, affected);
}

Recordset Connection::Execute(const std::string& commandText, int32_t& recordsAffected, int32_t) {
  // Clearing first makes Errors() describe only this call.
  errors_.Clear();
  if (!db_)
    throw vb::Error(err::ConnectionClosed,
                    "La conexión no se puede usar para realizar esta operación. Está cerrada o no es "
                    "válida en este contexto.");
  std::shared_ptr<const std::vector<TranslatedStatement>> statements;
  try {
    statements = Translate(commandText);
  } catch (const DatabaseError& e) {
    throw Record(e);
  }
  Recordset rs;
  // A lone SELECT without a condition opens as a forward-only stream. recordsAffected is -1
  // because a query changes no rows.
  if (statements->size() == 1 && statements->front().kind == StatementKind::Query &&
      statements->front().condition.empty()) {
    rs.state_->open(*this, statements->front(), commandText, adOpenForwardOnly, adLockReadOnly);
    recordsAffected = -1;
    return rs;
  }
  // In every other case the first recorded item is raised, even when the script recorded several.
  if (!RunScript(commandText, recordsAffected, &rs)) {
    const ErrorItem& first = errors_.Item(0);
    throw DatabaseError(first.Number, first.NativeError, first.Description, first.SQLState);
  }
  return rs;
}

}  // namespace db
