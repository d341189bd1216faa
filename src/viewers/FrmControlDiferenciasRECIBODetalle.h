#pragma once

#include <string>

#include "viewers/viewer_window.h"

namespace viewers {

// The receipt viewer: a receipt or payment order. Its links open the document
// and journal-entry viewers and the article program.
class FrmControlDiferenciasRECIBODetalle : public ViewerWindow {
 public:
  FrmControlDiferenciasRECIBODetalle();

  // Writes the page of the receipt and shows it; the opener shows the window
  // afterwards.
  void Mostrar(const std::string& iTc, const std::string& iSucursal, const std::string& iNumero,
               const std::string& iLetra, bool EsVenta);

 private:
  void Generar(const std::string& Archivo, const std::string& iTc, const std::string& iSucursal,
               const std::string& iNumero, const std::string& iLetra, bool EsVenta);
  void BeforeNavigate2(const std::string& comando, bool& Cancel) override;
  void soltarCompartida() override;
};

}  // namespace viewers
