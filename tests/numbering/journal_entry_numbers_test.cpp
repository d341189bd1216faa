/*
 * Tests ObtieneTipoRegCont, which maps a document kind to its sub-journal through
 * MA_SUBDIARIOSCOMPROBANTES, checked against MA_SUBDIARIOS. Also tests ProximoNroAsiento, which
 * gives the next entry number for a month, period and sub-journal as one more than the highest in
 * MV_ASIENTOS and MV_ASIENTOSCCOSTO. EntryLines seeds numbered lines, and Logged checks the SQL
 * text run through a StatementLog. Errors show up as prompts queued through driver and leave an
 * empty string or zero.
 */
#include "numbering/journal_entry_numbers.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "numbering_fixture.h"
#include "platform/ui/msgbox.h"
#include "platform/vb/variant.h"

namespace {

using numbering::ObtieneTipoRegCont;
using numbering::ProximoNroAsiento;
using numbering_test::NumberingFixture;
using numbering_test::StatementLog;

class JournalEntryNumbersTest : public NumberingFixture {
 protected:
  // Lines first..last of one entry each, for month 3 of period 2022 in a sub-journal.
  void EntryLines(const std::string& table, int first, int last, const std::string& tipo = "VT") {
    // One multi-row VALUES list. When first is past last, as with 1 to 0, nothing is inserted,
    // which is how the cases without lines are seeded.
    std::string values;
    for (int n = first; n <= last; ++n)
      values += std::string(values.empty() ? "" : ", ") + "(3, 2022, '" + tipo + "', " + std::to_string(n) + ")";
    if (!values.empty())
      Sql("INSERT INTO " + table + " (Mes_Operativo, PERIODO, Tipo_Reg, [Numero Asiento]) VALUES " + values);
  }
  // Whether a statement run holds the piece, read without the collation the
  // connection adds to text comparisons.
  bool Logged(const StatementLog& log, const std::string& piece) {
    const std::string collation = " COLLATE NOCASE";
    for (std::string s : log.Statements()) {
      // Removes every occurrence before matching, so expected pieces can be written without the
      // collation.
      for (size_t at; (at = s.find(collation)) != std::string::npos;) s.erase(at, collation.size());
      if (s.find(piece) != std::string::npos) return true;
    }
    return false;
  }
};

TEST_F(JournalEntryNumbersTest, SubJournalOfAKind) {
  Sql("INSERT INTO MA_SUBDIARIOS (CODIGO, DESCRIPCION) VALUES ('VT', 'Ventas'), ('CP', 'Compras')");
  Sql("INSERT INTO MA_SUBDIARIOSCOMPROBANTES (TC, Subdiario) VALUES ('FC', 'VT'), ('NC', 'VT  '), "
      "('OC', 'XX'), ('RM', '')");
  struct Case {
    const char* name;
    std::string tc, expected;
  };
  // The kind is trimmed and matched regardless of case. The stored code comes back untrimmed, as
  // in "VT  ". A missing row, an unknown sub-journal, an empty code or a quote-bearing kind all
  // give four blanks.
  const std::vector<Case> cases = {
      {"kind with its sub-journal", "FC", "VT"},
      {"kind trimmed, case ignored", " fc ", "VT"},
      {"sub-journal as stored, not trimmed", "NC", "VT  "},
      {"kind without a row", "PG", "    "},
      {"sub-journal missing from the sub-journals", "OC", "    "},
      {"empty sub-journal", "RM", "    "},
      {"a kind is a value, not SQL", "x' OR '1'='1", "    "},
  };
  for (const auto& c : cases) EXPECT_EQ(ObtieneTipoRegCont(c.tc), c.expected) << c.name;
}

TEST_F(JournalEntryNumbersTest, NullSubJournalIsReportedAndLeavesEmpty) {
  Sql("INSERT INTO MA_SUBDIARIOSCOMPROBANTES (TC, Subdiario) VALUES ('FC', NULL)");
  // A Null sub-journal is reported in a prompt titled with the function's name, and the result is
  // empty rather than four blanks.
  driver.AnswerMsgBox(ui::vbAbort, "Invalid use of Null");
  EXPECT_EQ(ObtieneTipoRegCont("FC"), "");
  ASSERT_EQ(driver.Prompts().size(), 1u);
  EXPECT_EQ(driver.Prompts()[0].Title, "Aviso al operador - ObtieneTipoRegCont$");
}

TEST_F(JournalEntryNumbersTest, NextNumberFollowsEntriesAndCostCentreSplits) {
  struct Case {
    const char* name;
    int asientosHasta;       // entry lines 1..n (0: none)
    int centrosDesde, centrosHasta;  // cost-centre lines (0: none)
    int32_t expected;
  };
  // The result is the highest number over both tables plus one. Entries 1 to 41 give 42.
  // Cost-centre lines up to 57 give 58, while cost-centre lines only up to 10 still give 42. No
  // lines at all give 1.
  const std::vector<Case> cases = {
      {"no lines at all", 0, 0, 0, 1},
      {"entry lines only", 41, 0, 0, 42},
      {"cost-centre lines past the entries", 41, 42, 57, 58},
      {"cost-centre lines only below the candidate", 41, 1, 10, 42},
      {"cost-centre lines only, no entries", 0, 1, 5, 6},
  };
  for (const auto& c : cases) {
    Sql("DELETE FROM MV_ASIENTOS; DELETE FROM MV_ASIENTOSCCOSTO;");
    EntryLines("MV_ASIENTOS", 1, c.asientosHasta);
    if (c.centrosDesde) EntryLines("MV_ASIENTOSCCOSTO", c.centrosDesde, c.centrosHasta);
    EXPECT_EQ(ProximoNroAsiento(3, "2022", "VT"), c.expected) << c.name;
  }
}

TEST_F(JournalEntryNumbersTest, CountsOnlyItsMonthPeriodAndType) {
  EntryLines("MV_ASIENTOS", 1, 5);
  // one entry of many lines moves the number by one
  EntryLines("MV_ASIENTOS", 6, 6);
  EntryLines("MV_ASIENTOS", 6, 6);
  EntryLines("MV_ASIENTOS", 1, 30, "CP");
  Sql("INSERT INTO MV_ASIENTOS (Mes_Operativo, PERIODO, Tipo_Reg, [Numero Asiento]) VALUES "
      "(4, 2022, 'VT', 90), (3, 2021, 'VT', 80)");
  // Month 3 of 2022 for VT holds 1 to 6, so the result is 7; the rows for month 4 and for 2021 are
  // not counted. The type is trimmed and case-folded. The month and period can be a short, text or
  // a number.
  EXPECT_EQ(ProximoNroAsiento(3, "2022", "VT"), 7);
  EXPECT_EQ(ProximoNroAsiento(int16_t{3}, "2022", " vt "), 7);
  EXPECT_EQ(ProximoNroAsiento("3", 2022, "CP"), 31);
  EXPECT_EQ(ProximoNroAsiento(4, "2022", "VT"), 91);
  EXPECT_EQ(ProximoNroAsiento(3, "2021", "VT"), 81);
  // A quote-bearing type matches no lines, so the count starts at 1.
  EXPECT_EQ(ProximoNroAsiento(3, "2022", "x' OR '1'='1"), 1);
}

TEST_F(JournalEntryNumbersTest, EmptyTypeCountsTheUntypedSubJournal) {
  const std::string untyped = "\xC3\xBFRS";  // character 255, then RS
  EntryLines("MV_ASIENTOS", 1, 4, untyped);
  EntryLines("MV_ASIENTOS", 5, 8, "");
  EntryLines("MV_ASIENTOS", 1, 20, "RS");
  // Empty and blank types both count the untyped rows, the character-255 one and the empty one,
  // and skip "RS". The highest is 8, so the result is 9.
  for (const std::string tipo : {"", "   "}) {
    StatementLog log(Handle());
    EXPECT_EQ(ProximoNroAsiento(3, "2022", tipo), 9) << "[" << tipo << "]";
    EXPECT_TRUE(Logged(log, "(TIPO_REG = '" + untyped + "' OR TIPO_REG = '') AND PERIODO = 2022"))
        << "[" << tipo << "]";
  }
}

TEST_F(JournalEntryNumbersTest, PeriodIsTheLeadingNumberOfItsText) {
  struct Case {
    const char* name;
    vb::Variant periodo;
    std::string condition;
  };
  // The period is reduced to its leading number: "2022 x' OR 1=1" gives 2022 and "abc" gives 0.
  const std::vector<Case> cases = {
      {"period as text", "2022", "AND PERIODO = 2022"},
      {"period as a number", 2022, "AND PERIODO = 2022"},
      {"text after the number", "2022 x' OR 1=1", "AND PERIODO = 2022"},
      {"no leading number", "abc", "AND PERIODO = 0"},
  };
  for (const auto& c : cases) {
    StatementLog log(Handle());
    ProximoNroAsiento(3, c.periodo, "VT");
    EXPECT_TRUE(Logged(log, "WHERE MES_OPERATIVO = 3 AND TIPO_REG = 'VT' " + c.condition)) << c.name;
  }
}

TEST_F(JournalEntryNumbersTest, AMonthThatIsNoNumberIsReportedAndGivesZero) {
  EntryLines("MV_ASIENTOS", 1, 5);
  StatementLog log(Handle());
  // A month that is not a number raises error 13, reported under ValidaTCRegistraciones. The
  // result is 0 and no entry table is read.
  driver.AnswerMsgBox(ui::vbAbort, "(13)");
  EXPECT_EQ(ProximoNroAsiento("3 OR 1=1", "2022", "VT"), 0);
  ASSERT_EQ(driver.Prompts().size(), 1u);
  EXPECT_EQ(driver.Prompts()[0].Title, "Aviso al operador - ValidaTCRegistraciones");
  EXPECT_FALSE(Logged(log, "MV_ASIENTOS"));
}

TEST_F(JournalEntryNumbersTest, FailedReadLeavesZero) {
  EntryLines("MV_ASIENTOS", 1, 5);
  // Without the cost-centre table the second read fails, so the result is 0 even though entry
  // lines exist.
  Sql("DROP TABLE MV_ASIENTOSCCOSTO");
  driver.AnswerMsgBox(ui::vbAbort, "MV_ASIENTOSCCOSTO");
  EXPECT_EQ(ProximoNroAsiento(3, "2022", "VT"), 0);
}

}  // namespace
