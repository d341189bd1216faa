#include "platform/db/sql_functions.h"

#include <sqlite3.h>

namespace db {

void RegisterTsqlFunctions(sqlite3* handle) {}

}  // namespace db
