/*
 * Tests the form set-up routines. These cover the window icon and toolbar style, the skin chosen
 * from the user's stored setting, and a fixed-width file of control values and window placement.
 * They also cover clearing part of a grid row and the status-bar panels. FrmPrueba holds the
 * controls those routines look for, and FrmSimple holds none of the toolbars, skin control or
 * status bar. FormSetupTest changes App(), the current folder and gFlatToolbars, and puts all
 * three back in TearDown. StatusBarTest adds the suite database, because the status bar reads and
 * registers the cash box there.
 */
#include <gtest/gtest.h>

#include <filesystem>
#include <string>
#include <vector>

#include "core/form_setup.h"
#include "core/globals.h"
#include "core_fixture.h"
#include "platform/ui/buttons.h"
#include "platform/ui/control_array.h"
#include "platform/ui/flex_grid.h"
#include "platform/ui/form.h"
#include "platform/ui/kelbar.h"
#include "platform/ui/label.h"
#include "platform/ui/list_box.h"
#include "platform/ui/picture.h"
#include "platform/ui/skin_framework.h"
#include "platform/ui/status_bar.h"
#include "platform/ui/text_box.h"
#include "platform/vb/app.h"
#include "platform/vb/convert.h"
#include "platform/vb/error.h"
#include "platform/vb/files.h"

namespace {

// A window with a bit of everything the set-up routines look at.
class FrmPrueba : public ui::Form {
 public:
  // Its elements 0 and 1 are added in the constructor body, after every other member control
  // already exists.
  ui::ControlArray<ui::TextBox> txtFields{*this, "txtFields"};
  ui::Label lblTitulo{*this, "lblTitulo"};
  ui::CheckBox chkActivo{*this, "chkActivo"};
  ui::OptionButton optContado{*this, "optContado"};
  // Its name is longer than 25 characters, so its record name is cut to the first 25,
  // "txtObservacionesDelClient".
  ui::TextBox txtObservacionesDelClienteMuyLargas{*this, "txtObservacionesDelClienteMuyLargas"};
  ui::ComboBox cboTipo{*this, "cboTipo"};
  ui::Kelbar Kelbar1{*this, "Kelbar1"};
  ui::Kelbar TBarRep1{*this, "TBarRep1"};
  ui::SkinFramework SkinFramework1{*this, "SkinFramework1"};
  ui::StatusBar sbStatusBar{*this, "sbStatusBar"};

  // The default name "frmProps" is also the base name of the .PRM file ParametrosForm writes.
  explicit FrmPrueba(std::string name = "frmProps") : ui::Form(std::move(name)) {
    txtFields.Add(0);
    txtFields.Add(1);
  }
};

// A window with none of the toolbars, the skin control or the status bar.
class FrmSimple : public ui::Form {
 public:
  FrmSimple() : ui::Form("FrmSimple") {}
};

// The 22-byte header of a 16 × 16 icon: enough for a picture.
const std::string kIcon = std::string("\0\0\1\0\1\0\x10\x10", 8) + std::string(14, '\0');

class FormSetupTest : public core_test::CoreFixture {
 protected:
  void SetUp() override {
    CoreFixture::SetUp();
    // App() and the current folder are process-wide and restored in TearDown. gFlatToolbars = 2.0
    // is the style InicializaForm copies onto the toolbars.
    saved_ = vb::App();
    savedFolder_ = std::filesystem::current_path();
    vb::App().Path = Root() + "/prog";
    core::gFlatToolbars = 2.0;
  }
  void TearDown() override {
    std::filesystem::current_path(savedFolder_);
    vb::App() = saved_;
    core::gFlatToolbars = vb::Variant();
    CoreFixture::TearDown();
  }

 private:
  vb::AppInfo saved_;
  std::filesystem::path savedFolder_;
};

// --- InicializaForm -----------------------------------------------------------

TEST_F(FormSetupTest, AWindowWithoutIconTakesTheIconFileAndItsToolbarsTheStyle) {
  // tolmexa.ico is looked up in the current folder, so the test moves there first. The loaded
  // picture keeps that relative name as its source.
  std::filesystem::current_path(Root());
  vb::WriteAllBytes(Root() + "/tolmexa.ico", kIcon);
  FrmPrueba form;
  core::InicializaForm(form);
  EXPECT_NE(form.Icon().Handle(), 0);
  EXPECT_EQ(form.Icon().Source(), "tolmexa.ico");
  EXPECT_EQ(vb::CDbl(form.Kelbar1.StyleBar()), 2.0);
  EXPECT_EQ(vb::CDbl(form.TBarRep1.StyleBar()), 2.0);
}

TEST_F(FormSetupTest, AWindowKeepsItsDesignIconAndNeedsNoToolbars) {
  std::filesystem::current_path(Root());
  vb::WriteAllBytes(Root() + "/tolmexa.ico", kIcon);
  FrmSimple form;
  const ui::Picture design = ui::PictureFromBytes(kIcon, "design.ico");
  // An icon already set on the form is kept even though tolmexa.ico is available.
  form.SetIcon(design);
  core::InicializaForm(form);
  EXPECT_EQ(form.Icon().Source(), "design.ico");

  FrmSimple withoutIconFile;  // no icon file in the current folder either
  // Root()/tmp exists, since the fixture made it, but holds no icon file, so the form is left
  // without an icon.
  std::filesystem::current_path(Root() + "/tmp");
  core::InicializaForm(withoutIconFile);
  EXPECT_EQ(withoutIconFile.Icon().Handle(), 0);
}

TEST_F(FormSetupTest, TheMainFrameGetsItsIconButNoToolbarStyle) {
  std::filesystem::current_path(Root());
  vb::WriteAllBytes(Root() + "/tolmexa.ico", kIcon);
  // Only the name differs from the first test's form. A form named FrmMdi gets the icon, but its
  // toolbars keep an empty style.
  FrmPrueba form("FrmMdi");
  core::InicializaForm(form);
  EXPECT_NE(form.Icon().Handle(), 0);
  EXPECT_TRUE(form.Kelbar1.StyleBar().IsEmpty());
}

// --- AplicarSkin ----------------------------------------------------------------

TEST_F(FormSetupTest, TheSkinIsTheOneTheUserChoseForTheDatabase) {
  // gDatos is released first to get a fresh object whose database name is set by hand. The
  // settings section is built from the upper-cased user and database names plus "Styles".
  core::releaseDatos();
  core::gDatos().SetBaseDatos("Gestion");
  const std::string section = vb::UCase(core::gEntorno().NombreUsuario()) + "_GESTIONStyles";
  const std::string styles = Root() + "/prog/Styles/";
  struct Case {
    const char* name;
    std::optional<std::string> stored;
    std::string skin;
    std::string scheme;
  };
  // The stored text is read up to its first non-number and rounded half to even. So 2.5 gives 2,
  // and 3.5 gives 4, which shares iTunes with no key. Any number outside these, or no number at
  // all, gives Office2007.
  const std::vector<Case> cases = {
      {"no key", std::nullopt, styles + "iTunes", "Normalitunes.ini"},
      {"1", "1", styles + "Vista.cjstyles", ""},
      {"2", "2", styles + "WinXP.Luna.cjstyles", ""},
      {"3", "3", styles + "WinXP.Royale.cjstyles", ""},
      {"2.5 rounds to even", "2.5", styles + "WinXP.Luna.cjstyles", ""},
      {"3.5 rounds to even", "3.5", styles + "iTunes", "Normalitunes.ini"},
      {"leading number", " 1x", styles + "Vista.cjstyles", ""},
      {"any other number", "7", styles + "Office2007.cjstyles", ""},
      {"no number", "abc", styles + "Office2007.cjstyles", ""},
  };
  for (const Case& c : cases) {
    // Written values persist across rounds, so the no-key case must run before any key is written.
    if (c.stored) core::gSettings().GrabaValor("kd220vx.ini", section, "Styles", *c.stored);
    FrmPrueba form;
    form.SkinFramework1.SetApplyOptions(4);
    core::AplicarSkin(form);
    EXPECT_EQ(form.SkinFramework1.SkinPath(), c.skin) << c.name;
    EXPECT_EQ(form.SkinFramework1.SkinScheme(), c.scheme) << c.name;
    EXPECT_EQ(form.SkinFramework1.AppliedWindow(), form.hWnd()) << c.name;
    // AplicarSkin turns the ApplyOptions value set to 4 into 5, and applies the skin to the form's
    // own window.
    EXPECT_EQ(form.SkinFramework1.ApplyOptions(), 5) << c.name;
  }

  // A form without a skin control must not throw.
  FrmSimple withoutSkinControl;
  core::AplicarSkin(withoutSkinControl);
}

// --- ParametrosForm ---------------------------------------------------------------

std::string Rec(const std::string& name, const std::string& value) {
  // A record is the name padded to 25 characters, then the value padded to 254, then CR LF: 281
  // bytes in all. Callers pass names of at most 25 and values of at most 254 characters.
  return name + std::string(25 - name.size(), ' ') + value + std::string(254 - value.size(), ' ') +
         "\r\n";
}

TEST_F(FormSetupTest, FormStateRecordsAreFixedWidthWithThePlaceAtTheEnd) {
  FrmPrueba form;
  form.txtFields(0).SetText("uno");
  form.txtFields(1).SetText(std::string(300, 'x'));
  form.chkActivo.SetValue(ui::vbChecked);
  form.optContado.SetValue(true);
  form.txtObservacionesDelClienteMuyLargas.SetText("Año");
  // Move takes left, top, width and height, so Top is recorded as 200 and Left as 100.
  form.Move(100, 200, 3000, 4000);
  const std::string file = WorkDir() + "/frmProps.PRM";
  // Filling the file with 5000 bytes first lets the exact comparison show that the file is
  // replaced, not overwritten in place.
  vb::WriteAllBytes(file, std::string(5000, 'z'));

  // An empty suffix writes frmProps.PRM in the work folder. A checkbox gives 1, an option button
  // gives "Verdadero" and an unselected combo gives -1, and a 300-character text is cut to 254.
  core::ParametrosForm(form, "");

  // In the order the controls were made: the array's elements last.
  EXPECT_EQ(FileBytes(file),
            Rec("chkActivo", "1") + Rec("optContado", "Verdadero") +
                Rec("txtObservacionesDelClient", "A\xF1o") + Rec("cboTipo", "-1") +
                Rec("txtFields0", "uno") + Rec("txtFields1", std::string(254, 'x')) +
                Rec("Top", "200") + Rec("Left", "100") + Rec("Width", "3000") +
                Rec("Height", "4000"));
}

TEST_F(FormSetupTest, ASuffixNamesTheFileAndLeavesThePlaceOut) {
  FrmPrueba form;
  form.cboTipo.AddItem("A");
  form.cboTipo.AddItem("B");
  form.cboTipo.SetListIndex(1);
  // A suffix is added to the file name and the four placement records are dropped, which leaves
  // six control records. The combo's record holds its ListIndex, 1.
  core::ParametrosForm(form, "_Balanza");
  const std::string bytes = FileBytes(WorkDir() + "/frmProps_Balanza.PRM");
  ASSERT_EQ(bytes.size(), 6u * 281u);
  // cboTipo is the fourth record, at byte 3 × 281, and txtFields1 is the sixth and last.
  EXPECT_EQ(bytes.substr(3 * 281, 281), Rec("cboTipo", "1"));
  EXPECT_EQ(bytes.substr(5 * 281), Rec("txtFields1", ""));
}

TEST_F(FormSetupTest, AFolderThatCannotBeWrittenEndsQuietly) {
  FrmPrueba form;
  // XDG_DATA_HOME sits below a regular file, so the work folder cannot be made. ParametrosForm
  // gives up without any prompt.
  env_.Set("XDG_DATA_HOME", Root() + "/tolmexa.ico/not-a-folder");
  vb::WriteAllBytes(Root() + "/tolmexa.ico", kIcon);
  core::ParametrosForm(form, "");
  EXPECT_TRUE(driver.Prompts().empty());
}

// --- LimpiaFilaGrilla ----------------------------------------------------------------

TEST_F(FormSetupTest, EmptiesARowFromTheColumnToTheLast) {
  FrmSimple form;
  ui::MSFlexGrid grid(form, "grid");
  grid.SetRows(3);
  grid.SetCols(4);
  for (int32_t r = 0; r < 3; ++r)
    for (int32_t c = 0; c < 4; ++c) grid.SetTextMatrix(r, c, std::to_string(r * 10 + c));

  // The call takes a row, then a column. It empties that row from the column to the last one, and
  // earlier cells and other rows keep their text.
  core::LimpiaFilaGrilla(grid, 1, 2);
  EXPECT_EQ(grid.TextMatrix(1, 1), "11");
  EXPECT_EQ(grid.TextMatrix(1, 2), "");
  EXPECT_EQ(grid.TextMatrix(1, 3), "");
  EXPECT_EQ(grid.TextMatrix(2, 2), "22");

  core::LimpiaFilaGrilla(grid, 2, 4);  // past the last column: nothing
  EXPECT_EQ(grid.TextMatrix(2, 3), "23");

  // Row 5 is outside the grid's three rows, so the call throws vb::Error.
  EXPECT_THROW(core::LimpiaFilaGrilla(grid, 5, 0), vb::Error);
}

// --- ActualizaBarraEstado ----------------------------------------------------------

class StatusBarTest : public core_test::CoreDbFixture {
 protected:
  // Version 1.0.25 appears as "V.1.0.25". The panels are keyed by name, and ActualizaBarraEstado
  // finds them by those keys.
  void SetUp() override {
    CoreDbFixture::SetUp();
    saved_ = vb::App();
    vb::App().Major = 1;
    vb::App().Minor = 0;
    vb::App().Revision = 25;
    for (const char* key : {"MENSAJE", "SERVER", "USUARIO", "BASEDEDATOS", "CAJA", "VERSION"})
      form.sbStatusBar.Panels().Add(0, key);
  }
  void TearDown() override {
    vb::App() = saved_;
    core::gCaja.clear();
    CoreDbFixture::TearDown();
  }

  std::string Text(const std::string& key) { return form.sbStatusBar.Panels()(key).Text; }
  std::string Tip(const std::string& key) { return form.sbStatusBar.Panels()(key).ToolTipText; }

  FrmPrueba form;

 private:
  vb::AppInfo saved_;
};

TEST_F(StatusBarTest, TheFirstCallFillsThePanelsAndRegistersAMissingCashBox) {
  // An empty gCaja makes the first call choose "1" and store cash box "   1" with description
  // "CAJA 1" in V_TA_CAJAS. It then shows the number and description in the CAJA panel.
  core::gCaja = "";
  std::string message = "Listo";
  core::ActualizaBarraEstado(form.sbStatusBar, message);

  EXPECT_EQ(core::gCaja, "1");
  EXPECT_EQ(Text("MENSAJE"), "Listo");
  // The server panel shows the folder Connect set with SetServidor.
  EXPECT_EQ(Text("SERVER"), "Srv: " + DbDir());
  EXPECT_EQ(Text("USUARIO"), "Uid: tester");
  EXPECT_EQ(Text("BASEDEDATOS"), "Db: SUITE");
  EXPECT_EQ(Text("CAJA"), "1 CAJA 1");
  EXPECT_EQ(Text("VERSION"), "V.1.0.25");
  EXPECT_EQ(Tip("SERVER"), Text("SERVER"));
  EXPECT_EQ(Tip("USUARIO"), "Uid: tester");
  EXPECT_EQ(Tip("BASEDEDATOS"), "Db: SUITE");
  EXPECT_EQ(Tip("CAJA"), "1 CAJA 1");
  EXPECT_EQ(Tip("VERSION"), "");
  EXPECT_EQ(Rows(MainFile(), "SELECT IdCajas, Descripcion FROM V_TA_CAJAS"),
            std::vector<std::string>{"   1|CAJA 1"});

  // Later calls change only the message.
  core::gCaja = "2";
  message = "Buscando";
  core::ActualizaBarraEstado(form.sbStatusBar, message);
  EXPECT_EQ(Text("MENSAJE"), "Buscando");
  EXPECT_EQ(Text("CAJA"), "1 CAJA 1");

  // A new status bar in a new session finds the registered cash box.
  core::gCaja = "1";
  FrmPrueba other;
  // This bar has only two panels, and the missing ones are skipped. Cash box 1 is found in the
  // table, so no second row is added.
  for (const char* key : {"SERVER", "CAJA"}) other.sbStatusBar.Panels().Add(0, key);
  core::ActualizaBarraEstado(other.sbStatusBar, message);
  EXPECT_EQ(other.sbStatusBar.Panels()("CAJA").Text, "1 CAJA 1");
  EXPECT_EQ(Rows(MainFile(), "SELECT COUNT(*) FROM V_TA_CAJAS"), std::vector<std::string>{"1"});
}

TEST_F(StatusBarTest, AKnownCashBoxShowsItsDescriptionAndAMissingPanelIsSkipped) {
  // IdCajas is stored right-aligned in four characters, and gCaja "2" finds this row.
  Exec(MainFile(), "INSERT INTO V_TA_CAJAS (IdCajas, Descripcion) VALUES ('   2', 'Caja Central')");
  form.sbStatusBar.Panels().Remove("USUARIO");
  core::gCaja = "2";
  std::string message;
  core::ActualizaBarraEstado(form.sbStatusBar, message);
  EXPECT_EQ(Text("CAJA"), "2 Caja Central");
  EXPECT_EQ(Text("VERSION"), "V.1.0.25");
  // Only the inserted row exists, so a cash box found in the table is not registered again.
  EXPECT_EQ(Rows(MainFile(), "SELECT COUNT(*) FROM V_TA_CAJAS"), std::vector<std::string>{"1"});
}

}  // namespace
