/*
 * Checks the print request that the start-up window's ImprimirAsientos hands to the shared report
 * component, read back from its print log. A non-zero period selects one entry by period, document
 * parts, month and entry number; period 0 selects every entry of the document by its four parts
 * alone. The company name for the report header is read from the DATOS configuration group.
 */
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "blocking/FrmBloqueoOC.h"
#include "blocking/blocking_fixture.h"
#include "core/globals.h"
#include "platform/components/clsReportes.h"

namespace {

using blocking::FrmBloqueoOC;

class JournalPrint : public blocking_test::BlockingFixture {
 protected:
  // Prints through the running start-up window.
  void Print(std::string tc, std::string sucursal, std::string numero, std::string letra, std::string mes,
             std::string asiento, vb::Variant periodo) {
    OpenWindow().ImprimirAsientos(tc, sucursal, numero, letra, mes, asiento, periodo);
  }
  // The log belongs to the global report component and holds one request per print.
  const std::vector<components::PrintRequest>& Log() { return core::gReportes().PrintLog(); }
};

TEST_F(JournalPrint, OneEntryOfADocumentGoesToTheScreen) {
  // Padded arguments: kind, branch, number, letter and entry are trimmed, but the month keeps its
  // leading blank, which is why the formula shows "=  3".
  Print(" FC ", "0001 ", " 00001234", "A ", " 3", " 125 ", vb::Variant(2024));

  ASSERT_EQ(Log().size(), 1u);
  const components::PrintRequest& r = Log()[0];
  EXPECT_EQ(r.Report, "Asientos");
  EXPECT_EQ(r.SelectionFormula,
            "{MV_ASIENTOS.PERIODO} = '2024' AND {MV_ASIENTOS.TC} = 'FC' AND {MV_ASIENTOS.SUCURSAL} = '0001' AND "
            "{MV_ASIENTOS.NUMERO} = '00001234' AND {MV_ASIENTOS.LETRA} = 'A' AND {MV_ASIENTOS.MES_OPERATIVO} =  3 "
            "AND {MV_ASIENTOS.NUMERO ASIENTO} = 125");
  // the configuration has no company name: the formula keeps its single blank
  EXPECT_EQ(r.PositionFormulas[0], "EMPRESA = ' '");
  EXPECT_EQ(r.PositionFormulas[1], "ENQUEMONEDA = '1'");
  EXPECT_EQ(r.SubReports[0], "");
  EXPECT_EQ(r.Destination, core::gReportes().DestinoPantalla());
  EXPECT_TRUE(r.PreviewMode);
  EXPECT_EQ(core::gReportes().RunEnds(), std::vector<int32_t>{10});
  EXPECT_TRUE(driver.Prompts().empty());
}

TEST_F(JournalPrint, PeriodZeroPrintsEveryEntryOfTheDocument) {
  // Gives the configuration a company name, which the header formula then carries instead of a
  // single blank.
  Exec(MainFile(), "INSERT INTO TA_CONFIGURACION (Grupo, Clave, Valor) VALUES ('DATOS', 'NOMBRE', 'TALLERES SUR')");
  Print("FC", "0001", "00001234", "A", "3", "125", vb::Variant(0));

  ASSERT_EQ(Log().size(), 1u);
  EXPECT_EQ(Log()[0].SelectionFormula,
            "{MV_ASIENTOS.TC} = 'FC' AND {MV_ASIENTOS.SUCURSAL} = '0001' AND {MV_ASIENTOS.NUMERO} = '00001234' AND "
            "{MV_ASIENTOS.LETRA} = 'A'");
  EXPECT_EQ(Log()[0].PositionFormulas[0], "EMPRESA = 'TALLERES SUR'");
}

}  // namespace
