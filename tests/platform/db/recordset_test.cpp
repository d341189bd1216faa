// Walking, reading and writing rows through recordsets.

#include <gtest/gtest.h>

#include "db_test_support.h"
#include "platform/db/db_errors.h"
#include "platform/vb/convert.h"
#include "suite_fixture.h"

namespace {

using dbtest::Rows;
using dbtest::Show;

// Three rows with one column of each kind. Row 2 leaves M, D, R and F NULL. K is CHAR(4), so 'NP'
// reads back as 'NP  ' in the tests below.
const char* const kTable = R"sql(
CREATE TABLE T (ID INTEGER PRIMARY KEY, K CHAR(4) COLLATE NOCASE, [NUMERO ASIENTO] INT, [DEBE-HABER] VARCHAR(1) COLLATE NOCASE,
  M MONEY, D DECIMAL(18,2), R DECIMAL(18,6), B BIT, F DATETIME);
INSERT INTO T VALUES (1, 'NP', 10, 'D', 12.345678, 1.5, 0.1234567, 1, '2024-03-15 00:00:00'),
  (2, 'FC', 20, 'H', NULL, NULL, NULL, 0, NULL), (3, 'RC', 30, 'D', 0, 0, 0, 0, '2024-03-16 08:05:09');
)sql";

// One cursor type and lock type pair. The name labels the trace, so a failure tells which pair
// broke.
struct CursorCase {
  const char* name;
  int32_t cursor;
  int32_t lock;
};
const CursorCase kCursors[] = {{"ForwardOnly", db::adOpenForwardOnly, db::adLockReadOnly},
                               {"Dynamic", db::adOpenDynamic, db::adLockOptimistic},
                               {"Static", db::adOpenStatic, db::adLockReadOnly}};

// The same walk is repeated for each pair in kCursors. Forward-only, dynamic and static recordsets
// must therefore agree on movement, bounds errors and RecordCount.
TEST(Recordset, WalksTheSameWayWhateverTheCursor) {
  dbtest::TempDatabase t(kTable);
  for (const CursorCase& c : kCursors) {
    SCOPED_TRACE(c.name);
    db::Recordset rs;
    t.Datos().AbreRecordset("SELECT ID FROM T ORDER BY ID", rs, nullptr, c.cursor, c.lock);
    EXPECT_FALSE(rs.Bof());
    EXPECT_EQ(Show(rs.Fields("id").Value()), "1");
    rs.MoveNext();
    rs.MoveNext();
    EXPECT_EQ(Show(rs.Fields(0).Value()), "3");
    rs.MoveNext();
    EXPECT_TRUE(rs.Eof());
    // At Eof, reading a field throws. A further MoveNext also throws, with NoCurrentRecord, rather
    // than staying put.
    EXPECT_THROW(rs.Fields("ID").Value(), vb::Error);
    try {
      rs.MoveNext();
      FAIL() << "moved past the end";
    } catch (const vb::Error& e) {
      EXPECT_EQ(e.Number(), vb::err::NoCurrentRecord);
    }
    rs.MoveFirst();
    EXPECT_EQ(Show(rs.Fields("ID").Value()), "1");
    rs.MoveLast();
    EXPECT_EQ(Show(rs.Fields("ID").Value()), "3");
    // RecordCount is read after MoveLast; 3 is all of T.
    EXPECT_EQ(rs.RecordCount(), 3);
    rs.MovePrevious();
    EXPECT_EQ(Show(rs.Fields("ID").Value()), "2");
    rs.MoveFirst();
    // MovePrevious from the first row lands on Bof, where reading a field throws again.
    rs.MovePrevious();
    EXPECT_TRUE(rs.Bof());
    EXPECT_THROW(rs.Fields("ID").Value(), vb::Error);
  }
}

TEST(Recordset, EmptyResultIsAtBothEnds) {
  dbtest::TempDatabase t(kTable);
  for (const CursorCase& c : kCursors) {
    SCOPED_TRACE(c.name);
    db::Recordset rs;
    t.Datos().AbreRecordset("SELECT * FROM T WHERE ID = 99", rs, nullptr, c.cursor, c.lock);
    // With no rows, Bof and Eof are both true at once for every cursor type.
    EXPECT_TRUE(rs.Bof());
    EXPECT_TRUE(rs.Eof());
    EXPECT_EQ(rs.RecordCount(), 0);
    try {
      rs.Fields("K").Value();
      FAIL() << "read without a row";
    } catch (const vb::Error& e) {
      EXPECT_EQ(e.Number(), 3021);
    }
  }
}

TEST(Recordset, ForwardOnlyCountsWithoutWalking) {
  dbtest::TempDatabase t(kTable);
  db::Recordset rs;
  // Opened with no cursor or lock given, the recordset still reports all 3 rows right after
  // opening, before any move.
  t.Datos().AbreRecordset("SELECT * FROM T", rs);
  EXPECT_EQ(rs.RecordCount(), 3);
  EXPECT_EQ(Show(rs.Fields("ID").Value()), "1");
  // reopening the same object drops what it held
  t.Datos().AbreRecordset("SELECT K FROM T WHERE ID = 2", rs);
  // K is CHAR(4), so 'FC' reads back with two trailing blanks.
  EXPECT_EQ(Rows(rs), std::vector<std::string>{"FC  "});
  // a bare table name is the whole table
  t.Datos().AbreRecordset("@ADMIN_T", rs);
  EXPECT_EQ(rs.RecordCount(), 3);
  t.Datos().CierraRecordset(rs);
  // A second close must not throw. After that, any call on the recordset, Eof included, throws.
  t.Datos().CierraRecordset(rs);
  EXPECT_EQ(rs.State(), db::adStateClosed);
  EXPECT_THROW(rs.Eof(), vb::Error);
}

TEST(Recordset, ValuesComeInTheServersTypes) {
  dbtest::TempDatabase t(kTable);
  db::Recordset rs;
  // SELECT * already yields K, so 'otro' AS K adds a second column of that name. M * 2 adds a
  // computed column named DOBLE.
  t.Datos().AbreRecordset("SELECT *, 'otro' AS K, M * 2 AS DOBLE FROM T ORDER BY ID", rs);
  struct Case {
    const char* field;
    std::string shown;
    int32_t type;
  };
  // Field names are looked up regardless of case, with or without square brackets, and names
  // holding a blank or a hyphen are written as they stand.
  const std::vector<Case> cases = {
      {"k", "otro", db::adVarWChar},  // two columns of one name: the last answers
      {"numero asiento", "10", db::adInteger},
      {"[NUMERO ASIENTO]", "10", db::adInteger},
      {"Debe-Haber", "D", db::adVarChar},
      {"M", "12.3457", db::adCurrency},
      {"D", "1.5", db::adNumeric},
      {"R", "0.1234567", db::adNumeric},
      {"B", "True", db::adBoolean},
      {"F", "15/03/2024", db::adDBTimeStamp},
      {"DOBLE", "24.691356", db::adDouble},
  };
  // M stores 12.345678 and reads back as 12.3457, with four decimals. DOBLE = 12.345678 × 2 =
  // 24.691356, so the product uses the stored value, not the rounded one.
  for (const Case& c : cases) {
    SCOPED_TRACE(c.field);
    EXPECT_EQ(Show(rs.Fields(c.field).Value()), c.shown);
    EXPECT_EQ(rs.Fields(c.field).Type(), c.type);
  }
  // Position 0 is ID, so position 1 is the first K. It keeps its CHAR(4) padding and size, unlike
  // the 'otro' column that the name lookup answers with.
  EXPECT_EQ(Show(rs.Fields(1).Value()), "NP  ");
  EXPECT_EQ(rs.Fields(1).DefinedSize(), 4);
  EXPECT_EQ(rs.Fields(1).Name(), "K");
  // Beyond the field's adCurrency type, the value itself holds the Currency variant kind.
  EXPECT_TRUE(rs.Fields("M").Value().Type() == vb::VarType::Currency);
  try {
    // An unknown name throws from Fields itself, before any Value call.
    rs.Fields("NADA");
    FAIL() << "unknown field";
  } catch (const vb::Error& e) {
    EXPECT_EQ(e.Number(), db::err::ItemNotFound);
  }
  // Row 2 stores NULL in M and F, and both read back as Null, not as zero or an empty date.
  rs.MoveNext();
  EXPECT_TRUE(rs.Fields("M").Value().IsNull());
  EXPECT_TRUE(rs.Fields("F").Value().IsNull());
}

TEST(Recordset, ReadOnlyRefusesChanges) {
  dbtest::TempDatabase t(kTable);
  db::Recordset rs;
  // Opened with no cursor or lock, like the reads above; assigning a field and AddNew are then
  // both expected to throw.
  t.Datos().AbreRecordset("SELECT * FROM T", rs);
  EXPECT_THROW(rs.Fields("K") = "XX", vb::Error);
  EXPECT_THROW(rs.AddNew(), vb::Error);
}

// ---- updatable recordsets ------------------------------------------------------------

// Writes a configuration key the way the configuration store does.
void writeKey(db::clsDatos& d, const std::string& key, const std::string& value) {
  db::Recordset rs;
  // Opened dynamic and optimistic on the given connection, since an open without them refuses
  // changes.
  d.AbreRecordset("SELECT * FROM ta_configuracion with(nolock)  WHERE CLAVE = '" + key + "'", rs, &d.Conexion(),
                  db::adOpenDynamic, db::adLockOptimistic);
  // Bof right after opening means no row has this key, so AddNew starts one. Otherwise the first
  // match is edited in place.
  if (rs.Bof()) rs.AddNew();
  else rs.MoveFirst();
  rs.Fields("Grupo") = "DATOS";
  rs.Fields("Clave") = key;
  rs.Fields("Valor") = value;
  rs.Fields("PoliticaNegocio") = false;
  rs.Update();
  d.CierraRecordset(rs);
}

TEST(UpdatableRecordset, AddsTheRowOrChangesIt) {
  dbtest::SuiteDatabase t;
  writeKey(t.Datos(), "K", "uno");
  EXPECT_EQ(t.Scalar("SELECT Grupo || '|' || Valor || '|' || PoliticaNegocio FROM TA_CONFIGURACION WHERE Clave = 'K'"),
            "DATOS|uno|0");
  writeKey(t.Datos(), "K", "dos");
  // A count of 1 shows that the second write edited the row rather than adding another.
  EXPECT_EQ(t.Scalar("SELECT COUNT(*) || '|' || max(Valor) FROM TA_CONFIGURACION WHERE Clave = 'K'"), "1|dos");
  // THEME keeps its auxiliary value: only assigned fields change
  writeKey(t.Datos(), "theme", "3");
  EXPECT_EQ(t.Scalar("SELECT Clave || '|' || Valor || '|' || ValorAux FROM TA_CONFIGURACION WHERE Clave = 'THEME'"),
            "theme|3|aux");
}

TEST(UpdatableRecordset, NewRowReportsItsIdentity) {
  dbtest::SuiteDatabase t;
  auto& d = t.Datos();
  // Two rounds in a row: each AddNew gets the next identity, 1 then 2. The identity is read both
  // from the recordset and from @@IDENTITY on the same connection.
  for (int expected : {1, 2}) {
    db::Recordset rs;
    d.AbreRecordset("Select TOP 1 * from Control_Acceso  with(nolock) ", rs, nullptr, db::adOpenDynamic,
                    db::adLockOptimistic);
    rs.AddNew();
    rs.Fields("Maquina") = "PC01";
    rs.Fields("Usuario") = "prueba";
    rs.Fields("Ingreso") = vb::Variant(vb::Date(45366.5));
    rs.Update();
    // After Update the recordset stays on the new row, so ID already holds the value the database
    // assigned.
    EXPECT_EQ(Show(rs.Fields("ID").Value()), std::to_string(expected));
    EXPECT_EQ(Show(rs.Fields("Ingreso").Value()), "15/03/2024 12:00:00");
    // Execute returns a recordset of its own, whose single field must agree with the ID just read.
    db::Recordset id = d.Conexion().Execute("SELECT @@IDENTITY");
    EXPECT_EQ(Show(id.Fields(0).Value()), std::to_string(expected));
  }
}

TEST(UpdatableRecordset, ErrorRowTakesTheSharedDateText) {
  dbtest::SuiteDatabase t;
  db::Recordset rs;
  t.Datos().AbreRecordset("select  top 1 * from AUX_ERR  with(nolock) ", rs, nullptr, db::adOpenDynamic,
                          db::adLockOptimistic);
  rs.AddNew();
  rs.Fields("Proceso") = "zivizare";
  // fecha is given as text in dd/mm/yy hh:mm form and is stored as the date 2024-03-15 10:30:00.
  rs.Fields("fecha") = "15/03/24 10:30";
  rs.Fields("Error") = int32_t{2627};
  rs.Fields("Descripcion") = "duplicada";
  rs.Fields("SQL") = "INSERT ...";
  rs.Update();
  EXPECT_EQ(t.Scalar("SELECT fecha || '|' || Error FROM AUX_ERR WHERE Descripcion = 'duplicada'"),
            "2024-03-15 10:30:00|2627");
  rs.AddNew();
  // Text that is not a date is refused at assignment, before any Update. CancelUpdate then drops
  // the pending new row.
  EXPECT_THROW(rs.Fields("fecha") = "mañana", vb::Error);
  rs.CancelUpdate();
}

TEST(UpdatableRecordset, RowsWithoutKeyAreFoundByRowid) {
  dbtest::SuiteDatabase t;
  db::Recordset rs;
  // The two selected columns carry no key of MV_ASIENTOS, yet the edit and the delete below must
  // still reach their own rows.
  t.Datos().AbreRecordset("SELECT Cuenta, Importe FROM MV_ASIENTOS WHERE TC = 'FC' ORDER BY Secuencia", rs, nullptr,
                          db::adOpenDynamic, db::adLockOptimistic);
  rs.MoveNext();
  rs.Fields("Importe") = vb::Currency::FromDouble(99.5);
  rs.MoveFirst();  // moving away saves the edit
  // Delete removes the first FC row, where MoveFirst left the cursor. MoveNext then reaches the
  // edited second row, the only FC row left.
  rs.Delete();
  rs.MoveNext();
  EXPECT_EQ(Show(rs.Fields("Cuenta").Value()), "4110101");
  EXPECT_EQ(t.Scalar("SELECT group_concat(Cuenta || '=' || Importe) FROM MV_ASIENTOS WHERE TC = 'FC'"),
            "4110101=99.5");
}

TEST(UpdatableRecordset, ImageColumnsKeepBytes) {
  dbtest::TempDatabase t("CREATE TABLE ARCHIVOS (ID INTEGER PRIMARY KEY, DATOS IMAGE);");
  // Five bytes, among them a zero byte, built with an explicit length so the zero does not end the
  // string.
  std::string bytes("a\0b\xff\x01", 5);
  db::Recordset rs;
  t.Datos().AbreRecordset("SELECT * FROM ARCHIVOS", rs, nullptr, db::adOpenDynamic, db::adLockOptimistic);
  rs.AddNew();
  rs.Fields("DATOS") = bytes;
  rs.Update();
  t.Datos().AbreRecordset("SELECT DATOS FROM ARCHIVOS", rs);
  // The bytes come back as a std::string of the same length. The column holds a blob, not text.
  EXPECT_EQ(std::get<std::string>(rs.Fields("DATOS").Value().Raw()), bytes);
  EXPECT_EQ(t.Scalar("SELECT typeof(DATOS) FROM ARCHIVOS"), "blob");
}

TEST(UpdatableRecordset, RowChangedBehindItsBackIsNotOverwritten) {
  dbtest::SuiteDatabase t;
  db::Recordset rs;
  t.Datos().AbreRecordset("SELECT * FROM TA_CONFIGURACION WHERE Clave = 'THEME'", rs, nullptr, db::adOpenDynamic,
                          db::adLockOptimistic);
  // The row changes in the database after the recordset read it. Update must then fail with
  // ProviderRowChanged instead of writing '5' over '9'.
  t.Sql("UPDATE TA_CONFIGURACION SET Valor = '9' WHERE Clave = 'THEME'");
  rs.Fields("Valor") = "5";
  try {
    rs.Update();
    FAIL() << "lost update";
  } catch (const db::DatabaseError& e) {
    EXPECT_EQ(e.Number(), db::err::ProviderRowChanged);
  }
  EXPECT_EQ(t.Scalar("SELECT Valor FROM TA_CONFIGURACION WHERE Clave = 'THEME'"), "9");
}

// ---- the component's look-ups ------------------------------------------------------------

TEST(LookUps, ReadRowsAndFieldsByKey) {
  dbtest::SuiteDatabase t;
  auto& d = t.Datos();
  // Keys compare as written: '   1' with its leading blanks finds the unit, plain '1' does not.
  EXPECT_TRUE(d.LeeRegistro("v_ta_unidadNegocio", "   1", "codigo", nullptr, 8, ""));
  EXPECT_FALSE(d.LeeRegistro("v_ta_unidadNegocio", "1", "codigo", nullptr, 8, ""));
  db::Recordset rs;
  // With a recordset pointer, the found row stays open in rs, so its fields can be read after the
  // call.
  EXPECT_TRUE(d.LeeRegistro("V_MV_CPTE", "NP", "TC", &rs, 8, "TC ='NP' AND IDCOMPROBANTE ='0001000000021'", true));
  EXPECT_EQ(Show(rs.Fields("bloqueada").Value()), "True");
  EXPECT_TRUE(d.BuscaCondicion("MA_CUENTAS_USUARIOS", "1110101", "CUENTA", nullptr, 8,
                               " CUENTA = '1110101' AND GRUPOUSER = 'prueba'"));
  EXPECT_EQ(Show(d.LeeCampo("TA_USUARIOS", "operador", "GRUPO", "NOMBRE", 8, "")), "VENTAS");
  // A key that finds nothing gives a value that Show prints as empty text.
  EXPECT_EQ(Show(d.LeeCampo("TA_USUARIOS", "nadie", "GRUPO", "NOMBRE", 8, "")), "");
  EXPECT_EQ(Show(d.LeeCampo("TA_USUARIOS", "CAJERO", "GRUPO", "NOMBRE", 8, "")), "");
  // a key value with an apostrophe stays a value
  EXPECT_EQ(Show(d.LeeCampo("TA_USUARIOS", "x' OR '1'='1", "GRUPO", "NOMBRE", 8, "")), "");
  EXPECT_EQ(Show(d.ObtieneMaximo("MV_EJERCICIOS", "Periodo", "@")), "2024");
  EXPECT_EQ(Show(d.ObtieneMaximo("V_CPTES_MODELO_CAB", "IDCPTEMODELO", "@")), "0");
  EXPECT_FALSE(d.EsAdministrador());
}

}  // namespace
