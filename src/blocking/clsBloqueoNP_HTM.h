#pragma once

#include <cstdint>
#include <string>
#include <vector>

#include "platform/vb/variant.h"

namespace blocking {

// The writer of the order-note list: the page, its head, its style sheet and
// the WHERE clause of the list's filters. It keeps no state; the filter
// options are read from the start-up window's shared instance.
class clsBloqueoNP_HTM {
 public:
  // Writes "Style_ZiviZARE.css" into the folder. Traps nothing.
  void writeStyleCSS(std::string strDirectorio);

  // Writes the list page to the file: one table row per order note matching
  // the filters, streamed to the file as the rows are read, with one turn of
  // the event loop per row. Failures are reported (routine "Generar") after
  // the file is closed. Subtitulo, Estados and Pendientes are not used.
  void writeHTML(vb::Variant& strNombreArchivo, const vb::Variant& Titulo, const vb::Variant& Subtitulo,
                 const std::string& Fecha_Desde, const std::string& Fecha_Hasta,
                 const std::string& Cuenta_Desde, const std::string& Cuenta_Hasta,
                 const std::string& NombreLike, const std::string& Tc_Origen,
                 const std::string& Suc_Origen, const std::string& Numero_Origen,
                 const std::string& Letra_Origen, const std::vector<std::string>& Estados,
                 bool& Pendientes);

  // The row colour of an account code by its level in the chart of accounts.
  std::string ObtenerColorNivel(const std::string& Cuenta);

  // The list's WHERE clause (with its leading " where"). Filter values go in
  // as SQL literals; the caller trims them. Forzar true ignores the window's
  // "Mostrar" options. Traps nothing.
  void ArmarFiltrosWhere(std::string& FiltrosWhere, const std::string& Fecha_Desde,
                         const std::string& Fecha_Hasta, const std::string& Cuenta_Desde,
                         const std::string& Cuenta_Hasta, const std::string& NombreLike,
                         const std::string& Tc_Origen, const std::string& Suc_Origen,
                         const std::string& Numero_Origen, const std::string& Letra_Origen,
                         const vb::Variant& Forzar = vb::Variant(false));

  // The code lengths of the next and the previous account level.
  int16_t ObtenerProximaCuenta(const std::string& Cuenta);
  int16_t ObtenerAnteriorCuenta(const std::string& Cuenta);

  // The page head, as one text without line breaks, ending with "<BODY>"
  // unless blnWithFrames.
  std::string getCabeceraHTML(std::string Titulo, bool blnWithFrames = false);
};

}  // namespace blocking
