/*
 * Drives the account pop-up window, which always shows its own page file, whatever listing name it
 * is given. Clicks on links either reload that page (for an account in the chart), do nothing, or
 * open one of three shared viewer windows chosen by the document type. The fixture inserts account
 * 1120101 and writes the page before each test. Show then opens a new pop-up with fixed arguments,
 * and Shown reads back what its browser holds. The mail tests check how the toolbar button and
 * EnviarMail_Especial fill the mail window's fields from the page and from the account's extra
 * data.
 */
#include <gtest/gtest.h>

#include <memory>
#include <string>
#include <vector>

#include "mail/FrmEnviar.h"
#include "platform/ui/form.h"
#include "platform/vb/files.h"
#include "viewers/FrmControlDiferenciasCBTECTABLE.h"
#include "viewers/FrmControlDiferenciasCBTEDetalle.h"
#include "viewers/FrmControlDiferenciasPopUp.h"
#include "viewers/FrmControlDiferenciasRECIBODetalle.h"
#include "viewers_fixture.h"

namespace {

using viewers::FrmControlDiferenciasCBTECTABLE;
using viewers::FrmControlDiferenciasCBTEDetalle;
using viewers::FrmControlDiferenciasPopUp;
using viewers::FrmControlDiferenciasRECIBODetalle;

// An account listing written by its caller into the pop-up's page file, and
// the account 1120101 in the chart of accounts.
class AccountPopUpTest : public viewers_test::ViewersFixture {
 protected:
  // Titulo 0 makes 1120101 a leaf account of the chart, which is the only kind of account link
  // that reloads the page.
  void SetUp() override {
    ViewersFixture::SetUp();
    Exec(MainFile(), "INSERT INTO MA_CUENTAS (Codigo, Descripcion, Titulo) VALUES ('1120101', 'Deudores', 0)");
    WritePage("<HTML><BODY>Saldo de la cuenta 1120101</BODY></HTML>");
  }

  // Replaces the pop-up's page file. Tests call this after Show to see whether a later click
  // reloads the page, because only a reload shows the new text.
  void WritePage(const std::string& text) {
    vb::TextFileWriter file(PagePath());
    file.WriteLine(text);
    file.Close();
  }
  std::string PagePath() const { return PageFile("FrmControlDiferenciasPopUp.htm"); }

  // The listing name is passed through to Mostrar. The tests expect the location to remain
  // PagePath for every name, including an empty one.
  std::shared_ptr<FrmControlDiferenciasPopUp> Show(const std::string& nombreArchivo = "Mayor.htm") {
    auto window = ui::NewForm<FrmControlDiferenciasPopUp>();
    window->Mostrar(nombreArchivo, vb::Variant("Mayor de la cuenta"), "1120101", vb::Variant(true), "01/03/2024",
                    "31/03/2024", 1, {"   1"}, {}, true, vb::Variant(int16_t{6}));
    return window;
  }

  // What the browser shows, or "<none>".
  static std::string Shown(const FrmControlDiferenciasPopUp& w) {
    return w.wbExplorer.Document() ? w.wbExplorer.Document()->Source() : "<none>";
  }
};

TEST_F(AccountPopUpTest, ShowsItsOwnPageFileWhateverTheListingIsCalledAndKeepsItsCaption) {
  // Covers three listing names: an ordinary one, an empty one and one with a folder part.
  for (const char* nombre : {"Mayor.htm", "", "otro/archivo.html"}) {
    auto w = Show(nombre);
    EXPECT_EQ(w->Caption(), "Detalle de cuenta") << nombre;
    EXPECT_EQ(w->wbExplorer.LocationURL(), "file://" + PagePath()) << nombre;
    EXPECT_NE(Shown(*w).find("Saldo de la cuenta 1120101"), std::string::npos) << nombre;
    EXPECT_FALSE(w->Visible()) << nombre;
  }
  // Showing the window also writes the stylesheet into the work folder, byte for byte equal to the
  // golden file with its lines in ANSI form.
  EXPECT_EQ(FileBytes(WorkDir() + "/Style_ZiviZARE.css"), AnsiLines(Golden("Style_ZiviZARE.css")));
}

TEST_F(AccountPopUpTest, AnAccountLinkReloadsThePageOnlyForAnAccountOfTheChart) {
  auto w = Show();
  WritePage("<HTML><BODY>Saldo actualizado</BODY></HTML>");
  // 9999999 is not in the chart, so the page is not reloaded and the old text stays.
  w->wbExplorer.UserClickLink("CUENTA_9999999");
  EXPECT_NE(Shown(*w).find("Saldo de la cuenta 1120101"), std::string::npos);
  w->wbExplorer.UserClickLink("CUENTA_1120101");
  EXPECT_NE(Shown(*w).find("Saldo actualizado"), std::string::npos);
  EXPECT_EQ(w->wbExplorer.LocationURL(), "file://" + PagePath());
  EXPECT_TRUE(driver.Prompts().empty());
}

TEST_F(AccountPopUpTest, LinksThatCarryAnAccountAreAccountLinksHere) {
  auto w = Show();
  WritePage("<HTML><BODY>Saldo actualizado</BODY></HTML>");
  // None of these links reloads the page: the rewritten text never appears. None opens a document
  // or journal viewer, and none raises a prompt, even when the account part contains quotes.
  for (const char* link : {"_TC_FC_SUCURSAL_0001_NUMERO_00001234_LETRA_A_CUENTA_1120101",
                           "_VER_ASIENTOTC_FC_SUCURSAL_0001_NUMERO_00001234_LETRA_A_CABCUENTA_1120101",
                           "CUENTA_O'Brien", "CUENTA_1120101' OR '1'='1"}) {
    w->wbExplorer.UserClickLink(link);
    EXPECT_EQ(w->wbExplorer.LocationURL(), "file://" + PagePath()) << link;
    EXPECT_NE(Shown(*w).find("Saldo de la cuenta 1120101"), std::string::npos) << link;
  }
  EXPECT_FALSE(ui::HasDefaultInstance<FrmControlDiferenciasCBTEDetalle>());
  EXPECT_FALSE(ui::HasDefaultInstance<FrmControlDiferenciasCBTECTABLE>());
  EXPECT_TRUE(driver.Prompts().empty());
}

TEST_F(AccountPopUpTest, DocumentLinksOpenTheSharedViewerOfTheirKind) {
  // The sales table holds the receipt (CB) under the name "Cobro en ventas", and the purchases
  // table holds the payment (PG) under "Pago en compras". The expected texts show which table each
  // type is read from.
  Exec(MainFile(), R"sql(
INSERT INTO V_MV_CPTE (TC, IDCOMPROBANTE, IDCOMPLEMENTO, CUENTA, NOMBRE, IMPORTE) VALUES
  ('CB', '000300000005X', 0, '1120101', 'Cobro en ventas', 1), ('PG', '000100000050A', 0, '2110101', 'Pago en ventas', 1);
INSERT INTO C_MV_CPTE (TC, IDCOMPROBANTE, CUENTA, NOMBRE, IMPORTE) VALUES
  ('PG', '000100000050A', '2110101', 'Pago en compras', 1), ('CB', '000300000005X', '1120101', 'Cobro en compras', 1);
)sql");
  struct Case {
    const char* link;
    const char* viewer;   // "document", "receipt", "journal" or "" for none
    const char* caption;  // of the shared window
    const char* shows;    // a text of its page
  };
  // The type is matched without regard to case ("fcc" opens the document viewer), and unknown
  // types such as XX open the journal viewer. VJ opens nothing, and neither does a branch that is
  // not four digits.
  const std::vector<Case> cases = {
      {"_TC_FC_SUCURSAL_0001_NUMERO_00001234_LETRA_A", "document", "Detalle del Comprobante FC 000100001234A", ""},
      {"_TC_fcc_SUCURSAL_0002_NUMERO_00000099_LETRA_B", "document", "Detalle del Comprobante fcc 000200000099B", ""},
      {"_TC_CB_SUCURSAL_0003_NUMERO_00000005_LETRA_X", "receipt", "Detalle de CB 000300000005X", "Cobro en ventas"},
      {"_TC_PG_SUCURSAL_0001_NUMERO_00000050_LETRA_A", "receipt", "Detalle de PG 000100000050A", "Pago en compras"},
      {"_TC_IR_SUCURSAL_0001_NUMERO_00000020_LETRA_R", "journal", "Detalle del Comprobante Contable IR 000100000020R", ""},
      {"_TC_NCPE_SUCURSAL_0001_NUMERO_00000007_LETRA_A", "journal",
       "Detalle del Comprobante Contable NCPE 000100000007A", ""},
      {"_TC_XX_SUCURSAL_0001_NUMERO_00000001_LETRA_A", "journal", "Detalle del Comprobante Contable XX 000100000001A",
       ""},
      {"_TC_VJ_SUCURSAL_0001_NUMERO_00000001_LETRA_A", "", "", ""},
      {"_TC_FC_SUCURSAL_1_NUMERO_00001234_LETRA_A", "", "", ""},
  };
  for (const Case& c : cases) {
    // Each case starts with no shared windows, so a viewer opened by an earlier case cannot
    // satisfy the checks below.
    ui::detail::ForgetAllForms();
    auto w = Show();
    w->wbExplorer.UserClickLink(c.link);
    EXPECT_EQ(w->wbExplorer.LocationURL(), "file://" + PagePath()) << c.link;
    const std::string viewer = c.viewer;
    ASSERT_EQ(ui::HasDefaultInstance<FrmControlDiferenciasCBTEDetalle>(), viewer == "document") << c.link;
    ASSERT_EQ(ui::HasDefaultInstance<FrmControlDiferenciasRECIBODetalle>(), viewer == "receipt") << c.link;
    ASSERT_EQ(ui::HasDefaultInstance<FrmControlDiferenciasCBTECTABLE>(), viewer == "journal") << c.link;
    // Picks the one shared window this case expects, or null when the link should open none.
    ui::Form* shared = viewer == "document"  ? static_cast<ui::Form*>(&ui::DefaultInstance<FrmControlDiferenciasCBTEDetalle>())
                       : viewer == "receipt" ? static_cast<ui::Form*>(&ui::DefaultInstance<FrmControlDiferenciasRECIBODetalle>())
                       : viewer == "journal" ? static_cast<ui::Form*>(&ui::DefaultInstance<FrmControlDiferenciasCBTECTABLE>())
                                             : nullptr;
    if (!shared) continue;
    EXPECT_EQ(shared->Caption(), c.caption) << c.link;
    EXPECT_TRUE(shared->Visible()) << c.link;
    if (*c.shows) {
      // The receipt viewer writes its own page file, and the expected text is searched for there.
      const std::string page = FileBytes(PageFile("FrmControlDiferenciasRECIBODetalle.htm"));
      EXPECT_NE(page.find(c.shows), std::string::npos) << c.link;
    }
  }
}

TEST_F(AccountPopUpTest, TwoDocumentLinksShowTheSecondInTheSameSharedWindow) {
  auto w = Show();
  w->wbExplorer.UserClickLink("_TC_FC_SUCURSAL_0001_NUMERO_00001234_LETRA_A");
  FrmControlDiferenciasCBTEDetalle* first = &ui::DefaultInstance<FrmControlDiferenciasCBTEDetalle>();
  // The caption joins the type with branch, number and letter: NC, 0001, 00000002 and B give "NC
  // 000100000002B".
  w->wbExplorer.UserClickLink("_TC_NC_SUCURSAL_0001_NUMERO_00000002_LETRA_B");
  EXPECT_EQ(&ui::DefaultInstance<FrmControlDiferenciasCBTEDetalle>(), first);
  EXPECT_EQ(first->Caption(), "Detalle del Comprobante NC 000100000002B");
}

TEST_F(AccountPopUpTest, TheMailButtonOpensTheMailWindowWithThePageAndNoRecipient) {
  // The users-table row supplies the sender address. The extra-data row has an empty account code
  // and must not be taken as the recipient.
  Exec(MainFile(), "INSERT INTO TA_USUARIOS (Nombre, Email_Usuario) VALUES ('tester', 'tester@zivi.com.ar'); "
                   "INSERT INTO MA_CUENTASADIC (CODIGO, Mail) VALUES ('', 'nadie@zivi.com.ar')");
  WritePage("<HTML><BODY>\r\nSaldo de la cuenta 1120101\r\n</BODY></HTML>");
  auto w = Show();
  w->Toolbar1.UserClickButton(w->Toolbar1.Buttons()("MAIL"));
  ASSERT_TRUE(ui::HasDefaultInstance<mail::FrmEnviar>());
  mail::FrmEnviar& mail = ui::DefaultInstance<mail::FrmEnviar>();
  EXPECT_TRUE(mail.Visible());
  EXPECT_EQ(mail.TxtFields(1).Text(), "");
  EXPECT_EQ(mail.TxtFields(0).Text(), "tester@zivi.com.ar");
  // The body is the page text with its line breaks removed.
  EXPECT_EQ(mail.TxtFields(3).Text(), "<HTML><BODY>Saldo de la cuenta 1120101</BODY></HTML>");
  EXPECT_EQ(mail.txtAttach.Text(), PagePath());
}

TEST_F(AccountPopUpTest, TheMailWindowTakesTheAccountsAddressAndShowsNothingWithoutAPage) {
  Exec(MainFile(), "INSERT INTO MA_CUENTASADIC (CODIGO, Mail) VALUES ('1120101', 'compras@nunez.com.ar')");
  mail::FrmEnviar& mail = ui::DefaultInstance<mail::FrmEnviar>();
  std::string cuenta = "1120101";
  std::string archivo;
  // With an empty file name the window stays hidden.
  mail.EnviarMail_Especial(cuenta, archivo);
  EXPECT_FALSE(mail.Visible());
  archivo = PagePath();
  mail.EnviarMail_Especial(cuenta, archivo);
  EXPECT_TRUE(mail.Visible());
  // With a page given, the account's address from its extra-data row becomes the recipient.
  EXPECT_EQ(mail.TxtFields(1).Text(), "compras@nunez.com.ar");
}

}  // namespace
