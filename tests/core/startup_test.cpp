/*
 * Tests the program's start-up routine through StartupFixture, which copies fresh databases into
 * the data folder and runs IniciaAplicacion as a window's load handler would. It reports whether
 * the routine ended the program. The first call takes its values from the parameter string, the
 * command line or the settings file, connects the main and statistics databases, sets the session
 * globals and writes one access row. Later calls keep the connection and those session values and
 * only reload the settings. The command time-out comes from the statistics database and is 90
 * seconds when the value is missing, unreadable or out of range.
 */
#include <gtest/gtest.h>

#include <filesystem>
#include <string>
#include <vector>

#include "core/config_store.h"
#include "core/globals.h"
#include "core/startup.h"
#include "core/startup_fixture.h"
#include "platform/vb/convert.h"
#include "platform/vb/text.h"

namespace {

using core_test::StartupFixture;

// --- The parameter string ---------------------------------------------------

struct ParameterCase {
  const char* name;
  // cadena is the text searched, clave the key, and defecto what comes back when the key is
  // absent.
  const char* cadena;
  const char* clave;
  const char* defecto;
  const char* expected;
};

TEST(ParameterStringTest, ReadsEachKeyByItsFirstOccurrenceUpToTheNextSemicolon) {
  const std::string menu =
      " ; @server=tcp/srv:1433; @dbname= gestion ; @usuario= ana ; @Password= p=w ; "
      "@ParametroAdicional=; zozi@ ; @UsuarioLogeado = ana; @Caja=3;";
  // Keys match without case at their first occurrence, and the value runs to the next semicolon,
  // trimmed and with every equals sign removed: p=w gives pw. For "@Usuario" alone in
  // "@UsuarioLogeado=ana;", the value after the matched key is Logeado=ana, giving Logeadoana. A
  // final item without a semicolon takes 19 characters after the key, "= 12345678901234567", which
  // become 17 digits once the sign and blank go.
  const std::vector<ParameterCase> cases = {
      {"server with prefix and port", menu.c_str(), "@Server", "", "tcp/srv:1433"},
      {"blanks around the value", menu.c_str(), "@DbName", "", "gestion"},
      {"user before the logged user", menu.c_str(), "@Usuario", "", "ana"},
      {"equals signs removed", menu.c_str(), "@Password", "", "pw"},
      {"empty extra parameter", menu.c_str(), "@ParametroAdicional", "", ""},
      {"logged user", menu.c_str(), "@UsuarioLogeado", "", "ana"},
      {"cash box", menu.c_str(), "@Caja", "1", "3"},
      {"absent menu", menu.c_str(), "@Menu", "", ""},
      {"keys in capitals", "@SERVER=srv;@DBNAME=gestion;@CAJA=4;", "@Caja", "1", "4"},
      {"items without blanks", "@server=srv;@dbname=gestion;", "@DbName", "", "gestion"},
      {"absent cash box", "@server=srv;", "@Caja", "1", "1"},
      {"a value is cut at the semicolon", "@Menu=uno;dos;", "@Menu", "", "uno"},
      {"only the logged user", "@UsuarioLogeado=ana;", "@Usuario", "", "Logeadoana"},
      {"trailing extra parameter takes 19 characters",
       "@Caja=1;@ParametroAdicional= 12345678901234567890", "@ParametroAdicional", "",
       "12345678901234567"},
  };
  for (const auto& c : cases)
    EXPECT_EQ(core::LeeParametro(c.cadena, c.clave, c.defecto), c.expected) << c.name;
}

TEST(ParameterStringTest, AKeyWithNoSemicolonAfterItCannotBeRead) {
  try {
    // Here the string ends right after "@Caja=" with no semicolon, and the call raises InvalidCall
    // instead of returning the default 1.
    core::LeeParametro("@server=srv; @Caja=", "@Caja", "1");
    FAIL() << "no error";
  } catch (const vb::Error& e) {
    EXPECT_EQ(e.Number(), vb::err::InvalidCall);
  }
}

TEST(ParameterStringTest, ServerNameLosesProtocolAndPort) {
  const std::vector<std::pair<std::string, std::string>> cases = {
      {"tcp/srv:1433", "srv"},  {"srv", "srv"},        {"srv:1433", "srv"},
      {"tcp/srv", "srv"},       {"srv\\SQL2019", "srv\\SQL2019"},
      {"np/a/b:1", "a/b"},      {"", ""}};
  // Text up to a slash is dropped as the protocol and text from the colon as the port, so np/a/b:1
  // keeps a/b. A backslash instance name is kept whole, and empty stays empty.
  for (const auto& [server, expected] : cases) EXPECT_EQ(core::NombreServidor(server), expected) << server;
}

// --- The first call ------------------------------------------------------------

TEST_F(StartupFixture, FirstCallConnectsBothDatabasesAndPreparesTheSession) {
  // false means the routine went on without ending the program.
  ASSERT_FALSE(Start(MenuString()));

  ASSERT_TRUE(core::gDatos().Conectado());
  EXPECT_TRUE(core::gDatosEstadisticas().Conectado());
  EXPECT_EQ(core::gUsuario, "tester");
  EXPECT_EQ(core::gCaja, "2");
  EXPECT_EQ(core::gParametroAdicional, "");
  // No TimeOut is stored in the fixture's statistics database, so 90 is used and given to the
  // connection as its command time-out.
  EXPECT_EQ(core::gTimeOut, 90);
  EXPECT_EQ(core::gDatos().Conexion().CommandTimeout(), 90);
  EXPECT_EQ(core::gDatos().Conexion().IsolationLevel(), 256);
  // The report connection string is built from the database name and the string's user and
  // password.
  EXPECT_EQ(core::gConexionReportes, "DSN=SUITE; UID=tester; PWD=secreto");
  EXPECT_EQ(core::gReportes().CarpetaReportes(), ProgramDir() + "/");
  EXPECT_EQ(core::gConsultas().ArchivoConsultas(), Catalogue());
  // The query catalogue is written into the program folder on the first call. Its exact size shows
  // the whole file was written.
  EXPECT_EQ(vb::FileLen(Catalogue()), 13222);
  EXPECT_EQ(vb::App().HelpFile, ProgramDir() + "/htmlhelp/quorixaplus.chm");
  // The settings were loaded and one entry row written.
  EXPECT_EQ(core::gTopDefault, "1000");
  EXPECT_EQ(core::gUNegocio, "   1");
  // One access row holds the user and the program name, both in capitals.
  EXPECT_EQ(Rows(MainFile(), "SELECT Usuario, Formulario FROM Control_Acceso"),
            (std::vector<std::string>{"TESTER|ZIVIZARE"}));
  EXPECT_EQ(ProgressWindow(), nullptr) << "the progress window is closed";
  EXPECT_FALSE(vb::FileExists(TmpDir() + "/TXERR.LOG")) << "nothing was reported";
}

TEST_F(StartupFixture, MenuStringReachesTheComponentWithoutBlanksPrefixOrPort) {
  // A preset cash box shows that the string's value 3 replaces it.
  core::gCaja = "previo";
  const bool ended = Start(
      " ; @server=tcp/srv:1433; @dbname= gestion ; @usuario= ana ; @Password= p=w ; "
      "@ParametroAdicional=; zozi@ ; @UsuarioLogeado = ana; @Caja=3;");

  // The component receives the server without protocol or port, trimmed names, and the password
  // without its equals sign, before it tries to connect.
  EXPECT_EQ(core::gDatos().Servidor(), "srv");
  EXPECT_EQ(core::gDatos().BaseDatos(), "gestion");
  EXPECT_EQ(core::gDatos().Usuario(), "ana");
  EXPECT_EQ(core::gDatos().Clave(), "pw");
  EXPECT_EQ(core::gCaja, "3");
  EXPECT_EQ(core::gParametroAdicional, "");
  // There is no server "srv": without a connection the program ends at once.
  EXPECT_TRUE(ended);
  EXPECT_FALSE(core::gDatos().Conectado());
  EXPECT_TRUE(Rows(MainFile(), "SELECT ID FROM Control_Acceso").empty());
}

TEST_F(StartupFixture, AServerTextThatRunsToAPathReachesTheDataFolder) {
  // "tcp/" goes with the protocol, so the rest is the folder itself.
  ASSERT_FALSE(Start("@server=tcp/" + DbDir() + "; @dbname=SUITE; @usuario=tester; "
                     "@Password=secreto; @Caja=5;"));
  EXPECT_TRUE(core::gDatos().Conectado());
  EXPECT_EQ(core::gCaja, "5");
}

TEST_F(StartupFixture, ACashBoxItemWithNoSemicolonLeavesTheCashBoxAsItWas) {
  core::gCaja = "7";
  // "@Caja=" at the end has no semicolon, so reading it raises. The cash box keeps 7 and start-up
  // carries on.
  ASSERT_FALSE(Start("@server=; @dbname=SUITE; @usuario=tester; @Password=secreto; @Caja="));
  EXPECT_EQ(core::gCaja, "7");
  // The failure closed the progress window; the rest of the start-up ran.
  EXPECT_TRUE(core::gDatos().Conectado());
  EXPECT_EQ(ProgressWindow(), nullptr);
  // One access row was written, so the rest of the first call ran.
  EXPECT_EQ(Rows(MainFile(), "SELECT COUNT(*) FROM Control_Acceso"),
            (std::vector<std::string>{"1"}));
}

TEST_F(StartupFixture, OnlyTheLoggedUserGivesTheUserLogeadoAndTheName) {
  // Without a server the component is told values are missing, and asks.
  driver.CancelInputBox("Base de datos");
  // Reading "@Usuario" matches "@UsuarioLogeado" and gives Logeadoana. With no server the
  // component prompts for the database, the cancelled prompt ends the program, and the cash box
  // falls back to its default 1.
  EXPECT_TRUE(Start("@UsuarioLogeado=ana;"));
  EXPECT_EQ(core::gDatos().Usuario(), "Logeadoana");
  EXPECT_EQ(core::gCaja, "1");
}

TEST_F(StartupFixture, AServerMarkedWithHashUsesTheOracleConnectionString) {
  std::string cadena;
  // A server starting with # selects an Oracle-style connection string built from the database
  // name, user and password, and the # is removed from the server name.
  EXPECT_TRUE(Start("@server=#orcl; @dbname=gestion; @usuario=ana; @Password=pw;", &cadena));
  EXPECT_EQ(cadena, "Provider=OraOLEDB.Oracle.1;Data Source=gestion;User Id=ana;Password=pw;");
  EXPECT_EQ(core::gDatos().Servidor(), "orcl");

  // A connection string of the caller's own is kept.
  ResetSession();
  core::releaseDatos();
  // A non-empty connection string passed in is returned as it is.
  cadena = "Provider=Propio;";
  EXPECT_TRUE(Start("@server=#orcl; @dbname=gestion; @usuario=ana; @Password=pw;", &cadena));
  EXPECT_EQ(cadena, "Provider=Propio;");
}

TEST_F(StartupFixture, AnEmptyCommandLineAsksForTheMissingValuesAndEndsWhenCancelled) {
  // A command line of blanks counts as no parameters.
  vb::SetCommand("   ");
  driver.CancelInputBox("Base de datos");
  EXPECT_TRUE(Start(""));
  EXPECT_EQ(core::gDatos().Servidor(), "");
  EXPECT_EQ(core::gDatos().Usuario(), "");
  EXPECT_FALSE(core::gDatos().Conectado());
}

TEST_F(StartupFixture, TheCommandLineIsTheParameterStringWhenNoneIsPassed) {
  // With an empty parameter string the command line is read instead, extra parameter included.
  vb::SetCommand(MenuString("CC01"));
  ASSERT_FALSE(Start(""));
  EXPECT_TRUE(core::gDatos().Conectado());
  EXPECT_EQ(core::gParametroAdicional, "CC01");
}

// --- The settings file ---------------------------------------------------------

class StartupSettingsFileTest : public StartupFixture {
 protected:
  // The settings section prefix is the computer name and the user name, both in capitals and
  // joined by "|".
  std::string Station() const {
    return vb::UCase(core::gEntorno().NombreEquipo()) + "|" +
           vb::UCase(core::gEntorno().NombreUsuario());
  }
  void Ini(const std::string& section, const std::string& key, const std::string& value) {
    // Writes a key into the settings file that start-up reads.
    core::gSettings().GrabaValor("KD220VX.INI", section, key, value);
  }
};

TEST_F(StartupSettingsFileTest, BuildsTheStringFromTheStationsSectionWithEncodedCredentials) {
  // User and password are stored encoded with CodificaValor and must decode to the real login. The
  // name with a "|" inside still connects to SUITE, so the "|" does not reach the database name.
  const std::string section = Station() + "BaseDeDatos";
  Ini(section, "DbName", "SUI|TE");
  Ini(section, "Usuario", core::gUtil().CodificaValor("tester"));
  Ini(section, "UserPassWord", core::gUtil().CodificaValor("secreto"));
  std::string cadena;
  // The third argument true reads the settings file instead of a parameter string. That file has
  // no cash box, so it is 1.
  ASSERT_FALSE(Start("", &cadena, true));
  EXPECT_TRUE(core::gDatos().Conectado());
  EXPECT_EQ(core::gUsuario, "tester");
  EXPECT_EQ(core::gCaja, "1");
}

TEST_F(StartupSettingsFileTest, TheBuiltInUserAndPasswordAreInstallationSettings) {
  // Only the database name is set, so the built-in default login is used.
  Ini(Station() + "BaseDeDatos", "DbName", "SUITE");
  // The suite's own default login.
  ASSERT_FALSE(Start("", nullptr, true));
  EXPECT_EQ(core::gUsuario, "Tolmexa");

  // An installation that changed them.
  ResetSession();
  core::releaseDatos();
  // Installation keys replace the built-in login, with the password stored encoded.
  Ini("Instalacion", "UsuarioPredeterminado", "tester");
  Ini("Instalacion", "ClavePredeterminada", core::gUtil().CodificaValor("secreto"));
  ASSERT_FALSE(Start("", nullptr, true));
  EXPECT_EQ(core::gUsuario, "tester");
}

TEST_F(StartupSettingsFileTest, ReadsTheToolbarStyleOfTheStationOnEveryCall) {
  ASSERT_FALSE(Start(MenuString()));
  // gSeccionIni is the station text cut to 50 characters.
  EXPECT_EQ(core::gSeccionIni, vb::Left(Station(), 50));
  // The toolbar style is held as a Double and is 1 when the section lacks the key.
  EXPECT_EQ(core::gFlatToolbars.Type(), vb::VarType::Double);
  EXPECT_EQ(vb::CDbl(core::gFlatToolbars), 1.0);

  Ini(core::gSeccionIni, "FlatToolbars", "0");
  // The value written to the station's section is read on this later call, even though later calls
  // read no parameters.
  ASSERT_FALSE(Start(""));
  EXPECT_EQ(vb::CDbl(core::gFlatToolbars), 0.0);
}

// --- Later calls -----------------------------------------------------------

TEST_F(StartupFixture, LaterCallsKeepTheConnectionAndReadTheSettingsAgain) {
  ASSERT_FALSE(Start(MenuString("A")));
  // The catalogue's bytes are saved to show that the second call does not rewrite it.
  const std::string catalogue = vb::ReadAllBytes(Catalogue());
  Exec(MainFile(), "INSERT INTO TA_CONFIGURACION (Clave, Valor) VALUES ('PERIODO', '2024');"
                   "INSERT INTO TA_USUARIOS (Nombre, UNegocio) VALUES ('tester', '   3');");
  core::gUNegocio = "   9";  // chosen during the session

  // A viewer window loads: no parameter string is read again.
  ASSERT_FALSE(Start("@Caja=8; @ParametroAdicional=B;"));
  // The second call's parameters are ignored: the cash box and the extra parameter stay as the
  // first call set them.
  EXPECT_EQ(core::gCaja, "2");
  EXPECT_EQ(core::gParametroAdicional, "A");
  // Settings are read again. The period comes from the configuration row, and the business unit
  // comes from the user's row, replacing the value set during the session.
  EXPECT_EQ(core::gPeriodo, 2024);
  EXPECT_EQ(core::gUNegocio, "   3");
  EXPECT_EQ(vb::ReadAllBytes(Catalogue()), catalogue) << "an existing catalogue is left alone";
  // Each call writes its own access row, so there are two.
  EXPECT_EQ(Rows(MainFile(), "SELECT COUNT(*) FROM Control_Acceso"),
            (std::vector<std::string>{"2"}));
}

// --- The statistics database ---------------------------------------------------

TEST_F(StartupFixture, TheTimeOutComesFromTheStatisticsDatabase) {
  struct Case {
    const char* name;
    const char* sql;
    int16_t expected;
  };
  // The stored text is rounded to whole seconds, so 45.5 gives 46. Text that is not a number, and
  // a value beyond the 16-bit range such as 99999, fall back to 90.
  const std::vector<Case> cases = {
      {"stored value", "INSERT INTO TA_CONFIGURACION (Clave, Valor) VALUES ('TimeOut', '120')", 120},
      {"rounded", "INSERT INTO TA_CONFIGURACION (Clave, Valor) VALUES ('TimeOut', '45.5')", 46},
      {"not a number", "INSERT INTO TA_CONFIGURACION (Clave, Valor) VALUES ('TimeOut', 'x')", 90},
      {"too large", "INSERT INTO TA_CONFIGURACION (Clave, Valor) VALUES ('TimeOut', '99999')", 90},
  };
  for (const auto& c : cases) {
    Exec(StatisticsFile(), "DELETE FROM TA_CONFIGURACION;");
    Exec(StatisticsFile(), c.sql);
    // Releasing both connections and the session makes every case a first call again.
    core::releaseDatos();
    core::releaseDatosEstadisticas();
    ResetSession();
    ASSERT_FALSE(Start(MenuString())) << c.name;
    EXPECT_EQ(core::gTimeOut, c.expected) << c.name;
    EXPECT_EQ(core::gDatos().Conexion().CommandTimeout(), c.expected) << c.name;
  }
}

TEST_F(StartupFixture, AMissingTimeOutIsRecordedAsZeroAndNinetyIsUsed) {
  ASSERT_FALSE(Start(MenuString()));
  EXPECT_EQ(core::gTimeOut, 90);
  // The missing key is written back as 0 under the BaseDeDatos group, while 90 is still used.
  EXPECT_EQ(Rows(StatisticsFile(), "SELECT Grupo, Clave, Valor FROM TA_CONFIGURACION"),
            (std::vector<std::string>{"BaseDeDatos|TIMEOUT|0"}));
}

TEST_F(StartupFixture, AnUnreachableStatisticsDatabaseLeavesNinetySeconds) {
  // Without the statistics file only that connection fails; the main database still connects.
  std::filesystem::remove(StatisticsFile());
  ASSERT_FALSE(Start(MenuString()));
  EXPECT_TRUE(core::gDatos().Conectado());
  EXPECT_FALSE(core::gDatosEstadisticas().Conectado());
  EXPECT_EQ(core::gTimeOut, 90);
}

TEST_F(StartupFixture, TheStatisticsNameAndLoginAreInstallationSettings) {
  // The statistics database is renamed and given its own login. Its TimeOut of 30 proves that the
  // installation settings led start-up to it.
  std::filesystem::rename(StatisticsFile(), DbDir() + "/ESTADISTICAS.sqlite");
  {
    db::SqliteConnection stats = db::OpenDatabaseFile(DbDir() + "/ESTADISTICAS.sqlite", false);
    db::SetLogin(stats.get(), "estad", "otra-clave");
  }
  Exec(DbDir() + "/ESTADISTICAS.sqlite",
       "INSERT INTO TA_CONFIGURACION (Clave, Valor) VALUES ('TimeOut', '30')");
  core::gSettings().GrabaValor("KD220VX.INI", "Instalacion", "BaseEstadisticas", "ESTADISTICAS");
  core::gSettings().GrabaValor("KD220VX.INI", "Instalacion", "UsuarioEstadisticas", "estad");
  core::gSettings().GrabaValor("KD220VX.INI", "Instalacion", "ClaveEstadisticas",
                               core::gUtil().CodificaValor("otra-clave"));
  ASSERT_FALSE(Start(MenuString()));
  EXPECT_TRUE(core::gDatosEstadisticas().Conectado());
  EXPECT_EQ(core::gTimeOut, 30);
}

}  // namespace
