/*
 * RecordsetState holds the cursor behind Recordset, Field and FieldList, which all reach it
 * through a pointer. open prepares the translated SQL. A forward-only read-only cursor streams,
 * keeping one row in current and stepping the statement; any other cursor loads every row into
 * rows and finalizes. For lock types other than read-only, findUpdateTarget picks a single base
 * table and a way to find its rows again: primary key columns, a hidden rowid column, or every
 * column that was read. Edits collect in buffer and changed, and saveEdit writes them with an
 * INSERT, or with an UPDATE that also checks the values as read, then rereads the stored row.
 * Every move calls saveEdit first. A streaming cursor turns into a loaded one when it must go back
 * or reach its last row after its end.
 */
#include "platform/db/recordset.h"

#include <sqlite3.h>

#include <algorithm>
#include <cctype>
#include <cmath>
#include <functional>
#include <string_view>
#include <utility>

#include "platform/db/connection.h"
#include "platform/db/db_errors.h"
#include "platform/db/recordset_state.h"
#include "platform/db/sql_dates.h"
#include "platform/db/value_conversion.h"
#include "platform/vb/error.h"

namespace db {
namespace {

// Embedded double quotes are doubled, so a"b becomes "a""b".
std::string quoted(const std::string& name) {
  std::string out = "\"";
  for (char c : name) {
    out += c;
    if (c == '"') out += '"';
  }
  return out + "\"";
}

// Turns a null C string from SQLite's metadata calls into an empty one.
const char* text(const char* s) { return s ? s : ""; }

[[noreturn]] void raiseNotUpdatable() {
  throw vb::Error(err::NotUpdatable,
                  "El conjunto de registros actual no admite actualizaciones. Puede que sea una "
                  "limitación del proveedor o del tipo de bloqueo seleccionado.");
}

// SELECT ... becomes SELECT rowid AS zz_rowid, ... so that rows of a table
// without a primary key can be written back. "" when the statement does not allow it.
std::string withRowid(const std::string& sql) {
  size_t i = 0;
  while (i < sql.size() && (sql[i] == ' ' || sql[i] == '\t' || sql[i] == '\r' || sql[i] == '\n')) ++i;
  // Text too short to hold SELECT cannot be rewritten.
  if (sql.size() < i + 6) return {};
  std::string head = sql.substr(i, 6);
  for (char& c : head) c = static_cast<char>(c >= 'a' && c <= 'z' ? c - 32 : c);
  if (head != "SELECT") return {};
  std::string rest = sql.substr(i + 6);
  std::string upperRest = rest.substr(0, 10);
  for (char& c : upperRest) c = static_cast<char>(c >= 'a' && c <= 'z' ? c - 32 : c);
  // DISTINCT right after SELECT is refused, because an added rowid column would make every row
  // distinct. For example, "  select a from t" becomes "  SELECT rowid AS zz_rowid, a from t".
  if (upperRest.find("DISTINCT") != std::string::npos) return {};
  return sql.substr(0, i) + "SELECT rowid AS zz_rowid," + rest;
}

}  // namespace

// ---- RecordsetState --------------------------------------------------------------

RecordsetState::~RecordsetState() { finalize(); }

void RecordsetState::finalize() {
  // The pointer is nulled so that close, a reload and the destructor never finalize the same
  // statement twice.
  if (stmt) {
    sqlite3_finalize(stmt);
    stmt = nullptr;
  }
}

void RecordsetState::close() {
  finalize();
  opened = false;
  columns.clear();
  byName.clear();
  rows.clear();
  rowids.clear();
  current.clear();
  buffer.clear();
  changed.clear();
  table.reset();
  tableColumnOf.clear();
  keyColumns.clear();
  useRowid = false;
  editMode = adEditNone;
  streaming = false;
  exhausted = false;
  streamAtEnd = true;
  streamed = 0;
  position = 0;
  currentDeleted = false;
  // hidden goes back to 0 so the next open reads results from column 0.
  hidden = 0;
}

void RecordsetState::requireOpen() const {
  if (!opened)
    throw vb::Error(err::ObjectClosed, "No se permite realizar la operación si el objeto está cerrado.");
}

int RecordsetState::columnIndex(const std::string& name) const {
  requireOpen();
  // Unknown names raise ItemNotFound with the requested name appended to the message.
  auto it = byName.find(NameKey(name));
  if (it == byName.end())
    throw vb::Error(err::ItemNotFound,
                    "No se encontró el elemento en la colección que corresponde al nombre o al "
                    "ordinal solicitado (" + name + ").");
  return it->second;
}

bool RecordsetState::hasCurrentRow() const {
  if (!opened) return false;
  // A stream has a row until it steps past its end. A loaded cursor needs a position inside rows
  // and a row that was not just deleted.
  if (streaming) return !streamAtEnd;
  return !currentDeleted && position >= 0 && position < static_cast<int64_t>(rows.size());
}

const std::vector<vb::Variant>& RecordsetState::currentRow() const {
  // Reading at BOF, at EOF or right after Delete raises NoCurrentRecord.
  if (!hasCurrentRow()) throw vb::Error(vb::err::NoCurrentRecord);
  return streaming ? current : rows[static_cast<size_t>(position)];
}

namespace {

void setupColumns(RecordsetState& rs, sqlite3_stmt* stmt) {
  rs.columns.clear();
  rs.byName.clear();
  int count = sqlite3_column_count(stmt);
  // The first `hidden` statement columns are the added rowid, so visible column i is statement
  // column i + hidden.
  for (int i = rs.hidden; i < count; ++i) {
    ResultColumn c;
    c.name = text(sqlite3_column_name(stmt, i));
    const char* declared = sqlite3_column_decltype(stmt, i);
    c.declared = declared != nullptr;
    if (declared) c.type = ColumnType::FromDeclared(declared);
    // The table and origin names let findUpdateTarget map a result column back to its base column;
    // expressions leave them empty.
    c.table = text(sqlite3_column_table_name(stmt, i));
    c.origin = text(sqlite3_column_origin_name(stmt, i));
    // with two columns of one name the last answers
    rs.byName[NameKey(c.name)] = static_cast<int>(rs.columns.size());
    rs.columns.push_back(std::move(c));
  }
}

std::vector<vb::Variant> readRow(const RecordsetState& rs, sqlite3_stmt* stmt) {
  std::vector<vb::Variant> row;
  row.reserve(rs.columns.size());
  for (size_t i = 0; i < rs.columns.size(); ++i)
    row.push_back(ReadColumn(stmt, static_cast<int>(i) + rs.hidden, rs.columns[i].type, rs.columns[i].declared));
  return row;
}

sqlite3_stmt* prepare(Connection& connection, const std::string& sql) {
  sqlite3_stmt* stmt = nullptr;
  // A failed prepare is recorded on the connection and raised, after the partial statement is
  // finalized.
  int rc = sqlite3_prepare_v2(connection.Handle(), sql.c_str(), static_cast<int>(sql.size()), &stmt, nullptr);
  if (rc != SQLITE_OK) {
    sqlite3_finalize(stmt);
    throw connection.Record(MakeDatabaseError(connection.Handle(), rc));
  }
  return stmt;
}

}  // namespace

void RecordsetState::open(Connection& conn, const TranslatedStatement& statement, const std::string& src,
                          int32_t cursor, int32_t lock) {
  // close runs first, so a failed open leaves a closed recordset rather than leftovers from the
  // previous one.
  close();
  // Holding the connection as a shared_ptr keeps it alive for as long as this state may step or
  // write through it.
  connection = conn.shared_from_this();
  source = src;
  sql = statement.sql;
  cursorType = cursor;
  lockType = lock;
  bool updatable = lock != adLockReadOnly;
  streaming = cursor == adOpenForwardOnly && !updatable;
  stmt = prepare(conn, sql);
  setupColumns(*this, stmt);
  // findUpdateTarget may swap in the rowid version of the statement, so it must run before any
  // rows are read.
  if (updatable) findUpdateTarget();
  if (streaming) {
    // opened is set before the first step. If that step fails, the stream stays open and at its
    // end, whereas a failed load below leaves it closed.
    opened = true;
    stepStream();
  } else {
    loadAll(stmt);
    finalize();
    position = 0;
    opened = true;
  }
}

void RecordsetState::stepStream() {
  // Once DONE has been seen, the statement is not stepped again until MoveFirst resets it.
  if (exhausted) {
    current.clear();
    streamAtEnd = true;
    return;
  }
  int rc = sqlite3_step(stmt);
  if (rc == SQLITE_ROW) {
    // the row's values are replaced in place: walking keeps one row in memory
    current.resize(columns.size());
    for (size_t i = 0; i < columns.size(); ++i)
      current[i] = ReadColumn(stmt, static_cast<int>(i) + hidden, columns[i].type, columns[i].declared);
    // streamed counts the rows delivered since the last start. Bof, RecordCount and
    // becomeClientSide read it.
    ++streamed;
    streamAtEnd = false;
  } else if (rc == SQLITE_DONE) {
    current.clear();
    exhausted = true;
    streamAtEnd = true;
  } else {
    current.clear();
    exhausted = true;
    streamAtEnd = true;
    throw connection->Record(MakeDatabaseError(connection->Handle(), rc));
  }
}

void RecordsetState::loadAll(sqlite3_stmt* s) {
  rows.clear();
  rowids.clear();
  while (true) {
    int rc = sqlite3_step(s);
    if (rc == SQLITE_DONE) break;
    if (rc != SQLITE_ROW) throw connection->Record(MakeDatabaseError(connection->Handle(), rc));
    rows.push_back(readRow(*this, s));
    // rowids runs parallel to rows; it holds 0 when there is no hidden rowid column.
    rowids.push_back(hidden ? sqlite3_column_int64(s, 0) : 0);
  }
}

void RecordsetState::becomeClientSide() {
  // Index of the row being shown. For example, standing on the third row gives streamed 3 and
  // index 2, and past the end gives 3.
  int64_t index = streamAtEnd ? streamed : streamed - 1;
  sqlite3_reset(stmt);
  loadAll(stmt);
  finalize();
  streaming = false;
  current.clear();
  // The statement runs again, so the reloaded rows can be fewer. The position is clamped to at
  // most one past the last row.
  position = std::min<int64_t>(index, static_cast<int64_t>(rows.size()));
}

void RecordsetState::findUpdateTarget() {
  std::string name;
  for (const ResultColumn& c : columns) {
    if (c.table.empty()) continue;
    // Every column that comes from a table must name the same table. Otherwise table stays empty
    // and any edit raises NotUpdatable.
    if (name.empty()) name = c.table;
    else if (NameKey(name) != NameKey(c.table)) return;  // a join: not updatable
  }
  if (name.empty()) return;
  const TableInfo* info = connection->Schema().Table(name);
  if (!info) return;
  table = *info;
  // tableColumnOf[i] is the base-table index of result column i, or -1 for expressions. It is a
  // lambda because the rowid fallback rebuilds the columns and must map them again.
  auto mapColumns = [this]() {
    tableColumnOf.assign(columns.size(), -1);
    for (size_t i = 0; i < columns.size(); ++i)
      if (!columns[i].table.empty()) tableColumnOf[i] = table->ColumnIndex(columns[i].origin);
  };
  mapColumns();
  keyColumns.clear();
  bool complete = true;
  // Every primary key column must appear in the results. A key of (A, B) with only A selected
  // falls back to the rowid or to every column.
  for (int pk : table->PrimaryKey()) {
    int found = -1;
    for (size_t i = 0; i < columns.size(); ++i)
      if (tableColumnOf[i] == pk) found = static_cast<int>(i);
    if (found < 0) complete = false;
    else keyColumns.push_back(found);
  }
  if (complete && !keyColumns.empty()) return;
  keyColumns.clear();
  if (table->hasRowid) {
    std::string withId = withRowid(sql);
    sqlite3_stmt* other = nullptr;
    // On success the rowid statement replaces the original one, hidden becomes 1, and the columns
    // are rebuilt. On failure the partial statement is finalized and the fallback below applies.
    if (!withId.empty() &&
        sqlite3_prepare_v2(connection->Handle(), withId.c_str(), -1, &other, nullptr) == SQLITE_OK) {
      finalize();
      stmt = other;
      sql = withId;
      hidden = 1;
      useRowid = true;
      setupColumns(*this, stmt);
      mapColumns();
      return;
    }
    sqlite3_finalize(other);
  }
  // no key at all: rows are found by every column they were read with
  for (size_t i = 0; i < columns.size(); ++i)
    if (tableColumnOf[i] >= 0) keyColumns.push_back(static_cast<int>(i));
}

namespace {

// "col IS ?" for the key, with a tolerance for amounts kept as floating point.
std::string matchCondition(const std::string& column, const ColumnType& type) {
  std::string q = quoted(column);
  switch (type.kind) {
    case ColumnKind::Money:
    case ColumnKind::Decimal:
    case ColumnKind::Float:
    case ColumnKind::Real:
      // Each floating or decimal key compares twice, exactly or within the tolerance, and takes
      // two placeholders. IS also matches NULL against NULL.
      return "(" + q + " IS ? OR abs(" + q + " - ?) < 0.00005)";
    default:
      return q + " IS ?";
  }
}

// Binds in step with matchCondition and returns the next free placeholder. For example, parameter
// 3 on a Money column binds 3 and 4 and returns 5.
int bindMatch(sqlite3_stmt* stmt, int parameter, const vb::Variant& value, const ColumnType& type) {
  BindValue(stmt, parameter++, value, type);
  if (type.kind == ColumnKind::Money || type.kind == ColumnKind::Decimal || type.kind == ColumnKind::Float ||
      type.kind == ColumnKind::Real)
    BindValue(stmt, parameter++, value, type);
  return parameter;
}

}  // namespace

std::optional<std::vector<vb::Variant>> RecordsetState::reread(int64_t rowid,
                                                                 const std::vector<vb::Variant>& values) {
  std::string select;
  for (size_t i = 0; i < columns.size(); ++i) {
    if (!select.empty()) select += ", ";
    select += tableColumnOf[i] >= 0 ? quoted(table->columns[tableColumnOf[i]].name) : "NULL";
  }
  std::string where;
  // A rowid of 0 means unknown: loadAll stores 0 without a hidden column, and saveEdit passes 0
  // when it has none.
  bool byRowid = table->hasRowid && rowid != 0;
  if (byRowid) {
    where = "rowid = ?";
  } else {
    for (int k : keyColumns) {
      if (!where.empty()) where += " AND ";
      where += matchCondition(table->columns[tableColumnOf[k]].name, table->columns[tableColumnOf[k]].type);
    }
  }
  // Without a rowid or any key column, no stored row can be found.
  if (where.empty()) return std::nullopt;
  std::string text = "SELECT " + select + " FROM " + quoted(table->name) + " WHERE " + where;
  sqlite3_stmt* s = nullptr;
  if (sqlite3_prepare_v2(connection->Handle(), text.c_str(), -1, &s, nullptr) != SQLITE_OK) {
    sqlite3_finalize(s);
    return std::nullopt;
  }
  if (byRowid) {
    sqlite3_bind_int64(s, 1, rowid);
  } else {
    int p = 1;
    // Key values are taken from `values`, so an edited key is looked up by its new value.
    for (int k : keyColumns) p = bindMatch(s, p, values[k], table->columns[tableColumnOf[k]].type);
  }
  std::optional<std::vector<vb::Variant>> out;
  // Columns that are not from the table keep the value they were given. No matching row, or a
  // failed prepare, gives nullopt, and the caller keeps its buffer.
  if (sqlite3_step(s) == SQLITE_ROW) {
    std::vector<vb::Variant> row;
    for (size_t i = 0; i < columns.size(); ++i) {
      if (tableColumnOf[i] >= 0)
        row.push_back(ReadColumn(s, static_cast<int>(i), table->columns[tableColumnOf[i]].type, true));
      else
        row.push_back(values[i]);
    }
    out = std::move(row);
  }
  sqlite3_finalize(s);
  return out;
}

void RecordsetState::saveEdit() {
  // With no edit pending, moves and Update write nothing.
  if (editMode == adEditNone) return;
  if (!table) raiseNotUpdatable();
  sqlite3* handle = connection->Handle();
  // Runs one write statement and returns how many rows it changed; prepare and step failures are
  // recorded and raised.
  auto run = [&](const std::string& text, const std::function<void(sqlite3_stmt*)>& bind) {
    sqlite3_stmt* s = prepare(*connection, text);
    bind(s);
    int rc = sqlite3_step(s);
    sqlite3_finalize(s);
    if (rc != SQLITE_DONE) throw connection->Record(MakeDatabaseError(handle, rc));
    return sqlite3_changes(handle);
  };
  std::vector<int> written;
  // Only columns that were set and belong to the table are written; values set on expression
  // columns are dropped.
  for (size_t i = 0; i < columns.size(); ++i)
    if (changed[i] && tableColumnOf[i] >= 0) written.push_back(static_cast<int>(i));

  if (editMode == adEditAdd) {
    std::string names, marks;
    for (int i : written) {
      names += (names.empty() ? "" : ", ") + quoted(table->columns[tableColumnOf[i]].name);
      marks += marks.empty() ? "?" : ", ?";
    }
    // With no written column the INSERT uses DEFAULT VALUES. The new row is appended at the end of
    // rows, and the cursor moves to it.
    std::string text = "INSERT INTO " + quoted(table->name) +
                       (written.empty() ? " DEFAULT VALUES" : " (" + names + ") VALUES (" + marks + ")");
    run(text, [&](sqlite3_stmt* s) {
      int p = 1;
      for (int i : written) BindValue(s, p++, buffer[i], table->columns[tableColumnOf[i]].type);
    });
    int64_t rowid = table->hasRowid ? sqlite3_last_insert_rowid(handle) : 0;
    std::vector<vb::Variant> row = buffer;
    // Rereading picks up defaults and values the database stored in another form, falling back to
    // the buffer.
    if (auto stored = reread(rowid, buffer)) row = std::move(*stored);
    rows.push_back(std::move(row));
    rowids.push_back(rowid);
    position = static_cast<int64_t>(rows.size()) - 1;
  } else {
    if (written.empty()) {
      editMode = adEditNone;
      return;
    }
    // The row as it was read; its values feed the optimistic check.
    const std::vector<vb::Variant>& original = rows[static_cast<size_t>(position)];
    std::string set, where;
    for (int i : written) set += (set.empty() ? "" : ", ") + quoted(table->columns[tableColumnOf[i]].name) + " = ?";
    std::vector<int> checked;
    if (useRowid) {
      where = "rowid = ?";
    } else {
      checked = keyColumns;
    }
    // optimistic lock: the changed columns must still hold what was read
    for (int i : written)
      if (std::find(checked.begin(), checked.end(), i) == checked.end()) checked.push_back(i);
    // For example, key ID with NAME changed gives "ID IS ? AND NAME IS ?". With a rowid it gives
    // "rowid = ? AND NAME IS ?".
    for (int i : checked) {
      if (!where.empty()) where += " AND ";
      where += matchCondition(table->columns[tableColumnOf[i]].name, table->columns[tableColumnOf[i]].type);
    }
    std::string text = "UPDATE " + quoted(table->name) + " SET " + set + " WHERE " + where;
    int changes = run(text, [&](sqlite3_stmt* s) {
      int p = 1;
      for (int i : written) BindValue(s, p++, buffer[i], table->columns[tableColumnOf[i]].type);
      // Parameters follow the text: first the SET values, then the rowid, then the original values
      // of the checked columns.
      if (useRowid) sqlite3_bind_int64(s, p++, rowids[static_cast<size_t>(position)]);
      for (int i : checked) p = bindMatch(s, p, original[i], table->columns[tableColumnOf[i]].type);
    });
    // No changed row means the row was deleted, or a checked column changed, since it was read.
    // The edit stays pending, so Update can be retried or cancelled.
    if (changes == 0)
      throw connection->Record(DatabaseError(err::ProviderRowChanged, 0,
                                             "No se encuentra la fila para actualizar: algunos valores "
                                             "cambiaron desde la última lectura."));
    int64_t rowid = useRowid ? rowids[static_cast<size_t>(position)] : 0;
    std::vector<vb::Variant> row = buffer;
    if (auto stored = reread(rowid, buffer)) row = std::move(*stored);
    rows[static_cast<size_t>(position)] = std::move(row);
  }
  editMode = adEditNone;
  buffer.clear();
  changed.clear();
}

// ---- Field -----------------------------------------------------------------------

const vb::Variant& Field::Value() const {
  state_->requireOpen();
  // While an edit is pending the buffer answers, so values set before Update are already visible.
  if (state_->editMode != adEditNone) return state_->buffer[index_];
  return state_->currentRow()[index_];
}

void Field::SetValue(const vb::Variant& value) {
  RecordsetState& rs = *state_;
  rs.requireOpen();
  if (rs.lockType == adLockReadOnly) raiseNotUpdatable();
  // The first SetValue starts an edit from a copy of the current row, which raises NoCurrentRecord
  // when there is no row.
  if (rs.editMode == adEditNone) {
    rs.buffer = rs.currentRow();
    rs.changed.assign(rs.columns.size(), 0);
    rs.editMode = adEditInProgress;
  }
  const ResultColumn& column = rs.columns[index_];
  vb::Variant kept = value;
  // A table-less recordset accepts values here, but saveEdit raises NotUpdatable when they are
  // written.
  if (rs.table && rs.tableColumnOf[index_] >= 0) {
    const ColumnType& type = rs.table->columns[rs.tableColumnOf[index_]].type;
    // a value the column cannot take is refused here, as the provider does
    vb::Variant stored = StoredForm(value, type);
    // A date given as text that parses as an ISO date is kept as a date value, so Value returns a
    // date.
    if (type.kind == ColumnKind::Date && stored.IsString())
      if (auto d = ParseIsoDate(std::get<std::string>(stored.Raw()))) kept = ToVbDate(*d);
  } else if (column.type.kind == ColumnKind::Date) {
    // For an expression column of date type, StoredForm only validates the value, and the result
    // is discarded.
    StoredForm(value, column.type);
  }
  rs.buffer[index_] = kept;
  rs.changed[index_] = 1;
}

const std::string& Field::Name() const { return state_->columns.at(index_).name; }

int32_t Field::Type() const {
  const ResultColumn& c = state_->columns.at(index_);
  // A known declared type decides. Otherwise the type follows the current value's variant type,
  // with adVarWChar when there is no row.
  if (c.declared && c.type.kind != ColumnKind::Unknown) return c.type.AdoType();
  if (!state_->hasCurrentRow()) return adVarWChar;
  switch (state_->currentRow()[index_].Type()) {
    case vb::VarType::Integer: return adSmallInt;
    case vb::VarType::Long: return adInteger;
    case vb::VarType::LongLong: return adBigInt;
    case vb::VarType::Double: return adDouble;
    case vb::VarType::Single: return adSingle;
    case vb::VarType::Currency: return adCurrency;
    case vb::VarType::Date: return adDBTimeStamp;
    case vb::VarType::Boolean: return adBoolean;
    default: return adVarWChar;
  }
}

int32_t Field::DefinedSize() const {
  const ResultColumn& c = state_->columns.at(index_);
  if (c.declared && c.type.kind != ColumnKind::Unknown) return c.type.DefinedSize();
  // An undeclared column reports 4000 for text and 8 for every other type.
  return Type() == adVarWChar ? 4000 : 8;
}

int32_t FieldList::Count() const {
  state_->requireOpen();
  return static_cast<int32_t>(state_->columns.size());
}

Field FieldList::Item(const std::string& name) const { return Field(state_, state_->columnIndex(name)); }

Field FieldList::Item(int32_t index) const {
  state_->requireOpen();
  if (index < 0 || index >= static_cast<int32_t>(state_->columns.size()))
    throw vb::Error(err::ItemNotFound,
                    "No se encontró el elemento en la colección que corresponde al nombre o al "
                    "ordinal solicitado.");
  return Field(state_, index);
}

// ---- Recordset -------------------------------------------------------------------

Recordset::Recordset() : state_(std::make_unique<RecordsetState>()) {}
Recordset::~Recordset() = default;
// The moved-from object gets a fresh closed state instead of a null pointer, so calling it
// afterwards still works.
Recordset::Recordset(Recordset&& other) noexcept : state_(std::make_unique<RecordsetState>()) {
  std::swap(state_, other.state_);
}
Recordset& Recordset::operator=(Recordset&& other) noexcept {
  if (this != &other) {
    // Our own statement is finalized before the swap; the other object is left with the closed old
    // state.
    state_->close();
    std::swap(state_, other.state_);
  }
  return *this;
}

void Recordset::Open(const std::string& source, Connection& connection, int32_t cursorType, int32_t lockType,
                     int32_t options) {
  state_->close();
  if (connection.State() != adStateOpen)
    throw vb::Error(err::ConnectionClosed,
                    "La conexión no se puede usar para realizar esta operación. Está cerrada o no es "
                    "válida en este contexto.");
  // a bare table name opens the whole table, as a table command does
  bool bareName = !source.empty() && std::all_of(source.begin(), source.end(), [](char c) {
    unsigned char u = static_cast<unsigned char>(c);
    // Only letters, digits, bytes of 0x80 and above, and the characters _@#$.[] make a bare name.
    // For example, "dbo.T" opens as "SELECT * FROM dbo.T", while "SELECT 1" contains a space and
    // does not count.
    return std::isalnum(u) || u >= 0x80 || std::string_view("_@#$.[]").find(c) != std::string_view::npos;
  });
  std::string text = bareName ? "SELECT * FROM " + source : source;
  std::shared_ptr<const std::vector<TranslatedStatement>> statements;
  try {
    statements = connection.Translate(text);
  } catch (const DatabaseError& e) {
    throw connection.Record(e);
  }
  int last = -1;
  for (size_t i = 0; i < statements->size(); ++i)
    if ((*statements)[i].kind == StatementKind::Query) last = static_cast<int>(i);
  for (int i = 0; i < static_cast<int>(statements->size()); ++i) {
    // The last query opens the recordset, and statements after it are never run. Source keeps the
    // text as the caller gave it.
    if (i == last) {
      state_->open(connection, (*statements)[i], source, cursorType, lockType);
      return;
    }
    // Statements before the last query run without a recordset. When there is no query at all,
    // every statement runs and the recordset stays closed.
    if (last < 0 || i < last) {
      try {
        connection.RunStatement((*statements)[i]);
      } catch (const DatabaseError& e) {
        throw connection.Record(e);
      }
    }
  }
}

void Recordset::Close() { state_->close(); }
int32_t Recordset::State() const { return state_->opened ? adStateOpen : adStateClosed; }

bool Recordset::Bof() const {
  state_->requireOpen();
  // A stream is at BOF only when its result was empty: nothing streamed and already at its end.
  if (state_->streaming) return state_->streamed == 0 && state_->streamAtEnd;
  return state_->rows.empty() || state_->position < 0;
}

bool Recordset::Eof() const {
  state_->requireOpen();
  if (state_->streaming) return state_->streamAtEnd;
  return state_->rows.empty() || state_->position >= static_cast<int64_t>(state_->rows.size());
}

void Recordset::MoveNext() {
  RecordsetState& rs = *state_;
  rs.requireOpen();
  // A pending edit is written first, and its failure raises before the cursor moves.
  rs.saveEdit();
  if (rs.streaming) {
    if (rs.streamAtEnd) throw vb::Error(vb::err::NoCurrentRecord);
    rs.stepStream();
    return;
  }
  // Delete already moved the following row into this position, so clearing the flag is the move.
  if (rs.currentDeleted) {
    rs.currentDeleted = false;  // the row after the deleted one is already in place
    return;
  }
  if (Eof()) throw vb::Error(vb::err::NoCurrentRecord);
  ++rs.position;
}

void Recordset::MovePrevious() {
  RecordsetState& rs = *state_;
  rs.requireOpen();
  rs.saveEdit();
  // Going back needs every row, so a stream loads them all while keeping its current place.
  if (rs.streaming) rs.becomeClientSide();
  rs.currentDeleted = false;
  if (Bof()) throw vb::Error(vb::err::NoCurrentRecord);
  // From position 0 this moves to -1, where Bof is true.
  --rs.position;
}

void Recordset::MoveFirst() {
  RecordsetState& rs = *state_;
  rs.requireOpen();
  rs.saveEdit();
  rs.currentDeleted = false;
  if (rs.streaming) {
    // a forward-only cursor starts over by running its statement again
    sqlite3_reset(rs.stmt);
    rs.exhausted = false;
    rs.streamed = 0;
    rs.stepStream();
    return;
  }
  // Position 0 on an empty result leaves Eof true.
  rs.position = 0;
}

void Recordset::MoveLast() {
  RecordsetState& rs = *state_;
  rs.requireOpen();
  rs.saveEdit();
  rs.currentDeleted = false;
  if (rs.streaming) {
    if (rs.streamAtEnd) {
      // An empty stream has no last row to stand on.
      if (rs.streamed == 0) return;
      rs.becomeClientSide();
    } else {
      // Steps to the end while keeping the latest row. exhausted stays set, so the next MoveNext
      // reaches the end without stepping.
      std::vector<vb::Variant> last = rs.current;
      while (!rs.streamAtEnd) {
        last = rs.current;
        rs.stepStream();
      }
      rs.current = std::move(last);
      rs.streamAtEnd = false;  // stands on the last row; the next move reaches the end
      return;
    }
  }
  rs.position = rs.rows.empty() ? 0 : static_cast<int64_t>(rs.rows.size()) - 1;
}

int32_t Recordset::RecordCount() {
  RecordsetState& rs = *state_;
  rs.requireOpen();
  if (!rs.streaming) return static_cast<int32_t>(rs.rows.size());
  // Once a stream has ended, the rows it delivered are the count.
  if (rs.exhausted) return static_cast<int32_t>(rs.streamed);
  // Otherwise a separate COUNT(*) query counts the rows without moving this cursor; a failed step
  // counts 0.
  std::string text = "SELECT COUNT(*) FROM (" + rs.sql + ")";
  sqlite3_stmt* s = prepare(*rs.connection, text);
  int64_t count = sqlite3_step(s) == SQLITE_ROW ? sqlite3_column_int64(s, 0) : 0;
  sqlite3_finalize(s);
  return static_cast<int32_t>(count);
}

// FieldList and Field hold a raw pointer to the state this Recordset owns at the time of the call.
FieldList Recordset::Fields() const { return FieldList(state_.get()); }
Field Recordset::Fields(const std::string& name) const { return FieldList(state_.get()).Item(name); }
Field Recordset::Fields(int32_t index) const { return FieldList(state_.get()).Item(index); }

void Recordset::AddNew() {
  RecordsetState& rs = *state_;
  rs.requireOpen();
  if (rs.lockType == adLockReadOnly || !rs.table) raiseNotUpdatable();
  // A pending edit is written before the new row starts. Only the fields set afterwards go into
  // the INSERT, because changed starts at all zeros.
  rs.saveEdit();
  rs.editMode = adEditAdd;
  rs.buffer.assign(rs.columns.size(), vb::Null{});
  rs.changed.assign(rs.columns.size(), 0);
}

void Recordset::Update() {
  state_->requireOpen();
  state_->saveEdit();
}

void Recordset::CancelUpdate() {
  state_->requireOpen();
  // Edits lived only in the buffer, so the row in rows is unchanged.
  state_->editMode = adEditNone;
  state_->buffer.clear();
  state_->changed.clear();
}

void Recordset::Delete() {
  RecordsetState& rs = *state_;
  rs.requireOpen();
  if (rs.lockType == adLockReadOnly || !rs.table) raiseNotUpdatable();
  // Deleting during AddNew just abandons the unsaved row.
  if (rs.editMode == adEditAdd) {
    CancelUpdate();
    return;
  }
  rs.editMode = adEditNone;
  const std::vector<vb::Variant>& row = rs.currentRow();
  std::string where;
  // With a rowid, keyColumns is empty, so the condition is only "rowid = ?".
  std::vector<int> checked = rs.keyColumns;
  if (rs.useRowid) where = "rowid = ?";
  for (int i : checked) {
    if (!where.empty()) where += " AND ";
    where += matchCondition(rs.table->columns[rs.tableColumnOf[i]].name, rs.table->columns[rs.tableColumnOf[i]].type);
  }
  std::string text = "DELETE FROM " + quoted(rs.table->name) + " WHERE " + where;
  sqlite3_stmt* s = prepare(*rs.connection, text);
  int p = 1;
  if (rs.useRowid) sqlite3_bind_int64(s, p++, rs.rowids[static_cast<size_t>(rs.position)]);
  for (int i : checked) p = bindMatch(s, p, row[i], rs.table->columns[rs.tableColumnOf[i]].type);
  int rc = sqlite3_step(s);
  sqlite3_finalize(s);
  if (rc != SQLITE_DONE) throw rs.connection->Record(MakeDatabaseError(rs.connection->Handle(), rc));
  // The following row slides into the same position; currentDeleted hides it until the next move.
  rs.rows.erase(rs.rows.begin() + rs.position);
  rs.rowids.erase(rs.rowids.begin() + rs.position);
  rs.currentDeleted = true;
}

int32_t Recordset::EditMode() const { return state_->editMode; }
int32_t Recordset::CursorType() const { return state_->cursorType; }
int32_t Recordset::LockType() const { return state_->lockType; }
const std::string& Recordset::Source() const { return state_->source; }

}  // namespace db
