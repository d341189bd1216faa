/*
 * Checks clsConsultas, which opens a PickListForm over a table, view or SELECT and returns what
 * the user picks. The test database holds four accounts, one with an apostrophe in its description
 * and one with NULL optional code and payment means. Each test sets the key column with
 * CampoClave, registers how the driver handles the modal list, then calls MuestraLista and reads
 * Seleccion and ValoresRetorno. Also covered: the filter box, conditions, return columns, several
 * choices, the fixed-width catalogue file, disabling, and loading boxes from a row.
 */
#include <gtest/gtest.h>

#include <fstream>
#include <string>
#include <vector>

#include "platform/components/clsCampos.h"
#include "platform/components/clsConsultas.h"
#include "platform/components/clsUtil.h"
#include "platform/components/pick_list_form.h"
#include "platform/db/connection.h"
#include "platform/db/db_fixture.h"
#include "platform/db/sqlite_connection.h"
#include "platform/ui/headless/driver.h"
#include "platform/ui/keys.h"
#include "platform/ui/text_box.h"
#include "platform/vb/convert.h"
#include "platform/vb/error.h"
#include "platform/vb/text.h"

namespace {

using components::clsConsultas;
using components::PickListForm;
using ui::headless::Driver;

// A database file with the accounting tables and four accounts. The lists
// open their own connection from the connection string, so no login is needed.
class Lookups : public ::testing::Test {
 protected:
  Lookups() {
    db::SqliteConnection c = db::OpenDatabaseFile(DatabasePath(), true);
    // Schema and rows are committed together in one transaction.
    db::ExecuteScript(c, "BEGIN");
    db::ExecuteScript(c, dbtest::SchemaFiles({"accounting.sql"}));
    db::ExecuteScript(
        c,
        "INSERT INTO MA_CUENTAS (Codigo, CodigoOpcional, Descripcion, MedioDePago) VALUES "
        "('1101', 'EF', 'Caja', 'EF'), ('1102', 'BO', 'Banco O''Higgins', 'DB'), "
        "('1103', 'BN', 'Banco Nación', 'DB'), ('2101', NULL, 'Proveedores', NULL)");
    db::ExecuteScript(c, "COMMIT");
    // The lists connect with this string themselves; no connection object is handed over.
    consultas.CadenaConexion("Provider=SQLITE;Data Source=" + DatabasePath() + ";User ID=prueba;");
  }

  std::string DatabasePath() const { return folder.Path() + "/prueba.sqlite"; }
  // Counts through a fresh connection, so a dropped or emptied table would show up.
  std::string Count() {
    auto connection = db::Connection::Create();
    connection->Open(DatabasePath());
    return vb::CStr(connection->Execute("SELECT COUNT(*) FROM MA_CUENTAS").Fields(0).Value());
  }

  // Rows the list shows, by their first column.
  static std::vector<std::string> Shown(PickListForm& f) {
    std::vector<std::string> out;
    // Only the first column's text of each row.
    for (const auto& item : f.lvwRows.ListItems()) out.push_back(item->Text());
    return out;
  }
  static void Choose(PickListForm& f, size_t column, const std::string& text) {
    ui::ListItem* item = f.FindRow(column, text);
    // In this helper ASSERT returns only from the helper, marking the test failed without a
    // double-click on a missing row.
    ASSERT_NE(item, nullptr) << text;
    f.lvwRows.UserDblClickItem(*item);
  }

  dbtest::TempFolder folder;
  Driver driver;
  clsConsultas consultas;
};

TEST_F(Lookups, ReturnsTheChosenKeyOrNothingWhenCancelled) {
  // The key column name is matched to Codigo without regard to case.
  consultas.CampoClave("codigo");
  driver.OnModal<PickListForm>([](PickListForm& f) {
    EXPECT_EQ(Shown(f), (std::vector<std::string>{"1101", "1102", "1103", "2101"}));
    Choose(f, 0, "1103");
  });
  consultas.MuestraLista("MA_CUENTAS");
  EXPECT_EQ(consultas.Seleccion(), "1103");

  consultas.CampoClave("codigo");
  driver.OnModal<PickListForm>([](PickListForm& f) {
    f.lvwRows.UserClickItem(*f.FindRow(0, "1101"));
    // Escape cancels even after a row was clicked, so nothing is selected and there are no return
    // values.
    f.UserKey(ui::vbKeyEscape, 0, 27);
  });
  consultas.MuestraLista("MA_CUENTAS");
  EXPECT_EQ(consultas.Seleccion(), "");
  EXPECT_FALSE(consultas.ValoresRetorno().has_value());
  // Zero pending steps confirms both modal handlers ran.
  EXPECT_EQ(driver.PendingSteps(), 0u);
}

TEST_F(Lookups, TheFilterReachesTheQueryOnlyAsALiteral) {
  struct Case {
    const char* name;
    std::string typed;
    std::vector<std::string> expected;
  };
  // The typed text is matched as a literal substring of any column, without regard to case, so the
  // quotes in the last two cases just find no row.
  const std::vector<Case> cases = {
      {"apostrophe", "O'Hig", {"1102"}},
      {"any column, any case", "banco", {"1102", "1103"}},
      {"an injection finds nothing", "x' OR '1'='1", {}},
      {"a comment finds nothing", "'; DROP TABLE MA_CUENTAS; --", {}},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.name);
    consultas.CampoClave("Codigo");
    driver.OnModal<PickListForm>([&c](PickListForm& f) {
      f.txtFilter.SetText(c.typed);
      EXPECT_EQ(Shown(f), c.expected);
      f.cmdCancel.UserClick();
    });
    consultas.MuestraLista("MA_CUENTAS");
  }
  // All four rows remain, so the DROP TABLE text never ran.
  EXPECT_EQ(Count(), "4");

  // Enter on a filter that leaves one row chooses it.
  consultas.CampoClave("Codigo");
  driver.OnModal<PickListForm>([](PickListForm& f) {
    f.txtFilter.SetFocus();
    f.txtFilter.SetText("O'Hig");
    // Enter in the filter box chooses the single row left.
    f.UserKey(ui::vbKeyReturn, 0, 13);
  });
  consultas.MuestraLista("MA_CUENTAS");
  EXPECT_EQ(consultas.Seleccion(), "1102");
}

TEST_F(Lookups, SourcesConditionsAndReturnColumns) {
  struct Case {
    const char* name;
    std::function<void(clsConsultas&)> show;
    std::vector<std::string> expectedRows;
  };
  const std::vector<Case> cases = {
      {"bare condition", [](clsConsultas& c) { c.MuestraLista("MA_CUENTAS", nullptr, "", "", " MedioDePago = 'DB' "); },
       {"1102", "1103"}},
      {"where clause", [](clsConsultas& c) { c.MuestraLista("MA_CUENTAS", nullptr, "", "", "WHERE Codigo > '2'"); },
       {"2101"}},
      {"statement wins over the table",
       [](clsConsultas& c) {
         // The sixth argument, a full statement, replaces the table as the source.
         c.MuestraLista("MA_CUENTAS", nullptr, "", "", "", "select Codigo from MA_CUENTAS where Codigo like '110%' ");
       },
       {"1101", "1102", "1103"}},
      {"SELECT as source",
       [](clsConsultas& c) { c.MuestraLista("SELECT Codigo, Descripcion FROM MA_CUENTAS ORDER BY Codigo DESC"); },
       {"2101", "1103", "1102", "1101"}},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.name);
    consultas.CampoClave("CODIGO");
    driver.OnModal<PickListForm>([&c](PickListForm& f) {
      EXPECT_EQ(Shown(f), c.expectedRows);
      f.cmdCancel.UserClick();
    });
    c.show(consultas);
  }

  // Key CodigoOpcional with two return columns, Descripcion and MedioDePago.
  consultas.CampoClave("CodigoOpcional");
  consultas.ColumnasRetorno().push_back("Descripcion");
  consultas.ColumnasRetorno().push_back("MedioDePago");
  driver.OnModal<PickListForm>([](PickListForm& f) { Choose(f, 0, "2101"); });
  consultas.MuestraLista("SELECT Codigo, CodigoOpcional, Descripcion, MedioDePago FROM MA_CUENTAS");
  // Account 2101 has NULL optional code and payment means, both returned as empty text.
  EXPECT_EQ(consultas.Seleccion(), "");  // NULL key: the empty text
  ASSERT_TRUE(consultas.ValoresRetorno().has_value());
  EXPECT_EQ(*consultas.ValoresRetorno(), (std::vector<std::string>{"Proveedores", ""}));
  // The return columns are cleared after the list, so each call must set them again.
  EXPECT_TRUE(consultas.ColumnasRetorno().empty());

  consultas.CampoClave("NoExiste");
  try {
    consultas.MuestraLista("MA_CUENTAS");
    FAIL() << "no error";
  } catch (const vb::Error& e) {
    // An unknown key column raises a vb::Error numbered 3265.
    EXPECT_EQ(e.Number(), 3265);
  }
}

TEST_F(Lookups, SeveralChoices) {
  consultas.MultiSeleccion(true);
  consultas.CampoClave("codigo");
  driver.OnModal<PickListForm>([](PickListForm& f) {
    // The eighth argument, 1103, ticks its row when the list opens.
    EXPECT_TRUE(f.FindRow(0, "1103")->Checked());  // from the box's text
    f.lvwRows.UserCheckItem(*f.FindRow(0, "1101"), true);
    // Filtering to Prov hides the ticked rows, yet their ticks are kept.
    f.txtFilter.SetText("Prov");  // ticks survive the filter
    f.lvwRows.UserCheckItem(*f.FindRow(0, "2101"), true);
    f.cmdOK.UserClick();
  });
  consultas.MuestraLista("MA_CUENTAS", nullptr, "", "", "", "", true, "1103");
  // Choices are joined by commas, the pre-ticked key first, then the ticks in the order they were
  // made.
  EXPECT_EQ(consultas.Seleccion(), "1103,1101,2101");
  ASSERT_TRUE(consultas.ValoresRetorno().has_value());
  EXPECT_EQ(*consultas.ValoresRetorno(), (std::vector<std::string>{"1103", "1101", "2101"}));
  // Several-choice mode switches itself off after one list.
  EXPECT_FALSE(consultas.MultiSeleccion());

  consultas.MultiSeleccion(true);
  driver.OnModal<PickListForm>([](PickListForm& f) { f.cmdOK.UserClick(); });
  consultas.MuestraLista("MA_CUENTAS");
  // OK with nothing ticked gives the same result as a cancel.
  EXPECT_EQ(consultas.Seleccion(), "");
  EXPECT_FALSE(consultas.ValoresRetorno().has_value());
}

TEST_F(Lookups, CatalogueEntriesNameTheirViewAndColumns) {
  // One record as the core writes the catalogue: 100 + 100 + 500 + 500 bytes and CR LF.
  auto field = [](std::string s, size_t n) { return s + std::string(n - s.size(), ' '); };
  const std::string path = folder.Path() + "/consultas.tmx";
  std::ofstream(path, std::ios::binary)
      << field("ARTICULOS", 100) + field("V_MA_ARTICULOS", 100) + field("|DESCRIPCION|IDARTICULO|", 500) +
             std::string(500, ' ') + "\r\n"
      << field("CUENTAS", 100) + field("MA_CUENTAS", 100) + field("|DESCRIPCION|CODIGO|", 500) +
             std::string(500, ' ') + "\r\n";
  consultas.ArchivoConsultas(path);
  // An entry is found both by its name, in any case, and by its view.
  for (const std::string& name : {std::string("cuentas"), std::string("MA_CUENTAS")}) {
    SCOPED_TRACE(name);
    consultas.CampoClave("CODIGO");
    driver.OnModal<PickListForm>([](PickListForm& f) {
      // The list shows the catalogue's two columns with DESCRIPCION first, so column 0 holds the
      // description that Choose searches.
      ASSERT_EQ(f.lvwRows.ColumnHeaders().Count(), 2);
      EXPECT_TRUE(vb::EqualsNoCase(f.lvwRows.ColumnHeaders()(1).Text, "DESCRIPCION"));
      Choose(f, 0, "Caja");
    });
    // The condition leaves only the cash account, Caja, whose code 1101 is returned.
    consultas.MuestraLista(name, nullptr, "", "", "WHERE MedioDePago = 'EF'");
    EXPECT_EQ(consultas.Seleccion(), "1101");
  }
}

TEST_F(Lookups, NotEnabledShowsNothing) {
  consultas.Habilitado(false);
  consultas.MuestraLista("MA_CUENTAS");  // an unexpected window would fail the test
  EXPECT_EQ(consultas.Seleccion(), "");
}

TEST_F(Lookups, FieldValuesAndBoxesFromARow) {
  class BoxForm : public ui::Form {
   public:
    ui::ControlArray<ui::TextBox> txtFields{*this, "txtFields"};
    // Boxes 0 and 1 match columns without regard to case; box 2 has no matching column.
    BoxForm() : ui::Form("BoxForm") {
      txtFields.Add(0).SetDataField("DESCRIPCION");
      txtFields.Add(1).SetDataField("mediodepago");
      txtFields.Add(2).SetDataField("Otro");
      txtFields(2).SetText("queda");
    }
  };
  auto connection = db::Connection::Create();
  connection->Open(DatabasePath());
  db::Recordset rs;
  rs.Open("SELECT * FROM MA_CUENTAS WHERE Codigo = '2101'", *connection);
  auto form = ui::NewForm<BoxForm>();
  // CargaControl fills each box whose DataField names a column of the current row and leaves the
  // others alone.
  components::clsCampos().CargaControl(form->txtFields, rs);
  EXPECT_EQ(form->txtFields(0).Text(), "Proveedores");
  // A NULL payment means loads as empty text.
  EXPECT_EQ(form->txtFields(1).Text(), "");
  EXPECT_EQ(form->txtFields(2).Text(), "queda");

  const components::clsUtil util;
  EXPECT_EQ(util.ValorCampo(rs("Descripcion")), "Proveedores");
  EXPECT_EQ(util.ValorCampo(rs("MedioDePago")), "");
  rs.MoveNext();
  EXPECT_EQ(util.ValorCampo(rs("Descripcion")), "");  // no current row
}

}  // namespace
