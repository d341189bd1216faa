#pragma once

// The core's globals that the design names, by topic. Component instances are
// created on first use and shared by the whole program.

#include <string>
#include <vector>

#include "core/sql_builder.h"
#include "platform/components/clsCampos.h"
#include "platform/components/clsConfiguracion.h"
#include "platform/components/clsConsultas.h"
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
components::clsConsultas& gConsultas();
components::clsConfiguracion& gSettings();
components::clsReportes& gReportes();
// Drop the form-field and look-up instances; the next use creates new ones.
void releaseControles();
void releaseConsultas();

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

// === Form set-up, program launcher, look-ups, printer stations, lists ======
// (kept apart: the globals of these topics and the types they hold)
#include "core/list_helpers.h"
#include "core/printer_settings.h"

namespace core {

// The shared group list of the control totals: entry 0 empty, then one entry
// per group text with its running total. gGruposTotalizador names the same list.
extern std::vector<ItemLista> gListaItems;
inline std::vector<ItemLista>& gGruposTotalizador = gListaItems;

// The station record last read from "Comanderas.cfg" (the matching one after
// EsEstacionComandera found this station).
extern EstacionComandera gEstacionComandera;

}  // namespace core

// === Start-up, session and session settings ===================================
// (kept apart: the values the start-up routine and the settings load set)
#include <cstdint>

#include "platform/vb/currency.h"
#include "platform/vb/variant.h"

namespace core {

// --- Start-up and session ----------------------------------------------------
// The session's user: "@UsuarioLogeado" while the parameter string is read,
// then the data-access component's connected user (again at every access-log
// row).
extern std::string gUsuario;
extern std::string gCaja;                // "@Caja"; "1" when the key is absent
extern std::string gParametroAdicional;  // "@ParametroAdicional"
extern std::string gMenu;                // "@Menu"
// The station's section of "KD220VX.INI": machine and user names in capitals.
extern std::string gSeccionIni;
// The toolbars' style ("FlatToolbars"), a Double.
extern vb::Variant gFlatToolbars;
// The report engine's connection text. It holds the password: it stays in
// memory and never reaches a log, AUX_ERR or a page.
extern std::string gConexionReportes;
extern int16_t gTimeOut;   // the command time-out in seconds
extern int32_t gIdAcceso;  // ID of this process's latest Control_Acceso row; 0 before

class Dll_Display;
// The progress window, created on first use; releaseDisplay sets it to nothing.
Dll_Display& gDisplay();
void releaseDisplay();

// --- Session settings (loaded from the configuration table) -----------------
extern bool gMostrarStockEnConsultas;
extern std::string gTituloClientes;
extern std::string gTituloProveedores;
extern bool gExigeClaveConsultaLike;
extern bool gUsaConsultaLike;
extern bool gConfidencialidad;
extern bool gUsaMultiplesMonedas;
extern bool gUsaFacturaProforma;
extern bool gUsaCCosto;
extern bool gUsaStkStockUdKg;
extern std::string gUnidadM3;
extern std::string gUnidadBL;
extern std::string gUnidadKG;
extern int16_t gPeriodo;  // the current accounting period
extern bool gRazonSocialPorUneg;
extern bool gValidaCodigoBarra;
// Colours (BGR) of the entry box that has the focus: background and text.
extern int32_t gColorFondoEdicion;
extern int32_t gColorTextoEdicion;
extern bool gModuloOrdenDeTrabajo;
extern bool gVModificaCPrecio;
extern bool gCModificaCPrecio;
extern bool gMaderera;  // timber-trade mode
extern std::string gMadTiras;
extern std::string gMadP2;
extern std::string gMadML;
extern std::string gMadM2;
extern std::string gMadHojas;
extern std::string gMadMLP2;
extern std::string gMadM2P2;
extern std::string gMadMLM2;
extern std::string gCuentaCtroDist;
extern vb::Currency gMaxDto;  // the maximum discount
extern vb::Currency gMaxDtoProforma;
extern bool gPideClaveStockNeg;
extern bool gPideClaveMarkUpBase;
extern bool gPideClaveLimiteCredito;
extern bool gBloqueoActivo;
extern bool gUtilizarFechaDia;
extern bool gAsignaLoteIng;
extern bool gAsignaLoteIngOP;
extern int16_t gCondIvaEmpresa;  // the company's VAT condition
extern std::string gTopDefault;  // row limit of the article query's lists
extern std::string gArchivoDocTareas;
// The session's business unit: the user's "UNegocio", "   1" when empty.
extern std::string gUNegocio;

}  // namespace core
