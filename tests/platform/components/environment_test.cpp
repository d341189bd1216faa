/*
 * Checks clsEntorno: machine and login names, the per-user work folder, and AbreArchivo, which
 * hands a file to the opener command named by ZIVIZARE_OPEN_COMMAND, with EsperaProcesos waiting
 * for it. The OpenFile fixture replaces that opener with a script so the tests can see the exact
 * arguments it received.
 */
#include <gtest/gtest.h>
#include <pwd.h>
#include <stdlib.h>
#include <sys/stat.h>
#include <unistd.h>

#include <filesystem>
#include <fstream>
#include <sstream>
#include <string>

#include "platform/components/clsEntorno.h"
#include "platform/components/shared_instances.h"
#include "temp_folders.h"

namespace {

using components::clsEntorno;

class Environment : public components_test::TempFolders {};

TEST_F(Environment, NamesComeFromTheMachineAndTheLogin) {
  clsEntorno env;
  char host[256] = {};
  gethostname(host, sizeof host - 1);
  EXPECT_EQ(env.NombreEquipo(), host);
  // The login of the effective user id.
  EXPECT_EQ(env.NombreUsuario(), getpwuid(geteuid())->pw_name);
}

TEST_F(Environment, WorkFolderExistsIsPerUserAndIsNotTheTemporaryFolder) {
  clsEntorno env;
  EXPECT_EQ(env.CarpetaTrabajo(), WorkDir());
  EXPECT_TRUE(std::filesystem::is_directory(WorkDir()));
  struct stat st {};
  ASSERT_EQ(stat(WorkDir().c_str(), &st), 0);
  // The work folder has no group or other permission bits.
  EXPECT_EQ(st.st_mode & 077, 0u);

  // Even when the data folder is the temporary folder, the two differ.
  const char* savedTemp = getenv("TEMP");
  const std::string saved = savedTemp ? savedTemp : "";
  // TEMP is process-wide, so its old value is restored below; a failed EXPECT does not stop the
  // test before that.
  setenv("TEMP", WorkDir().c_str(), 1);
  // The work folder becomes a subfolder, so it is never the temporary folder itself.
  EXPECT_EQ(env.CarpetaTrabajo(), WorkDir() + "/zivizare");
  if (savedTemp) {
    setenv("TEMP", saved.c_str(), 1);
  } else {
    unsetenv("TEMP");
  }
}

// The opener is replaced by a script that writes each argument it got on a line.
class OpenFile : public Environment {
 protected:
  void SetUp() override {
    Environment::SetUp();
    opener_ = Root() + "/opener.sh";
    std::ofstream(opener_) << "#!/bin/sh\nfor a in \"$@\"; do printf '%s\\n' \"$a\"; done > \""
                           << Root() << "/opened.txt\"\n";
    // Owner-only execute permission so the component can run the script.
    chmod(opener_.c_str(), 0700);
    setenv("ZIVIZARE_OPEN_COMMAND", opener_.c_str(), 1);
  }
  void TearDown() override {
    // Unset before the base teardown so no later test launches this script.
    unsetenv("ZIVIZARE_OPEN_COMMAND");
    Environment::TearDown();
  }
  std::string Opened() const {
    std::ifstream in(Root() + "/opened.txt");
    std::stringstream ss;
    ss << in.rdbuf();
    return ss.str();
  }
  std::string opener_;
};

TEST_F(OpenFile, TheFileIsOneArgumentAndNeverACommand) {
  const std::string old = std::filesystem::current_path();
  // Working from Root, any command run from the name would leave its file where the loop below
  // looks.
  std::filesystem::current_path(Root());
  const std::string hostile = Root() + "/a b;touch pwned;$(touch pwned2)`touch pwned3`.txt";
  std::ofstream(hostile) << "x";
  clsEntorno env;
  // The surrounding quotes are removed and the name reaches the opener as one argument; 33 is the
  // result expected for a file that was opened, against 2 for a missing one.
  EXPECT_EQ(env.AbreArchivo(0, "", "\"" + hostile + "\"", "", "", 6), 33);
  // Waits for the launched opener so opened.txt is complete before it is read.
  env.EsperaProcesos();
  std::filesystem::current_path(old);
  EXPECT_EQ(Opened(), hostile + "\n");
  for (const char* name : {"pwned", "pwned2", "pwned3"}) {
    EXPECT_FALSE(std::filesystem::exists(Root() + "/" + name)) << name;
  }
}

TEST_F(OpenFile, ANameLikeAnOptionIsPassedAsAPath) {
  const std::string old = std::filesystem::current_path();
  std::filesystem::current_path(Root());
  std::ofstream("--help") << "x";
  clsEntorno env;
  EXPECT_EQ(env.AbreArchivo(0, "", "--help"), 33);
  env.EsperaProcesos();
  std::filesystem::current_path(old);
  // The relative name gets a ./ prefix so the opener cannot read it as an option.
  EXPECT_EQ(Opened(), "./--help\n");
}

TEST_F(OpenFile, AMissingFileIsNotOpened) {
  clsEntorno env;
  EXPECT_EQ(env.AbreArchivo(0, "", Root() + "/no.pdf"), 2);
  env.EsperaProcesos();
  // The opener never ran, since its output file was not created.
  EXPECT_FALSE(std::filesystem::exists(Root() + "/opened.txt"));
}

}  // namespace
