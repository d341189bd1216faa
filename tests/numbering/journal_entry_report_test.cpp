/*
 * Tests ImprimirAsientoContable, which turns a document's kind, branch, number, letter, operating
 * month, entry number and period into one print request on the global report component. Each test
 * calls the printer and reads the logged request back: report name, selection formula, position
 * formulas, subreports and destination. The fixture sets the report connection before each test.
 * Afterwards it clears the registered journal-entry printer and the connection. The last test
 * reaches the printer only through core::ObtieneAsientoComprobante after
 * numbering::registerJournalEntryPrinter has wired it in.
 */
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "core/globals.h"
#include "core/master_lookups.h"
#include "numbering/journal_entry_report.h"
#include "numbering/numbering_fixture.h"
#include "platform/components/clsReportes.h"
#include "platform/vb/error.h"

namespace {

using numbering::ImprimirAsientoContable;

class JournalEntryReport : public numbering_test::NumberingFixture {
 protected:
  void SetUp() override {
    NumberingFixture::SetUp();
    core::gConexionReportes = "DSN=SUITE; UID=tester; PWD=secreto";
  }
  // The printer hook is reset to empty because the last test registers one in global state that
  // other suites also see.
  void TearDown() override {
    core::setJournalEntryPrinter({});
    core::gConexionReportes.clear();
    NumberingFixture::TearDown();
  }
  // The name is spliced into the statement as it stands, so callers pass names without
  // apostrophes.
  void SetCompany(const std::string& name) {
    Sql("INSERT INTO TA_CONFIGURACION (Grupo, Clave, Valor) VALUES ('DATOS', 'NOMBRE', '" + name + "')");
  }
  // The log accumulates over every call in a test, so loops compare sizes before and after a call
  // rather than starting from zero.
  const std::vector<components::PrintRequest>& Log() { return core::gReportes().PrintLog(); }
};

// The document clauses for kind FC, branch 0001, number 00001234 and letter A. With period 0 they
// are the whole selection formula.
const std::string kDocumento =
    "{MV_ASIENTOS.TC} = 'FC' AND {MV_ASIENTOS.SUCURSAL} = '0001' AND {MV_ASIENTOS.NUMERO} = '00001234' "
    "AND {MV_ASIENTOS.LETRA} = 'A'";

TEST_F(JournalEntryReport, OneEntryGoesToTheScreenWithItsFormulas) {
  SetCompany("TALLERES SUR");
  // Kind, branch, number, letter and entry lose their blanks ("  125 " gives 125), but the month "
  // 3" is kept as written and shows as "=  3". The period 2024 becomes the literal '2024'. The
  // configured company name fills EMPRESA.
  ImprimirAsientoContable(" FC ", " 0001", "00001234 ", " A ", " 3", " 125 ", vb::Variant(int16_t{2024}), 0, 1, 0);

  ASSERT_EQ(Log().size(), 1u);
  const components::PrintRequest& r = Log()[0];
  EXPECT_EQ(r.Report, "Asientos");
  EXPECT_EQ(r.SelectionFormula, "{MV_ASIENTOS.PERIODO} = '2024' AND " + kDocumento +
                                    " AND {MV_ASIENTOS.MES_OPERATIVO} =  3 AND {MV_ASIENTOS.NUMERO ASIENTO} = 125");
  EXPECT_EQ(r.SortList, std::vector<std::string>{""});
  EXPECT_EQ(r.PositionFormulas, (std::array<std::string, 5>{"EMPRESA = 'TALLERES SUR'", "ENQUEMONEDA = '1'", "", "", ""}));
  EXPECT_EQ(r.SubReports, (std::array<std::string, 3>{"", "", ""}));
  EXPECT_EQ(r.Destination, core::gReportes().DestinoPantalla());
  EXPECT_TRUE(r.PreviewMode);
  // One print records exactly one run end.
  EXPECT_EQ(core::gReportes().RunEnds(), std::vector<int32_t>{10});
  EXPECT_TRUE(driver.Prompts().empty());
}

TEST_F(JournalEntryReport, PeriodFlagsAndCompanyChooseReportFormulaAndDestination) {
  struct Case {
    const char* name;
    vb::Variant periodo;
    int16_t centroCosto, aPantalla, formato80mm;
    std::string report, subReport, selection;
    bool toScreen;
  };
  // The month here is "3" without a blank, so this formula has one space before 3 where the first
  // test had two.
  const std::string unaEntrada = "{MV_ASIENTOS.PERIODO} = '2024' AND " + kDocumento +
                                 " AND {MV_ASIENTOS.MES_OPERATIVO} = 3 AND {MV_ASIENTOS.NUMERO ASIENTO} = 125";
  // Period 0, an empty variant or the text "0" each drop the period, month and entry clauses and
  // leave only kDocumento. The cost-centre flag picks AsientoCCosto with subreport
  // AsientoSueldosCC even when the 80 mm flag is also set. aPantalla 0 sends the report to the
  // printer.
  const std::vector<Case> cases = {
      {"period 0: every entry of the document", vb::Variant(0), 0, 1, 0, "Asientos", "", kDocumento, true},
      {"empty period counts as 0", vb::Variant(), 0, 1, 0, "Asientos", "", kDocumento, true},
      {"period as the text 0", vb::Variant("0"), 0, 1, 0, "Asientos", "", kDocumento, true},
      {"cost centres", vb::Variant(2024), 1, 1, 0, "AsientoCCosto", "AsientoSueldosCC", unaEntrada, true},
      {"cost centres win over 80 mm", vb::Variant(2024), 1, 1, 1, "AsientoCCosto", "AsientoSueldosCC", unaEntrada,
       true},
      {"80 mm", vb::Variant(2024), 0, 1, 1, "Asientos_80mm", "", unaEntrada, true},
      {"to the printer", vb::Variant(2024), 0, 0, 0, "Asientos", "", unaEntrada, false},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    const size_t before = Log().size();
    ImprimirAsientoContable("FC", "0001", "00001234", "A", "3", "125", c.periodo, c.centroCosto, c.aPantalla,
                            c.formato80mm);
    ASSERT_EQ(Log().size(), before + 1);
    const components::PrintRequest& r = Log().back();
    EXPECT_EQ(r.Report, c.report);
    EXPECT_EQ(r.SubReports[0], c.subReport);
    EXPECT_EQ(r.SelectionFormula, c.selection);
    EXPECT_EQ(r.Destination, c.toScreen ? core::gReportes().DestinoPantalla() : core::gReportes().DestinoImpresora());
    // without the company name the formula keeps the configuration's single blank
    EXPECT_EQ(r.PositionFormulas[0], "EMPRESA = ' '");
  }
}

TEST_F(JournalEntryReport, ApostrophesInTheDocumentStayInsideTheirLiterals) {
  // Each apostrophe is doubled inside its literal, so "F'C" becomes 'F''C' and a lone "'" becomes
  // ''''.
  ImprimirAsientoContable("F'C", "0001", "00001234", "'", "3", "125", vb::Variant(0), 0, 1, 0);
  ASSERT_EQ(Log().size(), 1u);
  EXPECT_EQ(Log()[0].SelectionFormula,
            "{MV_ASIENTOS.TC} = 'F''C' AND {MV_ASIENTOS.SUCURSAL} = '0001' AND {MV_ASIENTOS.NUMERO} = '00001234' "
            "AND {MV_ASIENTOS.LETRA} = ''''");
}

// A period that is not a number raises TypeMismatch before any request or run end is logged.
TEST_F(JournalEntryReport, APeriodThatIsNoNumberFailsBeforeAnythingIsPrinted) {
  try {
    ImprimirAsientoContable("FC", "0001", "00001234", "A", "3", "125", vb::Variant("dos mil"), 0, 1, 0);
    ADD_FAILURE() << "no error";
  } catch (const vb::Error& e) {
    EXPECT_EQ(e.Number(), vb::err::TypeMismatch);
  }
  EXPECT_TRUE(Log().empty());
  EXPECT_TRUE(core::gReportes().RunEnds().empty());
}

TEST_F(JournalEntryReport, TheCorePrintsADocumentsEntriesThroughTheRegisteredReport) {
  // One stored entry row for the document supplies month 3, entry 125 and period 2024 to the core
  // lookup.
  Sql("INSERT INTO MV_ASIENTOS (Cuenta, Mes_Operativo, [Numero Asiento], Fecha, TC, SUCURSAL, NUMERO, LETRA, PERIODO) "
      "VALUES ('1.1.01', 3, 125, '2024-03-05 00:00:00', 'FC', '0001', '00001234', 'A', 2024)");
  numbering::registerJournalEntryPrinter();
  // The identifier "000100001234A" packs branch 0001, number 00001234 and letter A, matching
  // kDocumento. The expected AsientoCCosto report and screen destination show the flags the core
  // passes on.
  core::ObtieneAsientoComprobante("FC", "000100001234A", "05/03/2024", true);

  ASSERT_EQ(Log().size(), 1u);
  EXPECT_EQ(Log()[0].Report, "AsientoCCosto");
  EXPECT_EQ(Log()[0].SelectionFormula,
            "{MV_ASIENTOS.PERIODO} = '2024' AND " + kDocumento +
                " AND {MV_ASIENTOS.MES_OPERATIVO} = 3 AND {MV_ASIENTOS.NUMERO ASIENTO} = 125");
  EXPECT_EQ(Log()[0].Destination, core::gReportes().DestinoPantalla());
}

}  // namespace
