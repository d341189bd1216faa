/*
 * Tests ObtieneAsientoContable, which finds the MV_ASIENTOS entry recorded for a document
 * identified by kind, branch, number and letter, optionally only among lines of one account. On a
 * match it returns true and writes a label of month and entry number into its text argument; on a
 * miss it leaves that text as it was. SetUp seeds two lines of one FC entry and one line of a CMV
 * entry. The last argument, true, false or Null, does not change any outcome shown.
 */
#include "numbering/document_journal_entry.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "numbering_fixture.h"
#include "platform/vb/variant.h"

namespace {

using numbering::ObtieneAsientoContable;
using numbering_test::NumberingFixture;
using numbering_test::StatementLog;

class DocumentJournalEntryTest : public NumberingFixture {
 protected:
  void SetUp() override {
    NumberingFixture::SetUp();
    Sql("INSERT INTO MV_ASIENTOS (Cuenta, Mes_Operativo, [Numero Asiento], TC, SUCURSAL, NUMERO, LETRA) "
        "VALUES ('1.1.01', 3, 125, 'FC', '0001', '00000120', 'A'), "
        "('4.1.01', 3, 125, 'FC', '0001', '00000120', 'A'), "
        "('1.1.01', 11, 1234567, 'CMV', '0001', '00000007', 'A')");
  }
};

TEST_F(DocumentJournalEntryTest, FindsTheDocumentsEntryAndLabelsIt) {
  struct Case {
    const char* name;
    std::string tc, sucursal, numero, letra, cuenta;
    vb::Variant nolock;
    bool found;
    std::string texto;
  };
  // The label pads the month to two digits and the entry to six: month 3, entry 125 gives "03 -
  // 000125". 1234567 already has seven digits and is kept whole. The kind matches regardless of
  // case. A blank account is used as a filter and matches no line.
  const std::vector<Case> cases = {
      {"document with an entry", "FC", "0001", "00000120", "A", "", true, true, "03 - 000125"},
      {"without the hint", "fc", "0001", "00000120", "A", "", false, true, "03 - 000125"},
      {"hint Null", "FC", "0001", "00000120", "A", "", vb::Variant(vb::Null{}), true, "03 - 000125"},
      {"one of its accounts", "FC", "0001", "00000120", "A", "4.1.01", true, true, "03 - 000125"},
      {"an account it lacks", "FC", "0001", "00000120", "A", "9.9.99", true, false, "previo"},
      {"a blank account is a condition", "FC", "0001", "00000120", "A", " ", true, false, "previo"},
      {"other letter", "FC", "0001", "00000120", "B", "", true, false, "previo"},
      {"other number", "FC", "0001", "00000121", "A", "", true, false, "previo"},
      {"entry number past six digits keeps them", "CMV", "0001", "00000007", "A", "", true, true,
       "11 - 1234567"},
  };
  for (const auto& c : cases) {
    std::string texto = "previo";
    EXPECT_EQ(ObtieneAsientoContable(c.tc, c.sucursal, c.numero, c.letra, texto, c.cuenta, c.nolock),
              c.found)
        << c.name;
    EXPECT_EQ(texto, c.texto) << c.name;
  }
}

TEST_F(DocumentJournalEntryTest, PurchaseOrdersAreNeverLookedUp) {
  Sql("INSERT INTO MV_ASIENTOS (Mes_Operativo, [Numero Asiento], TC, SUCURSAL, NUMERO, LETRA) "
      "VALUES (1, 1, 'OC', '0001', '00000001', 'A')");
  StatementLog log(Handle());
  // OC matches in every casing, so no statement is run and the text is untouched, even though a
  // row exists.
  for (const std::string tc : {"OC", "oc", "Oc"}) {
    std::string texto = "previo";
    EXPECT_FALSE(ObtieneAsientoContable(tc, "0001", "00000001", "A", texto, "", true)) << tc;
    EXPECT_EQ(texto, "previo");
  }
  EXPECT_TRUE(log.Statements().empty());
}

TEST_F(DocumentJournalEntryTest, IdentityValuesStayValues) {
  std::string texto;
  // A quote-bearing number or account is compared as plain text and finds no entry.
  EXPECT_FALSE(ObtieneAsientoContable("FC", "0001", "x' OR '1'='1", "A", texto, "", true));
  EXPECT_FALSE(ObtieneAsientoContable("FC", "0001", "00000120", "A", texto, "x' OR '1'='1", true));
}

}  // namespace
