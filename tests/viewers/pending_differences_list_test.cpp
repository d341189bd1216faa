/*
 * Checks the pending-differences list that clsZiviZare_HTM::writeHTML builds from MV_ASIENTOS,
 * with or without filters. Write passes a Filtros to the writer and returns the account end it
 * leaves behind. Entries reads the listed entry numbers back from the page, and StatementLog
 * captures the query so the built conditions can be compared. The last test sets the account-level
 * digit settings and checks the colour and neighbouring lengths computed for accounts of each
 * length.
 */
#include <gtest/gtest.h>

#include <cstdint>
#include <string>
#include <vector>

#include "platform/ui/msgbox.h"
#include "statement_log.h"
#include "viewers/clsZiviZare_HTM.h"
#include "viewers_fixture.h"

namespace {

using viewers::clsZiviZare_HTM;

// The filters in the order of writeHTML: dates from and to, accounts from
// and to, name, origin kind, branch, number and letter.
struct Filtros {
  // An empty field adds no condition, which is why Write() with the defaults lists every pending
  // entry.
  std::string fechaDesde{}, fechaHasta{}, cuentaDesde{}, cuentaHasta{}, nombre{}, tc{}, sucursal{}, numero{},
      letra{};
  // Each state must be a number. The last state test shows that any other value stops the list
  // with a message.
  std::vector<std::string> estados{};
};

// Two pending differences (the newer one without a state) and three journal
// rows the list leaves out: a reconciled entry, a second line of an entry and
// an entry of another kind.
class PendingDifferencesTest : public viewers_test::ViewersFixture {
 protected:
  void SetUp() override {
    ViewersFixture::SetUp();
    // Entry 7 is dated 1 March and entry 8 is dated 5 March. Newest-first order therefore lists 8
    // before 7.
    Exec(MainFile(), R"sql(
INSERT INTO MV_ASIENTOS (TC, SUCURSAL, NUMERO, LETRA, Secuencia, Conciliado, Fecha, TC_ORIGEN, CPTE_ORIGEN, CABCuenta,
  CABNombre, Cuenta, Importe, Estado) VALUES
  ('NCPE', '0001', '00000007', 'A', 1, 0, '2024-03-01 00:00:00', 'FCC', '000200000099B', '2110101',
   'Cementos del Sur', '5110101', 21.5, 1),
  ('NCPE', '0001', '00000007', 'A', 2, 0, '2024-03-01 00:00:00', 'FCC', '000200000099B', '2110101',
   'Cementos del Sur', '2110101', 21.5, 1),
  ('NCPE', '0001', '00000008', 'A', 1, 0, '2024-03-05 00:00:00', 'FCC', '000200000100B', '2110102',
   'Núñez & Hijos', '5110102', 8.25, NULL),
  ('NCPE', '0001', '00000009', 'A', 1, 1, '2024-03-06 00:00:00', 'FCC', '000200000101B', '2110101',
   'Cementos del Sur', '5110101', 3, 2),
  ('FC', '0001', '00000010', 'A', 1, 0, '2024-03-06 00:00:00', 'FCC', '000200000101B', '2110101',
   'Cementos del Sur', '5110101', 3, 1);
)sql");
  }

  // Writes the list and returns the Cuenta_Hasta it leaves.
  std::string Write(const Filtros& f = {}) {
    // A copy, because writeHTML may rewrite the account end. With a start and no end, it comes
    // back as "999999999999999".
    std::string cuentaHasta = f.cuentaHasta;
    writer.writeHTML(vb::Variant(ListFile()), vb::Variant("Diferencias pendientes"), vb::Variant("no se lee"),
                     f.fechaDesde, f.fechaHasta, f.cuentaDesde, cuentaHasta, f.nombre, f.tc, f.sucursal, f.numero,
                     f.letra, f.estados);
    return cuentaHasta;
  }

  std::string ListFile() const { return WorkDir() + "/Diferencias.htm"; }
  std::vector<std::string> ListLines() const { return Lines(ListFile()); }
  static std::vector<std::string> GoldenLines() {
    std::vector<std::string> lines = vb::Split(Golden("ZiviZare_pending.htm"), "\n");
    // The final newline leaves an empty last element, which is dropped so indexes match what Lines
    // returns.
    if (!lines.empty() && lines.back().empty()) lines.pop_back();
    return lines;
  }
  // The entry numbers the list shows, in its order.
  std::vector<std::string> Entries() const {
    std::vector<std::string> entries;
    for (const std::string& line : ListLines()) {
      // Every fixture entry has branch 0001. The eight characters after ">0001-" are therefore the
      // entry number.
      const size_t p = line.find(">0001-");
      if (p != std::string::npos) entries.push_back(line.substr(p + 6, 8));
    }
    return entries;
  }

  void SetLevels(const std::vector<const char*>& values) {
    const char* keys[] = {"DIGITOS_CAPITULO", "DIGITOS_SUBCAPITULO", "DIGITOS_RUBRO",
                          "DIGITOS_SUBRUBRO", "DIGITOS_CUENTA",      "DIGITOS_SUBCUENTA"};
    // Inserts one setting per value, taking the keys in order from the chapter level down.
    for (size_t i = 0; i < values.size(); ++i)
      Exec(MainFile(), std::string("INSERT INTO TA_CONFIGURACION (Grupo, Clave, Valor) VALUES ('DATOS', '") + keys[i] +
                           "', '" + values[i] + "')");
  }

  clsZiviZare_HTM writer;
};

TEST_F(PendingDifferencesTest, ListsTheFirstLineOfEveryPendingEntryNewestFirst) {
  Write();
  EXPECT_EQ(FileBytes(ListFile()), AnsiLines(Golden("ZiviZare_pending.htm")));
  EXPECT_TRUE(driver.Prompts().empty());
}

TEST_F(PendingDifferencesTest, WithoutEntriesThePageEndsAfterTheCaptionsWithoutClosingTheTable) {
  Exec(MainFile(), "DELETE FROM MV_ASIENTOS");
  Write();
  std::vector<std::string> expected = GoldenLines();
  // Keeps the first 16 golden lines and the last one. With no rows the page ends after the
  // captions, with no row or table close in between.
  expected.erase(expected.begin() + 16, expected.end() - 1);
  EXPECT_EQ(ListLines(), expected);
}

// Worked cases: the dates filter drops entry 7, dated 1 March. FC finds nothing, since both
// origins are FCC. The origin branch, number and letter match the parts of CPTE_ORIGEN
// 000200000100B of entry 8. States 1 and 2 keep entry 7 but not entry 8, whose state is NULL.
TEST_F(PendingDifferencesTest, FiltersNarrowTheList) {
  struct Case {
    const char* name;
    Filtros filtros;
    std::vector<std::string> entries;
  };
  const std::vector<Case> cases = {
      {"dates", {.fechaDesde = "02/03/2024", .fechaHasta = "31/03/2024"}, {"00000008"}},
      {"head account range", {.cuentaDesde = "2110102", .cuentaHasta = "2110109"}, {"00000008"}},
      {"line account range", {.cuentaDesde = "5110101", .cuentaHasta = "5110101"}, {"00000007"}},
      {"range without its start adds nothing", {.cuentaHasta = "1"}, {"00000008", "00000007"}},
      {"exact name", {.nombre = "cementos del sur"}, {"00000007"}},
      {"name with a star", {.nombre = "Núñez*"}, {"00000008"}},
      {"name with a percent", {.nombre = "%Sur"}, {"00000007"}},
      {"origin kind", {.tc = "FC"}, {}},
      {"origin branch, number and letter", {.sucursal = "0002", .numero = "00000100", .letra = "B"}, {"00000008"}},
      {"states", {.estados = {"1", "2"}}, {"00000007"}},
      // the state condition reads the stored state: a missing one is no 0
      {"state 0", {.estados = {"0"}}, {}},
  };
  for (const Case& c : cases) {
    Write(c.filtros);
    EXPECT_EQ(Entries(), c.entries) << c.name;
  }
}

TEST_F(PendingDifferencesTest, AnAccountStartWithoutAnEndRunsToTheLastAccountAndWritesItBack) {
  // Entry 8's line account 5110102 is the only one at or past the start.
  EXPECT_EQ(Write({.cuentaDesde = "5110102"}), "999999999999999");
  EXPECT_EQ(Entries(), std::vector<std::string>{"00000008"});
  // the head's account or the line's may lie in the range
  EXPECT_EQ(Write({.cuentaDesde = "2110102"}), "999999999999999");
  EXPECT_EQ(Entries(), (std::vector<std::string>{"00000008", "00000007"}));
  EXPECT_EQ(Write({.cuentaDesde = "2110101", .cuentaHasta = "2110101"}), "2110101");
  EXPECT_EQ(Write({.cuentaHasta = ""}), "");
}

// Each condition sits just before " order by FECHA desc". Values are written into the text with
// apostrophes doubled and stars turned into percents. The origin letter is character 13 of
// CPTE_ORIGEN, for example B in 000200000099B.
TEST_F(PendingDifferencesTest, ConditionsReachTheStatementAsDesignedWithValuesAsLiterals) {
  struct Case {
    const char* name;
    Filtros filtros;
    std::string condition;
  };
  const std::vector<Case> cases = {
      {"two states", {.estados = {"1", "2"}}, " AND ( mv_asientos.estado=1 OR  mv_asientos.estado=2)"},
      {"a star becomes a percent", {.nombre = "GARC*A*"}, " AND mv_asientos.cabnombre like 'GARC%A%'"},
      {"apostrophes are doubled", {.nombre = "O'Brien"}, " AND mv_asientos.cabnombre = 'O''Brien'"},
      {"an origin letter", {.letra = "'"}, " AND  substring(mv_asientos.cpte_origen,13,1)=''''"},
  };
  for (const Case& c : cases) {
    viewers_test::StatementLog log;
    Write(c.filtros);
    const std::vector<std::string> list = log.Holding("mv_Asientos");
    ASSERT_EQ(list.size(), 1u) << c.name;
    EXPECT_NE(list[0].find(c.condition + " order by FECHA desc"), std::string::npos) << c.name << "\n" << list[0];
  }
}

TEST_F(PendingDifferencesTest, AStateThatIsNoNumberIsRefusedAndReported) {
  // Answering Abort to the message box stops the list after its captions. No query on mv_Asientos
  // is run, and the page keeps only the first 16 golden lines.
  driver.AnswerMsgBox(ui::vbAbort);
  viewers_test::StatementLog log;
  Write({.estados = {"1", "1) OR (1=1"}});
  ASSERT_EQ(driver.Prompts().size(), 1u);
  EXPECT_EQ(driver.Prompts()[0].Title, "Generar");
  EXPECT_NE(driver.Prompts()[0].Text.find("13"), std::string::npos) << driver.Prompts()[0].Text;
  EXPECT_TRUE(log.Holding("mv_Asientos").empty());
  const std::vector<std::string> golden = GoldenLines();
  EXPECT_EQ(ListLines(), std::vector<std::string>(golden.begin(), golden.begin() + 16));
}

// With no settings, the lengths are 0 and only the empty account gets the first colour. The
// settings 1,1,2,2,3,3 give levels ending at 1, 2, 4, 6, 9 and 12 digits. So "111", with 3 digits,
// falls in the level ending at 4: next 6, previous 2. An account past 12 digits gets 12 for both.
TEST_F(PendingDifferencesTest, TheLevelOfAnAccountGivesItsColourAndTheNeighbouringLengths) {
  struct Case {
    const char* cuenta;
    const char* color;
    int16_t proxima;
    int16_t anterior;
  };
  const std::vector<Case> levels = {
      {"", "#f9aba9", 1, 0},           {"1", "#f9aba9", 2, 0},
      {"11", "#f0aaa8", 4, 1},         {"111", "#f0bab7", 6, 2},
      {"1111", "#f0bab7", 6, 2},       {"111111", "#f0cac6", 9, 4},
      {"111111111", "#ffcac4", 12, 6}, {"111111111111", "#ffcac3", 12, 9},
      {"1111111111111", "#f0cac0", 12, 12},
  };
  const std::vector<Case> unset = {{"", "#f9aba9", 0, 0}, {"1", "#f0cac0", 0, 0}, {"1111", "#f0cac0", 0, 0}};
  for (const Case& c : unset) {
    EXPECT_EQ(writer.ObtenerColorNivel(c.cuenta), c.color) << "no levels: '" << c.cuenta << "'";
    EXPECT_EQ(writer.ObtenerProximaCuenta(c.cuenta), c.proxima) << "no levels: '" << c.cuenta << "'";
    EXPECT_EQ(writer.ObtenerAnteriorCuenta(c.cuenta), c.anterior) << "no levels: '" << c.cuenta << "'";
  }
  // the settings are read again on every call
  SetLevels({"1", "1", "2", "2", "3", "3"});
  for (const Case& c : levels) {
    EXPECT_EQ(writer.ObtenerColorNivel(c.cuenta), c.color) << "'" << c.cuenta << "'";
    EXPECT_EQ(writer.ObtenerProximaCuenta(c.cuenta), c.proxima) << "'" << c.cuenta << "'";
    EXPECT_EQ(writer.ObtenerAnteriorCuenta(c.cuenta), c.anterior) << "'" << c.cuenta << "'";
  }
}

}  // namespace
