#pragma once

#include <cstdint>
#include <string>

#include "platform/db/recordset.h"
#include "platform/vb/variant.h"

namespace core {

// A file or folder name as a full path. Under two characters long: "". A name
// with a "." from its second character on is a file: an absolute one comes back
// unchanged, any other goes under the program folder. Otherwise it is a folder,
// given back with exactly one trailing separator. Absolute: a network name
// ("\\"), a drive letter (":" second) or a name from the root ("/").
std::string RutaAbsoluta(const std::string& Ruta);

// Copies the source byte for byte, of any size; false when the source cannot
// be read or the copy fails (the destination keeps what was written).
bool CopiaArchivo(const std::string& Origen, const std::string& Destino);

// Whether the file opens for reading; the second form removes every double
// quote from the path first.
bool ExisteArchivo(const std::string& Ruta);
bool ExisteArchivoSinComillas(const std::string& Ruta);

// A text file written line by line: kind 1 opens a new kept file (Nombre, or
// hhmmss plus the extension in the temporary folder; the extension gets its
// ".") and writes Texto when it is not blank; 2 writes one line (CR LF after
// an ".xls" path, CR CR LF after any other); 3 closes it and opens it with its
// program; 4 closes and deletes it. Nombre receives the kept path unless an
// error ended the call. Errors: 55 closes the kept file and retries (twice at
// most), 52 closes it and ends, others go to MuestraError ("GenTmp").
void GenTmp(int16_t Tipo, const std::string& Texto, std::string& Extension, std::string& Nombre);

// Opens the file with its associated program (quoted when it holds a blank).
void AbreArchivoAsociado(const std::string& Ruta, const vb::Variant& Mostrar);

// Stores the whole file in a binary field of an updatable recordset, at once
// or in chunks of 1024 bytes (the field is a handle on the recordset's row). A missing file gives an empty value (the first)
// or leaves the field as it was (the second); nothing is reported.
void GrabaArchivoEnCampo(db::Field Campo, const std::string& Ruta);
void GrabaArchivoEnCampoPorPartes(db::Field Campo, const std::string& Ruta);

}  // namespace core
