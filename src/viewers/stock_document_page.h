#pragma once

#include <string>

#include "viewers/viewer_page.h"

namespace viewers {

class clsZiviZare_HTM;

// Writes the page of a stock movement at the path: banner, title, date and
// deposit, its supplies, the documents it applies and that apply to it, the
// reception reports of a purchase order, its action history (EsVenta picks
// the sales side's, keyed by the movement's complement), its business unit
// and the journal-entry link. A movement that is not stored gets the frame
// and title only. Failures follow the page writers' protocol (routine
// "Generar"); nothing is written to the database.
void writeStockDocumentPage(clsZiviZare_HTM& htm, const std::string& ruta, const DocumentoVisor& doc, bool EsVenta);

}  // namespace viewers
