#pragma once

#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "core/startup_fixture.h"
#include "platform/ui/form.h"
#include "platform/ui/web_browser.h"
#include "platform/vb/app.h"
#include "platform/vb/encoding.h"
#include "platform/vb/files.h"
#include "platform/vb/text.h"

namespace viewers_test {

// The program running and connected, as it is when a viewer opens: the
// suite's database with the company "Corralón Zivi SA", the program called
// "Pendrax", the headless backend, the clock at 05/03/2024.
class ViewersFixture : public core_test::StartupFixture {
 protected:
  void SetUp() override {
    StartupFixture::SetUp();
    vb::App().ProductName = "Pendrax";
    Connect(core::gDatos(), "SUITE");
    Exec(MainFile(),
         "INSERT INTO TA_CONFIGURACION (Grupo, Clave, Valor) VALUES ('DATOS', 'NOMBRE', 'Corralón Zivi SA')");
    savedFolders_ = ui::AllowedPageFolders();
  }

  void TearDown() override {
    ui::detail::ForgetAllForms();
    ui::SetAllowedPageFolders(savedFolders_);
    StartupFixture::TearDown();
  }

  std::string PageFile(const std::string& name) const { return WorkDir() + "/" + name; }

  // The expected bytes of a file from its text as a test writes it: UTF-8 and
  // "\n" line ends become Windows-1252 and CR LF.
  static std::string AnsiLines(const std::string& text) {
    return vb::Utf8ToCp1252(vb::Replace(text, "\n", "\r\n"));
  }
  static std::string Golden(const std::string& name) {
    return vb::ReadAllBytes(std::string(ZZ_SOURCE_DIR) + "/tests/viewers/golden/" + name);
  }
  // A page file read back as UTF-8 lines without their CR LF.
  static std::vector<std::string> Lines(const std::string& path) {
    std::vector<std::string> lines;
    if (!vb::FileExists(path)) return lines;
    vb::TextFileReader reader(path);
    while (!reader.AtEnd()) lines.push_back(reader.ReadLine());
    return lines;
  }

  // The head every viewer page begins with, for its title.
  static std::string Head(const std::string& title) {
    return "<HTML><HEAD><META NAME=\"\"; GENERATOR; \"\"; CONTENT = \"\"Pendrax\"\" > "
           "<META HTTP-EQUIV=\"\"Content-Type\"\"; CONTENT = \"\"; Text / html; Charset = iso - 8859 - 1; \"\" > "
           "<!-- Generado por Zerevur av Azizuredada - 05-03-2024--><TITLE> " +
           title +
           "</TITLE><LINK REL =\"stylesheet\" TYPE=\"text/css\" HREF=\"Style_ZiviZARE.css\" "
           "TITLE=\"Style\"></HEAD><BODY>";
  }

 private:
  std::vector<std::string> savedFolders_;
};

}  // namespace viewers_test
