#pragma once

#include <string>

namespace blocking {

// Writes the detail page of one commercial document into the file: company
// and title, the header block, the row tables, the totals band, the related
// documents, receiving reports (purchase orders) and action history, the
// business unit and the link to the journal entry. EsVenta reads the sales
// tables, else the purchase ones. A document that is not found leaves only
// the frame, the title and the journal-entry link. A failed step closes the
// file and is reported under "Generar"; the report's answer retries it, skips
// it or ends the page. Database text is written with markup escaped.
void Generar(std::string& Archivo, const std::string& iTc, const std::string& iSucursal,
             const std::string& iNumero, const std::string& iLetra, bool EsVenta);

}  // namespace blocking
