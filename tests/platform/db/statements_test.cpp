// The system's own statements, as its routines build them, run unchanged on
// the suite's schema and give the rows the server would give.

#include <gtest/gtest.h>

#include <memory>

#include "db_test_support.h"
#include "platform/vb/convert.h"
#include "platform/vb/date.h"
#include "suite_fixture.h"

namespace {

using dbtest::Rows;
using dbtest::Show;

// Shares one SuiteDatabase across the fixture's tests. It is built before the first test and
// dropped after the last, so tests here only read, and tests that write use databases of their
// own.
class Statements : public ::testing::Test {
 protected:
  static void SetUpTestSuite() { db_ = std::make_unique<dbtest::SuiteDatabase>(); }
  static void TearDownTestSuite() { db_.reset(); }
  static std::unique_ptr<dbtest::SuiteDatabase> db_;
};
std::unique_ptr<dbtest::SuiteDatabase> Statements::db_;

// One statement with the rows it must give. Each row is its chosen fields joined by "|", in result
// order.
struct QueryCase {
  const char* name;
  std::string sql;
  std::vector<std::string> fields;  // empty: every field
  std::vector<std::string> rows;
};

// The list's statement around a WHERE clause as the list writer builds it.
std::string listStatement(const std::string& where) {
  // The WHERE text goes between FROM and ORDER BY as given, so it must carry its own WHERE
  // keyword, as kBase does. The surrounding blanks keep words apart.
  return "Select CONVERT(NVARCHAR(1),V_MV_CPTE.BLOQUEADA) AS BLOQUEADA, "
         "V_MV_CPTE.fecha,V_MV_CPTE.TC,V_MV_CPTE.IDCOMPROBANTE,V_MV_CPTE.cuenta,V_MV_CPTE.nombre, "
         "V_MV_CPTE.importe, ISNULL(CONVERT(NVARCHAR,V_MV_CPTE.FINALIZADA),'0') AS FINALIZADA, "
         "cerrada, observaciones from V_MV_CPTE  " +
         where + "   order by FECHA,V_MV_CPTE.tc,V_MV_CPTE.idcomprobante,cuenta,nombre desc";
}

// Every list filter starts from NP documents whose number does not begin with 9990, and the cases
// append AND terms to it.
const std::string kBase = " where V_MV_CPTE.tc='NP' AND NOT V_MV_CPTE.IDCOMPROBANTE LIKE '9990%' ";

const std::vector<QueryCase>& queryCases() {
  // The statements keep their T-SQL spelling and must run as written: with(nolock), TOP, bracketed
  // names, dbo. and @ADMIN_ prefixes, N'' literals, CONVERT and ISNULL. Dates in the text are
  // dd/mm/yyyy. AccessLogTop expects no rows. LeadingBlankKept finds nothing because the stored
  // code keeps its leading blanks.
  static const std::vector<QueryCase> cases = {
      {"ConfigurationRead", "SELECT VALOR, valoraux FROM ta_configuracion with(nolock)  WHERE CLAVE = 'theme'", {}, {"2|aux"}},
      {"ConfigurationReadInCapitals",
       "SELECT VALOR, VALORAUX FROM TA_CONFIGURACION WITH(NOLOCK)  WHERE CLAVE = '[FECHA DESDE]'", {}, {"01/01/2024|NULL"}},
      {"TopOneOfErrorTable", "select  top 1 * from AUX_ERR  with(nolock) ", {"Proceso", "Error"}, {"zivizare|2627"}},
      {"TranCountOutsideTransaction", "SELECT @@TRANCOUNT", {}, {"0"}},
      {"RecordByTrimmedKey", "SELECT * FROM MA_CUENTAS  with(nolock)  WHERE LTRIM(RTRIM(Codigo)) ='1110101'",
       {"Descripcion"}, {"Caja"}},
      {"AccessLogTop", "Select TOP 1 * from Control_Acceso  with(nolock) ", {}, {}},
      {"ExactRate", "select * from ta_cotizacion  with(nolock)  where fecha_hora = '15/03/2024'", {"Fecha_Hora", "moneda2"},
       {"15/03/2024|860.25"}},
      {"LatestEarlierRate",
       "select top 1 * from ta_cotizacion  with(nolock)  where fecha_hora < '15/03/2024 11:00' order by fecha_hora desc",
       {"Fecha_Hora", "Moneda2"}, {"15/03/2024|860.25"}},
      {"AccountByOptionalCode", "SELECT * FROM MA_CUENTAS  with(nolock)  WHERE CodigoOpcional =  '101'", {"Codigo"},
       {"1110101"}},
      {"JournalEntriesOfDocument",
       "SELECT TC, SUCURSAL, NUMERO, LETRA, [NUMERO ASIENTO],MES_OPERATIVO,PERIODO FROM @ADMIN_MV_ASIENTOS with(nolock) "
       "WHERE TC='FC' AND SUCURSAL='0001' AND NUMERO='00000001' AND LETRA='A' AND FECHA='12/03/2024' GROUP BY TC, "
       "SUCURSAL, NUMERO, LETRA, [NUMERO ASIENTO],MES_OPERATIVO,PERIODO",
       {}, {"FC|0001|00000001|A|15|3|2024"}},
      {"PeriodOfDate",
       "Select * from MV_EJERCICIOS  with(nolock)  where [FECHA DESDE] <= '15/03/2024' and [FECHA HASTA] >= '15/03/2024'",
       {"Periodo"}, {"2024"}},
      {"PeriodDates",
       "select [FECHA DESDE] as FECHADESDE, [FECHA HASTA] as FECHAHASTA from MV_EJERCICIOS where periodo='2024'", {},
       {"01/01/2024|31/12/2024"}},
      {"PaymentAccounts",
       "Select Descripcion ,CodigoOpcional, Codigo from ma_cuentas where (MedioDePago is not null AND mediodepago <> '')  "
       "order by Descripcion, CodigoOpcional ",
       {}, {"Banco|102|1110102", "Caja|101|1110101"}},
      {"PaymentAccountsOfUser",
       "SELECT dbo.MA_CUENTAS.DESCRIPCION, dbo.MA_CUENTAS.CodigoOpcional,dbo.MA_CUENTAS_USUARIOS.Cuenta, "
       "dbo.MA_CUENTAS_USUARIOS.GrupoUser, dbo.MA_CUENTAS.MedioDePago  FROM dbo.MA_CUENTAS_USUARIOS LEFT OUTER JOIN "
       "dbo.MA_CUENTAS ON dbo.MA_CUENTAS_USUARIOS.Cuenta = dbo.MA_CUENTAS.CODIGO WHERE  (dbo.MA_CUENTAS.MedioDePago <> "
       "N'' OR NOT (dbo.MA_CUENTAS.MedioDePago IS NULL)) AND     (dbo.MA_CUENTAS_USUARIOS.GrupoUser = 'prueba')",
       {}, {"Caja|101|1110101|prueba|EF"}},
      {"UserAccountCaseFolded", "select * from ma_cuentas_usuarios where grupouser='PRUEBA' and cuenta='1110101'", {},
       {"1110101|prueba"}},
      {"ProbeOfJournal", "SELECT top 1 * FROM Mv_asientos", {"Cuenta"}, {"1120101"}},
      {"JournalLinesWithAccounts",
       "Select cuenta,importe, mediodepago, [DEBE-HABER], DESCRIPCION  from mv_asientos INNER JOIN ma_cuentas on cuenta "
       "= codigo where tc = 'RC'",
       {"cuenta", "Importe", "MedioDePago", "Debe-Haber", "descripcion"}, {"1110101|10|EF|NULL|Caja"}},
      {"ListOfMarch",
       listStatement(kBase + "AND CUENTA <> ' ' AND (V_MV_CPTE.FECHA>='01/03/2024' AND V_MV_CPTE.FECHA<='31/03/2024') "),
       {},
       {"1|01/03/2024|NP|0001000000021|1120102|ACME SA|200|1|False|demo:cliente moroso",
        "0|15/03/2024 10:30:00|NP|0001000000031|1120101|Ferretería Núñez|99.99|0|False|NULL",
        "1|31/03/2024|NP|0001000000041|1120103|Zapatería López|10|0|False|NULL"}},
      {"ListFromDateOnly", listStatement(kBase + " AND V_MV_CPTE.FECHA>='31/03/2024'"), {"IDCOMPROBANTE"},
       {"0001000000041", "0002000000051"}},
      {"ListOfBlockedByNameLike",
       listStatement(kBase + " AND V_MV_CPTE.BLOQUEADA=0 AND V_MV_CPTE.nombre like 'ferreter%'"), {"IDCOMPROBANTE"},
       {"0001000000011", "0001000000031"}},
      {"ListByNameWithAccents", listStatement(kBase + " AND V_MV_CPTE.nombre = 'FERRETERÍA NÚÑEZ'"), {"IDCOMPROBANTE"},
       {"0001000000011", "0001000000031"}},
      {"ListByBranchAndNumber",
       listStatement(kBase + " AND  substring(V_MV_CPTE.IDCOMPROBANTE,1,4)='0002' AND  "
                             "substring(V_MV_CPTE.IDCOMPROBANTE,5,8)='00000005' AND  "
                             "substring(V_MV_CPTE.IDCOMPROBANTE,13,1)='1'"),
       {"IDCOMPROBANTE"}, {"0002000000051"}},
      {"ListWithAccountRange",
       listStatement(kBase + " AND V_MV_CPTE.CUENTA>='1120102' AND V_MV_CPTE.CUENTA<='1120102'"), {"IDCOMPROBANTE"},
       {"0001000000021", "0002000000051"}},
      {"NotesToBlock",
       "select * from v_mv_cpte " + kBase + " and (bloqueada = 0 and finalizada = 0)", {"IdComprobante"},
       {"0001000000011", "0002000000051"}},
      {"NotesToAuthorise",
       "select * from v_mv_cpte " + kBase + " and (bloqueada = 1 and finalizada = 0)", {"IdComprobante"},
       {"0001000000041"}},
      {"KindPaddedInSql", "SELECT IDCOMPROBANTE FROM V_MV_CPTE WHERE TC='NP  ' AND FECHA = '10/02/2024'", {},
       {"0001000000011"}},
      {"UserNameCaseFolded", "SELECT Nombre FROM TA_USUARIOS WHERE Nombre = 'operador'", {}, {"OPERADOR"}},
      {"EmptyMatchesBlanks", "SELECT IDCOMPROBANTE FROM V_MV_CPTE WHERE UNEGOCIO = '' ORDER BY 1", {},
       {"0001000000021", "0001000000031"}},
      {"LeadingBlankKept", "SELECT Codigo FROM V_TA_UNIDADNEGOCIO WHERE Codigo = '1'", {}, {}},
      {"GroupAndMaxFoldCase",
       "SELECT upper(NOMBRE), COUNT(*), MAX(IMPORTE) FROM V_MV_CPTE WHERE TC = 'np' GROUP BY NOMBRE ORDER BY NOMBRE", {},
       {"ACME SA|3|300", "FERRETERÍA NÚÑEZ|2|1500.5", "ZAPATERÍA LÓPEZ|1|10"}},
      {"StringPlusAndCharIndex",
       "SELECT TC + '-' + IDCOMPROBANTE, CHARINDEX('acme', NOMBRE), CHARINDEX('', NOMBRE), LEN(UNEGOCIO + 'x') FROM "
       "V_MV_CPTE WHERE IDCOMPROBANTE = '0001000000021' AND TC = 'NP'",
       {}, {"NP-0001000000021|1|0|5"}},
      {"DateFunctions",
       "SELECT CONVERT(VARCHAR(10), FECHA, 103), DATEADD(day, 30, FECHA), DATEDIFF(month, FECHA, '01/05/2024'), "
       "YEAR(FECHA) FROM V_MV_CPTE WHERE TC = 'NP' AND IDCOMPROBANTE = '0001000000031'",
       {}, {"15/03/2024|14/04/2024 10:30:00|2|2024"}},
  };
  // Built once on the first call and reused afterwards, so the listStatement texts are assembled
  // only once.
  return cases;
}

TEST_F(Statements, RunWithTheRowsTheServerGives) {
  // Cases run in order on the shared database. ASSERT_NO_THROW ends the whole loop at the first
  // statement that fails to open and prints its SQL.
  for (const QueryCase& c : queryCases()) {
    SCOPED_TRACE(c.name);
    db::Recordset rs;
    ASSERT_NO_THROW(db_->Datos().AbreRecordset(c.sql, rs)) << c.sql;
    std::vector<std::string> got;
    // With no chosen fields, every column of each row is shown through Rows. Otherwise only the
    // named fields are shown, looked up by name as the case spells them.
    if (c.fields.empty()) {
      got = Rows(rs);
    } else {
      for (; !rs.Eof(); rs.MoveNext()) {
        std::string line;
        for (size_t i = 0; i < c.fields.size(); ++i) line += (i ? "|" : "") + Show(rs.Fields(c.fields[i]).Value());
        got.push_back(line);
      }
    }
    EXPECT_EQ(got, c.rows);
  }
}

TEST_F(Statements, ServerDateIsTheClock) {
  // 0.4375 × 24 h = 10.5 h, so the clock reads 10:30 on 15/03/2024. It is restored right after the
  // open, and the read still shows 10:30.
  vb::SetClock([] { return vb::Date(vb::DateSerial(2024, 3, 15).Serial() + 0.4375); });
  db::Recordset rs;
  db_->Datos().AbreRecordset("select  getDate() as fecha", rs);
  vb::SetClock(nullptr);
  ASSERT_FALSE(rs.Bof());
  ASSERT_TRUE(rs.Fields("fecha").Value().IsDate());
  EXPECT_EQ(Show(rs.Fields("FECHA").Value()), "15/03/2024 10:30:00");
}

TEST_F(Statements, DatesReadBackAsTheStationWritesThem) {
  db::Recordset rs;
  db_->Datos().AbreRecordset(
      "SELECT FECHA FROM V_MV_CPTE WHERE TC='NP' AND IDCOMPROBANTE IN ('0001000000031', '0001000000041') ORDER BY 1",
      rs);
  // vb::CStr, not Show, makes the text: a time of day is kept, and a midnight date prints without
  // a time part.
  EXPECT_EQ(vb::CStr(rs.Fields("Fecha").Value()), "15/03/2024 10:30:00");
  rs.MoveNext();
  EXPECT_EQ(vb::CStr(rs.Fields("Fecha").Value()), "31/03/2024");
}

// Statements that change rows run on a database of their own.
TEST(StatementsThatWrite, DeleteWithoutFromRemovesExactlyItsRow) {
  dbtest::SuiteDatabase t;
  // Filled by EjecutaSQL with the number of rows the statement changed.
  int32_t affected = 0;
  // DELETE without FROM must remove only the row that matches all four key columns, leaving the
  // other NCPE row and the FC one.
  EXPECT_TRUE(t.Datos().EjecutaSQL(
      "DELETE V_MV_CTROL_CPTE WHERE TC = 'NCPE' AND SUCURSAL = '0001' AND NUMERO = '00000001' AND LETRA = 'A'",
      affected));
  EXPECT_EQ(affected, 1);
  EXPECT_EQ(t.Scalar("SELECT group_concat(TC || NUMERO, ',') FROM V_MV_CTROL_CPTE ORDER BY 1"),
            "NCPE00000002,FC00000001");
}

TEST(StatementsThatWrite, BlockToggleKeepsLineBreaksInsideItsLiteral) {
  dbtest::SuiteDatabase t;
  // The literal holds CR LF, a semicolon and doubled apostrophes. None of them may split the
  // statement, and the stored text keeps the line break and single apostrophes.
  std::string sql = "UPDATE V_MV_CPTE SET BLOQUEADA=0, Observaciones = '\r\nprueba:ya pagó; con ''comillas''' "
                    "WHERE TC ='NP' AND IDCOMPROBANTE ='0001000000021'";
  EXPECT_TRUE(t.Datos().EjecutaSQL(sql));
  EXPECT_EQ(t.Scalar("SELECT OBSERVACIONES FROM V_MV_CPTE WHERE IDCOMPROBANTE = '0001000000021'"),
            "\r\nprueba:ya pagó; con 'comillas'");
  EXPECT_EQ(t.Scalar("SELECT BLOQUEADA FROM V_MV_CPTE WHERE IDCOMPROBANTE = '0001000000021'"), "0");
}

TEST(StatementsThatWrite, DatesWrittenAsTextAreStoredAsDates) {
  dbtest::SuiteDatabase t;
  // A two-digit year with a time is accepted. The UPDATE below then replaces it with a date-only
  // text, which is stored as midnight.
  EXPECT_TRUE(t.Datos().EjecutaSQL(
      "INSERT INTO AUX_ERR (Proceso, fecha, Error, Descripcion) VALUES ('zz', '05/04/24 17:45', 1, '01/02/2024')"));
  EXPECT_TRUE(t.Datos().EjecutaSQL("UPDATE AUX_ERR SET fecha = '06/04/2024' WHERE Proceso = 'zz'"));
  // the description is text: its date-like value stays as written
  EXPECT_EQ(t.Scalar("SELECT fecha || ' ' || Descripcion FROM AUX_ERR WHERE Proceso = 'zz'"),
            "2024-04-06 00:00:00 01/02/2024");
}

TEST(StatementsThatWrite, ConditionalInsertRunsOnce) {
  dbtest::TempDatabase t(dbtest::SchemaFiles({"config_users.sql"}));
  std::string sql =
      "IF NOT EXISTS (SELECT * FROM MA_CLAVEPIN WHERE TC = 'FC' AND IDCOMPROBANTE = '0001000000011' AND IDARTICULO = "
      "'A1' AND MOTIVO = '2') "
      " INSERT INTO MA_CLAVEPIN (FECHASOLICITUD,HORASOLICITUD,TC,IDCOMPROBANTE,IDARTICULO,MOTIVO,Mensaje_1,Autorizado) "
      " VALUES('15/03/2024','10:30','FC','0001000000011','A1','2','precio bajo ',0)";
  // The IF NOT EXISTS guard makes the second run insert nothing, though both calls succeed. On
  // failure, the connection's error count is printed.
  for (int i = 0; i < 2; ++i) EXPECT_TRUE(t.Datos().EjecutaSQL(sql)) << t.Datos().Conexion().Errors().Count();
  EXPECT_EQ(t.Scalar("SELECT COUNT(*) || '|' || max(FECHASOLICITUD) FROM MA_CLAVEPIN"), "1|2024-03-15 00:00:00");
}

TEST(StatementsThatWrite, BulkBlockUpdatesRowsItIsWalking) {
  dbtest::SuiteDatabase t;
  auto& d = t.Datos();
  db::Recordset rs;
  // Each step updates the very row just read and sets FINALIZADA, which the query itself filters
  // on. The walk must still visit each of the three rows exactly once.
  d.AbreRecordset("select * from v_mv_cpte " + kBase + " and (finalizada = 0)", rs);
  std::vector<std::string> walked;
  for (; !rs.Eof(); rs.MoveNext()) {
    std::string id = Show(rs.Fields("IdComprobante").Value());
    walked.push_back(id);
    ASSERT_TRUE(d.EjecutaSQL("UPDATE V_MV_CPTE SET BLOQUEADA = 1,FINALIZADA=1 WHERE TC = 'NP' AND IDCOMPROBANTE = '" +
                             id + "'"));
  }
  EXPECT_EQ(walked, (std::vector<std::string>{"0001000000011", "0001000000041", "0002000000051"}));
  // The three rows walked plus one other that already had FINALIZADA = 1.
  EXPECT_EQ(t.Scalar("SELECT COUNT(*) FROM V_MV_CPTE WHERE FINALIZADA = 1"), "4");
}

TEST(StatementsThatWrite, DateLiteralsAgainstConvertedDates) {
  dbtest::SuiteDatabase t;
  db::Recordset rs;
  // Converting FECHA through style 103 and back drops its time, so the 10:30 row equals
  // '15/03/2024'. DATEADD gives 16/03/2024 10:30, which is later than the midnight literal.
  t.Datos().AbreRecordset(
      "SELECT IDCOMPROBANTE FROM V_MV_CPTE WHERE TC = 'NP' AND CONVERT(DATETIME, CONVERT(VARCHAR(10), FECHA, 103), 103) "
      "= '15/03/2024' AND DATEADD(day, 1, FECHA) > '16/03/2024'",
      rs);
  EXPECT_EQ(Rows(rs), std::vector<std::string>{"0001000000031"});
}

}  // namespace
