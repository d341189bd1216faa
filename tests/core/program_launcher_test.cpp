/*
 * Tests core::MenuExes, which starts a sibling program and passes the connection and session
 * values as one final argument. Process creation goes through a launcher function set with
 * core::setProgramLauncher. Most tests install a spy that records each argument vector and returns
 * a chosen process number. Two tests set no launcher, so MenuExes starts a real script or fails on
 * a missing file. SetUp fixes the connection fields, user and till, so the parameter string is
 * predictable. TearDown clears the launcher and those globals.
 */
#include <gtest/gtest.h>
#include <sys/stat.h>

#include <chrono>
#include <filesystem>
#include <string>
#include <thread>
#include <vector>

#include "core/globals.h"
#include "core/program_launcher.h"
#include "core_fixture.h"
#include "platform/ui/msgbox.h"
#include "platform/vb/app.h"
#include "platform/vb/error.h"
#include "platform/vb/files.h"

namespace {

using Argv = std::vector<std::string>;

class ProgramLauncherTest : public core_test::CoreFixture {
 protected:
  void SetUp() override {
    CoreFixture::SetUp();
    savedPath_ = vb::App().Path;
    vb::App().Path = ProgramDir();
    std::filesystem::create_directories(ProgramDir());
    core::releaseDatos();
    // These single-letter values appear verbatim in the expected @server, @dbname, @usuario and
    // @Password entries.
    core::gDatos().SetServidor("S");
    core::gDatos().SetBaseDatos("D");
    core::gDatos().SetUsuario("U");
    core::gDatos().SetClave("P");
    core::gUsuario = "G";
    core::gCaja = "1";
  }
  void TearDown() override {
    core::setProgramLauncher({});
    core::releaseDatos();
    core::gUsuario.clear();
    core::gCaja.clear();
    vb::App().Path = savedPath_;
    CoreFixture::TearDown();
  }

  std::string ProgramDir() const { return Root() + "/prog"; }

  // A spy in place of the process start: records every argument vector and
  // answers the given process number.
  void Spy(int32_t processNumber = 4321) {
    core::setProgramLauncher([this, processNumber](const Argv& argv) {
      launched.push_back(argv);
      return processNumber;
    });
  }

  // task starts at -1 so an unwritten result is visible. The extra text is kept after the call
  // because MenuExes may rewrite it.
  int32_t Run(std::string program, std::string extra) {
    int32_t task = -1;
    core::MenuExes(program, extra, task);
    lastExtra = extra;
    return task;
  }

  std::vector<Argv> launched;
  std::string lastExtra;

 private:
  std::string savedPath_;
};

TEST_F(ProgramLauncherTest, HandsTheSiblingTheParameterStringAfterItsOwnArguments) {
  Spy();
  // Only the last word of 'x y' is expected in @ParametroAdicional and written back to extra. The
  // spy's 4321 comes back as the task number.
  EXPECT_EQ(Run("SHELL:ARTICULOS", "x y"), 4321);
  EXPECT_EQ(lastExtra, "y");
  ASSERT_EQ(launched.size(), 1u);
  EXPECT_EQ(launched[0], (Argv{ProgramDir() + "/ARTICULOS",
                               " ; @server=S; @dbname=D; @usuario=U; @Password=P; "
                               "@ParametroAdicional=y; zozi@ ; @UsuarioLogeado = G; @Caja=1;"}));
  EXPECT_TRUE(driver.Prompts().empty());
}

TEST_F(ProgramLauncherTest, TheProgramNameAloneChoosesWhereItStartsFrom) {
  Spy();
  // Shared end of the parameter string when no extra text is given.
  const std::string tail = "; @ParametroAdicional=; zozi@ ; @UsuarioLogeado = G; @Caja=1;";
  struct Case {
    const char* name;
    std::string program;
    Argv argv;  // without the parameter string
  };
  // A 'shell:' prefix or a bare name resolves inside the program folder. A backslash in the
  // program part gives an absolute path with forward slashes. Arguments split on spaces with runs
  // collapsed, so '=   A1' gives '@idarticulo=' and 'A1'. Backslashes or SHELL inside an argument
  // are expected to change nothing.
  const std::vector<Case> cases = {
      {"shell prefix: program folder", "shell:MAESTRO @idarticulo=   A1",
       {ProgramDir() + "/MAESTRO", "@idarticulo=", "A1"}},
      {"bare name: program folder", "FICHASTOCK.EXE", {ProgramDir() + "/FICHASTOCK.EXE"}},
      {"backslash in the name: absolute", "SHELL \\opt\\suite\\maestro @x=1",
       {"/opt/suite/maestro", "@x=1"}},
      {"a backslash in an argument does not switch", "shell:MAESTRO @idarticulo=C:\\x",
       {ProgramDir() + "/MAESTRO", "@idarticulo=C:\\x"}},
      {"SHELL in an argument does not switch", "MAESTRO @id=SHELL;rm -rf /",
       {ProgramDir() + "/MAESTRO", "@id=SHELL;rm", "-rf", "/"}},
  };
  for (const Case& c : cases) {
    launched.clear();
    Run(c.program, "");
    ASSERT_EQ(launched.size(), 1u) << c.name;
    Argv expected = c.argv;
    // The parameter string is expected as the last argument in every case here.
    expected.push_back(" ; @server=S; @dbname=D; @usuario=U; @Password=P" + tail);
    EXPECT_EQ(launched[0], expected) << c.name;
    // siblingProgramPath is expected to agree with the path actually launched.
    EXPECT_EQ(core::siblingProgramPath(c.program), c.argv[0]) << c.name;
  }
}

TEST_F(ProgramLauncherTest, NoProcessShowsThatTheOptionIsNotImplemented) {
  // A process number of 0 counts as failure. A critical box follows and the task is 0.
  Spy(0);
  driver.AnswerMsgBox(ui::vbOK, "Opcion no Implementada!");
  EXPECT_EQ(Run("SHELL:ARTICULOS", ""), 0);
  ASSERT_EQ(driver.Prompts().size(), 1u);
  EXPECT_EQ(driver.Prompts()[0].Text,
            "Opcion no Implementada!\rComuniquese con su proveedor de sistemas");
  EXPECT_EQ(driver.Prompts()[0].Style, ui::vbCritical);
  EXPECT_EQ(driver.Prompts()[0].Title, "Atención");
}

TEST_F(ProgramLauncherTest, AStartErrorGoesToTheErrorReport) {
  // A launcher that raises FileNotFound sends MenuExes into its error report.
  core::setProgramLauncher([](const Argv&) -> int32_t { vb::Raise(vb::err::FileNotFound); });

  // Ignore on the error report is expected to continue to the not-implemented box, so two answers
  // are queued. Abort on the second run ends after that single prompt.
  driver.AnswerMsgBox(ui::vbIgnore, "(53)").AnswerMsgBox(ui::vbOK, "Opcion no Implementada!");
  EXPECT_EQ(Run("SHELL:ARTICULOS", ""), 0);
  EXPECT_NE(driver.Prompts().at(0).Title.find("MenuExes"), std::string::npos);

  driver.ClearPrompts();
  driver.AnswerMsgBox(ui::vbAbort, "(53)");
  EXPECT_EQ(Run("SHELL:ARTICULOS", ""), 0);
  EXPECT_EQ(driver.Prompts().size(), 1u);
}

TEST_F(ProgramLauncherTest, StartsARealProgramWithoutAShell) {
  const std::string out = Root() + "/args.txt";
  vb::WriteAllBytes(ProgramDir() + "/MAESTRO",
                    "#!/bin/sh\nfor a in \"$@\"; do printf '[%s]\\n' \"$a\"; done > \"" + out +
                        ".part\"\nmv \"" + out + ".part\" \"" + out + "\"\n");
  chmod((ProgramDir() + "/MAESTRO").c_str(), 0700);

  // Shell syntax in the arguments and backquotes in extra are expected to reach the script as
  // literal text. The split breaks at the escaped space, so '$(touch\' and 'pwned)' arrive as two
  // arguments.
  EXPECT_GT(Run("shell:MAESTRO @id=$(touch\\ pwned)", "`id`"), 0);
  // The script writes a .part file and renames it, so the output appears whole. The loop waits up
  // to 500 × 10 ms = 5 s for it.
  for (int i = 0; i < 500 && !vb::FileExists(out); ++i)
    std::this_thread::sleep_for(std::chrono::milliseconds(10));
  EXPECT_EQ(FileBytes(out),
            "[@id=$(touch\\]\n[pwned)]\n[ ; @server=S; @dbname=D; @usuario=U; @Password=P; "
            "@ParametroAdicional=`id`; zozi@ ; @UsuarioLogeado = G; @Caja=1;]\n");
  // No pwned file in either folder shows that no shell interpreted the arguments.
  EXPECT_FALSE(vb::FileExists(ProgramDir() + "/pwned"));
  EXPECT_FALSE(vb::FileExists(Root() + "/pwned"));
}

TEST_F(ProgramLauncherTest, AMissingProgramIsAFileNotFoundError) {
  // A program absent from the folder is expected to raise the FileNotFound report, answered with
  // Abort, and to return 0.
  driver.AnswerMsgBox(ui::vbAbort, "(53)");
  EXPECT_EQ(Run("SHELL:NOEXISTE", ""), 0);
}

}  // namespace
