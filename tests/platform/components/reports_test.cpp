/*
 * Checks clsReportes, which collects formulas, properties, destination and printer settings and
 * records each Imprime call as a PrintLog entry and as text in print_requests.log in the work
 * folder. FinalizaImpresion ends a run: formulas and properties set before it are dropped, the
 * destination stays, and the run number goes from 1 to 2. The password and PWD key of the
 * connection string passed to Imprime are checked to be absent from the file.
 */
#include <gtest/gtest.h>

#include <fstream>
#include <set>
#include <sstream>
#include <string>

#include "platform/components/clsReportes.h"
#include "platform/components/shared_instances.h"
#include "temp_folders.h"

namespace {

using components::clsReportes;

class Reports : public components_test::TempFolders {
 protected:
  std::string LogFile() const {
    std::ifstream in(WorkDir() + "/print_requests.log", std::ios::binary);
    std::stringstream ss;
    ss << in.rdbuf();
    return ss.str();
  }
};

TEST_F(Reports, APrintRequestIsLoggedWholeAndWithoutTheConnection) {
  // Uses the instance from SharedReportes rather than a fresh one.
  clsReportes& reports = components::SharedReportes();
  reports.CarpetaReportes("/opt/zz/");
  const std::vector<std::string> formulas = {"Empresa = 'Núñez & Cía'", "Copia = 'ORIGINAL'"};
  reports.AsignaFormulas(formulas, 0);
  reports.Destino(reports.DestinoImpresora());
  reports.NombreImpresora("HP LaserJet");
  reports.DispositivoImpresora("HP LaserJet");
  reports.DetalleImpresora("winspool,Ne01:");
  const std::string selection =
      "{AUX_MV_CPTE.USUARIO} = 'PC1|ana' and {AUX_MV_CPTE.TC} = 'FC  '\r\n";
  const std::string connection = "DSN=gestion; UID=demo; PWD=S3cr3t-Pw";
  // Leyenda = 'x' lands as the first position formula, and RP_CPTESER and RP_CpteObs as the first
  // and third subreports.
  ASSERT_TRUE(reports.Imprime("FC_A.rpt", {"+{AUX_MV_CPTE.ORDEN}"}, selection, connection,
                              "Leyenda = 'x'", "", "", "", "", "RP_CPTESER", "", "RP_CpteObs"));
  reports.FinalizaImpresion(30);

  ASSERT_EQ(reports.PrintLog().size(), 1u);
  const auto& r = reports.PrintLog()[0];
  EXPECT_EQ(r.Report, "FC_A.rpt");
  EXPECT_EQ(r.ReportFolder, "/opt/zz/");
  EXPECT_EQ(r.SelectionFormula, selection);
  EXPECT_EQ(r.Formulas, formulas);
  EXPECT_EQ(r.PositionFormulas[0], "Leyenda = 'x'");
  EXPECT_EQ(r.SubReports[0], "RP_CPTESER");
  EXPECT_EQ(r.SubReports[2], "RP_CpteObs");
  EXPECT_EQ(r.Destination, reports.DestinoImpresora());
  EXPECT_EQ(r.PrinterDetail, "winspool,Ne01:");
  // FinalizaImpresion records the value it was given for each ended run.
  EXPECT_EQ(reports.RunEnds(), std::vector<int32_t>{30});

  const std::string file = LogFile();
  // The CR LF inside the selection is written as the four characters \r\n, so only the real CR LF
  // ends the log line.
  EXPECT_NE(file.find("Seleccion={AUX_MV_CPTE.USUARIO} = 'PC1|ana' and {AUX_MV_CPTE.TC} = 'FC  '"
                      "\\r\\n\r\n"),
            std::string::npos)
      << file;
  // Accented letters in the formula are matched as single bytes in the file.
  EXPECT_NE(file.find("Formula=Empresa = 'N\xFA\xF1" "ez & C\xED" "a'\r\n"), std::string::npos) << file;
  // Neither the password nor its PWD key reaches the file.
  EXPECT_EQ(file.find("S3cr3t"), std::string::npos) << file;
  EXPECT_EQ(file.find("PWD"), std::string::npos) << file;
}

TEST_F(Reports, FormulasAndPropertiesLastForTheRunOnly) {
  clsReportes reports;
  reports.AsignaFormulas({"A = 1"});
  reports.AsignaPropiedad("PrintFileName", "/tmp/C001.htm");
  reports.AsignaPropiedad("PrintFileType", "22");
  reports.Destino(reports.DestinoArchivo());
  reports.Imprime("R.rpt", {}, "", "");
  reports.AsignaPropiedad("PrintFileName", "/tmp/C0011.PDF");
  // The first two calls fall in the same run.
  reports.Imprime("R.rpt", {}, "", "");
  reports.FinalizaImpresion(30);
  reports.Imprime("R.rpt", {}, "", "");

  const auto& log = reports.PrintLog();
  ASSERT_EQ(log.size(), 3u);
  using Props = std::vector<std::pair<std::string, std::string>>;
  EXPECT_EQ(log[0].Properties, (Props{{"PrintFileName", "/tmp/C001.htm"}, {"PrintFileType", "22"}}));
  // Setting PrintFileName again replaces its value in place; PrintFileType keeps its earlier
  // value.
  EXPECT_EQ(log[1].Properties, (Props{{"PrintFileName", "/tmp/C0011.PDF"}, {"PrintFileType", "22"}}));
  EXPECT_EQ(log[1].Formulas, std::vector<std::string>{"A = 1"});
  EXPECT_EQ(log[1].Run, 1);
  // After FinalizaImpresion the next request has no formulas or properties.
  EXPECT_TRUE(log[2].Properties.empty());
  EXPECT_TRUE(log[2].Formulas.empty());
  EXPECT_EQ(log[2].Run, 2);
  EXPECT_EQ(log[2].Destination, reports.DestinoArchivo());  // the destination stays
}

TEST_F(Reports, DestinationCodesAreDistinctAndReadBack) {
  clsReportes reports;
  const std::set<int32_t> codes = {reports.DestinoPantalla(), reports.DestinoImpresora(),
                                   reports.DestinoArchivo(), reports.DestinoEmail()};
  EXPECT_EQ(codes.size(), 4u);
  // No destination code is zero.
  EXPECT_EQ(codes.count(0), 0u);
  reports.Destino(reports.DestinoEmail());
  // Destino with no argument reads back the code it was last given.
  EXPECT_EQ(reports.Destino(), reports.DestinoEmail());
}

}  // namespace
