/*
 * Checks how InitProgram fills the program facts from argv: the folder goes to Path, the file name
 * without ".exe" to EXEName, and the other arguments, joined by single spaces, to Command. Tests
 * may also overwrite these facts. The fixture copies App() before each test and writes it back
 * afterwards, clearing Command, so one test's values don't reach the next.
 */
#include "platform/vb/app.h"

#include <gtest/gtest.h>

#include <filesystem>

namespace {

class AppFacts : public ::testing::Test {
 protected:
  void SetUp() override { saved_ = vb::App(); }
  void TearDown() override {
    vb::App() = saved_;
    vb::SetCommand("");
  }
  vb::AppInfo saved_;
};

TEST_F(AppFacts, InitProgramTakesFolderNameAndCommandLine) {
  // For example, "/opt/suite/bin/KD220VX.exe" gives Path "/opt/suite/bin" and EXEName "KD220VX";
  // the three arguments join to "@server=srv; @dbname= x".
  const char* argv[] = {"/opt/suite/bin/KD220VX.exe", "@server=srv;", "@dbname=", "x"};
  vb::InitProgram(4, argv);
  EXPECT_EQ(vb::App().Path, "/opt/suite/bin");
  EXPECT_EQ(vb::App().EXEName, "KD220VX");
  EXPECT_EQ(vb::Command(), "@server=srv; @dbname= x");
}

TEST_F(AppFacts, ProgramStartedThroughTheSearchPathFindsItsOwnFolder) {
  // A bare name has no folder, so Path comes from /proc/self/exe, the running binary.
  const char* argv[] = {"ventas"};
  vb::InitProgram(1, argv);
  const auto exe = std::filesystem::read_symlink("/proc/self/exe");
  EXPECT_EQ(vb::App().Path, exe.parent_path().string());
  EXPECT_EQ(vb::App().EXEName, "ventas");
  EXPECT_EQ(vb::Command(), "");
}

TEST_F(AppFacts, RelativeFolderBecomesAbsolute) {
  // "./bin/../prog" resolves back to the current directory.
  const char* argv[] = {"./bin/../prog"};
  vb::InitProgram(1, argv);
  EXPECT_EQ(vb::App().Path, std::filesystem::current_path().string());
  EXPECT_EQ(vb::App().EXEName, "prog");
}

TEST_F(AppFacts, TestsMayActAsANamedProgram) {
  vb::App().EXEName = "FACTURA";
  vb::App().HelpFile = "/opt/suite/ayuda.hlp";
  vb::SetCommand("@Caja=1;");
  EXPECT_EQ(vb::App().EXEName, "FACTURA");
  EXPECT_EQ(vb::App().HelpFile, "/opt/suite/ayuda.hlp");
  EXPECT_EQ(vb::Command(), "@Caja=1;");
}

}  // namespace
