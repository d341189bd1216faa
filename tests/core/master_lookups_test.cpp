/*
 * Tests the master-data lookups against the fixture database. These cover business unit company
 * data, exchange rates and accounts, including lookup by optional code, group control and
 * payment-means lists. They also cover central administrators, accounting periods, the server date
 * and printing a document's journal entries. Printing goes through a hook installed with
 * setJournalEntryPrinter. TearDown clears the two global switches and the printer hook so later
 * tests start unaffected. Sql runs statements on the main database file.
 */
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "core/globals.h"
#include "core/master_lookups.h"
#include "core_fixture.h"
#include "platform/components/pick_list_form.h"
#include "platform/db/clsDatos.h"
#include "platform/ui/keys.h"
#include "platform/ui/list_view.h"
#include "platform/vb/convert.h"
#include "platform/vb/error.h"
#include "platform/vb/format.h"

namespace {

using core_test::CoreDbFixture;

class MasterLookupsTest : public CoreDbFixture {
 protected:
  void TearDown() override {
    core::gBloqueoActivo = false;
    core::gUtilizarFechaDia = false;
    core::setJournalEntryPrinter({});
    CoreDbFixture::TearDown();
  }
  void Sql(const std::string& sql) { Exec(MainFile(), sql); }
};

// --- Business unit ---------------------------------------------------------

TEST_F(MasterLookupsTest, BusinessUnitGivesItsCompanyOnlyWithATaxNumber) {
  // Unit codes are stored padded to four characters, and "1" still finds '   1'. Unit 2 has an
  // empty Cuit, so the company name and tax number fall back to TA_CONFIGURACION's NOMBRE and
  // CUIT.
  Sql("INSERT INTO V_TA_UNIDADNEGOCIO (Codigo, Razon_Social, Cuit) VALUES "
      "('   1', 'Empresa Sur SA', '30-12345678-9'), ('   2', 'Sin Cuit SRL', '');"
      "INSERT INTO TA_CONFIGURACION (Clave, Valor) VALUES ('NOMBRE', 'Casa Matriz'), "
      "('CUIT', '20-11111111-2');");
  struct Case {
    const char* name;
    std::string unit;
    std::string companyIn;
    std::string company;
    std::string taxNumber;
  };
  // A company name passed in is kept, while the tax number still comes from the configuration. An
  // unknown unit falls back like a unit without a tax number.
  const std::vector<Case> cases = {
      {"unit with tax number", "1", "", "Empresa Sur SA", "30-12345678-9"},
      {"padded unit", "   1", "", "Empresa Sur SA", "30-12345678-9"},
      {"unit without tax number", "2", "", "Casa Matriz", "20-11111111-2"},
      {"no unit", "", "", "Casa Matriz", "20-11111111-2"},
      {"a name passed in survives", "", "Propia", "Propia", "20-11111111-2"},
      {"missing unit", "9", "", "Casa Matriz", "20-11111111-2"},
  };
  for (const Case& c : cases) {
    std::string company = c.companyIn;
    std::string taxNumber;
    core::DatosUnidadNegocio(c.unit, company, taxNumber);
    EXPECT_EQ(company, c.company) << c.name;
    EXPECT_EQ(taxNumber, c.taxNumber) << c.name;
  }
}

// With no unit and no configuration rows, both outputs come back as a single blank, not empty.
TEST_F(MasterLookupsTest, BusinessUnitFallsBackToTheMissingKeysBlank) {
  std::string company;
  std::string taxNumber;
  core::DatosUnidadNegocio("", company, taxNumber);
  EXPECT_EQ(company, " ");
  EXPECT_EQ(taxNumber, " ");
}

// --- Exchange rates --------------------------------------------------------

TEST_F(MasterLookupsTest, RatesComeFromTheExactMomentOrTheLatestEarlierOne) {
  // Each row holds one rate per currency, in columns Moneda1 to Moneda5. Moneda4 is NULL in the
  // first row and Moneda3 in the second.
  Sql("INSERT INTO TA_COTIZACION (Fecha_Hora, Moneda1, Moneda2, Moneda3, Moneda4, Moneda5) VALUES "
      "('2024-03-01 00:00:00', 1.1, 820.25, 900, NULL, 5),"
      "('2024-03-05 10:00:00', 1, 850.5, NULL, 4, 5)");
  struct Case {
    const char* name;
    std::string currency;
    std::string moment;
    double rate;
    std::string currencyOut;
    std::string momentOut;
  };
  // An exact-moment match returns 1 for an unknown currency, but the latest earlier row returns 0
  // for it. A NULL rate gives 0. With no row at or before the moment, the rate is 1. An empty
  // moment becomes today's date at midnight, written back as "05/03/2024". That is earlier than
  // the 10:00 row, so the 820.25 rate is used. Currency " 4 " is trimmed in the caller's string,
  // while "02" still reads Moneda2.
  const std::vector<Case> cases = {
      {"no currency: no query", "", "", 1, "", ""},
      {"exact row, currency 2", "2", "05/03/2024 10:00", 850.5, "2", "05/03/2024 10:00"},
      {"exact row, currency 1", "1", "05/03/2024 10:00", 1, "1", "05/03/2024 10:00"},
      {"exact row, unknown currency", "7", "05/03/2024 10:00", 1, "7", "05/03/2024 10:00"},
      {"exact row, NULL rate", "3", "05/03/2024 10:00", 0, "3", "05/03/2024 10:00"},
      {"currency trimmed in place", " 4 ", "05/03/2024 10:00", 4, "4", "05/03/2024 10:00"},
      {"earlier row reads Moneda1", "1", "04/03/2024", 1.1, "1", "04/03/2024"},
      {"earlier row, currency 02", "02", "04/03/2024", 820.25, "02", "04/03/2024"},
      {"earlier row, unknown currency", "7", "04/03/2024", 0, "7", "04/03/2024"},
      {"no row at or before", "2", "01/01/2020", 1, "2", "01/01/2020"},
      {"today at midnight misses the later row", "2", "", 820.25, "2", "05/03/2024"},
  };
  for (const Case& c : cases) {
    std::string currency = c.currency;
    std::string moment = c.moment;
    EXPECT_EQ(core::Cotizacion(currency, moment), vb::Currency::FromDouble(c.rate)) << c.name;
    EXPECT_EQ(currency, c.currencyOut) << c.name;
    EXPECT_EQ(moment, c.momentOut) << c.name;
  }
}

TEST_F(MasterLookupsTest, ARateThatCannotBeAskedForIsTheLocalCurrency) {
  core::releaseDatos();  // a fresh, unconnected instance
  std::string currency = "2";
  std::string moment = "05/03/2024";
  // With no usable connection the rate falls back to 1, and no message is shown.
  EXPECT_EQ(core::Cotizacion(currency, moment), vb::Currency(1));
  EXPECT_TRUE(driver.Prompts().empty());
}

// --- Accounts --------------------------------------------------------------

class AccountsTest : public MasterLookupsTest {
 protected:
  void SetUp() override {
    MasterLookupsTest::SetUp();
    // 2.1.01 has a NULL MedioDePago, which keeps it out of the payment-means list tested below.
    Sql("INSERT INTO MA_CUENTAS (Codigo, CodigoOpcional, Descripcion, MedioDePago) VALUES "
        "('1.1.01', 'CAJA', 'Caja', 'EF'), ('1.1.02', 'BCO', 'Banco', 'CH'),"
        "('1.1.03', 'VAL', 'Valores', 'VA'), ('2.1.01', 'PROV', 'Proveedores', NULL)");
  }
};

TEST_F(AccountsTest, FindsAnAccountByCodeOrByOptionalCode) {
  struct Case {
    const char* name;
    std::string account;
    bool byOptional;
    bool found;
    std::string accountOut;
    bool byOptionalOut;
  };
  // The lookup ignores case, since "caja" finds CAJA. A hit by optional code replaces the account
  // with its main code and sets byOptional true. Searching by optional code also accepts a main
  // code and still sets the flag. A miss leaves both inputs unchanged, and a quote is taken as
  // part of the value.
  const std::vector<Case> cases = {
      {"code by code", "1.1.01", false, true, "1.1.01", false},
      {"optional code by code", "caja", false, true, "1.1.01", true},
      {"optional code by optional code", "BCO", true, true, "1.1.02", true},
      {"code by optional code", "1.1.03", true, true, "1.1.03", true},
      {"neither", "9.9.99", false, false, "9.9.99", false},
      {"neither, by optional code", "9.9.99", true, false, "9.9.99", true},
      {"a quote cannot widen the search", "x' OR '1'='1", false, false, "x' OR '1'='1", false},
  };
  for (const Case& c : cases) {
    std::string account = c.account;
    bool byOptional = c.byOptional;
    EXPECT_EQ(core::ExisteCuenta(account, true, byOptional), c.found) << c.name;
    EXPECT_EQ(account, c.accountOut) << c.name;
    EXPECT_EQ(byOptional, c.byOptionalOut) << c.name;
  }
}

TEST_F(AccountsTest, HandsThePassedRecordsetBackOnTheRow) {
  std::string account = "BCO";
  bool byOptional = false;
  db::Recordset rs;
  // With the read-only flag true, the row is still readable through the recordset the caller
  // passed in.
  ASSERT_TRUE(core::ExisteCuenta(account, rs, true, byOptional));
  EXPECT_EQ(vb::CStr(rs.Fields("Descripcion").Value()), "Banco");

  // Not read-only: the caller may change the row.
  account = "1.1.03";
  byOptional = false;
  // With the flag false, the row can be changed, and Update writes it back to MA_CUENTAS.
  ASSERT_TRUE(core::ExisteCuenta(account, rs, false, byOptional));
  rs.Fields("Descripcion").SetValue(std::string("Valores a depositar"));
  rs.Update();
  rs.Close();
  EXPECT_EQ(Rows(MainFile(), "SELECT Descripcion FROM MA_CUENTAS WHERE Codigo = '1.1.03'"),
            std::vector<std::string>{"Valores a depositar"});
}

TEST_F(AccountsTest, GroupAccountControl) {
  Sql("INSERT INTO TA_USUARIOS (Nombre, Grupo) VALUES ('ana', 'VENTAS'), ('beto', '  ');"
      "INSERT INTO MA_CUENTAS_USUARIOS (Cuenta, GrupoUser) VALUES ('1.1.01', 'VENTAS'), "
      "('1.1.02', 'COMPRAS')");
  struct Case {
    const char* name;
    bool switchOn;
    std::string user;
    std::string account;
    bool allowed;
  };
  // The control applies only while gBloqueoActivo is on. An account assigned only to another group
  // is refused, and an account with no assignment is allowed. A user with a blank group, or one
  // not in TA_USUARIOS, is allowed everything.
  const std::vector<Case> cases = {
      {"switch off", false, "ana", "1.1.02", true},
      {"account of the user's group", true, "ana", "1.1.01", true},
      {"account of another group only", true, "ana", "1.1.02", false},
      {"account of no group", true, "ana", "1.1.03", true},
      {"user without group", true, "beto", "1.1.02", true},
      {"unknown user", true, "nadie", "1.1.02", true},
  };
  for (const Case& c : cases) {
    core::gBloqueoActivo = c.switchOn;
    EXPECT_EQ(core::CuentaHabilitadaUsuario(c.user, c.account), c.allowed) << c.name;
  }
}

TEST_F(AccountsTest, PaymentMeansAccountsOfTheConnectedUser) {
  // Assignments are made to the connected user's name, tester here.
  Sql("INSERT INTO MA_CUENTAS_USUARIOS (Cuenta, GrupoUser) VALUES ('1.1.01', 'tester')");
  struct Case {
    const char* name;
    std::string typed;
    bool allowed;
    std::string accountOut;
  };
  // The input is trimmed and resolved by optional code. It is rewritten to the main code even when
  // the account is not assigned, and cleared when no account matches.
  const std::vector<Case> withAssignments = {
      {"assigned account", " caja ", true, "1.1.01"},
      {"account not assigned", "BCO", false, "1.1.02"},
      {"unknown optional code", "ZZZ", false, ""},
      {"empty", "  ", false, ""},
  };
  for (const Case& c : withAssignments) {
    std::string account = c.typed;
    EXPECT_EQ(core::ValidaCuentaMedioDePagoGrupo(account), c.allowed) << c.name;
    EXPECT_EQ(account, c.accountOut) << c.name;
  }

  // With no assignments at all, any input is accepted, though an unknown code is still cleared.
  Sql("DELETE FROM MA_CUENTAS_USUARIOS");
  std::string account = "ZZZ";
  EXPECT_TRUE(core::ValidaCuentaMedioDePagoGrupo(account));
  EXPECT_EQ(account, "");
}

TEST_F(AccountsTest, PaymentMeansPickListShowsTheUsersAccountsOrAllOfThem) {
  // The pick list queries through gConsultas, so it needs the test database's connection string.
  core::gConsultas().CadenaConexion(core::gDatos().CadenaConexion());
  auto shown = [](components::PickListForm& f) {
    std::vector<std::string> rows;
    for (const auto& item : f.lvwRows.ListItems()) rows.push_back(item->Text());
    return rows;
  };

  // Without assignments, every account that has a payment means is listed, sorted by description.
  // The account with a NULL MedioDePago is left out. Double-clicking a row returns its optional
  // code.
  driver.OnModal<components::PickListForm>([&](components::PickListForm& f) {
    EXPECT_EQ(shown(f), (std::vector<std::string>{"Banco", "Caja", "Valores"}));
    f.lvwRows.UserDblClickItem(*f.FindRow(0, "Caja"));
  });
  EXPECT_EQ(core::ConsultaCuentaMedioDePagoGrupo(), "CAJA");

  // Once the user has an assignment, only the user's accounts are listed, and an account assigned
  // to another user is left out.
  Sql("INSERT INTO MA_CUENTAS_USUARIOS (Cuenta, GrupoUser) VALUES ('1.1.03', 'tester'), "
      "('1.1.02', 'otro')");
  driver.OnModal<components::PickListForm>([&](components::PickListForm& f) {
    EXPECT_EQ(shown(f), (std::vector<std::string>{"Valores"}));
    // Escape closes the list without a choice, so the call returns an empty string.
    f.UserKey(ui::vbKeyEscape, 0, 27);
  });
  EXPECT_EQ(core::ConsultaCuentaMedioDePagoGrupo(), "");
}

TEST_F(MasterLookupsTest, CentralAdministrators) {
  Sql("INSERT INTO TA_USUARIOS (Nombre, AdminCentral) VALUES ('jefa', 1), ('ana', 0), "
      "('beto', NULL)");
  // The user name matches without regard to case. An AdminCentral of 0 or NULL, or an unknown
  // user, is not an administrator.
  EXPECT_TRUE(core::EsAdminCentral("JEFA"));
  EXPECT_FALSE(core::EsAdminCentral("ana"));
  EXPECT_FALSE(core::EsAdminCentral("beto"));
  EXPECT_FALSE(core::EsAdminCentral("nadie"));
}

// --- Periods and server date ---------------------------------------------

TEST_F(MasterLookupsTest, PeriodOfADate) {
  // Both period bounds are inclusive, as 31/12/2023 shows. An unpadded "1/1/2024" parses, and a
  // date in no period gives 0.
  Sql("INSERT INTO MV_EJERCICIOS (Periodo, [FECHA DESDE], [FECHA HASTA]) VALUES "
      "(2023, '2023-01-01 00:00:00', '2023-12-31 00:00:00'),"
      "(2024, '2024-01-01 00:00:00', '2024-12-31 00:00:00')");
  EXPECT_EQ(core::ObtienePeriodoEjercicio("15/06/2024"), 2024);
  EXPECT_EQ(core::ObtienePeriodoEjercicio("31/12/2023"), 2023);
  EXPECT_EQ(core::ObtienePeriodoEjercicio("1/1/2024"), 2024);
  EXPECT_EQ(core::ObtienePeriodoEjercicio("01/01/2030"), 0);
}

TEST_F(MasterLookupsTest, ServerDateIsTheServersClockEvenWithAnOperatingDateConfigured) {
  // Neither the operating-date setting nor the switch changes the result. The value is the fixture
  // server's clock.
  Sql("INSERT INTO TA_CONFIGURACION (Clave, Valor) VALUES ('FECHAOPERHASTA', '01/01/2024'),"
      "('UTILIZARFECHADIA', 'SI')");
  core::gUtilizarFechaDia = true;
  EXPECT_EQ(vb::Format(core::FechaServidor(), "dd/mm/yyyy hh:mm:ss"), "05/03/2024 14:07:09");

  // Even with the connection released, the same time comes back and no message is shown.
  core::releaseDatos();
  EXPECT_EQ(vb::Format(core::FechaServidor(), "dd/mm/yyyy hh:mm:ss"), "05/03/2024 14:07:09");
  EXPECT_TRUE(driver.Prompts().empty());
}

// --- Journal entries of a document ---------------------------------------

TEST_F(MasterLookupsTest, PrintsEveryJournalEntryOfTheDocumentOnItsDate) {
  // Entry 125 has two account lines but is printed once. Entry 140 is on another date and entry
  // 150 has letter B, so neither is printed. The document number "000100001234A" splits into
  // branch 0001, number 00001234 and letter A.
  Sql("INSERT INTO MV_ASIENTOS (Cuenta, Mes_Operativo, [Numero Asiento], Fecha, TC, SUCURSAL, "
      "NUMERO, LETRA, PERIODO) VALUES "
      "('1.1.01', 3, 125, '2024-03-05 00:00:00', 'FC', '0001', '00001234', 'A', 2024),"
      "('4.1.01', 3, 125, '2024-03-05 00:00:00', 'FC', '0001', '00001234', 'A', 2024),"
      "('1.1.01', 3, 131, '2024-03-05 00:00:00', 'FC', '0001', '00001234', 'A', 2024),"
      "('1.1.01', 3, 140, '2024-03-06 00:00:00', 'FC', '0001', '00001234', 'A', 2024),"
      "('1.1.01', 3, 150, '2024-03-05 00:00:00', 'FC', '0001', '00001234', 'B', 2024)");
  std::vector<std::string> printed;
  // The hook replaces the report, so each call is recorded as one pipe-joined line with its flags
  // spelled out.
  core::setJournalEntryPrinter([&](const std::string& TC, const std::string& Sucursal,
                                   const std::string& Numero, const std::string& Letra,
                                   const std::string& Mes, const std::string& Asiento,
                                   const vb::Variant& Periodo, bool ConCC, bool APantalla,
                                   bool Angosto) {
    printed.push_back(TC + "|" + Sucursal + "|" + Numero + "|" + Letra + "|" + Mes + "|" + Asiento +
                      "|" + vb::CStr(Periodo) + "|" + (ConCC ? "CC" : "-") + "|" +
                      (APantalla ? "pantalla" : "impresora") + "|" + (Angosto ? "80mm" : "normal"));
  });

  core::ObtieneAsientoComprobante("FC", "000100001234A", "05/03/2024", true);

  EXPECT_EQ(printed, (std::vector<std::string>{"FC|0001|00001234|A|3|125|2024|CC|pantalla|normal",
                                               "FC|0001|00001234|A|3|131|2024|CC|pantalla|normal"}));
}

// With no printer hook set, a document without entries returns quietly. Once an entry exists, the
// call raises vb::Error with InvalidCall.
TEST_F(MasterLookupsTest, WithoutTheJournalEntryReportADocumentWithEntriesFails) {
  core::ObtieneAsientoComprobante("FC", "000100001234A", "05/03/2024", false);  // no entries
  Sql("INSERT INTO MV_ASIENTOS (Mes_Operativo, [Numero Asiento], Fecha, TC, SUCURSAL, NUMERO, "
      "LETRA, PERIODO) VALUES (3, 125, '2024-03-05 00:00:00', 'FC', '0001', '00001234', 'A', 0)");
  try {
    core::ObtieneAsientoComprobante("FC", "000100001234A", "05/03/2024", false);
    // Reached only if the call returned instead of throwing.
    ADD_FAILURE() << "no error";
  } catch (const vb::Error& e) {
    EXPECT_EQ(e.Number(), vb::err::InvalidCall);
  }
}

}  // namespace
