/*
 * Decides which ViewerFactory opens viewer windows. A process-wide slot is filled by
 * setViewerFactory and read by viewerFactory, which falls back to a static WindowFactory when the
 * slot is empty. WindowFactory creates a new form on every call for stock, document and receipt
 * viewers. Journal entries go to the form type's default instance. Each call runs Mostrar before
 * Show, so the form has its content when it appears.
 */
#include "viewers/viewer_factory.h"

#include <memory>

#include "platform/ui/form.h"
#include "viewers/FrmControlDiferenciasCBTECTABLE.h"
#include "viewers/FrmControlDiferenciasCBTEDetalle.h"
#include "viewers/FrmControlDiferenciasRECIBODetalle.h"
#include "viewers/FrmControlDiferenciasTCSTOCK.h"

namespace viewers {
namespace {

// The real windows: a new one per opening, the shared one for journal entries.
class WindowFactory : public ViewerFactory {
 public:
  void openStockViewer(const std::string& iTc, const std::string& iSucursal, const std::string& iNumero,
                       const std::string& iLetra, bool EsVenta) override {
    // A fresh form on every call, so several stock viewers can be open at once.
    auto ventana = ui::NewForm<FrmControlDiferenciasTCSTOCK>();
    ventana->Mostrar(iTc, iSucursal, iNumero, iLetra, EsVenta);
    ventana->Show();
  }
  void openDocumentViewer(const std::string& iTc, const std::string& iSucursal, const std::string& iNumero,
                          const std::string& iLetra, bool EsVenta, const std::string& Cuenta) override {
    auto ventana = ui::NewForm<FrmControlDiferenciasCBTEDetalle>();
    ventana->Mostrar(iTc, iSucursal, iNumero, iLetra, EsVenta, Cuenta);
    ventana->Show();
  }
  void openReceiptViewer(const std::string& iTc, const std::string& iSucursal, const std::string& iNumero,
                         const std::string& iLetra, bool EsVenta) override {
    auto ventana = ui::NewForm<FrmControlDiferenciasRECIBODetalle>();
    ventana->Mostrar(iTc, iSucursal, iNumero, iLetra, EsVenta);
    ventana->Show();
  }
  void openJournalViewer(const std::string& iTc, const std::string& iSucursal, const std::string& iNumero,
                         const std::string& iLetra, const std::string& iCuenta) override {
    // Held for the call: closing the window from its own page drops the shared reference.
    auto ventana = ui::DefaultInstancePtr<FrmControlDiferenciasCBTECTABLE>();
    ventana->Mostrar(iTc, iSucursal, iNumero, iLetra, iCuenta);
    ventana->Show();
  }
};

// A function-local static, so the slot is zero-initialised before any use, whatever order static
// objects start in.
ViewerFactory*& instalada() {
  static ViewerFactory* factory = nullptr;
  return factory;
}

}  // namespace

ViewerFactory& viewerFactory() {
  // Built on first use and kept for the process; an installed factory only shadows it.
  static WindowFactory ventanas;
  ViewerFactory* f = instalada();
  return f ? *f : ventanas;
}

// Ownership stays with the caller. The previous value is returned so a test can put it back after
// installing its own.
ViewerFactory* setViewerFactory(ViewerFactory* factory) {
  ViewerFactory* previa = instalada();
  instalada() = factory;
  return previa;
}

}  // namespace viewers
