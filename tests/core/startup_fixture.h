#pragma once

#include <gtest/gtest.h>

#include <filesystem>
#include <string>

#include "core/Dll_Display.h"
#include "core/Lbf_CtrlDisplay.h"
#include "core/core_fixture.h"
#include "core/globals.h"
#include "core/startup.h"
#include "platform/db/login.h"
#include "support/fast_logins.h"
#include "platform/db/sqlite_connection.h"
#include "platform/ui/screen.h"
#include "platform/vb/app.h"

namespace core_test {

// The fixture's databases with the extra logins the start-up cases use, built
// once per run: hashing a password is slow on purpose.
inline std::string StartupTemplateFolder() {
  static std::string folder = [] {
    char pattern[] = "/tmp/zz-core-startup-XXXXXX";
    std::string dir = mkdtemp(pattern);
    for (const char* name : {"SUITE", "YF_QMWMNFINXRCT"})
      std::filesystem::copy_file(TemplateDatabaseFolder() + "/" + name + ".sqlite",
                                 dir + "/" + name + ".sqlite");
    {
      db::SqliteConnection stats = db::OpenDatabaseFile(dir + "/YF_QMWMNFINXRCT.sqlite", false);
      db::SetLogin(stats.get(), "YF_QMWMNFINXRCT", "YF_QMWMNFINXRCT");
    }
    {
      db::SqliteConnection main = db::OpenDatabaseFile(dir + "/SUITE.sqlite", false);
      db::SetLogin(main.get(), "Tolmexa", "marquel");
      db::SetLogin(main.get(), "SUITE", "x");
      db::SetLogin(main.get(), "O'Brien", "x");
    }
    std::atexit([] { std::filesystem::remove_all(StartupTemplateFolder()); });
    return dir;
  }();
  return folder;
}

// The suite's and the statistics database in the default data folder, with
// nothing connected yet: the program as the suite's menu starts it. The
// statistics database carries the suite's own login for it; the main one also
// the suite's built-in login "Tolmexa", "SUITE" and "O'Brien" (password "x").
// The running program is "zivizare" in a program folder of its own.
class StartupFixture : public CoreDbFixture {
 protected:
  void SetUp() override {
    CoreFixture::SetUp();
    std::filesystem::create_directories(DbDir());
    for (const char* name : {"SUITE", "YF_QMWMNFINXRCT"})
      std::filesystem::copy_file(StartupTemplateFolder() + "/" + name + ".sqlite",
                                 DbDir() + "/" + name + ".sqlite");
    core::releaseDatos();
    core::releaseDatosEstadisticas();
    core::gTablaConfiguracion.clear();
    env_.Set("ZZ_DATA_DIR", DbDir());
    std::filesystem::create_directories(ProgramDir());
    savedApp_ = vb::App();
    vb::App().Path = ProgramDir();
    vb::App().EXEName = "zivizare";
    vb::SetCommand("");
    ResetSession();
  }

  void TearDown() override {
    core::releaseDisplay();
    for (ui::Form* f : ui::Forms()) f->Unload();
    ResetSession();
    vb::App() = savedApp_;
    vb::SetCommand("");
    CoreDbFixture::TearDown();
  }

  // The session values as a fresh process has them.
  static void ResetSession() {
    core::releaseDisplay();
    core::releaseConsultas();
    core::gUsuario.clear();
    core::gCaja.clear();
    core::gParametroAdicional.clear();
    core::gMenu.clear();
    core::gSeccionIni.clear();
    core::gFlatToolbars = vb::Variant();
    core::gConexionReportes.clear();
    core::gTimeOut = 0;
    core::gIdAcceso = 0;
    core::gUNegocio.clear();
    core::gCantidadDecimales.clear();
    ui::ResetProgramEnded();
  }

  std::string ProgramDir() const { return Root() + "/programa"; }
  std::string Catalogue() const { return ProgramDir() + "/consultas.tmx"; }

  // Runs the start-up routine as a window's load handler does; true when it
  // ended the program.
  bool Start(const std::string& parametros, std::string* cadenaConexion = nullptr,
             bool usaArchivoIni = false) {
    std::string params = parametros;
    std::string cadena = cadenaConexion ? *cadenaConexion : "";
    int32_t opcion = 3;
    bool ended = false;
    try {
      core::IniciaAplicacion(usaArchivoIni, params, cadena, opcion);
    } catch (const ui::EndOfProgram&) {
      ended = true;
    }
    if (cadenaConexion) *cadenaConexion = cadena;
    EXPECT_EQ(ended, ui::ProgramEnded());
    return ended;
  }

  // The progress window, when one is open.
  static core::Lbf_CtrlDisplay* ProgressWindow() {
    for (ui::Form* f : ui::Forms())
      if (auto* w = dynamic_cast<core::Lbf_CtrlDisplay*>(f)) return w;
    return nullptr;
  }

  // A parameter string for the fixture's databases, as the suite's menu writes it.
  static std::string MenuString(const std::string& extra = "") {
    return " ; @server=; @dbname= SUITE ; @usuario= tester ; @Password= secreto ; "
           "@ParametroAdicional=" + extra + "; zozi@ ; @UsuarioLogeado = tester; @Caja=2;";
  }

 private:
  vb::AppInfo savedApp_;
};

}  // namespace core_test
