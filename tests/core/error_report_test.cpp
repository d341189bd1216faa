/*
 * Tests MuestraError, which shows an error in a message box, returns the answer the headless
 * driver gives and appends a line for that answer to TXERR.LOG. Each test queues its answers with
 * AnswerMsgBox before the call. The fixture's tear-down fails a test that leaves any queued answer
 * unused. The log's timestamp comes from the fixture's fixed clock. The log goes to TMP only when
 * both TEMP and TMP are set; otherwise it goes to the work folder.
 */
#include "core/error_report.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "core_fixture.h"
#include "platform/ui/msgbox.h"
#include "platform/vb/error.h"
#include "platform/vb/files.h"

namespace {

using core_test::CoreFixture;

class ErrorReport : public CoreFixture {
 protected:
  // A missing log reads as an empty string, so the zero-error test checks separately that the file
  // exists.
  std::string LogIn(const std::string& folder) const { return FileBytes(folder + "/TXERR.LOG"); }
};

TEST_F(ErrorReport, AnswerIsLoggedWithRoutineAndMessage) {
  driver.AnswerMsgBox(ui::vbIgnore);
  // The message's trailing space appears neither in the box nor in the log, so the message text is
  // trimmed before it is used.
  const vb::Error error(13, "Type mismatch ", "ZiviZare");

  // With no style given the box uses style 18, and the scripted vbIgnore answer comes back as 5.
  EXPECT_EQ(core::MuestraError(error, std::nullopt, "Cfg"), 5);

  ASSERT_EQ(driver.Prompts().size(), 1u);
  const auto& box = driver.Prompts()[0];
  EXPECT_EQ(box.Text, "Ha ocurrido el Siguiente Error (13) Type mismatch");
  EXPECT_EQ(box.Style, 18);
  // The title is the error's source, " - " and the routine, followed by the fixed text. The log
  // writes the clock's 5 March 2024 month first, as 03-05-2024.
  EXPECT_EQ(box.Title, "ZiviZare - Cfg Aviso al operador!!! - 2 ");
  EXPECT_EQ(LogIn(TmpDir()),
            "03-05-2024 14:07:09 Rutina: - Cfg Mensaje Ha ocurrido el Siguiente Error (13) "
            "Type mismatch Respondi\xF3 : Ignorar\r\n");
}

TEST_F(ErrorReport, WithoutRoutineTheRoutinePartIsEmpty) {
  driver.AnswerMsgBox(ui::vbAbort);
  // With no style and no routine the default style still applies. The source-and-routine part of
  // the title is empty, which leaves only the fixed text with its leading space.
  EXPECT_EQ(core::MuestraError(vb::Error(-2147217900, "Sintaxis", "")), 3);

  EXPECT_EQ(driver.Prompts().at(0).Title, " Aviso al operador!!! - 2 ");
  EXPECT_EQ(LogIn(TmpDir()),
            "03-05-2024 14:07:09 Rutina:  Mensaje Ha ocurrido el Siguiente Error (-2147217900) "
            "Sintaxis Respondi\xF3 : Abortar\r\n");
}

TEST_F(ErrorReport, EveryAnswerHasItsWordAndLinesAreAppended) {
  struct Case {
    int style;
    int answer;
    std::string word;
  };
  // Each style is paired with an answer its box can give. Style 0 with answer 1 logs nothing after
  // the colon.
  const std::vector<Case> cases = {
      {18, 4, "Reintentar"}, {18, 5, "Ignorar"}, {18, 3, "Abortar"}, {3, 2, "Cancelar"},
      {4, 6, "S\xED"},       {4, 7, "No"},       {0, 1, ""},
  };
  std::string expected;
  for (const auto& c : cases) {
    driver.AnswerMsgBox(c.answer);
    // vb::Error(5) alone brings the standard text for error 5. Every call appends its line to the
    // same log instead of replacing it.
    EXPECT_EQ(core::MuestraError(vb::Error(5), c.style, "Rutina$"), c.answer);
    EXPECT_EQ(driver.Prompts().back().Style, c.style);
    expected += "03-05-2024 14:07:09 Rutina: - Rutina$ Mensaje Ha ocurrido el Siguiente Error (5) "
                "Invalid procedure call or argument Respondi\xF3 : " + c.word + "\r\n";
  }
  EXPECT_EQ(LogIn(TmpDir()), expected);
}

TEST_F(ErrorReport, ErrorZeroShowsNothingButCreatesTheLog) {
  // A default ErrObject has number 0. MuestraError then returns 0 without asking, but it still
  // creates the log, empty.
  vb::ErrObject none;
  EXPECT_EQ(core::MuestraError(none, std::nullopt, "Cfg"), 0);
  EXPECT_TRUE(driver.Prompts().empty());
  EXPECT_TRUE(vb::FileExists(TmpDir() + "/TXERR.LOG"));
  EXPECT_EQ(LogIn(TmpDir()), "");
}

TEST_F(ErrorReport, LogFolderFollowsTempAndTmp) {
  struct Case {
    const char* name;
    std::optional<std::string> temp;
    std::optional<std::string> tmp;
    bool inTmp;
  };
  const std::vector<Case> cases = {
      {"TEMP unset, TMP set", std::nullopt, "TMP", false},
      {"TEMP set, TMP unset", "x", std::nullopt, false},
      {"TEMP set, TMP blank", "x", "  ", false},
      {"TEMP set, TMP set", "x", "TMP", true},
      {"TEMP set, TMP with trailing separator", "x", "TMP/", true},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.name);
    // Both possible logs are removed each round, so the checks below see only this round's file.
    std::filesystem::remove(TmpDir() + "/TXERR.LOG");
    std::filesystem::remove(WorkDir() + "/TXERR.LOG");
    env_.Set("TEMP", c.temp);
    // The case's TMP text is mapped before use. "TMP" becomes the fixture's temporary folder,
    // "TMP/" becomes the same folder with a trailing separator, and any other text is set as
    // written.
    env_.Set("TMP", c.tmp ? std::optional<std::string>(*c.tmp == "TMP"    ? TmpDir()
                                                       : *c.tmp == "TMP/" ? TmpDir() + "/"
                                                                          : *c.tmp)
                          : std::nullopt);
    driver.AnswerMsgBox(ui::vbIgnore);
    core::MuestraError(vb::Error(5));
    EXPECT_EQ(vb::FileExists(TmpDir() + "/TXERR.LOG"), c.inTmp);
    EXPECT_EQ(vb::FileExists(WorkDir() + "/TXERR.LOG"), !c.inTmp);
  }
}

TEST_F(ErrorReport, UnwritableLogStillAsksAndAnswers) {
  // TMP names a folder that does not exist, so the log cannot be written. The box still appears
  // once, and vbRetry comes back as 4.
  env_.Set("TMP", Root() + "/missing/folder");
  driver.AnswerMsgBox(ui::vbRetry);
  EXPECT_EQ(core::MuestraError(vb::Error(53), std::nullopt, "X"), 4);
  EXPECT_EQ(driver.Prompts().size(), 1u);
}

}  // namespace
