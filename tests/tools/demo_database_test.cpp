// The demo databases as a user of the program finds them: a login that works,
// order notes in every state, the whole schema, a consistent chart of accounts
// and the documents and journal entries that follow from the notes.

#include <gtest/gtest.h>
#include <sqlite3.h>
#include <stdlib.h>

#include <filesystem>
#include <map>
#include <regex>
#include <set>
#include <string>
#include <vector>

#include "admin.h"
#include "platform/db/login.h"
#include "support/fast_logins.h"
#include "platform/db/sqlite_connection.h"
#include "schema.h"

namespace fs = std::filesystem;

namespace {

using Rows = std::vector<std::vector<std::string>>;

// Runs sql and returns every result row as text, with NULL columns written as "<null>". Stepping
// stops at the first result other than a row, and the statement is finalised before returning.
// Only a failed prepare throws, with the statement text and SQLite's message.
Rows Query(sqlite3* handle, const std::string& sql) {
  sqlite3_stmt* statement = nullptr;
  if (sqlite3_prepare_v2(handle, sql.c_str(), -1, &statement, nullptr) != SQLITE_OK)
    throw std::runtime_error(sql + ": " + sqlite3_errmsg(handle));
  Rows rows;
  while (sqlite3_step(statement) == SQLITE_ROW) {
    std::vector<std::string> row;
    for (int i = 0; i < sqlite3_column_count(statement); ++i) {
      const unsigned char* text = sqlite3_column_text(statement, i);
      row.push_back(text ? reinterpret_cast<const char*>(text) : "<null>");
    }
    rows.push_back(row);
  }
  sqlite3_finalize(statement);
  return rows;
}

// Reads a single number from the first column of the first row. A query with no rows throws
// std::out_of_range from at(), and a NULL result throws from stoll, because it arrives as
// "<null>".
int64_t Count(sqlite3* handle, const std::string& sql) { return std::stoll(Query(handle, sql).at(0).at(0)); }

// Makes a uniquely named folder under the system temporary directory with mkdtemp, and removes it
// with all its contents when destroyed. Errors during removal are ignored so that a destructor
// never throws.
class TempFolder {
 public:
  TempFolder() {
    std::string pattern = (fs::temp_directory_path() / "zz-dbadmin-XXXXXX").string();
    path_ = mkdtemp(pattern.data());
  }
  ~TempFolder() {
    std::error_code ignored;
    fs::remove_all(path_, ignored);
  }
  const fs::path& path() const { return path_; }

 private:
  fs::path path_;
};

// Number of order notes in the suite's demo database. The count check is exact, and the period
// test needs more than half of them (over 150) to be dated in the current period.
constexpr int kNotes = 300;

class DemoDatabase : public ::testing::Test {
 protected:
  // Builds the demo databases once for the whole suite, with a fixed seed of 11, so every test
  // reads the same data. Each test then opens its own connections in SetUp.
  static void SetUpTestSuite() {
    folder_ = new TempFolder;
    dbadmin::DemoOptions options;
    options.notes = kNotes;
    options.seed = 11;
    dbadmin::CreateDemoDatabases(folder_->path(), "gestion", options, false);
  }
  // Deleting the folder removes both database files. Each test's connections close when its
  // fixture object is destroyed, and that happens before this runs.
  static void TearDownTestSuite() {
    delete folder_;
    folder_ = nullptr;
  }

  void SetUp() override {
    main_ = db::OpenDatabaseFile(dbadmin::DatabasePath(folder_->path(), "gestion").string(), false);
    statistics_ = db::OpenDatabaseFile(dbadmin::DatabasePath(folder_->path(), dbadmin::kStatisticsDatabase).string(), false);
  }

  sqlite3* main() const { return main_.get(); }
  sqlite3* statistics() const { return statistics_.get(); }

  // Shared by every test of the suite. It is owned from SetUpTestSuite until TearDownTestSuite,
  // and is null outside that span.
  static TempFolder* folder_;
  db::SqliteConnection main_;
  db::SqliteConnection statistics_;
};

TempFolder* DemoDatabase::folder_ = nullptr;

TEST_F(DemoDatabase, DemoLoginVerifiesAndWrongPasswordsDoNot) {
  // The user name is matched without regard to case, but the password must match exactly,
  // including its case.
  EXPECT_TRUE(db::CheckLogin(main(), "demo", "demo"));
  EXPECT_TRUE(db::CheckLogin(main(), "DEMO", "demo"));
  EXPECT_FALSE(db::CheckLogin(main(), "demo", "Demo"));
  EXPECT_FALSE(db::CheckLogin(main(), "operador", "demo"));
  // The statistics database is logged into with its own name as both the user and the password.
  EXPECT_TRUE(db::CheckLogin(statistics(), dbadmin::kStatisticsDatabase, dbadmin::kStatisticsDatabase));
  // the demo user also has a users-table row, which the session settings read
  EXPECT_EQ(Count(main(), "SELECT COUNT(*) FROM TA_USUARIOS WHERE Nombre = 'demo'"), 1);
}

TEST_F(DemoDatabase, CreatesEveryTableAndViewOfTheSchemaFiles) {
  // True only when exactly one table or view has the name, compared without regard to case.
  const auto present = [](sqlite3* handle, const std::string& name) {
    return Count(handle, "SELECT COUNT(*) FROM sqlite_master WHERE type IN ('table','view') AND name = '" + name +
                             "' COLLATE NOCASE") == 1;
  };
  const std::vector<std::string> mainObjects = dbadmin::MainSchemaObjects();
  // A lower bound, so that an empty or shortened object list cannot pass the loop below without
  // checking anything.
  EXPECT_GT(mainObjects.size(), 60u);
  for (const std::string& name : mainObjects) EXPECT_TRUE(present(main(), name)) << name;
  for (const std::string& name : dbadmin::StatisticsSchemaObjects()) EXPECT_TRUE(present(statistics(), name)) << name;
  // These names are checked on their own, whatever the schema lists happen to return.
  for (const char* name : {"V_MV_CPTE", "TA_CONFIGURACION", "MV_ASIENTOS", "Control_Acceso", "AUX_ERR", "MA_CUENTAS",
                           "TA_Comprobantes", "V_TA_CPTE", "V_MV_CTROL_CPTE", "V_MV_STOCK", "ta_cotizacion",
                           "MV_VIAJES", "TA_USUARIOS", "TA_MENU", "LOGIN_USUARIOS"})
    EXPECT_TRUE(present(main(), name)) << name;
}

TEST_F(DemoDatabase, StatisticsDatabaseHoldsTheTimeOut) {
  EXPECT_EQ(Query(statistics(), "SELECT Grupo, Valor FROM TA_CONFIGURACION WHERE Clave = 'TIMEOUT'"),
            (Rows{{"BaseDeDatos", "90"}}));
}

TEST_F(DemoDatabase, OrderNotesComeInEveryState) {
  EXPECT_EQ(Count(main(), "SELECT COUNT(*) FROM V_MV_CPTE WHERE TC = 'NP'"), kNotes);
  struct State {
    const char* name;
    const char* condition;
  };
  // Each state must match at least one note. An unblocked note's comment starts with CR LF, while
  // a blocked note's comment starts directly with its text.
  const State states[] = {
      {"open", "BLOQUEADA = 0 AND FINALIZADA = 0"},
      {"open, finalised flag unset", "BLOQUEADA = 0 AND FINALIZADA IS NULL"},
      {"blocked", "BLOQUEADA = 1 AND FINALIZADA = 0"},
      {"blocked and finalised", "BLOQUEADA = 1 AND FINALIZADA = 1"},
      {"blocked with a comment", "BLOQUEADA = 1 AND OBSERVACIONES LIKE '%:%'"},
      {"unblocked with a comment", "BLOQUEADA = 0 AND OBSERVACIONES LIKE char(13, 10) || '%:%'"},
      {"branch 9990", "IDCOMPROBANTE LIKE '9990%'"},
      {"distribution centre", "CUENTA = (SELECT Valor FROM TA_CONFIGURACION WHERE Clave = 'CUENTACTRODIST')"},
  };
  for (const State& s : states)
    EXPECT_GT(Count(main(), std::string("SELECT COUNT(*) FROM V_MV_CPTE WHERE TC = 'NP' AND ") + s.condition), 0)
        << s.name;

  // branch, number and letter, and lines under every note
  const std::regex identity("[0-9]{12}[A-Z]");
  for (const auto& row : Query(main(), "SELECT IDCOMPROBANTE, (SELECT COUNT(*) FROM V_MV_CPTEINSUMOS i WHERE "
                                       "i.TC = c.TC AND i.IDCOMPROBANTE = c.IDCOMPROBANTE) FROM V_MV_CPTE c WHERE TC = 'NP'")) {
    EXPECT_TRUE(std::regex_match(row[0], identity)) << row[0];
    EXPECT_NE(row[1], "0") << row[0];
  }
}

// Each level's code length is the running sum of the configured digit counts. For example, counts
// of 1, 1, 1 and 2 give lengths 1, 2, 3 and 5. A code of length 5 then needs a parent made of its
// first 3 characters.
TEST_F(DemoDatabase, AccountCodesFollowTheConfiguredLevels) {
  std::vector<size_t> lengths;
  size_t sum = 0;
  for (const char* key : {"DIGITOS_CAPITULO", "DIGITOS_SUBCAPITULO", "DIGITOS_RUBRO", "DIGITOS_SUBRUBRO",
                          "DIGITOS_CUENTA", "DIGITOS_SUBCUENTA"}) {
    sum += static_cast<size_t>(std::stoi(Query(main(), std::string("SELECT Valor FROM TA_CONFIGURACION WHERE Clave = '") +
                                                           key + "'").at(0).at(0)));
    lengths.push_back(sum);
  }
  std::set<std::string> codes;
  for (const auto& row : Query(main(), "SELECT Codigo FROM MA_CUENTAS")) codes.insert(row[0]);
  std::set<size_t> levelsSeen;
  for (const auto& row : Query(main(), "SELECT Codigo, Titulo FROM MA_CUENTAS")) {
    const std::string& code = row[0];
    // A code's level is the position of its length in the cumulative list. A code whose length
    // matches no level fails at once.
    const auto level = std::find(lengths.begin(), lengths.end(), code.size());
    ASSERT_NE(level, lengths.end()) << code << " has no level length";
    levelsSeen.insert(code.size());
    EXPECT_EQ(code.find_first_not_of("0123456789"), std::string::npos) << code;
    // Codes of the first level have no parent. Every other code must have the prefix one level
    // shorter among the account codes.
    if (level != lengths.begin()) {
      EXPECT_TRUE(codes.count(code.substr(0, *(level - 1)))) << code << " has no parent";
    }
    // Only codes of full length are leaves, with Titulo "0". Every shorter code is a title, with
    // Titulo "1".
    EXPECT_EQ(row[1], code.size() == lengths.back() ? "0" : "1") << code;
  }
  // All six levels must occur, so each configured length is used at least once.
  EXPECT_EQ(levelsSeen.size(), 6u);
  // documents and journal lines use leaf accounts only
  EXPECT_EQ(Count(main(), "SELECT COUNT(*) FROM V_MV_CPTE WHERE CUENTA NOT IN (SELECT Codigo FROM MA_CUENTAS WHERE Titulo = 0)"), 0);
  EXPECT_EQ(Count(main(), "SELECT COUNT(*) FROM MV_ASIENTOS WHERE Cuenta NOT IN (SELECT Codigo FROM MA_CUENTAS WHERE Titulo = 0)"), 0);
  // Customer accounts must carry a CUIT of the form two characters, a hyphen, eight characters, a
  // hyphen and one character.
  EXPECT_EQ(Count(main(), "SELECT COUNT(*) FROM MA_CUENTASADIC WHERE TipoCuenta = 'C' AND CUIT NOT LIKE '__-________-_'"), 0);
}

TEST_F(DemoDatabase, NotesLeadToDeliveriesInvoicesReceiptsStockAndEntries) {
  for (const char* tc : {"RM", "FC", "CB"})
    EXPECT_GT(Count(main(), std::string("SELECT COUNT(*) FROM V_MV_CPTE WHERE TC = '") + tc + "'"), 0) << tc;
  // every delivery note and invoice applies an order note that exists
  EXPECT_EQ(Count(main(), "SELECT COUNT(*) FROM V_MV_CPTE d WHERE d.TC IN ('RM','FC') AND NOT EXISTS (SELECT 1 FROM "
                          "MV_APLICACION a JOIN V_MV_CPTE n ON n.TC = a.TCO_ORIGEN AND n.IDCOMPROBANTE = "
                          "a.IDCOMPROBANTE_ORIGEN WHERE a.TC = d.TC AND a.IDCOMPROBANTE = d.IDCOMPROBANTE AND n.TC = 'NP')"),
            0);
  // invoices only for finalised notes; every receipt applies an invoice
  EXPECT_EQ(Count(main(), "SELECT COUNT(*) FROM MV_APLICACION a JOIN V_MV_CPTE n ON n.TC = a.TCO_ORIGEN AND "
                          "n.IDCOMPROBANTE = a.IDCOMPROBANTE_ORIGEN WHERE a.TC = 'FC' AND n.FINALIZADA <> 1"),
            0);
  // Every receipt must apply at least one invoice.
  EXPECT_EQ(Count(main(), "SELECT COUNT(*) FROM V_MV_CPTE r WHERE r.TC = 'CB' AND NOT EXISTS (SELECT 1 FROM MV_APLICACION a "
                          "WHERE a.TC = 'CB' AND a.IDCOMPROBANTE = r.IDCOMPROBANTE AND a.TCO_ORIGEN = 'FC')"),
            0);
  // delivery notes take goods out of stock
  EXPECT_EQ(Count(main(), "SELECT COUNT(*) FROM V_MV_CPTE d WHERE d.TC = 'RM' AND NOT EXISTS (SELECT 1 FROM V_MV_STOCK s "
                          "WHERE s.TC = 'RM' AND s.IdComprobante = d.IDCOMPROBANTE AND s.Cantidad < 0)"),
            0);
  // receiving reports of purchase orders: the first row of each carries SECUENCIA 1
  EXPECT_GT(Count(main(), "SELECT COUNT(*) FROM V_MV_STOCK WHERE TC = 'IR' AND Tc_Origen = 'OC' AND Secuencia = 1"), 0);
  // invoices and receipts have journal entries, with debits equal to credits
  for (const char* tc : {"FC", "CB"})
    EXPECT_EQ(Count(main(), std::string("SELECT COUNT(*) FROM V_MV_CPTE d WHERE d.TC = '") + tc +
                                "' AND NOT EXISTS (SELECT 1 FROM MV_ASIENTOS m WHERE m.TC = d.TC AND m.SUCURSAL = "
                                "d.SUCURSAL AND m.NUMERO = d.NUMERO AND m.LETRA = d.LETRA)"),
              0)
        << tc;
  // Within each document and entry number, debits add and all other lines subtract. Any group
  // whose sum is more than 0.005 away from zero counts as unbalanced, which leaves room for
  // rounding.
  EXPECT_EQ(Query(main(), "SELECT COUNT(*) FROM (SELECT TC, SUCURSAL, NUMERO, LETRA, [Numero Asiento], SUM(CASE "
                          "[DEBE-HABER] WHEN 'D' THEN Importe ELSE -Importe END) AS s FROM MV_ASIENTOS GROUP BY 1, 2, 3, "
                          "4, 5) WHERE ABS(s) > 0.005"),
            (Rows{{"0"}}));
  // pending price differences for the suppliers' list of the viewers
  EXPECT_GT(Count(main(), "SELECT COUNT(*) FROM MV_ASIENTOS WHERE TC = 'NCPE' AND SECUENCIA = 1 AND Conciliado = 0"), 0);
}

TEST_F(DemoDatabase, PeriodsCoverEveryDocumentDate) {
  EXPECT_EQ(Count(main(), "SELECT COUNT(*) FROM V_MV_CPTE c WHERE NOT EXISTS (SELECT 1 FROM MV_EJERCICIOS e WHERE "
                          "c.FECHA BETWEEN e.[FECHA DESDE] AND e.[FECHA HASTA])"),
            0);
  // Exactly one period row must match the configured current period.
  EXPECT_EQ(Count(main(), "SELECT COUNT(*) FROM MV_EJERCICIOS WHERE Periodo = (SELECT Valor FROM TA_CONFIGURACION "
                          "WHERE Clave = 'PERIODO')"),
            1);
  // most notes fall in the current period, whose dates fill the start-up filters
  EXPECT_GT(Count(main(), "SELECT COUNT(*) FROM V_MV_CPTE WHERE TC = 'NP' AND FECHA >= '2025-01-01'"), kNotes / 2);
}

TEST_F(DemoDatabase, NumberingBooksContinueAfterTheGeneratedNumbers) {
  // Highest numeric NUMERO for the type, branch and letter, or 0 when there are no such documents.
  const auto last = [&](const std::string& tc, const std::string& branch, const std::string& letter) {
    return Count(main(), "SELECT IFNULL(MAX(CAST(NUMERO AS INTEGER)), 0) FROM V_MV_CPTE WHERE TC = '" + tc +
                             "' AND SUCURSAL = '" + branch + "' AND LETRA = '" + letter + "'");
  };
  // Reads the counter column named after the letter, for example X_ULTIMO_NRO, from the given book
  // of the document type.
  const auto next = [&](const std::string& tc, int book, const std::string& letter) {
    return Count(main(), "SELECT " + letter + "_ULTIMO_NRO FROM V_TA_CPTE WHERE CODIGO = '" + tc +
                             "' AND TALONARIO = " + std::to_string(book));
  };
  // Each book in use must continue one past its highest generated number. For example, if the last
  // note is number 57, the counter must hold 58.
  EXPECT_EQ(next("NP", 1, "X"), last("NP", "0001", "X") + 1);
  EXPECT_EQ(next("FC", 1, "A"), last("FC", "0001", "A") + 1);
  EXPECT_EQ(next("RM", 2, "R"), last("RM", "0002", "R") + 1);
  // A book with no generated documents keeps 0 rather than last plus one.
  EXPECT_EQ(next("NC", 1, "A"), 0);
}

// ---- creation and logins ----------------------------------------------------

std::string Dump(const fs::path& file) {
  // Joins every value of five tables, each followed by "|", in the order the queries return the
  // rows. Two files give equal text only when their rows and values agree.
  db::SqliteConnection c = db::OpenDatabaseFile(file.string(), false);
  std::string text;
  for (const char* table : {"V_MV_CPTE", "V_MV_CPTEINSUMOS", "MV_ASIENTOS", "MA_CUENTAS", "V_MV_STOCK"})
    for (const auto& row : Query(c.get(), std::string("SELECT * FROM ") + table))
      for (const auto& value : row) text += value + "|";
  return text;
}

// Two builds with the same seed must give identical data, and a different seed must change it. The
// note count must follow the option.
TEST(DemoDatabaseCreation, SameSeedGivesTheSameDataAndNotesFollowTheCount) {
  TempFolder a, b, c;
  dbadmin::DemoOptions options;
  options.notes = 40;
  options.seed = 5;
  dbadmin::CreateDemoDatabases(a.path(), "gestion", options, false);
  dbadmin::CreateDemoDatabases(b.path(), "gestion", options, false);
  options.seed = 6;
  dbadmin::CreateDemoDatabases(c.path(), "gestion", options, false);
  const std::string first = Dump(a.path() / "gestion.sqlite");
  EXPECT_EQ(first, Dump(b.path() / "gestion.sqlite"));
  EXPECT_NE(first, Dump(c.path() / "gestion.sqlite"));

  db::SqliteConnection conn = db::OpenDatabaseFile((a.path() / "gestion.sqlite").string(), false);
  EXPECT_EQ(Count(conn.get(), "SELECT COUNT(*) FROM V_MV_CPTE WHERE TC = 'NP'"), 40);
}

TEST(DemoDatabaseCreation, KeepsExistingFilesUnlessToldToReplaceThem) {
  TempFolder folder;
  dbadmin::DemoOptions options;
  options.notes = 10;
  // Both databases are reported as created on the first run. Running again without replacing them
  // must throw.
  const auto first = dbadmin::CreateDemoDatabases(folder.path(), "gestion", options, false);
  EXPECT_TRUE(first.mainCreated && first.statisticsCreated);
  EXPECT_THROW(dbadmin::CreateDemoDatabases(folder.path(), "gestion", options, false), std::runtime_error);

  // a second main database beside the first shares the statistics database
  {
    db::SqliteConnection stats = db::OpenDatabaseFile((folder.path() / "YF_QMWMNFINXRCT.sqlite").string(), false);
    // This marks the existing statistics file, so that a rebuild of it would show up as the value
    // going back.
    sqlite3_exec(stats.get(), "UPDATE TA_CONFIGURACION SET Valor = '120' WHERE Clave = 'TimeOut'", nullptr, nullptr, nullptr);
  }
  const auto second = dbadmin::CreateDemoDatabases(folder.path(), "pruebas", options, false);
  // The existing statistics file is kept: it is not reported as created, and the marked value
  // survives.
  EXPECT_FALSE(second.statisticsCreated);
  {
    db::SqliteConnection stats = db::OpenDatabaseFile((folder.path() / "YF_QMWMNFINXRCT.sqlite").string(), false);
    EXPECT_EQ(Query(stats.get(), "SELECT Valor FROM TA_CONFIGURACION WHERE Clave = 'TimeOut'"), (Rows{{"120"}}));
  }

  options.notes = 12;
  // With replacement allowed, the main database is rebuilt, using the new count of 12 notes.
  dbadmin::CreateDemoDatabases(folder.path(), "gestion", options, true);
  db::SqliteConnection conn = db::OpenDatabaseFile((folder.path() / "gestion.sqlite").string(), false);
  EXPECT_EQ(Count(conn.get(), "SELECT COUNT(*) FROM V_MV_CPTE WHERE TC = 'NP'"), 12);
  // No intermediate ".building" file may be left next to the finished database.
  EXPECT_FALSE(fs::exists(folder.path() / "gestion.sqlite.building"));
}

TEST(DemoDatabaseCreation, RefusesNamesThatAreNotPlainFileNames) {
  TempFolder folder;
  // Empty names, paths, parent references and the statistics database's own name are all refused.
  // Since the folder stays empty, the name is checked before anything is written.
  for (const char* name : {"", "../fuera", "a/b", "..", "YF_QMWMNFINXRCT"})
    EXPECT_THROW(dbadmin::CreateDemoDatabases(folder.path(), name, {}, false), std::invalid_argument) << name;
  EXPECT_TRUE(fs::is_empty(folder.path()));
}

TEST(DemoDatabaseCreation, AddLoginAddsOrReplacesAPassword) {
  TempFolder folder;
  // The empty database has the full schema but no rows, as checked below.
  dbadmin::CreateEmptyDatabase(folder.path(), "gestion", false);
  dbadmin::AddLogin(folder.path(), "gestion", "operador", "clave-1");
  // The name differs only in case, so this replaces the first password instead of adding a second
  // login.
  dbadmin::AddLogin(folder.path(), "gestion", "OPERADOR", "clave-2");
  db::SqliteConnection conn = db::OpenDatabaseFile((folder.path() / "gestion.sqlite").string(), false);
  EXPECT_TRUE(db::CheckLogin(conn.get(), "operador", "clave-2"));
  EXPECT_FALSE(db::CheckLogin(conn.get(), "operador", "clave-1"));
  // the stored form is a salted hash, never the password
  EXPECT_EQ(Count(conn.get(), "SELECT COUNT(*) FROM LOGIN_USUARIOS WHERE HASH LIKE '%clave%'"), 0);
  // an empty database holds the schema and no rows
  EXPECT_EQ(Count(conn.get(), "SELECT COUNT(*) FROM V_MV_CPTE"), 0);

  // Adding a login to a database that does not exist must fail without creating the file.
  EXPECT_ANY_THROW(dbadmin::AddLogin(folder.path(), "no-existe", "demo", "demo"));
  EXPECT_FALSE(fs::exists(folder.path() / "no-existe.sqlite"));
  // An empty password is refused with invalid_argument.
  EXPECT_THROW(dbadmin::AddLogin(folder.path(), "gestion", "demo", ""), std::invalid_argument);
}

}  // namespace
