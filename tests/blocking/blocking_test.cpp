/*
 * Drives the order-note blocking window through the headless driver. Each test seeds notes in the
 * main database, opens the window (usually pressing F9 to write the list), queues answers for the
 * message and input boxes it expects, then clicks a link or button and checks the stored note
 * state, the prompts raised and the page file. The single-note tests cover the toggle link with
 * its confirmation and comment, and the finalised, missing, invalid, refused and failing cases.
 * The bulk tests cover the block and finalise run, cancelling it mid-run, authorising, and
 * refusing any other action while a run or a list write is going.
 */
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "blocking/FrmBloqueoOC.h"
#include "blocking/blocking_fixture.h"
#include "core/globals.h"
#include "platform/ui/keys.h"
#include "platform/ui/msgbox.h"

namespace {

using blocking::FrmBloqueoOC;
using blocking_test::Nota;
using ui::headless::PromptKind;

class Blocking : public blocking_test::BlockingFixture {
 protected:
  // The window with its list shown, as a user starts every day.
  FrmBloqueoOC& OpenList() {
    FrmBloqueoOC& w = OpenWindow();
    // F9 writes the list page; OpenWindow alone shows the window without writing it.
    driver.PressKey(w, ui::vbKeyF9);
    return w;
  }
  std::string Page() { return FileBytes(ListFile()); }
  // The one statement a trigger refuses, so that a database refusal can be seen.
  void RefuseUpdates() {
    // The trigger aborts every UPDATE of the notes with the text "nota protegida", which the tests
    // then expect in the error prompt.
    Exec(MainFile(),
         "CREATE TRIGGER protegida BEFORE UPDATE ON V_MV_CPTE BEGIN SELECT RAISE(ABORT, 'nota protegida'); END;");
  }
};

TEST_F(Blocking, TogglingAnOpenNoteBlocksItWithTheComment) {
  AddNote({.Id = "000100001234A", .Observaciones = "ana:llamar antes"});
  FrmBloqueoOC& w = OpenList();
  // The link reads action, kind, "CpteOrigen", the 13-character id and, after "@", the finalised
  // flag as the list showed it.
  driver.AnswerMsgBox(ui::vbYes, "¿Desea bloquear la NP 000100001234A ?");
  driver.AnswerInputBox("falta pago", "Ingrese un comentario de por qué del bloqueo: ");
  driver.ClickLink(w.wbExplorer, "_BLOQUEAR_NP_CpteOrigen_000100001234A@0");

  ASSERT_EQ(driver.Prompts().size(), 2u);
  EXPECT_EQ(driver.Prompts()[0].Title, "ATENCIÓN");
  EXPECT_EQ(driver.Prompts()[0].Style, ui::vbYesNo + ui::vbQuestion);
  EXPECT_EQ(driver.Prompts()[1].Title, "Bloqueo NP");
  // The default comment is the stored observations after the first colon: "ana:llamar antes"
  // offers "llamar antes".
  EXPECT_EQ(driver.Prompts()[1].DefaultText, "llamar antes");
  // Blocking replaces the observations with the user, a colon and the new comment.
  EXPECT_EQ(NoteState("000100001234A"), "1|0|" + core::gUsuario + ":falta pago");
  EXPECT_EQ(core::gUsuario, "tester");
  // The rewritten list is shown, never the command.
  EXPECT_EQ(w.wbExplorer.LocationURL(), "file://" + ListFile());
  // "@0>SI</TD>" shows the link label turned from NO to SI in the rewritten page.
  EXPECT_NE(Page().find("@0>SI</TD>"), std::string::npos);
}

TEST_F(Blocking, TogglingABlockedNoteUnblocksItOnANewLine) {
  AddNote({.Id = "000100001234A", .Bloqueada = "1", .Observaciones = "ana:espera: pago"});
  FrmBloqueoOC& w = OpenList();
  driver.AnswerMsgBox(ui::vbYes, "¿Desea desbloquear la NP 000100001234A ?");
  driver.AnswerInputBox("listo", "Ingrese un comentario de por qué del desbloqueo: ");
  driver.ClickLink(w.wbExplorer, "_BLOQUEAR_NP_CpteOrigen_000100001234A@0");

  // Only the first colon is split on: "ana:espera: pago" offers "espera: pago".
  EXPECT_EQ(driver.Prompts()[1].DefaultText, "espera: pago");
  // Unblocking stores CR LF before "user:comment", and the earlier observations are not kept.
  EXPECT_EQ(NoteState("000100001234A"), "0|0|\r\ntester:listo");
}

TEST_F(Blocking, CommentPromptOutcomes) {
  struct Case {
    const char* name;
    bool cancel;
    std::string comment;
    std::string stored;
  };
  const std::vector<Case> cases = {
      {"cancelled prompt still blocks", true, "", "1|0|tester:"},
      {"an apostrophe is stored intact", false, "it's O'Brien's", "1|0|tester:it's O'Brien's"},
      {"SQL text is only text", false, "x'; DELETE FROM V_MV_CPTE; --", "1|0|tester:x'; DELETE FROM V_MV_CPTE; --"},
  };
  FrmBloqueoOC& w = OpenWindow();
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    // Every case starts again from a single open note, so no case depends on the previous one.
    Exec(MainFile(), "DELETE FROM V_MV_CPTE");
    AddNote({.Id = "000100001234A"});
    driver.AnswerMsgBox(ui::vbYes);
    if (c.cancel)
      driver.CancelInputBox();
    else
      driver.AnswerInputBox(c.comment);
    driver.ClickLink(w.wbExplorer, "_BLOQUEAR_NP_CpteOrigen_000100001234A@0");
    EXPECT_EQ(NoteState("000100001234A"), c.stored);
    EXPECT_EQ(driver.PendingSteps(), 0u);
  }
}

TEST_F(Blocking, AnsweringNoChangesNothing) {
  AddNote({.Id = "000100001234A"});
  FrmBloqueoOC& w = OpenList();
  driver.AnswerMsgBox(ui::vbNo);
  // The link words are matched in any case; answering No stops after the first prompt.
  driver.ClickLink(w.wbExplorer, "_bloquear_NP_cpteorigen_000100001234A@0");
  EXPECT_EQ(driver.Prompts().size(), 1u);
  EXPECT_EQ(NoteState("000100001234A"), "0|0|<null>");
}

TEST_F(Blocking, AFinalisedNoteCannotChangeAndTheListStaysAsItWas) {
  AddNote({.Id = "000100001234A", .Nombre = "ANTES", .Bloqueada = "1", .Finalizada = "1"});
  FrmBloqueoOC& w = OpenList();
  const std::string before = Page();
  // The name is changed after the list was written, so an unchanged page proves the list was not
  // rewritten.
  Exec(MainFile(), "UPDATE V_MV_CPTE SET NOMBRE = 'DESPUES'");
  driver.AnswerMsgBox(ui::vbOK);
  // "@1" marks the note as finalised in the list, so a warning replaces the question and nothing
  // is stored.
  driver.ClickLink(w.wbExplorer, "_BLOQUEAR_NP_CpteOrigen_000100001234A@1");

  ASSERT_EQ(driver.Prompts().size(), 1u);
  EXPECT_EQ(driver.Prompts()[0].Text, "La NP 000100001234A se encuenta Finalizada.\r\nImposible cambiar su Estado.");
  EXPECT_EQ(driver.Prompts()[0].Title, "Aviso al Usuario");
  EXPECT_EQ(driver.Prompts()[0].Style, ui::vbInformation);
  EXPECT_EQ(NoteState("000100001234A"), "1|1|<null>");
  EXPECT_EQ(Page(), before);
}

TEST_F(Blocking, TheListDecidesWhetherANoteIsFinalised) {
  AddNote({.Id = "000100001234A"});
  FrmBloqueoOC& w = OpenList();
  // The database now says finalised but the link still carries "@0", so the toggle goes ahead: the
  // list's flag decides, not the stored one.
  Exec(MainFile(), "UPDATE V_MV_CPTE SET FINALIZADA = 1");
  driver.AnswerMsgBox(ui::vbYes);
  driver.AnswerInputBox("igual");
  driver.ClickLink(w.wbExplorer, "_BLOQUEAR_NP_CpteOrigen_000100001234A@0");
  EXPECT_EQ(NoteState("000100001234A"), "1|1|tester:igual");
}

TEST_F(Blocking, InvalidLinksChangeNothingAndShowNoError) {
  AddNote({.Id = "000100001234A"});
  FrmBloqueoOC& w = OpenList();
  const std::string before = Page();
  // Each link has an apostrophe in the id or kind, or lacks the id part; each is dropped before
  // any prompt or query and the browser stays on the list.
  for (const char* link : {"_BLOQUEAR_NP_CpteOrigen_0001000012'4A@0", "_BLOQUEAR_NP_CpteOrigen_'OR'1'='1'--@0",
                           "_BLOQUEAR_NP@0",
                           "_TCorigen_N'P_CpteOrigen_000100001234A"}) {
    SCOPED_TRACE(link);
    driver.ClickLink(w.wbExplorer, link);
    EXPECT_TRUE(driver.Prompts().empty());
    EXPECT_EQ(NoteState("000100001234A"), "0|0|<null>");
    EXPECT_EQ(w.wbExplorer.LocationURL(), "file://" + ListFile());
  }
  EXPECT_EQ(Page(), before);
}

TEST_F(Blocking, AMissingNoteIsLeftAloneAndTheListShownAgain) {
  AddNote({.Id = "000100001234A"});
  FrmBloqueoOC& w = OpenList();
  // The note is deleted after listing: clicking it raises no prompt, and the list is written again
  // without it.
  Exec(MainFile(), "DELETE FROM V_MV_CPTE");
  driver.ClickLink(w.wbExplorer, "_BLOQUEAR_NP_CpteOrigen_000100001234A@0");
  EXPECT_TRUE(driver.Prompts().empty());
  EXPECT_EQ(Page().find("000100001234A"), std::string::npos);
}

TEST_F(Blocking, ARefusedStatementShowsTheDatabasesError) {
  AddNote({.Id = "000100001234A"});
  AddNote({.Id = "000100001235A", .Bloqueada = "1"});
  FrmBloqueoOC& w = OpenList();
  RefuseUpdates();
  // One open and one blocked note, so both directions run into the trigger; the third prompt is
  // the database's error, with an OK button only, and neither state changes.
  for (const char* id : {"000100001234A", "000100001235A"}) {
    SCOPED_TRACE(id);
    driver.ClearPrompts();
    driver.AnswerMsgBox(ui::vbYes);
    driver.AnswerInputBox("x");
    driver.AnswerMsgBox(ui::vbOK, "nota protegida");
    driver.ClickLink(w.wbExplorer, std::string("_BLOQUEAR_NP_CpteOrigen_") + id + "@0");
    ASSERT_EQ(driver.Prompts().size(), 3u);
    EXPECT_EQ(driver.Prompts()[2].Style, ui::vbOKOnly);
  }
  EXPECT_EQ(NoteState("000100001234A"), "0|0|<null>");
  EXPECT_EQ(NoteState("000100001235A"), "1|0|<null>");
}

TEST_F(Blocking, ModifyShowsTheListAgainAndOpenDocumentIsCancelled) {
  AddNote({.Id = "000100001234A"});
  FrmBloqueoOC& w = OpenList();
  Exec(MainFile(), "UPDATE V_MV_CPTE SET NOMBRE = 'NUEVO'");
  // A "_Cambiar_" link only writes the list again: the new name shows while the note's state is
  // untouched.
  driver.ClickLink(w.wbExplorer, "_Cambiar_NP_CpteOrigen_000100001234A@0");
  EXPECT_NE(Page().find(">NUEVO</TD>"), std::string::npos);
  EXPECT_EQ(NoteState("000100001234A"), "0|0|<null>");

  // Document links of either kind leave the browser on the list and raise no prompt.
  for (const char* link : {"_TCorigen_NP_CpteOrigen_000100001234A", "_TCorigen_FC_CpteOrigen_000100001234A"}) {
    driver.ClickLink(w.wbExplorer, link);
    EXPECT_EQ(w.wbExplorer.LocationURL(), "file://" + ListFile());
  }
  EXPECT_TRUE(driver.Prompts().empty());
}

TEST_F(Blocking, AnErrorInAHandlerIsReportedAndTheWindowStaysOpen) {
  AddNote({.Id = "000100001234A"});
  FrmBloqueoOC& w = OpenList();
  // With the table dropped the handler fails; the error shows in one prompt and the program does
  // not end.
  Exec(MainFile(), "DROP TABLE V_MV_CPTE");
  driver.AnswerMsgBox(ui::vbOK, "Ha ocurrido el Siguiente Error");
  driver.ClickLink(w.wbExplorer, "_BLOQUEAR_NP_CpteOrigen_000100001234A@0");

  ASSERT_EQ(driver.Prompts().size(), 1u);
  EXPECT_NE(driver.Prompts()[0].Title.find("Aviso al operador"), std::string::npos);
  EXPECT_FALSE(driver.ProgramEnded());
  EXPECT_TRUE(w.Visible());
  EXPECT_EQ(w.wbExplorer.LocationURL(), "file://" + ListFile());
}

// --- Bulk actions ------------------------------------------------------------------

class BulkActions : public Blocking {
 protected:
  void SetUp() override {
    Blocking::SetUp();
    // Note 1 open, 2 blocked, 3 blocked and finalised, 4 with FINALIZADA NULL, 5 open, in date
    // order.
    AddNote({.Id = "000100000001A", .Fecha = "2024-03-01 00:00:00"});
    AddNote({.Id = "000100000002A", .Fecha = "2024-03-02 00:00:00", .Bloqueada = "1"});
    AddNote({.Id = "000100000003A", .Fecha = "2024-03-03 00:00:00", .Bloqueada = "1", .Finalizada = "1"});
    AddNote({.Id = "000100000004A", .Fecha = "2024-03-04 00:00:00", .Finalizada = "NULL"});
    AddNote({.Id = "000100000005A", .Fecha = "2024-03-05 00:00:00"});
  }
  std::vector<std::string> States() {
    // IFNULL makes note 4's NULL readable as "null" in the expected rows.
    return Rows(MainFile(), "SELECT IDCOMPROBANTE, BLOQUEADA, IFNULL(FINALIZADA, 'null') FROM V_MV_CPTE ORDER BY 1");
  }
  static void ExpectIdle(FrmBloqueoOC& w) {
    EXPECT_FALSE(w.LblMensaje.Visible());
    EXPECT_FALSE(w.CmdCancela.Visible());
    EXPECT_TRUE(w.CmdAutorizar.Visible());
  }
};

TEST_F(BulkActions, FinalizarBlocksAndWithTheCheckBoxFinalisesTheListedNotes) {
  struct Case {
    const char* name;
    bool forzar;
    int opcion;  // 0 all, 1 "NP Finalizadas", 2 "NP Pendientes"
    std::vector<std::string> expected;
  };
  const std::vector<Case> cases = {
      {"block only", false, 0,
       {"000100000001A|1|0", "000100000002A|1|0", "000100000003A|1|1", "000100000004A|0|null", "000100000005A|1|0"}},
      {"block and finalise, whatever the option", true, 1,
       {"000100000001A|1|1", "000100000002A|1|1", "000100000003A|1|1", "000100000004A|0|null", "000100000005A|1|1"}},
      {"block only among blocked notes changes nothing", false, 1,
       {"000100000001A|0|0", "000100000002A|1|0", "000100000003A|1|1", "000100000004A|0|null", "000100000005A|0|0"}},
  };
  FrmBloqueoOC& w = OpenWindow();
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    // Notes 1, 2 and 5 are reset each case, so every case starts from the same states.
    Exec(MainFile(), "UPDATE V_MV_CPTE SET BLOQUEADA = 0, FINALIZADA = 0 WHERE IDCOMPROBANTE IN "
                     "('000100000001A', '000100000005A'); UPDATE V_MV_CPTE SET BLOQUEADA = 1, FINALIZADA = 0 "
                     "WHERE IDCOMPROBANTE = '000100000002A'");
    (c.opcion == 0 ? w.OptTodas : c.opcion == 1 ? w.OptBloq : w.OptDesb).SetValue(true);
    w.chkForzar.SetValue(c.forzar ? ui::vbChecked : ui::vbUnchecked);
    driver.Click(w.CmdBloquear);
    EXPECT_EQ(States(), c.expected);
    EXPECT_TRUE(driver.Prompts().empty());
    ExpectIdle(w);
    EXPECT_EQ(w.wbExplorer.LocationURL(), "file://" + ListFile());
  }
}

TEST_F(BulkActions, CancelStopsAfterTheNoteBeingWritten) {
  FrmBloqueoOC& w = OpenWindow();
  w.chkForzar.SetValue(ui::vbChecked);
  std::string progreso;
  // The first event-loop turn does nothing; the second reads the progress label and clicks Cancel
  // while note 2 is being written.
  driver.DuringDoEvents([] {});
  driver.DuringDoEvents([&] {
    progreso = w.LblMensaje.Caption();
    driver.Click(w.CmdCancela);
  });
  driver.Click(w.CmdBloquear);

  EXPECT_EQ(progreso, "BLOQUEANDO Nota de Pedido 000100000002A");
  // Notes 1 and 2 are blocked and finalised and note 5 is untouched: the note being written when
  // Cancel came is finished, and the run stops there.
  EXPECT_EQ(States(), (std::vector<std::string>{"000100000001A|1|1", "000100000002A|1|1", "000100000003A|1|1",
                                                 "000100000004A|0|null", "000100000005A|0|0"}));
  ExpectIdle(w);
  // The list was written again after the run.
  EXPECT_NE(Page().find("000100000001A@1>SI"), std::string::npos);
}

TEST_F(BulkActions, NoMatchingNotesWritesNothing) {
  FrmBloqueoOC& w = OpenWindow();
  // A name filter that matches no note changes nothing, yet the list file is still written.
  driver.Type(w.txtFields(4), "NADIE");
  driver.Click(w.CmdBloquear);
  EXPECT_EQ(States(), (std::vector<std::string>{"000100000001A|0|0", "000100000002A|1|0", "000100000003A|1|1",
                                                 "000100000004A|0|null", "000100000005A|0|0"}));
  EXPECT_TRUE(vb::FileExists(ListFile()));
  ExpectIdle(w);
}

TEST_F(BulkActions, RefusedStatementsAreShownAndTheRunGoesOn) {
  FrmBloqueoOC& w = OpenWindow();
  RefuseUpdates();
  // Without the check box the run updates notes 1 and 5 only, so two refusals are shown and the
  // run goes on after the first.
  driver.AnswerMsgBox(ui::vbOK, "nota protegida");
  driver.AnswerMsgBox(ui::vbOK, "nota protegida");
  driver.Click(w.CmdBloquear);
  EXPECT_EQ(driver.Prompts().size(), 2u);
  ExpectIdle(w);
}

TEST_F(BulkActions, AuthoriseWalksWithoutChangingOrYielding) {
  FrmBloqueoOC& w = OpenWindow();
  int turns = 0;
  // Three counting turns are queued; the test checks that all three come from writing the list,
  // none from the authorise walk.
  for (int i = 0; i < 3; ++i) driver.DuringDoEvents([&] { ++turns; });
  const auto before = States();
  driver.Click(w.CmdAutorizar);
  EXPECT_EQ(States(), before);
  // Only the list written afterwards lets the event loop turn, once per listed note.
  EXPECT_EQ(turns, 3);
  ExpectIdle(w);
  EXPECT_EQ(w.LblMensaje.Caption(), "AUTORIZANDO...");
}

TEST_F(BulkActions, ALeaveAnswerStopsTheRunWithoutReloading) {
  FrmBloqueoOC& w = OpenWindow();
  Exec(MainFile(), "DROP TABLE V_MV_CPTE");
  // Leave on the error prompt stops the run where it failed: the running controls stay as they
  // were and no list file is written.
  driver.AnswerMsgBox(ui::vbAbort);
  driver.Click(w.CmdBloquear);
  EXPECT_EQ(driver.Prompts().size(), 1u);
  EXPECT_FALSE(w.LblMensaje.Visible());
  EXPECT_TRUE(w.CmdCancela.Visible());
  EXPECT_FALSE(w.CmdAutorizar.Visible());
  EXPECT_FALSE(vb::FileExists(ListFile()));
}

// --- A second run is refused while one is going -------------------------------------

TEST_F(BulkActions, F9WhileTheListIsWrittenIsRefused) {
  FrmBloqueoOC& w = OpenWindow();
  int turns = 0;
  // The first turn presses F9 again and is refused with a beep; one list takes five turns, so 1 +
  // 4 counted turns proves no second list ran.
  driver.DuringDoEvents([&] { driver.PressKey(w, ui::vbKeyF9); });
  // A second list running on top of the first would turn the loop five more times.
  for (int i = 0; i < 6; ++i) driver.DuringDoEvents([&] { ++turns; });
  driver.PressKey(w, ui::vbKeyF9);
  EXPECT_EQ(turns, 4);
  EXPECT_EQ(driver.Beeps(), 1);
  EXPECT_NE(Page().find("</body></html>"), std::string::npos);
}

TEST_F(BulkActions, LinksAndCommandsDuringABulkRunAreRefused) {
  FrmBloqueoOC& w = OpenWindow();
  // After the first and second note, then while the list is written again.
  driver.DuringDoEvents([&] { driver.ClickLink(w.wbExplorer, "_BLOQUEAR_NP_CpteOrigen_000100000001A@0"); });
  driver.DuringDoEvents([&] { driver.Click(w.CmdBloquear); });
  driver.DuringDoEvents([&] { driver.PressKey(w, ui::vbKeyF9); });
  driver.Click(w.CmdBloquear);
  EXPECT_EQ(driver.Beeps(), 3);
  EXPECT_TRUE(driver.Prompts().empty());
  EXPECT_EQ(States(), (std::vector<std::string>{"000100000001A|1|0", "000100000002A|1|0", "000100000003A|1|1",
                                                 "000100000004A|0|null", "000100000005A|1|0"}));
  ExpectIdle(w);
}

}  // namespace
