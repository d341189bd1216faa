/*
 * Tests the configuration store. Cfg reads a key's Valor and ValorAux from the table named by
 * gTablaConfiguracion in the main database, and GrabaDfg inserts or updates a key there. CfgTX and
 * GrabaCfgTX do the same against the statistics database. SetUp seeds an untrimmed value, NULLs, a
 * blank value, a key with an apostrophe, and a row in another group with the policy flag set.
 */
#include "core/config_store.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "core/globals.h"
#include "core_fixture.h"
#include "platform/ui/msgbox.h"

namespace {

using core_test::CoreDbFixture;

class ConfigStore : public CoreDbFixture {
 protected:
  void SetUp() override {
    CoreDbFixture::SetUp();
    Exec(MainFile(),
         "INSERT INTO TA_CONFIGURACION (Grupo, Clave, Valor, ValorAux, PoliticaNegocio) VALUES "
         "('DATOS', 'NOMBRE', ' Empresa SA ', 'aux de nombre', 0),"
         "('DATOS', 'NULO', NULL, NULL, 0),"
         "('DATOS', 'BLANCO', '   ', 'a', 0),"
         "('DATOS', 'O''BRIEN', 'con apostrofe', '', 0),"
         "('OTRO', 'EXISTENTE', 'viejo', 'guardado', 1)");
  }

  // The key is embedded unescaped and matched exactly, so callers pass apostrophes doubled and
  // keys in their stored capitals.
  std::vector<std::string> ConfigRow(const std::string& file, const std::string& clave) {
    return Rows(file, "SELECT Grupo, Clave, Valor, ifnull(ValorAux, '<null>'), PoliticaNegocio "
                      "FROM TA_CONFIGURACION WHERE Clave = '" + clave + "'");
  }
};

TEST_F(ConfigStore, CfgReadsValueAndAuxiliaryValue) {
  struct Case {
    std::string key;
    std::string value;
    std::string aux;
  };
  // Keys are looked up trimmed and in any case, and values come back as stored.
  const std::vector<Case> cases = {
      {"NOMBRE", " Empresa SA ", "aux de nombre"},  // the value comes back untrimmed
      {" nombre ", " Empresa SA ", "aux de nombre"},  // the key is trimmed
      {"FALTA", " ", ""},                             // a missing key reads one blank
      {"NULO", "", ""},
      {"BLANCO", "   ", "a"},
      {"O'Brien", "con apostrofe", ""},  // the key goes in as an escaped literal
      {"THEME", "1", ""},                // a missing THEME reads "1"
      {"theme", "1", ""},
      {" THEME ", " ", ""},  // the THEME rule looks at the key as passed
  };
  for (const auto& c : cases) {
    // The aux output is preset to show that every read overwrites it, with "" when the key is
    // missing.
    std::string aux = "previo";
    EXPECT_EQ(core::Cfg(c.key, aux), c.value) << "'" << c.key << "'";
    EXPECT_EQ(aux, c.aux) << "'" << c.key << "'";
  }
  // After the reads, the global names the default table.
  EXPECT_EQ(core::gTablaConfiguracion, "TA_CONFIGURACION");
}

TEST_F(ConfigStore, ThemeWithBlankOrNullValueReadsOne) {
  // A THEME row whose value is blank or NULL still reads as "1"; only a real value replaces it.
  Exec(MainFile(), "INSERT INTO TA_CONFIGURACION (Clave, Valor) VALUES ('THEME', '  ')");
  EXPECT_EQ(core::Cfg("Theme"), "1");
  Exec(MainFile(), "UPDATE TA_CONFIGURACION SET Valor = NULL WHERE Clave = 'THEME'");
  EXPECT_EQ(core::Cfg("THEME"), "1");
  Exec(MainFile(), "UPDATE TA_CONFIGURACION SET Valor = '3' WHERE Clave = 'THEME'");
  EXPECT_EQ(core::Cfg("THEME"), "3");
}

TEST_F(ConfigStore, DateRangeKeysAreFoundInAnyLetters) {
  Exec(MainFile(), "INSERT INTO TA_CONFIGURACION (Clave, Valor) VALUES "
                   "('[FECHA DESDE]', '01/01/2024'), ('[FECHA HASTA]', '31/12/2024')");
  EXPECT_EQ(core::Cfg("[fecha desde]"), "01/01/2024");
  EXPECT_EQ(core::Cfg(" [Fecha Hasta] "), "31/12/2024");
}

TEST_F(ConfigStore, CfgWithoutConnectionReadsNothing) {
  // With no connection, the read returns empty, leaves aux as it was and shows nothing.
  core::gDatos().Desconecta();
  std::string aux = "sin tocar";
  EXPECT_EQ(core::Cfg("NOMBRE", aux), "");
  EXPECT_EQ(aux, "sin tocar");
  EXPECT_TRUE(driver.Prompts().empty());
}

TEST_F(ConfigStore, FailedReadIsReportedAndNeverRetried) {
  core::gTablaConfiguracion = "NO_EXISTE";
  // The retry answer is ignored: the read is made once and then gives up.
  driver.AnswerMsgBox(ui::vbRetry);
  std::string aux = "sin tocar";
  EXPECT_EQ(core::Cfg("NOMBRE", aux), "");
  EXPECT_EQ(aux, "sin tocar");
  ASSERT_EQ(driver.Prompts().size(), 1u);
  EXPECT_EQ(driver.Prompts()[0].Style, 18);
  EXPECT_NE(driver.Prompts()[0].Title.find(" - Cfg Aviso al operador!!! - 2 "), std::string::npos);
  // The failure is also appended to TXERR.LOG in the temp folder.
  EXPECT_NE(FileBytes(TmpDir() + "/TXERR.LOG").find("Rutina: - Cfg Mensaje"), std::string::npos);
}

TEST_F(ConfigStore, GrabaDfgAddsAKeyTrimmedAndInCapitals) {
  core::gTablaConfiguracion = "TA_CONFIGURACION";
  // The key is trimmed and put in capitals, the value is trimmed, ValorAux stays NULL and the
  // policy flag is 0.
  core::GrabaDfg(" nueva clave ", " v ");
  EXPECT_EQ(ConfigRow(MainFile(), "NUEVA CLAVE"),
            std::vector<std::string>{"DATOS|NUEVA CLAVE|v|<null>|0"});

  // The arguments set aux, the policy flag, the group, and no trimming, so value and aux keep
  // their blanks.
  core::GrabaDfg("sin recortar", " v ", " a ", true, "DATOS", false);
  EXPECT_EQ(ConfigRow(MainFile(), "SIN RECORTAR"),
            std::vector<std::string>{"DATOS|SIN RECORTAR| v | a |1"});

  // A number is stored as its text.
  core::GrabaDfg("numero", 5);
  EXPECT_EQ(ConfigRow(MainFile(), "NUMERO"), std::vector<std::string>{"DATOS|NUMERO|5|<null>|0"});

  core::GrabaDfg("O'Brien", "nuevo");
  EXPECT_EQ(ConfigRow(MainFile(), "O''BRIEN"),
            std::vector<std::string>{"DATOS|O'BRIEN|nuevo||0"});
}

TEST_F(ConfigStore, GrabaDfgOverwritesAnExistingKey) {
  core::gTablaConfiguracion = "TA_CONFIGURACION";
  // The update rewrites group and policy flag as well, from OTRO and 1 to DATOS and 0.
  core::GrabaDfg("existente", "nuevo");
  // The group becomes the caller's, the key capitals; an empty ValorAux keeps the stored one.
  EXPECT_EQ(ConfigRow(MainFile(), "EXISTENTE"),
            std::vector<std::string>{"DATOS|EXISTENTE|nuevo|guardado|0"});

  // A key passed with blanks finds its row: no second row is added.
  core::GrabaDfg(" existente ", "otro", " aux ");
  EXPECT_EQ(ConfigRow(MainFile(), "EXISTENTE"),
            std::vector<std::string>{"DATOS|EXISTENTE|otro|aux|0"});
  // Still the 5 seeded rows.
  EXPECT_EQ(Rows(MainFile(), "SELECT count(*) FROM TA_CONFIGURACION"),
            std::vector<std::string>{"5"});
  EXPECT_EQ(core::Cfg("existente"), "otro");
}

TEST_F(ConfigStore, FailedWriteIsSilent) {
  core::gTablaConfiguracion = "NO_EXISTE";
  // A write to a missing table raises no box and adds no row.
  core::GrabaDfg("CLAVE", "valor");
  EXPECT_TRUE(driver.Prompts().empty());
  EXPECT_TRUE(ConfigRow(MainFile(), "CLAVE").empty());
}

TEST_F(ConfigStore, StatisticsDatabaseHasItsOwnStore) {
  std::string aux = "previo";
  // A missing key reads one blank with an empty aux, as in the main store.
  EXPECT_EQ(core::CfgTX("TimeOut", aux), " ");
  EXPECT_EQ(aux, "");

  // What start-up writes when the statistics database gives no time-out.
  core::GrabaCfgTX("TimeOut", 0, "", false, "BaseDeDatos", true);
  EXPECT_EQ(ConfigRow(StatisticsFile(), "TIMEOUT"),
            std::vector<std::string>{"BaseDeDatos|TIMEOUT|0|<null>|0"});
  EXPECT_EQ(core::CfgTX("timeout"), "0");
  // The key was written to the statistics file only.
  EXPECT_EQ(core::Cfg("TIMEOUT"), " ");  // not in the main database

  // Its auxiliary value is trimmed even when the value is not.
  core::GrabaCfgTX("Otra", " v ", " a ", false, "DATOS", false);
  EXPECT_EQ(ConfigRow(StatisticsFile(), "OTRA"), std::vector<std::string>{"DATOS|OTRA| v |a|0"});
}

}  // namespace
