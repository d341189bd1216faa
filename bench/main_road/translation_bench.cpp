// The T-SQL translation of the order-note list's statement (and of the bulk
// action's single-note UPDATE), with the connection's per-text cache and
// without it. The schema comes from a demo database:
//
//   translation_bench --db=/path/gestion.sqlite [google-benchmark flags]

#include <benchmark/benchmark.h>

#include <cstring>
#include <memory>
#include <string>
#include <vector>

#include "platform/db/connection.h"
#include "platform/db/tsql_translator.h"

namespace {

std::string gDatabase;

// The list statement as the list writer builds it, with the demo data's
// distribution-centre account and, optionally, a date range.
std::string listStatement(bool dates) {
  std::string where =
      " where V_MV_CPTE.tc='NP' AND NOT V_MV_CPTE.IDCOMPROBANTE LIKE '9990%' AND CUENTA <> '110301001999'";
  if (dates)
    where += " AND (V_MV_CPTE.FECHA>='01/06/2025' AND V_MV_CPTE.FECHA<='07/07/2025') ";
  return "Select CONVERT(NVARCHAR(1),V_MV_CPTE.BLOQUEADA) AS BLOQUEADA, "
         "V_MV_CPTE.fecha,V_MV_CPTE.TC,V_MV_CPTE.IDCOMPROBANTE,V_MV_CPTE.cuenta,V_MV_CPTE.nombre, "
         "V_MV_CPTE.importe, ISNULL(CONVERT(NVARCHAR,V_MV_CPTE.FINALIZADA),'0') AS FINALIZADA, cerrada, "
         "observaciones from V_MV_CPTE  " +
         where + "   order by FECHA,V_MV_CPTE.tc,V_MV_CPTE.idcomprobante,cuenta,nombre desc";
}

std::shared_ptr<db::Connection> connection() {
  static std::shared_ptr<db::Connection> c = [] {
    auto conn = db::Connection::Create();
    conn->Open(gDatabase);
    return conn;
  }();
  return c;
}

void BM_ListWithCache(benchmark::State& state) {
  auto conn = connection();
  const std::string sql = listStatement(state.range(0) != 0);
  conn->Translate(sql);
  for (auto _ : state) benchmark::DoNotOptimize(conn->Translate(sql));
}
BENCHMARK(BM_ListWithCache)->ArgName("dates")->Arg(0)->Arg(1);

void BM_ListWithoutCache(benchmark::State& state) {
  auto conn = connection();
  const std::string sql = listStatement(state.range(0) != 0);
  const db::SchemaInfo& schema = conn->Schema();
  for (auto _ : state) benchmark::DoNotOptimize(db::TranslateScript(sql, schema));
}
BENCHMARK(BM_ListWithoutCache)->ArgName("dates")->Arg(0)->Arg(1);

// The bulk action writes a new text for every note, so the cache never hits.
void BM_NoteUpdateThroughCache(benchmark::State& state) {
  auto conn = connection();
  int64_t n = 0;
  for (auto _ : state) {
    const std::string sql = "UPDATE V_MV_CPTE SET BLOQUEADA = 1,FINALIZADA=1 WHERE TC = 'NP' AND IDCOMPROBANTE = '0001" +
                            std::to_string(10000000 + (n++ % 1000000)) + "A'";
    benchmark::DoNotOptimize(conn->Translate(sql));
  }
}
BENCHMARK(BM_NoteUpdateThroughCache);

}  // namespace

int main(int argc, char** argv) {
  std::vector<char*> rest;
  for (int i = 0; i < argc; ++i) {
    if (std::strncmp(argv[i], "--db=", 5) == 0) gDatabase = argv[i] + 5;
    else rest.push_back(argv[i]);
  }
  if (gDatabase.empty()) {
    std::fprintf(stderr, "translation_bench: --db=<demo database file> is needed\n");
    return 1;
  }
  int count = static_cast<int>(rest.size());
  benchmark::Initialize(&count, rest.data());
  benchmark::RunSpecifiedBenchmarks();
  benchmark::Shutdown();
  return 0;
}
