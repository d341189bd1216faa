/*
 * Tests the order-blocking window FrmBloqueoOC through BlockingFixture. Each test opens the window
 * with OpenWindow and drives it through the fixture's driver: typed text, key presses, focus, and
 * answers queued for message boxes and modal forms. It then checks control state, files on disk
 * and rows in the main database. Answers and modal handlers must be queued before the action that
 * raises the prompt. The expected dates and exit time come from the fixture's fixed clock and its
 * period data.
 */
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "blocking/FrmBloqueoOC.h"
#include "blocking/blocking_fixture.h"
#include "core/globals.h"
#include "platform/components/date_picker_form.h"
#include "platform/components/pick_list_form.h"
#include "platform/ui/keys.h"
#include "platform/ui/msgbox.h"
#include "platform/ui/screen.h"

namespace {

using blocking::FrmBloqueoOC;
using blocking_test::Nota;

// Gives these tests their own suite name; all setup, the driver and the file helpers come from
// BlockingFixture.
class StartWindow : public blocking_test::BlockingFixture {};

TEST_F(StartWindow, LoadPreparesTheWindowFromTheCurrentPeriod) {
  FrmBloqueoOC& w = OpenWindow();

  // Loading raised no message box at all.
  EXPECT_TRUE(driver.Prompts().empty());
  EXPECT_EQ(w.Caption(), "Bloqueo de Notas de Pedido");
  EXPECT_EQ(w.WindowState(), ui::vbMaximized);
  // The two date boxes are filled from the period row in MV_EJERCICIOS, which the next test
  // deletes to leave them empty.
  EXPECT_EQ(w.txtFields(0).Text(), "01/01/2024");
  EXPECT_EQ(w.txtFields(1).Text(), "31/12/2024");
  EXPECT_TRUE(w.OptTodas.Value());
  EXPECT_FALSE(w.CmdCancela.Visible());
  EXPECT_FALSE(w.LblMensaje.Visible());
  // Box 5 starts hidden, which is why focus later jumps from box 4 to box 6.
  EXPECT_FALSE(w.txtFields(5).Visible());
  EXPECT_EQ(w.wbExplorer.LocationURL(), "about:blank");
  // Loading writes the style sheet to disk before the skin is applied.
  EXPECT_TRUE(vb::FileExists(StyleFile()));
  EXPECT_EQ(w.SkinFramework1.SkinPath(), ProgramDir() + "/Styles/Office2007.cjstyles");
  EXPECT_EQ(w.SkinFramework1.SkinScheme(), "NormalBlue.ini");
  EXPECT_EQ(w.SkinFramework1.AppliedWindow(), w.hWnd());
  // Only the lowest bit of the apply options is checked; other bits may vary.
  EXPECT_EQ(w.SkinFramework1.ApplyOptions() & 1, 1);
  // The session started: its access-log row is there.
  EXPECT_EQ(Rows(MainFile(), "SELECT COUNT(*) FROM Control_Acceso"), (std::vector<std::string>{"1"}));
}

TEST_F(StartWindow, AMissingPeriodIsReportedAndLeavesTheDatesEmpty) {
  Exec(MainFile(), "DELETE FROM MV_EJERCICIOS");
  // The abort answer is queued before loading, yet the window stays visible and the program keeps
  // running.
  driver.AnswerMsgBox(ui::vbAbort);
  FrmBloqueoOC& w = OpenWindow();

  ASSERT_EQ(driver.Prompts().size(), 1u);
  EXPECT_EQ(driver.Prompts()[0].Title, "AsignarDatos");
  EXPECT_EQ(w.txtFields(0).Text(), "");
  EXPECT_EQ(w.txtFields(1).Text(), "");
  EXPECT_TRUE(w.Visible());
  EXPECT_FALSE(driver.ProgramEnded());
}

TEST_F(StartWindow, BlankTempPutsThePagesInTheWorkFolder) {
  // A TEMP holding only blanks counts as unset, so the style sheet and the page land in WorkDir
  // instead.
  env_.Set("TEMP", "   ");
  AddNote({.Id = "000100001234A"});
  FrmBloqueoOC& w = OpenWindow();
  // F9 builds the page, so the page file only exists after this key.
  driver.PressKey(w, ui::vbKeyF9);

  EXPECT_TRUE(vb::FileExists(WorkDir() + "/Style_ZiviZARE.css"));
  EXPECT_TRUE(vb::FileExists(WorkDir() + "/ZiviZARE.htm"));
  EXPECT_FALSE(vb::FileExists(ListFile()));
  EXPECT_EQ(w.wbExplorer.LocationURL(), "file://" + WorkDir() + "/ZiviZARE.htm");
}

TEST_F(StartWindow, AStyleSheetThatCannotBeWrittenEndsTheProgram) {
  // TEMP names a folder that does not exist, so writing the style sheet during load fails; the
  // queued OK answers the error box that follows.
  env_.Set("TEMP", Root() + "/no/existe");
  driver.AnswerMsgBox(ui::vbOK, "Ha ocurrido el Siguiente Error");
  bool ended = false;
  try {
    OpenWindow();
  } catch (const ui::EndOfProgram&) {
    ended = true;
  }
  EXPECT_TRUE(ended);
  EXPECT_TRUE(ui::ProgramEnded());
}

TEST_F(StartWindow, F9ShowsTheListOfTheTypedFilters) {
  AddNote({.Id = "000100001234A", .Nombre = "GARCIA JUAN"});
  AddNote({.Id = "000100001235A", .Nombre = "PEREZ ANA"});
  FrmBloqueoOC& w = OpenWindow();
  // The blanks around the filter are trimmed and the asterisk matches any ending, so only the
  // GARCIA note is listed.
  driver.Type(w.txtFields(4), "  GARC*  ");
  driver.PressKey(w, ui::vbKeyF9);

  EXPECT_EQ(w.wbExplorer.LocationURL(), "file://" + ListFile());
  ASSERT_NE(w.wbExplorer.Document(), nullptr);
  const std::string page = w.wbExplorer.Document()->Source();
  EXPECT_NE(page.find("000100001234A"), std::string::npos);
  EXPECT_EQ(page.find("000100001235A"), std::string::npos);
  EXPECT_TRUE(w.wbExplorer.FullScreen());
  EXPECT_FALSE(w.wbExplorer.TheaterMode());
}

TEST_F(StartWindow, F5OnTheNameBoxPicksAnAccountAndMovesOn) {
  Exec(MainFile(), "INSERT INTO MA_CUENTAS (Codigo, Descripcion) VALUES ('1.1.01', 'CAJA'), ('1.1.02', 'BANCO')");
  FrmBloqueoOC& w = OpenWindow();
  // The handler runs when the pick list opens modally, so it must be registered before F5 is
  // pressed.
  driver.OnModal<components::PickListForm>([](components::PickListForm& f) {
    // The catalogue shows the accounts by name; the key comes back.
    ui::ListItem* item = f.FindRow(0, "CAJA");
    ASSERT_NE(item, nullptr);
    f.lvwRows.UserDblClickItem(*item);
  });
  driver.PressKey(w.txtFields(4), ui::vbKeyF5);

  // The account code is written back, not the description the row was found by.
  EXPECT_EQ(w.txtFields(4).Text(), "1.1.01");
  EXPECT_EQ(w.ActiveControl(), &w.txtFields(6));
}

TEST_F(StartWindow, F5OnADateBoxTakesThePickersDay) {
  FrmBloqueoOC& w = OpenWindow();
  driver.OnModal<components::DatePickerForm>([](components::DatePickerForm& f) {
    // The picker starts from an empty value: today.
    EXPECT_EQ(f.Selected(), vb::DateSerial(2024, 3, 5));
    f.DayButton(20).UserClick();
    f.cmdOK.UserClick();
  });
  driver.PressKey(w.txtFields(1), ui::vbKeyF5);
  // The picked day is written in day/month/year order.
  EXPECT_EQ(w.txtFields(1).Text(), "20/03/2024");
  EXPECT_EQ(w.ActiveControl(), &w.txtFields(2));
}

TEST_F(StartWindow, F5BeforeAnyBoxActsOnTheFirstDateBox) {
  FrmBloqueoOC& w = OpenWindow();
  driver.OnModal<components::DatePickerForm>([](components::DatePickerForm& f) {
    f.DayButton(2).UserClick();
    f.cmdOK.UserClick();
  });
  // F5 is pressed on the window itself, with no box focused yet.
  driver.PressKey(w, ui::vbKeyF5);
  EXPECT_EQ(w.txtFields(0).Text(), "02/03/2024");
}

TEST_F(StartWindow, ACancelledPickListKeepsTheTrimmedText) {
  FrmBloqueoOC& w = OpenWindow();
  driver.Type(w.txtFields(2), " 1.1 ");
  driver.OnModal<components::PickListForm>([](components::PickListForm& f) { f.cmdCancel.UserClick(); });
  driver.PressKey(w.txtFields(2), ui::vbKeyF5);
  // Cancelling still writes the typed text back trimmed, and focus still advances to the next box.
  EXPECT_EQ(w.txtFields(2).Text(), "1.1");
  EXPECT_EQ(w.ActiveControl(), &w.txtFields(3));
}

TEST_F(StartWindow, FilterBoxesShowWhichOneIsEdited) {
  FrmBloqueoOC& w = OpenWindow();
  driver.Type(w.txtFields(4), " ANA ");
  driver.Focus(w.txtFields(2));
  // The focused box takes the edit colours while the box just left goes back to black on white.
  EXPECT_EQ(w.txtFields(2).BackColor(), core::gColorFondoEdicion);
  EXPECT_EQ(w.txtFields(2).ForeColor(), core::gColorTextoEdicion);
  EXPECT_EQ(w.txtFields(4).BackColor(), ui::vbWhite);
  EXPECT_EQ(w.txtFields(4).ForeColor(), ui::vbBlack);
  driver.Focus(w.txtFields(4));
  // Entering a box selects all its text: the typed " ANA " was trimmed on leaving, so the
  // selection covers 3 characters.
  EXPECT_EQ(w.txtFields(4).SelStart(), 0);
  EXPECT_EQ(w.txtFields(4).SelLength(), 3);
  // Enter validates and moves on.
  driver.PressKey(w.txtFields(4), ui::vbKeyReturn);
  EXPECT_EQ(w.ActiveControl(), &w.txtFields(6));
}

TEST_F(StartWindow, F8DoesNothing) {
  // A blocked note exists, yet F8 neither prompts, writes a list nor loads a page.
  AddNote({.Id = "000100001234A", .Bloqueada = "1"});
  FrmBloqueoOC& w = OpenWindow();
  driver.PressKey(w, ui::vbKeyF8);
  EXPECT_TRUE(driver.Prompts().empty());
  EXPECT_FALSE(vb::FileExists(ListFile()));
  EXPECT_EQ(w.wbExplorer.LocationURL(), "about:blank");
}

TEST_F(StartWindow, EscapeEndsTheProgramWithTheExitRecorded) {
  FrmBloqueoOC& w = OpenWindow();
  driver.Type(w.txtFields(4), "AB");
  driver.PressKey(w.txtFields(4), ui::vbKeyEscape);
  EXPECT_TRUE(driver.ProgramEnded());
  // Escape records the exit time on the session's access row before the program ends.
  EXPECT_EQ(Rows(MainFile(), "SELECT EGRESO FROM Control_Acceso"),
            (std::vector<std::string>{"2024-03-05 14:07:00"}));
}

TEST_F(StartWindow, LayoutFollowsTheWindowAndSkipsWhatCannotBeSized) {
  FrmBloqueoOC& w = OpenWindow();
  const int32_t width = ui::Screen().Width();
  const int32_t height = ui::Screen().Height();
  // The explorer keeps a left margin of 20 and a right margin of 200, and sits between 1755 from
  // the top and 700 from the bottom.
  EXPECT_EQ(w.wbExplorer.Left(), 20);
  EXPECT_EQ(w.wbExplorer.Top(), 1755);
  EXPECT_EQ(w.wbExplorer.Height(), height - 1755 - 700);
  EXPECT_EQ(w.wbExplorer.Width(), width - 20 - 200);
  EXPECT_EQ(w.frmEncabezado.Width(), width - 200);
  // cmdClose is 900 wide and sits 300 in from the header's right edge; CmdActualizar, 870 wide,
  // sits another 300 to its left.
  EXPECT_EQ(w.cmdClose.Left(), width - 200 - 900 - 300);
  EXPECT_EQ(w.CmdActualizar.Left(), width - 200 - 900 - 300 - 870 - 300);
  // The other buttons keep their places.
  EXPECT_EQ(w.CmdBloquear.Left(), 9120);

  // A minimised window is not laid out, and no error box is raised for it.
  w.SetWindowState(ui::vbMinimized);
  EXPECT_TRUE(driver.Prompts().empty());
  w.SetWindowState(ui::vbNormal);
  // In normal state the window measures 16635 by 10290, and the same margins apply to those sizes.
  EXPECT_EQ(w.wbExplorer.Width(), 16635 - 20 - 200);
  EXPECT_EQ(w.wbExplorer.Height(), 10290 - 1755 - 700);
}

}  // namespace
