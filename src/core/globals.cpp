#include "core/globals.h"

#include <memory>

#include "platform/components/shared_instances.h"

namespace core {

namespace {

std::unique_ptr<db::clsDatos>& datosSlot() {
  static std::unique_ptr<db::clsDatos> instance;
  return instance;
}

std::unique_ptr<db::clsDatos>& estadisticasSlot() {
  static std::unique_ptr<db::clsDatos> instance;
  return instance;
}

template <class T>
std::unique_ptr<T>& slotOf() {
  static std::unique_ptr<T> instance;
  return instance;
}

template <class T>
T& created(std::unique_ptr<T>& slot) {
  if (!slot) slot = std::make_unique<T>();
  return *slot;
}

}  // namespace

db::clsDatos& gDatos() { return created(datosSlot()); }
db::clsDatos& gDatosEstadisticas() { return created(estadisticasSlot()); }
void releaseDatos() { datosSlot().reset(); }
void releaseDatosEstadisticas() { estadisticasSlot().reset(); }

components::clsUtil& gUtil() { return components::SharedUtil(); }
components::clsEntorno& gEntorno() { return components::SharedEntorno(); }
components::clsCampos& gControles() { return created(slotOf<components::clsCampos>()); }
void releaseControles() { slotOf<components::clsCampos>().reset(); }
components::clsConfiguracion& gSettings() { return components::SharedConfiguracion(); }
components::clsReportes& gReportes() { return components::SharedReportes(); }

std::string gTablaConfiguracion;
std::string gCantidadDecimales;

std::vector<CampoValor> gCamposValores;
LoteSentencias gLoteAcceso;

}  // namespace core
