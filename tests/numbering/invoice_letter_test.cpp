/*
 * Tests ObtieneLetraComprobante, which picks an invoice letter from the company's and the
 * customer's tax conditions, both given as text and read by their leading number. Company 1 yields
 * A or B depending on the customer, and any other company yields C. For company 1 and customer 5
 * the letter depends on the server's date, read with one statement. ServerAt replaces the clock
 * through vb::SetClock so those cases are fixed.
 */
#include "numbering/invoice_letter.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "numbering_fixture.h"
#include "platform/vb/date.h"

namespace {

using numbering::ObtieneLetraComprobante;
using numbering_test::NumberingFixture;
using numbering_test::StatementLog;

class InvoiceLetterTest : public NumberingFixture {
 protected:
  // The server's clock (the database's getDate) at a moment.
  static void ServerAt(int y, int m, int d, int h, int n) {
    vb::SetClock([=] {
      // A day serial plus the fraction of the day that the time serial gives.
      return vb::Date(vb::DateSerial(y, m, d).Serial() + vb::TimeSerial(h, n, 0).Serial());
    });
  }
};

TEST_F(InvoiceLetterTest, LetterFollowsBothConditionsWithoutTheServerDate) {
  struct Case {
    const char* name;
    std::string empresa;
    std::string cliente;
    std::string letra;
  };
  // For company 1, customers up to 2 give A and those above give B, so 2.5 gives B; text with no
  // leading number counts as 0. The company is read as a leading number, so " 1", "1A" and "1.0"
  // count as 1, while 1.5, 2, 0 and empty give C.
  const std::vector<Case> cases = {
      {"empty customer counts as 0", "1", "", "A"},
      {"customer 0", "1", "0", "A"},
      {"customer 2", "1", "2", "A"},
      {"customer 3", "1", "3", "B"},
      {"customer 4", "1", "4", "B"},
      {"customer 6", "1", "6", "B"},
      {"customer 2.5", "1", "2.5", "B"},
      {"customer text without number counts as 0", "1", "RI", "A"},
      {"leading blank before the company's 1", " 1", "1", "A"},
      {"company 1A reads as 1", "1A", "3", "B"},
      {"company 1.0 reads as 1", "1.0", "1", "A"},
      {"company 1.5", "1.5", "1", "C"},
      {"company 2", "2", "5", "C"},
      {"company 0", "0", "1", "C"},
      {"company empty", "", "1", "C"},
  };
  StatementLog log(Handle());
  for (const auto& c : cases)
    EXPECT_EQ(ObtieneLetraComprobante(c.empresa, c.cliente), c.letra) << c.name;
  // Only customer condition 5 asks the server for its date.
  EXPECT_TRUE(log.Statements().empty());
  EXPECT_TRUE(driver.Prompts().empty());
}

TEST_F(InvoiceLetterTest, CustomerFiveChangesFromBToAOnTheFirstOfJuly2021) {
  // One minute before the changeover day gives B, its midnight gives A, and a later date stays A.
  ServerAt(2021, 6, 30, 23, 59);
  EXPECT_EQ(ObtieneLetraComprobante("1", "5"), "B");
  ServerAt(2021, 7, 1, 0, 0);
  EXPECT_EQ(ObtieneLetraComprobante("1", "5"), "A");
  ServerAt(2024, 3, 5, 10, 0);
  EXPECT_EQ(ObtieneLetraComprobante("1", "5"), "A");
}

TEST_F(InvoiceLetterTest, CustomerFiveReadsTheServerDateOnlyForCompanyOne) {
  StatementLog log(Handle());
  // Company 2 settles on C without reading the server's date.
  EXPECT_EQ(ObtieneLetraComprobante("2", "5"), "C");
  EXPECT_TRUE(log.Statements().empty());
  EXPECT_EQ(ObtieneLetraComprobante("1", "5"), "A");
  ASSERT_EQ(log.Statements().size(), 1u);
}

}  // namespace
