// Reading 100,000 order notes through a forward-only recordset, against the
// sqlite3 command-line tool running the same query on the same file.
//
//   cmake -S . -B build-bench -G Ninja -DCMAKE_BUILD_TYPE=Release -DZZ_BUILD_BENCH=ON
//   cmake --build build-bench --target db_bench && build-bench/bench/db/db_bench
//
// Counters: rows per second, and the resident memory the walk added (it must
// not grow with the number of rows).

#include <benchmark/benchmark.h>
#include <stdlib.h>
#include <unistd.h>

#include <cstdio>
#include <filesystem>
#include <fstream>
#include <string>

#include "platform/db/clsDatos.h"
#include "platform/db/login.h"
#include "platform/db/sqlite_connection.h"

namespace {

// SetLogin writes these into each generated database, and BM_ForwardOnlyRead connects with them.
const char* const kUser = "bench";
const char* const kPassword = "bench";

// The folder with one database per row count, built once and removed at exit.
struct BenchFolder {
  // mkdtemp replaces the trailing XXXXXX in place and creates the folder; without it no database
  // can be made, so the process ends.
  BenchFolder() {
    path = (std::filesystem::temp_directory_path() / "zzbench-XXXXXX").string();
    if (!mkdtemp(path.data())) std::abort();
  }
  ~BenchFolder() {
    std::error_code ec;
    std::filesystem::remove_all(path, ec);
  }
  std::string path;
};

std::string folder() {
  // A function-local static: made on the first call, removed when statics are destroyed at exit.
  static BenchFolder bench;
  return bench.path;
}

// Builds notas<rows>.sqlite once per process and row count; later calls find the file and return
// at once. The name comes back without folder or extension, which callers add.
std::string database(int rows) {
  std::string name = "notas" + std::to_string(rows);
  std::string path = folder() + "/" + name + ".sqlite";
  if (std::filesystem::exists(path)) return name;
  db::SqliteConnection c = db::OpenDatabaseFile(path, true);
  // The row count is spliced between the raw strings as the recursive CTE's limit. Row 42 gets TC
  // 'NP' and IDCOMPROBANTE '000100000042A', so no row starts with 9990 and the query returns every
  // row.
  db::ExecuteScript(c, R"sql(
    CREATE TABLE LOGIN_USUARIOS (USUARIO VARCHAR(50) COLLATE NOCASE PRIMARY KEY, HASH VARCHAR(255) NOT NULL);
    CREATE TABLE V_MV_CPTE (TC VARCHAR(4) COLLATE NOCASE NOT NULL, IDCOMPROBANTE VARCHAR(13) COLLATE NOCASE NOT NULL,
      IDCOMPLEMENTO INTEGER NOT NULL DEFAULT 0, FECHA DATETIME, CUENTA VARCHAR(15) COLLATE NOCASE,
      NOMBRE VARCHAR(100) COLLATE NOCASE, IMPORTE MONEY, BLOQUEADA BIT, FINALIZADA BIT, CERRADA BIT,
      OBSERVACIONES VARCHAR(1000) COLLATE NOCASE, PRIMARY KEY (TC, IDCOMPROBANTE, IDCOMPLEMENTO));
    BEGIN;
    WITH RECURSIVE n(i) AS (SELECT 1 UNION ALL SELECT i + 1 FROM n WHERE i < )sql" +
                           std::to_string(rows) + R"sql()
    INSERT INTO V_MV_CPTE SELECT 'NP', printf('0001%08dA', i), 0,
      date('2024-01-01', '+' || (i % 365) || ' days') || ' 00:00:00', printf('11201%02d', i % 97),
      'Cliente número ' || (i % 997), (i % 100000) / 100.0, i % 2, i % 3 = 0, 0,
      CASE WHEN i % 5 = 0 THEN 'operador:revisar precios' END FROM n;
    COMMIT;)sql");
  db::SetLogin(c.get(), kUser, kPassword);
  return name;
}

// Written in the server's dialect (CONVERT, ISNULL), as the program sends it through clsDatos; the
// walk reads its ten columns by index.
const char* const kQuery =
    "Select CONVERT(NVARCHAR(1),V_MV_CPTE.BLOQUEADA) AS BLOQUEADA, V_MV_CPTE.fecha,V_MV_CPTE.TC,"
    "V_MV_CPTE.IDCOMPROBANTE,V_MV_CPTE.cuenta,V_MV_CPTE.nombre, V_MV_CPTE.importe, "
    "ISNULL(CONVERT(NVARCHAR,V_MV_CPTE.FINALIZADA),'0') AS FINALIZADA, cerrada, observaciones from V_MV_CPTE  "
    "where V_MV_CPTE.tc='NP' AND NOT V_MV_CPTE.IDCOMPROBANTE LIKE '9990%' ";

// The same query in SQLite's own words, for the command-line tool.
const char* const kCliQuery =
    "SELECT CAST(BLOQUEADA AS TEXT), FECHA, TC, IDCOMPROBANTE, CUENTA, NOMBRE, IMPORTE, "
    "ifnull(CAST(FINALIZADA AS TEXT), '0'), CERRADA, OBSERVACIONES FROM V_MV_CPTE "
    "WHERE TC = 'NP' AND NOT IDCOMPROBANTE LIKE '9990%';";

// The second statm field is resident pages: 2,500 pages of 4,096 bytes give 2,500 × 4 = 10,000 kB.
// An unreadable file gives 0.
long residentKb() {
  long pages = 0, resident = 0;
  std::ifstream statm("/proc/self/statm");
  statm >> pages >> resident;
  return resident * (sysconf(_SC_PAGESIZE) / 1024);
}

void BM_ForwardOnlyRead(benchmark::State& state) {
  int rows = static_cast<int>(state.range(0));
  db::clsDatos d;
  d.SetServidor(folder());
  d.SetBaseDatos(database(rows));
  d.SetUsuario(kUser);
  d.SetClave(kPassword);
  bool cancelled = false;
  // Connected once, outside the loop, so iterations time only opening and walking the recordset.
  d.Conecta(cancelled);
  if (!d.Conectado()) {
    state.SkipWithError("not connected");
    return;
  }
  long growth = 0;
  int64_t read = 0;
  for (auto _ : state) {
    long before = residentKb();
    db::Recordset rs;
    d.AbreRecordset(kQuery, rs);
    while (!rs.Eof()) {
      // DoNotOptimize keeps the ten value reads from being dropped as unused.
      for (int32_t i = 0; i < 10; ++i) benchmark::DoNotOptimize(rs.Fields(i).Value());
      ++read;
      rs.MoveNext();
    }
    // Taken while rs is still open, so this is the memory the walk holds at its end; the largest
    // growth over all iterations is kept.
    growth = std::max(growth, residentKb() - before);
  }
  state.SetItemsProcessed(read);
  // read totals rows over all iterations; kIsRate divides it by elapsed time.
  state.counters["rows_per_second"] = benchmark::Counter(static_cast<double>(read), benchmark::Counter::kIsRate);
  state.counters["rss_growth_kb"] = static_cast<double>(growth);
}
BENCHMARK(BM_ForwardOnlyRead)->Arg(10000)->Arg(100000)->Arg(300000)->Unit(benchmark::kMillisecond);

void BM_Sqlite3Tool(benchmark::State& state) {
  int rows = static_cast<int>(state.range(0));
  std::string path = folder() + "/" + database(rows) + ".sqlite";
  // The tool still formats every row, but into /dev/null.
  std::string command = "sqlite3 -batch -readonly '" + path + "' \"" + kCliQuery + "\" > /dev/null";
  for (auto _ : state) {
    if (std::system(command.c_str()) != 0) {
      state.SkipWithError("sqlite3 failed");
      return;
    }
  }
  // Every run returns all rows, so iterations × rows counts them.
  state.SetItemsProcessed(state.iterations() * rows);
  state.counters["rows_per_second"] =
      benchmark::Counter(static_cast<double>(state.iterations() * rows), benchmark::Counter::kIsRate);
}
// Real time, because the work runs in a child process that this process's CPU clock does not see.
BENCHMARK(BM_Sqlite3Tool)->Arg(10000)->Arg(100000)->Unit(benchmark::kMillisecond)->UseRealTime();

}  // namespace

BENCHMARK_MAIN();
