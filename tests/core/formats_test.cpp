/*
 * Tests the formatting helpers under the fixture's regional settings: decimal comma, thousands dot
 * and two currency digits. They cover amounts, zero-filled numbers, yes/no text, date patterns,
 * conversions between hours and minutes, and picking an element from a list. Formats only has to
 * clear gCantidadDecimales, the configured decimal count FmtMoneda uses for code -1. TimeFormats
 * adds the suite database, because MinutosAHoras reads its separator from TA_CONFIGURACION on
 * every call.
 */
#include "core/formats.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "core/config_store.h"
#include "core/globals.h"
#include "core_fixture.h"
#include "platform/ui/msgbox.h"
#include "platform/vb/convert.h"
#include "platform/vb/regional.h"

namespace {

using core_test::CoreDbFixture;
using core_test::CoreFixture;

// Decimal comma, thousands dot, two currency digits.
class Formats : public CoreFixture {
 protected:
  // gCantidadDecimales is global, so one test's value must not reach the next.
  void TearDown() override {
    core::gCantidadDecimales.clear();
    CoreFixture::TearDown();
  }
};

TEST_F(Formats, FmtMonedaRoundsAndWritesAmounts) {
  struct Case {
    std::string amount;
    vb::Variant code;
    bool grouping;
    std::string expected;
  };
  // The code gives the number of decimals. A negative code rounds to a whole number, so 1234,567
  // gives 1235. Code 0 takes the regional currency digits. A non-numeric amount gives 0,00, except
  // that with -3 the text "abc" comes back as given.
  const std::vector<Case> cases = {
      {"1234,5", 2, true, "1.234,50"},
      {"1234,5", 2, false, "1234,50"},
      {"-1234,5", 2, true, "-1.234,50"},
      {"1234567,891", 2, true, "1.234.567,89"},
      {"1234,567", -2, true, "1.235"},  // no separator left at the end
      {"1234,567", -2, false, "1235"},
      {"0", 0, true, "0,00"},  // the regional currency digits
      {"abc", -3, true, "abc"},
      {"abc", 2, true, "0,00"},
      {"2,125", 2, false, "2,12"},  // a half goes to the even digit
      {"2,375", 2, false, "2,38"},
      {"0,5", 0, false, "0,50"},
      {"1,23456", 4, false, "1,2346"},
      {"7", "3", false, "7,000"},  // the code may come as text
  };
  for (const auto& c : cases)
    EXPECT_EQ(vb::CStr(core::FmtMoneda(c.amount, c.code, c.grouping)), c.expected)
        << c.amount << " code " << vb::CStr(c.code);
}

TEST_F(Formats, FmtMonedaMinusOneTakesTheConfiguredDecimals) {
  struct Case {
    std::string configured;
    std::string expected;
  };
  const std::vector<Case> cases = {
      {" ", "10,00"}, {"", "10,00"}, {"0", "10,00"}, {"3", "10,000"}, {"-2", "10"}, {"1", "10,0"},
  };
  for (const auto& c : cases) {
    core::gCantidadDecimales = c.configured;
    // A blank, empty or 0 setting falls back to two decimals, and a negative one gives none: "3"
    // gives 10,000 and "-2" gives 10.
    EXPECT_EQ(vb::CStr(core::FmtMoneda("10", -1)), c.expected) << "'" << c.configured << "'";
  }
  core::gCantidadDecimales = "2";
  // 1234,565 to two decimals sends the half to the even 6.
  EXPECT_EQ(vb::CStr(core::FmtMoneda("1234,565")), "1234,56");  // defaults: -1, no grouping
}

TEST_F(Formats, FmtMonedaZeroCodeFollowsTheRegionalCurrencyDigits) {
  vb::RegionalSettings three;
  three.CurrencyDigits = 3;
  // The narrower settings last only until scoped leaves this block.
  vb::ScopedRegional scoped(three);
  EXPECT_EQ(vb::CStr(core::FmtMoneda("1,5", 0)), "1,500");
}

TEST_F(Formats, FmtMonedaReportsAnInvalidDecimalCount) {
  // -5 is not accepted. Error 5 is reported through the error box with FmtMoneda as routine, and
  // the result is an empty Variant.
  driver.AnswerMsgBox(ui::vbAbort, "Ha ocurrido el Siguiente Error (5)");
  const vb::Variant result = core::FmtMoneda("10", -5);
  EXPECT_TRUE(result.IsEmpty());
  ASSERT_EQ(driver.Prompts().size(), 1u);
  EXPECT_NE(driver.Prompts()[0].Title.find(" - FmtMoneda Aviso al operador!!! - 2 "),
            std::string::npos);
}

TEST_F(Formats, FmtNumeroWritesZeroFilledDigitsWithImpliedDecimals) {
  struct Case {
    std::string number;
    int16_t integers;
    int16_t decimals;
    std::string expected;
  };
  // The integer part is zero-filled to the given width and followed by exactly the given number of
  // decimal digits, with no separator. 12345,67 with 13 and 2 gives 13 + 2 = 15 characters.
  const std::vector<Case> cases = {
      {"12345,67", 13, 2, "000000001234567"},
      {"12345", 13, 2, "000000001234500"},
      {"12345678901234", 13, 2, "1234567890123400"},  // the field grows, never cut
      {"-12,5", 13, 2, "-000000000001250"},  // the sign takes a character of its own
      {"1,2345678", 13, 6, "0000000000001234567"},  // decimals cut, not rounded
      {"1,5", 0, 2, "150"},
      {"7", 3, 0, "007"},
      {"abc", 3, 2, "00000"},
  };
  for (const auto& c : cases)
    EXPECT_EQ(core::FmtNumero(c.number, c.integers, c.decimals), c.expected) << c.number;
}

TEST_F(Formats, SeparadorDecimalFollowsTheRegionalSettings) {
  EXPECT_EQ(core::SeparadorDecimal(), ",");
  vb::RegionalSettings point;
  point.DecimalSeparator = ".";
  point.ThousandsSeparator = ",";
  vb::ScopedRegional scoped(point);
  EXPECT_EQ(core::SeparadorDecimal(), ".");
  EXPECT_EQ(core::FmtNumero("12,5", 4, 2), "001200");  // "," is no separator here
}

TEST_F(Formats, TextoABooleanoComparesTheWholeTextIgnoringCase) {
  struct Case {
    std::string text;
    vb::Variant byDefault;
    bool expected;
  };
  // A true word (si, s, verdadero, 1) gives true, and n, falso or 0 give false. Any other text
  // gives the default, including text with spaces around it, the accented Sí and the empty text. A
  // Null default counts as false.
  const std::vector<Case> cases = {
      {"si", false, true},         {" SI", false, false},      {"Sí", false, false},
      {"S", false, true},          {"verdadero", false, true}, {"1", false, true},
      {"", false, false},          {"X", true, true},          {"n", true, false},
      {"Falso", true, false},      {"0", true, false},         {"", true, true},
      {"NO ", true, true},         {"si", vb::Null{}, true},   {"X", vb::Null{}, false},
  };
  for (const auto& c : cases)
    EXPECT_EQ(core::TextoABooleano(c.text, c.byDefault), c.expected)
        << "'" << c.text << "' default " << vb::CStr(c.byDefault);
}

TEST_F(Formats, SharedDatePatterns) {
  EXPECT_EQ(core::FormatoFechaHora(), "dd/mm/yy hh:mm");
  EXPECT_EQ(core::FormatoFecha(), "dd/mm/yy");
  EXPECT_EQ(core::FormatoHora(), "hh:mm");
}

TEST_F(Formats, HorasAMinutosReadsHoursAndMinutes) {
  struct Case {
    std::string time;
    double minutes;
  };
  const std::vector<Case> asCallersCall = {
      {"08:30", 510}, {"8", 480}, {"8.5", 510}, {"8,5", 480}, {"", 0}, {"1:5", 65}, {"x", 0},
  };
  // In text mode "8.5" is read as eight and a half hours (510), "8,5" yields only its 8 (480), and
  // "1:5" is one hour five minutes (65).
  for (const auto& c : asCallersCall)
    EXPECT_DOUBLE_EQ(vb::CDbl(core::HorasAMinutos(c.time, "HHHH", "MM", true)), c.minutes)
        << c.time;

  // Not text-only: a time is read as a time; a blank one falls back to the parts.
  EXPECT_DOUBLE_EQ(vb::CDbl(core::HorasAMinutos("08:30", "", "", false)), 510);
  // A blank time falls back to the hour and minute arguments, 2 × 60 + 15 = 135. Non-numeric parts
  // such as "HHHH" and "MM" give 0.
  EXPECT_DOUBLE_EQ(vb::CDbl(core::HorasAMinutos(" ", "2", "15", false)), 135);
  EXPECT_DOUBLE_EQ(vb::CDbl(core::HorasAMinutos("", "HHHH", "MM", false)), 0);
}

TEST_F(Formats, TomaElementoTakesTheTrimmedNthElement) {
  struct Case {
    std::string text;
    int32_t n;
    std::string expected;
  };
  // Elements are split at the separator, counted from 1 and trimmed. A position outside 1 to the
  // element count, or an empty element, gives "".
  const std::vector<Case> cases = {
      {"a, b ,c", 2, "b"}, {"a,b", 3, ""},  {"a,b,", 3, ""}, {"a,,c", 2, ""},
      {"abc", 1, "abc"},   {"a,b", 0, ""},  {"a,b", -1, ""}, {" x ", 1, "x"},
      {"", 1, ""},         {"a,b,c", 3, "c"},
  };
  for (const auto& c : cases)
    EXPECT_EQ(core::TomaElemento(c.text, c.n, ","), c.expected) << c.text << " #" << c.n;
  EXPECT_EQ(core::TomaElemento("unoXdosxtres", 3, "x"), "tres");  // separator ignores case
}

class TimeFormats : public CoreDbFixture {
 protected:
  // Replaces any SeparadorHora row with one holding value in group DATOS. The next MinutosAHoras
  // call picks it up.
  void SetSeparator(const std::string& value) {
    Exec(MainFile(), "DELETE FROM TA_CONFIGURACION WHERE Clave = 'SeparadorHora'; "
                     "INSERT INTO TA_CONFIGURACION (Grupo, Clave, Valor) VALUES ('DATOS', "
                     "'SEPARADORHORA', '" + value + "')");
  }
};

TEST_F(TimeFormats, MinutosAHorasWritesHoursAndMinutes) {
  struct Case {
    double minutes;
    std::string text;
    int32_t hours;
    int32_t minutesOfHour;
  };
  // Hours are not wrapped at 24, so 1500 minutes is 25:00. 91,5 rounds to the even 92, which is
  // 01:32.
  const std::vector<Case> cases = {
      {510, "08:30", 8, 30}, {1500, "25:00", 25, 0}, {5, "00:05", 0, 5},
      {0, "00:00", 0, 0},    {90.5, "01:30", 1, 30},  // 90,5 rounds to the even 90
      {91.5, "01:32", 1, 32},
  };
  for (const auto& c : cases) {
    int32_t hours = -1;
    int32_t minutes = -1;
    // No SeparadorHora row exists here, so the colon is used.
    EXPECT_EQ(vb::CStr(core::MinutosAHoras(c.minutes, hours, minutes, false)), c.text) << c.minutes;
    EXPECT_EQ(hours, c.hours) << c.minutes;
    EXPECT_EQ(minutes, c.minutesOfHour) << c.minutes;
  }
}

TEST_F(TimeFormats, SeparadorHoraIsReadAtEveryCall) {
  SetSeparator("h");
  EXPECT_EQ(vb::CStr(core::MinutosAHoras(510)), "08h30");
  EXPECT_EQ(vb::CStr(core::MinutosAHoras(510, true)), "08:30");  // the colon flag wins

  SetSeparator(".");
  int32_t hours = 7;
  int32_t minutes = 7;
  // With "." the result is decimal hours with two digits: 510 minutes is 8.50 and 30 is .50 with
  // no leading zero. 5 minutes is 5/60 ≈ 0.083, written .08.
  EXPECT_EQ(vb::CStr(core::MinutosAHoras(510, hours, minutes, false)), "8.50");
  EXPECT_EQ(vb::CStr(core::MinutosAHoras(30)), ".50");
  EXPECT_EQ(vb::CStr(core::MinutosAHoras(5)), ".08");
  EXPECT_EQ(hours, 7);  // decimal hours leave the outputs alone
  EXPECT_EQ(minutes, 7);

  // A separator made only of spaces falls back to the colon.
  SetSeparator("  ");
  EXPECT_EQ(vb::CStr(core::MinutosAHoras(510)), "08:30");
}

}  // namespace
