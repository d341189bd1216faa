/*
 * Table-driven tests of clsUtil's text helpers: padding and fitting to a width, removing and
 * replacing text, normalising and cleaning, lists, emptiness, word counts and folder and file name
 * handling. Each TextCase holds a call on one shared const clsUtil and the exact string it should
 * return. RunCases runs every case under SCOPED_TRACE with its name, so a failure names the case
 * that broke.
 */
#include <gtest/gtest.h>

#include <functional>
#include <string>
#include <vector>

#include "platform/components/clsUtil.h"
#include "platform/vb/regional.h"

namespace {

using components::clsUtil;

struct TextCase {
  const char* name;
  // The call gets the clsUtil by const reference, so only its const methods can be used here.
  std::function<std::string(const clsUtil&)> call;
  std::string expected;
};

// A single const clsUtil is shared by all cases, so none of these helpers may depend on state left
// behind by an earlier call.
void RunCases(const std::vector<TextCase>& cases) {
  const clsUtil util;
  for (const auto& c : cases) {
    SCOPED_TRACE(c.name);
    EXPECT_EQ(c.call(util), c.expected);
  }
}

// The cases expect plain digits to be right-aligned and anything else, a minus sign included, to
// be left-aligned; text at or beyond the width comes back unchanged.
TEST(UtilFill, FillsToTheWidthBySideOfTheText) {
  RunCases({
      {"digits right-aligned", [](auto& u) { return u.RellenaEspacios("1", 4); }, "   1"},
      {"kind left-aligned", [](auto& u) { return u.RellenaEspacios("NP", 4); }, "NP  "},
      {"letter left-aligned", [](auto& u) { return u.RellenaEspacios("A", 4); }, "A   "},
      {"longer unchanged", [](auto& u) { return u.RellenaEspacios("ELDELGRID", 4); }, "ELDELGRID"},
      {"exact width unchanged", [](auto& u) { return u.RellenaEspacios("NCCP", 4); }, "NCCP"},
      {"mixed code left-aligned", [](auto& u) { return u.RellenaEspacios("A12", 25); },
       "A12" + std::string(22, ' ')},
      {"article number right-aligned", [](auto& u) { return u.RellenaEspacios("1234", 25); },
       std::string(21, ' ') + "1234"},
      {"negative number is not digits", [](auto& u) { return u.RellenaEspacios("-1", 4); }, "-1  "},
      {"default width is 4", [](auto& u) { return u.RellenaEspacios("FC"); }, "FC  "},
      {"width counts characters", [](auto& u) { return u.RellenaEspacios("Ñá", 4); }, "Ñá  "},
      {"zeros", [](auto& u) { return u.RellenaCeros("5", 4); }, "0005"},
      {"zeros before an amount", [](auto& u) { return u.RellenaCeros("12,50", 7); }, "0012,50"},
      {"zeros on a longer text", [](auto& u) { return u.RellenaCeros("123456789", 8); }, "123456789"},
      {"fit short", [](auto& u) { return u.AjustaTexto("abc", 5); }, "abc  "},
      {"fit long", [](auto& u) { return u.AjustaTexto("abcdef", 4); }, "abcd"},
      {"fit accents", [](auto& u) { return u.AjustaTexto("niño", 5); }, "niño "},
      {"fit zero", [](auto& u) { return u.AjustaTexto("abc", 0); }, ""},
  });
}

// The NUL is built as a one-character string because a literal would end the text at that byte.
TEST(UtilText, RemovesReplacesAndCleans) {
  const std::string nul(1, '\0');
  RunCases({
      {"remove one mark", [](auto& u) { return u.QuitaTexto("A|B|C", "|"); }, "ABC"},
      {"remove three marks",
       [nul](auto& u) { return u.QuitaTexto("L1|L2\xC3\xBF" + nul + "X", "|", "\xC3\xBF", nul); },
       "L1L2X"},
      {"remove line feeds", [](auto& u) { return u.QuitaTexto("a\nb", "\n"); }, "ab"},
      {"remove nothing", [](auto& u) { return u.QuitaTexto("abc", ""); }, "abc"},
      {"replace character", [](auto& u) { return u.ReemplazaCaracter("O'Brien", "'", ""); }, "OBrien"},
      {"replace text", [](auto& u) { return u.ReemplazaTexto("a-b-c", "-", " / "); }, "a / b / c"},
      {"replace empty find", [](auto& u) { return u.ReemplazaTexto("abc", "", "x"); }, "abc"},
      {"normalise prepared literal", [](auto& u) { return u.NormalizaTexto("'  OC'"); }, "OC"},
      {"normalise line breaks", [](auto& u) { return u.NormalizaTexto("L1\r\nL2\tL3"); }, "L1 L2 L3"},
      {"normalise markers", [nul](auto& u) { return u.NormalizaTexto(nul + "\xC3\xBF "); }, ""},
      {"clean keeps apostrophes and blanks",
       [nul](auto& u) { return u.LimpiaTexto(" D'Alba\r\n" + nul); }, " D'Alba "},
      {"fixed field text", [nul](auto& u) { return u.ValorATexto(std::string("AB  ") + nul + nul); },
       "AB"},
      {"fixed field keeps leading blanks", [](auto& u) { return u.ValorATexto("  AB  "); }, "  AB"},
  });
}

// EstaEnLista sets the optional found flag to the same answer it returns.
TEST(UtilText, ListsEmptinessAndWords) {
  const clsUtil util;
  const std::vector<std::string> kinds = {"FC", "TK", "TKFC"};
  bool found = false;
  EXPECT_TRUE(util.EstaEnLista("TKFC", kinds, found));
  EXPECT_TRUE(found);
  // The match is exact: different letter case or trailing blanks count as not in the list.
  EXPECT_FALSE(util.EstaEnLista("fc", kinds, found));
  EXPECT_FALSE(found);
  EXPECT_FALSE(util.EstaEnLista("FC  ", kinds));

  EXPECT_TRUE(util.EstaVacio(vb::Null{}));
  EXPECT_TRUE(util.EstaVacio(vb::Variant()));
  // Text made only of blanks, tabs and line breaks counts as empty, but the text "0" and the
  // number 0 do not.
  EXPECT_TRUE(util.EstaVacio(" \t\r\n"));
  EXPECT_FALSE(util.EstaVacio("0"));
  EXPECT_FALSE(util.EstaVacio(0));

  int32_t count = -1;
  EXPECT_EQ(util.CuentaPalabras("LEN"), 1);
  // Runs of blanks and tabs separate words, so the leading and trailing blanks add nothing:
  // Select, TOP, 1, *, from and T make 6.
  EXPECT_EQ(util.CuentaPalabras("  Select TOP 1 *\tfrom  T ", count), 6);
  EXPECT_EQ(count, 6);
  EXPECT_EQ(util.CuentaPalabras("   "), 0);
}

TEST(UtilPaths, EndsFoldersWithOneSlashAndSplitsFileNames) {
  RunCases({
      {"adds", [](auto& u) { return u.AgregaBarra("/opt/zz"); }, "/opt/zz/"},
      {"keeps one", [](auto& u) { return u.AgregaBarra("/opt/zz/"); }, "/opt/zz/"},
      {"collapses many", [](auto& u) { return u.AgregaBarra("/opt/zz//"); }, "/opt/zz/"},
      {"backslash counts", [](auto& u) { return u.AgregaBarra("C:\\datos\\"); }, "C:\\datos/"},
      {"root", [](auto& u) { return u.AgregaBarra("/"); }, "/"},
      {"empty stays empty", [](auto& u) { return u.AgregaBarra(""); }, ""},
  });

  const clsUtil util;
  std::string folder, name, extension, file;
  // The last dot splits the name from the extension, so "12.Frente" keeps its first dot, and
  // backslashes in the folder become slashes.
  util.InfoArchivo("fotos\\art\\12.Frente.JPG", folder, name, extension, file);
  EXPECT_EQ(folder, "fotos/art/");
  EXPECT_EQ(name, "12.Frente");
  EXPECT_EQ(extension, "JPG");
  EXPECT_EQ(file, "12.Frente.JPG");
  util.InfoArchivo("/tmp/LEEME", folder, name, extension, file);
  EXPECT_EQ(extension, "");
  EXPECT_EQ(name, "LEEME");
}

}  // namespace
