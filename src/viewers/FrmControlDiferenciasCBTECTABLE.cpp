/*
 * Journal-entry viewer window. Mostrar hands the document keys to the shared ViewerWindow flow
 * with a callback that writes the entry's page. BeforeNavigate2 routes the page's links: article
 * links go to abreArticulo, document links go to the journal-entry viewer, and all other
 * navigation goes on.
 */
#include "viewers/FrmControlDiferenciasCBTECTABLE.h"

#include <optional>

#include "viewers/viewer_links.h"
#include "viewers/viewer_navigation.h"
#include "viewers/journal_entry_page.h"

namespace viewers {

FrmControlDiferenciasCBTECTABLE::FrmControlDiferenciasCBTECTABLE()
    : ViewerWindow({"FrmControlDiferenciasCBTECTABLE", "Detalle del Comprobante Contable",
                    "Detalle del Comprobante Contable ", "FrmControlDiferenciasCBTECTABLE.htm", 8895, 6750, 720, 5745,
                    5895}) {}

void FrmControlDiferenciasCBTECTABLE::Mostrar(const std::string& iTc, const std::string& iSucursal,
                                              const std::string& iNumero, const std::string& iLetra,
                                              const std::string& iCuenta) {
  // The callback captures the arguments by reference, so Generar writes into rutaPagina() with the
  // same keys and account that Mostrar received.
  mostrar(iTc, iSucursal, iNumero, iLetra, [&] { Generar(rutaPagina(), iTc, iSucursal, iNumero, iLetra, iCuenta); });
}

void FrmControlDiferenciasCBTECTABLE::Generar(const std::string& Archivo, const std::string& iTc,
                                              const std::string& iSucursal, const std::string& iNumero,
                                              const std::string& iLetra, const std::string& iCuenta) {
  writeJournalEntryPage(paginaHTM(), Archivo, DocumentoVisor{iTc, iSucursal, iNumero, iLetra}, iCuenta);
}

// The journal-entry page carries no journal links of its own.
void FrmControlDiferenciasCBTECTABLE::BeforeNavigate2(const std::string& comando, bool& Cancel) {
  // Article links are checked first, and abreArticulo itself sets Cancel.
  if (TieneMarca(comando, kMarcaArticulo)) {
    abreArticulo(comando, Cancel);
  } else if (TieneMarca(comando, kMarcaTc)) {
    Cancel = true;
    // Navigation stays cancelled even when the link cannot be read; the letter runs to the end of
    // the command because no account follows it.
    if (const auto enlace = LeeEnlaceDocumento(comando, kMarcaTc, FormaLetra::HastaElFinal))
      AbreEnlaceDocumento(Visor::Asiento, *enlace);
  } else {
    Cancel = false;
  }
}

void FrmControlDiferenciasCBTECTABLE::soltarCompartida() {
  ui::ReleaseDefaultInstance<FrmControlDiferenciasCBTECTABLE>();
}

}  // namespace viewers
