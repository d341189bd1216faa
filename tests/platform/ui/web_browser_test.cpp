/*
 * Tests the headless WebBrowser control. The form's BeforeNavigate2 handler is asked about every
 * navigation, but only about:blank and files under the allowed page folders load. A refused or
 * cancelled navigation leaves LocationURL where it was. The fixture creates a temporary page
 * folder for each process, registers it as the only allowed folder and shows the form. The tests
 * then check the loaded document's title, body text and images, and that print commands reach the
 * driver.
 */
#include "platform/ui/web_browser.h"

#include <gtest/gtest.h>

#include <filesystem>
#include <string>
#include <vector>

#include "platform/ui/form.h"
#include "platform/ui/headless/driver.h"
#include "platform/vb/files.h"

namespace {

namespace fs = std::filesystem;

// Records each URL its handler is asked about. A URL containing cancelContaining is cancelled, and
// when redirectTo is set the handler navigates there from inside the event.
class FrmVisor : public ui::Form {
 public:
  ui::WebBrowser wbExplorer{*this, "wbExplorer"};
  std::vector<std::string> seen;
  std::string cancelContaining = "#cmd";
  std::string redirectTo;

  FrmVisor() : Form("FrmVisor") {
    wbExplorer.OnBeforeNavigate2 = [this](const std::string& url, bool& cancel) {
      seen.push_back(url);
      if (url.find(cancelContaining) != std::string::npos) {
        cancel = true;
        if (!redirectTo.empty()) {
          // redirectTo is copied and cleared before Navigate. Navigate raises the event again from
          // within this handler, and a target still set would redirect a second time if that URL
          // also matched.
          std::string next = redirectTo;
          redirectTo.clear();
          wbExplorer.Navigate(next);
        }
      }
    };
  }
};

struct BrowserTest : ::testing::Test {
  ui::headless::Driver ui;
  fs::path folder;
  FrmVisor form;

  void SetUp() override {
    // The process id in the name keeps test processes running at the same time from sharing a
    // folder. The img subfolder is where the document test's relative image points.
    folder = fs::temp_directory_path() / ("ui_browser_" + std::to_string(::getpid()));
    fs::create_directories(folder / "img");
    // Only files below this folder may load. TearDown empties the list so it does not carry into
    // other tests.
    ui::SetAllowedPageFolders({folder.string()});
    form.Show();
  }
  void TearDown() override {
    ui::SetAllowedPageFolders({});
    fs::remove_all(folder);
  }
  std::string page(const std::string& name, const std::string& bytes) {
    std::string path = (folder / name).generic_string();
    vb::WriteAllBytes(path, bytes);
    return path;
  }
};

TEST_F(BrowserTest, AllowedFilesLoadAndEverythingElseIsCancelledAfterTheEvent) {
  std::string path = page("lista.htm", "<html><body>Lista</body></html>");
  std::string outside = (fs::temp_directory_path() / "elsewhere.htm").generic_string();
  struct Case {
    const char* name;
    std::string target;
    std::string url;  // as handlers see it
    bool loads;
  };
  const std::vector<Case> cases = {
      {"about:blank", "about:blank", "about:blank", true},
      {"file in the page folder", "file://" + path, "file://" + path, true},
      {"bare path with backslashes", path, "file://" + path, true},
      {"web address", "http://example.com/x", "http://example.com/x", false},
      {"file elsewhere", "file://" + outside, "file://" + outside, false},
      {"escape by ..", "file://" + folder.generic_string() + "/../x.htm",
       "file://" + folder.generic_string() + "/../x.htm", false},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.name);
    // Each case starts from about:blank, so before holds that page's URL and a refused target must
    // leave it there.
    form.wbExplorer.Navigate("about:blank");
    form.seen.clear();
    std::string before = form.wbExplorer.LocationURL();
    form.wbExplorer.Navigate(c.target);
    EXPECT_EQ(form.seen, std::vector<std::string>{c.url});
    EXPECT_EQ(form.wbExplorer.LocationURL(), c.loads ? c.url : before);
  }
}

TEST_F(BrowserTest, CancelStopsANavigationAndANavigationInsideTheHandlerIsNested) {
  std::string lista = page("lista.htm", "<body>Lista</body>");
  std::string detalle = page("detalle.htm", "<body>Detalle</body>");
  form.wbExplorer.Navigate(lista);
  form.seen.clear();

  // The fragment contains #cmd, so the handler cancels the navigation and the location stays on
  // the page without the fragment.
  form.wbExplorer.Navigate("file://" + lista + "#cmd|BLOQUEAR|0001");
  EXPECT_EQ(form.wbExplorer.LocationURL(), "file://" + lista);

  form.redirectTo = detalle;
  form.seen.clear();
  // The link is relative, so the handler sees it resolved against lista's folder. The handler
  // cancels it and navigates to detalle; detalle's event comes second, and that page then loads.
  ui.ClickLink(form.wbExplorer, "lista.htm#cmd|VER|0002");
  EXPECT_EQ(form.seen, (std::vector<std::string>{"file://" + lista + "#cmd|VER|0002",
                                                 "file://" + detalle}));
  EXPECT_EQ(form.wbExplorer.LocationURL(), "file://" + detalle);
  EXPECT_EQ(form.wbExplorer.Document()->BodyText(), "Detalle");
}

TEST_F(BrowserTest, TheDocumentGivesThePagesTextDecodedAndItsImages) {
  std::string path = page("p.htm",
                          "<html><head><title>T\xEDtulo</title><style>b{}</style></head>"
                          "<body><p>Ca\xF1o &amp; co</p><table><tr><td>A</td><td>B</td></tr></table>"
                          "<img src=\"img/logo.gif\"><IMG SRC='file:///x/y.png'></body></html>");
  form.wbExplorer.Navigate(path);
  const ui::HtmlDocument* doc = form.wbExplorer.Document();
  ASSERT_NE(doc, nullptr);
  EXPECT_EQ(doc->Title(), "Título");
  // The style content is not body text and &amp; is decoded. The paragraph and the table row are
  // separated by CRLF, and the row's cells by a tab.
  EXPECT_EQ(doc->BodyText(), "Caño & co\r\nA\tB");
  // The relative src is resolved against the page's folder. The uppercase tag with single quotes
  // is found too, and an absolute file URL is kept as written.
  EXPECT_EQ(doc->Images(), (std::vector<std::string>{"file://" + folder.generic_string() + "/img/logo.gif",
                                                     "file:///x/y.png"}));
}

TEST_F(BrowserTest, PrintCommandsGoToTheBackend) {
  form.wbExplorer.ExecWB(ui::OLECMDID_PRINT, ui::OLECMDEXECOPT_DODEFAULT);
  form.wbExplorer.ExecWB(ui::OLECMDID_PAGESETUP, ui::OLECMDEXECOPT_DODEFAULT);
  // Each pair is the command id and the option as integers. In the OLE numbering, OLECMDID_PRINT
  // is 6, OLECMDID_PAGESETUP is 8 and OLECMDEXECOPT_DODEFAULT is 0.
  EXPECT_EQ(ui.BrowserCommands(), (std::vector<std::pair<int, int>>{{6, 0}, {8, 0}}));
}

}  // namespace
