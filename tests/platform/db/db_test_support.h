/*
 * Turns variants and recordset rows into short texts so tests can compare results as plain
 * strings. Show gives each variant kind one fixed format, and Rows walks a recordset from its
 * current row to the end, calling Show on every field.
 */
#pragma once

// Helpers of the db tests: values and rows as short texts.

#include <cstdio>
#include <string>
#include <vector>

#include "platform/db/recordset.h"
#include "platform/db/sql_dates.h"
#include "platform/vb/variant.h"

namespace dbtest {

// NULL, dates as dd/mm/yyyy[ hh:mm:ss], amounts with ".", flags True/False.
inline std::string Show(const vb::Variant& v) {
  // Null and Empty are tested before any kind lookup; a kind not listed below falls through to
  // "?".
  const auto& raw = v.Raw();
  if (v.IsNull()) return "NULL";
  if (v.IsEmpty()) return "Empty";
  if (auto* s = std::get_if<std::string>(&raw)) return *s;
  if (auto* d = std::get_if<vb::Date>(&raw)) {
    db::DateParts p = db::FromVbDate(*d);
    char buf[32];
    // A midnight date prints without a time part: 15/03/2024 00:00:00 shows as 15/03/2024.
    if (p.hour || p.minute || p.second)
      std::snprintf(buf, sizeof buf, "%02d/%02d/%04d %02d:%02d:%02d", p.day, p.month, p.year, p.hour, p.minute, p.second);
    else
      std::snprintf(buf, sizeof buf, "%02d/%02d/%04d", p.day, p.month, p.year);
    return buf;
  }
  if (auto* c = std::get_if<vb::Currency>(&raw)) return c->ToInvariantString();
  if (auto* b = std::get_if<bool>(&raw)) return *b ? "True" : "False";
  if (auto* i = std::get_if<int32_t>(&raw)) return std::to_string(*i);
  if (auto* i = std::get_if<int16_t>(&raw)) return std::to_string(*i);
  if (auto* i = std::get_if<int64_t>(&raw)) return std::to_string(*i);
  if (auto* i = std::get_if<uint8_t>(&raw)) return std::to_string(*i);
  if (auto* d = std::get_if<double>(&raw)) {
    char buf[64];
    // Ten significant digits are enough for 0.1 to print as 0.1 rather than as its full binary
    // expansion.
    std::snprintf(buf, sizeof buf, "%.10g", *d);
    return buf;
  }
  return "?";
}

// Every remaining row, its fields joined by "|".
inline std::vector<std::string> Rows(db::Recordset& rs) {
  std::vector<std::string> out;
  // Starts at the current row and leaves the recordset at Eof, so a second call on the same
  // recordset returns nothing.
  while (!rs.Eof()) {
    std::string line;
    for (int32_t i = 0; i < rs.Fields().Count(); ++i) line += (i ? "|" : "") + Show(rs.Fields(i).Value());
    out.push_back(line);
    rs.MoveNext();
  }
  return out;
}

}  // namespace dbtest
