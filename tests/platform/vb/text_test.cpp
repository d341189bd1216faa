/*
 * Checks the vb text functions on UTF-8 text: lengths, cuts and search positions count characters
 * rather than bytes, case folding covers Spanish and Latin-1 letters, and character codes follow
 * Windows-1252. Most tests run a table of cases under SCOPED_TRACE so that a failure names its
 * case. Argument errors are checked through errorOf, which turns a thrown vb::Error into its
 * number.
 */
#include "platform/vb/text.h"

#include <gtest/gtest.h>

#include <functional>

#include "platform/vb/error.h"

namespace {

using vb::CompareMethod;

// Runs fn and returns the number of the vb::Error it throws, or 0 when it returns normally. Any
// other exception type passes through and fails the test.
int errorOf(const std::function<void()>& fn) {
  try {
    fn();
  } catch (const vb::Error& e) {
    return e.Number();
  }
  return 0;
}

TEST(Text, LengthAndCuttingCountCharacters) {
  EXPECT_EQ(vb::Len("Año"), 3);
  EXPECT_EQ(vb::Len(""), 0);
  EXPECT_EQ(vb::Len("C\xF3"
                    "digo"),
            6);  // a stray Windows-1252 byte is one character
  // Left counts characters, so two characters of "Año nuevo" end after the two-byte ñ and never
  // split it. A count past the end gives back the whole text.
  EXPECT_EQ(vb::Left("Año nuevo", 2), "Añ");
  EXPECT_EQ(vb::Left("Año", 10), "Año");
  EXPECT_EQ(vb::Right("Peñón", 3), "ñón");
  EXPECT_EQ(vb::Right("Peñón", 9), "Peñón");
  // Mid is 1-based: start 3 in "Señor López" lands on ñ, and three characters give "ñor". A start
  // past the end, or a length of 0, gives empty text.
  EXPECT_EQ(vb::Mid("Señor López", 3, 3), "ñor");
  EXPECT_EQ(vb::Mid("Señor", 3), "ñor");
  EXPECT_EQ(vb::Mid("Señor", 9), "");
  EXPECT_EQ(vb::Mid("Señor", 5, 0), "");
  EXPECT_EQ(vb::Left("C\xF3"
                     "digo",
                     2),
            "C\xF3");  // cuts keep the original bytes
}

TEST(Text, InvalidArgumentsRaiseError5) {
  // Starts are 1-based, so 0 is out of range. Lengths, counts and limits may not be negative,
  // except Split's -1. Each call must fail with InvalidCall.
  const std::vector<std::pair<const char*, std::function<void()>>> cases = {
      {"Mid start 0", [] { vb::Mid("abc", 0); }},
      {"Mid negative length", [] { vb::Mid("abc", 1, -1); }},
      {"Left negative", [] { vb::Left("abc", -1); }},
      {"Right negative", [] { vb::Right("abc", -1); }},
      {"InStr start 0", [] { vb::InStr(0, "abc", "a"); }},
      {"InStrRev start 0", [] { vb::InStrRev("abc", "a", 0); }},
      {"Space negative", [] { vb::Space(-1); }},
      {"String of empty", [] { vb::String(3, ""); }},
      {"Chr 256", [] { vb::Chr(256); }},
      {"Asc of empty", [] { vb::Asc(""); }},
      {"Replace start 0", [] { vb::Replace("abc", "a", "b", 0); }},
      {"Split limit -2", [] { vb::Split("a b", " ", -2); }},
      {"Mid statement past the end",
       [] {
         // MidReplace needs a start inside the text: "abc" has three characters, so start 4 is
         // rejected even though it sits just past the end.
         std::string s = "abc";
         vb::MidReplace(s, 4, "x");
       }},
  };
  for (const auto& [name, fn] : cases) {
    SCOPED_TRACE(name);
    EXPECT_EQ(errorOf(fn), vb::err::InvalidCall);
  }
}

TEST(Text, CaseFoldsSpanishAndLatin1Letters) {
  EXPECT_EQ(vb::UCase("peña"), "PEÑA");
  // Upper-casing maps ÿ to Ÿ but leaves ß, × and ÷ as they are. Digits, punctuation and € pass
  // through unchanged.
  EXPECT_EQ(vb::UCase("áéíóúüñ çàèõøþ ÿ x×÷ß"), "ÁÉÍÓÚÜÑ ÇÀÈÕØÞ Ÿ X×÷ß");
  EXPECT_EQ(vb::LCase("ÁÉÍÓÚÜÑ ÇÀÈÕØÞ Ÿ X×÷"), "áéíóúüñ çàèõøþ ÿ x×÷");
  EXPECT_EQ(vb::UCase("a1-€"), "A1-€");
  // Case folding pairs ñ with Ñ but does not strip accents, so "Pena" still differs from "PEÑA".
  EXPECT_TRUE(vb::EqualsNoCase("Peña", "PEÑA"));
  EXPECT_FALSE(vb::EqualsNoCase("Pena", "PEÑA"));
  // Proper case raises the first letter after a space or tab and lowers the rest. The hyphen in
  // "de-la" does not start a new word, and doubled spaces are kept.
  EXPECT_EQ(vb::StrConv("JUAN pérez  de-la  ñandú", vb::vbProperCase), "Juan Pérez  De-la  Ñandú");
  EXPECT_EQ(vb::StrConv("uno\tdos", vb::vbProperCase), "Uno\tDos");
  EXPECT_EQ(vb::StrConv("Año", vb::vbUpperCase), "AÑO");
}

TEST(Text, TrimRemovesBlanksOnly) {
  EXPECT_EQ(vb::Trim("  a b  "), "a b");
  EXPECT_EQ(vb::LTrim("  a "), "a ");
  EXPECT_EQ(vb::RTrim(" a  "), " a");
  // Only spaces count as blanks: tabs survive Trim, and text made only of spaces trims to empty.
  EXPECT_EQ(vb::Trim("\ta\t"), "\ta\t");
  EXPECT_EQ(vb::Trim("   "), "");
}

// One row of a search table. start and expected are character positions, and an expected 0 means
// not found.
struct SearchCase {
  const char* name;
  int32_t start;
  std::string haystack;
  std::string needle;
  CompareMethod compare;
  int32_t expected;
};

TEST(Text, InStrFindsCharacterPositions) {
  // "b" follows the two-byte ñ yet is at position 4, not 5, because positions count characters. An
  // empty needle matches at the start itself, here 2.
  const std::vector<SearchCase> cases = {
      {"after a two-byte letter", 1, "Añob", "b", CompareMethod::Binary, 4},
      {"binary is case-sensitive", 1, "Peña", "ÑA", CompareMethod::Binary, 0},
      {"text ignores case", 1, "Peña", "ÑA", CompareMethod::Text, 3},
      {"from a start", 3, "abcabc", "a", CompareMethod::Binary, 4},
      {"start past the end", 8, "abc", "a", CompareMethod::Binary, 0},
      {"empty needle gives start", 2, "abc", "", CompareMethod::Binary, 2},
      {"empty haystack", 1, "", "a", CompareMethod::Binary, 0},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.name);
    EXPECT_EQ(vb::InStr(c.start, c.haystack, c.needle, c.compare), c.expected);
  }
}

TEST(Text, InStrRevSearchesBackwardsWithinStart) {
  // A start of -1 searches from the end. Otherwise a match must end by the start character: in
  // "ñabñab" with start 5, the later "ab" covers 5–6, so the earlier one at 2 is found.
  const std::vector<SearchCase> cases = {
      {"last one", -1, "ñabñab", "ab", CompareMethod::Binary, 5},
      {"match must end by start", 5, "ñabñab", "ab", CompareMethod::Binary, 2},
      {"text compare", -1, "x\\ARTICULO_1", "articulo_", CompareMethod::Text, 3},
      {"start past the end", 9, "abc", "a", CompareMethod::Binary, 0},
      {"not found", -1, "abc", "d", CompareMethod::Binary, 0},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.name);
    EXPECT_EQ(vb::InStrRev(c.haystack, c.needle, c.start, c.compare), c.expected);
  }
}

TEST(Text, ReplaceAndMidStatement) {
  // The default compare is binary, so "AÑO" finds nothing in "Año año" unless CompareMethod::Text
  // is passed.
  EXPECT_EQ(vb::Replace("a-b-c", "-", "ñ"), "añbñc");
  EXPECT_EQ(vb::Replace("Año año", "AÑO", "x", 1, -1, CompareMethod::Text), "x x");
  EXPECT_EQ(vb::Replace("Año año", "AÑO", "x"), "Año año");
  EXPECT_EQ(vb::Replace("a-b-c", "-", "+", 1, 1), "a+b-c");
  // A start other than 1 drops the text before it: start 3 in "ña-b-c" keeps "-b-c" and replaces
  // both dashes.
  EXPECT_EQ(vb::Replace("ña-b-c", "-", "+", 3), "+b+c");  // the text from start on
  // An empty find text leaves the input unchanged. Matches do not overlap, so "aaa" yields one "b"
  // plus the last "a".
  EXPECT_EQ(vb::Replace("abc", "", "x"), "abc");
  EXPECT_EQ(vb::Replace("aaa", "aa", "b"), "ba");

  std::string s = "Peña 123";
  // MidReplace overwrites characters in place. Start 3 replaces "ña" with "ÑÑ": the byte count
  // changes but the eight-character length stays.
  vb::MidReplace(s, 3, "ÑÑ");
  EXPECT_EQ(s, "PeÑÑ 123");
  vb::MidReplace(s, 7, "xyzw");  // never grows the text
  EXPECT_EQ(s, "PeÑÑ 1xy");
  // The fourth argument caps how many characters are written, so only the "a" of "abc" goes in.
  vb::MidReplace(s, 1, "abc", 1);
  EXPECT_EQ(s, "aeÑÑ 1xy");
}

TEST(Text, SplitAndJoin) {
  using V = std::vector<std::string>;
  // Empty fields between delimiters are kept. Empty input gives no fields, and an empty delimiter
  // gives the whole text as one field. Text compare lets "x" split at "X".
  EXPECT_EQ(vb::Split("a;ñ;;c", ";"), (V{"a", "ñ", "", "c"}));
  // A limit of 2 stops after the first field and leaves the rest of the text, spaces included, in
  // the last one.
  EXPECT_EQ(vb::Split("a b c", " ", 2), (V{"a", "b c"}));
  EXPECT_EQ(vb::Split("aXbxc", "x", -1, CompareMethod::Text), (V{"a", "b", "c"}));
  EXPECT_EQ(vb::Split("", ";"), V{});
  EXPECT_EQ(vb::Split("abc", ""), V{"abc"});
  EXPECT_EQ(vb::Join({"a", "ñ", ""}, "|"), "a|ñ|");
}

TEST(Text, CharacterCodesAreWindows1252) {
  // Chr and Asc use Windows-1252 codes, so 128 is € and 241 is ñ, while AscW and ChrW use Unicode
  // code points. A character with no Windows-1252 code, such as 中, gives 63.
  EXPECT_EQ(vb::Chr(255), "ÿ");
  EXPECT_EQ(vb::Chr(241), "ñ");
  EXPECT_EQ(vb::Chr(128), "€");
  EXPECT_EQ(vb::Chr(0), std::string(1, '\0'));
  EXPECT_EQ(vb::Asc("ÿ"), 255);
  EXPECT_EQ(vb::Asc("€uro"), 128);
  EXPECT_EQ(vb::Asc("中"), 63);
  EXPECT_EQ(vb::AscW("€"), 0x20AC);
  EXPECT_EQ(vb::ChrW(0x20AC), "€");
  // String repeats only the first character of a text argument, or the character of a numeric
  // code.
  EXPECT_EQ(vb::String(3, "ñx"), "ñññ");
  EXPECT_EQ(vb::String(2, 255), "ÿÿ");
  EXPECT_EQ(vb::Space(3), "   ");
  // StrReverse reverses characters, not bytes, so the ñ keeps its two bytes in order.
  EXPECT_EQ(vb::StrReverse("Año"), "oñA");
}

TEST(Text, StrCompOrdersAndFolds) {
  // Binary order puts lower-case "a" after "B". Text compare folds case and puts "a" first.
  EXPECT_EQ(vb::StrComp("a", "B"), 1);
  EXPECT_EQ(vb::StrComp("a", "B", CompareMethod::Text), -1);
  EXPECT_EQ(vb::StrComp("ÑU", "ñu", CompareMethod::Text), 0);
  EXPECT_EQ(vb::StrComp("abc", "abc"), 0);
}

// One Like row: the text, the pattern, the compare method, and whether the text should match.
struct LikeCase {
  std::string text;
  std::string pattern;
  CompareMethod compare;
  bool expected;
};

TEST(Text, LikeMatchesPatterns) {
  // ? is one character, * any run including none, # one digit, [a-c] a range and [!a-c] its
  // complement. A trailing - inside a class is literal, [*] is a literal star, and [] matches
  // without consuming anything. Text compare folds case inside ranges too, so "B" matches [a-c].
  const std::vector<LikeCase> cases = {
      {"Peña", "P?ña", CompareMethod::Binary, true},
      {"Peña", "P*", CompareMethod::Binary, true},
      {"Peña", "*ña", CompareMethod::Binary, true},
      {"Peña", "*ÑA", CompareMethod::Binary, false},
      {"Peña", "*ÑA", CompareMethod::Text, true},
      {"A12", "A##", CompareMethod::Binary, true},
      {"A1B", "A##", CompareMethod::Binary, false},
      {"b", "[a-c]", CompareMethod::Binary, true},
      {"B", "[a-c]", CompareMethod::Binary, false},
      {"B", "[a-c]", CompareMethod::Text, true},
      {"d", "[!a-c]", CompareMethod::Binary, true},
      {"a", "[!a-c]", CompareMethod::Binary, false},
      {"-", "[a-]", CompareMethod::Binary, true},
      {"*", "[*]", CompareMethod::Binary, true},
      {"x*", "x[*]", CompareMethod::Binary, true},
      {"xy", "x[*]", CompareMethod::Binary, false},
      {"abcabd", "*ab?", CompareMethod::Binary, true},
      {"abcab", "a*c*b", CompareMethod::Binary, true},
      {"", "*", CompareMethod::Binary, true},
      {"", "?", CompareMethod::Binary, false},
      {"ab", "a[]b", CompareMethod::Binary, true},
      {"abc", "ab", CompareMethod::Binary, false},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.text + " Like " + c.pattern);
    EXPECT_EQ(vb::Like(c.text, c.pattern, c.compare), c.expected);
  }
}

TEST(Text, LikeRejectsBadPatterns) {
  // An unclosed class and a reversed range each throw error 93.
  EXPECT_EQ(errorOf([] { vb::Like("a", "[a"); }), 93);
  EXPECT_EQ(errorOf([] { vb::Like("a", "[z-a]"); }), 93);
}

}  // namespace
