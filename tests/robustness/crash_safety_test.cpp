// A bulk "Finalizar" killed at random moments: the database stays sound and
// every note is either as it was or finalised, never half-written.

#include <gtest/gtest.h>
#include <signal.h>
#include <sys/wait.h>
#include <unistd.h>

#include <algorithm>
#include <chrono>
#include <filesystem>
#include <iostream>
#include <random>
#include <string>
#include <thread>
#include <vector>

#include "blocking/FrmBloqueoOC.h"
#include "platform/ui/msgbox.h"
#include "robustness/process_fixture.h"

namespace {

using blocking::FrmBloqueoOC;

class CrashSafety : public robustness_test::ProcessFixture {};

TEST_F(CrashSafety, AKilledBulkFinaliseLeavesEveryNoteWhole) {
  constexpr int kNotes = 1000;
  // The run count comes from ZZ_CRASH_RUNS, defaulting to 20, and every kill point comes from a
  // generator seeded by Seed().
  const int runs = EnvNumber("ZZ_CRASH_RUNS", 20);
  std::mt19937_64 random(Seed());
  AddOpenNotes(DbFile(), kNotes);
  // The database with its 1000 open notes is copied once so that every run starts from the same
  // state.
  const std::string prepared = Folder() + "/prepared.sqlite";
  std::filesystem::copy_file(DbFile(), prepared);
  // All observations joined in id order. Every run, killed or not, must leave this exact text.
  const std::string kObservations =
      "SELECT group_concat(OBSERVACIONES, '|') FROM (SELECT OBSERVACIONES FROM V_MV_CPTE ORDER BY IDCOMPROBANTE)";
  const std::vector<std::string> observations = Rows(DbFile(), kObservations);

  int cutMidway = 0;
  std::string history;
  for (int run = 0; run < runs; ++run) {
    std::filesystem::copy_file(prepared, DbFile(), std::filesystem::copy_options::overwrite_existing);
    // The journal is removed as well, so a journal left by the previous killed run is not rolled
    // back into the fresh copy.
    std::filesystem::remove(DbFile() + "-journal");
    // the kill follows the given number of turns of the child's event loop:
    // one per note walked, then one per row of the list shown again
    const int killAfter = std::uniform_int_distribution<int>(1, kNotes + 50)(random);
    // The pause, in microseconds, after the chosen turn moves the kill to different points inside
    // that step.
    const int pause = std::uniform_int_distribution<int>(0, 300)(random);

    int fds[2];
    ASSERT_EQ(pipe(fds), 0);
    // In the child, forced finalisation is checked and one handler is queued per expected
    // event-loop turn, each writing one byte to the pipe. The bulk click then runs, and any prompt
    // makes the child throw.
    const pid_t pid = Child(fds[1], fds[0], [&] {
      FrmBloqueoOC& w = OpenWindow();
      w.chkForzar.SetValue(ui::vbChecked);
      for (int i = 0; i < 2 * kNotes + 10; ++i)
        driver.DuringDoEvents([&] {
          const char turn = '.';
          if (write(fds[1], &turn, 1) != 1) _exit(4);
        });
      driver.Click(w.CmdBloquear);
      if (!driver.Prompts().empty()) throw std::runtime_error(ui::headless::Describe(driver.Prompts().front()));
    });
    // The parent closes its write end so that read returns 0 once the child exits.
    close(fds[1]);
    int turns = 0;
    bool ended = false;
    char buffer[512];
    while (turns < killAfter) {
      // Reading at most the turns still missing stops the count exactly at killAfter. End of pipe
      // means the child finished first and is not killed.
      const ssize_t n = read(fds[0], buffer, std::min<size_t>(sizeof buffer, killAfter - turns));
      if (n <= 0) {
        ended = true;
        break;
      }
      turns += static_cast<int>(n);
    }
    if (!ended) {
      std::this_thread::sleep_for(std::chrono::microseconds(pause));
      kill(pid, SIGKILL);
    }
    close(fds[0]);
    int status = 0;
    waitpid(pid, &status, 0);
    // A child that exited on its own must have succeeded. A killed child reports a signal and is
    // not checked here.
    if (WIFEXITED(status)) {
      EXPECT_EQ(WEXITSTATUS(status), 0) << "the child failed before the kill";
    }

    SCOPED_TRACE("run " + std::to_string(run) + ", killed after " + std::to_string(killAfter) + " turns");
    EXPECT_EQ(Rows(DbFile(), "PRAGMA integrity_check"), std::vector<std::string>{"ok"});
    EXPECT_EQ(Rows(DbFile(), "SELECT count(*) FROM V_MV_CPTE WHERE TC = 'NP'")[0], std::to_string(kNotes));
    // Every note is either untouched, or both blocked and finalised. A note with only one of the
    // two flags means the kill split its update.
    EXPECT_EQ(Rows(DbFile(), "SELECT count(*) FROM V_MV_CPTE WHERE NOT ((BLOQUEADA = 0 AND FINALIZADA = 0) OR "
                             "(BLOQUEADA = 1 AND FINALIZADA = 1))")[0],
              "0");
    EXPECT_EQ(Rows(DbFile(), kObservations), observations);
    const int finalised = std::stoi(Rows(DbFile(), "SELECT count(*) FROM V_MV_CPTE WHERE FINALIZADA = 1")[0]);
    // A partial count shows the kill landed mid-way. Such runs are counted and printed, not
    // required.
    if (finalised > 0 && finalised < kNotes) ++cutMidway;
    history += " " + std::to_string(killAfter) + ":" + std::to_string(finalised);
  }
  std::cout << "[ kills    ] turns:notes finalised" << history << " (" << cutMidway << " of " << runs
            << " cut mid-way)" << std::endl;
}

}  // namespace
