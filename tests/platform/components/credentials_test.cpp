/*
 * Exercises the credential encoding of clsUtil together with storage through clsConfiguracion.
 * CodificaValor encodes with a key kept in credentials.key in the configuration folder with
 * owner-only permissions, and DecodificaValor reverses it, returning empty for anything it cannot
 * read back. The same input encodes differently each time, and a value encoded under one key does
 * not decode under another.
 */
#include <gtest/gtest.h>
#include <sys/stat.h>

#include <filesystem>
#include <fstream>
#include <sstream>
#include <string>

#include "platform/components/clsConfiguracion.h"
#include "platform/components/clsUtil.h"
#include "temp_folders.h"

namespace {

using components::clsConfiguracion;
using components::clsUtil;

class Credentials : public components_test::TempFolders {};

TEST_F(Credentials, AStoredCredentialRoundTripsAndIsNotKeptInClear) {
  clsUtil util;
  clsConfiguracion settings;
  // The separators and the non-ASCII letter check that the encoded text survives as an INI value.
  const std::string password = "Contraseña|con=signos";
  settings.GrabaValor("KD220VX.INI", "EQUIPO|USUARIOBaseDeDatos", "UserPassWord",
                      util.CodificaValor(password));

  const std::string stored =
      settings.LeeValor("KD220VX.INI", "EQUIPO|USUARIOBaseDeDatos", "UserPassWord", "");
  EXPECT_EQ(util.DecodificaValor(stored), password);

  std::ifstream in(ConfigDir() + "/KD220VX.INI", std::ios::binary);
  std::stringstream file;
  file << in.rdbuf();
  // Finding no trace of the password's leading part shows the plain text is not in the file.
  EXPECT_EQ(file.str().find("Contrase"), std::string::npos) << file.str();

  struct stat st {};
  ASSERT_EQ(stat((ConfigDir() + "/credentials.key").c_str(), &st), 0);
  // Only the owner may read or write the key file.
  EXPECT_EQ(st.st_mode & 0777, 0600u);
}

TEST_F(Credentials, EncodingsDifferButAllDecode) {
  clsUtil util;
  const std::string a = util.CodificaValor("marquel");
  const std::string b = util.CodificaValor("marquel");
  // Two encodings of one value differ, so encoding is not a fixed mapping.
  EXPECT_NE(a, b);
  EXPECT_EQ(util.DecodificaValor(a), "marquel");
  EXPECT_EQ(util.DecodificaValor(b), "marquel");
  EXPECT_EQ(util.DecodificaValor(util.CodificaValor("")), "");
}

TEST_F(Credentials, ValuesItDidNotProduceDecodeToEmpty) {
  clsUtil util;
  std::string good = util.CodificaValor("Tolmexa");
  std::string tampered = good;
  // Flips a character near the end between A and B so the value surely changes.
  tampered[tampered.size() - 3] = tampered[tampered.size() - 3] == 'A' ? 'B' : 'A';
  // Empty text, plain text, incomplete or malformed shapes, a value cut to 20 characters and the
  // altered one all decode to empty.
  for (const std::string& value : {std::string(""), std::string("Tolmexa"), std::string("zz1:"),
                                   std::string("zz1:!!!notbase64"), good.substr(0, 20), tampered}) {
    SCOPED_TRACE(value);
    EXPECT_EQ(util.DecodificaValor(value), "");
  }
}

TEST_F(Credentials, AnotherKeyCannotReadThem) {
  clsUtil util;
  const std::string stored = util.CodificaValor("secreto");
  std::filesystem::remove(ConfigDir() + "/credentials.key");
  EXPECT_EQ(util.DecodificaValor(stored), "");  // no key: nothing, and no key made
  EXPECT_FALSE(std::filesystem::exists(ConfigDir() + "/credentials.key"));
  util.CodificaValor("otro");  // makes a new key
  // The new key is not the one that encoded stored, so it still decodes to empty.
  EXPECT_EQ(util.DecodificaValor(stored), "");
}

}  // namespace
