/*
 * Account pop-up window that shows a page its caller already wrote and reacts to the links in it.
 * BeforeNavigate2 checks account links first, looking the account up and showing the page again
 * when it exists. It then checks document links, sending each by its document group to the shared
 * commercial, receipt or journal-entry viewer through muestraCompartida. The recordset that
 * abreCuenta opens stays in rsCuenta_ until liberar closes it, and the mail button sends the page
 * file.
 */
#include "viewers/FrmControlDiferenciasPopUp.h"

#include <memory>
#include <optional>

#include "core/globals.h"
#include "mail/FrmEnviar.h"
#include "platform/ui/form.h"
#include "platform/vb/text.h"
#include "viewers/FrmControlDiferenciasCBTECTABLE.h"
#include "viewers/FrmControlDiferenciasCBTEDetalle.h"
#include "viewers/FrmControlDiferenciasRECIBODetalle.h"
#include "viewers/viewer_links.h"
#include "viewers/viewer_page.h"

namespace viewers {
namespace {

// Found anywhere in the command, so the document links that carry an account
// ("_CUENTA_", "_CABCUENTA_") are account links here too.
const std::string kMarcaEnlaceCuenta = "CUENTA_";

// The account after the first "\CUENTA_" (or "/CUENTA_"); nullopt without one
// or when it is not a valid code.
std::optional<std::string> cuentaDelEnlace(const std::string& comando) {
  // mejor stays 0 while no marker is found, so the earliest of the two separators wins. With p the
  // separator's position, Mid starts past the separator and the marker: if the backslash of
  // "a\CUENTA_110" is at 2, Mid starts at 2 + 1 + 7 = 10, the first character of "110".
  int32_t mejor = 0;
  for (const char* separador : {"\\", "/"}) {
    const int32_t p = PosicionMarca(comando, separador + kMarcaEnlaceCuenta);
    if (p > 0 && (mejor == 0 || p < mejor)) mejor = p;
  }
  if (mejor == 0) return std::nullopt;
  const std::string cuenta = vb::Mid(comando, mejor + 1 + vb::Len(kMarcaEnlaceCuenta));
  // An empty tail, or one that EsCuentaValida rejects, yields nullopt, so abreCuenta does nothing.
  if (cuenta.empty() || !EsCuentaValida(cuenta)) return std::nullopt;
  return cuenta;
}

// The shared window of a kind shows the document; a later link replaces it.
template <class Ventana, class... Argumentos>
void muestraCompartida(const Argumentos&... argumentos) {
  // The default instance is shared per window type, so a later link of the same kind reuses and
  // rewrites the same window.
  std::shared_ptr<Ventana> ventana = ui::DefaultInstancePtr<Ventana>();
  ventana->Mostrar(argumentos...);
  ventana->Show();
}

}  // namespace

FrmControlDiferenciasPopUp::FrmControlDiferenciasPopUp()
    : ViewerWindow({"FrmControlDiferenciasPopUp", "Detalle de cuenta", nullptr, "FrmControlDiferenciasPopUp.htm",
                    7770, 6405, 720, 5745, 5895}) {}

void FrmControlDiferenciasPopUp::Mostrar(const std::string& NombreArchivo, const vb::Variant& Titulo,
                                         const std::string& Cuenta, const vb::Variant& EsHoja,
                                         const std::string& FhInicio, const std::string& FhTope,
                                         int16_t eTipoListado, const std::vector<std::string>& eUnidadesNegocio,
                                         const std::vector<std::string>& eCentrosCostos, bool eNormal,
                                         const vb::Variant& eCantidadNiveles) {
  NombreArchivo_ = NombreArchivo;
  Titulo_ = Titulo;
  Cuenta_ = Cuenta;
  EsHoja_ = EsHoja;
  FhInicio_ = FhInicio;
  FhTope_ = FhTope;
  eTipoListado_ = eTipoListado;
  eUnidadesNegocio_ = eUnidadesNegocio;
  eCentrosCostos_ = eCentrosCostos;
  eNormal_ = eNormal;
  eCantidadNiveles_ = eCantidadNiveles;
  // The page is the caller's: nothing is written but the style sheet.
  mostrar("", "", "", "", [] {});
}

void FrmControlDiferenciasPopUp::BeforeNavigate2(const std::string& comando, bool& Cancel) {
  // Account links come before document links, so a document link that also carries "_CUENTA_" is
  // taken as an account link.
  if (TieneMarca(comando, kMarcaEnlaceCuenta)) {
    Cancel = true;
    abreCuenta(comando);
  } else if (TieneMarca(comando, kMarcaTc)) {
    Cancel = true;
    // An unreadable link stays cancelled and opens nothing.
    const std::optional<EnlaceDocumento> e = LeeEnlaceDocumento(comando, kMarcaTc, FormaLetra::HastaElFinal);
    if (!e) return;
    switch (GrupoDeTc(e->Tc)) {
      case GrupoTc::Ventas:
      case GrupoTc::Compras:
        // Sales and purchases open the commercial viewer, with EsVenta true only for sales and
        // with no account.
        muestraCompartida<FrmControlDiferenciasCBTEDetalle>(e->Tc, e->Sucursal, e->Numero, e->Letra,
                                                             GrupoDeTc(e->Tc) == GrupoTc::Ventas, std::string());
        break;
      case GrupoTc::Cobranzas:
      case GrupoTc::Pagos:
        // Collections and payments open the receipt viewer, with EsVenta true for collections.
        muestraCompartida<FrmControlDiferenciasRECIBODetalle>(e->Tc, e->Sucursal, e->Numero, e->Letra,
                                                               GrupoDeTc(e->Tc) == GrupoTc::Cobranzas);
        break;
      // Trip documents are cancelled without opening anything.
      case GrupoTc::Viaje:
        break;
      case GrupoTc::Stock:
      case GrupoTc::Asiento:
      case GrupoTc::Otro:
        // Stock, journal entries and any other group open the journal-entry viewer with the whole
        // entry.
        muestraCompartida<FrmControlDiferenciasCBTECTABLE>(e->Tc, e->Sucursal, e->Numero, e->Letra, std::string());
        break;
    }
  } else {
    Cancel = false;
  }
}

void FrmControlDiferenciasPopUp::abreCuenta(const std::string& comando) {
  const std::optional<std::string> cuenta = cuentaDelEnlace(comando);
  if (!cuenta) return;
  // The code is quoted by LiteralSQL; the read-only, forward-only recordset is kept in rsCuenta_
  // so that liberar can close it later.
  core::gDatos().AbreRecordset(
      "select  descripcion, titulo from MA_CUENTAS  with(nolock) where codigo=" + LiteralSQL(*cuenta), rsCuenta_,
      nullptr, db::adOpenForwardOnly, db::adLockReadOnly, -1, true);
  // Bof false means the lookup returned a row; only then is the page shown again from
  // rutaPagina().
  if (!rsCuenta_.Bof()) MostrarHTML(rutaPagina());
}

void FrmControlDiferenciasPopUp::botonMail() {
  std::string cuenta;
  // The account stays empty, so the mail carries only the page file.
  std::string archivo = rutaPagina();
  ui::DefaultInstance<mail::FrmEnviar>().EnviarMail_Especial(cuenta, archivo);
}

void FrmControlDiferenciasPopUp::liberar() { core::gDatos().CierraRecordset(rsCuenta_); }

void FrmControlDiferenciasPopUp::soltarCompartida() { ui::ReleaseDefaultInstance<FrmControlDiferenciasPopUp>(); }

}  // namespace viewers
