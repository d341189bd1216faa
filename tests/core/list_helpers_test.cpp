/*
 * Tests the list helpers and the lot dispatch lookup. The splitter breaks pipe-separated lists
 * into trimmed items, and the quantity filter chooses items by a parallel list of quantities. The
 * cleaner strips blanks and control characters, and the group lookup searches the shared global
 * list of names. The group tests share global state: SetUp fills gGruposTotalizador and TearDown
 * empties gListaItems, so each test starts from the same four entries. The dispatch test reads
 * STK_DESPACHOS through the database fixture.
 */
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "core/globals.h"
#include "core/list_helpers.h"
#include "core_fixture.h"
#include "platform/vb/text.h"

namespace {

// Character 255, which the helpers strip from items and values wherever it appears.
const std::string kMark = vb::Chr(255);

struct SplitCase {
  const char* name;
  std::string list;
  std::vector<std::string> items;  // with the trailing empty element
};

// A leading or final separator adds no item, but an empty item between two separators is kept.
// Exactly one empty element always ends the result, so a blank or empty list, or a lone separator,
// gives just that one element.
TEST(ListHelpersTest, SplitsListsIntoTrimmedItemsWithOneTrailingEmptyElement) {
  const std::vector<SplitCase> cases = {
      {"two items", "L1|L2", {"L1", "L2", ""}},
      {"final separator", "L1|L2|", {"L1", "L2", ""}},
      {"leading separator", "|L1|L2", {"L1", "L2", ""}},
      {"blanks around items", "  L1 |  L2  ", {"L1", "L2", ""}},
      {"one item", "L1", {"L1", ""}},
      {"empty item between separators", "L1||L3", {"L1", "", "L3", ""}},
      {"blank list", "   ", {""}},
      {"empty list", "", {""}},
      {"a lone separator", "|", {""}},
  };
  for (const SplitCase& c : cases) {
    // The vector starts with a stale element, so the expected contents prove the call replaces the
    // vector rather than appending to it.
    std::vector<std::string> items{"stale"};
    core::Cuenta_Series_Y_Lotes(c.list, items);
    EXPECT_EQ(items, c.items) << c.name;
  }
}

struct QuantityCase {
  const char* name;
  std::string list;
  std::string quantities;
  std::string chosen;
};

// Quantities pair with items by position, and an item with no quantity is not chosen. Each chosen
// item is followed by one blank. With "0,5|-1|x", the decimal comma reads as 0.5, which is above
// zero, while -1 and a non-number are not.
TEST(ListHelpersTest, PicksTheItemsWhoseQuantityIsAboveZero) {
  const std::vector<QuantityCase> cases = {
      {"quantities 1, 0, 2", "L1|L2|L3", "1|0|2", "L1 L3 "},
      {"one quantity only", "L1|L2|L3", "1", "L1 "},
      {"no quantities", "L1|L2|L3", "", ""},
      {"decimal comma and negatives", "L1|L2|L3", "0,5|-1|x", "L1 "},
      {"nothing qualifies", "L1|L2", "0|0", ""},
  };
  for (const QuantityCase& c : cases) {
    // Copied because the function takes the list by non-const reference and may rewrite it, as the
    // next test shows.
    std::string list = c.list;
    EXPECT_EQ(core::SeriesLotesConCantidad(list, c.quantities), c.chosen) << c.name;
  }
}

TEST(ListHelpersTest, RemovesTheMarksFromTheCallersListToo) {
  std::string list = "L1" + kMark + "|L2" + kMark + "|";
  EXPECT_EQ(core::SeriesLotesConCantidad(list, "1|3"), "L1 L2 ");
  EXPECT_EQ(list, "L1|L2|");
}

TEST(ListHelpersTest, CleansSpecialCharactersOutOfAValue) {
  // Leading blanks, the newline, the mark, the NUL and the trailing blank are all removed. A
  // non-string value is converted to its text.
  EXPECT_EQ(core::LimpiaCaracteresEspeciales(std::string("  AB\nCD") + kMark + vb::Chr(0) + " "),
            "ABCD");
  EXPECT_EQ(core::LimpiaCaracteresEspeciales(int32_t{42}), "42");
}

class GroupListTest : public ::testing::Test {
 protected:
  // The duplicate "ABC" at index 3 shows that the first match wins. The entry at index 2 carries a
  // mark and a NUL, so the lookup must strip them before comparing.
  void SetUp() override {
    core::gGruposTotalizador = {{"", ""},
                                {"abc ", "3"},
                                {"DEF" + kMark + vb::Chr(0), "1"},
                                {"ABC", "9"}};
  }
  // Clears the appended entries; as the next test shows, this empties the shared list for the test
  // that follows.
  void TearDown() override { core::gListaItems.clear(); }
};

TEST_F(GroupListTest, FindsTheFirstEntryWithoutRegardToCaseMarksOrBlanks) {
  // "abc " at index 1 matches before "ABC" at index 3, because case and trailing blanks are
  // ignored.
  EXPECT_EQ(core::BuscaItemLista("ABC"), 1);
  EXPECT_EQ(core::BuscaItemLista("  def "), 2);
  // The empty name matches the empty first entry, so 0 is a hit, not a failure. -1 is the miss
  // value.
  EXPECT_EQ(core::BuscaItemLista(""), 0);
  EXPECT_EQ(core::BuscaItemLista("XYZ"), -1);
}

TEST_F(GroupListTest, BothNamesAreOneList) {
  // The pushed entry lands at index 4, after the four SetUp entries. The match ignores case even
  // for accented letters.
  core::gListaItems.push_back({"Ñandú", "1"});
  EXPECT_EQ(core::BuscaItemLista("ñANDÚ"), 4);
  core::gListaItems.clear();
  // After gListaItems is cleared, the empty entry set up in gGruposTotalizador is gone too, so
  // both globals name the same list.
  EXPECT_EQ(core::BuscaItemLista(""), -1);
}

class LotDispatchTest : public core_test::CoreDbFixture {};

TEST_F(LotDispatchTest, TakesTheDispatchDataOfALot) {
  // ' L-100' is stored with a leading blank, and L-200 has a blank ControladoPor and an empty
  // Descripcion. 'L''300' is the SQL form of L'300.
  Exec(MainFile(),
       "INSERT INTO STK_DESPACHOS (NroLote, ControladoPor, Descripcion, IdOrigen) VALUES "
       "(' L-100', 'ADUANA', 'Despacho 24001', 'CHN'), ('L-200', '  ', '', 'BRA'),"
       "('L''300', 'SENASA', 'Despacho 24002', 'URU')");
  struct Case {
    const char* name;
    std::string lot;
    std::string controlledBy;
    std::string origin;
  };
  // For L-200 both outputs keep the caller's values even though IdOrigen is set. A lot with no row
  // also leaves them untouched. "L-100 " still finds ' L-100', so both sides are trimmed.
  const std::vector<Case> cases = {
      {"lot stored with a blank", "L-100 ", "ADUANA", "CHN"},
      {"blank values keep the caller's", "L-200", "antes", "antes"},
      {"lot without dispatch", "L-999", "antes", "antes"},
      {"a quote in the lot is a literal", "L'300", "SENASA", "URU"},
  };
  for (const Case& c : cases) {
    // Preset so the test can tell whether the call wrote each output.
    std::string controlledBy = "antes";
    std::string origin = "antes";
    core::ObtieneDespachoLote(c.lot, controlledBy, origin);
    EXPECT_EQ(controlledBy, c.controlledBy) << c.name;
    EXPECT_EQ(origin, c.origin) << c.name;
  }
}

}  // namespace
