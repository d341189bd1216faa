#pragma once

#include <cstdint>
#include <string>

namespace numbering {

// The numbering book ("talonario") last chosen by Obtener_Nro_Comprobante_Contable
// or last found covering a number by ValidaNumeracionTalonario; 0 at start.
// A call that chooses or finds no book leaves it as it was.
extern int16_t TalonarioActual;

// The kind whose numbering books TC shares: the trimmed value of the key
// "NUM_" + trimmed TC, or TC itself (untrimmed) when that is blank.
std::string TCNumeracion(const std::string& TC);

// Chooses the numbering book of V_TA_CPTE for a kind, letter, branch and
// business unit (the unit's own books first, then books of every unit) and
// returns its branch (4 digits), next number (8 digits), letter, upper limit
// (8 digits) and whether the number may be changed. Sucursal or Letra starting
// with "*" restricts the books to that branch or letter. Without any book:
// "1", "1" and "X". When every book was used up, says so. Errors go to the
// data-access report ("Obtener_Nro_Comprobante_Contable").
void Obtener_Nro_Comprobante_Contable(const std::string& TC, std::string& Sucursal,
                                      std::string& Numero, std::string& Letra,
                                      bool& ModificaNumeracion, const std::string& Fecha,
                                      const std::string& UNegocio, std::string& NroHasta);

// Checks a document's number against the numbering books of its kind: a known
// letter, the range of the book that serves its branch and letter, and that
// book's expiry at Fecha (day-first text; empty: not checked). An empty Letra
// becomes "X". Makes the book covering the number TalonarioActual. On a
// refusal Mensaje holds the text to show; on success it is empty. Traps no
// errors.
bool ValidaNumeracionTalonario(const std::string& TC, const std::string& Sucursal,
                               const std::string& Numero, std::string& Letra,
                               std::string& Mensaje, const std::string& Fecha);

}  // namespace numbering
