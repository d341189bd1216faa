#pragma once

#include <string>

#include "viewers/viewer_page.h"

namespace viewers {

class clsZiviZare_HTM;

// Writes the page of a receipt or payment order at the path: banner, title,
// the party, the payment means (the journal lines of other accounts than the
// party's), the documents it applied, the total, the concept, the discounts
// and withholdings, the action history, the business unit and the
// journal-entry link. EsVenta reads the document from the sales tables, else
// from the purchase tables; a payment order applies purchase documents on
// either side. Failures follow the page writers' protocol (routine
// "Generar"); nothing is written to the database.
void writeReceiptPage(clsZiviZare_HTM& htm, const std::string& ruta, const DocumentoVisor& doc, bool EsVenta);

}  // namespace viewers
