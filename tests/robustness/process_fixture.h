#pragma once

#include <gtest/gtest.h>
#include <signal.h>
#include <stdlib.h>
#include <sys/wait.h>
#include <unistd.h>

#include <cstdint>
#include <filesystem>
#include <functional>
#include <iostream>
#include <random>
#include <string>

#include "robustness/robustness_fixture.h"

namespace robustness_test {

// The window's database files in a folder of their own, for tests that run
// the program in child processes. The folder lives in memory when the machine
// has /dev/shm: a killed process leaves its writes in the page cache either
// way, and the statements need not wait for the disk.
class ProcessFixture : public RobustnessFixture {
 protected:
  void SetUp() override {
    RobustnessFixture::SetUp();
    std::error_code ec;
    const bool memory = std::filesystem::is_directory("/dev/shm", ec);
    std::string pattern = std::string(memory ? "/dev/shm" : Root().c_str()) + "/zz-robust-XXXXXX";
    ASSERT_NE(mkdtemp(pattern.data()), nullptr);
    folder_ = pattern;
    for (const char* name : {"SUITE", "YF_QMWMNFINXRCT"})
      std::filesystem::copy_file(DbDir() + "/" + name + ".sqlite", folder_ + "/" + name + ".sqlite");
    env_.Set("ZZ_DATA_DIR", folder_);
  }

  void TearDown() override {
    std::error_code ec;
    std::filesystem::remove_all(folder_, ec);
    RobustnessFixture::TearDown();
  }

  std::string DbFile() const { return folder_ + "/SUITE.sqlite"; }
  const std::string& Folder() const { return folder_; }

  // n open order notes "0001" + 8 digits + "A", one day and one account, each
  // with its own observation "obs <i>".
  void AddOpenNotes(const std::string& file, int n) {
    Exec(file, "WITH RECURSIVE n(i) AS (SELECT 1 UNION ALL SELECT i + 1 FROM n WHERE i < " + std::to_string(n) +
                   ") INSERT INTO V_MV_CPTE (TC, IDCOMPROBANTE, FECHA, CUENTA, NOMBRE, IMPORTE, BLOQUEADA, "
                   "FINALIZADA, OBSERVACIONES) SELECT 'NP', printf('0001%08dA', i), '2024-03-01 00:00:00', "
                   "'1.1.01', 'CLIENTE ' || i, i, 0, 0, 'obs ' || i FROM n");
  }

  // The seed of a randomised test: ZZ_ROBUST_SEED when given, else a fresh
  // one. Printed, so that a failure can be run again.
  static uint64_t Seed() {
    const char* given = getenv("ZZ_ROBUST_SEED");
    const uint64_t seed = given ? std::stoull(given) : std::random_device{}();
    std::cout << "[ seed     ] ZZ_ROBUST_SEED=" << seed << std::endl;
    ::testing::Test::RecordProperty("seed", std::to_string(seed));
    return seed;
  }

  // A whole number from the environment, or the default.
  static int EnvNumber(const char* name, int fallback) {
    const char* value = getenv(name);
    return value && *value ? std::stoi(value) : fallback;
  }

  // Runs body in a child process that shares nothing open with this one but
  // the pipe it writes to. The child ends with 0 when body returns, 3 when
  // it throws (its message on stderr).
  static pid_t Child(int writeEnd, int readEnd, const std::function<void()>& body) {
    const pid_t pid = fork();
    if (pid != 0) return pid;
    close(readEnd);
    int status = 0;
    try {
      body();
    } catch (const std::exception& e) {
      std::cerr << "child " << getpid() << ": " << e.what() << std::endl;
      status = 3;
    } catch (const ui::FatalSignal& e) {
      std::cerr << "child " << getpid() << ": " << e.what() << std::endl;
      status = 3;
    }
    close(writeEnd);
    _exit(status);
  }

 private:
  std::string folder_;
};

}  // namespace robustness_test
