/*
 * Tests the lookup catalogue and the table-driven pick lists. DefinicionBusqueda writes default
 * fixed-width records to consultas.tmx under the application path. ConsultaPorTabla either fills
 * the table and field names from built-in rules, or shows a PickListForm and returns the chosen
 * key. With a catalogue present, it can also take the definition by table name. The fixture points
 * the application path at the test root, sets an executable name and recreates gConsultas on the
 * catalogue file and gDatos' connection string. Dialogs are answered by handlers registered with
 * driver.OnModal before the call that opens them.
 */
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "core/core_fixture.h"
#include "core/globals.h"
#include "core/lookup_catalogue.h"
#include "platform/components/pick_list_form.h"
#include "platform/vb/app.h"
#include "platform/vb/files.h"

namespace {

// resize truncates text longer than width as well as padding shorter text with blanks.
std::string Padded(const std::string& text, size_t width) {
  std::string out = text;
  out.resize(width, ' ');
  return out;
}

class LookupCatalogueTest : public core_test::CoreDbFixture {
 protected:
  void SetUp() override {
    CoreDbFixture::SetUp();
    // The global application info is saved here and restored in TearDown, because the tests change
    // Path and EXEName.
    savedApp_ = vb::App();
    vb::App().Path = Root();
    vb::App().EXEName = "zivizare";
    // Released before configuring, so each test gets a fresh instance bound to this test's
    // catalogue and connection.
    core::releaseConsultas();
    core::gConsultas().ArchivoConsultas(Catalogue());
    core::gConsultas().CadenaConexion(core::gDatos().CadenaConexion());
  }
  void TearDown() override {
    core::releaseConsultas();
    vb::App() = savedApp_;
    CoreDbFixture::TearDown();
  }

  std::string Catalogue() const { return Root() + "/consultas.tmx"; }

  vb::AppInfo savedApp_;
};

// Each record holds fields of 100, 100, 500 and 500 characters plus CRLF, 1202 bytes in all.
// Eleven records make 11 × 1202 = 13222 bytes.
TEST_F(LookupCatalogueTest, AMissingCatalogueGetsTheElevenDefaultRecords) {
  core::DefinicionBusqueda();
  const std::string bytes = vb::ReadAllBytes(Catalogue());
  ASSERT_EQ(bytes.size(), 13222u);
  EXPECT_EQ(bytes.substr(0, 1202), Padded("ARTICULOS", 100) + Padded("V_MA_ARTICULOS", 100) +
                                        Padded("|DESCRIPCION|IDARTICULO|", 500) +
                                        std::string(500, ' ') + "\r\n");
  const std::vector<std::vector<std::string>> records = {
      {"ARTICULOS", "V_MA_ARTICULOS", "|DESCRIPCION|IDARTICULO|"},
      {"CLIENTES", "VT_CLIENTES", "|RAZON_SOCIAL|CODIGO|CONTACTO|"},
      {"PROVEEDORES", "VT_PROVEEDORES", "|RAZON_SOCIAL|CODIGO|"},
      {"CONTACTOS", "MA_CONTACTOS", "|Nombre_y_Apellido|Domicilio|Localidad|Telefono|"},
      {"VENDEDORES", "V_TA_VENDEDORES", "|NOMBRE|IDVENDEDOR|"},
      {"TECNICOS", "V_TA_TECNICOS", "|NOMBRE|IDTECNICO|"},
      {"MANTENIMIENTOS", "V_MA_MANTENIMIENTOS", "|DESCRIPCION|CODIGO|"},
      {"CUENTAS", "MA_CUENTAS", "|DESCRIPCION|CODIGO|"},
      {"TAREAS", "V_TA_Tareas", "|Descripcion|IdTarea|"},
      {"UnidadNegocio", "V_TA_UnidadNegocio", "|Descripcion|Codigo|"},
      {"DEPOSITO", "V_TA_DEPOSITO", "|Descripcion|IdDeposito|"},
  };
  for (size_t i = 0; i < records.size(); ++i) {
    // Record i starts at i × 1202. For example, the third record (i = 2) starts at byte 2404.
    const std::string record = bytes.substr(i * 1202, 1202);
    EXPECT_EQ(record, Padded(records[i][0], 100) + Padded(records[i][1], 100) +
                          Padded(records[i][2], 500) + std::string(500, ' ') + "\r\n")
        << i + 1;
  }
}

// The existing file holds one whole 1202-byte record plus a five-byte fragment. The defaults are
// written from byte 1202 on, so the fragment is overwritten and the file ends at 12 whole records.
TEST_F(LookupCatalogueTest, TheDefaultsFollowTheWholeRecordsOfAnExistingFile) {
  const std::string own = Padded("MIA", 1200) + "\r\n";
  vb::WriteAllBytes(Catalogue(), own + "resto");
  core::DefinicionBusqueda();
  const std::string bytes = vb::ReadAllBytes(Catalogue());
  ASSERT_EQ(bytes.size(), 12u * 1202);
  EXPECT_EQ(bytes.substr(0, 1202), own);
  EXPECT_EQ(bytes.substr(1202, 9), "ARTICULOS");
}

// Holds the table name passed in, the name expected after the call, and the expected display, key
// and description fields.
struct RuleCase {
  const char* tabla;
  const char* tablaDespues;
  const char* mostrar;
  const char* clave;
  const char* descripcion;
};

// Without a catalogue and with the list flag false, the rules rewrite the names and no list is
// shown. ta_comprobantes becomes VT_TA_Cpte, for example. The match respects case: v_ta_bancos
// gives IDbanco while V_TA_Bancos gives IDBanco. Some rules clear the description and others set
// it. VT_CLIENTES matches no rule, so all three caller values survive.
TEST_F(LookupCatalogueTest, WithoutCatalogueNorListTheTablesDefinitionComesBack) {
  const std::vector<RuleCase> cases = {
      {"V_TA_Cpte", "VT_TA_Cpte", "Descripcion", "Codigo", ""},
      {"ta_comprobantes", "VT_TA_Cpte", "Descripcion", "Codigo", ""},
      {"V_TA_PERCEPCION", "V_TA_PERCEPCION", "DESCRIPCION", "IDPERCEPCION", ""},
      {"v_ta_unidadnegocio", "v_ta_unidadnegocio", "DESCRIPCION", "CODIGO", ""},
      {"v_ta_bancos", "v_ta_bancos", "DESCRIPCION", "IDbanco", ""},
      {"V_TA_Bancos", "V_TA_Bancos", "DESCRIPCION", "IDBanco", ""},
      {"V_TA_Tecnicos", "V_TA_Tecnicos", "NOMBRE", "IDTecnico", ""},
      {"V_TA_Cajas", "V_TA_Cajas", "DESCRIPCION", "IDCajas", ""},
      {"V_TA_CPRA_VTA", "V_TA_CPRA_VTA", "DESCRIPCION", "IDCOND_CPRA_VTA", ""},
      {"V_TA_TipoArticulo", "V_TA_TipoArticulo", "DESCRIPCION", "IDTIPO", ""},
      {"V_TA_ORIGEN", "V_TA_ORIGEN", "DESCRIPCION", "IDORIGEN", ""},
      {"P_TA_Areas", "P_TA_Areas", "Descripcion", "IDAreas", ""},
      {"P_TA_TITULOs", "P_TA_TITULOs", "Descripcion", "IDTITULO", ""},
      {"P_MA_Empresas", "P_MA_Empresas", "NombreEmpresa", "IDEmpresa", ""},
      {"P_TA_Funciones", "P_TA_Funciones", "DESCRIPCION", "IDFunciones", ""},
      {"P_SINDICATOS", "P_SINDICATOS", "Descripcion", "IdSindicato", ""},
      {"TA_Rubros", "TA_Rubros", "DESCRIPCION", "IDRubro", ""},
      {"TA_TipoArticulo", "TA_TipoArticulo", "DESCRIPCION", "IDTIPO", ""},
      {"TA_Cpte", "TA_Cpte", "DESCRIPCION", "CODIGO", "DESCRIPCION"},
      {"V_MA_ARTICULOS", "V_MA_ARTICULOS", "DESCRIPCION", "IDARTICULO", "DESCRIPCION"},
      {"MA_Articulos", "MA_Articulos", "DESCRIPCION", "IDArticulo", "DESCRIPCION"},
      {"MA_VEHICULOS", "MA_VEHICULOS", "PATENTE,TIPO_VEHICULO,MARCA,MODELO,TIPO", "PATENTE",
       "MODELO"},
      {"TA_USUARIOS", "TA_USUARIOS", "NOMBRE", "NOMBRE", ""},
      {"TA_MONEDAS", "TA_MONEDAS", "DESCRIPCION", "CODIGO", "DESCRIPCION"},
      {"MA_CONTACTOS", "MA_CONTACTOS", "Razon_Social", "Codigo", "Razon_Social"},
      {"MA_CLIENTES", "MA_CLIENTES", "Razon_Social", "Codigo", "Codigo_sucursal"},
      {"MA_CUENTAS", "MA_CUENTAS", "Descripcion", "Codigo", "Descripcion"},
      {"[MA_CAMIONES]", "[MA_CAMIONES]", "nombre", "Codigo", "nombre"},
      {"MV_PROYECTOS", "MV_PROYECTOS", "ASUNTO", "ID", "ASUNTO"},
      {"VT_CLIENTES", "VT_CLIENTES", "campos", "clave", "desc"},
  };
  for (const auto& c : cases) {
    std::string tabla = c.tabla;
    // Preset values reveal which outputs a rule overwrites and which it leaves alone.
    std::string mostrar = "campos";
    std::string clave = "clave";
    std::string descripcion = "desc";
    core::ConsultaPorTabla(tabla, mostrar, clave, descripcion, false, "");
    EXPECT_EQ(tabla, c.tablaDespues) << c.tabla;
    EXPECT_EQ(mostrar, c.mostrar) << c.tabla;
    EXPECT_EQ(clave, c.clave) << c.tabla;
    EXPECT_EQ(descripcion, c.descripcion) << c.tabla;
  }
  // The driver records no prompt, so no dialog was opened during any case.
  EXPECT_TRUE(driver.Prompts().empty()) << "no list was shown";
}

// Chooses the row whose first column holds the text.
auto ChooseRow(const std::string& text) {
  // Captures the text by value, so the handler stays valid after ChooseRow returns and runs when
  // the dialog opens.
  return [text](components::PickListForm& f) {
    f.lvwRows.SetSelectedItem(f.FindRow(0, text));
    f.cmdOK.UserClick();
  };
}

// With the list flag true, the WHERE filter is passed on and the chosen row's code comes back in
// clave. The MA_CUENTAS rule sets both field outputs to "Descripcion".
TEST_F(LookupCatalogueTest, AShownListGivesTheChosenKeyOrNothingWhenCancelled) {
  Exec(MainFile(), "INSERT INTO MA_CUENTAS (Codigo, Descripcion) VALUES ('1110101', 'Caja'),"
                   " ('1110102', 'Banco')");
  driver.OnModal<components::PickListForm>(ChooseRow("Banco"));
  std::string tabla = "MA_CUENTAS";
  std::string mostrar;
  std::string clave;
  std::string descripcion;
  core::ConsultaPorTabla(tabla, mostrar, clave, descripcion, true, "WHERE Codigo LIKE '111%'");
  EXPECT_EQ(clave, "1110102");
  EXPECT_EQ(mostrar, "Descripcion");
  EXPECT_EQ(descripcion, "Descripcion");

  // Cancelling leaves clave empty. It is cleared first so the previous key cannot hide that
  // result.
  driver.OnModal<components::PickListForm>([](components::PickListForm& f) {
    f.cmdCancel.UserClick();
  });
  clave.clear();
  core::ConsultaPorTabla(tabla, mostrar, clave, descripcion, true, "");
  EXPECT_EQ(clave, "");
}

// The view is unknown to the rules and no display fields are passed, so " * " lists every column.
// clave goes in as the column name "Codigo" and comes back as the chosen row's value.
TEST_F(LookupCatalogueTest, AnUnknownTableWithoutFieldsListsEveryColumn) {
  Exec(MainFile(), "INSERT INTO MA_CUENTAS (Codigo, Descripcion) VALUES ('1110101', 'Caja')");
  driver.OnModal<components::PickListForm>(ChooseRow("1110101"));
  std::string tabla = "V_CUENTAS_LIBRES";
  Exec(MainFile(), "CREATE VIEW V_CUENTAS_LIBRES AS SELECT Codigo, Descripcion FROM MA_CUENTAS");
  std::string mostrar;
  std::string clave = "Codigo";
  std::string descripcion;
  core::ConsultaPorTabla(tabla, mostrar, clave, descripcion, true, "");
  EXPECT_EQ(mostrar, " * ");
  EXPECT_EQ(clave, "1110101");
}

// After the catalogue is written, a list is shown even with the list flag false. gConsultas' key
// field shows the catalogue definition was used.
TEST_F(LookupCatalogueTest, WithTheCatalogueTheListIsAskedForByTableName) {
  core::DefinicionBusqueda();
  Exec(MainFile(), "INSERT INTO MA_CUENTAS (Codigo, Descripcion) VALUES ('1110101', 'Caja')");
  driver.OnModal<components::PickListForm>(ChooseRow("Caja"));
  std::string tabla = "MA_CUENTAS";
  std::string mostrar;
  std::string clave;
  std::string descripcion;
  core::ConsultaPorTabla(tabla, mostrar, clave, descripcion, false, "");
  EXPECT_EQ(core::gConsultas().CampoClave(), "Codigo");
  EXPECT_EQ(clave, "1110101");
}

TEST_F(LookupCatalogueTest, TheCustomerViewIsKeyedByCodigoOnlyWithTheCatalogue) {
  // Without a catalogue, the customer view keeps the caller's key field.
  std::string tabla = "VT_CLIENTES";
  std::string mostrar = "RAZON_SOCIAL";
  std::string clave = "IDCLIENTE";
  std::string descripcion;
  core::ConsultaPorTabla(tabla, mostrar, clave, descripcion, false, "");
  EXPECT_EQ(clave, "IDCLIENTE");

  // In the programs that do without the catalogue, the catalogue is not used.
  core::DefinicionBusqueda();
  // With this executable name, the catalogue exists but is not used, so the key stays IDCLIENTE
  // and no dialog opens.
  vb::App().EXEName = "Razodiv";
  core::ConsultaPorTabla(tabla, mostrar, clave, descripcion, false, "");
  EXPECT_EQ(clave, "IDCLIENTE");
  EXPECT_TRUE(driver.Prompts().empty());

  // Under the fixture's executable name, the catalogue is used again. The list is keyed by CODIGO,
  // and the chosen account code comes back in clave.
  vb::App().EXEName = "zivizare";
  Exec(MainFile(), "INSERT INTO MA_CUENTAS (Codigo, Descripcion) VALUES ('1120101', 'Ferreteria');"
                   "INSERT INTO MA_CUENTASADIC (CODIGO, TipoCuenta) VALUES ('1120101', 'C');");
  driver.OnModal<components::PickListForm>(ChooseRow("1120101"));
  core::ConsultaPorTabla(tabla, mostrar, clave, descripcion, false, "");
  EXPECT_EQ(core::gConsultas().CampoClave(), "CODIGO");
  EXPECT_EQ(clave, "1120101");
}

}  // namespace
