#pragma once

#include <string>

#include "viewers/viewer_window.h"

namespace viewers {

// The journal-entry viewer: the entry recorded for a document, whole or
// narrowed to one account. Other windows use its shared instance.
class FrmControlDiferenciasCBTECTABLE : public ViewerWindow {
 public:
  FrmControlDiferenciasCBTECTABLE();

  // Writes the page of the document's journal entry and shows it; the opener
  // shows the window afterwards. An empty account shows the whole entry.
  void Mostrar(const std::string& iTc, const std::string& iSucursal, const std::string& iNumero,
               const std::string& iLetra, const std::string& iCuenta = "");

 private:
  void Generar(const std::string& Archivo, const std::string& iTc, const std::string& iSucursal,
               const std::string& iNumero, const std::string& iLetra, const std::string& iCuenta);
  void BeforeNavigate2(const std::string& comando, bool& Cancel) override;
  void soltarCompartida() override;
};

}  // namespace viewers
