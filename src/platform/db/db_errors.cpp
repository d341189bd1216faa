/*
 * Turns SQLite failures into DatabaseError values that carry a provider code, a native server
 * number and an SQLSTATE, so callers see the numbers the server's provider would give.
 * MakeDatabaseError reads the connection's message and extended code, or only the result code when
 * there is no handle. It first recognises "[native] text" messages raised by the component's own
 * SQL functions. It then classifies constraint, busy/locked and SQLITE_ERROR failures by extended
 * code and message prefix. Anything else becomes a generic provider error whose native number is
 * the extended code.
 */
#include "platform/db/db_errors.h"

#include <sqlite3.h>

#include <cstdlib>

namespace db {
namespace {

// rfind starting at position 0 can only match at the start, so this tests for a prefix without
// searching the rest of s.
bool startsWith(const std::string& s, const char* prefix) { return s.rfind(prefix, 0) == 0; }

// The object a SQLite constraint message names ("UNIQUE constraint failed: T.C").
std::string tableOf(const std::string& message) {
  // For example, "UNIQUE constraint failed: T.C" gives rest "T.C" and returns "T". Without ": "
  // the result is empty; without a dot the whole rest is returned.
  size_t colon = message.find(": ");
  if (colon == std::string::npos) return {};
  std::string rest = message.substr(colon + 2);
  size_t dot = rest.find('.');
  return dot == std::string::npos ? rest : rest.substr(0, dot);
}

}  // namespace

// Every DatabaseError gets the same fixed source string; sqlState defaults to empty.
DatabaseError::DatabaseError(int32_t number, int32_t nativeError, std::string description,
                             std::string sqlState)
    : vb::Error(number, std::move(description), "Microsoft OLE DB Provider for SQL Server"),
      nativeError_(nativeError),
      sqlState_(std::move(sqlState)) {}

DatabaseError MakeDatabaseError(sqlite3* handle, int rc) {
  // With no handle there is no connection message, so SQLite's generic text for rc is used and rc
  // serves as the extended code.
  std::string message = handle ? sqlite3_errmsg(handle) : sqlite3_errstr(rc);
  int extended = handle ? sqlite3_extended_errcode(handle) : rc;
  // A function of ours reports a server error as "[native] text".
  if (message.size() > 3 && message[0] == '[') {
    size_t close = message.find(']');
    int native = std::atoi(message.c_str() + 1);
    // atoi returns 0 when no digits follow '[', so such messages fall through to the code-based
    // mapping below.
    if (close != std::string::npos && native > 0) {
      std::string text = message.substr(close + 1);
      while (!text.empty() && text.front() == ' ') text.erase(0, 1);
      int32_t number = (native == err::NativeDateConversion || native == err::NativeConversion)
                           ? err::ProviderConversion
                           : err::ProviderSyntax;
      return DatabaseError(number, native, text, "22018");
    }
  }
  switch (extended) {
    // Primary-key and unique failures share the duplicate-key number, and the object name is taken
    // from the message by tableOf.
    case SQLITE_CONSTRAINT_PRIMARYKEY:
    case SQLITE_CONSTRAINT_UNIQUE:
      return DatabaseError(err::ProviderIntegrity, err::NativeDuplicateKey,
                           "Infracción de la restricción PRIMARY KEY o UNIQUE KEY. No se puede "
                           "insertar una clave duplicada en el objeto 'dbo." +
                               tableOf(message) + "'. (" + message + ")",
                           "23000");
    case SQLITE_CONSTRAINT_FOREIGNKEY:
      return DatabaseError(err::ProviderIntegrity, err::NativeReference,
                           "Conflicto de la instrucción con la restricción FOREIGN KEY. (" +
                               message + ")",
                           "23000");
    case SQLITE_CONSTRAINT_CHECK:
      return DatabaseError(err::ProviderIntegrity, err::NativeReference,
                           "Conflicto de la instrucción con la restricción CHECK. (" + message + ")",
                           "23000");
    case SQLITE_CONSTRAINT_NOTNULL:
      return DatabaseError(err::ProviderIntegrity, err::NativeNotNull,
                           "No se puede insertar el valor NULL en la columna '" +
                               message.substr(message.rfind('.') + 1) +
                               "'; la columna no admite valores NULL. (" + message + ")",
                           "23000");
    default:
      break;
  }
  // The low byte of an extended code is its primary result code. Constraint kinds not listed
  // above, such as trigger failures, land here.
  if ((extended & 0xFF) == SQLITE_CONSTRAINT)
    return DatabaseError(err::ProviderIntegrity, err::NativeReference, message, "23000");
  // Busy and locked both mean the connection's busy timeout ran out, which is reported as a
  // provider timeout.
  if ((extended & 0xFF) == SQLITE_BUSY || (extended & 0xFF) == SQLITE_LOCKED)
    return DatabaseError(err::ProviderTimeout, err::NativeLockTimeout,
                         "Se agotó el tiempo de espera. La base de datos está ocupada. (" + message + ")",
                         "HYT00");
  // SQLITE_ERROR is where unknown tables and columns arrive. The name is the text after ": ", so
  // "no such column: X" yields X.
  if ((extended & 0xFF) == SQLITE_ERROR) {
    if (startsWith(message, "no such table"))
      return DatabaseError(err::ProviderSyntax, err::NativeInvalidObject,
                           "El nombre de objeto '" + message.substr(message.find(':') + 2) +
                               "' no es válido.",
                           "42S02");
    if (startsWith(message, "no such column"))
      return DatabaseError(err::ProviderSyntax, err::NativeInvalidColumn,
                           "El nombre de columna '" + message.substr(message.find(':') + 2) +
                               "' no es válido.",
                           "42S22");
    return DatabaseError(err::ProviderSyntax, err::NativeSyntax, message, "42000");
  }
  // Any remaining failure keeps SQLite's message and uses its extended code as the native number.
  return DatabaseError(err::ProviderGeneric, extended, message, "HY000");
}

}  // namespace db
