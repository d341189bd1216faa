#pragma once

#include <string>

#include "viewers/viewer_window.h"

namespace viewers {

// The commercial-document viewer: a sales or purchase document with its lines,
// totals and related documents. Its links open the other viewers.
class FrmControlDiferenciasCBTEDetalle : public ViewerWindow {
 public:
  FrmControlDiferenciasCBTEDetalle();

  // Writes the page of the document and shows it; the opener shows the window
  // afterwards. EsVenta picks the sales (true) or the purchase tables; Cuenta
  // keys a purchase document and goes into every link of the page.
  void Mostrar(const std::string& iTc, const std::string& iSucursal, const std::string& iNumero,
               const std::string& iLetra, bool EsVenta, const std::string& Cuenta = "");

 private:
  void Generar(const std::string& Archivo, const std::string& iTc, const std::string& iSucursal,
               const std::string& iNumero, const std::string& iLetra, bool EsVenta, const std::string& Cuenta);
  void BeforeNavigate2(const std::string& comando, bool& Cancel) override;
  void soltarCompartida() override;
};

}  // namespace viewers
