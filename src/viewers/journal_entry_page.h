#pragma once

#include <string>

#include "viewers/viewer_page.h"

namespace viewers {

class clsZiviZare_HTM;

// Writes the page of a document's journal entry at the path: banner, title,
// the entry's header, its lines with the sum of debits and credits, the
// document's action history and the entry's business unit. With an account,
// the page narrows to the one entry of the document that holds the account's
// line (all of that entry's lines); an account the document's entries lack
// leaves the page after its title. The page carries no links. Failures follow
// the page writers' protocol (routine "Generar"); nothing is written to the
// database.
void writeJournalEntryPage(clsZiviZare_HTM& htm, const std::string& ruta, const DocumentoVisor& doc,
                           const std::string& iCuenta);

}  // namespace viewers
