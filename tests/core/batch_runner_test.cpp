/*
 * Tests GActualizarDatoScript, which runs a batch of statements in one transaction and reports
 * through output parameters, plus GrabaErrorAux and CommitPendiente. SetUp fixes the program name
 * and seeds key EXISTE, so a second insert of it fails with a duplicate-key error; TearDown
 * restores the name. The two flags after numeroError ignore duplicate-key and reference failures,
 * and the last flag decides whether a failure is shown in a message box.
 */
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "core/error_report.h"
#include "core/globals.h"
#include "core/sql_builder.h"
#include "core_fixture.h"
#include "platform/components/clsEntorno.h"
#include "platform/ui/msgbox.h"
#include "platform/vb/app.h"

namespace {

using core_test::CoreDbFixture;

// Separator the built script puts after each piece.
const std::string CR = "\r";

class BatchRunner : public CoreDbFixture {
 protected:
  void SetUp() override {
    CoreDbFixture::SetUp();
    savedName_ = vb::App().EXEName;
    vb::App().EXEName = "ZiviZare";
    // The seeded key that later inserts collide with.
    Exec(MainFile(), "INSERT INTO TA_CONFIGURACION (Clave, Valor) VALUES ('EXISTE', 'x')");
  }
  void TearDown() override {
    vb::App().EXEName = savedName_;
    CoreDbFixture::TearDown();
  }

  // The key goes into the literal unescaped, so it must contain no apostrophe.
  static std::string Insert(const std::string& clave) {
    return "INSERT INTO TA_CONFIGURACION (Clave, Valor) VALUES ('" + clave + "', 'v')";
  }
  std::vector<std::string> Keys() {
    return Rows(MainFile(), "SELECT Clave FROM TA_CONFIGURACION ORDER BY Clave");
  }
  std::vector<std::string> AuxErr() {
    return Rows(MainFile(), "SELECT Proceso, fecha, Error, trim(Descripcion), PC, Usuario FROM AUX_ERR");
  }
  std::string AuxErrSql() { return Rows(MainFile(), "SELECT SQL FROM AUX_ERR").at(0); }
  // The AUX_ERR row expected for this program and the test user at the fixed clock time.
  std::string AuxLine(int32_t number, const std::string& description) {
    return "ZiviZare|2024-03-05 14:07:00|" + std::to_string(number) + "|" + description + "|" +
           core::gEntorno().NombreEquipo() + "|tester";
  }

  // Outputs preset, so that a step that leaves them shows.
  bool huboError = true;
  // A run that leaves these outputs alone shows the preset values in the checks.
  int32_t numeroError = 99;
  std::string script = "antes";
  std::string textoError = "antes";

 private:
  std::string savedName_;
};

TEST_F(BatchRunner, AGoodBatchCommitsEveryStatement) {
  const core::LoteSentencias lote = {"", Insert("A"), "", Insert("B"), "  "};
  core::GActualizarDatoScript(lote, huboError, numeroError, false, false, script, textoError, true);

  EXPECT_FALSE(huboError);
  EXPECT_EQ(numeroError, 0);
  EXPECT_EQ(textoError, "antes");
  // The script records what was sent; the blank entries add no statement text.
  EXPECT_EQ(script, "BEGIN TRANSACTION " + CR + CR + CR + Insert("A") + CR + Insert("B") + CR);
  EXPECT_EQ(Keys(), (std::vector<std::string>{"A", "B", "EXISTE"}));
  EXPECT_TRUE(AuxErr().empty());
  // The commit leaves no transaction open.
  EXPECT_EQ(core::gDatos().Conexion().TranCount(), 0);
}

TEST_F(BatchRunner, ABlankBatchSendsNothing) {
  // Only huboError is cleared; nothing is sent and the other outputs keep their preset values.
  core::GActualizarDatoScript({"", "   ", ""}, huboError, numeroError, false, false, script,
                              textoError, true);
  EXPECT_FALSE(huboError);
  EXPECT_EQ(numeroError, 99);
  EXPECT_EQ(script, "antes");
  EXPECT_EQ(textoError, "antes");
}

TEST_F(BatchRunner, IgnoredDuplicateRollsBackQuietly) {
  const core::LoteSentencias lote = {"", Insert("NUEVA"), "", Insert("EXISTE"), ""};
  // The fourth argument set to true makes the duplicate-key failure quiet: no box is shown, but
  // the whole batch is still rolled back.
  core::GActualizarDatoScript(lote, huboError, numeroError, true, false, script, textoError, true);

  EXPECT_TRUE(huboError);
  EXPECT_EQ(numeroError, 2627);
  EXPECT_FALSE(textoError.empty());
  EXPECT_EQ(textoError.find("2627 : "), std::string::npos);  // the description alone
  EXPECT_EQ(textoError.find('\n'), std::string::npos);
  EXPECT_TRUE(driver.Prompts().empty());
  EXPECT_EQ(Keys(), std::vector<std::string>{"EXISTE"});  // nothing of the batch persists
  // A quiet failure is logged with an empty description and the full script in the SQL column.
  EXPECT_EQ(AuxErr(), std::vector<std::string>{AuxLine(2627, "")});
  EXPECT_EQ(AuxErrSql(), script);
  EXPECT_EQ(core::gDatos().Conexion().TranCount(), 0);
}

TEST_F(BatchRunner, AFailedBatchIsShownAndRecorded) {
  const core::LoteSentencias lote = {"", Insert("NUEVA"), "", Insert("EXISTE"), ""};
  // Answers the critical box the failure raises.
  driver.AnswerMsgBox(ui::vbOK, "2627 : ");
  core::GActualizarDatoScript(lote, huboError, numeroError, false, false, script, textoError, true);

  ASSERT_EQ(driver.Prompts().size(), 1u);
  const auto& box = driver.Prompts()[0];
  EXPECT_EQ(box.Style, ui::vbCritical);
  EXPECT_EQ(box.Title, "Aviso al Operador!");
  EXPECT_EQ(box.Text, textoError);
  EXPECT_EQ(textoError.rfind("2627 : ", 0), 0u);
  // The shown text starts with the error number and ends with a line break.
  EXPECT_EQ(textoError.substr(textoError.size() - 2), "\r\n");
  EXPECT_EQ(numeroError, 2627);
  EXPECT_EQ(Keys(), std::vector<std::string>{"EXISTE"});
  const std::vector<std::string> aux = AuxErr();
  ASSERT_EQ(aux.size(), 1u);
  EXPECT_EQ(aux[0], AuxLine(2627, textoError));
}

TEST_F(BatchRunner, EveryDatabaseErrorIsListed) {
  // EXISTE is inserted twice, so two statements fail while the middle one succeeds.
  const core::LoteSentencias lote = {"", Insert("EXISTE"), "", Insert("NUEVA"), "",
                                     Insert("EXISTE"), ""};
  // The last argument set to false keeps the failure out of any message box.
  core::GActualizarDatoScript(lote, huboError, numeroError, false, false, script, textoError,
                              false);
  EXPECT_TRUE(driver.Prompts().empty());  // MuestraMensaje false
  // Both failures, the last one too, each on a line of its own.
  const size_t first = textoError.find("2627 : ");
  const size_t second = textoError.find("\r\n2627 : ");
  EXPECT_EQ(first, 0u);
  ASSERT_NE(second, std::string::npos);
  // The only line break after the second error is the trailing one.
  EXPECT_EQ(textoError.find("\r\n", second + 2), textoError.size() - 2);
  EXPECT_EQ(Keys(), std::vector<std::string>{"EXISTE"});
}

TEST_F(BatchRunner, IgnoredReferenceFailureRollsBackQuietly) {
  Exec(MainFile(), "CREATE TABLE PADRE (ID INTEGER PRIMARY KEY);"
                   "CREATE TABLE HIJO (ID INTEGER PRIMARY KEY, PADRE_ID INTEGER REFERENCES PADRE(ID))");
  const core::LoteSentencias lote = {"", Insert("NUEVA"), "",
                                     "INSERT INTO HIJO (ID, PADRE_ID) VALUES (1, 7)", ""};
  // The fifth argument set to true quiets the reference failure from the missing parent.
  core::GActualizarDatoScript(lote, huboError, numeroError, false, true, script, textoError, true);
  EXPECT_TRUE(huboError);
  EXPECT_EQ(numeroError, 547);
  EXPECT_TRUE(driver.Prompts().empty());
  EXPECT_EQ(Keys(), std::vector<std::string>{"EXISTE"});
  EXPECT_EQ(AuxErr(), std::vector<std::string>{AuxLine(547, "")});
}

TEST_F(BatchRunner, ABatchThatWasNeverSizedIsReported) {
  driver.AnswerMsgBox(ui::vbAbort, "(9)");
  // An empty batch, unlike one of blank entries, raises an error box titled with the routine.
  core::GActualizarDatoScript({}, huboError, numeroError, false, false, script, textoError, true);
  EXPECT_NE(driver.Prompts().at(0).Title.find(" - GActualizarDatoScript "), std::string::npos);
  EXPECT_EQ(numeroError, 99);  // left without setting it
}

TEST_F(BatchRunner, GrabaErrorAuxFitsTheDescription) {
  // A 300-character description is cut to 250 when stored.
  const std::string longText(300, 'x');
  core::GrabaErrorAux("SELECT 1", "", 8, longText);
  // An empty process name falls back to the program name, while "Otro" is stored as given.
  core::GrabaErrorAux("SELECT 2", "Otro", -5, "corta");
  const std::vector<std::string> rows = AuxErr();
  ASSERT_EQ(rows.size(), 2u);
  EXPECT_EQ(rows[0], AuxLine(8, std::string(250, 'x')));
  EXPECT_EQ(rows[1], "Otro|2024-03-05 14:07:00|-5|corta|" + core::gEntorno().NombreEquipo() +
                         "|tester");
}

TEST_F(BatchRunner, GrabaErrorAuxFailsSilently) {
  // With no connection, the write fails without showing anything.
  core::gDatos().Desconecta();
  core::GrabaErrorAux("SELECT 1", "", 8, "x");
  EXPECT_TRUE(driver.Prompts().empty());
}

TEST_F(BatchRunner, CommitPendienteCommitsEveryOpenTransaction) {
  // Two nested transactions are opened and left pending.
  core::gDatos().EjecutaSQL("BEGIN TRANSACTION");
  core::gDatos().EjecutaSQL("BEGIN TRANSACTION");
  core::gDatos().EjecutaSQL(Insert("PENDIENTE"));
  ASSERT_EQ(core::gDatos().Conexion().TranCount(), 2);

  // Every open level is committed, so the pending row persists.
  core::CommitPendiente();
  EXPECT_EQ(core::gDatos().Conexion().TranCount(), 0);
  EXPECT_TRUE(driver.Prompts().empty());
  EXPECT_EQ(Keys(), (std::vector<std::string>{"EXISTE", "PENDIENTE"}));

  core::CommitPendiente();  // nothing open: nothing sent
  EXPECT_TRUE(driver.Prompts().empty());
}

}  // namespace
