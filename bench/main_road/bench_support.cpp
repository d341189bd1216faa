/*
 * Builds and inspects the demo databases, runs the program in a Session with its own folders and
 * headless driver, and times the sqlite3 tool as a child process. The SQL helpers each open the
 * file through the RAII Database and build the same WHERE clause. A Session sets environment
 * variables and drops earlier global instances before Open starts the program, so one Session
 * should be alive at a time. Clocks and memory readers come from clock_gettime, getrusage and
 * /proc.
 */
#include "bench_support.h"

#include <fcntl.h>
#include <spawn.h>
#include <sqlite3.h>
#include <stdlib.h>
#include <sys/resource.h>
#include <sys/wait.h>
#include <time.h>
#include <unistd.h>

#include <algorithm>
#include <filesystem>
#include <fstream>
#include <stdexcept>

#include "admin.h"
#include "core/globals.h"
#include "platform/components/shared_instances.h"
#include "platform/ui/form.h"
#include "platform/ui/keys.h"
#include "platform/vb/app.h"

// Handed to posix_spawnp so the child inherits the environment, including the variables a Session
// has set.
extern char** environ;

namespace bench {
namespace {

// The demo data's account that stands for the distribution centre, which the
// list leaves out (the configuration key CUENTACTRODIST).
std::string distributionAccount(sqlite3* db) {
  sqlite3_stmt* stmt = nullptr;
  std::string account;
  sqlite3_prepare_v2(db, "SELECT Valor FROM TA_CONFIGURACION WHERE Clave = 'CUENTACTRODIST'", -1, &stmt, nullptr);
  // An empty string when the key is missing, its value is NULL or the statement does not prepare;
  // whereClause then leaves the account filter out.
  if (stmt && sqlite3_step(stmt) == SQLITE_ROW && sqlite3_column_text(stmt, 0))
    account = reinterpret_cast<const char*>(sqlite3_column_text(stmt, 0));
  sqlite3_finalize(stmt);
  return account;
}

// Every filter is optional. isoFrom "2024-03-01" adds FECHA >= '2024-03-01 00:00:00'; both bounds
// compare against midnight of their day.
std::string whereClause(const std::string& account, const std::string& isoFrom, const std::string& isoTo) {
  std::string where = "WHERE TC = 'NP' AND NOT IDCOMPROBANTE LIKE '9990%'";
  if (!account.empty()) where += " AND CUENTA <> '" + account + "'";
  if (!isoFrom.empty()) where += " AND FECHA >= '" + isoFrom + " 00:00:00'";
  if (!isoTo.empty()) where += " AND FECHA <= '" + isoTo + " 00:00:00'";
  return where;
}

struct Database {
  explicit Database(const std::string& file) {
    // Opened without SQLITE_OPEN_CREATE, so a missing file throws instead of making an empty
    // database.
    if (sqlite3_open_v2(file.c_str(), &db, SQLITE_OPEN_READWRITE, nullptr) != SQLITE_OK)
      throw std::runtime_error("cannot open " + file);
  }
  ~Database() { sqlite3_close(db); }
  sqlite3* db = nullptr;
};

std::string readText(sqlite3* db, const std::string& sql) {
  sqlite3_stmt* stmt = nullptr;
  if (sqlite3_prepare_v2(db, sql.c_str(), -1, &stmt, nullptr) != SQLITE_OK)
    throw std::runtime_error(sqlite3_errmsg(db));
  std::string value;
  // Returns the first column of the first row, or "" when there is no row or the value is NULL.
  if (sqlite3_step(stmt) == SQLITE_ROW && sqlite3_column_text(stmt, 0))
    value = reinterpret_cast<const char*>(sqlite3_column_text(stmt, 0));
  sqlite3_finalize(stmt);
  return value;
}

std::string statusField(const char* name) {
  std::ifstream status("/proc/self/status");
  std::string line;
  const std::string prefix = std::string(name) + ":";
  // rfind at position 0 is a starts-with test. For "VmRSS:    10240 kB" it returns "    10240 kB",
  // which std::stol reads as 10240. A missing field gives "0".
  while (std::getline(status, line))
    if (line.rfind(prefix, 0) == 0) return line.substr(prefix.size());
  return "0";
}

}  // namespace

void EnsureDemoDatabase(const std::string& folder, int32_t notes) {
  // Returns only when both files exist; an existing pair is kept whatever its note count.
  if (std::filesystem::exists(dbadmin::DatabasePath(folder, "gestion")) &&
      std::filesystem::exists(dbadmin::DatabasePath(folder, dbadmin::kStatisticsDatabase)))
    return;
  std::filesystem::create_directories(folder);
  dbadmin::DemoOptions options;
  options.notes = notes;
  dbadmin::CreateDemoDatabases(folder, "gestion", options, true);
}

TempFolder::TempFolder(const std::string& prefix) {
  // TEMP and TMP belong to the program's session; TMPDIR names the machine's folder
  const char* base = getenv("TMPDIR");
  path_ = std::string(base && *base ? base : "/tmp") + "/" + prefix + "-XXXXXX";
  if (!mkdtemp(path_.data())) throw std::runtime_error("mkdtemp failed");
}

TempFolder::~TempFolder() {
  std::error_code ec;
  std::filesystem::remove_all(path_, ec);
}

// root_ is declared before driver_, so the folders exist before the driver is made.
Session::Session(const std::string& databaseFolder) : root_("zz-bench-session") {
  for (const char* sub : {"config", "data", "tmp", "programa"})
    std::filesystem::create_directories(root_.path() + "/" + sub);
  setenv("ZZ_DATA_DIR", databaseFolder.c_str(), 1);
  setenv("XDG_CONFIG_HOME", (root_.path() + "/config").c_str(), 1);
  setenv("XDG_DATA_HOME", (root_.path() + "/data").c_str(), 1);
  setenv("TEMP", (root_.path() + "/tmp").c_str(), 1);
  setenv("TMP", (root_.path() + "/tmp").c_str(), 1);
  // Drops the shared instances and connections a previous session left, after the environment
  // points at this session's folders.
  components::ReleaseSharedInstances();
  core::releaseDatos();
  core::releaseDatosEstadisticas();
  vb::App().Path = root_.path() + "/programa";
  vb::App().EXEName = "zivizare";
  vb::App().ProductName = "ZiviZare";
  driver_ = std::make_unique<ui::headless::Driver>();
}

Session::~Session() {
  // Forms are forgotten while the driver still exists, and the global instances go last.
  ui::detail::ForgetAllForms();
  driver_.reset();
  core::releaseDatos();
  core::releaseDatosEstadisticas();
  core::releaseDisplay();
  core::releaseConsultas();
  components::ReleaseSharedInstances();
}

blocking::FrmBloqueoOC& Session::Open() {
  // The parameter string the start-up reads: database gestion, user demo, cash register 1.
  vb::SetCommand(" ; @server=; @dbname= gestion ; @usuario= demo ; @Password= demo ; "
                 "@ParametroAdicional=; zozi@ ; @UsuarioLogeado = demo; @Caja=1;");
  blocking::FrmBloqueoOC& window = ui::DefaultInstance<blocking::FrmBloqueoOC>();
  window.Show();
  // Show runs the start-up; a program that ended or did not connect cannot take F9.
  if (driver_->ProgramEnded() || !core::gDatos().Conectado())
    throw std::runtime_error("the program did not start on the demo database");
  return window;
}

// The same default instance that Open loaded and showed.
blocking::FrmBloqueoOC& Session::Window() { return ui::DefaultInstance<blocking::FrmBloqueoOC>(); }

void Session::SetDates(const std::string& from, const std::string& to) {
  // Field 0 is the from date and field 1 the to date; empty texts remove the filter.
  Window().txtFields(0).SetText(from);
  Window().txtFields(1).SetText(to);
}

void Session::PressF9() { driver_->PressKey(Window(), ui::vbKeyF9); }

// Under the session's tmp folder, where TEMP and TMP point.
std::string Session::ListFile() const { return root_.path() + "/tmp/ZiviZARE.htm"; }

std::string ToolListQuery(const std::string& databaseFile, const std::string& isoFrom, const std::string& isoTo) {
  Database d(databaseFile);
  return "SELECT CAST(BLOQUEADA AS TEXT) AS BLOQUEADA, FECHA, TC, IDCOMPROBANTE, CUENTA, NOMBRE, IMPORTE, "
         "ifnull(CAST(FINALIZADA AS TEXT), '0') AS FINALIZADA, CERRADA, OBSERVACIONES FROM V_MV_CPTE " +
         whereClause(distributionAccount(d.db), isoFrom, isoTo) +
         " ORDER BY FECHA, TC, IDCOMPROBANTE, CUENTA, NOMBRE DESC;";
}

int64_t CountListRows(const std::string& databaseFile, const std::string& isoFrom, const std::string& isoTo) {
  Database d(databaseFile);
  return std::stoll(readText(d.db, "SELECT count(*) FROM V_MV_CPTE " +
                                       whereClause(distributionAccount(d.db), isoFrom, isoTo)));
}

DateRange MiddleDateRange(const std::string& databaseFile, double share) {
  Database d(databaseFile);
  const std::string where = whereClause(distributionAccount(d.db), "", "");
  const int64_t total = std::stoll(readText(d.db, "SELECT count(*) FROM V_MV_CPTE " + where));
  auto dateAt = [&](double at) {
    // With 1,000 notes and share 0.2, the from end is at 0.41, offset 410, and the to end at 0.59,
    // offset 590; clamp keeps offsets inside 0 to total − 1.
    const int64_t offset = std::clamp<int64_t>(static_cast<int64_t>(at * static_cast<double>(total)), 0, total - 1);
    return readText(d.db, "SELECT substr(FECHA, 1, 10) FROM V_MV_CPTE " + where + " ORDER BY FECHA LIMIT 1 OFFSET " +
                              std::to_string(offset))
        .substr(0, 10);
  };
  DateRange r;
  // a little under the share, since whole days are taken at both ends
  r.isoFrom = dateAt(0.5 - share * 0.45);
  r.isoTo = dateAt(0.5 + share * 0.45);
  // "2024-03-05" becomes "05/03/2024".
  auto dayFirst = [](const std::string& iso) { return iso.substr(8, 2) + "/" + iso.substr(5, 2) + "/" + iso.substr(0, 4); };
  r.from = dayFirst(r.isoFrom);
  r.to = dayFirst(r.isoTo);
  return r;
}

ChildRun RunProgram(const std::vector<std::string>& argv, const std::string& stdoutFile,
                    const std::string& stdinFile) {
  posix_spawn_file_actions_t actions;
  posix_spawn_file_actions_init(&actions);
  // The redirections happen in the child before it starts; empty names leave the streams
  // inherited.
  if (!stdoutFile.empty())
    posix_spawn_file_actions_addopen(&actions, STDOUT_FILENO, stdoutFile.c_str(), O_WRONLY | O_CREAT | O_TRUNC, 0644);
  if (!stdinFile.empty()) posix_spawn_file_actions_addopen(&actions, STDIN_FILENO, stdinFile.c_str(), O_RDONLY, 0);
  std::vector<char*> args;
  // The strings in argv outlive the spawn, so their pointers stay valid; posix_spawnp searches
  // PATH for args[0].
  for (const std::string& a : argv) args.push_back(const_cast<char*>(a.c_str()));
  args.push_back(nullptr);

  ChildRun run;
  const double start = NowSeconds();
  pid_t pid = 0;
  const int rc = posix_spawnp(&pid, args[0], &actions, nullptr, args.data(), environ);
  // Actions are destroyed before the failure check, so a throw does not leak them.
  posix_spawn_file_actions_destroy(&actions);
  if (rc != 0) throw std::runtime_error("cannot start " + argv[0]);
  int status = 0;
  rusage usage{};
  // wait4 blocks until this child ends and returns only its resource usage.
  wait4(pid, &status, 0, &usage);
  run.seconds = NowSeconds() - start;
  run.maxRssKb = usage.ru_maxrss;
  run.cpuSeconds = static_cast<double>(usage.ru_utime.tv_sec + usage.ru_stime.tv_sec) +
                   static_cast<double>(usage.ru_utime.tv_usec + usage.ru_stime.tv_usec) * 1e-6;
  // Like a shell: an exit code as is, a kill by signal 9 as 137.
  run.status = WIFEXITED(status) ? WEXITSTATUS(status) : 128 + WTERMSIG(status);
  return run;
}

double NowSeconds() {
  timespec ts{};
  // A monotonic clock, so time-of-day changes do not distort durations.
  clock_gettime(CLOCK_MONOTONIC, &ts);
  return static_cast<double>(ts.tv_sec) + static_cast<double>(ts.tv_nsec) * 1e-9;
}

double CpuSeconds() {
  rusage usage{};
  getrusage(RUSAGE_SELF, &usage);
  return static_cast<double>(usage.ru_utime.tv_sec + usage.ru_stime.tv_sec) +
         static_cast<double>(usage.ru_utime.tv_usec + usage.ru_stime.tv_usec) * 1e-6;
}

long PeakResidentKb() { return std::stol(statusField("VmHWM")); }
long ResidentKb() { return std::stol(statusField("VmRSS")); }

bool ResetPeakResident() {
  // Returns false when the file cannot be opened or the write fails.
  std::ofstream clear("/proc/self/clear_refs");
  clear << "5";
  clear.flush();
  return static_cast<bool>(clear);
}

// Takes a copy to sort. {3, 1, 2, 4} gives (2 + 3) / 2 = 2.5; an empty list gives 0.
double Median(std::vector<double> values) {
  if (values.empty()) return 0;
  std::sort(values.begin(), values.end());
  const size_t n = values.size();
  return n % 2 ? values[n / 2] : (values[n / 2 - 1] + values[n / 2]) / 2;
}

void CopyFile(const std::string& from, const std::string& to) {
  std::filesystem::copy_file(from, to, std::filesystem::copy_options::overwrite_existing);
}

void ExecSql(const std::string& databaseFile, const std::string& sql) {
  Database d(databaseFile);
  char* message = nullptr;
  // sqlite3_exec runs every statement in the text in turn; the error message is copied before it
  // is freed.
  if (sqlite3_exec(d.db, sql.c_str(), nullptr, nullptr, &message) != SQLITE_OK) {
    std::string text = message ? message : "failed";
    sqlite3_free(message);
    throw std::runtime_error(text);
  }
}

// Resolved through the /proc/self/exe link.
std::string SelfPath() { return std::filesystem::read_symlink("/proc/self/exe").string(); }

}  // namespace bench
