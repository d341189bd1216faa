/*
 * Tests the INI reader and writer behind clsConfiguracion against files in a temporary
 * configuration folder that the TempFolders fixture sets up. LeeValor and GrabaValor take a file
 * name, a section, a key and either a default or a value. The cases fix the expected behaviour:
 * names match in any letter case, text is kept as Windows-1252 bytes with CR LF line ends, and a
 * write rewrites only the line it touches. Each test writes its own starting bytes with WriteBytes
 * and compares the whole file with ReadBytes, so one stray byte fails it.
 */
#include <gtest/gtest.h>
#include <sys/stat.h>

#include <filesystem>
#include <fstream>
#include <sstream>
#include <string>

#include "platform/components/clsConfiguracion.h"
#include "platform/components/shared_instances.h"
#include "platform/vb/error.h"
#include "temp_folders.h"

namespace {

using components::clsConfiguracion;

// Reads the whole file as raw bytes so CR LF and Windows-1252 bytes reach the comparison
// unchanged; a missing file gives "".
std::string ReadBytes(const std::string& path) {
  std::ifstream in(path, std::ios::binary);
  std::stringstream ss;
  ss << in.rdbuf();
  return ss.str();
}

// Creates the parent folders first because the fixture's configuration folder does not exist until
// something is written to it.
void WriteBytes(const std::string& path, const std::string& bytes) {
  std::filesystem::create_directories(std::filesystem::path(path).parent_path());
  std::ofstream(path, std::ios::binary) << bytes;
}

// Written on a Windows station: Windows-1252 ("\xF1" is "ñ"), CR LF, a comment,
// a section name with blanks, backslashes in a path, a last line without end.
const std::string kWindowsIni =
    "; estaciones\r\n"
    "[CAJA1|MART\xCDN]\r\n"
    "FlatToolbars=0\r\n"
    "\r\n"
    "[CAJA1|MART\xCDN BaseDeDatos]\r\n"
    "Servidor = SRV\\SQL2019\r\n"
    "DbName=Compa\xF1ia\r\n"
    "Reportes=\"C:\\Archivos de programa\\Rep\\\"\r\n"
    "\r\n"
    "[Otra Seccion]\r\n"
    "Clave=valor";

class Settings : public components_test::TempFolders {
 protected:
  // Every test works on this one file name; the cases below look it up in lower case too.
  std::string IniPath() const { return ConfigDir() + "/KD220VX.INI"; }
};

TEST_F(Settings, ReadsAWindowsFileExactly) {
  WriteBytes(IniPath(), kWindowsIni);
  clsConfiguracion settings;
  // The caller's UTF-8 section name has to match the Windows-1252 bytes of the file's section
  // header, with the letter case ignored.
  const std::string section = "caja1|martín basededatos";  // any letter case
  EXPECT_EQ(settings.LeeValor("KD220VX.INI", section, "servidor", "x"), "SRV\\SQL2019");
  EXPECT_EQ(settings.LeeValor("KD220VX.INI", section, "DbName", "x"), "Compañia");
  // The surrounding double quotes are stripped, and the trailing backslash inside them stays part
  // of the value.
  EXPECT_EQ(settings.LeeValor("KD220VX.INI", section, "Reportes", "x"),
            "C:\\Archivos de programa\\Rep\\");
  EXPECT_EQ(settings.LeeValor("kd220vx.ini", "Otra Seccion", "Clave", "x"), "valor");
  // The section exists but has no such key, so the default comes back.
  EXPECT_EQ(settings.LeeValor("KD220VX.INI", "CAJA1|MARTÍN", "Styles", "4"), "4");
  EXPECT_EQ(settings.LeeValor("KD220VX.INI", "Nada", "FlatToolbars", "1"), "1");
  // A file that does not exist also gives the default and is not created.
  EXPECT_EQ(settings.LeeValor("NoExiste.ini", "S", "K", "def"), "def");
  // A folder written with the name (as a Windows program would) is not used.
  EXPECT_EQ(settings.LeeValor("C:\\Windows\\kd220vx.ini", "Otra Seccion", "Clave", "x"), "valor");
  // Only the last part of the path is kept and ".ini" is added, so "/etc/Balvoro" resolves to
  // Balvoro.ini in the configuration folder.
  EXPECT_EQ(settings.RutaArchivo("/etc/Balvoro"), ConfigDir() + "/Balvoro.ini");
}

TEST_F(Settings, AWriteChangesOnlyItsLine) {
  struct Case {
    const char* name;
    std::string section, key, value;
    std::string expected;  // the whole file afterwards
  };
  // The pieces rebuild kWindowsIni byte for byte, so each expected file differs from the original
  // only where the case says it should.
  const std::string head = "; estaciones\r\n[CAJA1|MART\xCDN]\r\nFlatToolbars=0\r\n\r\n";
  const std::string db = "[CAJA1|MART\xCDN BaseDeDatos]\r\n";
  const std::string server = "Servidor = SRV\\SQL2019\r\n";
  const std::string others = "DbName=Compa\xF1ia\r\nReportes=\"C:\\Archivos de programa\\Rep\\\"\r\n";
  const std::string dbKeys = server + others;
  const std::vector<Case> cases = {
      {"existing key, other case, keeps spelling and blanks", "caja1|martín basededatos",
       "SERVIDOR", "NUEVO\\SRV", head + db + "Servidor = NUEVO\\SRV\r\n" + others +
                                     "\r\n[Otra Seccion]\r\nClave=valor"},
      {"new key after the section's last line", "CAJA1|MARTÍN BaseDeDatos", "Usuario", "año",
       head + db + dbKeys + "Usuario=a\xF1o\r\n\r\n[Otra Seccion]\r\nClave=valor"},
      {"new key in the last section, which had no line end", "otra seccion", "Nueva", "1",
       head + db + dbKeys + "\r\n[Otra Seccion]\r\nClave=valor\r\nNueva=1\r\n"},
      {"new section at the end", "Skin|USUARIO", "Styles", "4",
       head + db + dbKeys + "\r\n[Otra Seccion]\r\nClave=valor\r\n[Skin|USUARIO]\r\nStyles=4\r\n"},
  };
  // The file is rewritten for every case, so no write carries over into the next one.
  for (const auto& c : cases) {
    SCOPED_TRACE(c.name);
    WriteBytes(IniPath(), kWindowsIni);
    clsConfiguracion settings;
    // The file is named in lower case and the read back uses upper case, so the lookup by name
    // ignores case in both directions.
    settings.GrabaValor("kd220vx.ini", c.section, c.key, c.value);
    EXPECT_EQ(ReadBytes(IniPath()), c.expected);
    EXPECT_EQ(settings.LeeValor("KD220VX.INI", c.section, c.key, "?"), c.value);
  }
}

// Nothing is written before the first GrabaValor, so that call has to create both the folder and
// Balvoro.ini.
TEST_F(Settings, ApplicationStoresAreCreatedAndRoundTrip) {
  clsConfiguracion settings;
  settings.GrabaValor("Balvoro", "PROPIEDADES", "Settings", "9600,n,8,1");
  settings.GrabaValor("Balvoro", "PROPIEDADES", "Handshaking", " 0");
  // A new file gets one section and CR LF line ends, and the leading blank of " 0" is kept in the
  // value.
  EXPECT_EQ(ReadBytes(ConfigDir() + "/Balvoro.ini"),
            "[PROPIEDADES]\r\nSettings=9600,n,8,1\r\nHandshaking= 0\r\n");
  EXPECT_EQ(settings.LeeValor("Balvoro", "propiedades", "SETTINGS", ""), "9600,n,8,1");
  EXPECT_EQ(settings.LeeValor("Balvoro", "PROPIEDADES", "Echo", "Desactivado"), "Desactivado");

  struct stat st {};
  ASSERT_EQ(stat(ConfigDir().c_str(), &st), 0);
  // The mask 077 covers the group and other permission bits, and all of them must be clear.
  EXPECT_EQ(st.st_mode & 077, 0u) << "configuration folder must be owner-only";
}

// Each of the three calls puts a CR or an LF in a different argument: the value, the section or
// the key.
TEST_F(Settings, LineBreaksCannotWriteLinesOfTheirOwn) {
  WriteBytes(IniPath(), kWindowsIni);
  clsConfiguracion settings;
  for (const auto& [section, key, value] :
       std::vector<std::tuple<std::string, std::string, std::string>>{
           {"S", "K", "x\r\n[Admin]\r\nClave=1"}, {"S\n", "K", "x"}, {"S", "K\r", "x"}}) {
    try {
      settings.GrabaValor("KD220VX.INI", section, key, value);
      ADD_FAILURE() << "accepted a line break";
    } catch (const vb::Error& e) {
      EXPECT_EQ(e.Number(), vb::err::InvalidCall);
    }
  }
  // None of the refused calls may have touched the file, not even partly.
  EXPECT_EQ(ReadBytes(IniPath()), kWindowsIni);
}

}  // namespace
