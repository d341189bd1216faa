#pragma once

#include <string>

struct sqlite3;

namespace db {

// What the session functions (@@TRANCOUNT, SUSER_SNAME(), DB_NAME()) answer;
// owned by the connection, read when a statement runs.
struct SessionState {
  int tranCount = 0;
  std::string user;
  std::string database;
};

// Registers the T-SQL functions the translated statements call (CHARINDEX, LEN,
// SUBSTRING, DATEADD, GETDATE, the CONVERT helper, ...) on a connection.
// session may be null: the session functions then answer 0 and "".
void RegisterTsqlFunctions(sqlite3* handle, const SessionState* session);

}  // namespace db
