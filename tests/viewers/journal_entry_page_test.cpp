/*
 * Checks the page that the journal-entry viewer writes for invoice FC 0001-00001234-A. The fixture
 * seeds entry 125 with three lines, entry 126 with two, entry 127 of another invoice, and action
 * rows tied to each entry. Show opens a new window with an optional account and document number.
 * Without an account, every entry lands in one table under one total. With an account, that
 * account's line yields type, month and number, which then select every line of its entry, as
 * StatementLog confirms. Failures surface as Generar prompts answered through driver.
 */
#include <gtest/gtest.h>

#include <memory>
#include <string>
#include <vector>

#include "platform/ui/form.h"
#include "platform/ui/msgbox.h"
#include "platform/vb/error.h"
#include "statement_log.h"
#include "viewers/FrmControlDiferenciasCBTECTABLE.h"
#include "viewers_fixture.h"

namespace {

using viewers::FrmControlDiferenciasCBTECTABLE;

// The invoice FC 0001-00001234-A has two journal entries: the sale (March,
// entry 125) and its collection by cheque (entry 126); a line of another
// document stands beside them.
class JournalPageTest : public viewers_test::ViewersFixture {
 protected:
  void SetUp() override {
    ViewersFixture::SetUp();
    // Both entries balance: 125 debits 1306.8 against 1080 plus 226.8, and 126 debits and credits
    // 1306.8, so the shared total is 2613,6 on each side. Only entry 126 carries bank data and
    // business unit 2, which has no row in V_TA_UNIDADNEGOCIO.
    Exec(MainFile(), R"sql(
INSERT INTO TA_COMPROBANTES (CODIGO, DESCRIPCION) VALUES ('FC', 'FACTURA');
INSERT INTO V_TA_UNIDADNEGOCIO (Codigo, Descripcion) VALUES ('   1', 'Casa central');
INSERT INTO V_TA_BANCOS (IdBanco, Descripcion) VALUES ('007', 'Banco Galicia');
INSERT INTO MA_CUENTAS (Codigo, Descripcion) VALUES ('1120101', 'Deudores por ventas'), ('4110101', 'Ventas'),
  ('2130101', 'IVA Débito fiscal'), ('1110101', 'Valores a depositar');
INSERT INTO MV_ASIENTOS (Cuenta, Secuencia, Mes_Operativo, [Numero Asiento], Fecha, Detalle, TC, SUCURSAL, NUMERO,
  LETRA, Tipo_Reg, [DEBE-HABER], Importe, Unegocio, NroComprobanteBancario, IdBanco, TJ_Cuotas, Vencimiento) VALUES
  ('1120101', 1, 3, 125, '2024-03-01 00:00:00', 'Venta contado', 'FC', '0001', '00001234', 'A', 'VT', 'D', 1306.8,
   '   1', NULL, NULL, NULL, NULL),
  ('4110101', 2, 3, 125, '2024-03-01 00:00:00', 'Venta contado', 'FC', '0001', '00001234', 'A', 'VT', 'H', 1080,
   '   1', NULL, NULL, NULL, NULL),
  ('2130101', 3, 3, 125, '2024-03-01 00:00:00', 'Venta contado', 'FC', '0001', '00001234', 'A', 'VT', 'H', 226.8,
   '   1', NULL, NULL, NULL, NULL),
  ('1110101', 1, 3, 126, '2024-03-02 00:00:00', 'Cobranza', 'FC', '0001', '00001234', 'A', 'VT', 'D', 1306.8,
   '   2', '12345678', '007', 3, '2024-04-01 00:00:00'),
  ('1120101', 2, 3, 126, '2024-03-02 00:00:00', 'Cobranza', 'FC', '0001', '00001234', 'A', 'VT', 'H', 1306.8,
   '   2', NULL, NULL, NULL, NULL),
  ('1120101', 1, 3, 127, '2024-03-03 00:00:00', 'Otra factura', 'FC', '0001', '00001235', 'A', 'VT', 'D', 10,
   '   1', NULL, NULL, NULL, NULL);
INSERT INTO V_MV_CPTEACCIONES (TC, IDCOMPROBANTE, IDCOMPLEMENTO, TIPO_ACCION, FECHAHORA, USUARIO, PC, SYSTEMUSER,
  TIPO_REG, MES_OPERATIVO, NUMEROASIENTO) VALUES
  ('FC', '000100001234A', 1, 'A', '2024-03-01 09:00:00', 'ana', 'PC1', 'Pendrax', 'VT', 3, 125),
  ('FC', '000100001234A', 1, 'A', '2024-03-02 16:45:00', 'beto', 'PC2', 'Cobranzas', 'VT', 3, 126),
  ('FC', '000100001235A', 1, 'B', '2024-03-03 10:00:00', 'otro', 'PC3', 'Pendrax', 'VT', 3, 127);
)sql");
  }

  std::shared_ptr<FrmControlDiferenciasCBTECTABLE> Show(const std::string& cuenta = "",
                                                        const std::string& num = "00001234") {
    auto window = ui::NewForm<FrmControlDiferenciasCBTECTABLE>();
    // Type, branch and letter are fixed. The account defaults to empty, which these tests use as
    // no account.
    window->Mostrar("FC", "0001", num, "A", cuenta);
    return window;
  }

  std::string PagePath() const { return PageFile("FrmControlDiferenciasCBTECTABLE.htm"); }
  std::string Page() const { return FileBytes(PagePath()); }
  std::vector<std::string> PageLines() const { return Lines(PagePath()); }
  // Here the golden text is split as it is, and the empty piece left by a trailing newline is
  // dropped.
  static std::vector<std::string> GoldenLines() {
    std::vector<std::string> lines = vb::Split(Golden("CBTECTABLE_two_entries.htm"), "\n");
    if (!lines.empty() && lines.back().empty()) lines.pop_back();
    return lines;
  }
  // The debit and credit cells of the totals line.
  std::string Totals() const {
    for (const std::string& line : PageLines())
      if (line.find("Suma de Debitos y Creditos") != std::string::npos)
        return line.substr(line.find("<td class=TableCABpIE align=right>"));
    return "<none>";
  }
  static std::string TotalsOf(const std::string& debe, const std::string& haber) {
    // This builds the expected tail of the totals line, and an empty amount gives an empty cell.
    return "<td class=TableCABpIE align=right>" + debe + "</td><td class=TableCABpIE align=right>" + haber +
           "</td></TR></TABLE> <hr HEIGHT=3 NOSHADE>";
  }
};

TEST_F(JournalPageTest, WithoutAnAccountEveryEntryOfTheDocumentStandsInOneTableUnderOneTotal) {
  Show();
  // The whole page must match the golden page, and no prompt may appear.
  EXPECT_EQ(Page(), AnsiLines(Golden("CBTECTABLE_two_entries.htm")));
  EXPECT_TRUE(driver.Prompts().empty());
}

TEST_F(JournalPageTest, AnAccountFoundNarrowsThePageToItsEntry) {
  // The log stays alive for the whole test, and Holding searches below for statements containing a
  // given text.
  viewers_test::StatementLog log;
  Show("1110101");
  const std::vector<std::string> lines = PageLines();
  const std::vector<std::string> golden = GoldenLines();
  // Only entry 126 is shown, in fifteen lines against the longer golden page.
  ASSERT_EQ(lines.size(), 15u);
  EXPECT_NE(lines[3].find(">03-00000126</TD>"), std::string::npos);
  EXPECT_NE(lines[3].find("&nbsp;Cobranza</TD>"), std::string::npos);
  // every line of that entry, whatever its account
  EXPECT_EQ(lines[6], golden[9]);
  EXPECT_EQ(lines[7], golden[10]);
  // The totals fall from 2613,6 to the 1306,8 of entry 126 on each side.
  EXPECT_EQ(lines[9], golden[12].substr(0, golden[12].find("2613,6")) +
                          "1306,8</td><td class=TableCABpIE align=right>1306,8</td></TR></TABLE> <hr HEIGHT=3 NOSHADE>");
  EXPECT_EQ(lines[10], golden[13]);
  EXPECT_EQ(lines[11], golden[15]);
  // Business unit 2 has no description, so only its code shows before the dash.
  EXPECT_EQ(lines[13], "<br> <HR NOSHADE> <font size=2 FACE=' Tahoma ' color=ff000e><b>  Unidad de negocio:     2 - </b></font>");
  // the entry key goes in bare after the account's line gave it
  ASSERT_EQ(log.Holding("NumeroAsiento = 126").size(), 1u);
  EXPECT_NE(log.Holding("NumeroAsiento = 126")[0].find("and Tipo_Reg = 'VT' and Mes_Operativo = 3"), std::string::npos);
}

TEST_F(JournalPageTest, ADocumentOrAccountWithoutEntriesEndsAfterTheTitle) {
  struct Case {
    const char* name;
    std::string cuenta;
    std::string num;
  };
  const std::vector<std::string> golden = GoldenLines();
  // Each case gives only the head, the title and the closing tag: an account missing from the
  // document's lines, a number with no lines, and both.
  for (const Case& c : std::vector<Case>{{"account not among the lines", "9999999", "00001234"},
                                         {"document without entries", "", "00009999"},
                                         {"neither", "1120101", "00009999"}}) {
    Show(c.cuenta, c.num);
    const std::vector<std::string> lines = PageLines();
    ASSERT_EQ(lines.size(), 4u) << c.name;
    EXPECT_EQ(lines[0], golden[0]) << c.name;
    EXPECT_EQ(lines[1], golden[1]) << c.name;
    EXPECT_NE(lines[2].find("<U>FACTURA - 0001" + c.num + " A</U>"), std::string::npos) << c.name;
    EXPECT_EQ(lines[3], "</body></html>") << c.name;
  }
}

TEST_F(JournalPageTest, TheEntryNumberShowsTwoMonthDigitsAndEightNumberDigits) {
  struct Case {
    const char* mes;
    const char* numero;
    const char* shown;
  };
  // The month keeps its last two digits and the number its last eight, zero-padded. Month 123
  // shows as 23, number 123456789 as 23456789, and NULL as zeros.
  for (const Case& c : std::vector<Case>{{"3", "125", "03-00000125"},
                                         {"12", "7", "12-00000007"},
                                         {"123", "123456789", "23-23456789"},
                                         {"NULL", "NULL", "00-00000000"}}) {
    // Entry 126 stays as seeded. IS NULL is needed because NULL <> 126 is not true, so rows set to
    // NULL would otherwise drop out of the update.
    Exec(MainFile(), std::string("UPDATE MV_ASIENTOS SET Mes_Operativo = ") + c.mes + ", [Numero Asiento] = " +
                         c.numero + " WHERE [Numero Asiento] IS NULL OR [Numero Asiento] <> 126");
    Show();
    const std::vector<std::string> lines = PageLines();
    ASSERT_GT(lines.size(), 3u) << c.shown;
    // The fourth page line is the header of the first entry shown.
    EXPECT_NE(lines[3].find(std::string("<TD class=TableCabeceraValor>") + c.shown + "</TD>"), std::string::npos)
        << lines[3];
  }
}

TEST_F(JournalPageTest, DebitAndCreditMarksMatchInAnyCaseAndOtherMarksCountAsCredit) {
  struct Case {
    const char* name;
    const char* marca;  // of the 1080 sales line
    const char* debe;
    const char* haber;
    std::string totals;
  };
  // A lowercase d counts as a debit: debits become 2613,6 + 1080 = 3693,6 and credits 2613,6 -
  // 1080 = 1533,6. A lowercase h counts as a credit. X shows in neither column, yet the totals
  // stay at 2613,6, so it is added to the credits.
  const std::vector<Case> cases = {
      {"lower-case debit", "d", "1080", "", TotalsOf("3693,6", "1533,6")},
      {"lower-case credit", "h", "", "1080", TotalsOf("2613,6", "2613,6")},
      {"neither", "X", "", "", TotalsOf("2613,6", "2613,6")},
  };
  for (const Case& c : cases) {
    // The 1080 sales line is the only row with that amount.
    Exec(MainFile(), std::string("UPDATE MV_ASIENTOS SET [DEBE-HABER] = '") + c.marca + "' WHERE Importe = 1080");
    Show();
    // The sales line's debit and credit cells come last, after three empty cells.
    EXPECT_NE(Page().find(std::string("<TD CLASS=TableRowdETALLE>Ventas</TD><TD CLASS=TableRowdETALLE></TD><TD "
                                      "CLASS=TableRowdETALLE></TD><TD CLASS=TableRowdETALLE></TD><TD "
                                      "CLASS=TableRowdETALLE ALIGN=RIGHT>") +
                          c.debe + "</TD><TD CLASS=TableROWDetalle ALIGN=RIGHT  >" + c.haber + "</TD></TR>"),
              std::string::npos)
        << c.name;
    EXPECT_EQ(Totals(), c.totals) << c.name;
  }
}

TEST_F(JournalPageTest, ANullDebitLeavesTheDebitTotalEmpty) {
  // Entry 126's debit line loses its amount. The debit total is then expected to be empty rather
  // than reduced, and no prompt appears.
  Exec(MainFile(), "UPDATE MV_ASIENTOS SET Importe = NULL WHERE Cuenta = '1110101'");
  Show();
  EXPECT_EQ(Totals(), TotalsOf("", "2613,6"));
  EXPECT_TRUE(driver.Prompts().empty());
}

TEST_F(JournalPageTest, ANullCreditAmountIsAFailureOfThePage) {
  Exec(MainFile(), "UPDATE MV_ASIENTOS SET Importe = NULL WHERE Cuenta = '4110101'");
  // Abort ends the page at the first failure.
  driver.AnswerMsgBox(ui::vbAbort);
  Show();
  ASSERT_EQ(driver.Prompts().size(), 1u);
  EXPECT_EQ(driver.Prompts()[0].Title, "Generar");
  // the line was written before its amount failed to add up
  const std::vector<std::string> lines = PageLines();
  // The page has eight lines and stops right after the sales line whose amount is NULL.
  ASSERT_EQ(lines.size(), 8u);
  EXPECT_NE(lines[7].find(">Ventas</TD>"), std::string::npos);
}

TEST_F(JournalPageTest, ANullKeyOnTheAccountsLineIsAFailureOfThePage) {
  // The account's line is the one that supplies the entry key.
  Exec(MainFile(), "UPDATE MV_ASIENTOS SET Tipo_Reg = NULL WHERE Cuenta = '4110101'");
  driver.AnswerMsgBox(ui::vbAbort);
  Show("4110101");
  ASSERT_EQ(driver.Prompts().size(), 1u);
  // Only the head and title lines remain, because the failure comes before any entry is written.
  EXPECT_EQ(PageLines().size(), 3u);
}

TEST_F(JournalPageTest, AnAccountWithAnApostropheFindsItsLineAndBreaksNoStatement) {
  // The seed doubles the apostrophe for SQL, while Show receives the account as plain text.
  Exec(MainFile(), "UPDATE MV_ASIENTOS SET Cuenta = 'O''Brien' WHERE Cuenta = '4110101'");
  Show("O'Brien");
  EXPECT_TRUE(driver.Prompts().empty());
  // Entry 125, which holds that line, is shown, and entry 126 is not.
  EXPECT_NE(Page().find(">03-00000125</TD>"), std::string::npos);
  EXPECT_EQ(Page().find("Cobranza"), std::string::npos);
}

}  // namespace
