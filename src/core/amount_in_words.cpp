/*
 * Spells amounts out in Spanish words. NumeroEnLetras splits the amount at the locale's decimal
 * separator and passes the whole part to EnteroEnLetras. It then adds the currency and the cents
 * as a fraction of one hundred. EnteroEnLetras cuts the number into four groups of three digits,
 * words each group through groupText, puts the scale words between them and collapses the blanks
 * the groups leave behind.
 */
#include "core/amount_in_words.h"

#include <array>
#include <cmath>

#include "platform/vb/convert.h"
#include "platform/vb/error.h"
#include "platform/vb/format.h"
#include "platform/vb/text.h"

namespace core {

namespace {

constexpr std::array<const char*, 10> kUnits = {"",     "un",   "dos",   "tres",  "cuatro",
                                                "cinco", "seis", "siete", "ocho", "nueve"};
constexpr std::array<const char*, 10> kTens = {"",          "diez",    "veinte",  "treinta",
                                               "cuarenta",  "cincuenta", "sesenta", "setenta",
                                               "ochenta",   "noventa"};
// Used when the units digit is not zero: 21 gives "veinti" + "un" = "veintiun", 16 gives
// "dieciseis", 34 gives "treinta y cuatro".
constexpr std::array<const char*, 10> kTensPrefix = {
    "",           "dieci",       "veinti",      "treinta y ", "cuarenta y ",
    "cincuenta y ", "sesenta y ", "setenta y ", "ochenta y ", "noventa y "};
constexpr std::array<const char*, 10> kHundreds = {
    "",           "ciento",     "doscientos", "trescientos", "cuatrocientos",
    "quinientos", "seiscientos", "setecientos", "ochocientos", "novecientos"};
constexpr std::array<const char*, 5> kElevenToFifteen = {"once", "doce", "trece", "catorce",
                                                         "quince"};

// One group of three digits: hundreds, a blank, the two-digit part, a blank.
std::string groupText(int group) {
  // For 115, h is 1, t is 1, u is 5 and the last two digits are 15, giving "ciento quince ". For
  // 10, the units are 0, giving " diez ". A zero group gives two blanks, which the caller
  // collapses.
  const int h = group / 100;
  const int t = group / 10 % 10;
  const int u = group % 10;
  const int lastTwo = group % 100;
  std::string twoDigits;
  if (u == 0)
    twoDigits = kTens[t];
  else if (lastTwo >= 11 && lastTwo <= 15)
    twoDigits = kElevenToFifteen[lastTwo - 11];
  else
    twoDigits = std::string(kTensPrefix[t]) + kUnits[u];
  // Exactly one hundred reads "cien"; 101 to 199 keep "ciento".
  const std::string hundreds = group == 100 ? "cien" : kHundreds[h];
  return hundreds + " " + twoDigits + " ";
}

std::string collapseBlanks(const std::string& text) {
  std::string out;
  for (char c : vb::Trim(text)) {
    if (c == ' ' && !out.empty() && out.back() == ' ') continue;
    out += c;
  }
  return out;
}

// Text that is not numeric, or that fails to convert, counts as 0, which EnteroEnLetras spells
// "cero".
double numberOrZero(const std::string& text) {
  try {
    if (vb::IsNumeric(vb::Variant(text))) return vb::CDbl(vb::Variant(text));
  } catch (const vb::Error&) {
  }
  return 0;
}

}  // namespace

std::string NumeroEnLetras(const std::string& Importe, std::optional<int> Largo,
                           std::optional<std::string> Moneda, std::optional<std::string>) {
  // The decimal separator is the one the locale prints in 25.5: "," when CStr gives "25,5", else
  // ".".
  const std::string separator = vb::InStr(vb::CStr(vb::Variant(25.5)), ",") > 0 ? "," : ".";
  const std::string text = vb::Replace(Importe, " ", "");
  const std::string currency = Moneda ? " " + vb::Trim(*Moneda) + " " : " ";
  const int length = Largo.value_or(0);
  // A negative Largo raises the invalid-call error. A Largo of 0 or none leaves the text as built;
  // any other value makes fit pad with blanks or cut to that length.
  if (length < 0) vb::Raise(vb::err::InvalidCall);
  auto fit = [length](const std::string& s) {
    return length == 0 ? s : vb::Left(s + vb::Space(length), length);
  };

  const int32_t at = vb::InStr(text, separator);
  // With no separator, only the words and currency are fitted; " con 00/100" is appended after
  // that, beyond the fitted length.
  if (at == 0) return fit(vb::RTrim(EnteroEnLetras(text) + currency)) + " con 00/100";

  const std::string words = EnteroEnLetras(vb::Left(text, at - 1));
  // The cents are cut to two digits, never rounded.
  const std::string cents = vb::Left(vb::Mid(text, at + vb::Len(separator)) + "00", 2);
  // Cents that read as zero, as in "12.00" or "12.001", leave no fraction at all: just "doce" and
  // the currency.
  if (vb::Val(cents) >= 1) return fit(vb::RTrim(words + currency + "con " + cents + "/100"));
  return fit(vb::RTrim(words + currency));
}

std::string EnteroEnLetras(const std::string& Numero) {
  const double value = numberOrZero(Numero);
  const bool negative = value != std::fabs(value);
  const double absolute = std::fabs(value);
  if (absolute < 1) return "cero";

  // 1500000 becomes "000001500000", which splits into the groups 0, 1, 500 and 0.
  const std::string digits = vb::Right(vb::Format(vb::Variant(absolute), "000000000000"), 12);
  auto group = [&digits](int index) { return std::stoi(digits.substr(index * 3, 3)); };
  const int thousandMillions = group(0);
  const int millions = group(1);
  const int thousands = group(2);
  const int units = group(3);

  std::string text = groupText(thousandMillions);
  if (thousandMillions != 0) text += " mil ";
  // From one million to under two million, the millions group is replaced by "un millón". So
  // 1500000 reads "un millón quinientos mil" and 2500000 reads "dos millones quinientos mil".
  if (absolute > 1999999)
    text += groupText(millions) + " millones ";
  else if (absolute >= 1000000)
    text += "un millón ";
  text += groupText(thousands);
  if (thousands != 0) text += " mil ";
  text += groupText(units);

  text = collapseBlanks(text);
  return negative ? "menos " + text : text;
}

}  // namespace core
