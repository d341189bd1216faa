#pragma once

// The one shared instance of each closed component, created on first use.
// The core names them gUtil, gEntorno, gControles, gConsultas, gSettings and
// gReportes; clsDialogos has none (its caller creates it).

namespace components {

class clsUtil;
class clsEntorno;
class clsCampos;
class clsConsultas;
class clsConfiguracion;
class clsReportes;

clsUtil& SharedUtil();
clsEntorno& SharedEntorno();
clsCampos& SharedCampos();
clsConsultas& SharedConsultas();
clsConfiguracion& SharedConfiguracion();
clsReportes& SharedReportes();

// Releases every shared instance (the end of a session, or a test that wants
// fresh ones); the next use creates a new one.
void ReleaseSharedInstances();

}  // namespace components
