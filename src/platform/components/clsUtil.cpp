/*
 * Converts, fills and cleans texts and values for the rest of the suite, and wraps window set-up,
 * the date picker, credential encoding and the error box. The three text-to-number conversions
 * share the same path: WithDecimalPoint first rewrites a lone "." as the regional decimal
 * separator where it cannot be grouping, then ReadsAsNumber decides whether the text converts at
 * all. The text helpers share ControlsAsBlanks for removing markers and flattening control
 * characters. The credential methods only delegate to EncryptCredential and DecryptCredential, and
 * PideFecha drives a DatePickerForm modally.
 */
#include "platform/components/clsUtil.h"

#include <algorithm>
#include <cctype>

#include "platform/components/clsEntorno.h"
#include "platform/components/credentials.h"
#include "platform/components/date_picker_form.h"
#include "platform/components/shared_instances.h"
#include "platform/ui/msgbox.h"
#include "platform/ui/screen.h"
#include "platform/vb/date.h"
#include "platform/vb/convert.h"
#include "platform/vb/files.h"
#include "platform/vb/format.h"
#include "platform/vb/regional.h"
#include "platform/vb/text.h"

namespace components {
namespace {

const std::string kNul(1, '\0');
const std::string kChar255 = "\xC3\xBF";  // character 255 (U+00FF)

// The blank check comes before IsNumeric, so an empty or all-blank text is never treated as a
// number, whatever IsNumeric makes of it.
bool ReadsAsNumber(const std::string& texto) {
  return !vb::Trim(texto).empty() && vb::IsNumeric(vb::Variant(texto));
}

// With "." as the regional thousands separator, the runtime reads "1.5" as
// fifteen. A single "." that cannot be grouping (not followed by exactly three
// digits at the end) and no decimal separator in sight can only be a decimal
// point written with ".", so it is read as one: "1.5" is 1,5 and "1234.56" is
// 1234,56, while "1.234" stays one thousand two hundred and thirty-four.
std::string WithDecimalPoint(const std::string& texto) {
  const auto& regional = vb::Regional();
  // The rewrite applies only where "." is the thousands separator and not also the decimal
  // separator; in every other setting the runtime already reads "." correctly.
  if (regional.ThousandsSeparator != "." || regional.DecimalSeparator == ".") return texto;
  const std::string s = vb::Trim(texto);
  // The early returns give back the original untrimmed text, while the rewritten form is built
  // from the trimmed one.
  if (s.find(regional.DecimalSeparator) != std::string::npos) return texto;
  const auto dot = s.find('.');
  // Two or more dots can only be grouping, as in "1.234.567", so the text is left for the runtime.
  if (dot == std::string::npos || s.find('.', dot + 1) != std::string::npos) return texto;
  size_t digits = 0;
  while (dot + 1 + digits < s.size() && std::isdigit(static_cast<unsigned char>(s[dot + 1 + digits]))) {
    ++digits;
  }
  // Only a dot followed by exactly three digits that end the text counts as grouping; "1.2345" has
  // four digits and becomes "1,2345".
  if (digits == 3 && dot + 4 == s.size()) return texto;
  return s.substr(0, dot) + regional.DecimalSeparator + s.substr(dot + 1);
}

bool DigitsOnly(const std::string& s) {
  return !s.empty() && std::all_of(s.begin(), s.end(), [](char c) { return c >= '0' && c <= '9'; });
}

// NULs and character 255 (the suite's markers) removed; CR LF, and every
// other control character, become one blank.
std::string ControlsAsBlanks(const std::string& texto) {
  // The markers go first, so a CR LF pair split by a NUL still joins back into one line break
  // before the next step.
  std::string s = vb::Replace(vb::Replace(texto, kNul, ""), kChar255, "");
  // The pair is replaced before the byte loop so that a line break gives one blank, not two; a
  // lone CR or LF still gives one each.
  s = vb::Replace(s, "\r\n", " ");
  for (char& c : s) {
    // The test is per byte and covers only 0 to 31 and 127, so bytes of multibyte characters (128
    // and up) are kept.
    if (static_cast<unsigned char>(c) < 32 || c == 127) c = ' ';
  }
  return s;
}

}  // namespace

// --- Conversions -------------------------------------------------------------

vb::Currency clsUtil::TextoAImporte(const std::string& texto) const {
  const std::string t = WithDecimalPoint(texto);
  // A text that does not read as a number gives the default Currency rather than raising.
  return ReadsAsNumber(t) ? vb::CCur(vb::Variant(t)) : vb::Currency();
}

double clsUtil::TextoADoble(const std::string& texto) const {
  const std::string t = WithDecimalPoint(texto);
  return ReadsAsNumber(t) ? vb::CDbl(vb::Variant(t)) : 0.0;
}

int32_t clsUtil::TextoAEntero(const std::string& texto) const {
  const std::string t = WithDecimalPoint(texto);
  return ReadsAsNumber(t) ? vb::CLng(vb::Variant(t)) : 0;
}

bool clsUtil::EsNumerico(const vb::Variant& valor) const {
  // Null and Empty are rejected before IsNumeric; strings go through ReadsAsNumber, so a blank
  // string is not numeric, unlike other values left to IsNumeric.
  if (valor.IsNull() || valor.IsEmpty()) return false;
  if (valor.IsString()) return ReadsAsNumber(std::get<std::string>(valor.Raw()));
  return vb::IsNumeric(valor);
}

std::string clsUtil::ValorCampo(const vb::Variant& valor) const {
  if (valor.IsNull() || valor.IsEmpty()) return "";
  if (valor.IsString()) return std::get<std::string>(valor.Raw());
  return vb::CStr(valor);
}

std::string clsUtil::ValorCampo(const db::Field& campo) const {
  try {
    // Only the no-current-row error is turned into ""; any other error from reading the field is
    // rethrown to the caller.
    return ValorCampo(campo.Value());
  } catch (const vb::Error& e) {
    if (e.Number() == vb::err::NoCurrentRecord) return "";
    throw;
  }
}

std::string clsUtil::ValorATexto(const vb::Variant& valor) const {
  std::string texto = ValorCampo(valor);
  // Only trailing blanks and NULs are cut and leading ones stay, so "AB  " followed by NULs gives
  // "AB"; a value made only of them gives "".
  const auto last = texto.find_last_not_of(std::string(" ") + kNul);
  return last == std::string::npos ? "" : texto.substr(0, last + 1);
}

std::string clsUtil::ValorATexto(const vb::Variant& valor, std::string& texto) const {
  // The overloads with an out parameter store the result there and return the same value.
  texto = ValorATexto(valor);
  return texto;
}

std::string clsUtil::FormateaValor(const std::string& importe, std::optional<int> decimales,
                                   std::optional<bool> separadorMiles,
                                   const std::optional<std::string>& simbolo) const {
  // The number check is made on the raw text, while the amount itself is read through
  // TextoAImporte, which applies the "." rule.
  if (!ReadsAsNumber(importe)) return importe;
  // Without decimales the regional currency digits are used; a negative count is clamped to 0, so
  // the mask then has no decimal part.
  const int digits = std::max(0, decimales.value_or(vb::Regional().CurrencyDigits));
  std::string mask = separadorMiles.value_or(true) ? "#,##0" : "0";
  // With 2 decimals and separators the mask is "#,##0.00", so 1234,5 is written "1.234,50" in a
  // setting with "." grouping.
  if (digits > 0) mask += "." + std::string(static_cast<size_t>(digits), '0');
  const std::string symbol = simbolo.value_or("$");
  const std::string text = vb::Format(vb::Variant(TextoAImporte(importe)), mask);
  // An empty symbol gives the bare amount, without the separating blank.
  return symbol.empty() ? text : symbol + " " + text;
}

bool clsUtil::ValidaCodigo(const std::string& codigo) const {
  const std::string code = vb::Trim(codigo);
  if (!DigitsOnly(code)) return false;
  // Lengths 8, 12, 13 and 14 are accepted; any other length, and any text with a non-digit, fails
  // before the check digit is computed.
  if (code.size() != 8 && code.size() != 12 && code.size() != 13 && code.size() != 14) return false;
  // GS1 check digit: weights 3 and 1 alternate from the digit next to it.
  int sum = 0;
  // i counts back from the digit left of the check digit, so weight 3 falls on it. For "00000017"
  // only the 1 counts: 1 × 3 = 3, and (10 − 3) % 10 = 7 matches the last digit.
  for (size_t i = 0; i + 1 < code.size(); ++i) {
    const int digit = code[code.size() - 2 - i] - '0';
    sum += digit * (i % 2 == 0 ? 3 : 1);
  }
  // The outer % 10 maps a sum that is a multiple of 10 to check digit 0 instead of 10.
  return (10 - sum % 10) % 10 == code.back() - '0';
}

// --- Filling -----------------------------------------------------------------

std::string clsUtil::RellenaEspacios(const std::string& texto, int16_t ancho) const {
  // Widths are measured with vb::Len, in characters; a width of zero or less returns the text
  // unchanged.
  const int32_t length = vb::Len(texto);
  if (length >= ancho) return texto;
  const std::string fill = vb::Space(ancho - length);
  // Only a text of digits alone is right-aligned; "-1" at width 4 gives "-1  ", and the empty text
  // gives all blanks.
  return DigitsOnly(texto) ? fill + texto : texto + fill;
}

std::string clsUtil::RellenaCeros(const std::string& texto, int16_t ancho) const {
  const int32_t length = vb::Len(texto);
  if (length >= ancho) return texto;
  // "42" at width 5 gives "00042".
  return vb::String(ancho - length, "0") + texto;
}

std::string clsUtil::AjustaTexto(const std::string& texto, int32_t ancho) const {
  // A width of zero or less gives "", never a negative-length fill.
  if (ancho <= 0) return "";
  const std::string cut = vb::Left(texto, ancho);
  // "ABCDE" at width 3 gives "ABC"; "AB" at width 4 gives "AB  ".
  return cut + vb::Space(ancho - vb::Len(cut));
}

// --- Texts -------------------------------------------------------------------

std::string clsUtil::QuitaTexto(const std::string& texto, const std::string& que,
                                const std::string& que2, const std::string& que3) const {
  std::string result = texto;
  // The removals run in order on the result of the previous one, so removing que can create an
  // occurrence of que2: "abXc" with "X" then "bc" gives "a".
  for (const std::string* q : {&que, &que2, &que3}) {
    if (!q->empty()) result = vb::Replace(result, *q, "");
  }
  return result;
}

std::string clsUtil::ReemplazaCaracter(const std::string& texto, const std::string& que,
                                       const std::string& por) const {
  // An empty que returns the text unchanged rather than passing an empty pattern to Replace;
  // ReemplazaTexto does exactly the same.
  return que.empty() ? texto : vb::Replace(texto, que, por);
}

std::string clsUtil::ReemplazaTexto(const std::string& texto, const std::string& que,
                                    const std::string& por) const {
  return que.empty() ? texto : vb::Replace(texto, que, por);
}

std::string clsUtil::NormalizaTexto(const std::string& texto) const {
  // Apostrophes go first, then the markers and control characters, and trimming comes last so
  // blanks made from line breaks at the ends are cut too.
  return vb::Trim(ControlsAsBlanks(vb::Replace(texto, "'", "")));
}

std::string clsUtil::LimpiaTexto(const std::string& texto) const { return ControlsAsBlanks(texto); }

bool clsUtil::EstaEnLista(const std::string& valor, const std::vector<std::string>& lista) const {
  return std::find(lista.begin(), lista.end(), valor) != lista.end();
}

bool clsUtil::EstaEnLista(const std::string& valor, const std::vector<std::string>& lista,
                          bool& encontrado) const {
  encontrado = EstaEnLista(valor, lista);
  return encontrado;
}

bool clsUtil::EstaVacio(const vb::Variant& valor) const {
  if (valor.IsNull() || valor.IsEmpty()) return true;
  // A non-text value such as 0 or a date is never empty.
  if (!valor.IsString()) return false;
  return vb::Trim(ControlsAsBlanks(std::get<std::string>(valor.Raw()))).empty();
}

int32_t clsUtil::CuentaPalabras(const std::string& texto) const {
  int32_t count = 0;
  bool inWord = false;
  for (char c : texto) {
    // Only blank, tab, CR and LF separate words; any other character, control characters included,
    // belongs to a word.
    const bool blank = c == ' ' || c == '\t' || c == '\r' || c == '\n';
    // A word is counted where a non-blank follows a blank or the start: "  a  bc d" counts 3.
    if (!blank && !inWord) ++count;
    inWord = !blank;
  }
  return count;
}

int32_t clsUtil::CuentaPalabras(const std::string& texto, int32_t& cantidad) const {
  cantidad = CuentaPalabras(texto);
  return cantidad;
}

// --- Paths -------------------------------------------------------------------

std::string clsUtil::AgregaBarra(const std::string& carpeta) const {
  if (carpeta.empty()) return "";
  const auto last = carpeta.find_last_not_of("/\\");
  // All trailing separators are cut before one "/" is added: "C:\x\\" gives "C:\x/", and a path
  // made only of separators gives "/".
  return (last == std::string::npos ? "" : carpeta.substr(0, last + 1)) + "/";
}

void clsUtil::InfoArchivo(const std::string& ruta, std::string& carpeta, std::string& nombre,
                          std::string& extension, std::string& archivo) const {
  const std::string path = vb::NormalizePath(ruta);
  const auto slash = path.rfind('/');
  // A path without "/" has folder "" and is taken whole as the file name.
  carpeta = slash == std::string::npos ? "" : path.substr(0, slash + 1);
  archivo = slash == std::string::npos ? path : path.substr(slash + 1);
  const auto dot = archivo.rfind('.');
  // A dot at position 0 marks a name such as ".profile", which keeps the dot and has no extension;
  // "b.tar.gz" gives name "b.tar" and extension "gz".
  if (dot == std::string::npos || dot == 0) {
    nombre = archivo;
    extension.clear();
  } else {
    nombre = archivo.substr(0, dot);
    extension = archivo.substr(dot + 1);
  }
}

// --- Windows -----------------------------------------------------------------

bool clsUtil::EsArregloControl(const ui::Control& control) const { return control.Index() >= 0; }

void clsUtil::PreparaFormulario(ui::Form& form, const vb::Variant&) const {
  // Maximised and minimised windows are not moved; a window larger than the screen is placed at 0
  // rather than at a negative position.
  if (form.WindowState() == ui::vbNormal) {
    form.Move(std::max(0, (ui::Screen().Width() - form.Width()) / 2),
              std::max(0, (ui::Screen().Height() - form.Height()) / 2));
  }
  // Styling applies to every window, whether or not it was centred.
  SharedEntorno().AplicaEstilo(form);
}

void clsUtil::LiberaFormulario(ui::Form& form, const std::string&) const {
  // The text parameter is ignored; only the pointers are reset.
  form.SetMousePointer(0);
  ui::Screen().SetMousePointer(0);
}

void clsUtil::PideFecha(std::string& fecha) const {
  auto picker = ui::NewForm<DatePickerForm>();
  const auto start = vb::ParseDate(vb::Trim(fecha));
  // Int of the serial drops any time part, so the picker starts on the bare date; a text that does
  // not parse starts it on today.
  picker->Start(start ? vb::Date(vb::Int(start->Serial())) : vb::Today());
  // The modal Show returns once the picker hides itself on accept or cancel.
  picker->Show(ui::vbModal);
  // The choice is read before Unload, while the form still holds it.
  const auto chosen = picker->Chosen();
  picker->Unload();
  if (chosen) fecha = vb::Format(vb::Variant(*chosen), "dd/mm/yyyy");
}

// --- Stored credentials ----------------------------------------------------

std::string clsUtil::CodificaValor(const std::string& texto) const { return EncryptCredential(texto); }

std::string clsUtil::DecodificaValor(const std::string& valor) const {
  // The stored value is trimmed first, so blanks around it, as read from a configuration value, do
  // not make decoding fail.
  return DecryptCredential(vb::Trim(valor));
}

// --- Error report ------------------------------------------------------------

int16_t clsUtil::ReportaErrorForm(const vb::Error& error, std::optional<int> botones,
                                  const std::string& rutina) const {
  // An error with no description is shown with the default text for its number.
  const std::string description =
      error.Description().empty() ? vb::DefaultDescription(error.Number()) : error.Description();
  std::string prompt = "Error " + std::to_string(error.Number()) + ": " + description;
  if (!rutina.empty()) prompt += vb::vbCrLf + vb::vbCrLf + "Rutina: " + rutina;
  // The routine's name is both the title and the last line of the prompt; without it the title is
  // "Error".
  const std::string title = rutina.empty() ? "Error" : rutina;
  const int buttons = botones.value_or(ui::vbAbortRetryIgnore + ui::vbCritical);
  return static_cast<int16_t>(ui::MsgBox(prompt, buttons, title));
}

int16_t clsUtil::ReportaErrorForm(const vb::ErrObject& error, std::optional<int> botones,
                                  const std::string& rutina) const {
  // The error object is copied into a vb::Error so that both overloads report it the same way.
  return ReportaErrorForm(vb::Error(error.Number, error.Description, error.Source), botones, rutina);
}

int16_t clsUtil::ReportaErrorForm(const vb::Error& error, std::optional<int> botones,
                                  const std::string& rutina, int16_t& respuesta) const {
  respuesta = ReportaErrorForm(error, botones, rutina);
  return respuesta;
}

}  // namespace components
