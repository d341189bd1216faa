/*
 * Creates SQLite database files for the program: demo main databases with the statistics database
 * beside them, empty databases, and logins in an existing file. BuildFile builds each file under a
 * temporary name and renames it into place only when its fill function returns, so a failure
 * leaves any existing target unchanged. Every name passes through DatabasePath, which rejects
 * separators and dot names and appends the .sqlite extension. A demo build fills the main file
 * before deciding whether the statistics file is rebuilt too.
 */
#include "admin.h"

#include <sqlite3.h>

#include <functional>
#include <stdexcept>

#include "platform/db/clsDatos.h"
#include "platform/db/login.h"
#include "platform/db/sqlite_connection.h"
#include "schema.h"
#include "sql_insert.h"

namespace dbadmin {
namespace fs = std::filesystem;
namespace {

// Builds a database under a temporary name and moves it into place when the
// fill succeeded.
void BuildFile(const fs::path& target, const std::function<void(sqlite3*)>& fill) {
  // The temporary name sits beside the target, so the final rename stays within one folder. A
  // leftover file of that name is removed first.
  fs::path temporary = target;
  temporary += ".building";
  fs::remove(temporary);
  try {
    db::SqliteConnection connection = db::OpenDatabaseFile(temporary.string(), true);
    // a file nobody else sees yet: no journal needed while it is built
    Exec(connection.get(), "PRAGMA journal_mode=OFF; PRAGMA synchronous=OFF");
    fill(connection.get());
    Exec(connection.get(), "PRAGMA journal_mode=DELETE");
    connection.close();
    fs::rename(temporary, target);
  } catch (...) {
    std::error_code ignored;
    fs::remove(temporary, ignored);
    throw;
  }
}

// Rejects empty names and names that would leave the folder, such as "a/b", "a\\b" or "..".
void RequireName(const std::string& name) {
  if (name.empty() || name.find_first_of("/\\") != std::string::npos || name == "." || name == "..")
    throw std::invalid_argument("invalid database name: " + name);
}

}  // namespace

fs::path DefaultDataFolder() { return db::DefaultDataFolder(); }

fs::path DatabasePath(const fs::path& folder, const std::string& name) {
  RequireName(name);
  return folder / (name + ".sqlite");
}

// Options are checked before any file is touched. The main name must also resolve to a different
// path from the statistics file's.
CreateResult CreateDemoDatabases(const fs::path& folder, const std::string& name, const DemoOptions& options,
                                 bool replace) {
  if (options.notes < 0) throw std::invalid_argument("the number of notes cannot be negative");
  if (options.year < 1901 || options.year > 9998) throw std::invalid_argument("the year must lie between 1901 and 9998");
  const fs::path main = DatabasePath(folder, name);
  const fs::path statistics = DatabasePath(folder, kStatisticsDatabase);
  if (main == statistics) throw std::invalid_argument("the main database cannot take the statistics database's name");
  if (fs::exists(main) && !replace) throw std::runtime_error(main.string() + " already exists");
  fs::create_directories(folder);

  CreateResult result;
  BuildFile(main, [&](sqlite3* handle) {
    CreateMainSchema(handle);
    FillDemoData(handle, options);
  });
  result.mainCreated = true;
  // With replace false, an existing statistics file is kept and statisticsCreated stays false.
  // Otherwise it is rebuilt with replace true.
  if (replace || !fs::exists(statistics)) {
    CreateStatisticsDatabase(folder, true);
    result.statisticsCreated = true;
  }
  return result;
}

void CreateStatisticsDatabase(const fs::path& folder, bool replace) {
  const fs::path target = DatabasePath(folder, kStatisticsDatabase);
  if (fs::exists(target) && !replace) throw std::runtime_error(target.string() + " already exists");
  fs::create_directories(folder);
  BuildFile(target, [](sqlite3* handle) {
    CreateStatisticsSchema(handle);
    FillStatisticsData(handle);
  });
}

void CreateEmptyDatabase(const fs::path& folder, const std::string& name, bool replace) {
  const fs::path target = DatabasePath(folder, name);
  if (fs::exists(target) && !replace) throw std::runtime_error(target.string() + " already exists");
  fs::create_directories(folder);
  // The statistics name gets the statistics schema and any other name gets the main schema;
  // neither gets data.
  const bool statistics = name == kStatisticsDatabase;
  BuildFile(target, [statistics](sqlite3* handle) {
    if (statistics) CreateStatisticsSchema(handle);
    else CreateMainSchema(handle);
  });
}

// Empty users or passwords are rejected before the file is opened. The name goes through
// DatabasePath, so an invalid name throws as well.
void AddLogin(const fs::path& folder, const std::string& name, const std::string& user, const std::string& password) {
  if (user.empty()) throw std::invalid_argument("the user name is empty");
  if (password.empty()) throw std::invalid_argument("the password is empty");
  db::SqliteConnection connection = db::OpenDatabaseFile(DatabasePath(folder, name).string(), false);
  db::SetLogin(connection.get(), user, password);
}

}  // namespace dbadmin
