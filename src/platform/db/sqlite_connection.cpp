/*
 * Opens SQLite database files and owns their handles in a move-only wrapper that closes the handle
 * on destruction or reassignment. After opening, RegisterSqlExtensions installs the folding
 * collations, a LIKE built on LikeMatch and the T-SQL functions with no session state, and turns
 * on foreign keys. A connection opened elsewhere needs that same call before translated SQL runs
 * on it. ExecuteScript runs raw SQLite text and raises DatabaseError with SQLite's message.
 */
#include "platform/db/sqlite_connection.h"

#include <sqlite3.h>

#include <filesystem>
#include <utility>

#include "platform/db/db_errors.h"
#include "platform/db/sql_functions.h"
#include "platform/db/text_folding.h"
#include "platform/vb/error.h"

namespace db {
namespace {

// SQLite passes both texts as byte ranges with no terminator, so each is wrapped with its length;
// the sign of the result comes from CompareNoCase, which also ignores trailing blanks.
int noCaseCollation(void*, int lengthA, const void* a, int lengthB, const void* b) {
  return CompareNoCase(std::string_view(static_cast<const char*>(a), lengthA),
                       std::string_view(static_cast<const char*>(b), lengthB));
}

int noCaseNoAccentCollation(void*, int lengthA, const void* a, int lengthB, const void* b) {
  return CompareNoCaseNoAccent(std::string_view(static_cast<const char*>(a), lengthA),
                               std::string_view(static_cast<const char*>(b), lengthB));
}

// A NULL value has no text and becomes an empty view; the byte count is read after the text so
// that it measures the UTF-8 form.
std::string_view textArg(sqlite3_value* v) {
  const unsigned char* t = sqlite3_value_text(v);
  return t ? std::string_view(reinterpret_cast<const char*>(t), sqlite3_value_bytes(v))
           : std::string_view();
}

// like(pattern, value[, escape]) is what SQLite calls for "value LIKE pattern".
void likeFunction(sqlite3_context* ctx, int argc, sqlite3_value** argv) {
  // Any NULL operand makes the whole LIKE NULL, not false.
  for (int i = 0; i < argc; ++i)
    if (sqlite3_value_type(argv[i]) == SQLITE_NULL) return sqlite3_result_null(ctx);
  // An escape of 0 means no escape to LikeMatch; only the first byte of a non-empty escape text is
  // used.
  char32_t escape = 0;
  if (argc == 3) {
    std::string_view e = textArg(argv[2]);
    if (!e.empty()) escape = static_cast<unsigned char>(e[0]);
  }
  sqlite3_result_int(ctx, LikeMatch(textArg(argv[1]), textArg(argv[0]), escape) ? 1 : 0);
}

}  // namespace

SqliteConnection::~SqliteConnection() { close(); }

SqliteConnection::SqliteConnection(SqliteConnection&& other) noexcept
    : handle_(std::exchange(other.handle_, nullptr)) {}

SqliteConnection& SqliteConnection::operator=(SqliteConnection&& other) noexcept {
  if (this != &other) {
    close();
    handle_ = std::exchange(other.handle_, nullptr);
  }
  return *this;
}

void SqliteConnection::close() {
  // handle_ is cleared before closing, so a second close, or the destructor after an explicit
  // close, does nothing; sqlite3_close_v2 defers the real close until outstanding statements are
  // finalized.
  if (handle_) sqlite3_close_v2(std::exchange(handle_, nullptr));
}

void RegisterSqlExtensions(sqlite3* handle) {
  // Registering under the name NOCASE replaces SQLite's built-in NOCASE on this connection, so
  // declared COLLATE NOCASE columns and the translator's COLLATE NOCASE both use the folding
  // compare.
  sqlite3_create_collation(handle, "NOCASE", SQLITE_UTF8, nullptr, noCaseCollation);
  sqlite3_create_collation(handle, "NOCASE_AI", SQLITE_UTF8, nullptr, noCaseNoAccentCollation);
  // SQLite looks LIKE up by argument count, so both the two-argument form and the ESCAPE form must
  // be overridden.
  for (int args : {2, 3})
    sqlite3_create_function(handle, "like", args, SQLITE_UTF8 | SQLITE_DETERMINISTIC, nullptr,
                            likeFunction, nullptr, nullptr);
  RegisterTsqlFunctions(handle, nullptr);
  sqlite3_exec(handle, "PRAGMA foreign_keys = ON", nullptr, nullptr, nullptr);
}

SqliteConnection OpenDatabaseFile(const std::string& path, bool create) {
  std::error_code ec;
  if (!create && !std::filesystem::is_regular_file(path, ec))
    throw vb::Error(err::ProviderGeneric, "No existe la base de datos \"" + path + "\"");
  sqlite3* raw = nullptr;
  // One thread uses a connection: the library's per-call locking is pure cost.
  int flags = SQLITE_OPEN_READWRITE | SQLITE_OPEN_NOMUTEX | (create ? SQLITE_OPEN_CREATE : 0);
  int rc = sqlite3_open_v2(path.c_str(), &raw, flags, nullptr);
  // Wrapped before rc is checked: SQLite can return a handle even when opening fails, and the
  // wrapper closes it when the throw leaves this scope.
  SqliteConnection connection(raw);
  if (rc != SQLITE_OK) {
    std::string message = raw ? sqlite3_errmsg(raw) : sqlite3_errstr(rc);
    throw vb::Error(err::ProviderGeneric, message + ": " + path);
  }
  sqlite3_extended_result_codes(raw, 1);
  RegisterSqlExtensions(raw);
  return connection;
}

void ExecuteScript(sqlite3* handle, const std::string& sqlText) {
  char* message = nullptr;
  if (sqlite3_exec(handle, sqlText.c_str(), nullptr, nullptr, &message) != SQLITE_OK) {
    std::string text = message ? message : sqlite3_errmsg(handle);
    sqlite3_free(message);
    throw DatabaseError(err::ProviderSyntax, err::NativeSyntax, text);
  }
}

void ExecuteScript(SqliteConnection& connection, const std::string& sqlText) {
  ExecuteScript(connection.get(), sqlText);
}

}  // namespace db
