/*
 * Stock-document viewer window. Mostrar hands the shared show routine a callback that writes the
 * page through the stock-document page writer. BeforeNavigate2 catches clicks on the page's links:
 * a link with the document mark opens another stock viewer, a link with the journal-entry mark
 * opens the journal-entry viewer, and any other navigation goes ahead.
 */
#include "viewers/FrmControlDiferenciasTCSTOCK.h"

#include <optional>

#include "viewers/viewer_links.h"
#include "viewers/viewer_navigation.h"
#include "viewers/stock_document_page.h"

namespace viewers {

FrmControlDiferenciasTCSTOCK::FrmControlDiferenciasTCSTOCK()
    : ViewerWindow({"FrmControlDiferenciasTCSTOCK", "Detalle del Comprobante", "Detalle del Comprobante ",
                    "FrmControlDiferenciasTCSTOCK.htm", 8895, 6750, 840, 5745, 5895}) {}

void FrmControlDiferenciasTCSTOCK::Mostrar(const std::string& iTc, const std::string& iSucursal,
                                           const std::string& iNumero, const std::string& iLetra, bool EsVenta) {
  // The callback captures the arguments by reference, so it is only valid while this call is
  // running.
  mostrar(iTc, iSucursal, iNumero, iLetra, [&] { Generar(rutaPagina(), iTc, iSucursal, iNumero, iLetra, EsVenta); });
}

void FrmControlDiferenciasTCSTOCK::Generar(const std::string& Archivo, const std::string& iTc,
                                           const std::string& iSucursal, const std::string& iNumero,
                                           const std::string& iLetra, bool EsVenta) {
  writeStockDocumentPage(paginaHTM(), Archivo, DocumentoVisor{iTc, iSucursal, iNumero, iLetra}, EsVenta);
}

void FrmControlDiferenciasTCSTOCK::BeforeNavigate2(const std::string& comando, bool& Cancel) {
  // Cancel is set before the link is parsed. A link that carries the mark but does not parse
  // therefore stays on the page and opens nothing.
  if (TieneMarca(comando, kMarcaTc)) {
    Cancel = true;
    if (const auto enlace = LeeEnlaceDocumento(comando, kMarcaTc, FormaLetra::HastaElFinal))
      AbreEnlaceDocumento(Visor::Stock, *enlace);
  } else if (TieneMarca(comando, kMarcaVerAsiento)) {
    Cancel = true;
    if (const auto enlace = LeeEnlaceDocumento(comando, kMarcaVerAsiento, FormaLetra::HastaElFinal))
      AbreEnlaceAsiento(*enlace);
  } else {
    // Only commands without either mark are let through to the browser.
    Cancel = false;
  }
}

void FrmControlDiferenciasTCSTOCK::soltarCompartida() { ui::ReleaseDefaultInstance<FrmControlDiferenciasTCSTOCK>(); }

}  // namespace viewers
