#pragma once

#include <gtest/gtest.h>
#include <sqlite3.h>
#include <stdlib.h>

#include <algorithm>
#include <cstdlib>

#include <filesystem>
#include <map>
#include <vector>
#include <optional>
#include <string>

#include "core/globals.h"
#include "platform/components/shared_instances.h"
#include "platform/components/user_folders.h"
#include "platform/db/clsDatos.h"
#include "platform/db/login.h"
#include "support/fast_logins.h"
#include "platform/db/sqlite_connection.h"
#include "platform/ui/headless/driver.h"
#include "platform/vb/date.h"
#include "platform/vb/files.h"
#include "platform/vb/regional.h"

namespace core_test {

// Sets an environment variable for the test's life (nullopt unsets it) and
// puts the old value back.
class EnvGuard {
 public:
  ~EnvGuard() {
    for (const auto& [name, value] : saved_) {
      if (value)
        setenv(name.c_str(), value->c_str(), 1);
      else
        unsetenv(name.c_str());
    }
  }
  void Set(const std::string& name, const std::optional<std::string>& value) {
    if (!saved_.count(name)) {
      const char* old = getenv(name.c_str());
      saved_[name] = old ? std::optional<std::string>(old) : std::nullopt;
    }
    if (value)
      setenv(name.c_str(), value->c_str(), 1);
    else
      unsetenv(name.c_str());
  }

 private:
  std::map<std::string, std::optional<std::string>> saved_;
};

// Folders in a fresh temporary directory (work folder, TEMP/TMP), a fixed
// clock, the Argentine regional settings and the headless backend, whose
// script every prompt must match.
class CoreFixture : public ::testing::Test {
 protected:
  void SetUp() override {
    char pattern[] = "/tmp/zz-core-XXXXXX";
    root_ = mkdtemp(pattern);
    env_.Set("XDG_CONFIG_HOME", root_ + "/config");
    env_.Set("XDG_DATA_HOME", root_ + "/data");
    std::filesystem::create_directories(TmpDir());
    env_.Set("TEMP", TmpDir());
    env_.Set("TMP", TmpDir());
    components::ReleaseSharedInstances();
    vb::SetClock([] { return Clock(); });
  }
  void TearDown() override {
    vb::SetClock({});
    components::ReleaseSharedInstances();
    std::filesystem::remove_all(root_);
    EXPECT_EQ(driver.PendingSteps(), 0u) << "scripted answers left unused";
  }

  // 05/03/2024 14:07:09.
  static vb::Date Clock() {
    return vb::Date(vb::DateSerial(2024, 3, 5).Serial() + vb::TimeSerial(14, 7, 9).Serial());
  }

  std::string TmpDir() const { return root_ + "/tmp"; }
  // The environment component's work folder, under the test's data folder.
  std::string WorkDir() const { return components::WorkFolder(true); }
  const std::string& Root() const { return root_; }

  static std::string FileBytes(const std::string& path) {
    return vb::FileExists(path) ? vb::ReadAllBytes(path) : std::string();
  }

  EnvGuard env_;
  vb::ScopedRegional regional_{vb::RegionalSettings{}};
  ui::headless::Driver driver;

 private:
  std::string root_;
};

// A copy of a database built once per run from the suite's schema, with the
// login "tester"/"secreto". Both databases live in one folder.
inline std::string TemplateDatabaseFolder() {
  static std::string folder = [] {
    char pattern[] = "/tmp/zz-core-template-XXXXXX";
    std::string dir = mkdtemp(pattern);
    const std::filesystem::path schema = std::filesystem::path(ZZ_SOURCE_DIR) / "db" / "schema";
    auto build = [&](const std::string& name, bool statistics) {
      db::SqliteConnection file = db::OpenDatabaseFile(dir + "/" + name + ".sqlite", true);
      std::vector<std::filesystem::path> scripts;
      for (const auto& entry : std::filesystem::directory_iterator(schema))
        if (entry.path().extension() == ".sql" &&
            (entry.path().filename() == "statistics.sql") == statistics)
          scripts.push_back(entry.path());
      std::sort(scripts.begin(), scripts.end());
      for (const auto& script : scripts) db::ExecuteScript(file, vb::ReadAllBytes(script.string()));
      db::ExecuteScript(file,
                        "CREATE TABLE IF NOT EXISTS LOGIN_USUARIOS (USUARIO VARCHAR(50) COLLATE "
                        "NOCASE NOT NULL PRIMARY KEY, HASH VARCHAR(255) NOT NULL)");
      db::SetLogin(file.get(), "tester", "secreto");
    };
    build("SUITE", false);
    build("YF_QMWMNFINXRCT", true);
    std::atexit([] { std::filesystem::remove_all(TemplateDatabaseFolder()); });
    return dir;
  }();
  return folder;
}

// CoreFixture plus a fresh suite database and statistics database, connected
// through gDatos and gDatosEstadisticas.
class CoreDbFixture : public CoreFixture {
 protected:
  void SetUp() override {
    CoreFixture::SetUp();
    std::filesystem::create_directories(DbDir());
    for (const char* name : {"SUITE", "YF_QMWMNFINXRCT"})
      std::filesystem::copy_file(TemplateDatabaseFolder() + "/" + name + ".sqlite",
                                 DbDir() + "/" + name + ".sqlite");
    core::releaseDatos();
    core::releaseDatosEstadisticas();
    Connect(core::gDatos(), "SUITE");
    Connect(core::gDatosEstadisticas(), "YF_QMWMNFINXRCT");
    core::gTablaConfiguracion.clear();
  }
  void TearDown() override {
    core::releaseDatos();
    core::releaseDatosEstadisticas();
    core::gTablaConfiguracion.clear();
    CoreFixture::TearDown();
  }

  std::string DbDir() const { return Root() + "/db"; }
  std::string MainFile() const { return DbDir() + "/SUITE.sqlite"; }
  std::string StatisticsFile() const { return DbDir() + "/YF_QMWMNFINXRCT.sqlite"; }

  void Connect(db::clsDatos& datos, const std::string& name) {
    datos.SetServidor(DbDir());
    datos.SetBaseDatos(name);
    datos.SetUsuario("tester");
    datos.SetClave("secreto");
    bool cancelled = false;
    datos.Conecta(cancelled);
    ASSERT_TRUE(datos.Conectado()) << name;
  }

  // Runs SQLite's own SQL on a file, apart from the system under test.
  static void Exec(const std::string& file, const std::string& sql) {
    db::SqliteConnection connection = db::OpenDatabaseFile(file, false);
    db::ExecuteScript(connection, sql);
  }
  // The rows of a query on a file, each row its columns' texts joined by "|"
  // (NULL written as "<null>").
  static std::vector<std::string> Rows(const std::string& file, const std::string& sql) {
    db::SqliteConnection connection = db::OpenDatabaseFile(file, false);
    std::vector<std::string> rows;
    sqlite3_stmt* stmt = nullptr;
    if (sqlite3_prepare_v2(connection.get(), sql.c_str(), -1, &stmt, nullptr) != SQLITE_OK) {
      ADD_FAILURE() << sqlite3_errmsg(connection.get());
      return rows;
    }
    while (sqlite3_step(stmt) == SQLITE_ROW) {
      std::string row;
      for (int i = 0; i < sqlite3_column_count(stmt); ++i) {
        const unsigned char* text = sqlite3_column_text(stmt, i);
        row += (i ? "|" : "") + (text ? std::string(reinterpret_cast<const char*>(text)) : "<null>");
      }
      rows.push_back(row);
    }
    sqlite3_finalize(stmt);
    return rows;
  }
};

}  // namespace core_test
