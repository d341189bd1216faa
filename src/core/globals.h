#pragma once

// The core's globals that the design names, by topic. Component instances are
// created on first use and shared by the whole program.

#include <string>
#include <vector>

#include "core/sql_builder.h"
#include "platform/components/clsConfiguracion.h"
#include "platform/components/clsEntorno.h"
#include "platform/components/clsReportes.h"
#include "platform/components/clsUtil.h"

namespace core {

// --- Shared instances of the closed components ------------------------------
components::clsUtil& gUtil();
components::clsEntorno& gEntorno();
components::clsConfiguracion& gSettings();
components::clsReportes& gReportes();

// --- Configuration store ----------------------------------------------------
// The configuration table's name; a read sets "TA_CONFIGURACION" when blank.
extern std::string gTablaConfiguracion;

// --- Money format -----------------------------------------------------------
// The configured number of decimals of amounts, as text (blank: the regional
// currency digits; "-2": none).
extern std::string gCantidadDecimales;

// --- Statement builder ------------------------------------------------------
// The pending field/value list of the statement being built.
extern std::vector<CampoValor> gCamposValores;
// The batch that the access log builds and runs.
extern LoteSentencias gLoteAcceso;

}  // namespace core
