// The T-SQL translator on any text, against the suite's schema; what it
// writes must at least be something SQLite can be asked to prepare.

#include <sqlite3.h>

#include <algorithm>
#include <cstdint>
#include <filesystem>
#include <string>
#include <vector>

#include "fuzz_support.h"
#include "platform/db/schema_info.h"
#include "platform/db/sqlite_connection.h"
#include "platform/db/tsql_translator.h"
#include "platform/vb/error.h"
#include "platform/vb/files.h"

namespace {

struct Schema {
  Schema() {
    connection = db::OpenDatabaseFile(":memory:", true);
    std::vector<std::filesystem::path> scripts;
    for (const auto& entry : std::filesystem::directory_iterator(std::string(ZZ_SOURCE_DIR) + "/db/schema"))
      if (entry.path().extension() == ".sql" && entry.path().filename() != "statistics.sql")
        scripts.push_back(entry.path());
    std::sort(scripts.begin(), scripts.end());
    for (const auto& script : scripts) db::ExecuteScript(connection, vb::ReadAllBytes(script.string()));
    info.Refresh(connection.get());
  }
  db::SqliteConnection connection;
  db::SchemaInfo info;
};

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
  static Schema schema;
  std::vector<db::TranslatedStatement> statements;
  try {
    statements = db::TranslateScript(fuzz::Text(data, size), schema.info);
  } catch (const vb::Error&) {
    return 0;  // refused as the server refuses it (an unreadable date, ...)
  }
  // a literal the statement only shows comes out exactly as it went in
  {
    std::string escaped;
    for (char c : fuzz::Text(data, size)) escaped += c == '\'' ? std::string("''") : std::string(1, c);
    const std::string literal = "'" + escaped + "'";
    std::vector<db::TranslatedStatement> shown;
    try {
      shown = db::TranslateScript("SELECT " + literal + " AS TEXTO FROM V_MV_CPTE", schema.info);
    } catch (const vb::Error&) {
      fuzz::Broken("a literal was refused");
    }
    if (shown.size() != 1 || shown[0].sql.find(literal) == std::string::npos) fuzz::Broken("a literal was changed");
  }
  for (const db::TranslatedStatement& s : statements) {
    for (const std::string* sql : {&s.sql, &s.condition}) {
      if (sql->empty()) continue;
      sqlite3_stmt* stmt = nullptr;
      sqlite3_prepare_v2(schema.connection.get(), sql->c_str(), static_cast<int>(sql->size()), &stmt, nullptr);
      sqlite3_finalize(stmt);
    }
  }
  return 0;
}
