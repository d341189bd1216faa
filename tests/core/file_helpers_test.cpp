/*
 * Tests the file helpers: resolving paths against App().Path, copying and checking files, building
 * a temporary file step by step, and storing a file's bytes in a binary field. GenTmp is driven by
 * a kind number: 1 opens, 2 appends a line, 3 closes and shows the file, and 4 closes and deletes
 * it. The file name is kept in the caller's string between calls. Showing a file runs the command
 * in ZIVIZARE_OPEN_COMMAND, which UseOpener points at a script that records the path it received.
 * FieldStorageTest works on the fixture's copied suite database through gDatos.
 */
#include <gtest/gtest.h>
#include <sys/stat.h>

#include <filesystem>
#include <string>
#include <vector>

#include "core/file_helpers.h"
#include "core/globals.h"
#include "core_fixture.h"
#include "platform/db/clsDatos.h"
#include "platform/ui/msgbox.h"
#include "platform/vb/app.h"
#include "platform/vb/files.h"

namespace {

class FileHelpersTest : public core_test::CoreFixture {
 protected:
  // App().Path is process-wide, so its old value is kept here and put back in TearDown.
  void SetUp() override {
    CoreFixture::SetUp();
    savedPath_ = vb::App().Path;
    vb::App().Path = "/opt/zz";
  }
  void TearDown() override {
    vb::App().Path = savedPath_;
    CoreFixture::TearDown();
  }

  // Files opened "with their program" go to a script that notes the path.
  std::string UseOpener() {
    // The script writes its first argument, with no newline, to a file named after its own path
    // ($0) plus ".seen".
    const std::string opener = Write("opener.sh", "#!/bin/sh\nprintf '%s' \"$1\" > \"$0.seen\"\n");
    // Owner read, write and execute, so the script can be run directly as the open command.
    chmod(opener.c_str(), 0700);
    env_.Set("ZIVIZARE_OPEN_COMMAND", opener);
    return opener + ".seen";
  }

  std::string Write(const std::string& name, const std::string& bytes) {
    const std::string path = Root() + "/" + name;
    vb::WriteAllBytes(path, bytes);
    return path;
  }

 private:
  std::string savedPath_;
};

struct PathCase {
  const char* name;
  std::string path;
  std::string full;
};

TEST_F(FileHelpersTest, MakesFullPathsUnderTheProgramFolder) {
  // A path of two characters gives an empty result. A drive, a leading double backslash or a
  // leading slash leaves a file path as given. Other files are appended to App().Path with their
  // backslashes kept. Folders end in exactly one '/': a trailing backslash becomes '/' and "//"
  // collapses to one.
  const std::vector<PathCase> cases = {
      {"two characters", "ab", ""},
      {"relative file", "datos.txt", "/opt/zz/datos.txt"},
      {"relative file in a subfolder", "Rep\\datos.txt", "/opt/zz/Rep\\datos.txt"},
      {"file with a drive", "C:\\x\\datos.txt", "C:\\x\\datos.txt"},
      {"file on the network", "\\\\srv\\s\\a.txt", "\\\\srv\\s\\a.txt"},
      {"file from the root", "/var/a.txt", "/var/a.txt"},
      {"relative folder", "Reportes", "/opt/zz/Reportes/"},
      {"relative folder with its separator", "Reportes\\", "/opt/zz/Reportes/"},
      {"absolute folder", "/var/reportes//", "/var/reportes/"},
  };
  for (const PathCase& c : cases) EXPECT_EQ(core::RutaAbsoluta(c.path), c.full) << c.name;
}

TEST_F(FileHelpersTest, CopiesFilesByteForByte) {
  std::string bytes;
  // The multiplier 7919 is odd, so i*7919 mod 256 runs through all 256 byte values, zero included.
  // Any byte lost or translated by the copy would therefore show in the comparison.
  for (int i = 0; i < 40000; ++i) bytes += static_cast<char>((i * 7919) % 256);
  const std::string source = Write("source.bin", bytes);
  const std::string copy = Root() + "/copy.bin";
  Write("copy.bin", std::string(50000, 'x'));  // a longer old destination is replaced

  EXPECT_TRUE(core::CopiaArchivo(source, copy));
  EXPECT_EQ(FileBytes(copy), bytes);
}

TEST_F(FileHelpersTest, CopiesAnEmptyFileAndRefusesWhatCannotBeCopied) {
  const std::string empty = Write("empty.bin", "");
  EXPECT_TRUE(core::CopiaArchivo(empty, Root() + "/empty-copy.bin"));
  EXPECT_TRUE(vb::FileExists(Root() + "/empty-copy.bin"));
  EXPECT_EQ(FileBytes(Root() + "/empty-copy.bin"), "");

  // A missing source returns false and leaves no destination behind. A destination folder that
  // does not exist also returns false.
  EXPECT_FALSE(core::CopiaArchivo(Root() + "/missing.bin", Root() + "/never.bin"));
  EXPECT_FALSE(vb::FileExists(Root() + "/never.bin"));
  EXPECT_FALSE(core::CopiaArchivo(empty, Root() + "/no-folder/copy.bin"));
}

TEST_F(FileHelpersTest, TellsWhetherAFileOpensForReading) {
  const std::string file = Write("a b.txt", "x");
  EXPECT_TRUE(core::ExisteArchivo(file));
  // ExisteArchivo takes the text literally, so quotes around the path make it fail.
  // ExisteArchivoSinComillas drops the quotes first. A folder opens for neither check.
  EXPECT_FALSE(core::ExisteArchivo("\"" + file + "\""));
  EXPECT_TRUE(core::ExisteArchivoSinComillas("\"" + file + "\""));
  EXPECT_FALSE(core::ExisteArchivo(Root()));
  EXPECT_FALSE(core::ExisteArchivoSinComillas(Root() + "/missing.txt"));
}

TEST_F(FileHelpersTest, SpreadsheetLinesEndInCrLfAndTheFileIsNamedByTheClock) {
  const std::string seen = UseOpener();
  std::string extension = "xls";
  std::string name;
  // With an empty name, kind 1 builds one from the TEMP folder, the clock's 14:07:09 as "140709"
  // and the extension. It also rewrites the extension variable with its leading dot.
  core::GenTmp(1, "Código\tImporte", extension, name);
  EXPECT_EQ(extension, ".xls");
  EXPECT_EQ(name, TmpDir() + "/140709.xls");
  core::GenTmp(2, "A1\t1,50", extension, name);
  std::string shown;
  core::GenTmp(3, "", extension, shown);
  // The opener runs as its own process. Waiting for it ensures the .seen file is complete before
  // it is read.
  core::gEntorno().EsperaProcesos();

  EXPECT_EQ(shown, name);
  EXPECT_EQ(FileBytes(seen), name);
  // Spreadsheet lines end in CR LF, and the accented letter is written as a single byte.
  EXPECT_EQ(FileBytes(name), "C\xF3" "digo\tImporte\r\nA1\t1,50\r\n");
}

TEST_F(FileHelpersTest, KindFourClosesAndDeletesTheFile) {
  std::string extension = "txt";
  std::string name;
  core::GenTmp(1, "uno", extension, name);
  std::string deleted;
  core::GenTmp(4, "", extension, deleted);
  // Kind 4 hands back the name of the file it deleted.
  EXPECT_EQ(deleted, name);
  EXPECT_FALSE(vb::FileExists(name));
}

TEST_F(FileHelpersTest, OtherLinesEndInCrCrLfInTheAnsiCodePage) {
  std::string extension = ".htm";
  std::string name = Root() + "/cuerpo";  // used as given, without an extension
  // A first line made only of spaces is not written. A later empty line, as the expected bytes
  // show, still gets its ending.
  core::GenTmp(1, "   ", extension, name);
  core::GenTmp(2, "<p>Año</p>", extension, name);
  core::GenTmp(2, "", extension, name);
  core::GenTmp(0, "", extension, name);  // any other kind does nothing

  EXPECT_EQ(name, Root() + "/cuerpo");
  const std::string seen = UseOpener();
  core::GenTmp(3, "", extension, name);
  core::gEntorno().EsperaProcesos();

  // With a non-spreadsheet extension every line ends in CR CR LF.
  EXPECT_EQ(FileBytes(name), "<p>A\xF1o</p>\r\r\n\r\r\n");
  EXPECT_EQ(FileBytes(seen), name);
}

TEST_F(FileHelpersTest, WithoutTempTheWorkFolderIsUsed) {
  // Only TEMP is unset. TMP still points at the temporary folder, yet the file goes to the work
  // folder.
  env_.Set("TEMP", std::nullopt);
  std::string extension = "txt";
  std::string name;
  core::GenTmp(1, "uno", extension, name);
  core::GenTmp(4, "", extension, name);
  EXPECT_EQ(name, WorkDir() + "/140709.txt");
}

TEST_F(FileHelpersTest, WritingWithoutAnOpenFileEndsQuietlyAndLeavesTheName) {
  std::string extension = ".txt";
  std::string name = "unchanged";
  // Kind 2 with no file open returns without a prompt and leaves the caller's name untouched.
  core::GenTmp(2, "line", extension, name);
  EXPECT_EQ(name, "unchanged");
  EXPECT_TRUE(driver.Prompts().empty());
}

TEST_F(FileHelpersTest, AFolderThatCannotBeWrittenGoesToTheErrorReport) {
  env_.Set("TMP", Root() + "/missing-folder");
  // TMP names a missing folder, so opening fails. GenTmp reports this through the error box with
  // its own name in the title, and after the abort the name stays empty.
  driver.AnswerMsgBox(ui::vbAbort, "(76)");
  std::string extension = ".txt";
  std::string name;
  core::GenTmp(1, "line", extension, name);

  ASSERT_EQ(driver.Prompts().size(), 1u);
  EXPECT_NE(driver.Prompts()[0].Title.find("GenTmp"), std::string::npos);
  EXPECT_EQ(name, "");
}

// --- Files stored in binary fields -------------------------------------------

class FieldStorageTest : public core_test::CoreDbFixture {
 protected:
  // Stores the file through store in a new row of AUX_MV_CPTEQR and reads the
  // field back from the database.
  template <class Store>
  std::string StoreAndReadBack(const std::string& path, Store store) {
    db::Recordset rs;
    // A dynamic, optimistic recordset lets AddNew and Update write a row. The final DELETE empties
    // the table, so the next call's query on user 'u' again finds only its own row.
    core::gDatos().AbreRecordset("SELECT * FROM AUX_MV_CPTEQR WHERE Usuario = 'u'", rs, nullptr,
                                 db::adOpenDynamic, db::adLockOptimistic);
    rs.AddNew();
    rs.Fields("Usuario").SetValue(std::string("u"));
    store(rs.Fields("QR_AFIP"), path);
    rs.Update();
    rs.Close();
    core::gDatos().AbreRecordset("SELECT QR_AFIP FROM AUX_MV_CPTEQR WHERE Usuario = 'u'", rs);
    // Concat with an empty string turns the field's value into a std::string for a byte-for-byte
    // comparison.
    std::string stored = vb::Concat(rs.Fields("QR_AFIP").Value(), std::string());
    rs.Close();
    core::gDatos().EjecutaSQL("DELETE FROM AUX_MV_CPTEQR");
    return stored;
  }

  static std::string Bytes(size_t size) {
    std::string bytes;
    // Bytes follow (i*31+7) mod 256: 7, 38 and 69 for i = 0, 1 and 2.
    for (size_t i = 0; i < size; ++i) bytes += static_cast<char>((i * 31 + 7) % 256);
    return bytes;
  }
};

TEST_F(FieldStorageTest, TheFieldHoldsExactlyTheFilesBytes) {
  // Each size is stored both by the piecewise routine and by the whole-file routine, and each must
  // read back unchanged.
  for (size_t size : {size_t{2048}, size_t{2500}, size_t{700}}) {
    const std::string path = Root() + "/qr.png";
    vb::WriteAllBytes(path, Bytes(size));
    EXPECT_EQ(StoreAndReadBack(path, core::GrabaArchivoEnCampoPorPartes), Bytes(size)) << size;
    EXPECT_EQ(StoreAndReadBack(path, core::GrabaArchivoEnCampo), Bytes(size)) << size;
  }
}

TEST_F(FieldStorageTest, AMissingFileStoresNothingAndSaysNothing) {
  const std::string missing = Root() + "/missing.png";
  // A missing file leaves the field empty under both routines, and neither shows a prompt.
  EXPECT_EQ(StoreAndReadBack(missing, core::GrabaArchivoEnCampoPorPartes), "");
  EXPECT_EQ(StoreAndReadBack(missing, core::GrabaArchivoEnCampo), "");
  EXPECT_TRUE(driver.Prompts().empty());
}

}  // namespace
