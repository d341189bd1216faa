// The order-note window at the size of years of notes, against the sqlite3
// command-line tool doing the same work on the same file. Run by
// scripts/run-benchmarks; every part can also run alone:
//
//   main_road_bench list     --dir D --notes N [--runs R]   "[F9] Cargar": all notes, and ~10 % by date
//   main_road_bench memory   --dir D --notes N              peak memory of one load, in a process of its own
//   main_road_bench finalise --dir D --notes N [--runs R]   "Finalizar" with "Bloquear y Finalizar"
//   main_road_bench startup  --dir D [--runs R]             start-up to a window ready for F9
//
// D holds the demo databases (created with N notes when missing). A (the
// window) and B (the tool) alternate in every round, the first of them
// changing from round to round; the figures are medians.

#include <sys/wait.h>
#include <unistd.h>

#include <algorithm>
#include <cstdio>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <functional>
#include <map>
#include <sstream>
#include <stdexcept>
#include <string>
#include <vector>

#include "bench_support.h"
#include "platform/ui/buttons.h"

namespace {

using bench::ChildRun;
using bench::Median;
using bench::NowSeconds;

struct Options {
  std::string command;
  std::string dir;
  int notes = 10000;
  int runs = 0;
  int fd = -1;
};

Options parse(int argc, char** argv) {
  if (argc < 2) throw std::invalid_argument("usage: main_road_bench list|memory|finalise|startup --dir D ...");
  Options o;
  o.command = argv[1];
  for (int i = 2; i + 1 < argc; i += 2) {
    const std::string name = argv[i];
    const std::string value = argv[i + 1];
    if (name == "--dir") o.dir = value;
    else if (name == "--notes") o.notes = std::stoi(value);
    else if (name == "--runs") o.runs = std::stoi(value);
    else if (name == "--fd") o.fd = std::stoi(value);
    else throw std::invalid_argument("unknown option " + name);
  }
  if (o.dir.empty()) throw std::invalid_argument("--dir is needed");
  return o;
}

std::string mainFile(const std::string& dir) { return dir + "/gestion.sqlite"; }

// Table rows of a list page, the caption row left out; the window writes one
// "<TR>" line per note, the tool one "<TR>" per row.
int64_t countRows(const std::string& file, const char* marker) {
  std::ifstream in(file, std::ios::binary);
  std::string line;
  int64_t rows = 0;
  while (std::getline(in, line))
    if (line.rfind(marker, 0) == 0) ++rows;
  return rows;
}

std::string ms(double seconds) {
  char text[32];
  std::snprintf(text, sizeof text, "%9.1f ms", seconds * 1000);
  return text;
}

std::string ratio(double a, double b) {
  char text[32];
  std::snprintf(text, sizeof text, "%.2fx", b > 0 ? a / b : 0.0);
  return text;
}

// Marks the moment the list's last row reaches the file: the writer turns the
// event loop once per row, and the driver runs one queued action per turn. One
// small action at a time is queued, each queueing the next, so that counting
// costs neither memory nor time worth measuring.
class RowCounter {
 public:
  RowCounter(ui::headless::Driver& driver, int64_t rows, std::function<void()> atLast)
      : driver_(driver), left_(rows), atLast_(std::move(atLast)) {
    if (left_ > 0) queue();
  }

 private:
  void queue() {
    driver_.DuringDoEvents([this] {
      if (--left_ == 0) atLast_();
      else queue();
    });
  }
  ui::headless::Driver& driver_;
  int64_t left_;
  std::function<void()> atLast_;
};

// --- "[F9] Cargar" -------------------------------------------------------------

void listBench(const Options& o) {
  bench::EnsureDemoDatabase(o.dir, o.notes);
  const int runs = o.runs > 0 ? o.runs : (o.notes >= 100000 ? 5 : 9);
  const std::string db = mainFile(o.dir);
  const bench::DateRange range = bench::MiddleDateRange(db, 0.10);
  bench::TempFolder out("zz-bench-tool");

  bench::Session session(o.dir);
  session.Open();

  struct Filter {
    std::string name, from, to, isoFrom, isoTo;
  };
  const std::vector<Filter> filters = {
      {"all notes", "", "", "", ""},
      {"dates " + range.from + "-" + range.to, range.from, range.to, range.isoFrom, range.isoTo},
  };
  std::printf("[F9] Cargar, %d notes in the database, %d rounds (median)\n", o.notes, runs);
  for (const Filter& f : filters) {
    const int64_t rows = bench::CountListRows(db, f.isoFrom, f.isoTo);
    const std::string query = bench::ToolListQuery(db, f.isoFrom, f.isoTo);
    const std::string toolOut = out.path() + "/lista.html";
    std::vector<double> write, total, tool, writeCpu, toolCpu;

    auto runWindow = [&] {
      session.SetDates(f.from, f.to);
      double written = 0, writtenCpu = 0;
      const double start = NowSeconds(), startCpu = bench::CpuSeconds();
      RowCounter counter(session.Driver(), rows, [&] { written = NowSeconds(), writtenCpu = bench::CpuSeconds(); });
      session.PressF9();
      const double end = NowSeconds();
      if (written == 0) written = end, writtenCpu = bench::CpuSeconds();
      write.push_back(written - start);
      writeCpu.push_back(writtenCpu - startCpu);
      total.push_back(end - start);
    };
    auto runTool = [&] {
      const ChildRun r = bench::RunProgram({"sqlite3", "-batch", "-html", db, query}, toolOut);
      if (r.status != 0) throw std::runtime_error("sqlite3 failed");
      tool.push_back(r.seconds);
      toolCpu.push_back(r.cpuSeconds);
    };
    // one of each to warm the file cache, not counted
    runWindow();
    runTool();
    write.clear(), total.clear(), tool.clear(), writeCpu.clear(), toolCpu.clear();
    for (int i = 0; i < runs; ++i) {
      if (i % 2 == 0) runWindow(), runTool();
      else runTool(), runWindow();
    }
    const int64_t pageRows = countRows(session.ListFile(), "<TR>") - 1;
    const int64_t toolRows = countRows(toolOut, "<TR>");
    const double a = Median(write), b = Median(tool);
    std::printf("  %-28s rows %7lld (page %lld, tool %lld)\n", f.name.c_str(), static_cast<long long>(rows),
                static_cast<long long>(pageRows), static_cast<long long>(toolRows));
    std::printf("    window, list file written %s   F9 to page shown %s   sqlite3 -html > file %s\n",
                ms(a).c_str(), ms(Median(total)).c_str(), ms(b).c_str());
    std::printf("    ratio window/tool: %s (goal <= 1.30x); page shown/tool: %s\n", ratio(a, b).c_str(),
                ratio(Median(total), b).c_str());
    std::printf("    processor time: window %s, tool %s, ratio %s\n", ms(Median(writeCpu)).c_str(),
                ms(Median(toolCpu)).c_str(), ratio(Median(writeCpu), Median(toolCpu)).c_str());
    if (pageRows != rows || toolRows != rows) std::printf("    WARNING: row counts differ\n");
  }
}

// --- Peak memory -----------------------------------------------------------------

void memoryBench(const Options& o) {
  bench::EnsureDemoDatabase(o.dir, o.notes);
  const std::string db = mainFile(o.dir);
  const int64_t rows = bench::CountListRows(db, "", "");
  // the tool first, while this process is small: a child's peak counts its parent's at the fork
  bench::TempFolder out("zz-bench-tool");
  const ChildRun tool =
      bench::RunProgram({"sqlite3", "-batch", "-html", db, bench::ToolListQuery(db, "", "")}, out.path() + "/l.html");
  const long beforeStart = bench::PeakResidentKb();
  long startPeak = 0, atStart = 0, atLastRow = 0, atEnd = 0;
  bool reset = false;
  {
    bench::Session session(o.dir);
    session.Open();
    session.SetDates("", "");
    // the start-up's peak holds the logins' password hashing; the load is measured from here
    startPeak = bench::PeakResidentKb();
    reset = bench::ResetPeakResident();
    atStart = bench::PeakResidentKb();
    RowCounter counter(session.Driver(), rows, [&] { atLastRow = bench::PeakResidentKb(); });
    session.PressF9();
    atEnd = bench::PeakResidentKb();
  }
  std::printf("  %7d notes, %7lld listed: start-up peak %6ld kB; from a resident %6ld kB, peak while writing the list "
              "%6ld kB (+%ld)%s, with the page shown %6ld kB; the sqlite3 tool's peak at most %ld kB\n",
              o.notes, static_cast<long long>(rows), startPeak, atStart, atLastRow, atLastRow - atStart,
              reset ? "" : " (peak not reset)", atEnd, std::max(tool.maxRssKb, beforeStart));
}

// --- "Finalizar" ------------------------------------------------------------------

void finaliseBench(const Options& o) {
  bench::EnsureDemoDatabase(o.dir, o.notes);
  const int runs = o.runs > 0 ? o.runs : 3;
  bench::TempFolder work("zz-bench-finalise");
  const std::string prepared = work.path() + "/prepared.sqlite";
  const std::string runDir = work.path() + "/run";
  std::filesystem::create_directories(runDir);
  bench::CopyFile(mainFile(o.dir), prepared);
  bench::CopyFile(o.dir + "/YF_QMWMNFINXRCT.sqlite", runDir + "/YF_QMWMNFINXRCT.sqlite");
  // every listed note open, so that the action walks all of them
  bench::ExecSql(prepared, "UPDATE V_MV_CPTE SET BLOQUEADA = 0, FINALIZADA = 0 WHERE TC = 'NP'");
  const int64_t rows = bench::CountListRows(prepared, "", "");

  // the tool's script: the same single-note statement per listed note
  const std::string script = work.path() + "/updates.sql";
  {
    bench::TempFolder ids("zz-bench-ids");
    const std::string idFile = ids.path() + "/ids.txt";
    bench::RunProgram({"sqlite3", "-batch", "-noheader", "-list", prepared,
                       "SELECT IDCOMPROBANTE FROM V_MV_CPTE WHERE TC = 'NP' AND NOT IDCOMPROBANTE LIKE '9990%' "
                       "AND CUENTA <> (SELECT Valor FROM TA_CONFIGURACION WHERE Clave = 'CUENTACTRODIST');"},
                      idFile);
    std::ifstream in(idFile);
    std::ofstream sql(script);
    std::string id;
    while (std::getline(in, id))
      sql << "UPDATE V_MV_CPTE SET BLOQUEADA = 1,FINALIZADA=1 WHERE TC = 'NP' AND IDCOMPROBANTE = '" << id
          << "';\n";
  }

  const std::string runFile = mainFile(runDir);
  auto finalised = [&] {
    bench::TempFolder t("zz-bench-count");
    bench::RunProgram({"sqlite3", "-batch", runFile,
                       "SELECT count(*) FROM V_MV_CPTE WHERE TC = 'NP' AND FINALIZADA = 1 AND BLOQUEADA = 1;"},
                      t.path() + "/n");
    std::ifstream in(t.path() + "/n");
    int64_t n = 0;
    in >> n;
    return n;
  };

  std::vector<double> walk, total, tool, walkCpu, toolCpu;
  auto runWindow = [&] {
    bench::CopyFile(prepared, runFile);
    bench::Session session(runDir);
    blocking::FrmBloqueoOC& w = session.Open();
    session.SetDates("", "");
    session.Driver().Click(w.chkForzar);
    if (w.chkForzar.Value() != ui::vbChecked) throw std::runtime_error("Bloquear y Finalizar is not ticked");
    double walked = 0, walkedCpu = 0;
    const double start = NowSeconds(), startCpu = bench::CpuSeconds();
    RowCounter counter(session.Driver(), rows, [&] { walked = NowSeconds(), walkedCpu = bench::CpuSeconds(); });
    session.Driver().Click(w.CmdBloquear);
    const double end = NowSeconds();
    if (walked == 0) walked = end, walkedCpu = bench::CpuSeconds();
    walk.push_back(walked - start);
    walkCpu.push_back(walkedCpu - startCpu);
    total.push_back(end - start);
    if (!session.Driver().Prompts().empty()) throw std::runtime_error("the action showed a message");
  };
  auto runTool = [&] {
    bench::CopyFile(prepared, runFile);
    const ChildRun r = bench::RunProgram({"sqlite3", "-batch", runFile}, "/dev/null", script);
    if (r.status != 0) throw std::runtime_error("sqlite3 failed");
    tool.push_back(r.seconds);
    toolCpu.push_back(r.cpuSeconds);
  };
  std::printf("Finalizar with \"Bloquear y Finalizar\", %lld listed notes, %d rounds (median)\n",
              static_cast<long long>(rows), runs);
  for (int i = 0; i < runs; ++i) {
    if (i % 2 == 0) runWindow(), runTool();
    else runTool(), runWindow();
  }
  runWindow();
  const int64_t afterWindow = finalised();
  runTool();
  const int64_t afterTool = finalised();
  walk.pop_back(), total.pop_back(), tool.pop_back(), walkCpu.pop_back(), toolCpu.pop_back();

  const double a = Median(walk), t = Median(total), b = Median(tool);
  std::printf("  window: notes walked and updated %s (%.0f notes/s), with the list shown again %s\n", ms(a).c_str(),
              static_cast<double>(rows) / a, ms(t).c_str());
  std::printf("  sqlite3, %lld single-note UPDATEs in autocommit %s (%.0f notes/s)\n", static_cast<long long>(rows),
              ms(b).c_str(), static_cast<double>(rows) / b);
  std::printf("  ratio window/tool: %s (goal <= 1.30x); with the list shown again: %s\n", ratio(a, b).c_str(),
              ratio(t, b).c_str());
  std::printf("  processor time: window %s, tool %s\n", ms(Median(walkCpu)).c_str(), ms(Median(toolCpu)).c_str());
  std::printf("  notes finalised: window %lld, tool %lld\n", static_cast<long long>(afterWindow),
              static_cast<long long>(afterTool));
}

// --- Start-up ---------------------------------------------------------------------

// The child: starts the program, and writes to the pipe once the window is ready.
void startupChild(const Options& o) {
  const double start = NowSeconds();
  bench::Session session(o.dir);
  session.Open();
  const double ready = NowSeconds();
  const std::string text = std::to_string(ready - start) + "\n";
  if (write(o.fd, text.data(), text.size()) < 0) std::exit(2);
  close(o.fd);
}

void startupBench(const Options& o) {
  const int runs = o.runs > 0 ? o.runs : 20;
  bench::EnsureDemoDatabase(o.dir, o.notes);
  std::vector<double> processToReady, inProcess;
  for (int i = 0; i < runs; ++i) {
    int fds[2];
    if (pipe(fds) != 0) throw std::runtime_error("pipe");
    const double start = NowSeconds();
    pid_t pid = fork();
    if (pid == 0) {
      close(fds[0]);
      const std::string fd = std::to_string(fds[1]);
      execl(bench::SelfPath().c_str(), "main_road_bench", "startup-child", "--dir", o.dir.c_str(), "--fd",
            fd.c_str(), static_cast<char*>(nullptr));
      _exit(127);
    }
    close(fds[1]);
    char buffer[64] = {};
    const ssize_t n = read(fds[0], buffer, sizeof buffer - 1);
    const double ready = NowSeconds();
    close(fds[0]);
    int status = 0;
    waitpid(pid, &status, 0);
    if (n <= 0 || !WIFEXITED(status) || WEXITSTATUS(status) != 0) throw std::runtime_error("start-up failed");
    processToReady.push_back(ready - start);
    inProcess.push_back(std::stod(buffer));
  }
  std::printf("Start-up to a window ready for F9, %d runs (median): from process start %s, in the program %s\n", runs,
              ms(Median(processToReady)).c_str(), ms(Median(inProcess)).c_str());
}

}  // namespace

int main(int argc, char** argv) {
  try {
    const Options o = parse(argc, argv);
    if (o.command == "list") listBench(o);
    else if (o.command == "memory") memoryBench(o);
    else if (o.command == "finalise") finaliseBench(o);
    else if (o.command == "startup") startupBench(o);
    else if (o.command == "startup-child") startupChild(o);
    else throw std::invalid_argument("unknown part " + o.command);
    std::fflush(stdout);
    return 0;
  } catch (const std::exception& e) {
    std::fprintf(stderr, "main_road_bench: %s\n", e.what());
    return 1;
  } catch (const ui::FatalSignal& e) {
    std::fprintf(stderr, "main_road_bench: %s\n", e.what());
    return 1;
  }
}
