#include "core/globals.h"

#include "platform/components/shared_instances.h"

namespace core {

components::clsUtil& gUtil() { return components::SharedUtil(); }
components::clsEntorno& gEntorno() { return components::SharedEntorno(); }
components::clsConfiguracion& gSettings() { return components::SharedConfiguracion(); }
components::clsReportes& gReportes() { return components::SharedReportes(); }

std::string gTablaConfiguracion;
std::string gCantidadDecimales;

std::vector<CampoValor> gCamposValores;
LoteSentencias gLoteAcceso;

}  // namespace core
