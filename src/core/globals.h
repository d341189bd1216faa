#pragma once

// The core's globals that the design names, by topic. Component instances are
// created on first use and shared by the whole program.

#include <string>
#include <vector>

#include "core/sql_builder.h"
#include "platform/components/clsCampos.h"
#include "platform/components/clsConfiguracion.h"
#include "platform/components/clsEntorno.h"
#include "platform/components/clsReportes.h"
#include "platform/components/clsUtil.h"
#include "platform/db/clsDatos.h"

namespace core {

// --- Shared instances of the closed components ------------------------------
// The suite's database and the statistics database.
db::clsDatos& gDatos();
db::clsDatos& gDatosEstadisticas();
// Drop the data-access instances (end of session, tests); the next use
// creates a fresh, unconnected one.
void releaseDatos();
void releaseDatosEstadisticas();

components::clsUtil& gUtil();
components::clsEntorno& gEntorno();
components::clsCampos& gControles();
components::clsConfiguracion& gSettings();
components::clsReportes& gReportes();
// Drop the form-field instance; the next use creates a new one.
void releaseControles();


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
