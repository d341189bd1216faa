// Connecting, logins, scripts, transactions and the errors callers read.

#include <gtest/gtest.h>

#include <cstdlib>

#include "db_test_support.h"
#include "platform/db/db_errors.h"
#include "platform/ui/headless/driver.h"
#include "suite_fixture.h"

namespace {

// COLLATE NOCASE makes 'a' and 'A' the same key, which the duplicate cases below depend on.
const char* const kKeys = R"sql(
CREATE TABLE PADRE (CODIGO VARCHAR(4) COLLATE NOCASE NOT NULL PRIMARY KEY);
CREATE TABLE HIJO (ID INTEGER PRIMARY KEY AUTOINCREMENT, CODIGO VARCHAR(4) COLLATE NOCASE REFERENCES PADRE(CODIGO), NOTA VARCHAR(20) COLLATE NOCASE NOT NULL DEFAULT '');
INSERT INTO PADRE VALUES ('A'), ('B');
)sql";

// ---- connecting -------------------------------------------------------------------

struct ConnectCase {
  const char* name;
  std::string user;
  std::string password;
  std::string database;
  // Whether Conecta should succeed with this login and database name.
  bool connects;
};

// The database is named "gestion", so connecting to "otra" has to fail without creating a file of
// that name.
TEST(Conecta, ChecksTheLoginAndTheFile) {
  dbtest::TempDatabase t("CREATE TABLE X (A INT);", "gestion");
  const std::vector<ConnectCase> cases = {
      {"RightLogin", dbtest::kUser, dbtest::kPassword, "gestion", true},
      {"UserInCapitals", "PRUEBA", dbtest::kPassword, "gestion", true},
      {"WrongPassword", dbtest::kUser, "otra", "gestion", false},
      {"EmptyPassword", dbtest::kUser, "", "gestion", false},
      {"UnknownUser", "nadie", dbtest::kPassword, "gestion", false},
      {"MissingDatabase", dbtest::kUser, dbtest::kPassword, "otra", false},
  };
  for (const ConnectCase& c : cases) {
    SCOPED_TRACE(c.name);
    db::clsDatos d;
    d.SetServidor(t.Folder());
    d.SetBaseDatos(c.database);
    d.SetUsuario(c.user);
    d.SetClave(c.password);
    bool cancelled = false;
    // Every case reuses the same trailing arguments, so only the login and the database name vary.
    d.Conecta(cancelled, 3, "", true, true);
    EXPECT_EQ(d.Conectado(), c.connects);
    EXPECT_FALSE(cancelled);
    if (!c.connects) {
      // A failed connection records exactly one error, stays closed and keeps no connection
      // string.
      EXPECT_EQ(d.Conexion().Errors().Count(), 1);
      EXPECT_EQ(d.Conexion().State(), db::adStateClosed);
      EXPECT_EQ(d.CadenaConexion(), "");
    } else {
      EXPECT_EQ(d.Conexion().DefaultDatabase(), "gestion");
      // The stored connection string must never contain the password.
      EXPECT_EQ(d.CadenaConexion().find(dbtest::kPassword), std::string::npos);
    }
  }
  EXPECT_FALSE(std::filesystem::exists(t.Folder() + "/otra.sqlite")) << "a missing database is never created";
  // the name is a file of the folder: a path in it reaches nothing outside
  std::filesystem::create_directory(t.Folder() + "/sub");
  db::clsDatos d;
  d.SetServidor(t.Folder() + "/sub");
  // A relative path in the database name must not reach a file outside the server folder, so this
  // fails even though gestion.sqlite is one level up.
  d.SetBaseDatos("../gestion");
  d.SetUsuario(dbtest::kUser);
  d.SetClave(dbtest::kPassword);
  bool cancelled = false;
  d.Conecta(cancelled);
  EXPECT_FALSE(d.Conectado());
}

// With no server set, the database is looked for in the folder named by ZZ_DATA_DIR.
TEST(Conecta, EmptyServerMeansTheDataFolder) {
  dbtest::TempDatabase t("CREATE TABLE X (A INT);", "gestion");
  ::setenv("ZZ_DATA_DIR", t.Folder().c_str(), 1);
  db::clsDatos d;
  d.SetBaseDatos("gestion");
  d.SetUsuario(dbtest::kUser);
  d.SetClave(dbtest::kPassword);
  bool cancelled = false;
  d.Conecta(cancelled);
  // The full path is the folder plus the name plus ".sqlite".
  EXPECT_EQ(d.RutaBaseDatos(), t.Folder() + "/gestion.sqlite");
  ::unsetenv("ZZ_DATA_DIR");
  EXPECT_TRUE(d.Conectado());
}

TEST(Conecta, AsksForMissingValuesWhenSomeoneCanAnswer) {
  dbtest::TempDatabase t("CREATE TABLE X (A INT);", "gestion");
  {
    ui::headless::Driver driver;
    // Answers are matched to input boxes by their titles, so the user and the password can be
    // supplied in either order.
    driver.AnswerInputBox(dbtest::kUser, "Usuario").AnswerInputBox(dbtest::kPassword, "Contraseña");
    db::clsDatos d;
    d.SetServidor(t.Folder());
    d.SetBaseDatos("gestion");
    bool cancelled = true;
    // cancelled starts as true so the test can see Conecta clear it.
    d.Conecta(cancelled);
    EXPECT_TRUE(d.Conectado());
    EXPECT_FALSE(cancelled);
    EXPECT_EQ(d.Usuario(), dbtest::kUser);
    EXPECT_EQ(driver.PendingSteps(), 0u);
  }
  {
    ui::headless::Driver driver;
    // Cancelling the user prompt stops the connection and reports that it was cancelled.
    driver.CancelInputBox("Usuario");
    db::clsDatos d;
    d.SetServidor(t.Folder());
    d.SetBaseDatos("gestion");
    bool cancelled = true;
    d.Conecta(cancelled);
    EXPECT_FALSE(d.Conectado());
    EXPECT_TRUE(cancelled);
  }
  // no user interface: nobody is asked and nothing connects
  db::clsDatos d;
  d.SetServidor(t.Folder());
  d.SetBaseDatos("gestion");
  bool cancelled = true;
  d.Conecta(cancelled);
  EXPECT_FALSE(d.Conectado());
  EXPECT_TRUE(cancelled);
}

// ---- errors -----------------------------------------------------------------------

TEST(EjecutaSQL, RefusalsLandInTheErrorCollection) {
  // Each case has to fail with the expected error number and native number, recorded in the
  // connection's errors instead of thrown.
  dbtest::TempDatabase t(kKeys);
  auto& d = t.Datos();
  struct Case {
    const char* name;
    std::string sql;
    int32_t number;
    int32_t native;
  };
  const std::vector<Case> cases = {
      {"DuplicateKey", "INSERT INTO PADRE (CODIGO) VALUES ('a')", db::err::ProviderIntegrity, 2627},
      {"DuplicateAfterTrailingBlanks", "INSERT INTO PADRE (CODIGO) VALUES ('B  ')", db::err::ProviderIntegrity, 2627},
      {"ForeignKey", "INSERT INTO HIJO (CODIGO) VALUES ('Z')", db::err::ProviderIntegrity, 547},
      {"NotNull", "INSERT INTO HIJO (CODIGO, NOTA) VALUES ('A', NULL)", db::err::ProviderIntegrity, 515},
      {"Syntax", "INSERT INTO PADRE VALUES (", db::err::ProviderSyntax, 102},
      {"MissingTable", "UPDATE NADA SET X = 1", db::err::ProviderSyntax, 208},
      {"BadDate", "INSERT INTO T_FECHAS (F) VALUES ('31/02/2024')", db::err::ProviderConversion, 241},
      {"CommitWithoutBegin", "COMMIT TRANSACTION", db::err::ProviderSyntax, 3902},
  };
  // T_FECHAS is created here because kKeys does not define it; 31 February is not a valid date.
  t.Sql("CREATE TABLE T_FECHAS (F DATETIME)");
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    int32_t affected = -1;
    bool ok = true;
    // EjecutaSQL must report failure through its return value and never throw.
    ASSERT_NO_THROW(ok = d.EjecutaSQL(c.sql, affected));
    EXPECT_FALSE(ok);
    ASSERT_EQ(d.Conexion().Errors().Count(), 1);
    EXPECT_EQ(d.Conexion().Errors().Item(0).Number, c.number);
    EXPECT_EQ(d.Conexion().Errors().Item(0).NativeError, c.native);
    EXPECT_FALSE(d.Conexion().Errors().Item(0).Description.empty());
  }
  // the next statement starts with an empty collection
  EXPECT_TRUE(d.EjecutaSQL("INSERT INTO PADRE VALUES ('C')"));
  EXPECT_EQ(d.Conexion().Errors().Count(), 0);
  // The three rows are A, B and the C just inserted; every failed insert above left nothing
  // behind.
  EXPECT_EQ(t.Scalar("SELECT COUNT(*) FROM PADRE"), "3");
}

// Unlike EjecutaSQL, AbreRecordset throws, and it also records the error.
TEST(AbreRecordset, RefusalRaisesAndIsRecorded) {
  dbtest::TempDatabase t(kKeys);
  db::Recordset rs;
  try {
    t.Datos().AbreRecordset("SELECT NADA FROM PADRE", rs);
    FAIL() << "no error";
  } catch (const db::DatabaseError& e) {
    EXPECT_EQ(e.Number(), db::err::ProviderSyntax);
    EXPECT_EQ(e.NativeError(), 207);
  }
  EXPECT_EQ(t.Datos().Conexion().Errors().Count(), 1);
  EXPECT_EQ(rs.State(), db::adStateClosed);
  // Connection::Execute on a missing table also throws, as a vb::Error.
  EXPECT_THROW(t.Datos().Conexion().Execute("SELECT * FROM NADA"), vb::Error);
}

// ---- scripts and transactions --------------------------------------------------------

const std::string CR = "\r";

// Statements are separated by lone CR characters, and empty lines between them are skipped.
TEST(Scripts, BatchRollsBackOnItsDuplicate) {
  dbtest::TempDatabase t(kKeys);
  auto& d = t.Datos();
  std::string script = "BEGIN TRANSACTION " + CR + CR + CR + "INSERT INTO PADRE (CODIGO) VALUES ('C')" + CR +
                       "INSERT INTO PADRE (CODIGO) VALUES ('A')" + CR + "INSERT INTO PADRE (CODIGO) VALUES ('D')" + CR;
  int32_t affected = 0;
  EXPECT_FALSE(d.EjecutaSQL(script, affected));
  ASSERT_EQ(d.Conexion().Errors().Count(), 1);
  EXPECT_EQ(d.Conexion().Errors().Item(0).NativeError, 2627);
  // as on the server, the statements after the failing one ran
  EXPECT_EQ(affected, 2);
  db::Recordset rs;
  // The transaction opened by the script is still open after the failure, so TRANCOUNT is 1.
  d.AbreRecordset("SELECT @@TRANCOUNT", rs);
  EXPECT_EQ(dbtest::Show(rs.Fields(0).Value()), "1");
  // Cleared so that the success check on the ROLLBACK below starts from an empty collection.
  d.Conexion().Errors().Clear();
  EXPECT_TRUE(d.EjecutaSQL("ROLLBACK TRANSACTION"));
  // Rolling back removes C and D as well, leaving only the two rows from kKeys.
  EXPECT_EQ(t.Scalar("SELECT group_concat(CODIGO) FROM PADRE"), "A,B");
  d.AbreRecordset("SELECT @@TRANCOUNT", rs);
  EXPECT_EQ(dbtest::Show(rs.Fields(0).Value()), "0");
}

TEST(Scripts, GoodBatchCommits) {
  dbtest::TempDatabase t(kKeys);
  auto& d = t.Datos();
  std::string script = "BEGIN TRANSACTION " + CR + CR + CR + "INSERT INTO PADRE (CODIGO) VALUES ('C')" + CR + CR +
                       "\r\nINSERT INTO HIJO (CODIGO, NOTA) VALUES ('C', 'uno' + ' y ' + 'dos')" + CR;
  EXPECT_TRUE(d.EjecutaSQL(script));
  // The script's BEGIN TRANSACTION stays open after the script ends; only the explicit COMMIT
  // closes it.
  EXPECT_EQ(d.Conexion().TranCount(), 1);
  EXPECT_TRUE(d.EjecutaSQL("COMMIT TRANSACTION"));
  EXPECT_EQ(d.Conexion().TranCount(), 0);
  // another connection sees what was committed
  db::clsDatos other;
  other.SetServidor(t.Folder());
  other.SetBaseDatos("prueba");
  other.SetUsuario(dbtest::kUser);
  other.SetClave(dbtest::kPassword);
  bool cancelled = false;
  other.Conecta(cancelled);
  db::Recordset rs;
  other.AbreRecordset("SELECT P.CODIGO, H.NOTA FROM PADRE P JOIN HIJO H ON H.CODIGO = P.CODIGO", rs);
  EXPECT_EQ(dbtest::Rows(rs), std::vector<std::string>{"C|uno y dos"});
}

TEST(Scripts, NestedTransactionsCountAsTheServerCounts) {
  dbtest::TempDatabase t(kKeys);
  db::Connection& c = t.Datos().Conexion();
  // BeginTrans returns the new nesting depth, and BEGIN TRAN inside SQL adds one to the same
  // count.
  EXPECT_EQ(c.BeginTrans(), 1);
  EXPECT_TRUE(t.Datos().EjecutaSQL("BEGIN TRAN INSERT INTO PADRE VALUES ('N')"));
  EXPECT_EQ(c.TranCount(), 2);
  // An inner COMMIT only lowers the count; nothing is saved until the outermost transaction ends.
  EXPECT_TRUE(t.Datos().EjecutaSQL("COMMIT"));
  EXPECT_EQ(c.TranCount(), 1);
  c.RollbackTrans();
  EXPECT_EQ(c.TranCount(), 0);
  // Rolling back the outer transaction also removes N, even though the inner transaction had
  // committed.
  EXPECT_EQ(t.Scalar("SELECT COUNT(*) FROM PADRE WHERE CODIGO = 'N'"), "0");
  // Committing with no transaction open throws.
  EXPECT_THROW(c.CommitTrans(), db::DatabaseError);
}

TEST(Scripts, SelectAtTheEndFillsTheRecordset) {
  dbtest::TempDatabase t(kKeys);
  db::Recordset rs;
  int32_t affected = 0;
  // Only the INSERT counts toward affected (1); the final SELECT fills rs with the count of A, B
  // and Q, which is 3.
  EXPECT_TRUE(t.Datos().EjecutaSQL("INSERT INTO PADRE VALUES ('Q')\r\nSELECT COUNT(*) AS N FROM PADRE", affected, rs));
  EXPECT_EQ(affected, 1);
  EXPECT_EQ(dbtest::Rows(rs), std::vector<std::string>{"3"});
  // @@IDENTITY has a value after the insert.
  EXPECT_EQ(t.Datos().Conexion().Execute("SELECT @@IDENTITY").Fields(0).Value().IsNull(), false);
}

TEST(Conexion, PropertiesTheStartUpSets) {
  dbtest::TempDatabase t(kKeys);
  db::Connection& c = t.Datos().Conexion();
  c.SetCommandTimeout(90);
  c.SetIsolationLevel(db::adXactReadUncommitted);
  // DB_NAME() returns the default database set here, not the file name "prueba", and SUSER_SNAME()
  // returns the login.
  c.SetDefaultDatabase("gestion");
  EXPECT_EQ(c.CommandTimeout(), 90);
  EXPECT_EQ(c.IsolationLevel(), db::adXactReadUncommitted);
  db::Recordset rs = c.Execute("SELECT DB_NAME(), SUSER_SNAME()");
  EXPECT_EQ(dbtest::Rows(rs), std::vector<std::string>{"gestion|prueba"});
  c.Close();
  // Closing the Connection directly is also seen by clsDatos, which reports itself as not
  // connected.
  EXPECT_FALSE(t.Datos().Conectado());
  // A statement on a closed connection fails and records exactly one error.
  EXPECT_FALSE(t.Datos().EjecutaSQL("INSERT INTO PADRE VALUES ('Z')"));
  EXPECT_EQ(c.Errors().Count(), 1);
}

TEST(Conexion, BusyDatabaseWaitsUpToTheTimeout) {
  dbtest::TempDatabase t(kKeys);
  // A second connection opened directly on the same file takes the write lock with BEGIN IMMEDIATE
  // and holds it.
  db::SqliteConnection other = db::OpenDatabaseFile(t.Path(), false);
  db::ExecuteScript(other, "BEGIN IMMEDIATE; INSERT INTO PADRE VALUES ('X');");
  db::Connection& c = t.Datos().Conexion();
  // A timeout of 1 keeps the blocked insert waiting about one second before it fails with
  // ProviderTimeout.
  c.SetCommandTimeout(1);
  EXPECT_FALSE(t.Datos().EjecutaSQL("INSERT INTO PADRE VALUES ('Y')"));
  ASSERT_EQ(c.Errors().Count(), 1);
  EXPECT_EQ(c.Errors().Item(0).Number, db::err::ProviderTimeout);
  // Once the other connection commits, the lock is released and the same insert succeeds.
  db::ExecuteScript(other, "COMMIT");
  EXPECT_TRUE(t.Datos().EjecutaSQL("INSERT INTO PADRE VALUES ('Y')"));
}

}  // namespace
