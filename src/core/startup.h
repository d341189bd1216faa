#pragma once

#include <cstdint>
#include <string>

namespace core {

// The start-up routine every window that can be the program's first calls at
// the start of its load handler. The first call reads the parameter string
// (Parametros, else the command line; UsaArchivoIni builds it from the
// settings file when both are blank), connects gDatos (ending the program when
// no connection results) and the statistics database; every call then prepares
// the session again: report connection text, report folder, query catalogue,
// session settings and one access-log row. CadenaConexion may come back with
// the Oracle connection string; Opcion goes to Conecta unchanged.
void IniciaAplicacion(bool& UsaArchivoIni, std::string& Parametros, std::string& CadenaConexion,
                      int32_t& Opcion);

// Opens (or re-opens) the statistics connection and sets gTimeOut from its
// "TimeOut" key: 90 when the database is out of reach or gives no usable value.
void ConectaEstadisticas();

// The server name without a protocol prefix (up to the first "/") and without a
// port (from the first ":").
std::string NombreServidor(const std::string& Servidor);

// One key of a parameter string: found by its first occurrence without regard
// to case, its value runs to the next ";", loses every "=" and is trimmed. An
// absent key gives Defecto. With no ";" after the key the value cannot be cut
// (error 5), except for "@ParametroAdicional", which then takes the 19
// characters that follow it.
std::string LeeParametro(const std::string& Cadena, const std::string& Clave,
                         const std::string& Defecto);

// A value that the suite built into its programs, kept as a key of the section
// "Instalacion" of "KD220VX.INI" so that an installation can change it; the
// suite's value is the default. Passwords are stored there encoded (clsUtil's
// CodificaValor) and come back decoded.
std::string ValorInstalacion(const std::string& Clave, const std::string& Defecto);
std::string ClaveInstalacion(const std::string& Clave, const std::string& Defecto);

}  // namespace core
