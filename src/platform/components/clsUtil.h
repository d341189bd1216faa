#pragma once

#include <cstdint>
#include <optional>
#include <string>
#include <vector>

#include "platform/db/recordset.h"
#include "platform/ui/control.h"
#include "platform/ui/form.h"
#include "platform/vb/currency.h"
#include "platform/vb/error.h"
#include "platform/vb/variant.h"

namespace components {

// The utility component: text and value conversions, filling to a width, file
// path helpers, window set-up, the form error report and credential encoding.
// Numbers in texts are read with the regional settings.
class clsUtil {
 public:
  // --- Conversions -------------------------------------------------------
  // The amount, double or whole number a text holds; 0 when it holds none
  // (the empty text and blanks included). A number too large for the type
  // raises 6. A lone "." that cannot be a thousands separator ("1.5",
  // "1234.56") is read as the decimal point.
  vb::Currency TextoAImporte(const std::string& texto) const;
  double TextoADoble(const std::string& texto) const;
  int32_t TextoAEntero(const std::string& texto) const;
  // Whether the value reads as a number; the empty text does not.
  bool EsNumerico(const vb::Variant& valor) const;
  // The value as text; Null and Empty give "". A field of a recordset with no
  // current row gives "" too.
  std::string ValorCampo(const vb::Variant& valor) const;
  std::string ValorCampo(const db::Field& campo) const;
  // The text of a fixed-length field without the blanks (or NULs) that fill it.
  std::string ValorATexto(const vb::Variant& valor) const;
  std::string ValorATexto(const vb::Variant& valor, std::string& texto) const;
  // The amount written for people: the currency symbol ("$" by default) and
  // the amount with thousands separators and the currency's decimals; a text
  // that is no number comes back unchanged.
  std::string FormateaValor(const std::string& importe, std::optional<int> decimales = std::nullopt,
                            std::optional<bool> separadorMiles = std::nullopt,
                            const std::optional<std::string>& simbolo = std::nullopt) const;
  // True for a bar code whose check digit is right (EAN-8, UPC-A, EAN-13,
  // GTIN-14); any other text, a short code such as "5" included, is false.
  bool ValidaCodigo(const std::string& codigo) const;

  // --- Filling to a width (widths in characters) ---------------------------
  // A text of digits only is right-aligned ("   1"); any other is left-aligned
  // ("NP  "); a text as long as the width or longer comes back unchanged.
  std::string RellenaEspacios(const std::string& texto, int16_t ancho = 4) const;
  // Right-aligned, filled with "0" on the left; a longer text is unchanged.
  std::string RellenaCeros(const std::string& texto, int16_t ancho) const;
  // Left-aligned, cut or blank-filled to exactly the width.
  std::string AjustaTexto(const std::string& texto, int32_t ancho) const;

  // --- Texts ---------------------------------------------------------------
  // The text without any occurrence of the given texts (empty ones ignored).
  std::string QuitaTexto(const std::string& texto, const std::string& que,
                         const std::string& que2 = "", const std::string& que3 = "") const;
  // Every occurrence of que replaced by por.
  std::string ReemplazaCaracter(const std::string& texto, const std::string& que,
                                const std::string& por) const;
  std::string ReemplazaTexto(const std::string& texto, const std::string& que,
                             const std::string& por) const;
  // The text as it may stand between apostrophes: apostrophes, NULs and
  // character 255 removed, line breaks and tabs as blanks, trimmed. So the
  // prepared literal "'  OC'" gives back "OC".
  std::string NormalizaTexto(const std::string& texto) const;
  // Control characters as blanks, NULs and character 255 removed; not trimmed.
  std::string LimpiaTexto(const std::string& texto) const;
  // True when the value equals one item (exactly, letter case included).
  bool EstaEnLista(const std::string& valor, const std::vector<std::string>& lista) const;
  bool EstaEnLista(const std::string& valor, const std::vector<std::string>& lista,
                   bool& encontrado) const;
  // Null, Empty and texts of blanks, tabs, line breaks, NULs and character 255.
  bool EstaVacio(const vb::Variant& valor) const;
  // Words separated by blanks, tabs or line breaks.
  int32_t CuentaPalabras(const std::string& texto) const;
  int32_t CuentaPalabras(const std::string& texto, int32_t& cantidad) const;

  // --- Paths ---------------------------------------------------------------
  // The path ending in exactly one "/" (trailing "/" and "\" count as one
  // separator). The empty path stays empty rather than becoming the root.
  std::string AgregaBarra(const std::string& carpeta) const;
  // The parts of a path ("\" counts as "/"): the folder with its trailing "/",
  // the name without extension, the extension without the dot, the whole name.
  void InfoArchivo(const std::string& ruta, std::string& carpeta, std::string& nombre,
                   std::string& extension, std::string& archivo) const;

  // --- Windows -------------------------------------------------------------
  // True when the control is an element of a control array.
  bool EsArregloControl(const ui::Control& control) const;
  // The common set-up of a window while it loads: a window that is not
  // maximised is centred on the screen, then the environment component styles
  // it. The option is accepted as the callers pass it (0, 1, False, nothing).
  void PreparaFormulario(ui::Form& form, const vb::Variant& opcion = {}) const;
  // The common release of a window before the program ends: the window's and
  // the screen's pointers go back to the default one.
  void LiberaFormulario(ui::Form& form, const std::string& texto = "") const;
  // The date picker: starts from the date the text holds (today when none)
  // and writes the chosen date back as a short date ("dd/mm/yyyy"); the text
  // is left as it was when the user chooses nothing.
  void PideFecha(std::string& fecha) const;

  // --- Stored credentials ------------------------------------------------
  // Encrypts the text with a key kept in the user's configuration folder
  // (created on first use, owner-only). DecodificaValor gives the text back,
  // and "" for anything CodificaValor did not produce with that key.
  std::string CodificaValor(const std::string& texto) const;
  std::string DecodificaValor(const std::string& valor) const;

  // --- Error report --------------------------------------------------------
  // Shows the error with the routine's name and returns the answer: 3 leave,
  // 4 retry the failing step, 5 go on with the next. Buttons default to
  // abort, retry and ignore with the stop icon.
  int16_t ReportaErrorForm(const vb::Error& error, std::optional<int> botones = std::nullopt,
                           const std::string& rutina = "") const;
  int16_t ReportaErrorForm(const vb::ErrObject& error, std::optional<int> botones = std::nullopt,
                           const std::string& rutina = "") const;
  int16_t ReportaErrorForm(const vb::Error& error, std::optional<int> botones,
                           const std::string& rutina, int16_t& respuesta) const;
};

}  // namespace components
