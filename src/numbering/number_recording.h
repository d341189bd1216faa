#pragma once

#include <string>

namespace numbering {

// Records that a number of the kind's current numbering book was used. Numero
// is the number that follows the used one (digits, blanks around allowed); it
// becomes the book's next number unless the book already stands beyond it.
// With GeneraSQL the book is not written: SQL receives the counter statement
// (left out with SinActualizar) and, for kinds of the accounting system,
// purchase orders or with ForzarControl, the row of V_MV_CTROL_CPTE for the
// used number, to be run in the caller's transaction. Without GeneraSQL the
// book's counter and change time are saved at once. A book standing only in
// TA_Comprobantes (for the system SistemaCpte) is the one written. A branch
// other than the book's records nothing. An empty Letra becomes "X". Errors
// go to the data-access report ("ConsultaComprobante").
void RegistraNumeroComprobante(const std::string& TC, const std::string& SistemaCpte,
                               const std::string& Sucursal, const std::string& Numero,
                               std::string& Letra, bool GeneraSQL, std::string& SQL,
                               bool ForzarControl, bool SinActualizar);

}  // namespace numbering
