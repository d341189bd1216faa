#pragma once

#include <cstdint>
#include <string>
#include <vector>

#include "platform/vb/variant.h"

namespace viewers {

// The viewers' HTML writer: the frame every viewer page shares, that is the
// style sheet beside the pages and the head each page begins with. It keeps
// no state; each viewer window keeps one for its life.
class clsZiviZare_HTM {
 public:
  // Writes "Style_ZiviZARE.css" (29 lines, Windows-1252, CR LF) into the
  // folder, replacing any earlier one. Traps nothing.
  void writeStyleCSS(std::string strDirectorio);

  // Writes the list of the pending-difference journal entries ("NCPE" entries
  // not reconciled, newest first) narrowed by the filters that are not empty:
  // entry dates, an account range (an empty Cuenta_Hasta becomes
  // "999999999999999", written back), the head's name (exact, or a pattern
  // with "*" or "%"), the origin document's parts and the entry states (whole
  // numbers; an empty list adds no condition). Subtitulo is not read.
  // Failures are reported under "Generar" after the file is closed.
  void writeHTML(const vb::Variant& strNombreArchivo, const vb::Variant& Titulo, const vb::Variant& Subtitulo,
                 const std::string& Fecha_Desde, const std::string& Fecha_Hasta, const std::string& Cuenta_Desde,
                 std::string& Cuenta_Hasta, const std::string& NombreLike, const std::string& Tc_Origen,
                 const std::string& Suc_Origen, const std::string& Numero_Origen, const std::string& Letra_Origen,
                 const std::vector<std::string>& Estados);

  // The level of an account code, told by its length against the chart of
  // accounts' code lengths (reloaded from the settings on every call): the
  // background colour of its row, and the code lengths of the level below and
  // above it.
  std::string ObtenerColorNivel(const std::string& Cuenta);
  int16_t ObtenerProximaCuenta(const std::string& Cuenta);
  int16_t ObtenerAnteriorCuenta(const std::string& Cuenta);

  // The page head as one text without line breaks: "<HTML><HEAD>", the meta
  // lines, the title as given, the link to the style sheet and "</HEAD>",
  // followed by "<BODY>" unless blnWithFrames.
  std::string getCabeceraHTML(std::string Titulo, bool blnWithFrames = false);
};

}  // namespace viewers
