// The embedded browser through the Qt backend: pages read as Windows-1252,
// every link asks BeforeNavigate2, and only what it lets through navigates.
#include <filesystem>
#include <string>
#include <unistd.h>
#include <vector>

#include "platform/ui/web_browser.h"
#include "platform/vb/encoding.h"
#include "platform/vb/files.h"
#include "qt_fixture.h"

namespace zz_qt_test {
namespace {

namespace fs = std::filesystem;
namespace probe = ui::qt::probe;

// Logs each URL that BeforeNavigate2 is asked about and each URL whose document completed, so
// tests can tell whether a navigation got through.
class FrmVisor : public ui::Form {
 public:
  ui::WebBrowser wbExplorer{*this, "wbExplorer"};
  std::vector<std::string> asked;
  std::vector<std::string> completed;

  FrmVisor() : Form("FrmVisor") {
    SetCaption("Visor");
    SetDesignSize(9120, 5820);
    wbExplorer.Move(0, 0, 9000, 5400);
    wbExplorer.OnBeforeNavigate2 = [this](const std::string& url, bool& cancel) {
      asked.push_back(url);
      // Commands ride in the address: the handler acts and stays on the page.
      if (url.find("_BLOQUEAR_") != std::string::npos) cancel = true;
    };
    wbExplorer.OnDocumentComplete = [this](const std::string& url) { completed.push_back(url); };
  }
};

class BrowserTest : public QtTest {
 protected:
  void SetUp() override {
    // The per-process folder name keeps runs at the same time from sharing pages. This folder is
    // the only one pages may load from.
    folder = fs::temp_directory_path() / ("zz_qt_browser_" + std::to_string(::getpid()));
    fs::create_directories(folder);
    ui::SetAllowedPageFolders({folder.string()});
    // Pages and style sheets are written in the ANSI code page.
    write("estilo.css", "td { color: #000080; }\r\n.titulo { font-weight: bold; }\r\n");
    // The markup is converted from UTF-8 to Windows-1252 before writing, so the browser must
    // decode that code page to show the accented words. The table's link is unquoted and points at
    // no file written here; it only carries a command.
    write("lista.htm", vb::Utf8ToCp1252(
                           "<HTML><HEAD><LINK REL=stylesheet TYPE=\"text/css\" HREF=\"estilo.css\"></HEAD><BODY>"
                           "<P class=titulo>Notas&nbspdel año</P><TABLE BORDER=1>"
                           "<TR><TD><A HREF=_BLOQUEAR_NP_CpteOrigen_0001000000012A@0>NO</TD><TD>Córdoba</TD></TR>"
                           "</TABLE><A HREF=\"detalle.htm\">Detalle</A></BODY></HTML>"));
    write("detalle.htm", vb::Utf8ToCp1252("<HTML><BODY><H1>Detalle del comprobante</H1>Señor cliente</BODY></HTML>"));
  }
  void TearDown() override {
    ui::SetAllowedPageFolders({});
    fs::remove_all(folder);
  }
  void write(const std::string& name, const std::string& bytes) {
    vb::WriteAllBytes((folder / name).string(), bytes);
  }
  // Builds the URL the handler is expected to see: the file scheme followed by the path with
  // forward slashes.
  std::string url(const std::string& name) const { return "file://" + (folder / name).generic_string(); }

  fs::path folder;
};

TEST_F(BrowserTest, ShowsThePageDecodedFromWindows1252) {
  FrmVisor form;
  Show(form);
  // A bare native path is given here, and the page still loads from the allowed folder.
  form.wbExplorer.Navigate((folder / "lista.htm").string());
  // Loading runs through the Qt event loop, so the loop is pumped before the text is read.
  probe::ProcessEvents();

  const std::string text = probe::BrowserText(form.wbExplorer);
  EXPECT_NE(text.find("Notas del año"), std::string::npos) << text;
  EXPECT_NE(text.find("Córdoba"), std::string::npos) << text;
  // SaveScreenshot must succeed; the image goes to the file that Shot names.
  EXPECT_TRUE(probe::SaveScreenshot(form, Shot("browser_list")));
}

TEST_F(BrowserTest, ALinkAsksBeforeNavigate2AndACancelKeepsThePage) {
  FrmVisor form;
  Show(form);
  form.wbExplorer.Navigate(url("lista.htm"));
  probe::ProcessEvents();
  // Clearing the logs after the first load leaves only what the click causes.
  form.asked.clear();
  form.completed.clear();

  // The link carries _BLOQUEAR_, so the handler cancels it.
  ASSERT_TRUE(probe::ClickLink(form.wbExplorer, "_BLOQUEAR_NP_CpteOrigen_0001000000012A@0"));
  ASSERT_EQ(form.asked.size(), 1u);
  // The handler sees the link resolved against the page's folder.
  EXPECT_EQ(form.asked[0], url("_BLOQUEAR_NP_CpteOrigen_0001000000012A@0"));
  // No document completes for a cancelled navigation, and the list page stays shown with its text.
  EXPECT_TRUE(form.completed.empty());
  EXPECT_EQ(form.wbExplorer.LocationURL(), url("lista.htm"));
  EXPECT_NE(probe::BrowserText(form.wbExplorer).find("Notas del año"), std::string::npos);
}

TEST_F(BrowserTest, ALinkLetThroughShowsTheNextPage) {
  FrmVisor form;
  Show(form);
  form.wbExplorer.Navigate(url("lista.htm"));
  probe::ProcessEvents();
  form.asked.clear();

  ASSERT_TRUE(probe::ClickLink(form.wbExplorer, "detalle.htm"));
  // A navigation that is let through needs the event loop to run before the new page is there.
  probe::ProcessEvents();
  EXPECT_EQ(form.asked, std::vector<std::string>{url("detalle.htm")});
  EXPECT_EQ(form.wbExplorer.LocationURL(), url("detalle.htm"));
  const std::string text = probe::BrowserText(form.wbExplorer);
  EXPECT_NE(text.find("Señor cliente"), std::string::npos) << text;
  EXPECT_TRUE(probe::SaveScreenshot(form, Shot("browser_detail")));
}

TEST_F(BrowserTest, ThePageWrittenAgainUnderTheSameNameIsShownAgain) {
  FrmVisor form;
  Show(form);
  form.wbExplorer.Navigate(url("detalle.htm"));
  probe::ProcessEvents();
  // The new bytes are written raw, in the same single-byte code page and under the same name. The
  // second Navigate must read the file again instead of showing the earlier content.
  write("detalle.htm", "<HTML><BODY>Segunda versi\xF3n</BODY></HTML>");
  form.wbExplorer.Navigate(url("detalle.htm"));
  probe::ProcessEvents();
  EXPECT_NE(probe::BrowserText(form.wbExplorer).find("Segunda versión"), std::string::npos);
}

TEST_F(BrowserTest, FindAsksForTheTextAndSelectsIt) {
  FrmVisor form;
  Show(form);
  form.wbExplorer.Navigate(url("detalle.htm"));
  probe::ProcessEvents();
  probe::Dialog seen;
  // The callback is set before ExecWB because it is what fills in and answers the Find dialog that
  // ExecWB opens.
  probe::WhenDialogOpens([&] {
    seen = probe::ActiveDialog();
    probe::SetDialogText("cliente");
    probe::PressDialogButton("Buscar siguiente");
  });
  form.wbExplorer.ExecWB(ui::OLECMDID_FIND, ui::OLECMDEXECOPT_DODEFAULT);
  EXPECT_EQ(seen.title, "Buscar");
  // Pressing the find button leaves the matching text selected in the page.
  EXPECT_EQ(probe::BrowserSelection(form.wbExplorer), "cliente");
}

TEST_F(BrowserTest, PrintsThePageAndOpensThePreview) {
  FrmVisor form;
  Show(form);
  form.wbExplorer.Navigate(url("detalle.htm"));
  probe::ProcessEvents();
  const std::string pdf = (folder / "impreso.pdf").string();
  // Sends the next print to this PDF file instead of a printer, and DONTPROMPTUSER prints with no
  // dialog.
  probe::PrintToFile(pdf);
  form.wbExplorer.ExecWB(ui::OLECMDID_PRINT, ui::OLECMDEXECOPT_DONTPROMPTUSER);
  ASSERT_TRUE(fs::exists(pdf));
  // A PDF file starts with the %PDF- signature, so this shows that printed output was written.
  EXPECT_EQ(vb::ReadAllBytes(pdf).substr(0, 5), "%PDF-");

  probe::Dialog seen;
  // The preview opens as a dialog. The callback records it, saves its picture and closes it.
  probe::WhenDialogOpens([&] {
    seen = probe::ActiveDialog();
    probe::SaveDialogScreenshot(Shot("browser_preview"));
    probe::CloseDialog();
  });
  form.wbExplorer.ExecWB(ui::OLECMDID_PRINTPREVIEW, ui::OLECMDEXECOPT_DODEFAULT);
  EXPECT_EQ(seen.title, "Vista preliminar");
}

}  // namespace
}  // namespace zz_qt_test
