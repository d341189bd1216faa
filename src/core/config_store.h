#pragma once

#include <string>

#include "platform/vb/variant.h"

namespace core {

// Reads one key of the configuration table (gTablaConfiguracion): its value,
// untrimmed, and its auxiliary value in ValorAux. A missing key reads " " (one
// blank) with ValorAux ""; a NULL value reads "". Not connected: "" without a
// read, ValorAux unchanged. A failure goes to MuestraError ("Cfg"); only the
// answer 5 goes on, any other returns "".
std::string Cfg(const std::string& Clave, std::string& ValorAux);
std::string Cfg(const std::string& Clave);

// The same read in the statistics database (gDatosEstadisticas).
std::string CfgTX(const std::string& Clave, std::string& ValorAux);
std::string CfgTX(const std::string& Clave);

// Writes one key: adds its row or overwrites Grupo, Clave (trimmed, capitals),
// Valor (trimmed with Recortar) and PoliticaNegocio; ValorAux only when not
// empty. Every failure is passed over silently.
void GrabaDfg(const std::string& Clave, const vb::Variant& Valor, const std::string& ValorAux = "",
              bool PoliticaNegocio = false, const std::string& Grupo = "DATOS",
              bool Recortar = true);

// The same write in the statistics database; a non-empty ValorAux is always
// stored trimmed.
void GrabaCfgTX(const std::string& Clave, const vb::Variant& Valor,
                const std::string& ValorAux = "", bool PoliticaNegocio = false,
                const std::string& Grupo = "DATOS", bool Recortar = true);

}  // namespace core
