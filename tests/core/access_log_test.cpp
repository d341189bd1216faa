/*
 * Tests the access log kept in Control_Acceso. RegistraAcceso adds a row with machine, user, form,
 * task and entry time, and gIdAcceso keeps the id of the newest row. RegistraEgreso and
 * FinalizaSesion set the exit time of that row only. Start runs program start-up from a command
 * string, and every test requires it to return false before going on. Rows come back joined with
 * "|", with <null> for NULL columns.
 */
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "core/access_log.h"
#include "core/globals.h"
#include "core/startup_fixture.h"
#include "platform/db/login.h"
#include "platform/ui/msgbox.h"
#include "platform/vb/text.h"

namespace {

class AccessLogTest : public core_test::StartupFixture {
 protected:
  // The machine name as it is logged: trimmed and in capitals.
  std::string Machine() const { return vb::UCase(vb::Trim(core::gEntorno().NombreEquipo())); }

  // Every logged column in id order, so a test compares the whole log at once.
  std::vector<std::string> LogRows() {
    return Rows(MainFile(),
                "SELECT ID, Maquina, Usuario, Formulario, Tarea, Ingreso, NombreUsuario, EGRESO "
                "FROM Control_Acceso ORDER BY ID");
  }
};

TEST_F(AccessLogTest, StartUpWritesOneRowAndLaterCallsOneEachButOnlyTheLastGetsItsExit) {
  // Start-up from the menu string writes the first row, with no exit time yet.
  ASSERT_FALSE(Start(MenuString()));
  EXPECT_EQ(LogRows(), (std::vector<std::string>{
                           "1|" + Machine() + "|TESTER|ZIVIZARE||2024-03-05 14:07:00|tester|<null>"}));
  EXPECT_EQ(core::gIdAcceso, 1);

  // Two viewer windows load.
  ASSERT_FALSE(Start(""));
  // Each later start adds a row of its own and moves gIdAcceso to it.
  ASSERT_FALSE(Start(""));
  EXPECT_EQ(core::gIdAcceso, 3);

  // Only row 3, the one gIdAcceso points to, gets an exit time; rows 1 and 2 stay NULL.
  core::FinalizaSesion();
  EXPECT_EQ(Rows(MainFile(), "SELECT ID, EGRESO FROM Control_Acceso ORDER BY ID"),
            (std::vector<std::string>{"1|<null>", "2|<null>", "3|2024-03-05 14:07:00"}));
}

TEST_F(AccessLogTest, TheTaskIsTheMenuEntryOfTheUsersTaskThatRunsTheProgram) {
  ASSERT_FALSE(Start(MenuString()));
  // The user has two tasks, but only T1's Proceso names the running program, here with a full
  // path, so its menu name becomes the task in capitals.
  Exec(MainFile(),
       "INSERT INTO TA_MENU (Clave, Nombre, Proceso) VALUES ('T1', 'Bloqueo de notas', "
       "'C:\\SUITE\\ZIVIZARE.EXE'), ('T2', 'Otra cosa', 'OTRO.EXE');"
       "INSERT INTO TA_TAREAS (Usuario, Tarea) VALUES ('tester', 'T1'), ('tester', 'T2');");
  core::RegistraAcceso("");
  EXPECT_EQ(Rows(MainFile(), "SELECT Tarea FROM Control_Acceso WHERE ID = 2"),
            (std::vector<std::string>{"BLOQUEO DE NOTAS"}));
}

TEST_F(AccessLogTest, WithoutATaskRowTheTaskDependsOnProgramAndUser) {
  struct Case {
    const char* name;
    const char* exe;
    const char* programa;
    const char* expectedForm;
    const char* expectedTask;
  };
  // Without TA_TAREAS rows, the form is the passed name or else the program name, both in
  // capitals. Only the suite's main program with no name passed gets a task.
  const std::vector<Case> cases = {
      {"any other program", "zivizare", "", "ZIVIZARE", ""},
      {"the suite's main program", "KD220VX", "", "KD220VX", "MENU PRINCIPAL"},
      {"a name passed in", "zivizare", "Consulta", "CONSULTA", ""},
      {"an alias", "zivizare", "facturadorpos", "FACTURADOR", ""},
      {"a program without task", "KD220VX", "utilidades", "UTILIDADES", ""},
  };
  ASSERT_FALSE(Start(MenuString()));
  for (const auto& c : cases) {
    // Each case changes the running program's name before logging, and the row is read back
    // through the new gIdAcceso.
    vb::App().EXEName = c.exe;
    core::RegistraAcceso(c.programa);
    EXPECT_EQ(Rows(MainFile(), "SELECT Formulario, Tarea FROM Control_Acceso WHERE ID = " +
                                   std::to_string(core::gIdAcceso)),
              (std::vector<std::string>{std::string(c.expectedForm) + "|" + c.expectedTask}))
        << c.name;
  }
}

TEST_F(AccessLogTest, ASupportUserGetsTheProgramAsTask) {
  // Logging in as the suite account stores that user with the program name as task.
  ASSERT_FALSE(Start("@server=; @dbname=SUITE; @usuario=suite; @Password=x;"));
  EXPECT_EQ(Rows(MainFile(), "SELECT Usuario, Tarea FROM Control_Acceso"),
            (std::vector<std::string>{"SUITE|ZIVIZARE"}));

  // Naming tester as support user in the INI makes the next session log the program as task for
  // tester too.
  core::gSettings().GrabaValor("KD220VX.INI", "Instalacion", "UsuarioSoporte", "tester");
  core::releaseDatos();
  ResetSession();
  ASSERT_FALSE(Start(MenuString()));
  EXPECT_EQ(Rows(MainFile(), "SELECT Usuario, Tarea FROM Control_Acceso WHERE ID = 2"),
            (std::vector<std::string>{"TESTER|ZIVIZARE"}));
}

TEST_F(AccessLogTest, TheBackupToolWritesNoRow) {
  ASSERT_FALSE(Start(MenuString()));
  // The backup tool's name writes nothing and leaves gIdAcceso unchanged.
  core::RegistraAcceso("Resguardo");
  EXPECT_EQ(core::gIdAcceso, 1);
  EXPECT_EQ(Rows(MainFile(), "SELECT COUNT(*) FROM Control_Acceso"), (std::vector<std::string>{"1"}));
}

TEST_F(AccessLogTest, AUserNameWithAnApostropheIsLoggedWithoutIt) {
  Exec(MainFile(),
       "INSERT INTO TA_MENU (Clave, Nombre, Proceso) VALUES ('T1', 'Notas', 'ZIVIZARE');"
       "INSERT INTO TA_TAREAS (Usuario, Tarea) VALUES ('O''Brien', 'T1');");
  // The apostrophe is dropped from the user name, both in the log and in gUsuario; the task is
  // still found through the stored "O'Brien" row.
  ASSERT_FALSE(Start("@server=; @dbname=SUITE; @usuario=O'Brien; @Password=x;"));
  EXPECT_EQ(Rows(MainFile(), "SELECT Usuario, NombreUsuario, Tarea FROM Control_Acceso"),
            (std::vector<std::string>{"OBRIEN|OBrien|NOTAS"}));
  EXPECT_EQ(core::gUsuario, "OBrien");
}

TEST_F(AccessLogTest, AFailedInsertIsReportedAndKeepsThePreviousRow) {
  ASSERT_FALSE(Start(MenuString()));
  // The trigger makes every further insert fail.
  Exec(MainFile(), "CREATE TRIGGER no_more BEFORE INSERT ON Control_Acceso "
                   "BEGIN SELECT RAISE(ABORT, 'sin lugar'); END;");
  driver.AnswerMsgBox(ui::vbOK);
  core::RegistraAcceso("");
  // The failed insert keeps gIdAcceso on the earlier row, and the error lands in AUX_ERR.
  EXPECT_EQ(core::gIdAcceso, 1);
  EXPECT_EQ(Rows(MainFile(), "SELECT COUNT(*) FROM Control_Acceso"), (std::vector<std::string>{"1"}));
  EXPECT_EQ(Rows(MainFile(), "SELECT COUNT(*) FROM AUX_ERR"), (std::vector<std::string>{"1"}));
}

TEST_F(AccessLogTest, TheExitTimeNeverOverwritesOne) {
  ASSERT_FALSE(Start(MenuString()));
  Exec(MainFile(), "UPDATE Control_Acceso SET EGRESO = '2024-01-01 08:00:00'");
  // An exit time that is already set is not replaced.
  core::RegistraEgreso();
  // An id with no row updates nothing.
  core::gIdAcceso = 99;
  core::RegistraEgreso();
  EXPECT_EQ(Rows(MainFile(), "SELECT EGRESO FROM Control_Acceso"),
            (std::vector<std::string>{"2024-01-01 08:00:00"}));
}

TEST_F(AccessLogTest, TheEndOfTheSessionReleasesTheSharedInstances) {
  ASSERT_FALSE(Start(MenuString()));
  core::FinalizaSesion();
  // New instances are made on the next use, except the look-up and statistics ones.
  EXPECT_FALSE(core::gDatos().Conectado());
  EXPECT_EQ(core::gDatos().BaseDatos(), "");
  EXPECT_EQ(core::gReportes().CarpetaReportes(), "");
  EXPECT_TRUE(core::gDatosEstadisticas().Conectado());
  EXPECT_EQ(core::gConsultas().ArchivoConsultas(), Catalogue());
}

}  // namespace
