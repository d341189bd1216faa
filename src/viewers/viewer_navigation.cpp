/*
 * Sends a parsed document or journal link to the installed viewer factory. The kind group picks
 * which viewer opens, and the source viewer limits what some groups may open.
 */
#include "viewers/viewer_navigation.h"

#include "viewers/viewer_factory.h"

namespace viewers {

void AbreEnlaceDocumento(Visor desde, const EnlaceDocumento& e) {
  ViewerFactory& visores = viewerFactory();
  // Only a link followed from the document viewer passes its account on.
  const std::string cuenta = desde == Visor::Comprobante ? e.Cuenta : std::string();
  switch (GrupoDeTc(e.Tc)) {
    case GrupoTc::Ventas:
      visores.openDocumentViewer(e.Tc, e.Sucursal, e.Numero, e.Letra, true, cuenta);
      break;
    case GrupoTc::Compras:
      visores.openDocumentViewer(e.Tc, e.Sucursal, e.Numero, e.Letra, false, cuenta);
      break;
    case GrupoTc::Cobranzas:
    case GrupoTc::Pagos:
      // Collections and payments both open the receipt viewer with EsVenta true.
      visores.openReceiptViewer(e.Tc, e.Sucursal, e.Numero, e.Letra, true);
      break;
    case GrupoTc::Stock:
      // From other viewers an "IR" link opens nothing.
      if (desde == Visor::Comprobante) visores.openStockViewer(e.Tc, e.Sucursal, e.Numero, e.Letra, true);
      break;
    case GrupoTc::Asiento:
      if (desde == Visor::Stock || desde == Visor::Comprobante)
        visores.openJournalViewer(e.Tc, e.Sucursal, e.Numero, e.Letra, "");
      break;
    case GrupoTc::Viaje:
    case GrupoTc::Otro:
      break;
  }
}

void AbreEnlaceAsiento(const EnlaceDocumento& e) {
  viewerFactory().openJournalViewer(e.Tc, e.Sucursal, e.Numero, e.Letra, e.Cuenta);
}

}  // namespace viewers
