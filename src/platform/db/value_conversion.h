#pragma once

#include "platform/db/schema_info.h"
#include "platform/vb/variant.h"

struct sqlite3_stmt;

namespace db {

// A column of a result as the server's type would give it: dates as vb::Date,
// money as vb::Currency (four decimals), BIT as bool, CHAR(n) padded to n, NULL
// as vb::Null. Without a declared type (an expression) the stored value decides;
// a text in the stored date form reads as a date.
vb::Variant ReadColumn(sqlite3_stmt* stmt, int column, const ColumnType& type, bool declared);

// Binds a value to a parameter in the stored form of the target column's type
// (dates as "yyyy-mm-dd hh:mm:ss", BIT as 0/1, a text read with the regional
// settings for a number column). A value the column cannot take raises
// DatabaseError 0x80040E21.
void BindValue(sqlite3_stmt* stmt, int parameter, const vb::Variant& value, const ColumnType& type);

// The stored form of a value (used for comparisons of the optimistic lock).
vb::Variant StoredForm(const vb::Variant& value, const ColumnType& type);

}  // namespace db
