#pragma once

// Inside of a Recordset, shared by the recordset and its connection.

#include <cstdint>
#include <memory>
#include <optional>
#include <string>
#include <unordered_map>
#include <vector>

#include "platform/db/schema_info.h"
#include "platform/db/tsql_translator.h"
#include "platform/vb/variant.h"

struct sqlite3_stmt;

namespace db {

class Connection;

struct ResultColumn {
  std::string name;
  ColumnType type;
  bool declared = false;  // a column of a table (its declared type is known)
  std::string table;      // the table it comes from, "" for an expression
  std::string origin;     // its name in that table
};

struct RecordsetState {
  ~RecordsetState();

  // Opens an already translated SELECT.
  void open(Connection& connection, const TranslatedStatement& statement, const std::string& source,
            int32_t cursorType, int32_t lockType);
  void close();
  void finalize();

  bool hasCurrentRow() const;
  const std::vector<vb::Variant>& currentRow() const;
  void requireOpen() const;
  int columnIndex(const std::string& name) const;  // raises 3265

  void stepStream();             // reads the next row of a streaming statement
  void loadAll(sqlite3_stmt* s);  // reads every row into rows
  void becomeClientSide();       // re-runs a streaming statement and keeps its rows
  void findUpdateTarget();
  std::optional<std::vector<vb::Variant>> reread(int64_t rowid, const std::vector<vb::Variant>& keyValues);
  void saveEdit();

  std::shared_ptr<Connection> connection;
  std::string source;
  std::string sql;
  int32_t cursorType = 0;
  int32_t lockType = 1;
  bool opened = false;
  std::vector<ResultColumn> columns;
  std::unordered_map<std::string, int> byName;
  int hidden = 0;  // leading columns of the statement the caller does not see (the rowid)

  // forward-only, read-only: rows come from the statement as they are walked
  bool streaming = false;
  sqlite3_stmt* stmt = nullptr;
  bool exhausted = false;
  int64_t streamed = 0;  // rows read so far
  std::vector<vb::Variant> current;
  bool streamAtEnd = true;

  // the others hold their rows
  std::vector<std::vector<vb::Variant>> rows;
  std::vector<int64_t> rowids;
  int64_t position = 0;  // -1 before the first row, rows.size() after the last
  bool currentDeleted = false;

  // editing
  int32_t editMode = 0;
  std::vector<vb::Variant> buffer;
  std::vector<char> changed;
  std::optional<TableInfo> table;      // the table an updatable recordset writes
  std::vector<int> tableColumnOf;      // result column -> table column (-1: not written)
  std::vector<int> keyColumns;         // result columns of the table's primary key
  bool useRowid = false;
};

}  // namespace db
