#pragma once

#include <string>
#include <vector>

namespace db {

class SchemaInfo;

enum class StatementKind { Query, Command, Ddl, BeginTran, CommitTran, RollbackTran, Ignored };

struct TranslatedStatement {
  StatementKind kind = StatementKind::Command;
  std::string sql;       // SQLite's dialect
  std::string original;  // the T-SQL it came from
  // "IF <condition> <statement>": a SELECT giving 1 when the statement is to run.
  std::string condition;
};

// Splits a T-SQL text into its statements (at ";" and at line breaks before a
// statement's first keyword, never inside literals or parentheses) and turns
// each into SQLite's dialect: table hints, TOP, ISNULL, CONVERT/CAST, N'',
// dbo., @ADMIN_ names, DELETE/INSERT without FROM/INTO, @@ variables, string
// "+", "IF [NOT] EXISTS (...) statement", and day-first date literals compared with or written into date columns.
// Quoted literals are never changed except those date literals. A literal the
// server could not read as a date raises DatabaseError (native 241).
std::vector<TranslatedStatement> TranslateScript(const std::string& tsql, const SchemaInfo& schema);

}  // namespace db
