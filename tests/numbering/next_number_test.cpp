/*
 * Tests Obtener_Nro_Comprobante, which proposes the next branch, number and letter for a document
 * kind from its book in V_TA_CPTE. When verifying, it moves the proposal past numbers already
 * stored in the table that holds that kind's documents: trips, stock moves, journal entries, other
 * documents or purchase orders. Kinds mapped in TA_CONFIGURACION by a NUM_<kind> key take their
 * owner's book unless the own-book flag is set. Some kinds also lose the control row for the
 * proposed number in V_MV_CTROL_CPTE. Table-driven cases empty every table first, so one case's
 * stored rows cannot move another's proposal.
 */
#include "numbering/next_number.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "numbering_fixture.h"

namespace {

using numbering::Obtener_Nro_Comprobante;
using numbering_test::NumberingFixture;
using numbering_test::StatementLog;

class NextNumberTest : public NumberingFixture {
 protected:
  // In/out arguments of one call. Branch, number and letter are written back; modifica is also
  // passed by reference.
  struct Answer {
    std::string sucursal;
    std::string numero;
    std::string letra;
    bool modifica = false;
  };
  // verificar turns on the check against stored documents. propia makes a shared kind use its own
  // book instead of its owner's, as the TKFC case shows.
  Answer Next(const std::string& tc, bool verificar = true, bool propia = false) {
    // The letter goes in as A so the proposal is read from the book's letter-A counter.
    Answer a{"", "", "A"};
    Obtener_Nro_Comprobante(tc, a.sucursal, a.numero, a.letra, a.modifica, verificar, "", "", propia);
    return a;
  }
  // A book of the kind for branch 1 whose next number of letter A is given.
  void Book(const std::string& tc, int siguiente) {
    // A_ULTIMO_NRO holds the number proposed next: a book at 120 gives 00000120 when nothing
    // blocks it.
    Sql("INSERT INTO V_TA_CPTE (CODIGO, TALONARIO, LETRAS, A_ULTIMO_NRO) VALUES ('" + tc + "', 1, 'A', " +
        std::to_string(siguiente) + ")");
  }
};

TEST_F(NextNumberTest, AStoredProposalMovesPastTheHighestStoredDocument) {
  struct Case {
    const char* name;
    std::string tc;
    std::string stored;  // an insert of stored documents
    std::string numero;
  };
  // The book proposes 120. When that number is already stored for the same kind, branch 0001 and
  // letter A, the answer is the highest such stored number plus one. In the first case 120 and 135
  // give 136, while branch 0002, letter B and kind RM rows are ignored. A free 120 stays even when
  // higher numbers exist. Receipts take the highest over entries and documents together (120
  // against 160 gives 161). The purchase order at 99999999 does not count, so 150 gives 151. A
  // lower-case kind matches upper-case rows.
  const std::vector<Case> cases = {
      {"trip taken", "VJ",
       "INSERT INTO MV_VIAJES (TC, IDCOMPROBANTE) VALUES ('VJ', '000100000120A'), "
       "('VJ', '000100000135A'), ('VJ', '000200000900A'), ('VJ', '000100000999B'), "
       "('RM', '000100000999A')",
       "00000136"},
      {"trip free", "VJ", "INSERT INTO MV_VIAJES (TC, IDCOMPROBANTE) VALUES ('VJ', '000100000135A')",
       "00000120"},
      {"stock adjustment taken", "AJP",
       "INSERT INTO V_MV_STOCK (TC, IdComprobante) VALUES ('AJP', '000100000120A'), "
       "('AJP', '000100000300A'), ('AJN', '000100000400A')",
       "00000301"},
      {"stock taken, lower case kind", "ir",
       "INSERT INTO V_MV_STOCK (TC, IdComprobante) VALUES ('IR', '000100000120A'), "
       "('IR', '000100000130A')",
       "00000131"},
      {"invoice with a journal entry", "FC",
       "INSERT INTO MV_ASIENTOS (TC, SUCURSAL, NUMERO, LETRA, Mes_Operativo, [Numero Asiento]) VALUES "
       "('FC', '0001', '00000120', 'A', 3, 1), ('FC', '0001', '00000140', 'A', 3, 2), "
       "('FC', '0002', '00000900', 'A', 3, 3), ('FC', '0001', '00000900', 'B', 3, 4)",
       "00000141"},
      {"invoice without a journal entry", "FC",
       "INSERT INTO MV_ASIENTOS (TC, SUCURSAL, NUMERO, LETRA) VALUES ('FC', '0001', '00000140', 'A')",
       "00000120"},
      {"receipt with entry, documents further on", "CBFP",
       "INSERT INTO MV_ASIENTOS (TC, SUCURSAL, NUMERO, LETRA) VALUES ('CBFP', '0001', '00000059', "
       "'A'), ('CBFP', '0001', '00000120', 'A'); "
       "INSERT INTO V_MV_CPTE (TC, IDCOMPROBANTE) VALUES ('CBFP', '000100000060A')",
       "00000121"},
      {"receipt with entry, documents behind", "CBFP",
       "INSERT INTO MV_ASIENTOS (TC, SUCURSAL, NUMERO, LETRA) VALUES ('CBFP', '0001', '00000070', "
       "'A'), ('CBFP', '0001', '00000120', 'A'); "
       "INSERT INTO V_MV_CPTE (TC, IDCOMPROBANTE) VALUES ('CBFP', '000100000160A')",
       "00000161"},
      {"purchase order taken", "OC",
       "INSERT INTO C_MV_CPTE (TC, IDCOMPROBANTE, SUCURSAL, NUMERO, LETRA) VALUES "
       "('OC', '000100000120A', '0001', '00000120', 'A'), "
       "('OC', '000100000150A', '0001', '00000150', 'A'), "
       "('OC', '000199999999A', '0001', '99999999', 'A')",
       "00000151"},
      {"purchase order free", "OC",
       "INSERT INTO C_MV_CPTE (TC, IDCOMPROBANTE, SUCURSAL, NUMERO, LETRA) VALUES "
       "('OC', '000100000150A', '0001', '00000150', 'A')",
       "00000120"},
  };
  for (const auto& c : cases) {
    // All six tables the cases use are emptied, including the book itself, which Book recreates
    // next.
    for (const char* table : {"V_TA_CPTE", "MV_VIAJES", "V_MV_STOCK", "MV_ASIENTOS", "V_MV_CPTE", "C_MV_CPTE"})
      Sql(std::string("DELETE FROM ") + table);
    Book(c.tc, 120);
    Sql(c.stored);
    const Answer a = Next(c.tc);
    EXPECT_EQ(a.numero, c.numero) << c.name;
    EXPECT_EQ(a.sucursal, "0001") << c.name;
    EXPECT_EQ(a.letra, "A") << c.name;
  }
  EXPECT_TRUE(driver.Prompts().empty());
}

TEST_F(NextNumberTest, TheCMVEntryNumberFollowsTheLastJournalEntryOrStartsAtOne) {
  // The book proposes 7, which is already a CMV journal entry, so the answer moves to 8.
  Book("CMV", 7);
  Sql("INSERT INTO MV_ASIENTOS (TC, SUCURSAL, NUMERO, LETRA) VALUES ('CMV', '0001', '00000007', 'A')");
  EXPECT_EQ(Next("CMV").numero, "00000008");
}

// With verifying off, the taken 120 is returned and the matching control row is left in place.
TEST_F(NextNumberTest, WithoutVerifyingTheBooksAnswerStands) {
  Book("VJ", 120);
  Sql("INSERT INTO MV_VIAJES (TC, IDCOMPROBANTE) VALUES ('VJ', '000100000120A'), ('VJ', '000100000135A')");
  Sql("INSERT INTO V_MV_CTROL_CPTE VALUES ('VJ', '0001', '00000120', 'A')");
  EXPECT_EQ(Next("VJ", false).numero, "00000120");
  EXPECT_EQ(Query("SELECT COUNT(*) FROM V_MV_CTROL_CPTE"), std::vector<std::string>{"1"});
}

// For NCPE the control row equal to the proposal 00000005 is deleted, while its row 00000004 and
// FC's row are kept. For FC the same proposal leaves both rows, so the count stays 2.
TEST_F(NextNumberTest, AnOtherKindGivesBackTheProposalsUsedNumberRow) {
  Book("NCPE", 5);
  Sql("INSERT INTO V_MV_CTROL_CPTE VALUES ('NCPE', '0001', '00000005', 'A'), "
      "('NCPE', '0001', '00000004', 'A'), ('FC', '0001', '00000005', 'A')");
  EXPECT_EQ(Next("NCPE").numero, "00000005");
  EXPECT_EQ(Query("SELECT TC || NUMERO FROM V_MV_CTROL_CPTE ORDER BY 1"),
            (std::vector<std::string>{"FC00000005", "NCPE00000004"}));
  // the listed kinds keep theirs
  Book("FC", 5);
  EXPECT_EQ(Next("FC").numero, "00000005");
  EXPECT_EQ(Query("SELECT COUNT(*) FROM V_MV_CTROL_CPTE"), std::vector<std::string>{"2"});
}

TEST_F(NextNumberTest, ASharedKindTakesTheBookOfItsOwnerAndChecksItself) {
  // TKFC and VJ share FC's book. TKFC is checked against its own documents, so FC's stored entry
  // 50 does not move it. With propia it uses its own book at 900. VJ checks the trips, where 50 is
  // taken, so 60 + 1 gives 61.
  Sql("INSERT INTO TA_CONFIGURACION (Clave, Valor) VALUES ('NUM_TKFC', 'FC'), ('NUM_VJ', 'FC')");
  Book("FC", 50);
  Book("TKFC", 900);
  Sql("INSERT INTO MV_ASIENTOS (TC, SUCURSAL, NUMERO, LETRA) VALUES ('FC', '0001', '00000050', 'A'), "
      "('FC', '0001', '00000400', 'A')");
  EXPECT_EQ(Next("TKFC").numero, "00000050");
  EXPECT_EQ(Next("TKFC", true, true).numero, "00000900");
  // the check of a trip reads the trips, not the owner's documents
  Sql("INSERT INTO MV_VIAJES (TC, IDCOMPROBANTE) VALUES ('VJ', '000100000050A'), ('VJ', '000100000060A')");
  EXPECT_EQ(Next("VJ").numero, "00000061");
}

TEST_F(NextNumberTest, AnEmptyKindDoesNothing) {
  Book("FC", 5);
  // The log records every statement the connection runs while it exists, so an empty log proves
  // the call touched no table.
  StatementLog log(Handle());
  Answer a{"0009", "00000009", "B", true};
  Obtener_Nro_Comprobante("", a.sucursal, a.numero, a.letra, a.modifica, true, "", "", false);
  EXPECT_TRUE(log.Statements().empty());
  EXPECT_EQ(a.sucursal, "0009");
  EXPECT_EQ(a.numero, "00000009");
  EXPECT_EQ(a.letra, "B");
  EXPECT_TRUE(a.modifica);
}

// The kind stays inside a literal, so no book matches, the number comes back as "1", and neither
// control row is deleted.
TEST_F(NextNumberTest, AKindWithAnApostropheStaysAValue) {
  Sql("INSERT INTO V_MV_CTROL_CPTE VALUES ('NCPE', '0001', '00000001', 'X'), ('FC', '0001', '00000001', 'X')");
  Answer a;
  Obtener_Nro_Comprobante("X' OR 1=1 OR TC='", a.sucursal, a.numero, a.letra, a.modifica, true, "",
                          "", false);
  EXPECT_EQ(a.numero, "1");
  EXPECT_EQ(Query("SELECT COUNT(*) FROM V_MV_CTROL_CPTE"), std::vector<std::string>{"2"});
  EXPECT_TRUE(driver.Prompts().empty());
}

}  // namespace
