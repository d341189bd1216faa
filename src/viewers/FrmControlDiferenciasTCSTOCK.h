#pragma once

#include <string>

#include "viewers/viewer_window.h"

namespace viewers {

// The stock-document viewer. Its links open the document, receipt and
// journal-entry viewers.
class FrmControlDiferenciasTCSTOCK : public ViewerWindow {
 public:
  FrmControlDiferenciasTCSTOCK();

  // Writes the page of the stock document and shows it; the opener shows the
  // window afterwards. EsVenta picks the action history of the sales side.
  void Mostrar(const std::string& iTc, const std::string& iSucursal, const std::string& iNumero,
               const std::string& iLetra, bool EsVenta);

 private:
  void Generar(const std::string& Archivo, const std::string& iTc, const std::string& iSucursal,
               const std::string& iNumero, const std::string& iLetra, bool EsVenta);
  void BeforeNavigate2(const std::string& comando, bool& Cancel) override;
  void soltarCompartida() override;
};

}  // namespace viewers
