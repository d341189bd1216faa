#pragma once

#include <cstdint>
#include <string>

namespace core {

// One record of the kitchen-printer station list "Comanderas.cfg" in the
// program folder: 910 bytes of fixed-width, blank-filled Windows-1252 texts,
// no separators. Fields hold their whole width as read; readers drop the
// filling blanks. Switches hold "S" to turn their part of the ticket on.
struct EstacionComandera {
  std::string Estacion;            // 254: machine name "|" Windows user name
  std::string Comandera;           // 150: kitchen printer; blank: none
  std::string Puerto;              // 5: "COM" and the port number
  std::string Unused4;             // 2
  std::string ImprimeTexto1;       // 1
  std::string Texto1;              // 150
  std::string ImprimeTexto2;       // 1
  std::string Texto2;              // 150
  std::string ImprimeComprobante;  // 1
  std::string ImprimeNombre;       // 1
  std::string ImprimeTexto3;       // 1
  std::string Texto3;              // 150
  std::string Unused13;            // 1
  std::string Unused14;            // 20
  std::string Unused15;            // 20
  std::string ImprimeImportes;     // 1
  std::string Unused17;            // 2
};

inline constexpr int32_t kStationRecordLength = 910;

// The printer, copies, lines per form and default destination of a document
// kind and letter on a station: the row of TA_CONFIG_IMP_CPTE for the station
// key, else the row whose USUARIO is NULL. With neither: printer "" and 0
// copies, lines and destination left as they were. A blank station key
// becomes this station's (NombreEquipo "|" NombreUsuario) and is written
// back. Errors go to MuestraError ("ObtieneImpresoraComprobante").
void ObtieneImpresoraComprobante(const std::string& TC, const std::string& Letra,
                                 std::string& Impresora, int16_t& Copias, int16_t& Lineas,
                                 std::string& DestinoDefault, std::string& ClaveEstacion);

// Sets Resultado to true when "Comanderas.cfg" lists this station with a
// kitchen printer: the printer named (case ignored), or any when the name is
// empty. Records are read into gEstacionComandera; after a match it holds the
// matching one. Resultado is never set to false; errors are ignored.
void EsEstacionComandera(bool& Resultado, const std::string& Impresora);

}  // namespace core
