#pragma once

#include "viewers/viewer_links.h"

namespace viewers {

// The page-writing viewers, as the source of a link.
enum class Visor { Stock, Asiento, Comprobante, Recibo };

// Opens, through the viewer factory, what a document link opens from the
// given viewer: a new document viewer for sales (EsVenta true) and purchase
// kinds, with the link's account only from the document viewer; a new
// receipt viewer for collection and payment kinds; from the document viewer
// a new stock viewer for "IR"; from the stock and document viewers the shared
// journal-entry viewer for "NCPE". Any other kind opens nothing.
void AbreEnlaceDocumento(Visor desde, const EnlaceDocumento& enlace);

// The shared journal-entry viewer for a journal link, with its account.
void AbreEnlaceAsiento(const EnlaceDocumento& enlace);

}  // namespace viewers
