// The program as a person uses it: the real start-up window on the demo
// databases, drawn by the Qt backend without a display, driven by mouse and
// keys. Screenshots of each window go to the build folder.
#include <gtest/gtest.h>
#include <sqlite3.h>

#include <cstdlib>
#include <filesystem>
#include <functional>
#include <memory>
#include <string>
#include <unistd.h>
#include <vector>

#include "admin.h"
#include "blocking/FrmBloqueoCBTEDetalle.h"
#include "blocking/FrmBloqueoOC.h"
#include "core/globals.h"
#include "platform/db/sqlite_connection.h"
#include "platform/ui/form.h"
#include "platform/ui/qt/probe.h"
#include "platform/ui/qt/qt_backend.h"
#include "platform/ui/screen.h"
#include "platform/vb/app.h"

namespace {

namespace fs = std::filesystem;
namespace probe = ui::qt::probe;

class QtEnvironment : public ::testing::Environment {
 public:
  void SetUp() override {
    probe::UseOffscreenPlatform();
    app_ = std::make_unique<ui::qt::Application>("zivizare");
    probe::AbortWhenStuck(60);
  }
  void TearDown() override { app_.reset(); }

 private:
  std::unique_ptr<ui::qt::Application> app_;
};
[[maybe_unused]] auto* const environment = ::testing::AddGlobalTestEnvironment(new QtEnvironment);

std::string shot(const std::string& name) {
  return std::string(ZZ_BINARY_DIR) + "/screenshots/program/" + name + ".png";
}

// Rows of a query on a database file, columns joined by "|".
std::vector<std::string> rows(const fs::path& file, const std::string& sql) {
  db::SqliteConnection connection = db::OpenDatabaseFile(file.string(), false);
  std::vector<std::string> out;
  sqlite3_stmt* stmt = nullptr;
  if (sqlite3_prepare_v2(connection.get(), sql.c_str(), -1, &stmt, nullptr) != SQLITE_OK) {
    ADD_FAILURE() << sqlite3_errmsg(connection.get());
    return out;
  }
  while (sqlite3_step(stmt) == SQLITE_ROW) {
    std::string row;
    for (int i = 0; i < sqlite3_column_count(stmt); ++i) {
      const unsigned char* text = sqlite3_column_text(stmt, i);
      row += (i ? "|" : "") + (text ? std::string(reinterpret_cast<const char*>(text)) : "<null>");
    }
    out.push_back(row);
  }
  sqlite3_finalize(stmt);
  return out;
}

// A machine of its own: data, settings, temporary and program folders in a
// fresh directory, and the demo databases as the README's command makes them.
class ProgramTest : public ::testing::Test {
 protected:
  void SetUp() override {
    root_ = fs::temp_directory_path() / ("zz-program-" + std::to_string(::getpid()));
    fs::remove_all(root_);
    for (const char* sub : {"data", "home", "config", "share", "tmp", "programa"}) fs::create_directories(root_ / sub);
    setenv("ZZ_DATA_DIR", (root_ / "data").c_str(), 1);
    setenv("HOME", (root_ / "home").c_str(), 1);
    setenv("XDG_CONFIG_HOME", (root_ / "config").c_str(), 1);
    setenv("XDG_DATA_HOME", (root_ / "share").c_str(), 1);
    setenv("TEMP", (root_ / "tmp").c_str(), 1);
    setenv("TMP", (root_ / "tmp").c_str(), 1);
    dbadmin::DemoOptions options;
    options.notes = 40;
    dbadmin::CreateDemoDatabases(root_ / "data", "gestion", options, false);
    // The program folder as installed: the skin the window loads.
    fs::copy(fs::path(ZZ_SOURCE_DIR) / "src/app/Styles", root_ / "programa" / "Styles", fs::copy_options::recursive);
    vb::App().Path = (root_ / "programa").string();
    vb::App().EXEName = "zivizare";
    vb::SetCommand(" ; @server=; @dbname= gestion ; @usuario= demo ; @Password= demo ; "
                   "@ParametroAdicional=; zozi@ ; @UsuarioLogeado = demo; @Caja=1;");
    ui::ResetProgramEnded();
  }
  void TearDown() override {
    vb::SetCommand("");
    ui::detail::ForgetAllForms();
    ui::ResetProgramEnded();
    fs::remove_all(root_);
  }
  fs::path database() const { return root_ / "data" / "gestion.sqlite"; }

  fs::path root_;
};

TEST_F(ProgramTest, ListsBlocksAndOpensOrderNotesAndRecordsTheExit) {
  const std::string blockMarker = "_BLOQUEAR_NP_CpteOrigen_";
  std::string id, blockLink, documentLink;
  ui::qt::QtBackend backend;
  auto window = ui::DefaultInstancePtr<blocking::FrmBloqueoOC>();
  probe::Dialog question, comment;
  bool listed = false, blockShown = false, detailShown = false;
  std::string labelBefore, labelAfter;

  // The progress window shows while the session starts.
  bool progressShown = false;
  std::function<void()> watchProgress = [&] {
    for (ui::Form* f : ui::Forms())
      if (f->Name() == "Lbf_CtrlDisplay" && probe::StateOf(*f).visible) {
        progressShown = probe::SaveScreenshot(*f, shot("progress_window"));
        return;
      }
    if (!window->Visible()) probe::Later(2, watchProgress);
  };
  probe::Later(0, watchProgress);

  probe::WhenShown(*window, [&] {
    blocking::FrmBloqueoOC& w = *window;
    EXPECT_TRUE(probe::StateOf(w).maximized);
    probe::ProcessEvents(50);
    EXPECT_TRUE(probe::SaveScreenshot(w, shot("start_window")));

    // F9 lists the notes of the period in the browser.
    probe::PressKeys(w, "F9");
    listed = probe::BrowserText(w.wbExplorer).find("Bloqueo de Notas de Pedido") != std::string::npos;
    // The first open note of the list, as the user picks it.
    for (const auto& [href, text] : probe::Links(w.wbExplorer))
      if (href.rfind(blockMarker, 0) == 0 && text == "NO") {
        blockLink = href;
        id = href.substr(blockMarker.size(), 13);
        documentLink = "_TCorigen_NP_CpteOrigen_" + id;
        break;
      }
    labelBefore = probe::LinkText(w.wbExplorer, blockLink);
    EXPECT_TRUE(probe::SaveScreenshot(w, shot("order_note_list")));

    // A block link asks for confirmation and a comment, then blocks the note.
    probe::WhenDialogOpens([&] {
      question = probe::ActiveDialog();
      probe::SaveDialogScreenshot(shot("block_question"));
      probe::WhenDialogOpens([&] {
        comment = probe::ActiveDialog();
        probe::SetDialogText("Bloqueo de prueba");
        probe::SaveDialogScreenshot(shot("block_comment"));
        probe::PressDialogButton("Aceptar");
      });
      probe::PressDialogButton("Sí");
    });
    blockShown = probe::ClickLink(w.wbExplorer, blockLink);
    labelAfter = probe::LinkText(w.wbExplorer, blockLink);
    EXPECT_TRUE(probe::SaveScreenshot(w, shot("order_note_list_blocked")));

    // A document link opens the detail window.
    detailShown = probe::ClickLink(w.wbExplorer, documentLink);
    probe::ProcessEvents();
    if (ui::HasDefaultInstance<blocking::FrmBloqueoCBTEDetalle>()) {
      auto& detail = ui::DefaultInstance<blocking::FrmBloqueoCBTEDetalle>();
      EXPECT_TRUE(probe::StateOf(detail).visible);
      EXPECT_TRUE(probe::SaveScreenshot(detail, shot("document_detail")));
    } else {
      ADD_FAILURE() << "the detail window did not open";
    }

    // Escape in the main window ends the program.
    probe::PressKeys(w, "Esc");
  });
  const ui::qt::RunResult result = backend.Run(*window);

  EXPECT_TRUE(result.shown);
  EXPECT_TRUE(result.ended);
  EXPECT_TRUE(progressShown);
  EXPECT_TRUE(listed);
  ASSERT_EQ(id.size(), 13u) << "no open note in the list";
  EXPECT_EQ(blockLink, blockMarker + id + "@0");
  EXPECT_EQ(labelBefore, "NO");
  EXPECT_TRUE(blockShown);
  EXPECT_EQ(question.kind, "MessageBox");
  EXPECT_EQ(question.title, "ATENCIÓN");
  EXPECT_EQ(comment.kind, "InputBox");
  EXPECT_EQ(rows(database(), "SELECT BLOQUEADA FROM V_MV_CPTE WHERE TC = 'NP' AND IDCOMPROBANTE = '" + id + "'"),
            std::vector<std::string>{"1"});
  EXPECT_EQ(labelAfter, "SI");
  EXPECT_TRUE(detailShown);
  // The session's latest access-log row (the detail window wrote one too) has
  // its exit time.
  EXPECT_EQ(rows(database(), "SELECT COUNT(*), SUM(EGRESO IS NOT NULL) FROM Control_Acceso"),
            std::vector<std::string>{"2|1"});
  EXPECT_EQ(rows(database(), "SELECT EGRESO IS NOT NULL FROM Control_Acceso ORDER BY ID DESC LIMIT 1"),
            std::vector<std::string>{"1"});
  window.reset();
}

}  // namespace
