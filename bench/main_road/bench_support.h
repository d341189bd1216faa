#pragma once

// What the main-road benchmarks share: demo databases, a program session on
// the headless backend, the sqlite3 command-line tool as a child process, and
// clocks and memory readings.

#include <cstdint>
#include <memory>
#include <string>
#include <vector>

#include "blocking/FrmBloqueoOC.h"
#include "platform/ui/headless/driver.h"

namespace bench {

// The demo databases (gestion.sqlite and the statistics database) with this
// many order notes in the folder, created when missing.
void EnsureDemoDatabase(const std::string& folder, int32_t notes);

// A fresh folder under the system's temporary folder, removed with the object.
class TempFolder {
 public:
  explicit TempFolder(const std::string& prefix);
  ~TempFolder();
  TempFolder(const TempFolder&) = delete;
  TempFolder& operator=(const TempFolder&) = delete;
  const std::string& path() const { return path_; }

 private:
  std::string path_;
};

// The program as the suite's menu starts it on the demo database of a folder:
// its own work, settings and temporary folders, the headless backend, and the
// start-up window loaded and shown.
class Session {
 public:
  explicit Session(const std::string& databaseFolder);
  ~Session();
  Session(const Session&) = delete;
  Session& operator=(const Session&) = delete;

  // Loads and shows the start-up window; the session is ready for F9 after it.
  blocking::FrmBloqueoOC& Open();
  blocking::FrmBloqueoOC& Window();
  ui::headless::Driver& Driver() { return *driver_; }

  // The two date filters; empty texts list every note.
  void SetDates(const std::string& from, const std::string& to);
  // "[F9] Cargar", as the user presses it.
  void PressF9();
  std::string ListFile() const;

 private:
  TempFolder root_;
  std::unique_ptr<ui::headless::Driver> driver_;
};

// The same list statement in SQLite's own words, for the command-line tool;
// the date range ("yyyy-mm-dd") may be empty.
std::string ToolListQuery(const std::string& databaseFile, const std::string& isoFrom, const std::string& isoTo);
// The rows the list shows, counted directly in the file.
int64_t CountListRows(const std::string& databaseFile, const std::string& isoFrom, const std::string& isoTo);

// A date filter around the middle of the notes that selects about the given
// share of them: {"dd/mm/yyyy" from, to, "yyyy-mm-dd" from, to}.
struct DateRange {
  std::string from, to, isoFrom, isoTo;
};
DateRange MiddleDateRange(const std::string& databaseFile, double share);

// A run of another program: wall time, peak resident memory, exit status.
struct ChildRun {
  double seconds = 0;
  double cpuSeconds = 0;  // user and system
  long maxRssKb = 0;
  int status = -1;
};
// Runs argv[0] (found on PATH) with standard input and output redirected to
// files when given ("" keeps them).
ChildRun RunProgram(const std::vector<std::string>& argv, const std::string& stdoutFile = "",
                    const std::string& stdinFile = "");

double NowSeconds();
// User and system time this process has used.
double CpuSeconds();
// VmHWM (peak resident set) and VmRSS of this process, in kB.
long PeakResidentKb();
long ResidentKb();
// Starts the peak over from the present resident set (false where the
// system does not allow it).
bool ResetPeakResident();
double Median(std::vector<double> values);
void CopyFile(const std::string& from, const std::string& to);
// Runs SQLite text on a database file through the library (set-up only).
void ExecSql(const std::string& databaseFile, const std::string& sql);
// This executable's path, for running a part of a benchmark in a child process.
std::string SelfPath();

}  // namespace bench
