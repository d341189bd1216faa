#pragma once

struct sqlite3;

namespace db {

// Registers the T-SQL functions the translated statements call (CHARINDEX, LEN,
// DATEADD, the CONVERT and "+" helpers, ...) on a connection.
void RegisterTsqlFunctions(sqlite3* handle);

}  // namespace db
