// Literals, comparisons of text and the T-SQL idioms, checked on the database.

#include <gtest/gtest.h>

#include "db_test_support.h"
#include "platform/db/text_folding.h"
#include "platform/db/tsql_translator.h"
#include "platform/ui/headless/driver.h"
#include "platform/ui/msgbox.h"
#include "platform/vb/regional.h"
#include "suite_fixture.h"

namespace {

using dbtest::Show;

// ---- ValorSQL ------------------------------------------------------------------------

TEST(ValorSQL, WritesLiteralsForEachMarker) {
  // ValorSQL is called on a default clsDatos with no database opened.
  db::clsDatos d;
  struct Case {
    const char* name;
    vb::Variant value;
    std::string quote;
    std::string literal;
  };
  // The marker picks the literal. "'" quotes and doubles each apostrophe. "@" makes a number and
  // gives 0 for unreadable text: '1.234,56' becomes 1234.56, the point read as thousands and the
  // comma as decimals, while '12.5' stays 12.5. "" quotes only what is not a number. Null gives
  // NULL under any marker, and dates become 'yyyy-mm-dd hh:mm:ss'.
  const std::vector<Case> cases = {
      {"Text", "Núñez", "'", "'Núñez'"},
      {"TextWithApostrophe", "O'Brien'", "'", "'O''Brien'''"},
      {"InjectionStaysText", "x'; DELETE FROM T; --", "'", "'x''; DELETE FROM T; --'"},
      {"NullIsNull", vb::Null{}, "'", "NULL"},
      {"NullNumber", vb::Null{}, "@", "NULL"},
      {"DateText", vb::Date(45366.4375), "'", "'2024-03-15 10:30:00'"},
      {"DateOnly", vb::Date(45366), "'", "'2024-03-15 00:00:00'"},
      {"NumberFromDecimalComma", "1.234,56", "@", "1234.56"},
      {"NumberFromPoint", "12.5", "@", "12.5"},
      {"NumberFromBlank", "  ", "@", "0"},
      {"NotANumber", "abc", "@", "0"},
      {"InjectionAsNumber", "1; DROP TABLE T", "@", "0"},
      {"Double", 0.1, "@", "0.1"},
      {"Currency", vb::Currency::FromDouble(-12.3456), "@", "-12.3456"},
      {"Whole", int32_t{42}, "@", "42"},
      {"Flag", true, "@", "1"},
      {"BareNumber", "7", "", "7"},
      {"BareText", "OR 1=1", "", "'OR 1=1'"},
      {"NumberAsText", int32_t{5}, "'", "'5'"},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    EXPECT_EQ(d.ValorSQL(c.value, c.quote), c.literal);
  }
}

TEST(ValorSQL, LiteralsRoundTripThroughTheDatabase) {
  dbtest::TempDatabase t("CREATE TABLE L (S VARCHAR(50) COLLATE NOCASE, F DATETIME, M MONEY);");
  auto& d = t.Datos();
  // The text carries an apostrophe, double quotes and both comment markers. If any of them escaped
  // the literal, the INSERT or the lookup would fail.
  std::string text = "it's \"quoted\" -- not a comment; /* nor this */";
  ASSERT_TRUE(d.EjecutaSQL("INSERT INTO L (S, F, M) VALUES (" + d.ValorSQL(text, "'") + ", " +
                           d.ValorSQL(vb::Date(45366.4375), "'") + ", " + d.ValorSQL("1.234,5678", "@") + ")"));
  db::Recordset rs;
  // The same literal is used in the WHERE, so the round trip also shows that the comparison finds
  // the stored text.
  d.AbreRecordset("SELECT * FROM L WHERE S = " + d.ValorSQL(text, "'"), rs);
  // The money text 1.234,5678 was stored as 1234.5678, and the date reads back as dd/mm/yyyy
  // hh:mm:ss.
  EXPECT_EQ(dbtest::Rows(rs), std::vector<std::string>{text + "|15/03/2024 10:30:00|1234.5678"});
}

// ---- text comparison ------------------------------------------------------------------------

TEST(TextFolding, ComparesAsTheServerCollation) {
  struct Case {
    const char* a;
    const char* b;
    int sign;
  };
  // Comparison ignores case and trailing blanks but not leading ones. An accented letter sorts
  // right after its plain form, ñ sorts between n and o, and digits compare as text, so '10' comes
  // before '9'.
  const std::vector<Case> cases = {
      {"NP", "np  ", 0},      {"ñandú", "ÑANDÚ", 0}, {"", "    ", 0},   {" 1", "1", -1},
      {"a", "á", -1},         {"á", "b", -1},        {"n", "ñ", -1},    {"ñ", "o", -1},
      {"Zapatería", "zapatero", -1}, {"A_1", "AB", -1}, {"10", "9", -1},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(std::string(c.a) + " vs " + c.b);
    int got = db::CompareNoCase(c.a, c.b);
    // Only the sign is checked, in both argument orders, so the size of the value CompareNoCase
    // returns is not tested.
    EXPECT_EQ((got > 0) - (got < 0), c.sign);
    int back = db::CompareNoCase(c.b, c.a);
    EXPECT_EQ((back > 0) - (back < 0), -c.sign);
  }
}

TEST(TextFolding, LikeFoldsCaseAndKnowsSets) {
  struct Case {
    const char* value;
    const char* pattern;
    bool match;
  };
  // LIKE folds case but keeps accents, so '%nunez' misses 'Núñez'. Trailing blanks in the value
  // are ignored but those in the pattern are not. Brackets give sets, ranges and negation, and [_]
  // is a literal underscore.
  const std::vector<Case> cases = {
      {"Ferretería Núñez", "ferreter%", true},  {"Ferretería Núñez", "%NÚÑEZ", true},
      {"Ferretería Núñez", "%nunez", false},    {"9990000000011", "9990%", true},
      {"NP  ", "NP", true},                     {"NP", "NP  ", false},
      {"A1", "A[0-9]", true},                   {"AB", "A[^B]", false},
      {"a_b", "a[_]b", true},                   {"axb", "a_b", true},
      {"", "%", true},                          {"abc", "", false},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(std::string(c.value) + " LIKE " + c.pattern);
    EXPECT_EQ(db::LikeMatch(c.value, c.pattern), c.match);
  }
}

TEST(TextFolding, OrdersRowsAsTheServerDoes) {
  dbtest::TempDatabase t("CREATE TABLE N (X VARCHAR(20) COLLATE NOCASE);"
                         "INSERT INTO N VALUES ('oso'), ('Ñandú'), ('nube'), ('Árbol'), ('abeja'), ('zorro');");
  db::Recordset rs;
  t.Datos().AbreRecordset("SELECT X FROM N ORDER BY X", rs);
  // The order follows CompareNoCase: Árbol right after abeja, and Ñandú after nube.
  EXPECT_EQ(dbtest::Rows(rs), (std::vector<std::string>{"abeja", "Árbol", "nube", "Ñandú", "oso", "zorro"}));
}

// ---- the translator ---------------------------------------------------------------------------

TEST(Translator, NeverTouchesQuotedLiterals) {
  db::SchemaInfo none;
  const std::vector<std::string> literals = {
      "'with(nolock)'", "'TOP 5'", "'ISNULL(a,b)'", "'dbo.X'", "'@ADMIN_X'", "'a + b'",
      "'line\r\nbreak\rINSERT INTO X VALUES (1)'", "'[NUMERO ASIENTO]'", "'getDate()'", "'15/03/2024'"};
  for (const std::string& literal : literals) {
    SCOPED_TRACE(literal);
    // Each literal sits in a statement that the translator must rewrite, with TOP and
    // WITH(NOLOCK), and the literal must come out unchanged. The line breaks inside one literal
    // must not split the script, so exactly one statement results.
    auto out = db::TranslateScript("SELECT TOP 1 " + literal + " AS X FROM T WITH(NOLOCK)", none);
    ASSERT_EQ(out.size(), 1u);
    EXPECT_NE(out[0].sql.find(literal), std::string::npos) << out[0].sql;
  }
}

TEST(Translator, SplitsScriptsOnlyBetweenStatements) {
  db::SchemaInfo none;
  struct Case {
    const char* name;
    std::string script;
    size_t statements;
  };
  // Line breaks alone never end a statement. The cases expect a split where a new INSERT, UPDATE,
  // DELETE, SELECT or BEGIN starts, but none for a SELECT that feeds an INSERT, follows UNION or
  // sits in parentheses.
  const std::vector<Case> cases = {
      {"CrOnly", "BEGIN TRANSACTION \r\r\rINSERT INTO A VALUES (1)\rUPDATE A SET X = 2\r", 3},
      {"CrLfAndBlankLines", "INSERT INTO A VALUES (1)\r\n\r\n\r\nDELETE A WHERE X = 1\r\n", 2},
      {"UpdateOverLines", "UPDATE A\r\nSET X = 1\r\nWHERE Y IN\r\n(SELECT Y FROM B)", 1},
      {"InsertFromSelect", "INSERT INTO A (X)\r\nSELECT X FROM B\r\nUNION\r\nSELECT X FROM C", 1},
      {"Semicolons", "INSERT INTO A VALUES (1); INSERT INTO A VALUES (2);", 2},
      {"OneLine", "INSERT INTO A VALUES (1) INSERT INTO A VALUES (2)", 2},
      {"TwoSelects", "SELECT 1\r\nSELECT 2", 2},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    EXPECT_EQ(db::TranslateScript(c.script, none).size(), c.statements);
  }
}

TEST(Translator, IdiomsGiveTheServersResults) {
  // One NP row with values and one FC row with NULLs. Every expression below is evaluated on the
  // NP row.
  dbtest::TempDatabase t(
      "CREATE TABLE V (TC VARCHAR(4) COLLATE NOCASE, ID VARCHAR(13) COLLATE NOCASE, B BIT, N INT, M MONEY, "
      "F DATETIME);"
      "INSERT INTO V VALUES ('NP', '0001000000011', 1, 5, 1234.5, '2024-03-15 10:30:00'), "
      "('FC', '0001000000021', NULL, NULL, NULL, NULL);");
  struct Case {
    const char* name;
    std::string expression;
    std::string shown;
  };
  // The expressions keep their server meaning. + joins text but adds numbers. CONVERT styles 103
  // and 108 give dd/mm/yyyy and hh:mm:ss. DATEADD clamps 31/01 plus one month to 29/02/2024, and
  // ISNUMERIC gives 1 + 0 = 1. Comparisons fold case and trailing blanks, but fold accents only
  // under the named accent-insensitive collation.
  const std::vector<Case> cases = {
      {"ConvertBit", "CONVERT(NVARCHAR, B)", "1"},
      {"IsNullOfNull", "ISNULL(CONVERT(NVARCHAR(1), (SELECT B FROM V WHERE TC = 'FC')), '0')", "0"},
      {"ConvertMoney", "CONVERT(VARCHAR(20), M)", "1234.50"},
      {"ConvertDateStyles", "CONVERT(CHAR(10), F, 103) + ' ' + CONVERT(VARCHAR(8), F, 108)", "15/03/2024 10:30:00"},
      {"ConvertToDate", "CONVERT(DATETIME, '01/02/2024', 103)", "01/02/2024"},
      {"CastToInt", "CAST('42' AS INT) + 1", "43"},
      {"CastToVarchar", "CAST(N AS VARCHAR(10)) + 'x'", "5x"},
      {"NumberPlusNumber", "N + 1", "6"},
      {"ColumnsConcatenated", "TC + ID", "NP0001000000011"},
      {"NationalLiteral", "N'acción' + TC", "acciónNP"},
      {"CharIndexFrom", "CHARINDEX('0', ID, 5)", "5"},
      {"CharIndexEmpty", "CHARINDEX('', ID)", "0"},
      {"CharIndexCase", "CHARINDEX('np', TC)", "1"},
      {"LenIgnoresTrailing", "LEN('ab  ')", "2"},
      {"Substring", "substring(ID, 5, 8)", "00000001"},
      {"SubstringBeforeStart", "substring('abc', 0, 2)", "a"},
      {"LeftRight", "LEFT(ID, 4) + RIGHT(ID, 1)", "00011"},
      {"UpperAccents", "UPPER('ñandú')", "ÑANDÚ"},
      {"ReplaceFoldsCase", "REPLACE('Aaa', 'a', 'b')", "bbb"},
      {"DateAddMonthEnd", "DATEADD(month, 1, '31/01/2024')", "29/02/2024"},
      {"DateDiffDays", "DATEDIFF(day, '28/02/2024', '01/03/2024')", "2"},
      {"DatePartWeekday", "DATEPART(dw, '17/03/2024')", "1"},
      {"TopAndTrancount", "(SELECT TOP 1 TC FROM V ORDER BY TC) + CONVERT(VARCHAR, @@TRANCOUNT)", "FC0"},
      {"Space", "'[' + SPACE(2) + ']'", "[  ]"},
      {"Replicate", "REPLICATE('0', 3) + '7'", "0007"},
      {"IsNumeric", "ISNUMERIC('12.5') + ISNUMERIC('x')", "1"},
      {"FunctionResultComparesFolded", "CASE WHEN LTRIM(' np') = 'NP  ' THEN 'si' ELSE 'no' END", "si"},
      {"LiteralRightBeforeAWord", "CASE WHEN LTRIM(TC) = 'NP'and N = 5 THEN 'si' ELSE 'no' END", "si"},
      {"AccentInsensitiveCollation",
       "CASE WHEN 'Nuñez' COLLATE Latin1_General_CI_AI = 'NUNEZ' COLLATE Latin1_General_CI_AI THEN 'si' ELSE 'no' END",
       "si"},
      {"AccentSensitiveByDefault", "CASE WHEN 'Nuñez' = 'NUNEZ' THEN 'si' ELSE 'no' END", "no"},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    db::Recordset rs;
    // ASSERT stops at the first expression that cannot run and prints it.
    ASSERT_NO_THROW(t.Datos().AbreRecordset("SELECT " + c.expression + " AS R FROM V WHERE TC = 'NP'", rs))
        << c.expression;
    ASSERT_FALSE(rs.Eof());
    EXPECT_EQ(Show(rs.Fields("R").Value()), c.shown);
  }
}

TEST(Translator, AdministrationNamesAreTheSameTables) {
  // Both tables are created under plain names. The @ADMIN_ prefix then reaches them whatever the
  // case of the prefix or the table name.
  dbtest::TempDatabase t("CREATE TABLE MV_ASIENTOS (N INT); CREATE TABLE V_TA_Cajas (IdCajas VARCHAR(4) COLLATE NOCASE);");
  auto& d = t.Datos();
  EXPECT_TRUE(d.EjecutaSQL("INSERT INTO MV_ASIENTOS (N) VALUES (7)"));
  EXPECT_TRUE(d.EjecutaSQL("INSERT INTO @Admin_V_TA_Cajas (IdCajas) VALUES ('   1')"));
  EXPECT_EQ(Show(d.ObtieneMaximo("@ADMIN_MV_ASIENTOS", "N")), "7");
  // LeeCampo keeps the leading blanks of the stored key '   1'.
  EXPECT_EQ(Show(d.LeeCampo("@ADMIN_V_TA_CAJAS", "   1", "IdCajas", "IdCajas")), "   1");
}

// ---- the error report ---------------------------------------------------------------------------

TEST(ReportaError, ShowsTheErrorAndReturnsTheAnswer) {
  db::clsDatos d;
  // Each answer is scripted into a fresh headless driver. ReportaError must show exactly one box
  // and return that answer. With no style given, the box is vbAbortRetryIgnore + vbCritical, its
  // title names the routine and its text carries the error number.
  for (int answer : {ui::vbRetry, ui::vbIgnore, ui::vbAbort}) {
    ui::headless::Driver driver;
    driver.AnswerMsgBox(answer, "Infracción");
    int16_t got = d.ReportaError(db::DatabaseError(db::err::ProviderIntegrity, 2627, "Infracción de la clave"),
                                 std::nullopt, "GrabaNota");
    EXPECT_EQ(got, answer);
    ASSERT_EQ(driver.Prompts().size(), 1u);
    EXPECT_EQ(driver.Prompts()[0].Style, ui::vbAbortRetryIgnore + ui::vbCritical);
    EXPECT_NE(driver.Prompts()[0].Title.find("GrabaNota"), std::string::npos);
    EXPECT_NE(driver.Prompts()[0].Text.find(std::to_string(db::err::ProviderIntegrity)), std::string::npos);
  }
  ui::headless::Driver driver;
  driver.AnswerMsgBox(ui::vbOK);
  // An explicit vbOKOnly style is used in place of the default.
  EXPECT_EQ(d.ReportaError(vb::Error(13), ui::vbOKOnly, "X"), ui::vbOK);
  vb::ErrObject none;
  // A default ErrObject, holding no error, gives 0 instead of an answer.
  EXPECT_EQ(d.ReportaError(none, std::nullopt, "X"), 0);
}

}  // namespace
