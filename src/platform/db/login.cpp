/*
 * Stores and checks login passwords as libsodium argon2 hash strings in LOGIN_USUARIOS.
 * HashPassword and VerifyPassword wrap crypto_pwhash_str and its verifier after a one-time
 * sodium_init. The cost used for new hashes is a process-wide setting that SetHashCost changes.
 * CheckLogin looks the user up without regard to case and succeeds when any returned hash
 * verifies; SetLogin hashes the password and inserts or replaces the row in one statement.
 */
#include "platform/db/login.h"

#include <sodium.h>
#include <sqlite3.h>

#include "platform/db/db_errors.h"
#include "platform/vb/error.h"

namespace db {
namespace {

void ensureSodium() {
  // A function-local static runs sodium_init once. A failed start is remembered, so every later
  // call raises without trying again.
  static const bool ready = sodium_init() >= 0;
  if (!ready) throw vb::Error(err::ProviderGeneric, "libsodium could not start");
}

HashCost& hashCost() {
  // Shared by every caller in the process; it stays Interactive until SetHashCost changes it.
  static HashCost cost = HashCost::Interactive;
  return cost;
}

}  // namespace

void SetHashCost(HashCost cost) { hashCost() = cost; }

std::string HashPassword(const std::string& password) {
  ensureSodium();
  const bool minimal = hashCost() == HashCost::Minimal;
  char hash[crypto_pwhash_STRBYTES];
  // crypto_pwhash_str writes a NUL-terminated string into the fixed buffer; a nonzero result is
  // raised as OutOfMemory.
  if (crypto_pwhash_str(hash, password.data(), password.size(),
                        minimal ? crypto_pwhash_OPSLIMIT_MIN : crypto_pwhash_OPSLIMIT_INTERACTIVE,
                        minimal ? crypto_pwhash_MEMLIMIT_MIN : crypto_pwhash_MEMLIMIT_INTERACTIVE) != 0)
    throw vb::Error(vb::err::OutOfMemory);
  return hash;
}

bool VerifyPassword(const std::string& hash, const std::string& password) {
  ensureSodium();
  // HashPassword's output always fits, with its terminator, in crypto_pwhash_STRBYTES. Empty or
  // longer stored values are refused without calling the verifier.
  if (hash.empty() || hash.size() >= crypto_pwhash_STRBYTES) return false;
  return crypto_pwhash_str_verify(hash.c_str(), password.data(), password.size()) == 0;
}

bool CheckLogin(sqlite3* handle, const std::string& user, const std::string& password) {
  sqlite3_stmt* stmt = nullptr;
  // the stored user is compared through the connection's NOCASE collation
  if (sqlite3_prepare_v2(handle,
                         "SELECT HASH FROM LOGIN_USUARIOS WHERE USUARIO = ?1 COLLATE NOCASE",
                         -1, &stmt, nullptr) != SQLITE_OK) {
    sqlite3_finalize(stmt);
    // A failed prepare, for example because the table is missing, counts as a wrong login.
    return false;
  }
  // SQLITE_TRANSIENT makes SQLite copy the text, so the binding does not depend on user outliving
  // the statement.
  sqlite3_bind_text(stmt, 1, user.c_str(), static_cast<int>(user.size()), SQLITE_TRANSIENT);
  bool ok = false;
  // Stops at the first row whose hash verifies; a NULL hash is skipped.
  while (!ok && sqlite3_step(stmt) == SQLITE_ROW) {
    const unsigned char* hash = sqlite3_column_text(stmt, 0);
    if (hash) ok = VerifyPassword(reinterpret_cast<const char*>(hash), password);
  }
  sqlite3_finalize(stmt);
  return ok;
}

void SetLogin(sqlite3* handle, const std::string& user, const std::string& password) {
  // Hashing happens before the statement is prepared, so a hashing failure leaves the table
  // untouched.
  std::string hash = HashPassword(password);
  sqlite3_stmt* stmt = nullptr;
  // The conflict target is USUARIO, so an existing user keeps its row and only HASH is replaced.
  const char* sql =
      "INSERT INTO LOGIN_USUARIOS (USUARIO, HASH) VALUES (?1, ?2) "
      "ON CONFLICT(USUARIO) DO UPDATE SET HASH = excluded.HASH";
  if (sqlite3_prepare_v2(handle, sql, -1, &stmt, nullptr) != SQLITE_OK) {
    std::string message = sqlite3_errmsg(handle);
    sqlite3_finalize(stmt);
    throw vb::Error(err::ProviderSyntax, message);
  }
  sqlite3_bind_text(stmt, 1, user.c_str(), static_cast<int>(user.size()), SQLITE_TRANSIENT);
  sqlite3_bind_text(stmt, 2, hash.c_str(), static_cast<int>(hash.size()), SQLITE_TRANSIENT);
  int rc = sqlite3_step(stmt);
  sqlite3_finalize(stmt);
  // A step failure is raised as an integrity error carrying the handle's message.
  if (rc != SQLITE_DONE) throw vb::Error(err::ProviderIntegrity, sqlite3_errmsg(handle));
}

}  // namespace db
