/*
 * Holds the core's shared instances and settings. The data-access, field and look-up components
 * and the progress window live in function-local static slots. Each is built on first access and
 * emptied by its release function, after which the next access builds a fresh one. The other
 * components come from the components library's shared accessors. Plain globals start empty, false
 * or 0 until start-up and the settings load fill them.
 */
#include "core/globals.h"

#include <memory>

#include "platform/components/shared_instances.h"

namespace core {

namespace {

// Two separate slots because both hold clsDatos: slotOf<db::clsDatos> would give one instance for
// both databases.
std::unique_ptr<db::clsDatos>& datosSlot() {
  static std::unique_ptr<db::clsDatos> instance;
  return instance;
}

std::unique_ptr<db::clsDatos>& estadisticasSlot() {
  static std::unique_ptr<db::clsDatos> instance;
  return instance;
}

// One slot per type, so gControles and releaseControles reach the same instance.
template <class T>
std::unique_ptr<T>& slotOf() {
  static std::unique_ptr<T> instance;
  return instance;
}

template <class T>
T& created(std::unique_ptr<T>& slot) {
  // Creates only when empty; after a reset the next call builds a new, default-constructed
  // instance.
  if (!slot) slot = std::make_unique<T>();
  return *slot;
}

}  // namespace

db::clsDatos& gDatos() { return created(datosSlot()); }
db::clsDatos& gDatosEstadisticas() { return created(estadisticasSlot()); }
void releaseDatos() { datosSlot().reset(); }
void releaseDatosEstadisticas() { estadisticasSlot().reset(); }

// These come from the components' own shared accessors and have no release here.
components::clsUtil& gUtil() { return components::SharedUtil(); }
components::clsEntorno& gEntorno() { return components::SharedEntorno(); }
components::clsCampos& gControles() { return created(slotOf<components::clsCampos>()); }
components::clsConsultas& gConsultas() { return created(slotOf<components::clsConsultas>()); }
void releaseControles() { slotOf<components::clsCampos>().reset(); }
void releaseConsultas() { slotOf<components::clsConsultas>().reset(); }
components::clsConfiguracion& gSettings() { return components::SharedConfiguracion(); }
components::clsReportes& gReportes() { return components::SharedReportes(); }

std::string gTablaConfiguracion;
std::string gCantidadDecimales;

std::vector<CampoValor> gCamposValores;
LoteSentencias gLoteAcceso;

}  // namespace core

// === Start-up, session and session settings ===================================
#include <memory>

#include "core/Dll_Display.h"

namespace core {

std::string gUsuario;
std::string gCaja;
std::string gParametroAdicional;
std::string gMenu;
std::string gSeccionIni;
vb::Variant gFlatToolbars;
std::string gConexionReportes;
int16_t gTimeOut = 0;
int32_t gIdAcceso = 0;

namespace {
// A function-local static is built on its first call, so a use during another file's static
// initialisation finds it ready.
std::unique_ptr<Dll_Display>& displaySlot() {
  static std::unique_ptr<Dll_Display> display;
  return display;
}
}  // namespace

Dll_Display& gDisplay() {
  auto& slot = displaySlot();
  if (!slot) slot = std::make_unique<Dll_Display>();
  return *slot;
}

void releaseDisplay() { displaySlot().reset(); }

bool gMostrarStockEnConsultas = false;
std::string gTituloClientes;
std::string gTituloProveedores;
bool gExigeClaveConsultaLike = false;
bool gUsaConsultaLike = false;
bool gConfidencialidad = false;
bool gUsaMultiplesMonedas = false;
bool gUsaFacturaProforma = false;
bool gUsaCCosto = false;
bool gUsaStkStockUdKg = false;
std::string gUnidadM3;
std::string gUnidadBL;
std::string gUnidadKG;
int16_t gPeriodo = 0;
bool gRazonSocialPorUneg = false;
bool gValidaCodigoBarra = false;
int32_t gColorFondoEdicion = 0;
int32_t gColorTextoEdicion = 0;
bool gModuloOrdenDeTrabajo = false;
bool gVModificaCPrecio = false;
bool gCModificaCPrecio = false;
bool gMaderera = false;
std::string gMadTiras;
std::string gMadP2;
std::string gMadML;
std::string gMadM2;
std::string gMadHojas;
std::string gMadMLP2;
std::string gMadM2P2;
std::string gMadMLM2;
std::string gCuentaCtroDist;
vb::Currency gMaxDto;
vb::Currency gMaxDtoProforma;
bool gPideClaveStockNeg = false;
bool gPideClaveMarkUpBase = false;
bool gPideClaveLimiteCredito = false;
bool gBloqueoActivo = false;
bool gUtilizarFechaDia = false;
bool gAsignaLoteIng = false;
bool gAsignaLoteIngOP = false;
int16_t gCondIvaEmpresa = 0;
std::string gTopDefault;
std::string gArchivoDocTareas;
std::string gUNegocio;

}  // namespace core
