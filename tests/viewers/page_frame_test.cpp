/*
 * Checks the shared page frame written by clsZiviZare_HTM: the style sheet file, the HTML head,
 * and the company banner a viewer writes when the company name setting is missing.
 */
#include <gtest/gtest.h>

#include <string>

#include "platform/vb/files.h"
#include "viewers/FrmControlDiferenciasCBTEDetalle.h"
#include "viewers/clsZiviZare_HTM.h"
#include "viewers_fixture.h"

namespace {

class PageFrameTest : public viewers_test::ViewersFixture {};

// The old file is 5000 bytes, so an exact match proves it is replaced rather than appended to. All
// three ways of writing the folder must reach the same file.
TEST_F(PageFrameTest, TheStyleSheetIsTheSame29LinesWithOrWithoutATrailingSeparator) {
  viewers::clsZiviZare_HTM htm;
  const std::string folder = Root() + "/hojas";
  vb::MkDir(folder);
  vb::WriteAllBytes(folder + "/Style_ZiviZARE.css", std::string(5000, 'x'));
  for (const std::string& given : {folder, folder + "/", folder + "\\"}) {
    htm.writeStyleCSS(given);
    const std::string css = FileBytes(folder + "/Style_ZiviZARE.css");
    EXPECT_EQ(css, AnsiLines(Golden("Style_ZiviZARE.css"))) << given;
  }
  EXPECT_EQ(Lines(folder + "/Style_ZiviZARE.css").size(), 29u);
}

// The title is inserted without escaping, and an empty title becomes a single blank. With the
// second argument true, the head ends at </HEAD> and the <BODY> tag is left off.
TEST_F(PageFrameTest, TheHeadCarriesTheTitleAsGivenAndOpensTheBodyWithoutFrames) {
  viewers::clsZiviZare_HTM htm;
  EXPECT_EQ(htm.getCabeceraHTML("RQN407CBTEdetalle"), Head("RQN407CBTEdetalle"));
  EXPECT_NE(htm.getCabeceraHTML("").find("<TITLE> </TITLE>"), std::string::npos);
  EXPECT_EQ(htm.getCabeceraHTML("a<b>&c", false), Head("a<b>&c"));
  const std::string framed = htm.getCabeceraHTML("x", true);
  EXPECT_EQ(framed + "<BODY>", Head("x"));
  EXPECT_EQ(framed.substr(framed.size() - 7), "</HEAD>");
}

// With the NOMBRE setting deleted, the banner on the page's second line holds a single blank
// instead of the company name.
TEST_F(PageFrameTest, AMissingCompanyNameShowsASingleBlankInTheBanner) {
  Exec(MainFile(), "DELETE FROM TA_CONFIGURACION WHERE Clave = 'NOMBRE'");
  auto w = ui::NewForm<viewers::FrmControlDiferenciasCBTEDetalle>();
  w->Mostrar("FC", "0001", "00000001", "A", true);
  const std::vector<std::string> lines = Lines(PageFile("FrmControlDiferenciasCBTEDetalle.htm"));
  ASSERT_GE(lines.size(), 2u);
  EXPECT_NE(lines[1].find("<B><I> </I></B>"), std::string::npos) << lines[1];
}

}  // namespace
