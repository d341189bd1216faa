#pragma once

#include <string>

namespace core {

// Loads the session's settings from the configuration table into the settings
// globals (globals.h), one query per key, and the business unit gUNegocio from
// the connected user's row of TA_USUARIOS ("   1" when empty). Carpeta is the
// program folder with one trailing separator. A key that cannot be read or
// does not fit its global leaves that global as it was; nothing is reported.
void CargaConfiguracion(const std::string& Carpeta);

}  // namespace core
