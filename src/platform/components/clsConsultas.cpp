/*
 * Builds the SQL source for a pick list from a catalogue entry, a given statement, a SELECT text
 * or a table name plus condition, and reads at most kMaxRows rows of it through a connection
 * opened lazily from the Data Source of CadenaConexion. MuestraLista shows those rows in a modal
 * PickListForm; each change of the filter text re-reads the source wrapped in a LIKE filter and
 * replaces the rows shown. MultiSeleccion and ColumnasRetorno apply to one list only: they are
 * copied and reset at the start of each call, before the enabling check. The outcome is kept in
 * selection_ and values_ until the next call.
 */
#include "platform/components/clsConsultas.h"

#include <algorithm>
#include <array>
#include <cctype>
#include <optional>

#include "platform/components/pick_list_form.h"
#include "platform/db/clsDatos.h"
#include "platform/db/connection.h"
#include "platform/db/recordset.h"
#include "platform/vb/convert.h"
#include "platform/vb/encoding.h"
#include "platform/vb/files.h"
#include "platform/vb/text.h"

namespace components {
namespace {

// Byte length of one catalogue record; the fields read are the entity at offset 0 (100 bytes), the
// view at 100 (100 bytes) and the columns at 200 (500 bytes).
constexpr int32_t kCatalogueRecord = 1202;
// Error number raised when the key column is not among the list's columns.
constexpr int32_t kItemNotFound = 3265;

struct CatalogueEntry {
  std::string view;
  std::vector<std::string> columns;
};

// A record shorter than the offset gives ""; substr clips the length, so a record ending inside a
// field gives that field's partial bytes, converted from Windows-1252 and trimmed.
std::string FieldBytes(const std::string& record, size_t offset, size_t length) {
  if (record.size() <= offset) return "";
  return vb::Trim(vb::Cp1252ToUtf8(record.substr(offset, length)));
}

// The entry whose entity or view is name, without regard to case.
std::optional<CatalogueEntry> FindInCatalogue(const std::string& path, const std::string& name) {
  // No path, a missing file or a blank name gives no entry without opening the file.
  if (path.empty() || !vb::FileExists(path) || vb::Trim(name).empty()) return std::nullopt;
  vb::RecordFile file(path, kCatalogueRecord);
  const int64_t count = file.RecordCount();
  // Records are numbered from 1; the first whose entity or view matches wins.
  for (int64_t i = 1; i <= count; ++i) {
    const std::string record = file.Get(i);
    const std::string entity = FieldBytes(record, 0, 100);
    const std::string view = FieldBytes(record, 100, 100);
    if (!vb::EqualsNoCase(entity, vb::Trim(name)) && !vb::EqualsNoCase(view, vb::Trim(name))) continue;
    CatalogueEntry entry{view, {}};
    // Blank pieces are dropped, so "Codigo||Nombre|" gives the two columns Codigo and Nombre.
    for (const auto& column : vb::Split(FieldBytes(record, 200, 500), "|")) {
      if (!vb::Trim(column).empty()) entry.columns.push_back(vb::Trim(column));
    }
    file.Close();
    return entry;
  }
  file.Close();
  return std::nullopt;
}

// The word must be passed in upper case, since only the text is upper-cased. It must be followed
// by the end or a non-alphanumeric byte: "ORDER BY x" matches ORDER, "WHEREVER" does not match
// WHERE.
bool StartsWithWord(const std::string& text, const std::string& word) {
  const std::string t = vb::UCase(vb::LTrim(text));
  if (t.rfind(word, 0) != 0) return false;
  return t.size() == word.size() || !std::isalnum(static_cast<unsigned char>(t[word.size()]));
}

// A condition after a table name: a clause as it is, a bare condition after WHERE.
std::string Clause(const std::string& condition) {
  // For example "Activo=1" gives " WHERE Activo=1", while "ORDER BY Nombre" gives " ORDER BY
  // Nombre"; blank gives "".
  const std::string c = vb::Trim(condition);
  if (c.empty()) return "";
  for (const char* word : {"WHERE", "ORDER", "GROUP", "HAVING", "INNER", "LEFT", "RIGHT", "CROSS",
                           "JOIN", "WITH"}) {
    if (StartsWithWord(c, word)) return " " + c;
  }
  return " WHERE " + c;
}

// The first ";" part whose key is "Data Source" in any case; "" when none, which Connection turns
// into an error.
std::string DataSourceOf(const std::string& connectionString) {
  for (const auto& part : vb::Split(connectionString, ";")) {
    const auto eq = part.find('=');
    if (eq != std::string::npos && vb::EqualsNoCase(vb::Trim(part.substr(0, eq)), "Data Source")) {
      return vb::Trim(part.substr(eq + 1));
    }
  }
  return "";
}

// Null and Empty read as "", strings as they are, anything else through CStr.
std::string Text(const vb::Variant& value) {
  if (value.IsNull() || value.IsEmpty()) return "";
  if (value.IsString()) return std::get<std::string>(value.Raw());
  return vb::CStr(value);
}

struct Rows {
  std::vector<std::string> columns;
  std::vector<std::vector<std::string>> rows;
  bool more = false;
};

// Reads forward-only and read-only. The limit is checked before a row is read, so a source with
// exactly kMaxRows rows leaves more false, and more is set only when a further row exists.
Rows Read(db::Connection& connection, const std::string& sql) {
  Rows out;
  db::Recordset rs;
  rs.Open(sql, connection, db::adOpenForwardOnly, db::adLockReadOnly);
  const int32_t count = rs.Fields().Count();
  for (int32_t i = 0; i < count; ++i) out.columns.push_back(rs.Fields(i).Name());
  while (!rs.Eof()) {
    if (out.rows.size() == clsConsultas::kMaxRows) {
      out.more = true;
      break;
    }
    std::vector<std::string> row;
    for (int32_t i = 0; i < count; ++i) row.push_back(Text(rs.Fields(i).Value()));
    out.rows.push_back(std::move(row));
    rs.MoveNext();
  }
  rs.Close();
  return out;
}

// The source narrowed to the rows where some column contains the typed text,
// which goes in as an escaped literal.
std::string Filtered(const std::string& source, const std::vector<std::string>& columns,
                     const std::string& typed) {
  // No typed text or no known columns gives the source unchanged.
  if (typed.empty() || columns.empty()) return source;
  const db::clsDatos quoting;
  // The typed text is wrapped in "%" so it matches anywhere in the column.
  const std::string literal = quoting.ValorSQL("%" + typed + "%", "'");
  std::string where;
  // Each column is bracketed with any "]" doubled (a]b becomes [a]]b]) and the tests are joined
  // with OR.
  for (const auto& column : columns) {
    if (!where.empty()) where += " OR ";
    where += "[" + vb::Replace(column, "]", "]]") + "] LIKE " + literal;
  }
  // The source becomes a derived table named lista, so the filter applies to any of the source
  // forms.
  return "SELECT * FROM (" + source + ") AS lista WHERE " + where;
}

// Index of the first column equal to name in any case.
std::optional<size_t> ColumnIndex(const std::vector<std::string>& columns, const std::string& name) {
  for (size_t i = 0; i < columns.size(); ++i) {
    if (vb::EqualsNoCase(columns[i], name)) return i;
  }
  return std::nullopt;
}

}  // namespace

clsConsultas::clsConsultas() = default;
clsConsultas::~clsConsultas() = default;

void clsConsultas::CadenaConexion(const std::string& cadena) {
  // A different string drops the cached connection so the next Connection call opens the new
  // database; setting the same string keeps it.
  if (cadena != connectionString_) connection_.reset();
  connectionString_ = cadena;
}

db::Connection& clsConsultas::Connection() {
  // Opens when there is no connection or the cached one is no longer open.
  if (!connection_ || connection_->State() != db::adStateOpen) {
    const std::string path = DataSourceOf(connectionString_);
    if (path.empty()) vb::Raise(vb::err::ObjectNotSet, "El componente de consultas no tiene conexión");
    auto connection = db::Connection::Create();
    // Only the Data Source path reaches Open; other parts of the connection string are not passed.
    connection->Open(path);
    connection_ = std::move(connection);
  }
  return *connection_;
}

std::string clsConsultas::Source(const std::string& origen, const std::string& condicion,
                                 const std::string& sentencia) const {
  // The catalogue wins over every other form. When a key column is set and the entry lacks it, it
  // is appended so the key can be found in the rows.
  if (auto entry = FindInCatalogue(catalogue_, origen)) {
    std::vector<std::string> columns = entry->columns;
    if (!keyColumn_.empty() && !ColumnIndex(columns, keyColumn_)) columns.push_back(keyColumn_);
    // An entry without columns selects "*".
    const std::string list = columns.empty() ? "*" : vb::Join(columns, ", ");
    return "SELECT " + list + " FROM " + entry->view + Clause(condicion);
  }
  // A statement or a SELECT origen is used as given; the condition is not added to it.
  if (!vb::Trim(sentencia).empty()) return sentencia;
  if (StartsWithWord(origen, "SELECT")) return origen;
  return "SELECT * FROM " + vb::Trim(origen) + Clause(condicion);
}

void clsConsultas::MuestraLista(const std::string& origen, const std::vector<std::string>* columnas,
                                const std::string&, const std::string&, const std::string& condicion,
                                const std::string& sentencia, bool, const std::string& seleccionPrevia) {
  // Cleared first so that a disabled, cancelled or empty list leaves Seleccion "" and no return
  // values.
  selection_.clear();
  values_.reset();
  const bool multiple = multiple_;
  // Explicit columnas win over the component's own; both one-shot settings are copied before being
  // reset.
  const std::vector<std::string> returnColumns = columnas ? *columnas : returnColumns_;
  multiple_ = false;
  returnColumns_.clear();
  if (!enabled_) return;

  db::Connection& connection = Connection();
  const std::string source = Source(origen, condicion, sentencia);
  Rows shown = Read(connection, source);
  const std::vector<std::string> columns = shown.columns;
  // Without a key column, the first column (index 0) is the key.
  size_t key = 0;
  if (!keyColumn_.empty()) {
    auto at = ColumnIndex(columns, keyColumn_);
    if (!at) vb::Raise(kItemNotFound, "La lista no tiene la columna " + keyColumn_);
    key = *at;
  }
  std::vector<std::string> ticked;
  // Previous keys are split on ",", trimmed, and blank pieces dropped.
  for (const auto& k : vb::Split(seleccionPrevia, ",")) {
    if (!vb::Trim(k).empty()) ticked.push_back(vb::Trim(k));
  }

  auto form = ui::NewForm<PickListForm>();
  form->SetMultiple(multiple, ticked);
  form->SetColumns(columns);
  form->SetRows(shown.rows, key, shown.more);
  // Captures the locals by reference and replaces shown, so the chosen row index refers to the
  // rows last displayed, filtered or not.
  form->FilterChanged = [&](const std::string& typed) {
    shown = Read(connection, Filtered(source, columns, typed));
    form->SetRows(shown.rows, key, shown.more);
  };
  form->Show(ui::vbModal);
  const bool accepted = form->Accepted();
  const std::optional<size_t> chosenRow = form->ChosenRow();
  const std::vector<std::string> keys = form->TickedKeys();
  // Cleared before the form unloads so the form keeps no handler referring to these locals.
  form->FilterChanged = nullptr;
  form->Unload();
  if (!accepted) return;

  // With several choices allowed, the return values are the ticked keys, not the return columns.
  if (multiple) {
    if (keys.empty()) return;
    selection_ = vb::Join(keys, ",");
    values_ = keys;
    return;
  }
  if (!chosenRow) return;
  const auto& row = shown.rows[*chosenRow];
  selection_ = row[key];
  std::vector<std::string> values;
  for (const auto& name : returnColumns) {
    auto at = ColumnIndex(columns, name);
    // A return column missing from the rows yields "" so the values keep the order of the names.
    values.push_back(at ? row[*at] : "");
  }
  values_ = values;
}

}  // namespace components
