#pragma once

#include <cstdint>

struct sqlite3;

namespace dbadmin {

struct DemoOptions {
  int32_t notes = 400;  // order notes ("NP") to generate
  uint64_t seed = 1;    // the same seed gives the same data
  int32_t year = 2025;  // the current accounting period; notes fall in it
};

// The demo login of the main database.
inline constexpr const char* kDemoUser = "demo";
inline constexpr const char* kDemoPassword = "demo";

// The statistics database's fixed name, which its connection also uses as its
// user and password.
inline constexpr const char* kStatisticsDatabase = "YF_QMWMNFINXRCT";

// Fills a main database that holds the schema and no rows: configuration,
// chart of accounts, masters, users, order notes in every state with their
// lines and the documents, stock movements and journal entries that follow
// from them. Runs in one transaction on the given connection.
void FillDemoData(sqlite3* handle, const DemoOptions& options);

// Fills a statistics database that holds its schema and no rows.
void FillStatisticsData(sqlite3* handle);

}  // namespace dbadmin
