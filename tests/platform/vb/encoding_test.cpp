/*
 * Checks the conversions between UTF-8 and Windows-1252, and between UTF-8 and UTF-32. Typographic
 * characters map into the 0x80-0x9F range, and characters with no Windows-1252 byte become '?'. A
 * byte that is not valid UTF-8 is decoded as its Windows-1252 character, which lets every byte
 * value come back unchanged after a round trip.
 */
#include "platform/vb/encoding.h"

#include <gtest/gtest.h>

namespace {

struct EncodingCase {
  const char* name;
  std::string utf8;
  std::string cp1252;
};

TEST(Encoding, Utf8ToCp1252AndBack) {
  // The Windows-1252 literals are split into adjacent pieces because a hex escape keeps reading
  // hex digits: "\xF3digo" would take the 'd' into the escape.
  const std::vector<EncodingCase> cases = {
      {"ascii", "ABC 123", "ABC 123"},
      {"spanish letters", "Código Año ÑANDÚ ü",
       "C\xF3"
       "digo A\xF1o \xD1"
       "AND\xDA \xFC"},
      {"euro and quotes", "€ “x” ‘y’ – — …", "\x80 \x93x\x94 \x91y\x92 \x96 \x97 \x85"},
      {"letters of 0x80-0x9F", "ŠšŒœŽžŸƒˆ˜™‰‹›•†‡‚„",
       "\x8A\x9A\x8C\x9C\x8E\x9E\x9F\x83\x88\x98\x99\x89\x8B\x9B\x95\x86\x87\x82\x84"},
      {"latin-1 top", "ÿ ß × ÷ ¿ ¡ °", "\xFF \xDF \xD7 \xF7 \xBF \xA1 \xB0"},
      {"empty", "", ""},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.name);
    EXPECT_EQ(vb::Utf8ToCp1252(c.utf8), c.cp1252);
    EXPECT_EQ(vb::Cp1252ToUtf8(c.cp1252), c.utf8);
  }
}

TEST(Encoding, UnmappableCharactersBecomeQuestionMarks) {
  // Each unmappable code point, including the four-byte emoji, becomes exactly one '?'.
  EXPECT_EQ(vb::Utf8ToCp1252("a→b 中 😀"), "a?b ? ?");
  EXPECT_EQ(vb::CodePointToCp1252(0x2192), -1);
}

TEST(Encoding, EveryByteSurvivesARoundTrip) {
  std::string all;
  for (int b = 0; b < 256; ++b) all.push_back(static_cast<char>(b));
  // All 256 byte values, control bytes included, survive the round trip.
  EXPECT_EQ(vb::Utf8ToCp1252(vb::Cp1252ToUtf8(all)), all);
}

TEST(Encoding, InvalidUtf8BytesAreTakenAsWindows1252) {
  // A lone Windows-1252 byte, a truncated sequence, an overlong form and a surrogate.
  EXPECT_EQ(vb::Utf8Decode("C\xF3"
                           "digo"),
            U"Código");
  // A lead byte with no continuation decodes as its Windows-1252 letter, and an overlong pair
  // decodes as two separate characters. The encoded surrogate decodes as three code points, one
  // for each of its bytes.
  EXPECT_EQ(vb::Utf8Decode("a\xC3"), U"aÃ");
  EXPECT_EQ(vb::Utf8Decode("\xC0\xAF"), U"À¯");
  EXPECT_EQ(vb::Utf8Decode("\xED\xA0\x80").size(), 3u);
  EXPECT_EQ(vb::Utf8ToCp1252("\x80"
                             "5"),
            "\x80"
            "5");
}

TEST(Encoding, EncodesEveryLength) {
  const std::u32string text = U"a\u00F1\u20AC\U0001F600";
  // The four code points take one, two, three and four UTF-8 bytes in turn.
  EXPECT_EQ(vb::Utf8Encode(text), "a\xC3\xB1\xE2\x82\xAC\xF0\x9F\x98\x80");
  EXPECT_EQ(vb::Utf8Decode(vb::Utf8Encode(text)), text);
}

}  // namespace
