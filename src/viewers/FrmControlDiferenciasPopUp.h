#pragma once

#include <cstdint>
#include <string>
#include <vector>

#include "platform/db/recordset.h"
#include "platform/vb/variant.h"
#include "viewers/viewer_window.h"

namespace viewers {

// The account pop-up: shows an account listing's page that its caller wrote
// into "FrmControlDiferenciasPopUp.htm" of the work folder. Its toolbar mails
// the page; its document links open the shared viewers; its account links
// look the account up and show the page again.
class FrmControlDiferenciasPopUp : public ViewerWindow {
 public:
  FrmControlDiferenciasPopUp();

  // Keeps the listing's parameters (nothing reads them afterwards), writes
  // the style sheet and shows the page file, whatever NombreArchivo says. The
  // caption stays "Detalle de cuenta"; the caller shows the window afterwards.
  void Mostrar(const std::string& NombreArchivo, const vb::Variant& Titulo, const std::string& Cuenta,
               const vb::Variant& EsHoja, const std::string& FhInicio, const std::string& FhTope,
               int16_t eTipoListado, const std::vector<std::string>& eUnidadesNegocio,
               const std::vector<std::string>& eCentrosCostos, bool eNormal, const vb::Variant& eCantidadNiveles);

 private:
  void BeforeNavigate2(const std::string& comando, bool& Cancel) override;
  void soltarCompartida() override;
  void botonMail() override;
  void liberar() override;
  // An account link: the page reloads when the account exists.
  void abreCuenta(const std::string& comando);

  // The listing's parameters, as Mostrar received them.
  std::string NombreArchivo_;
  vb::Variant Titulo_;
  std::string Cuenta_;
  vb::Variant EsHoja_;
  std::string FhInicio_;
  std::string FhTope_;
  int16_t eTipoListado_ = 0;
  std::vector<std::string> eUnidadesNegocio_;
  std::vector<std::string> eCentrosCostos_;
  bool eNormal_ = false;
  vb::Variant eCantidadNiveles_;
  // The account an account link looked up; open until the window closes.
  db::Recordset rsCuenta_;
};

}  // namespace viewers
