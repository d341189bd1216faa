#pragma once

#include <filesystem>
#include <string>

#include "demo_data.h"

namespace dbadmin {

// The folder the data-access component looks in when no server folder is given
// ($ZZ_DATA_DIR, else $XDG_DATA_HOME/zivizare, else ~/.local/share/zivizare).
std::filesystem::path DefaultDataFolder();

// "<folder>/<name>.sqlite".
std::filesystem::path DatabasePath(const std::filesystem::path& folder, const std::string& name);

struct CreateResult {
  bool mainCreated = false;
  bool statisticsCreated = false;
};

// Creates <folder>/<name>.sqlite with the demo data and, when it is missing,
// the statistics database beside it. An existing main database is an error
// unless replace is true, which also rebuilds the statistics database. Each
// file is built under a temporary name and renamed when complete, so a failed
// run leaves no half-built database behind.
CreateResult CreateDemoDatabases(const std::filesystem::path& folder, const std::string& name,
                                 const DemoOptions& options, bool replace);

// Creates the statistics database <folder>/YF_QMWMNFINXRCT.sqlite with its
// time-out and its login; an existing one is an error unless replace is true.
void CreateStatisticsDatabase(const std::filesystem::path& folder, bool replace);

// Creates <folder>/<name>.sqlite holding the main schema and no rows.
void CreateEmptyDatabase(const std::filesystem::path& folder, const std::string& name, bool replace);

// Adds a login to an existing database, or replaces its password.
void AddLogin(const std::filesystem::path& folder, const std::string& name, const std::string& user,
              const std::string& password);

}  // namespace dbadmin
