/*
 * Tests core::CargaConfiguracion, which reads TA_CONFIGURACION key/value rows and the current
 * user's TA_USUARIOS row into many core globals. Its folder argument builds gArchivoDocTareas.
 * SetUp saves vb::App(), sets the executable name and user, and clears the business unit and
 * decimal count; TearDown restores them all. Each test fills the table with Key, calls
 * CargaConfiguracion and checks the globals. The tests cover defaults, each key's parsing,
 * oversized numbers, the sales-program override, the user's row and the not-connected case.
 */
#include <gtest/gtest.h>

#include <functional>
#include <string>
#include <vector>

#include "core/core_fixture.h"
#include "core/globals.h"
#include "core/session_settings.h"
#include "platform/vb/app.h"

namespace {

class SessionSettingsTest : public core_test::CoreDbFixture {
 protected:
  void SetUp() override {
    CoreDbFixture::SetUp();
    // The whole AppInfo is copied, so tests can change EXEName and have it restored.
    savedApp_ = vb::App();
    vb::App().EXEName = "zivizare";
    core::gUsuario = "tester";
    core::gUNegocio.clear();
    core::gCantidadDecimales.clear();
  }
  void TearDown() override {
    vb::App() = savedApp_;
    core::gUsuario.clear();
    core::gUNegocio.clear();
    core::gCantidadDecimales.clear();
    CoreDbFixture::TearDown();
  }

  // Key and value are placed into the statement as quoted literals, so a test value must not
  // contain an apostrophe.
  void Key(const std::string& clave, const std::string& valor) {
    Exec(MainFile(), "INSERT INTO TA_CONFIGURACION (Clave, Valor) VALUES ('" + clave + "', '" +
                         valor + "')");
  }

  vb::AppInfo savedApp_;
};

TEST_F(SessionSettingsTest, AnEmptyConfigurationTableGivesTheDefaults) {
  // Non-default values set first prove that an empty table resets these globals rather than
  // leaving them.
  core::gMaderera = true;
  core::gMaxDto = vb::Currency(5);
  core::gPeriodo = 3;
  core::gTopDefault = "50";
  core::CargaConfiguracion("/programa/");

  EXPECT_EQ(core::gTablaConfiguracion, "ta_configuracion");
  // The folder argument is prefixed exactly as given, with no separator added.
  EXPECT_EQ(core::gArchivoDocTareas, "/programa/TXDOCTareas.tmx");
  const std::vector<std::pair<const char*, bool>> flags = {
      {"gMostrarStockEnConsultas", core::gMostrarStockEnConsultas},
      {"gExigeClaveConsultaLike", core::gExigeClaveConsultaLike},
      {"gUsaConsultaLike", core::gUsaConsultaLike},
      {"gConfidencialidad", core::gConfidencialidad},
      {"gUsaMultiplesMonedas", core::gUsaMultiplesMonedas},
      {"gUsaFacturaProforma", core::gUsaFacturaProforma},
      {"gUsaCCosto", core::gUsaCCosto},
      {"gUsaStkStockUdKg", core::gUsaStkStockUdKg},
      {"gRazonSocialPorUneg", core::gRazonSocialPorUneg},
      {"gValidaCodigoBarra", core::gValidaCodigoBarra},
      {"gVModificaCPrecio", core::gVModificaCPrecio},
      {"gCModificaCPrecio", core::gCModificaCPrecio},
      {"gMaderera", core::gMaderera},
      {"gPideClaveStockNeg", core::gPideClaveStockNeg},
      {"gPideClaveMarkUpBase", core::gPideClaveMarkUpBase},
      {"gPideClaveLimiteCredito", core::gPideClaveLimiteCredito},
      {"gBloqueoActivo", core::gBloqueoActivo},
      {"gUtilizarFechaDia", core::gUtilizarFechaDia},
      {"gAsignaLoteIng", core::gAsignaLoteIng},
      {"gAsignaLoteIngOP", core::gAsignaLoteIngOP},
  };
  for (const auto& [name, value] : flags) EXPECT_FALSE(value) << name;
  EXPECT_TRUE(core::gModuloOrdenDeTrabajo);
  // With no CantidadDecimales row the count is expected to be one blank, while the not-connected
  // test expects it empty.
  EXPECT_EQ(core::gCantidadDecimales, " ");
  EXPECT_EQ(core::gPeriodo, 0);
  EXPECT_EQ(core::gColorFondoEdicion, 0xFFFF00);
  EXPECT_EQ(core::gColorTextoEdicion, 0);
  EXPECT_EQ(core::gMaxDto, vb::Currency(0));
  EXPECT_EQ(core::gMaxDtoProforma, vb::Currency(0));
  EXPECT_EQ(core::gCondIvaEmpresa, 1);
  EXPECT_EQ(core::gTopDefault, "1000");
  for (const std::string* text :
       {&core::gTituloClientes, &core::gTituloProveedores, &core::gUnidadM3, &core::gUnidadBL,
        &core::gUnidadKG, &core::gMadTiras, &core::gMadP2, &core::gMadML, &core::gMadM2,
        &core::gMadHojas, &core::gMadMLP2, &core::gMadM2P2, &core::gMadMLM2,
        &core::gCuentaCtroDist})
    EXPECT_EQ(*text, "");
  EXPECT_EQ(core::gUNegocio, "   1") << "no row for the user";
}

TEST_F(SessionSettingsTest, EachKeyIsReadInItsOwnWay) {
  struct Case {
    const char* name;
    std::vector<std::pair<std::string, std::string>> keys;
    std::function<void()> check;
  };
  // MADERERA is on for 'si' and off only for 'NO' or 'no', so ' NO' leaves it on. 'SI ' fails for
  // MostrarStockenConsultas but passes for RazonSocialPorUneg, which trims. ModuloOrdenDeTrabajo
  // is off only for 'no'. PERIODO rounds half to even, so 7.5 gives 8 and 6.5 gives 6, and
  // trailing letters are dropped. MaxDto reads ' 12,5 ' as 12.5 and 'x' as 0. CONDIVA applies when
  // CONDIVAEMPRESA is 0.
  const std::vector<Case> cases = {
      {"S: si", {{"MADERERA", "si"}}, [] { EXPECT_TRUE(core::gMaderera); }},
      {"SN: NO", {{"MADERERA", "NO"}}, [] { EXPECT_FALSE(core::gMaderera); }},
      {"SN: no", {{"MADERERA", "no"}}, [] { EXPECT_FALSE(core::gMaderera); }},
      {"SN: only the blank test trims", {{"MADERERA", " NO"}}, [] { EXPECT_TRUE(core::gMaderera); }},
      {"SN: any other text", {{"PideClave_StockNeg", "x"}},
       [] { EXPECT_TRUE(core::gPideClaveStockNeg); }},
      {"S: untrimmed", {{"MostrarStockenConsultas", "SI "}},
       [] { EXPECT_FALSE(core::gMostrarStockEnConsultas); }},
      {"S: any case", {{"SS_BloqueoActivo", "Si"}}, [] { EXPECT_TRUE(core::gBloqueoActivo); }},
      {"ST: trimmed", {{"RazonSocialPorUneg", "SI "}},
       [] { EXPECT_TRUE(core::gRazonSocialPorUneg); }},
      {"ST read twice", {{"VALIDACODIGOBARRA", " si"}},
       [] { EXPECT_TRUE(core::gValidaCodigoBarra); }},
      {"NN: no", {{"ModuloOrdenDeTrabajo", "no"}},
       [] { EXPECT_FALSE(core::gModuloOrdenDeTrabajo); }},
      {"NN: anything else", {{"ModuloOrdenDeTrabajo", "quizas"}},
       [] { EXPECT_TRUE(core::gModuloOrdenDeTrabajo); }},
      {"VAT condition from the second key", {{"CONDIVAEMPRESA", "0"}, {"CONDIVA", "4"}},
       [] { EXPECT_EQ(core::gCondIvaEmpresa, 4); }},
      {"VAT condition of the company", {{"CONDIVAEMPRESA", "2"}, {"CONDIVA", "4"}},
       [] { EXPECT_EQ(core::gCondIvaEmpresa, 2); }},
      {"W: a half goes up to even", {{"PERIODO", "7.5"}}, [] { EXPECT_EQ(core::gPeriodo, 8); }},
      {"W: a half goes down to even", {{"PERIODO", "6.5"}}, [] { EXPECT_EQ(core::gPeriodo, 6); }},
      {"W: letters after the number", {{"PERIODO", "2024abc"}},
       [] { EXPECT_EQ(core::gPeriodo, 2024); }},
      {"T: trimmed", {{"UNIDADDEMEDIDA_KG", "  KG "}}, [] { EXPECT_EQ(core::gUnidadKG, "KG"); }},
      {"R: untrimmed", {{"CantidadDecimales", " 3 "}},
       [] { EXPECT_EQ(core::gCantidadDecimales, " 3 "); }},
      {"A: an amount", {{"MaxDto", " 12,5 "}},
       [] { EXPECT_EQ(core::gMaxDto, vb::Currency::FromDouble(12.5)); }},
      {"A: not a number", {{"MaxDtoProforma", "x"}},
       [] { EXPECT_EQ(core::gMaxDtoProforma, vb::Currency(0)); }},
      {"C: a colour", {{"CFondo", "255"}, {"CLetra", "16777215"}},
       [] {
         // 255 and 16777215 are taken as given; only a background of 0 is replaced by the default.
         EXPECT_EQ(core::gColorFondoEdicion, 255);
         EXPECT_EQ(core::gColorTextoEdicion, 16777215);
       }},
      {"C: a black background becomes cyan", {{"CFondo", "0"}},
       [] { EXPECT_EQ(core::gColorFondoEdicion, 0xFFFF00); }},
      {"Top_Default of blanks", {{"Top_Default", "  "}},
       [] { EXPECT_EQ(core::gTopDefault, "1000"); }},
      {"Top_Default untrimmed", {{"Top_Default", " 50"}},
       [] { EXPECT_EQ(core::gTopDefault, " 50"); }},
      {"sales decimals apply only to the sales programs", {{"CantidadDecimalesVentas", "3"}},
       [] { EXPECT_EQ(core::gCantidadDecimales, " "); }},
  };
  // The table is emptied before each case, so keys from earlier cases cannot reach the next load.
  for (const auto& c : cases) {
    SCOPED_TRACE(c.name);
    Exec(MainFile(), "DELETE FROM TA_CONFIGURACION");
    for (const auto& [clave, valor] : c.keys) Key(clave, valor);
    core::CargaConfiguracion("/programa/");
    c.check();
  }
}

TEST_F(SessionSettingsTest, ANumberThatDoesNotFitLeavesTheGlobalAsItWas) {
  // Both values are too large for their globals, so each is expected to keep what it held. Keys
  // read after them still load.
  core::gPeriodo = 2023;
  core::gColorTextoEdicion = 7;
  Key("PERIODO", "40000");
  Key("CLetra", "99999999999");
  core::CargaConfiguracion("/programa/");
  EXPECT_EQ(core::gPeriodo, 2023);
  EXPECT_EQ(core::gColorTextoEdicion, 7);
  EXPECT_EQ(core::gTopDefault, "1000") << "the keys after them are still read";
}

TEST_F(SessionSettingsTest, TheSalesDecimalCountAppliesInTheSalesPrograms) {
  // This executable name enables CantidadDecimalesVentas. Its '3' is expected to replace the '2'
  // of CantidadDecimales, and a '0' falls back to '2'.
  vb::App().EXEName = "facturador";
  Key("CantidadDecimales", "2");
  Key("CantidadDecimalesVentas", "3");
  core::CargaConfiguracion("/programa/");
  EXPECT_EQ(core::gCantidadDecimales, "3");

  Exec(MainFile(), "UPDATE TA_CONFIGURACION SET Valor = '0' WHERE Clave = 'CantidadDecimalesVentas'");
  core::CargaConfiguracion("/programa/");
  EXPECT_EQ(core::gCantidadDecimales, "2");
}

TEST_F(SessionSettingsTest, TheBusinessUnitComesFromTheUsersRow) {
  struct Case {
    const char* name;
    const char* user;
    const char* before;
    const char* expected;
  };
  // Business units are stored padded. An empty or NULL one is expected to become '   1'.
  Exec(MainFile(), "INSERT INTO TA_USUARIOS (Nombre, UNegocio) VALUES ('tester', '   2'),"
                   " ('vacio', ''), ('nulo', NULL), ('O''Brien', '   5')");
  // The user lookup is expected to ignore case ('TESTER' finds 'tester') and to accept an
  // apostrophe. With no row, a non-empty gUNegocio is kept and an empty one becomes '   1'.
  const std::vector<Case> cases = {
      {"the user's own", "TESTER", "   9", "   2"},
      {"an empty business unit", "vacio", "   9", "   1"},
      {"a NULL business unit", "nulo", "   9", "   1"},
      {"no row keeps the chosen one", "nadie", "   9", "   9"},
      {"no row at the first call", "nadie", "", "   1"},
      {"a name with an apostrophe", "O'Brien", "", "   5"},
  };
  for (const auto& c : cases) {
    core::gUsuario = c.user;
    core::gUNegocio = c.before;
    core::CargaConfiguracion("/programa/");
    EXPECT_EQ(core::gUNegocio, c.expected) << c.name;
  }
}

TEST_F(SessionSettingsTest, TheUsersRowMayTakeAwayTheProformaInvoice) {
  Key("UsaFacturaProforma", "SI");
  // VerProforma 0 is expected to turn gUsaFacturaProforma off even though the key says SI. A value
  // of 1, NULL or a missing row keeps it on.
  Exec(MainFile(), "INSERT INTO TA_USUARIOS (Nombre, VerProforma) VALUES ('tester', 0),"
                   " ('ve', 1), ('nulo', NULL)");
  const std::vector<std::pair<std::string, bool>> cases = {
      {"tester", false}, {"ve", true}, {"nulo", true}, {"nadie", true}};
  for (const auto& [user, expected] : cases) {
    core::gUsuario = user;
    core::CargaConfiguracion("/programa/");
    EXPECT_EQ(core::gUsaFacturaProforma, expected) << user;
  }
}

TEST_F(SessionSettingsTest, NotConnectedEveryKeyReadsEmpty) {
  // With the connection closed, every key reads as empty. Defaults apply, gCantidadDecimales
  // becomes '' instead of ' ', gUNegocio keeps '   4', and no prompt is shown.
  core::gDatos().Desconecta();
  core::gUNegocio = "   4";
  core::CargaConfiguracion("/programa/");
  EXPECT_EQ(core::gCantidadDecimales, "");
  EXPECT_TRUE(core::gModuloOrdenDeTrabajo);
  EXPECT_EQ(core::gTopDefault, "1000");
  EXPECT_EQ(core::gUNegocio, "   4");
  EXPECT_EQ(driver.Prompts().size(), 0u) << "nothing is reported";
}

}  // namespace
