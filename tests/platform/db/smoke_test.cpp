/*
 * Opens a throwaway database, inserts one row and reads it back with a T-SQL-style query. The
 * query's padded, upper-case key still finds the lower-case text, which comes back unchanged, and
 * the date column reads as a date.
 */
#include <gtest/gtest.h>

#include "platform/db/db_fixture.h"

TEST(Smoke, OpensAndReads) {
  dbtest::TempDatabase t("CREATE TABLE A (X VARCHAR(10) COLLATE NOCASE, F DATETIME, M MONEY);");
  auto& d = t.Datos();
  ASSERT_TRUE(d.EjecutaSQL("INSERT INTO A (X, F, M) VALUES ('np', '15/03/2024', 12.34567)"));
  db::Recordset rs;
  d.AbreRecordset("select top 1 * from A with(nolock) where X = 'NP  ' and F >= '01/03/2024'", rs);
  ASSERT_FALSE(rs.Eof());
  EXPECT_EQ(std::get<std::string>(rs.Fields("x").Value().Raw()), "np");
  EXPECT_TRUE(rs.Fields("F").Value().IsDate());
}
