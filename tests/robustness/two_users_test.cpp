// Two users blocking and unblocking notes in the same database at once: no
// update is lost, no note is left half of one user's and half of the other's,
// and a database the other keeps busy is waited for instead of failing.

#include <gtest/gtest.h>
#include <sys/wait.h>
#include <unistd.h>

#include <chrono>
#include <cstdio>
#include <map>
#include <random>
#include <sstream>
#include <string>
#include <thread>
#include <vector>

#include "blocking/FrmBloqueoOC.h"
#include "platform/db/sqlite_connection.h"
#include "platform/ui/msgbox.h"
#include "robustness/process_fixture.h"

namespace {

using blocking::FrmBloqueoOC;

std::string noteId(int i) {
  char id[16];
  std::snprintf(id, sizeof id, "0001%08dA", i);
  return id;
}

void writeAll(int fd, const std::string& text) {
  for (size_t at = 0; at < text.size();) {
    const ssize_t n = write(fd, text.data() + at, text.size() - at);
    if (n <= 0) _exit(4);
    at += static_cast<size_t>(n);
  }
}

std::string readAll(int fd) {
  std::string text;
  char buffer[4096];
  for (ssize_t n; (n = read(fd, buffer, sizeof buffer)) > 0;) text.append(buffer, static_cast<size_t>(n));
  return text;
}

class TwoUsers : public robustness_test::ProcessFixture {
 protected:
  // Toggles the note through its link as a user does, answering yes and
  // giving the comment; the state it leaves, as NoteState shows it.
  std::string Toggle(FrmBloqueoOC& w, const std::string& id, const std::string& comment) {
    driver.ClearPrompts();
    driver.AnswerMsgBox(ui::vbYes, "bloquear la NP " + id);
    driver.AnswerInputBox(comment);
    driver.ClickLink(w.wbExplorer, "_BLOQUEAR_NP_CpteOrigen_" + id + "@0");
    if (driver.Prompts().size() != 2 || driver.PendingSteps() != 0)
      throw std::runtime_error("the toggle of " + id + " did not ask as it should");
    const bool unblocked = driver.Prompts()[0].Text.find("desbloquear") != std::string::npos;
    return unblocked ? "0|0|\r\ntester:" + comment : "1|0|tester:" + comment;
  }
};

TEST_F(TwoUsers, BlockingAtOnceLosesNoUpdate) {
  const int seconds = EnvNumber("ZZ_TWO_USERS_SECONDS", 2);
  const uint64_t seed = Seed();
  // notes 1-10 are the first user's, 11-20 the second's, 21-30 both users'
  AddOpenNotes(DbFile(), 30);

  struct User {
    pid_t pid = 0;
    int readEnd = -1;
  };
  std::vector<User> users(2);
  for (int u = 0; u < 2; ++u) {
    int fds[2];
    ASSERT_EQ(pipe(fds), 0);
    users[u].readEnd = fds[0];
    users[u].pid = Child(fds[1], fds[0], [&, u] {
      std::mt19937_64 random(seed + u);
      FrmBloqueoOC& w = OpenWindow();
      std::map<std::string, std::string> own;
      const auto end = std::chrono::steady_clock::now() + std::chrono::seconds(seconds);
      int toggles = 0;
      while (std::chrono::steady_clock::now() < end) {
        const bool shared = random() % 2 == 0;
        const int note = shared ? 21 + static_cast<int>(random() % 10) : 10 * u + 1 + static_cast<int>(random() % 10);
        const std::string id = noteId(note);
        const std::string comment = "u" + std::to_string(u + 1) + "-" + std::to_string(++toggles);
        const std::string state = Toggle(w, id, comment);
        if (!shared) own[id] = state;
      }
      std::string report = "toggles " + std::to_string(toggles) + "\n";
      for (const auto& [id, state] : own) report += id + "=" + state + "\x1f";
      writeAll(fds[1], report);
    });
    close(fds[1]);
  }

  // both users are waited for before anything is checked: the files go with the test
  std::vector<std::string> reports(2);
  std::vector<int> statuses(2);
  for (int u = 0; u < 2; ++u) {
    reports[u] = readAll(users[u].readEnd);
    close(users[u].readEnd);
    waitpid(users[u].pid, &statuses[u], 0);
  }
  std::map<std::string, std::string> expected;
  for (int u = 0; u < 2; ++u) {
    ASSERT_TRUE(WIFEXITED(statuses[u]) && WEXITSTATUS(statuses[u]) == 0) << "user " << u + 1 << " failed";
    std::istringstream in(reports[u]);
    std::string word;
    int toggles = 0;
    in >> word >> toggles;
    EXPECT_GT(toggles, 0) << "user " << u + 1;
    std::cout << "[ user " << u + 1 << "   ] " << toggles << " toggles in " << seconds << " s" << std::endl;
    std::string entry;
    std::getline(in, entry);
    while (std::getline(in, entry, '\x1f')) {
      const size_t eq = entry.find('=');
      expected[entry.substr(0, eq)] = entry.substr(eq + 1);
    }
  }

  EXPECT_EQ(Rows(DbFile(), "PRAGMA integrity_check"), std::vector<std::string>{"ok"});
  // each user's own notes end as that user's last toggle left them
  for (const auto& [id, state] : expected) {
    const std::vector<std::string> rows = Rows(
        DbFile(), "SELECT BLOQUEADA, FINALIZADA, OBSERVACIONES FROM V_MV_CPTE WHERE IDCOMPROBANTE = '" + id + "'");
    EXPECT_EQ(rows, std::vector<std::string>{state}) << id;
  }
  // a shared note holds one whole toggle of one user: the block value and
  // the comment written by the same statement
  for (const std::string& row : Rows(DbFile(), "SELECT BLOQUEADA || '|' || OBSERVACIONES FROM V_MV_CPTE WHERE "
                                               "IDCOMPROBANTE > '000100000020A'")) {
    const bool wholeBlock = row.rfind("1|tester:u", 0) == 0;
    const bool wholeUnblock = row.rfind("0|\r\ntester:u", 0) == 0;
    const bool untouched = row.rfind("0|obs ", 0) == 0;
    EXPECT_TRUE(wholeBlock || wholeUnblock || untouched) << row;
  }
}

TEST_F(TwoUsers, ABusyDatabaseIsWaitedFor) {
  AddOpenNotes(DbFile(), 2);
  int toChild[2], fromChild[2];
  ASSERT_EQ(pipe(toChild), 0);
  ASSERT_EQ(pipe(fromChild), 0);
  // the child starts before this process opens the file, so that it shares
  // nothing of this process's hold on it
  const pid_t pid = Child(fromChild[1], fromChild[0], [&] {
    close(toChild[1]);
    FrmBloqueoOC& w = OpenWindow();
    writeAll(fromChild[1], "r");
    char go = 0;
    if (read(toChild[0], &go, 1) != 1) _exit(5);
    writeAll(fromChild[1], "t");
    Toggle(w, noteId(1), "esperando");
  });
  close(toChild[0]);
  close(fromChild[1]);
  char ready = 0;
  ASSERT_EQ(read(fromChild[0], &ready, 1), 1);

  {
    // the other user holds the database for a while, writing
    db::SqliteConnection other = db::OpenDatabaseFile(DbFile(), false);
    db::ExecuteScript(other, "BEGIN EXCLUSIVE; UPDATE V_MV_CPTE SET NOMBRE = 'OTRO' WHERE IDCOMPROBANTE = '" +
                                 noteId(2) + "'");
    writeAll(toChild[1], "g");
    char toggling = 0;
    ASSERT_EQ(read(fromChild[0], &toggling, 1), 1);
    std::this_thread::sleep_for(std::chrono::milliseconds(300));
    db::ExecuteScript(other, "COMMIT");
  }
  close(toChild[1]);
  close(fromChild[0]);
  int status = 0;
  waitpid(pid, &status, 0);
  ASSERT_TRUE(WIFEXITED(status) && WEXITSTATUS(status) == 0) << "the waiting user failed";
  EXPECT_EQ(Rows(DbFile(), "SELECT BLOQUEADA, OBSERVACIONES FROM V_MV_CPTE WHERE IDCOMPROBANTE = '" + noteId(1) + "'"),
            std::vector<std::string>{"1|tester:esperando"});
  EXPECT_EQ(Rows(DbFile(), "SELECT NOMBRE FROM V_MV_CPTE WHERE IDCOMPROBANTE = '" + noteId(2) + "'"),
            std::vector<std::string>{"OTRO"});
}

}  // namespace
