/*
 * Tests the helpers that build SQL text from the shared field/value list core::gCamposValores, and
 * the smaller text helpers for WHERE conditions, case-blind search and Oracle rewrites. Values are
 * appended to the global list one call at a time and later turned into UPDATE or INSERT text that
 * is appended to a statement batch. A cleared list must be restarted with the new-list flag before
 * it can grow. The Oracle cases need a live connection whose server path lies in a folder named
 * oracle, which the second fixture builds by copying the main database there.
 */
#include "core/sql_builder.h"

#include <gtest/gtest.h>

#include <filesystem>
#include <string>
#include <vector>

#include "core/globals.h"
#include "core_fixture.h"
#include "platform/vb/error.h"

namespace {

using core_test::CoreDbFixture;
using core_test::CoreFixture;

class SqlBuilder : public CoreFixture {
 protected:
  // Empties the global list and releases the data object after each test, so neither a leftover
  // pair nor an open connection reaches the next test; the base teardown runs last.
  void TearDown() override {
    core::gCamposValores.clear();
    core::releaseDatos();
    CoreFixture::TearDown();
  }
};

TEST_F(SqlBuilder, AgregaCampoValorStoresLiteralsWithoutApostrophes) {
  std::string name = "O'Brien";
  // The last argument true starts a new list. The apostrophe is stripped from the caller's string
  // itself, and the "'" delimiter wraps the stored value in quotes.
  core::AgregaCampoValor("Nombre", name, "'", true);
  EXPECT_EQ(name, "OBrien");  // the caller's variable loses the apostrophe too
  // With the "@" delimiter the value is stored bare and the decimal comma becomes a point, so
  // 1234,5 is stored as 1234.5.
  core::AgregaCampoValor("Importe", "1234,5", "@", false);
  // Every casing of null is stored as the bare word Null, whatever the delimiter.
  for (const char* null : {"null", "NULL", "Null", "nUlL"}) core::AgregaCampoValor("X", null, "'", false);
  // A doubled apostrophe is removed as well, not kept as an escape: a''b is stored as 'ab'.
  core::AgregaCampoValor("Texto", "a''b", "'", false);

  // There are seven entries: Nombre, Importe, the four nulls and Texto, because only the first
  // call started a new list.
  ASSERT_EQ(core::gCamposValores.size(), 7u);
  EXPECT_EQ(core::gCamposValores[0].Campo, "Nombre");
  EXPECT_EQ(core::gCamposValores[0].Valor, "'OBrien'");
  EXPECT_EQ(core::gCamposValores[1].Valor, "1234.5");
  for (int i = 2; i < 6; ++i) EXPECT_EQ(core::gCamposValores[i].Valor, "Null");
  EXPECT_EQ(core::gCamposValores[6].Valor, "'ab'");

  // Passing true again drops the seven earlier entries.
  core::AgregaCampoValor("Otro", "v", "'", true);  // a new list
  ASSERT_EQ(core::gCamposValores.size(), 1u);
  EXPECT_EQ(core::gCamposValores[0].Campo, "Otro");
}

TEST_F(SqlBuilder, ArmaSentenciaSQLAppendsAStatementAndAnEmptyEntry) {
  // A batch of one empty slot. Each build appends its statement and then an empty entry, which is
  // why the expected batch alternates.
  core::LoteSentencias lote(1);
  std::string filtro = "ID=1";
  core::AgregaCampoValor("A", "x", "'", true);
  // true selects UPDATE. The filter is passed by reference and gains a leading WHERE because it
  // lacks that word.
  core::ArmaSentenciaSQL(core::gCamposValores, lote, "T", true, filtro, false);
  EXPECT_EQ(filtro, " WHERE ID=1");  // the caller's filter changes too

  core::AgregaCampoValor("A", "x", "'", true);
  core::AgregaCampoValor("B", "5", "@", false);
  // false selects INSERT and ignores the filter. The last argument keeps the list, which is why
  // the UPDATE on the next line still sets both A and B.
  core::ArmaSentenciaSQL(core::gCamposValores, lote, "T", false, "", true);
  core::ArmaSentenciaSQL(core::gCamposValores, lote, "T", true, "where ID='x'", false);

  const core::LoteSentencias expected = {
      "",
      "UPDATE T SET A = 'x'  WHERE ID=1",
      "",
      "INSERT INTO T (A,B) VALUES ('x',5)",
      "",
      "UPDATE T SET A = 'x',B = 5 where ID='x'",  // a filter that holds the word is kept
      "",
  };
  EXPECT_EQ(lote, expected);
  // Without Conservar the list is left as one empty pair.
  ASSERT_EQ(core::gCamposValores.size(), 1u);
  EXPECT_EQ(core::gCamposValores[0].Campo, "");
}

TEST_F(SqlBuilder, AnUpdateWithoutFilterEndsInWhere) {
  core::LoteSentencias lote(1);
  core::AgregaCampoValor("A", "x", "'", true);
  core::ArmaSentenciaSQL(core::gCamposValores, lote, "T", true, "", false);
  // The two blanks come from the SET text and from the WHERE prefix, as in the first UPDATE of the
  // previous test.
  EXPECT_EQ(lote[1], "UPDATE T SET A = 'x'  WHERE ");
}

TEST_F(SqlBuilder, ArmaValoresInsertExtendsTheHead) {
  core::gCamposValores = {{"TC", "'FC  '"}, {"Importe", "12.5"}, {"Obs", "Null"}};
  std::string texto = "INSERT INTO V_MV_CPTE ";
  // Appends the column list and the VALUES list to the head with the values as stored, quotes and
  // Null included. Passing false leaves the list in place.
  core::ArmaValoresInsert(texto, core::gCamposValores, false);
  EXPECT_EQ(texto, "INSERT INTO V_MV_CPTE (TC,Importe,Obs) VALUES ('FC  ',12.5,Null)");
  EXPECT_EQ(core::gCamposValores.size(), 3u);

  texto = "INSERT INTO X ";
  // Passing true empties the list once the text is built.
  core::ArmaValoresInsert(texto, core::gCamposValores, true);
  EXPECT_TRUE(core::gCamposValores.empty());
}

TEST_F(SqlBuilder, AnErasedListMustBeStartedAnew) {
  core::gCamposValores.clear();
  try {
    // A cleared list has no slot to grow into, so appending without starting a new list raises the
    // Subscript error.
    core::AgregaCampoValor("A", "x", "'", false);
    FAIL() << "an erased list was grown";
  } catch (const vb::Error& e) {
    EXPECT_EQ(e.Number(), vb::err::Subscript);
  }
  core::LoteSentencias lote;
  std::string texto;
  // Building from the empty list fails in the same way.
  EXPECT_THROW(core::ArmaValoresInsert(texto, core::gCamposValores, false), vb::Error);
  core::AgregaCampoValor("A", "x", "'", true);
  // The list is valid again, but a default-built batch has no slot to append to, so the build
  // raises.
  EXPECT_THROW(core::ArmaSentenciaSQL(core::gCamposValores, lote, "T", false, "", false),
               vb::Error);  // a batch that was never sized
}

TEST_F(SqlBuilder, ArmaCondicionWhereJoinsOneConditionPerValue) {
  struct Case {
    const char* name;
    std::vector<std::string> values;
    vb::Variant nulls;
    bool skipBlanks;
    std::string expected;
  };
  // Each value gives field, operator and delimited value, and the pieces are joined by the
  // separator. skipBlanks drops blank values after the first one. A true nulls flag adds an "is
  // null" condition. No values, or a nulls argument that is not a boolean, gives the always-true
  // 1=1.
  const std::vector<Case> cases = {
      {"blank skipped", {"1", " ", "3"}, false, true, " idarticulo ='1' OR  idarticulo ='3'"},
      {"blank kept", {"1", " "}, false, false, " idarticulo ='1' OR  idarticulo =' '"},
      {"first always used", {" ", "2"}, false, true, " idarticulo =' ' OR  idarticulo ='2'"},
      {"with nulls", {"1"}, true, false, " idarticulo ='1' OR  idarticulo  is null "},
      {"no values", {}, false, false, "1=1"},
      {"nulls not a flag", {"1"}, "quizas", false, "1=1"},
  };
  for (const auto& c : cases)
    EXPECT_EQ(core::ArmaCondicionWhere(" idarticulo ", "=", c.values, " OR ", "'", c.nulls,
                                       c.skipBlanks),
              c.expected)
        << c.name;
  // With an empty delimiter the values go in bare. The nulls and skip-blank arguments take their
  // defaults.
  EXPECT_EQ(core::ArmaCondicionWhere(" mv_asientos.estado", "=", {"1", "2"}, " OR ", ""),
            " mv_asientos.estado=1 OR  mv_asientos.estado=2");
}

TEST_F(SqlBuilder, BuscaEnArrayIgnoresCase) {
  const std::vector<std::string> items = {"Lote1", "LOTE2", "lote3", "lote2"};
  EXPECT_EQ(core::BuscaEnArray(items, "lote2", 0), 1);
  // The search starts at the given index and ignores case. Starting at 2 skips "LOTE2" at index 1
  // and finds "lote2" at 3.
  EXPECT_EQ(core::BuscaEnArray(items, "lote2", 2), 3);
  EXPECT_EQ(core::BuscaEnArray(items, "lote9", 0), -1);
  EXPECT_EQ(core::BuscaEnArray(items, "lote1", 4), -1);  // start beyond the last entry
  EXPECT_EQ(core::BuscaEnArray({}, "x", 0), -1);
  EXPECT_TRUE(core::ContieneApostrofe("O'Brien"));
  EXPECT_FALSE(core::ContieneApostrofe("OBrien"));
}

TEST_F(SqlBuilder, AdaptaSentenciaOracleLeavesOtherDatabasesAlone) {
  // Without an Oracle connection every text comes back unchanged, Len and TOP included.
  for (const std::string text : {"len", "Select TOP 1 * from T", "x"})
    EXPECT_EQ(core::AdaptaSentenciaOracle(text), text);
}

// The connection string holds the database's path; a folder named "oracle"
// makes it an Oracle connection string.
class OracleDialect : public CoreDbFixture {
 protected:
  void SetUp() override {
    CoreDbFixture::SetUp();
    // The copy keeps the same data under a path whose folder name marks the connection as Oracle.
    std::filesystem::create_directories(DbDir() + "/oracle");
    std::filesystem::copy_file(MainFile(), DbDir() + "/oracle/SUITE.sqlite");
    core::gDatos().SetServidor(DbDir() + "/oracle");
    bool cancelled = false;
    core::gDatos().Conecta(cancelled);
    // ASSERT stops the test here, so the rewrite cases never run without a connection.
    ASSERT_TRUE(core::gDatos().Conectado());
  }
};

TEST_F(OracleDialect, LenAndTopAreRewritten) {
  struct Case {
    std::string text;
    std::string expected;
  };
  // Len in any case becomes LENGTH. TOP n is removed from the select list and "WHERE ROWNUM <= n"
  // is appended at the end, leaving extra blanks where TOP stood. Text with neither is returned as
  // it is.
  const std::vector<Case> cases = {
      {"len", "LENGTH"},
      {"Len", "LENGTH"},
      {"Select TOP 1 * from Control_Acceso  with(nolock) ",
       "Select  *  from Control_Acceso  with(nolock)  WHERE ROWNUM <=  1 "},
      {"select top 10 * from T", "select  *  from T WHERE ROWNUM <=  10 "},
      {"select * from T", "select * from T"},
      {"substr", "substr"},
  };
  for (const auto& c : cases) EXPECT_EQ(core::AdaptaSentenciaOracle(c.text), c.expected) << c.text;
}

}  // namespace
