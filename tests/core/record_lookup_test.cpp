/*
 * Tests core::BuscaRegistro, which reports whether a table has a row matching a key value or a
 * free condition. The key is formatted according to a type code. The call can also leave a
 * recordset open on that row. SetUp adds two users and a NUMEROS table holding one integer and one
 * datetime.
 */
#include <gtest/gtest.h>

#include <string>

#include "core/globals.h"
#include "core/sql_builder.h"
#include "core_fixture.h"
#include "platform/db/recordset.h"
#include "platform/ui/msgbox.h"
#include "platform/vb/convert.h"

namespace {

using core_test::CoreDbFixture;

class RecordLookup : public CoreDbFixture {
 protected:
  void SetUp() override {
    CoreDbFixture::SetUp();
    Exec(MainFile(),
         "INSERT INTO TA_USUARIOS (Nombre, ID, SucOT, LetOT) VALUES ('ANA', '7', '0002', 'B'),"
         "('O''BRIEN', '8', '0003', 'A');"
         "CREATE TABLE NUMEROS (N INTEGER, F DATETIME);"
         "INSERT INTO NUMEROS VALUES (12, '2024-03-05 00:00:00')");
  }
};

TEST_F(RecordLookup, TextKeysCompareWithTheTrimmedColumn) {
  // Lower-case 'ana' is expected to find ANA, while the padded value misses.
  EXPECT_TRUE(core::BuscaRegistro("TA_Usuarios", "ana", "Nombre"));
  EXPECT_FALSE(core::BuscaRegistro("TA_Usuarios", " ANA ", "Nombre"));  // the value is not trimmed
  EXPECT_FALSE(core::BuscaRegistro("TA_Usuarios", "JUAN", "Nombre"));
  EXPECT_TRUE(core::BuscaRegistro("TA_Usuarios", "O'Brien", "Nombre"));  // an escaped literal
  EXPECT_TRUE(driver.Prompts().empty());
}

TEST_F(RecordLookup, TheRecordsetStaysOpenOnTheRow) {
  db::Recordset rs;
  // With a recordset and the final true, the recordset is expected to stay open on the found row,
  // so its columns can be read afterwards.
  ASSERT_TRUE(core::BuscaRegistro("TA_Usuarios", "ANA", "Nombre", &rs, 8, "", true));
  EXPECT_EQ(vb::CStr(rs("sucot").Value()), "0002");
  EXPECT_EQ(vb::CStr(rs("letot").Value()), "B");

  // An open recordset is closed and opened again on the new statement.
  EXPECT_FALSE(core::BuscaRegistro("TA_Usuarios", "JUAN", "Nombre", &rs, 8, "", true));
  EXPECT_EQ(rs.State(), db::adStateOpen);
  EXPECT_TRUE(rs.Eof());
}

TEST_F(RecordLookup, NumbersDatesAndConditions) {
  // Type code 3 is expected to trim ' 12 ', and code 5 to take only the leading number of '12abc'.
  // Code 7 takes the already-quoted text as a date literal.
  EXPECT_TRUE(core::BuscaRegistro("NUMEROS", " 12 ", "N", nullptr, 3));
  EXPECT_TRUE(core::BuscaRegistro("NUMEROS", "12abc", "N", nullptr, 5));  // the leading number
  EXPECT_FALSE(core::BuscaRegistro("NUMEROS", "13", "N", nullptr, 4));
  EXPECT_TRUE(core::BuscaRegistro("NUMEROS", "'05/03/2024'", "F", nullptr, 7));
  EXPECT_TRUE(core::BuscaRegistro("NUMEROS", "12", "N", nullptr, 2));  // any other type: as passed
  // A condition replaces the key; the value and field are not used.
  EXPECT_TRUE(core::BuscaRegistro("TA_Usuarios", "x", "x", nullptr, 8, "SucOT = '0003'"));
  EXPECT_FALSE(core::BuscaRegistro("TA_Usuarios", "ANA", "Nombre", nullptr, 8, "SucOT = '9'"));
}

TEST_F(RecordLookup, FailuresAreAnsweredInABoxOfItsOwn) {
  driver.AnswerMsgBox(ui::vbAbort);
  EXPECT_FALSE(core::BuscaRegistro("NO_EXISTE", "x", "y"));
  ASSERT_EQ(driver.Prompts().size(), 1u);
  // Only the style and title of the error box are fixed. The text is checked only for being
  // non-empty.
  EXPECT_EQ(driver.Prompts()[0].Style, 18);
  EXPECT_EQ(driver.Prompts()[0].Title, "Aviso al Operador");
  EXPECT_FALSE(driver.Prompts()[0].Text.empty());
}

}  // namespace
