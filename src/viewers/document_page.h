#pragma once

#include <string>

#include "viewers/viewer_page.h"

namespace viewers {

class clsZiviZare_HTM;

// Writes the page of a commercial document of sales (EsVenta) or purchases at
// the path: banner, title, parties, the supply, task and observation lines,
// the totals band, the related documents and the action history, the
// business unit and the journal-entry link. A purchase document is keyed by
// Cuenta too; every link of the page carries Cuenta. Failures follow the
// page writers' protocol (routine "Generar"); nothing is written to the
// database.
void writeDocumentPage(clsZiviZare_HTM& htm, const std::string& ruta, const DocumentoVisor& doc, bool EsVenta,
                       const std::string& Cuenta);

}  // namespace viewers
