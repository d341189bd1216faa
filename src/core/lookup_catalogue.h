#pragma once

#include <string>

namespace core {

// The look-up of a table or view: fills the shown fields, the key field and the
// description field from the table's definition and, when a list is shown,
// leaves the chosen key in Campo_Clave ("" when the list was cancelled). With
// no catalogue (or in the programs that do without it) and Mostrar false
// nothing is shown and the definition comes back. Tabla may change ("V_TA_Cpte"
// is listed as "VT_TA_Cpte"). Filtro follows the table name in the list's SQL.
void ConsultaPorTabla(std::string& Tabla, std::string& Campos_Mostrar, std::string& Campo_Clave,
                      std::string& Campo_Descripcion, bool Mostrar, const std::string& Filtro);

// Writes the eleven default records of the query catalogue (the look-up
// component's ArchivoConsultas) after the whole records it already holds,
// creating the file when missing. Records are 1202 bytes: entity (100), view
// (100), column list (500), a further text (500, blanks), CR LF.
void DefinicionBusqueda();

}  // namespace core
