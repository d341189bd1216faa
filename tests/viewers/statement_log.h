#pragma once

#include <sqlite3.h>

#include <string>
#include <vector>

#include "core/globals.h"
#include "platform/db/clsDatos.h"

namespace viewers_test {

// Records the text of every statement the main connection runs, as the
// database receives it, for as long as it lives. The collation that the
// translation adds after each text is left out.
class StatementLog {
 public:
  StatementLog() : handle_(core::gDatos().Conexion().Handle()) {
    sqlite3_trace_v2(handle_, SQLITE_TRACE_STMT, &StatementLog::record, this);
  }
  ~StatementLog() { sqlite3_trace_v2(handle_, 0, nullptr, nullptr); }
  StatementLog(const StatementLog&) = delete;
  StatementLog& operator=(const StatementLog&) = delete;

  // The statements that hold the text, in the order they ran.
  std::vector<std::string> Holding(const std::string& text) const {
    std::vector<std::string> found;
    for (const std::string& s : statements_)
      if (s.find(text) != std::string::npos) found.push_back(s);
    return found;
  }

 private:
  static int record(unsigned, void* self, void* stmt, void*) {
    const char* sql = sqlite3_sql(static_cast<sqlite3_stmt*>(stmt));
    if (!sql) return 0;
    std::string text = sql;
    const std::string collation = " COLLATE NOCASE";
    for (size_t p = text.find(collation); p != std::string::npos; p = text.find(collation, p))
      text.erase(p, collation.size());
    static_cast<StatementLog*>(self)->statements_.push_back(text);
    return 0;
  }

  sqlite3* handle_;
  std::vector<std::string> statements_;
};

}  // namespace viewers_test
