/*
 * Commercial-document viewer window. Mostrar passes the document keys to the ViewerWindow flow
 * with a callback that writes the sales or purchase page, carrying the account into it.
 * BeforeNavigate2 cancels document and journal-entry links and reopens them in the matching
 * viewer, and lets other navigation go on.
 */
#include "viewers/FrmControlDiferenciasCBTEDetalle.h"

#include <optional>

#include "viewers/document_page.h"
#include "viewers/viewer_links.h"
#include "viewers/viewer_navigation.h"

namespace viewers {

FrmControlDiferenciasCBTEDetalle::FrmControlDiferenciasCBTEDetalle()
    : ViewerWindow({"FrmControlDiferenciasCBTEDetalle", "Detalle del Comprobante", "Detalle del Comprobante ",
                    "FrmControlDiferenciasCBTEDetalle.htm", 8895, 6750, 720, 5745, 5895}) {}

void FrmControlDiferenciasCBTEDetalle::Mostrar(const std::string& iTc, const std::string& iSucursal,
                                               const std::string& iNumero, const std::string& iLetra, bool EsVenta,
                                               const std::string& Cuenta) {
  // The callback captures by reference, so EsVenta and Cuenta reach Generar as Mostrar received
  // them.
  mostrar(iTc, iSucursal, iNumero, iLetra,
          [&] { Generar(rutaPagina(), iTc, iSucursal, iNumero, iLetra, EsVenta, Cuenta); });
}

void FrmControlDiferenciasCBTEDetalle::Generar(const std::string& Archivo, const std::string& iTc,
                                               const std::string& iSucursal, const std::string& iNumero,
                                               const std::string& iLetra, bool EsVenta, const std::string& Cuenta) {
  writeDocumentPage(paginaHTM(), Archivo, DocumentoVisor{iTc, iSucursal, iNumero, iLetra}, EsVenta, Cuenta);
}

// The links of this page go on with an account, so the letter is one character.
void FrmControlDiferenciasCBTEDetalle::BeforeNavigate2(const std::string& comando, bool& Cancel) {
  // Document links are tested before journal-entry links, so a command holding both markers opens
  // as a document.
  if (TieneMarca(comando, kMarcaTc)) {
    Cancel = true;
    // The document link is read with kMarcaCuenta as the account marker; an unreadable link is
    // still cancelled and opens nothing.
    if (const auto enlace = LeeEnlaceDocumento(comando, kMarcaTc, FormaLetra::UnCaracter, kMarcaCuenta))
      AbreEnlaceDocumento(Visor::Comprobante, *enlace);
  } else if (TieneMarca(comando, kMarcaVerAsiento)) {
    Cancel = true;
    // Journal-entry links are read with kMarcaCabCuenta as their account marker, and an unreadable
    // one opens nothing.
    if (const auto enlace = LeeEnlaceDocumento(comando, kMarcaVerAsiento, FormaLetra::UnCaracter, kMarcaCabCuenta))
      AbreEnlaceAsiento(*enlace);
  } else {
    Cancel = false;
  }
}

void FrmControlDiferenciasCBTEDetalle::soltarCompartida() {
  ui::ReleaseDefaultInstance<FrmControlDiferenciasCBTEDetalle>();
}

}  // namespace viewers
