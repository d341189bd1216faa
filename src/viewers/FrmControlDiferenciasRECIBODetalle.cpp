/*
 * Receipt viewer window. Mostrar passes the document keys and the collection-or-payment flag to
 * the ViewerWindow flow with a callback that writes the receipt page. BeforeNavigate2 lets
 * abreArticulo handle article links and cancels document and journal-entry links, reopening them
 * in the receipt or journal-entry viewer. All other navigation goes on.
 */
#include "viewers/FrmControlDiferenciasRECIBODetalle.h"

#include <optional>

#include "viewers/viewer_links.h"
#include "viewers/viewer_navigation.h"
#include "viewers/receipt_page.h"

namespace viewers {

FrmControlDiferenciasRECIBODetalle::FrmControlDiferenciasRECIBODetalle()
    : ViewerWindow({"FrmControlDiferenciasRECIBODetalle", "Detalle del Recibo", "Detalle de ",
                    "FrmControlDiferenciasRECIBODetalle.htm", 8790, 6660, 720, 6105, 5895}) {}

void FrmControlDiferenciasRECIBODetalle::Mostrar(const std::string& iTc, const std::string& iSucursal,
                                                 const std::string& iNumero, const std::string& iLetra, bool EsVenta) {
  // The callback captures by reference, so EsVenta reaches writeReceiptPage as Mostrar received
  // it.
  mostrar(iTc, iSucursal, iNumero, iLetra, [&] { Generar(rutaPagina(), iTc, iSucursal, iNumero, iLetra, EsVenta); });
}

void FrmControlDiferenciasRECIBODetalle::Generar(const std::string& Archivo, const std::string& iTc,
                                                 const std::string& iSucursal, const std::string& iNumero,
                                                 const std::string& iLetra, bool EsVenta) {
  writeReceiptPage(paginaHTM(), Archivo, DocumentoVisor{iTc, iSucursal, iNumero, iLetra}, EsVenta);
}

void FrmControlDiferenciasRECIBODetalle::BeforeNavigate2(const std::string& comando, bool& Cancel) {
  if (TieneMarca(comando, kMarcaArticulo)) {
    abreArticulo(comando, Cancel);
  } else if (TieneMarca(comando, kMarcaTc)) {
    Cancel = true;
    // No account follows these links, so the letter runs to the end; an unreadable link is still
    // cancelled and opens nothing.
    if (const auto enlace = LeeEnlaceDocumento(comando, kMarcaTc, FormaLetra::HastaElFinal))
      AbreEnlaceDocumento(Visor::Recibo, *enlace);
  } else if (TieneMarca(comando, kMarcaVerAsiento)) {
    Cancel = true;
    // Journal-entry links are also read with the letter running to the end, with no account
    // marker.
    if (const auto enlace = LeeEnlaceDocumento(comando, kMarcaVerAsiento, FormaLetra::HastaElFinal))
      AbreEnlaceAsiento(*enlace);
  } else {
    Cancel = false;
  }
}

void FrmControlDiferenciasRECIBODetalle::soltarCompartida() {
  ui::ReleaseDefaultInstance<FrmControlDiferenciasRECIBODetalle>();
}

}  // namespace viewers
