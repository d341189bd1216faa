#pragma once

#include <string>

namespace numbering {

// Proposes the branch (4 digits), number (8 digits) and letter of a new
// document of kind TC from the numbering book of the kind it shares (NUM_<TC>;
// its own with NumeracionPropia). With Verificar the proposal is then checked
// against the stored documents of the kind itself and moved past numbers in
// use; for kinds outside the known lists the used-number row of the proposal is
// deleted. An empty TC does nothing. Nothing is reserved: the book's counter
// moves only when the number is recorded. Errors go to the data-access report
// ("Obtener_Nro_Comprobante"); Reservado is not read.
void Obtener_Nro_Comprobante(const std::string& TC, std::string& Sucursal, std::string& Numero,
                             std::string& Letra, bool& ModificaNumeracion, bool Verificar,
                             const std::string& Reservado, const std::string& UNegocio,
                             bool NumeracionPropia);

}  // namespace numbering
