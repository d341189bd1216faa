#pragma once

#include <string>
#include <vector>

struct sqlite3;

namespace dbadmin {

// One file of db/schema, compiled into the program.
struct SchemaFile {
  std::string name;  // "documents.sql"
  std::string sql;
};

// Every schema file, in name order.
const std::vector<SchemaFile>& SchemaFiles();

// The statistics database's file; every other file belongs to the main database.
inline constexpr const char* kStatisticsSchemaFile = "statistics.sql";

// Creates the tables of the main database (every file but the statistics one)
// on an open connection.
void CreateMainSchema(sqlite3* handle);

// Creates the tables of the statistics database on an open connection.
void CreateStatisticsSchema(sqlite3* handle);

// Names of the tables and views a set of schema files creates, as written there.
std::vector<std::string> MainSchemaObjects();
std::vector<std::string> StatisticsSchemaObjects();

}  // namespace dbadmin
