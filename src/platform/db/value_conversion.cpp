/*
 * Converts values between SQLite's stored forms and the runtime's variants, in both directions.
 * ReadColumn chooses a variant by the column's declared kind. It falls back to natural, the stored
 * value's own type with stored-date texts read as dates, when no type is declared or the stored
 * class does not fit the kind. StoredForm maps a variant to the form a column kind keeps: dates as
 * text, money and decimals rounded, and BIT and whole numbers as int64. It ends in cannotTake for
 * values it cannot convert. BindValue binds that form; strings for binary columns are the
 * exception and go in as blobs.
 */
#include "platform/db/value_conversion.h"

#include <sqlite3.h>

#include <cmath>
#include <limits>
#include <string>
#include <string_view>

#include "platform/db/db_errors.h"
#include "platform/db/sql_dates.h"
#include "platform/db/text_folding.h"
#include "platform/vb/convert.h"
#include "platform/vb/currency.h"

namespace db {
namespace {

constexpr int32_t kMultipleStepError = static_cast<int32_t>(0x80040E21);

// The text stays valid until the statement steps again.
std::string_view columnView(sqlite3_stmt* stmt, int column) {
  // A null text pointer gives an empty view. The byte count is read after the text call so that it
  // measures that text.
  const unsigned char* t = sqlite3_column_text(stmt, column);
  return t ? std::string_view(reinterpret_cast<const char*>(t), sqlite3_column_bytes(stmt, column))
           : std::string_view();
}

std::string columnText(sqlite3_stmt* stmt, int column) { return std::string(columnView(stmt, column)); }

// A value that fits int32 comes back as a 32-bit variant, and anything wider as int64. For
// example, 3000000000 is above 2147483647 and returns as int64.
vb::Variant wholeNumber(long long v) {
  if (v >= std::numeric_limits<int32_t>::min() && v <= std::numeric_limits<int32_t>::max())
    return static_cast<int32_t>(v);
  return static_cast<int64_t>(v);
}

// Uses only the storage class: NULL, whole number, double, blob bytes in a string, or text.
vb::Variant natural(sqlite3_stmt* stmt, int column) {
  switch (sqlite3_column_type(stmt, column)) {
    case SQLITE_NULL: return vb::Null{};
    case SQLITE_INTEGER: return wholeNumber(sqlite3_column_int64(stmt, column));
    case SQLITE_FLOAT: return sqlite3_column_double(stmt, column);
    case SQLITE_BLOB:
      return std::string(static_cast<const char*>(sqlite3_column_blob(stmt, column)), sqlite3_column_bytes(stmt, column));
    default: {
      std::string text = columnText(stmt, column);
      // A text becomes a date only when it both looks like the stored form and ParseIsoDate reads
      // it. Any other text is returned unchanged.
      if (LooksLikeStoredDate(text))
        if (auto d = ParseIsoDate(text)) return ToVbDate(*d);
      return text;
    }
  }
}

double numberOf(sqlite3_stmt* stmt, int column) { return sqlite3_column_double(stmt, column); }

// Money read back: an amount already at four decimals (the usual case) is taken
// as it is; others round as the runtime rounds.
vb::Currency moneyOf(double x) {
  // Example: 12.345 scales to about 123449.99999999999, which is within 1e-6 of 123450, so the raw
  // value 123450 is used. For 1.23456, the scaled 12345.6 is 0.4 off and goes through FromDouble.
  // The 9e18 bound keeps the cast inside int64.
  double scaled = x * 10000.0;
  double whole = std::nearbyint(scaled);
  if (std::fabs(scaled - whole) < 1e-6 && std::fabs(whole) < 9e18) return vb::Currency::FromRaw(static_cast<int64_t>(whole));
  return vb::Currency::FromDouble(x);
}

// The message quotes the string itself, or the variant's type name for other values. Callers rely
// on [[noreturn]] to end a branch with this call.
[[noreturn]] void cannotTake(const vb::Variant& value) {
  throw DatabaseError(kMultipleStepError, 0,
                      "La operación de varios pasos generó errores: el valor '" +
                          (value.IsString() ? std::get<std::string>(value.Raw()) : vb::TypeName(value)) +
                          "' no corresponde al tipo de la columna.");
}

// The date-literal parser is tried before the runtime's own date parser. Both results come back as
// DateParts, or nullopt when neither reads the text.
std::optional<DateParts> dateFromText(const std::string& text) {
  if (auto d = ParseDateLiteral(text)) return d;
  if (auto d = vb::ParseDate(text)) return FromVbDate(*d);
  return std::nullopt;
}

// A string goes through CDbl first. If that raises, strtod is accepted only when it consumes the
// whole non-empty string; "12abc" fails both and ends in cannotTake.
double toDouble(const vb::Variant& value) {
  if (value.IsString()) {
    const std::string& s = std::get<std::string>(value.Raw());
    try {
      return vb::CDbl(value);
    } catch (const vb::Error&) {
      char* end = nullptr;
      double d = std::strtod(s.c_str(), &end);
      if (!s.empty() && end == s.c_str() + s.size()) return d;
      cannotTake(value);
    }
  }
  // A date gives its serial number, and True gives -1, the runtime's value for True.
  if (value.IsDate()) return std::get<vb::Date>(value.Raw()).Serial();
  if (auto* b = std::get_if<bool>(&value.Raw())) return *b ? -1.0 : 0.0;
  return vb::CDbl(value);
}

bool toBit(const vb::Variant& value) {
  if (auto* b = std::get_if<bool>(&value.Raw())) return *b;
  if (value.IsString()) {
    std::string s = LowerLatin(std::get<std::string>(value.Raw()));
    if (s == "true" || s == "verdadero" || s == "si" || s == "sí") return true;
    if (s == "false" || s == "falso" || s == "no" || s.empty()) return false;
  }
  return toDouble(value) != 0;
}

}  // namespace

// NULL reads as Null whatever the type. For the numeric kinds, a stored value of the wrong class,
// such as text in an INTEGER column, is read naturally rather than coerced.
vb::Variant ReadColumn(sqlite3_stmt* stmt, int column, const ColumnType& type, bool declared) {
  int stored = sqlite3_column_type(stmt, column);
  if (stored == SQLITE_NULL) return vb::Null{};
  if (!declared) return natural(stmt, column);
  bool number = stored == SQLITE_INTEGER || stored == SQLITE_FLOAT;
  switch (type.kind) {
    case ColumnKind::Text: return columnText(stmt, column);
    case ColumnKind::Char: {
      std::string text = columnText(stmt, column);
      size_t chars = CharLength(text);
      // Padding counts characters with CharLength, not bytes. Example: CHAR(5) holding "ab" reads
      // as "ab" plus three spaces. Longer text is left as is, and a size of 0 adds nothing.
      if (type.size > 0 && chars < static_cast<size_t>(type.size)) text.append(type.size - chars, ' ');
      return text;
    }
    case ColumnKind::Date: {
      // A number stored in a date column is taken as a date serial.
      if (number) return vb::Date(numberOf(stmt, column));
      const std::string_view text = columnView(stmt, column);
      // The ISO form is tried before the day-first form. Text that neither reads returns as
      // stored.
      if (auto d = ParseIsoDate(text)) return ToVbDate(*d);
      if (auto d = ParseDmyDate(text)) return ToVbDate(*d);
      return std::string(text);
    }
    case ColumnKind::Money:
      if (!number) return natural(stmt, column);
      return moneyOf(numberOf(stmt, column));
    case ColumnKind::Decimal:
      if (!number) return natural(stmt, column);
      // A DECIMAL with a scale of up to four reads as currency; a wider scale reads as a double.
      if (type.scale <= 4) return moneyOf(numberOf(stmt, column));
      return numberOf(stmt, column);
    case ColumnKind::Integer:
      if (stored != SQLITE_INTEGER) return natural(stmt, column);
      return wholeNumber(sqlite3_column_int64(stmt, column));
    case ColumnKind::SmallInt:
      if (stored != SQLITE_INTEGER) return natural(stmt, column);
      return static_cast<int16_t>(sqlite3_column_int(stmt, column));
    case ColumnKind::TinyInt:
      if (stored != SQLITE_INTEGER) return natural(stmt, column);
      return static_cast<uint8_t>(sqlite3_column_int(stmt, column));
    case ColumnKind::BigInt:
      if (stored != SQLITE_INTEGER) return natural(stmt, column);
      return static_cast<int64_t>(sqlite3_column_int64(stmt, column));
    case ColumnKind::Bit:
      if (!number) return natural(stmt, column);
      // Any nonzero number reads as True.
      return numberOf(stmt, column) != 0;
    case ColumnKind::Float:
      if (!number) return natural(stmt, column);
      return numberOf(stmt, column);
    case ColumnKind::Real:
      if (!number) return natural(stmt, column);
      return static_cast<float>(numberOf(stmt, column));
    default:
      return natural(stmt, column);
  }
}

vb::Variant StoredForm(const vb::Variant& value, const ColumnType& type) {
  // Null and Empty store as NULL for every column kind.
  if (value.IsNull() || value.IsEmpty()) return vb::Null{};
  switch (type.kind) {
    case ColumnKind::Date: {
      if (value.IsDate()) return FormatStoredDate(FromVbDate(std::get<vb::Date>(value.Raw())));
      if (value.IsString()) {
        const std::string& s = std::get<std::string>(value.Raw());
        // A blank or all-space string stores NULL in a date column.
        if (s.find_first_not_of(' ') == std::string::npos) return vb::Null{};
        if (auto d = dateFromText(s)) return FormatStoredDate(*d);
        cannotTake(value);
      }
      // Numbers are taken as date serials.
      if (value.IsNumber()) return FormatStoredDate(FromVbDate(vb::Date(toDouble(value))));
      cannotTake(value);
    }
    case ColumnKind::Text:
    case ColumnKind::Char:
      if (value.IsString()) return value;
      // Booleans store "1" or "0" in text columns instead of going through CStr.
      if (auto* b = std::get_if<bool>(&value.Raw())) return std::string(*b ? "1" : "0");
      return vb::CStr(value);
    case ColumnKind::Money:
      // Rounds to four decimals: 1.23456 becomes 12345.6, then 12346, then 1.2346. std::round
      // sends halves away from zero.
      return std::round(toDouble(value) * 10000.0) / 10000.0;
    case ColumnKind::Decimal: {
      // Example: scale 2 turns 3.14159 into 3.14. With scale 0, 2.5 rounds to 3 and is stored as
      // int64.
      double f = std::pow(10.0, type.scale);
      double x = std::round(toDouble(value) * f) / f;
      if (type.scale == 0) return static_cast<int64_t>(x);
      return x;
    }
    case ColumnKind::Float:
    case ColumnKind::Real:
      return toDouble(value);
    case ColumnKind::Integer:
    case ColumnKind::SmallInt:
    case ColumnKind::TinyInt:
    case ColumnKind::BigInt: {
      // Whole-number columns store True as -1, while Bit and the untyped path store 1.
      if (auto* b = std::get_if<bool>(&value.Raw())) return static_cast<int64_t>(*b ? -1 : 0);
      double x = toDouble(value);
      // nearbyint follows the current rounding mode; under the default ties-to-even mode, 2.5
      // stores as 2.
      return static_cast<int64_t>(std::nearbyint(x));
    }
    case ColumnKind::Bit:
      return static_cast<int64_t>(toBit(value) ? 1 : 0);
    default:
      break;
  }
  // Kinds without a case here keep strings, store dates as text and booleans as 1/0, and store
  // currency, double and float as double. Any other number is truncated to int64 through CDbl.
  const auto& raw = value.Raw();
  if (value.IsString()) return value;
  if (value.IsDate()) return FormatStoredDate(FromVbDate(std::get<vb::Date>(raw)));
  if (auto* b = std::get_if<bool>(&raw)) return static_cast<int64_t>(*b ? 1 : 0);
  if (auto* c = std::get_if<vb::Currency>(&raw)) return c->ToDouble();
  if (auto* d = std::get_if<double>(&raw)) return *d;
  if (auto* f = std::get_if<float>(&raw)) return static_cast<double>(*f);
  if (value.IsNumber()) return static_cast<int64_t>(vb::CDbl(value));
  cannotTake(value);
}

void BindValue(sqlite3_stmt* stmt, int parameter, const vb::Variant& value, const ColumnType& type) {
  // SQLITE_TRANSIENT makes SQLite copy the bytes, so the variant may go away once the call
  // returns.
  if (type.kind == ColumnKind::Binary && value.IsString()) {
    // file contents kept in an image column stay bytes
    const std::string& bytes = std::get<std::string>(value.Raw());
    sqlite3_bind_blob(stmt, parameter, bytes.data(), static_cast<int>(bytes.size()), SQLITE_TRANSIENT);
    return;
  }
  // Every other kind binds the StoredForm result by its variant type.
  vb::Variant stored = StoredForm(value, type);
  const auto& raw = stored.Raw();
  if (stored.IsNull()) {
    sqlite3_bind_null(stmt, parameter);
  } else if (auto* s = std::get_if<std::string>(&raw)) {
    sqlite3_bind_text(stmt, parameter, s->data(), static_cast<int>(s->size()), SQLITE_TRANSIENT);
  } else if (auto* i = std::get_if<int64_t>(&raw)) {
    sqlite3_bind_int64(stmt, parameter, *i);
  } else if (auto* d = std::get_if<double>(&raw)) {
    sqlite3_bind_double(stmt, parameter, *d);
  } else {
    // A stored form of any other variant type binds as NULL.
    sqlite3_bind_null(stmt, parameter);
  }
}

}  // namespace db
