/*
 * Splits the compiled-in schema files between two databases by file name: the statistics file goes
 * to the statistics database and every other file to the main one. Creating a schema runs the
 * matching scripts in SchemaFiles order, and the object lists scan the text of those same scripts.
 */
#include "schema.h"

#include <regex>

#include "platform/db/sqlite_connection.h"

namespace dbadmin {
namespace {

bool IsStatistics(const SchemaFile& file) { return file.name == kStatisticsSchemaFile; }

std::vector<std::string> ObjectsOf(bool statistics) {
  // Matches case-insensitively and captures the first identifier after CREATE TABLE or CREATE
  // VIEW, in file order, with duplicates kept.
  static const std::regex create(R"(CREATE\s+(?:TABLE|VIEW)\s+([A-Za-z_][A-Za-z0-9_]*))",
                                 std::regex::icase);
  std::vector<std::string> names;
  for (const SchemaFile& file : SchemaFiles()) {
    if (IsStatistics(file) != statistics) continue;
    for (std::sregex_iterator it(file.sql.begin(), file.sql.end(), create), end; it != end; ++it)
      names.push_back((*it)[1].str());
  }
  return names;
}

}  // namespace

void CreateMainSchema(sqlite3* handle) {
  for (const SchemaFile& file : SchemaFiles())
    if (!IsStatistics(file)) db::ExecuteScript(handle, file.sql);
}

void CreateStatisticsSchema(sqlite3* handle) {
  for (const SchemaFile& file : SchemaFiles())
    if (IsStatistics(file)) db::ExecuteScript(handle, file.sql);
}

std::vector<std::string> MainSchemaObjects() { return ObjectsOf(false); }
std::vector<std::string> StatisticsSchemaObjects() { return ObjectsOf(true); }

}  // namespace dbadmin
