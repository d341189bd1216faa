#include "platform/db/schema_info.h"

#include <sqlite3.h>

#include <algorithm>
#include <cstdlib>

namespace db {
namespace {

// Only ASCII a-z change; other bytes, including those of UTF-8 text, pass through unchanged.
std::string upperAscii(std::string_view s) {
  std::string out(s);
  for (char& c : out)
    if (c >= 'a' && c <= 'z') c = static_cast<char>(c - 32);
  return out;
}

// A NULL column reads as "" rather than a null pointer, so callers can build strings from it
// directly.
std::string columnText(sqlite3_stmt* stmt, int i) {
  const unsigned char* t = sqlite3_column_text(stmt, i);
  return t ? reinterpret_cast<const char*>(t) : "";
}

}  // namespace

// Strips one enclosing pair of [] or "" only when both ends match, then lowercases ASCII; for
// example "[Order ID]" becomes "order id", while "[a" is kept as "[a".
std::string NameKey(std::string_view name) {
  if (name.size() >= 2 && ((name.front() == '[' && name.back() == ']') ||
                           (name.front() == '"' && name.back() == '"')))
    name = name.substr(1, name.size() - 2);
  std::string out(name);
  for (char& c : out)
    if (c >= 'A' && c <= 'Z') c = static_cast<char>(c + 32);
  return out;
}

// The base is the uppercased text before the first '(', with blanks trimmed. a and b are the first
// and second numbers inside the parentheses. For example, "decimal(10, 2)" gives base DECIMAL,
// a=10 and b=2, so size 10 and scale 2. An unrecognised base returns t as default-constructed.
ColumnType ColumnType::FromDeclared(std::string_view declared) {
  ColumnType t;
  std::string d = upperAscii(declared);
  size_t paren = d.find('(');
  std::string base = d.substr(0, paren);
  while (!base.empty() && base.back() == ' ') base.pop_back();
  while (!base.empty() && base.front() == ' ') base.erase(0, 1);
  int a = 0, b = 0;
  bool hasArgs = false;
  if (paren != std::string::npos) {
    hasArgs = true;
    const char* p = d.c_str() + paren + 1;
    a = static_cast<int>(std::strtol(p, nullptr, 10));
    size_t comma = d.find(',', paren);
    if (comma != std::string::npos) b = static_cast<int>(std::strtol(d.c_str() + comma + 1, nullptr, 10));
    // A length of MAX, as in NVARCHAR(MAX), makes a 0, which the text branch treats as unbounded.
    if (d.find("MAX", paren) != std::string::npos) a = 0;
  }
  if (base == "VARCHAR" || base == "NVARCHAR" || base == "TEXT" || base == "NTEXT" ||
      base == "VARCHAR2" || base == "CHARACTER VARYING" || base == "CLOB" || base == "SYSNAME") {
    t.kind = ColumnKind::Text;
    // TEXT, NTEXT and CLOB carry no length; size 0 makes AdoType pick the long types 201/203 and
    // makes DefinedSize report 2147483647.
    t.size = (base == "TEXT" || base == "NTEXT" || base == "CLOB") ? 0 : a;
    t.national = base[0] == 'N' || base == "SYSNAME";
  } else if (base == "CHAR" || base == "NCHAR" || base == "CHARACTER") {
    t.kind = ColumnKind::Char;
    // A bare CHAR with no length counts as one character.
    t.size = hasArgs ? a : 1;
    t.national = base[0] == 'N';
  } else if (base == "DATETIME" || base == "SMALLDATETIME" || base == "DATE" || base == "DATETIME2" ||
             base == "TIME") {
    t.kind = ColumnKind::Date;
  } else if (base == "MONEY" || base == "SMALLMONEY") {
    t.kind = ColumnKind::Money;
    // MONEY holds 19 digits and SMALLMONEY 10; both have 4 decimal places.
    t.size = base == "MONEY" ? 19 : 10;
    t.scale = 4;
  } else if (base == "DECIMAL" || base == "NUMERIC") {
    t.kind = ColumnKind::Decimal;
    // Without arguments a decimal has precision 18, and b stays 0 when there is no comma.
    t.size = hasArgs ? a : 18;
    t.scale = b;
  } else if (base == "INT" || base == "INTEGER" || base == "MEDIUMINT") {
    t.kind = ColumnKind::Integer;
  } else if (base == "SMALLINT") {
    t.kind = ColumnKind::SmallInt;
  } else if (base == "TINYINT") {
    t.kind = ColumnKind::TinyInt;
  } else if (base == "BIGINT") {
    t.kind = ColumnKind::BigInt;
  } else if (base == "BIT" || base == "BOOLEAN") {
    t.kind = ColumnKind::Bit;
  } else if (base == "FLOAT" || base == "DOUBLE" || base == "DOUBLE PRECISION") {
    t.kind = ColumnKind::Float;
  } else if (base == "REAL") {
    t.kind = ColumnKind::Real;
  } else if (base == "BLOB" || base == "VARBINARY" || base == "BINARY" || base == "IMAGE") {
    t.kind = ColumnKind::Binary;
  }
  return t;
}

bool ColumnType::IsNumeric() const {
  switch (kind) {
    case ColumnKind::Money:
    case ColumnKind::Decimal:
    case ColumnKind::Integer:
    case ColumnKind::SmallInt:
    case ColumnKind::TinyInt:
    case ColumnKind::BigInt:
    case ColumnKind::Bit:
    case ColumnKind::Float:
    case ColumnKind::Real:
      return true;
    default:
      return false;
  }
}

// The codes follow the DataTypeEnum constants in recordset.h; Unknown and any unmatched kind fall
// back to 12 (adVariant).
int32_t ColumnType::AdoType() const {
  switch (kind) {
    case ColumnKind::Text: return size == 0 ? (national ? 203 : 201) : (national ? 202 : 200);
    case ColumnKind::Char: return national ? 130 : 129;
    case ColumnKind::Date: return 135;
    case ColumnKind::Money: return 6;
    case ColumnKind::Decimal: return 131;
    case ColumnKind::Integer: return 3;
    case ColumnKind::SmallInt: return 2;
    case ColumnKind::TinyInt: return 17;
    case ColumnKind::BigInt: return 20;
    case ColumnKind::Bit: return 11;
    case ColumnKind::Float: return 5;
    case ColumnKind::Real: return 4;
    case ColumnKind::Binary: return 205;
    case ColumnKind::Unknown: return 12;
  }
  return 12;
}

// Decimal reports 19 whatever its precision; kinds not listed, such as Binary and Unknown, report
// 0.
int32_t ColumnType::DefinedSize() const {
  switch (kind) {
    case ColumnKind::Text: return size == 0 ? 2147483647 : size;
    case ColumnKind::Char: return size;
    case ColumnKind::Date: return 16;
    case ColumnKind::Money: return 8;
    case ColumnKind::Decimal: return 19;
    case ColumnKind::Integer: return 4;
    case ColumnKind::SmallInt: return 2;
    case ColumnKind::TinyInt: return 1;
    case ColumnKind::BigInt: return 8;
    case ColumnKind::Bit: return 2;
    case ColumnKind::Float: return 8;
    case ColumnKind::Real: return 4;
    default: return 0;
  }
}

// A linear scan that compares NameKey forms on both sides; it returns -1 when no column matches.
int TableInfo::ColumnIndex(std::string_view column) const {
  std::string key = NameKey(column);
  for (size_t i = 0; i < columns.size(); ++i)
    if (NameKey(columns[i].name) == key) return static_cast<int>(i);
  return -1;
}

// Sorting the (order, index) pairs puts a composite key's columns in declared key order; a table
// without a primary key yields an empty list.
std::vector<int> TableInfo::PrimaryKey() const {
  std::vector<std::pair<int, int>> keyed;
  for (size_t i = 0; i < columns.size(); ++i)
    if (columns[i].primaryKeyOrder > 0) keyed.emplace_back(columns[i].primaryKeyOrder, static_cast<int>(i));
  std::sort(keyed.begin(), keyed.end());
  std::vector<int> out;
  for (auto& k : keyed) out.push_back(k.second);
  return out;
}

void SchemaInfo::Clear() {
  version_ = -1;
  tables_.clear();
  names_.clear();
}

// Returns true only when it reloaded. A failed version read gives -2, which differs from the -1
// that Clear leaves, so a cleared cache still reloads.
bool SchemaInfo::Refresh(sqlite3* handle) {
  sqlite3_stmt* stmt = nullptr;
  int64_t version = -2;
  if (sqlite3_prepare_v2(handle, "PRAGMA schema_version", -1, &stmt, nullptr) == SQLITE_OK &&
      sqlite3_step(stmt) == SQLITE_ROW)
    version = sqlite3_column_int64(stmt, 0);
  sqlite3_finalize(stmt);
  // An unchanged schema keeps the cached tables and name summary.
  if (version == version_) return false;
  tables_.clear();
  names_.clear();
  version_ = version;

  std::vector<std::pair<std::string, std::string>> objects;
  if (sqlite3_prepare_v2(handle,
                         "SELECT name, sql FROM sqlite_master WHERE type IN ('table','view') "
                         "AND name NOT LIKE 'sqlite_%'",
                         -1, &stmt, nullptr) == SQLITE_OK) {
    while (sqlite3_step(stmt) == SQLITE_ROW) objects.emplace_back(columnText(stmt, 0), columnText(stmt, 1));
  }
  sqlite3_finalize(stmt);

  for (auto& [name, sql] : objects) {
    TableInfo table;
    table.name = name;
    // A substring test on the uppercased CREATE text decides whether the table has a rowid; a
    // view's sql is also scanned.
    table.hasRowid = upperAscii(sql).find("WITHOUT ROWID") == std::string::npos;
    std::string pragma = "PRAGMA table_info(\"" + name + "\")";
    if (sqlite3_prepare_v2(handle, pragma.c_str(), -1, &stmt, nullptr) == SQLITE_OK) {
      while (sqlite3_step(stmt) == SQLITE_ROW) {
        ColumnInfo c;
        c.name = columnText(stmt, 1);
        c.type = ColumnType::FromDeclared(columnText(stmt, 2));
        c.notNull = sqlite3_column_int(stmt, 3) != 0;
        c.hasDefault = sqlite3_column_type(stmt, 4) != SQLITE_NULL;
        c.primaryKeyOrder = sqlite3_column_int(stmt, 5);
        table.columns.push_back(std::move(c));
      }
    }
    sqlite3_finalize(stmt);
    auto key = table.PrimaryKey();
    // Only a single-column key on a rowid table can alias the rowid.
    if (table.hasRowid && key.size() == 1){
      // only a column declared exactly INTEGER PRIMARY KEY is the rowid (the identity)
      std::string declared;
      const char* type = nullptr;
      if (sqlite3_table_column_metadata(handle, nullptr, name.c_str(),
                                        table.columns[key[0]].name.c_str(), &type, nullptr,
                                        nullptr, nullptr, nullptr) == SQLITE_OK &&
          type)
        declared = upperAscii(type);
      // A column declared as INT or BIGINT PRIMARY KEY is not treated as the identity.
      if (declared == "INTEGER") table.identityColumn = key[0];
    }
    // The name summary accumulates over every table. anyDate is set by any Date column of that
    // name, allText is cleared by any non-text one, and agree turns false once two tables give the
    // name different kinds.
    for (const ColumnInfo& c : table.columns) {
      NameUse& use = names_[NameKey(c.name)];
      if (c.type.kind == ColumnKind::Date) use.anyDate = true;
      if (!c.type.IsText()) use.allText = false;
      if (!use.seen) {
        use.seen = true;
        use.type = c.type;
      } else if (use.type.kind != c.type.kind) {
        use.agree = false;
      }
    }
    tables_.emplace(NameKey(name), std::move(table));
  }
  return true;
}

const TableInfo* SchemaInfo::Table(std::string_view name) const {
  auto it = tables_.find(NameKey(name));
  return it == tables_.end() ? nullptr : &it->second;
}

bool SchemaInfo::IsDateColumnName(std::string_view name) const {
  auto it = names_.find(NameKey(name));
  return it != names_.end() && it->second.anyDate;
}

bool SchemaInfo::IsTextColumnName(std::string_view name) const {
  auto it = names_.find(NameKey(name));
  return it != names_.end() && it->second.allText;
}

// Returns a default ColumnType when the name is unknown or its tables disagree on its kind, so
// callers get one kind only when it is unambiguous.
ColumnType SchemaInfo::TypeOfColumnName(std::string_view name) const {
  auto it = names_.find(NameKey(name));
  if (it == names_.end() || !it->second.agree) return ColumnType{};
  return it->second.type;
}

}  // namespace db
