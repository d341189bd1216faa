/*
 * Turns amounts, numbers, yes/no texts and times into display text and back, reading the decimal
 * count, the time separator and the regional settings at each call. FmtMoneda runs its work as
 * steps under vb::RunSteps, with MuestraError as the reporter; a step that returns false ends the
 * run early, as the -3 case does.
 */
#include "core/formats.h"

#include <algorithm>
#include <initializer_list>
#include <vector>

#include "core/config_store.h"
#include "core/error_report.h"
#include "core/globals.h"
#include "platform/vb/convert.h"
#include "platform/vb/error.h"
#include "platform/vb/format.h"
#include "platform/vb/regional.h"
#include "platform/vb/text.h"

namespace core {

namespace {

// Exact comparison: callers pass the text already upper-cased, so the words must be written in
// capitals.
bool isAnyOf(const std::string& upper, std::initializer_list<const char*> words) {
  for (const char* w : words)
    if (upper == w) return true;
  return false;
}

// Format's "#####00"-style masks for whole numbers.
std::string twoDigits(int32_t n) { return vb::Format(vb::Variant(n), "#####00"); }

}  // namespace

vb::Variant FmtMoneda(const std::string& Importe, const vb::Variant& Decimales,
                      bool SeparadorMiles) {
  vb::Variant result;
  int32_t n = 0;
  std::string mask;
  vb::Currency amount;
  std::string text;
  auto report = [](const vb::Error& e) { return MuestraError(e, std::nullopt, "FmtMoneda"); };
  vb::RunSteps(report, {
      [&] {
        if (vb::CLng(Decimales) != -3) return true;
        result = Importe;
        return false;
      },
      [&] {
        n = vb::CLng(Decimales);
        // Resolved before the 0 and -2 checks so that a configured value passes through them: a
        // blank gCantidadDecimales gives 0 and so the regional digits, and "-2" gives no decimals.
        if (n == -1) n = vb::CLng(vb::Val(gCantidadDecimales));
      },
      [&] {
        if (n == 0) n = vb::Regional().CurrencyDigits;
      },
      [&] {
        if (n == -2) n = 0;
      },
      [&] {
        // Any other negative count is the runtime's invalid call.
        if (n < 0) vb::Raise(vb::err::InvalidCall);
        // With n = 2 and no thousands separator the mask is "############0.00"; with n = 0 it ends
        // in a bare point.
        mask = (SeparadorMiles ? "###,###,###,###0." : "############0.") + std::string(n, '0');
      },
      [&] { amount = gUtil().TextoAImporte(Importe); },
      [&] { amount = vb::Round(amount, n); },
      [&] { text = vb::Format(vb::Variant(amount), mask); },
      [&] {
        // That bare point can leave a trailing separator, so "12." or "12," becomes "12".
        if (n == 0 && !text.empty() && (text.back() == '.' || text.back() == ',')) text.pop_back();
        result = text;
      },
  });
  return result;
}

std::string FmtNumero(const std::string& Numero, int16_t Enteros, int16_t Decimales) {
  const std::string separator = SeparadorDecimal();
  const int32_t at = vb::InStr(Numero, separator);
  std::string integerPart;
  std::string decimalPart;
  // InStr counts from 1, so 0 means no separator. Example with ",", Enteros 4 and Decimales 2:
  // "12,5" gives "0012" and "50", so the result is "001250".
  if (at == 0) {
    integerPart = Numero;
    decimalPart = std::string(std::max<int16_t>(Decimales, 0), '0');
  } else {
    integerPart = vb::Left(Numero, at - 1);
    decimalPart = vb::Mid(Numero, at + vb::Len(separator));
    const std::string digits = vb::Trim(decimalPart);
    if (vb::Len(digits) < Decimales)
      decimalPart = digits + std::string(Decimales - vb::Len(digits), '0');
    else
      decimalPart = vb::Left(decimalPart, Decimales);
  }
  const std::string whole = vb::Format(vb::Variant(vb::Val(integerPart)),
                                       Enteros > 0 ? std::string(Enteros, '0') : "0");
  return whole + vb::Replace(decimalPart, " ", "");
}

bool TextoABooleano(const std::string& Texto, const vb::Variant& PorDefecto) {
  const bool defaultTrue = !PorDefecto.IsNull() && vb::CBool(PorDefecto);
  const std::string upper = vb::UCase(Texto);
  // With a true default anything unlisted, the empty text included, is true.
  if (defaultTrue) return !isAnyOf(upper, {"FALSE", "FALSO", "0", "NO", "N"});
  return isAnyOf(upper, {"TRUE", "VERDADERO", "1", "SI", "S"});
}

std::string FormatoFechaHora() { return "dd/mm/yy hh:mm"; }
std::string FormatoFecha() { return "dd/mm/yy"; }
std::string FormatoHora() { return "hh:mm"; }

vb::Variant HorasAMinutos(const std::string& Hora, const std::string& Horas,
                          const std::string& Minutos, bool SoloTexto) {
  auto fromText = [&] {
    const int32_t colon = vb::InStr(Hora, ":");
    if (colon > 0) return 60 * vb::Val(vb::Left(Hora, colon - 1)) + vb::Val(vb::Mid(Hora, colon + 1));
    return 60 * vb::Val(Hora);
  };
  // SoloTexto skips date parsing: "1:30" and "1.5" both give 90.
  if (SoloTexto) return fromText();
  if (vb::IsDate(vb::Variant(Hora))) {
    const vb::Date time = vb::CDate(vb::Variant(Hora));
    return static_cast<double>(vb::Hour(time) * 60 + vb::Minute(time));
  }
  if (!vb::Trim(Hora).empty()) return fromText();
  // The default Horas and Minutos texts have a Val of 0, so without real values the result is 0.
  if (vb::Val(Horas) > 0 || vb::Val(Minutos) > 0) return 60 * vb::Val(Horas) + vb::Val(Minutos);
  return 0.0;
}

vb::Variant MinutosAHoras(const vb::Variant& Minutos, int32_t& Horas, int32_t& MinutosHora,
                          bool SiempreDosPuntos) {
  std::string aux;
  std::string separator = Cfg("SeparadorHora", aux);
  if (SiempreDosPuntos) separator = ":";
  if (vb::Trim(separator).empty()) separator = ":";

  if (separator != ".") {
    // Example: 135 minutes give Horas 2, MinutosHora 15 and "02:15"; the mask pads each part to at
    // least two digits.
    const int32_t total = vb::CLng(Minutos);
    Horas = total / 60;
    MinutosHora = total % 60;
    return twoDigits(Horas) + separator + twoDigits(MinutosHora);
  }
  // Example: 135 minutes give "2.25" once the Replace turns a regional comma into "."; the outputs
  // keep the caller's values.
  const std::string hours = vb::Format(vb::Variant(vb::CDbl(Minutos) / 60), "#####.00");
  return vb::Replace(hours, ",", ".");
}

vb::Variant MinutosAHoras(const vb::Variant& Minutos, bool SiempreDosPuntos) {
  int32_t hours = 0;
  int32_t minutes = 0;
  return MinutosAHoras(Minutos, hours, minutes, SiempreDosPuntos);
}

std::string SeparadorDecimal() {
  // CStr writes 10/3 with the regional decimal separator, so a comma in it marks a comma locale.
  return vb::InStr(vb::CStr(vb::Variant(10.0 / 3.0)), ",") > 0 ? "," : ".";
}

std::string TomaElemento(const std::string& Texto, int32_t Elemento, const std::string& Separador) {
  if (Elemento < 1) return "";
  const std::string text = vb::Trim(Texto);
  if (text.empty()) return "";
  // Text comparison lets a letter separator match either case. Example: "a; b ;c", 2, ";" gives
  // "b".
  const std::vector<std::string> items = vb::Split(text, Separador, -1, vb::CompareMethod::Text);
  if (Elemento > static_cast<int32_t>(items.size())) return "";
  return vb::Trim(items[Elemento - 1]);
}

}  // namespace core
