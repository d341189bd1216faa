/*
 * Checks the file helpers against a fresh temporary folder for each test. The cases cover
 * Windows-1252 text files with CRLF line ends, fixed-length record files addressed by number,
 * folder and file operations that accept '\' separators, the runtime error numbers raised for
 * missing paths and refused access, and Environ. The fixture creates the folder in SetUp and
 * removes it, whatever the test did to its permissions, in TearDown.
 */
#include "platform/vb/files.h"

#include <gtest/gtest.h>
#include <sys/stat.h>
#include <unistd.h>

#include <cstdlib>
#include <filesystem>
#include <functional>

#include "platform/vb/error.h"

namespace {

namespace fs = std::filesystem;

int errorOf(const std::function<void()>& fn) {
  try {
    fn();
  } catch (const vb::Error& e) {
    return e.Number();
  }
  return 0;
}

class Files : public ::testing::Test {
 protected:
  void SetUp() override {
    std::string pattern = (fs::temp_directory_path() / "vbfilesXXXXXX").string();
    // mkdtemp rewrites the XXXXXX in place, so it needs the string's writable buffer, which then
    // holds the created folder's path.
    ASSERT_NE(mkdtemp(pattern.data()), nullptr);
    dir_ = pattern;
  }
  void TearDown() override {
    std::error_code ec;
    // Owner permissions are added back first because one test makes the folder read-only, which
    // would stop remove_all from deleting its contents. The error_code overloads keep teardown
    // from throwing.
    fs::permissions(dir_, fs::perms::owner_all, fs::perm_options::add, ec);
    fs::remove_all(dir_, ec);
  }
  std::string path(const std::string& name) const { return dir_ + "/" + name; }

  std::string dir_;
};

TEST_F(Files, TextFileIsWindows1252WithCrLf) {
  {
    vb::TextFileWriter out(path("a.txt"));
    out.WriteLine("Código");
    out.Write("€ ");
    out.WriteLine("ñ→");
  }
  // WriteLine adds CRLF and Write adds nothing, and the arrow has no Windows-1252 byte, so it
  // becomes '?'. That makes 8 + 6 = 14 bytes, and the appended "fin\r\n" brings the file to 19.
  EXPECT_EQ(vb::ReadAllBytes(path("a.txt")),
            "C\xF3"
            "digo\r\n\x80 \xF1?\r\n");

  vb::TextFileWriter more(path("a.txt"), vb::TextFileWriter::Mode::Append);
  more.WriteLine("fin");
  more.Close();
  EXPECT_EQ(vb::FileLen(path("a.txt")), 19);
  // Writing after Close raises BadFileName.
  EXPECT_EQ(errorOf([&] { more.WriteLine("x"); }), vb::err::BadFileName);

  // Opening without Append truncates the existing file to zero bytes.
  vb::TextFileWriter fresh(path("a.txt"));
  fresh.Close();
  EXPECT_EQ(vb::FileLen(path("a.txt")), 0);
}

TEST_F(Files, TextFileReaderSplitsEveryLineEnd) {
  // CRLF, a lone LF and a lone CR each end a line, so "c\r\r" yields "c" and then an empty line.
  // The final CRLF does not add an empty last line. Reading at the end raises InputPastEnd.
  vb::WriteAllBytes(path("in.txt"), "A\xF1o\r\nb\nc\r\rd\r\n");
  vb::TextFileReader in(path("in.txt"));
  std::vector<std::string> lines;
  while (!in.AtEnd()) lines.push_back(in.ReadLine());
  EXPECT_EQ(lines, (std::vector<std::string>{"Año", "b", "c", "", "d"}));
  EXPECT_EQ(errorOf([&] { in.ReadLine(); }), vb::err::InputPastEnd);

  vb::WriteAllBytes(path("last.txt"), "x\r\ny");
  vb::TextFileReader last(path("last.txt"));
  EXPECT_EQ(last.ReadLine(), "x");
  EXPECT_EQ(last.ReadLine(), "y");
  EXPECT_TRUE(last.AtEnd());
}

TEST_F(Files, RecordsRoundTripByNumber) {
  std::string record;
  // 7 and 256 share no factor, so 7i mod 256 runs through 256 distinct bytes, NUL included.
  for (int i = 0; i < 281; ++i) record.push_back(static_cast<char>((i * 7) % 256));
  {
    // Records are numbered from 1. Put pads a short value with spaces to the record length (276
    // spaces after "short") and cuts a long one to 281 bytes.
    vb::RecordFile file(path("form.PRM"), 281);
    EXPECT_EQ(file.RecordCount(), 0);
    file.Put(1, record);
    file.Put(2, "short");
    file.Put(3, std::string(300, 'z'));
    EXPECT_EQ(file.RecordCount(), 3);
  }
  EXPECT_EQ(vb::FileLen(path("form.PRM")), 3 * 281);

  vb::RecordFile file(path("form.PRM"), 281);
  EXPECT_EQ(file.Get(1), record);
  EXPECT_EQ(file.Get(2), "short" + std::string(276, ' '));
  EXPECT_EQ(file.Get(3), std::string(281, 'z'));
  // Reading past the last record gives an empty string, while record 0 raises 63.
  EXPECT_EQ(file.Get(4), "");
  file.Put(2, "again");  // rewriting in the middle keeps the others
  EXPECT_EQ(file.Get(2).substr(0, 6), "again ");
  EXPECT_EQ(file.Get(3), std::string(281, 'z'));
  EXPECT_EQ(errorOf([&] { file.Get(0); }), 63);
}

TEST_F(Files, PartialLastRecordIsIgnored) {
  // 14 bytes at record length 10 hold one whole record, and the 4-byte tail is neither counted nor
  // read.
  vb::WriteAllBytes(path("c.cfg"), std::string(10, 'a') + std::string(4, 'b'));
  vb::RecordFile file(path("c.cfg"), 10);
  EXPECT_EQ(file.RecordCount(), 1);
  EXPECT_EQ(file.Get(1), std::string(10, 'a'));
  EXPECT_EQ(file.Get(2), "");
}

TEST_F(Files, ReadOnlyRecordFileReadsButRefusesPut) {
  // Permission bits do not stop root, so the check would not hold there. Put on a read-only file
  // raises 75.
  if (geteuid() == 0) GTEST_SKIP() << "permissions do not bind root";
  vb::WriteAllBytes(path("ro.cfg"), "abcd");
  fs::permissions(path("ro.cfg"), fs::perms::owner_read);
  vb::RecordFile file(path("ro.cfg"), 4);
  EXPECT_EQ(file.Get(1), "abcd");
  EXPECT_EQ(errorOf([&] { file.Put(1, "x"); }), 75);
}

TEST_F(Files, FolderAndFileOperations) {
  // MkDir creates missing parents, and making a folder that already exists raises 75.
  vb::MkDir(path("x\\y/z"));  // parents too, "\" as separator
  EXPECT_TRUE(vb::FolderExists(path("x/y/z")));
  EXPECT_FALSE(vb::FileExists(path("x/y/z")));
  EXPECT_EQ(errorOf([&] { vb::MkDir(path("x/y")); }), 75);

  // '\' works as a separator for file paths too, and the NUL and 0xFF bytes pass through
  // unchanged.
  vb::WriteAllBytes(path("x\\f.bin"), std::string("\0\xFF", 2));
  EXPECT_TRUE(vb::FileExists(path("x/f.bin")));
  vb::FileCopy(path("x/f.bin"), path("x/y/g.bin"));
  EXPECT_EQ(vb::ReadAllBytes(path("x/y/g.bin")), std::string("\0\xFF", 2));
  vb::Kill(path("x/f.bin"));
  EXPECT_FALSE(vb::FileExists(path("x/f.bin")));
  EXPECT_EQ(vb::NormalizePath("C:\\a\\b.txt"), "C:/a/b.txt");
}

TEST_F(Files, MissingFilesAndFoldersRaiseTheRuntimeNumbers) {
  // A missing file, and Kill of a folder, raise FileNotFound. A missing parent folder raises
  // PathNotFound, opening a folder as a text file raises 75, and a folder without write permission
  // raises PermissionDenied.
  const std::vector<std::pair<const char*, std::function<void()>>> cases = {
      {"Kill missing file", [&] { vb::Kill(path("none.txt")); }},
      {"FileLen missing file", [&] { vb::FileLen(path("none.txt")); }},
      {"FileCopy missing source", [&] { vb::FileCopy(path("none"), path("b")); }},
      {"reading a missing file", [&] { vb::TextFileReader r(path("none.txt")); }},
      {"Kill of a folder", [&] { vb::Kill(dir_); }},
  };
  for (const auto& [name, fn] : cases) {
    SCOPED_TRACE(name);
    EXPECT_EQ(errorOf(fn), vb::err::FileNotFound);
  }
  EXPECT_EQ(errorOf([&] { vb::TextFileWriter w(path("no/dir/a.txt")); }), vb::err::PathNotFound);
  EXPECT_EQ(errorOf([&] { vb::Kill(path("no/dir/a.txt")); }), vb::err::PathNotFound);
  EXPECT_EQ(errorOf([&] { vb::RecordFile r(path("no/a.cfg"), 10); }), vb::err::PathNotFound);
  EXPECT_EQ(errorOf([&] { vb::TextFileWriter w(dir_); }), 75);

  if (geteuid() != 0) {
    fs::permissions(dir_, fs::perms::owner_read | fs::perms::owner_exec);
    EXPECT_EQ(errorOf([&] { vb::TextFileWriter w(path("locked.txt")); }),
              vb::err::PermissionDenied);
  }
}

TEST_F(Files, RandomOpenCreatesAMissingFile) {
  // Opening a missing record file creates it empty.
  vb::RecordFile file(path("new.cfg"), 910);
  EXPECT_TRUE(vb::FileExists(path("new.cfg")));
  EXPECT_EQ(file.Get(1), "");
}

TEST(Environment, EnvironReadsVariables) {
  // The third argument to setenv overwrites any earlier value. An unset variable reads as "".
  setenv("VB_TEST_VAR", "valor ñ", 1);
  unsetenv("VB_TEST_UNSET");
  EXPECT_EQ(vb::Environ("VB_TEST_VAR"), "valor ñ");
  EXPECT_EQ(vb::Environ("VB_TEST_UNSET"), "");
}

}  // namespace
