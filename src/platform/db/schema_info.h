#pragma once

#include <cstdint>
#include <map>
#include <string>
#include <string_view>
#include <vector>

struct sqlite3;

namespace db {

// What a declared column type means to the suite (the server's type behind it).
enum class ColumnKind { Unknown, Text, Char, Date, Money, Decimal, Integer, SmallInt, TinyInt, BigInt, Bit, Float, Real, Binary };

struct ColumnType {
  ColumnKind kind = ColumnKind::Unknown;
  int32_t size = 0;   // characters of a text, precision of a decimal
  int32_t scale = 0;  // decimals of a decimal
  bool national = false;

  static ColumnType FromDeclared(std::string_view declared);
  // ADO DataTypeEnum value and DefinedSize, as the server's provider reports them.
  int32_t AdoType() const;
  int32_t DefinedSize() const;
  bool IsText() const { return kind == ColumnKind::Text || kind == ColumnKind::Char; }
  bool IsNumeric() const;
};

struct ColumnInfo {
  std::string name;
  ColumnType type;
  int primaryKeyOrder = 0;  // 1-based position in the primary key, 0 when not part of it
  bool notNull = false;
  bool hasDefault = false;
};

struct TableInfo {
  std::string name;
  std::vector<ColumnInfo> columns;
  bool hasRowid = true;
  int identityColumn = -1;  // an INTEGER PRIMARY KEY column: the table's identity

  int ColumnIndex(std::string_view column) const;  // -1 when missing
  std::vector<int> PrimaryKey() const;
};

// The tables of one database file, read from its catalogue and refreshed when
// the schema changes.
class SchemaInfo {
 public:
  // Reloads when the file's schema version moved; true when it reloaded.
  bool Refresh(sqlite3* handle);
  void Clear();

  const TableInfo* Table(std::string_view name) const;
  // A column name that is a date column in some table.
  bool IsDateColumnName(std::string_view name) const;
  // A column name that is a text column in every table that has it.
  bool IsTextColumnName(std::string_view name) const;
  // The type of a column name when all tables agree on its kind, else Unknown.
  ColumnType TypeOfColumnName(std::string_view name) const;

 private:
  struct NameUse {
    bool seen = false;
    bool anyDate = false;
    bool allText = true;
    bool agree = true;
    ColumnType type;
  };
  int64_t version_ = -1;
  std::map<std::string, TableInfo, std::less<>> tables_;
  std::map<std::string, NameUse, std::less<>> names_;
};

// Lower-cased ASCII key for case-insensitive look-ups of names.
std::string NameKey(std::string_view name);

}  // namespace db
