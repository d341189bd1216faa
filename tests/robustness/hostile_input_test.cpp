// Hostile text on the order-note window's main road: filters, block
// comments, link targets. Nothing it does may change a row it should not,
// show a database error where the value is only text, or break the page.

#include <gtest/gtest.h>

#include <algorithm>
#include <string>
#include <vector>

#include "blocking/FrmBloqueoOC.h"
#include "platform/ui/msgbox.h"
#include "robustness/robustness_fixture.h"

namespace {

using blocking::FrmBloqueoOC;
using blocking_test::Nota;

// Markup that must never reach the page as a live script tag.
const std::string kScript = "<script>alert('x')</script>";

// Box indexes by DataField.
constexpr int16_t kFechaDesde = 0, kFechaHasta = 1, kCuentaDesde = 2, kCuentaHasta = 3, kNombre = 4,
                  kSucursal = 6, kNumero = 7, kLetra = 8;

class HostileInput : public robustness_test::RobustnessFixture {
 protected:
  void SetUp() override {
    RobustnessFixture::SetUp();
    // Four notes whose stored text is hostile: quotes and comment marks, a DROP statement with
    // script markup, non-Latin letters, and a 10000-character observation.
    AddNote({.Id = "000100000001A", .Nombre = "O'BRIEN", .Observaciones = "ana:it's -- ok; really"});
    AddNote({.Id = "000100000002A", .Cuenta = "1.1.02", .Nombre = kScript,
             .Observaciones = "x'; DROP TABLE V_MV_CPTE; --"});
    AddNote({.Id = "000100000003A", .Cuenta = "1.1.03", .Nombre = "ÑANDÚ ÜBER 日本語 Ελληνικά",
             .Observaciones = "SELECT * FROM V_MV_CPTE WHERE 1=1 /* */ <b>"});
    AddNote({.Id = "000200000004B", .Cuenta = "1.1.04", .Nombre = "PEREZ & HIJOS",
             .Observaciones = std::string(10000, 'x')});
  }

  // The page must pass PageProblems and hold no "<script" opening in any letter case, so stored or
  // typed markup has to appear escaped.
  void ExpectPageWellFormed() {
    const std::string page = Page();
    EXPECT_EQ(PageProblems(page), "");
    std::string lower = page;
    std::transform(lower.begin(), lower.end(), lower.begin(), [](unsigned char c) { return std::tolower(c); });
    EXPECT_EQ(lower.find("<script"), std::string::npos);
  }
};

TEST_F(HostileInput, TypedFiltersAreOnlyText) {
  struct Case {
    const char* name;
    int16_t box;
    std::string typed;
    std::vector<std::string> listed;  // empty with checkListed false: any subset
    bool checkListed = true;
  };
  // listed is the exact list of ids expected. Cases with checkListed false, the broken account
  // ranges, only check that nothing changed and no prompt appeared. Both * and % act as wildcards
  // in the name box.
  const std::vector<Case> cases = {
      {"an apostrophe matches the name that has it", kNombre, "O'BRIEN", {"000100000001A"}},
      {"letter case does not matter", kNombre, "o'brien", {"000100000001A"}},
      {"a quote closing the literal", kNombre, "x' OR '1'='1", {}},
      {"a second statement", kNombre, "'; DELETE FROM V_MV_CPTE; --", {}},
      {"a comment opener", kNombre, "O'BRIEN' --", {}},
      {"a block comment", kNombre, "/* */ OR 1=1", {}},
      {"markup as a name", kNombre, kScript, {"000100000002A"}},
      {"a pattern finds markup", kNombre, "*script*", {"000100000002A"}},
      {"a pattern with an apostrophe", kNombre, "%'BRI%", {"000100000001A"}},
      {"an ampersand", kNombre, "PEREZ & HIJOS", {"000200000004B"}},
      {"accented capitals", kNombre, "ÑANDÚ*", {"000100000003A"}},
      {"SQL keywords", kNombre, "SELECT * FROM", {}},
      {"a long name keeps the box's fifty characters", kNombre, std::string(10000, '\''), {}},
      {"an account range broken open", kCuentaDesde, "1' OR 1=1 --", {}, false},
      {"an account range end", kCuentaHasta, "'; DROP --", {}, false},
      {"a branch that is no number", kSucursal, "1;DROP", {}},
      {"a number that is a keyword", kNumero, "SELECT", {}},
      {"a letter that is a quote", kLetra, "'", {}},
  };
  FrmBloqueoOC& w = OpenWindow();
  const std::vector<std::string> before = AllNotes();
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    // Every filter is cleared first so that earlier text cannot narrow the next search.
    ClearFilters(w);
    TypeFilter(w, c.box, c.typed);
    driver.PressKey(w, ui::vbKeyF9);
    EXPECT_TRUE(driver.Prompts().empty()) << ui::headless::Describe(driver.Prompts().front());
    EXPECT_EQ(AllNotes(), before);
    ExpectPageWellFormed();
    if (c.checkListed) {
      EXPECT_EQ(ListedIds(Page()), c.listed);
    }
  }
  // The name box keeps at most 50 characters, even after 10000 were typed into it.
  EXPECT_LE(w.txtFields(kNombre).Text().size(), 50u);
}

// Text a look-up or another program puts in a box is not limited by typing.
TEST_F(HostileInput, LongAndForeignFilterTextsAreOnlyText) {
  const std::vector<std::string> texts = {
      std::string(10000, '\''),
      [] {
        std::string s;
        while (s.size() < 10000) s += "a'b--;/*" + kScript + "*/";
        return s;
      }(),
      "ÑANDÚ ÜBER 日本語 Ελληνικά",
      "日本語' OR '1'='1",
  };
  FrmBloqueoOC& w = OpenWindow();
  const std::vector<std::string> before = AllNotes();
  for (const std::string& text : texts) {
    SCOPED_TRACE(text.substr(0, 40));
    // Each text goes into every box in turn, and the notes are compared once per text, after all
    // five boxes.
    for (int16_t box : {kCuentaDesde, kNombre, kSucursal, kNumero, kLetra}) {
      ClearFilters(w);
      w.txtFields(box).SetText(text);
      driver.PressKey(w, ui::vbKeyF9);
      EXPECT_TRUE(driver.Prompts().empty()) << ui::headless::Describe(driver.Prompts().front());
      ExpectPageWellFormed();
    }
    EXPECT_EQ(AllNotes(), before);
  }
  // the one exact foreign name is still found
  ClearFilters(w);
  w.txtFields(kNombre).SetText("ÑANDÚ ÜBER 日本語 Ελληνικά");
  driver.PressKey(w, ui::vbKeyF9);
  EXPECT_EQ(ListedIds(Page()), std::vector<std::string>{"000100000003A"});
}

TEST_F(HostileInput, StoredHostileTextIsShownAsText) {
  OpenWindow();
  // With no filters, F9 lists all four notes. Each hostile value must appear in its cell with <, >
  // and & turned into entities, while quotes and SQL text stay as stored.
  driver.PressKey(ui::DefaultInstance<FrmBloqueoOC>(), ui::vbKeyF9);
  ExpectPageWellFormed();
  const std::string page = Page();
  EXPECT_EQ(ListedIds(page),
            (std::vector<std::string>{"000100000001A", "000100000002A", "000100000003A", "000200000004B"}));
  EXPECT_NE(page.find("<TD CLASS=TableRow>&lt;script&gt;alert('x')&lt;/script&gt;</TD>"), std::string::npos);
  EXPECT_NE(page.find("<TD CLASS=TableRow>x'; DROP TABLE V_MV_CPTE; --</TD>"), std::string::npos);
  EXPECT_NE(page.find("SELECT * FROM V_MV_CPTE WHERE 1=1 /* */ &lt;b&gt;</TD>"), std::string::npos);
  // the page is in the ANSI code page: what it cannot hold becomes "?"
  EXPECT_NE(page.find("<TD CLASS=TableRow>\xD1" "AND\xDA \xDC" "BER ??? ????????" "</TD>"), std::string::npos);
  EXPECT_NE(page.find("<TD CLASS=TableRow>PEREZ &amp; HIJOS</TD>"), std::string::npos);
  // The 10000-character observation appears whole and closes its row.
  EXPECT_NE(page.find(std::string(10000, 'x') + "</TD></TR>"), std::string::npos);
}

TEST_F(HostileInput, BlockCommentsAreStoredAndShownAsTyped) {
  struct Case {
    const char* name;
    std::string comment;
    std::string shown;  // in the page's cell
  };
  // The comment is stored after the user name and a colon, here "tester:", and shown the same way
  // in the cell.
  const std::vector<Case> cases = {
      {"apostrophes", "it's O'Brien's", "tester:it's O'Brien's"},
      {"a statement", "x'); DELETE FROM V_MV_CPTE; --", "tester:x'); DELETE FROM V_MV_CPTE; --"},
      {"a block comment", "/* ok */ -- ;", "tester:/* ok */ -- ;"},
      {"markup", kScript, "tester:&lt;script&gt;alert('x')&lt;/script&gt;"},
      {"foreign letters", "Ελληνικά ñ", "tester:???????? \xF1"},
  };
  FrmBloqueoOC& w = OpenWindow();
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    // Every other row is captured before each case to prove the block changed only this note.
    const std::vector<std::string> others = Rows(MainFile(), "SELECT * FROM V_MV_CPTE WHERE IDCOMPROBANTE <> '000100000001A'");
    // The note is unblocked again so that each case starts from the same state and the
    // confirmation appears again.
    Exec(MainFile(), "UPDATE V_MV_CPTE SET BLOQUEADA = 0 WHERE IDCOMPROBANTE = '000100000001A'");
    driver.AnswerMsgBox(ui::vbYes, "¿Desea bloquear la NP 000100000001A ?");
    driver.AnswerInputBox(c.comment);
    // The link target carries the action, the note type and the id. Clicking it asks the
    // confirmation answered above, then the comment box.
    driver.ClickLink(w.wbExplorer, "_BLOQUEAR_NP_CpteOrigen_000100000001A@0");
    // The note ends blocked but not finalised, with the comment stored exactly as typed after the
    // user prefix.
    EXPECT_EQ(NoteState("000100000001A"), "1|0|tester:" + c.comment);
    EXPECT_EQ(Rows(MainFile(), "SELECT * FROM V_MV_CPTE WHERE IDCOMPROBANTE <> '000100000001A'"), others);
    ExpectPageWellFormed();
    EXPECT_NE(Page().find("<TD CLASS=TableRow>" + c.shown + "</TD></TR>"), std::string::npos);
    // No step may be left waiting. Prompts are cleared before the next case queues the same
    // answers.
    EXPECT_EQ(driver.PendingSteps(), 0u);
    driver.ClearPrompts();
  }
}

TEST_F(HostileInput, ALongBlockCommentIsNotADatabaseError) {
  FrmBloqueoOC& w = OpenWindow();
  std::string comment;
  while (comment.size() < 10000) comment += "it's -- a ';' <i> ";
  driver.AnswerMsgBox(ui::vbYes, "¿Desea bloquear la NP 000100000001A ?");
  driver.AnswerInputBox(comment);
  driver.ClickLink(w.wbExplorer, "_BLOQUEAR_NP_CpteOrigen_000100000001A@0");
  // Exactly the two answered prompts, the confirmation and the comment box, appear, so no database
  // error was shown.
  EXPECT_EQ(driver.Prompts().size(), 2u) << ui::headless::Describe(driver.Prompts().back());
  EXPECT_EQ(NoteState("000100000001A"), "1|0|tester:" + comment);
  ExpectPageWellFormed();
}

TEST_F(HostileInput, HostileLinkTargetsDoNothing) {
  // Malformed or foreign targets: quotes and statements inside the id or action, percent-encoding,
  // markup, other URL schemes, paths and very long text.
  const std::vector<std::string> targets = {
      "_BLOQUEAR_NP_CpteOrigen_0001' OR '1'='1@0",
      "_BLOQUEAR_NP'; DELETE FROM V_MV_CPTE; --_CpteOrigen_@0",
      "_BLOQUEAR_NP_CpteOrigen_00010000000%27A@0",
      "_Bloquear_<script>_CpteOrigen_<script>",
      "_TCorigen_NP'--_CpteOrigen_000100000001A",
      "_TCorigen_NP_CpteOrigen_0001;DROP TABLE",
      "javascript:alert(1)",
      "file:///etc/passwd",
      "../../../etc/passwd",
      std::string(10000, '\''),
      "_BLOQUEAR_" + std::string(10000, 'A'),
      "_BLOQUEAR_NP_CpteOrigen_日本語日本語日本語日本@0",
  };
  FrmBloqueoOC& w = OpenWindow();
  driver.PressKey(w, ui::vbKeyF9);
  const std::vector<std::string> before = AllNotes();
  const std::string page = Page();
  for (const std::string& target : targets) {
    SCOPED_TRACE(target.substr(0, 60));
    // No answers are queued, so any confirmation would show up in Prompts. None may appear, and
    // the page must stay byte for byte the same.
    driver.ClickLink(w.wbExplorer, target);
    EXPECT_TRUE(driver.Prompts().empty()) << ui::headless::Describe(driver.Prompts().front());
    EXPECT_EQ(AllNotes(), before);
    EXPECT_EQ(Page(), page);
  }
}

// The command reads only the note's identity; whatever follows it is not part
// of any statement.
TEST_F(HostileInput, TextAfterANotesIdentityIsIgnored) {
  FrmBloqueoOC& w = OpenWindow();
  const std::vector<std::string> before = AllNotes();
  // The confirmation names only the 13-character id. Answering No leaves the notes as they were,
  // with exactly that one prompt shown.
  driver.AnswerMsgBox(ui::vbNo, "¿Desea bloquear la NP 000100000001A ?");
  driver.ClickLink(w.wbExplorer, "_BLOQUEAR_NP_CpteOrigen_000100000001A'; DELETE FROM V_MV_CPTE; --@0");
  EXPECT_EQ(AllNotes(), before);
  EXPECT_EQ(driver.Prompts().size(), 1u);
}

TEST_F(HostileInput, BulkFinaliseTouchesOnlyWhatTheFilterMatchesLiterally) {
  FrmBloqueoOC& w = OpenWindow();
  w.chkForzar.SetValue(ui::vbChecked);
  const std::vector<std::string> before = AllNotes();
  // With forced finalisation on, names that would widen the match if pasted into a statement must
  // match nothing, so each click changes nothing.
  for (const std::string& name : {std::string("x' OR '1'='1"), std::string("'; UPDATE V_MV_CPTE SET FINALIZADA=1; --"),
                                  std::string("%' OR NOMBRE LIKE '%")}) {
    SCOPED_TRACE(name);
    TypeFilter(w, kNombre, name);
    driver.Click(w.CmdBloquear);
    EXPECT_TRUE(driver.Prompts().empty()) << ui::headless::Describe(driver.Prompts().front());
    EXPECT_EQ(AllNotes(), before);
  }
  TypeFilter(w, kNombre, "O'BRIEN");
  driver.Click(w.CmdBloquear);
  // The literal O'BRIEN finalises its one note, which ends both blocked and finalised with its
  // stored observations untouched.
  EXPECT_EQ(NoteState("000100000001A"), "1|1|ana:it's -- ok; really");
  EXPECT_EQ(Rows(MainFile(), "SELECT count(*) FROM V_MV_CPTE WHERE FINALIZADA = 1")[0], "1");
}

TEST_F(HostileInput, AnInvalidDateFilterIsAnsweredInSpanish) {
  struct Case {
    const char* name;
    int16_t box;
    std::string typed;
  };
  const std::vector<Case> cases = {
      {"no such day", kFechaDesde, "31/02/2024"},
      {"no such month", kFechaHasta, "01/13/2024"},
      {"nonsense digits", kFechaDesde, "99/99/9999"},
      {"only slashes", kFechaHasta, "//"},
      {"a part missing", kFechaDesde, "12/2024"},
  };
  FrmBloqueoOC& w = OpenWindow();
  driver.PressKey(w, ui::vbKeyF9);
  const std::string page = Page();
  const std::vector<std::string> before = AllNotes();
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    // Both dates are reset to a valid range each time, so only the case's box holds a bad date.
    w.txtFields(kFechaDesde).SetText("01/01/2024");
    w.txtFields(kFechaHasta).SetText("31/12/2024");
    TypeFilter(w, c.box, c.typed);
    driver.AnswerMsgBox(ui::vbOK);
    driver.PressKey(w, ui::vbKeyF9);
    ASSERT_EQ(driver.Prompts().size(), 1u);
    // The warning quotes the text exactly as typed, and the list and the notes stay as they were.
    EXPECT_EQ(driver.Prompts()[0].Text, "La fecha \"" + c.typed + "\" no es válida. Escríbala como dd/mm/aaaa.");
    EXPECT_EQ(driver.Prompts()[0].Title, "Aviso al Usuario");
    EXPECT_EQ(driver.Prompts()[0].Style, ui::vbExclamation);
    EXPECT_EQ(Page(), page);
    EXPECT_EQ(AllNotes(), before);
    driver.ClearPrompts();
  }
  // and so does the bulk action, before touching any note
  w.chkForzar.SetValue(ui::vbChecked);
  TypeFilter(w, kFechaDesde, "30/02/2024");
  // The bulk action checks the date before any note, so nothing changes once the warning is
  // accepted.
  driver.AnswerMsgBox(ui::vbOK, "La fecha \"30/02/2024\" no es válida.");
  driver.Click(w.CmdBloquear);
  EXPECT_EQ(AllNotes(), before);
}

}  // namespace
