/*
 * Fills the session's settings globals from the configuration table, with one Cfg read per key,
 * and the business unit from the user's row of ta_usuarios. Each read is a step of vb::RunSteps
 * whose handler answers AnswerNext, so a key whose read or conversion fails leaves its global as
 * it was and the next step runs. The leer helpers fix how each key's text becomes a value. Some
 * steps give defaults for zero or empty results and others form fallback chains, so the step order
 * matters.
 */
#include "core/session_settings.h"

#include <array>
#include <vector>

#include "core/config_store.h"
#include "core/globals.h"
#include "platform/db/clsDatos.h"
#include "platform/vb/app.h"
#include "platform/vb/convert.h"
#include "platform/vb/error.h"
#include "platform/vb/text.h"

namespace core {
namespace {

// The suite's programs whose amounts take the sales decimal count.
constexpr std::array kProgramasVentas = {"FACTURADOR", "FACTURADORPOS", "PUNTOVENTA",
                                         "PEDIDOS",    "PRESUPUESTOS",  "REMITOS",
                                         "CAJADIARIA", "MOSTRADOR",     "VENTASTOUCH"};

// Compares with the executable name, case ignored; decides whether CantidadDecimalesVentas may
// replace the general count.
bool esProgramaVentas() {
  for (const char* nombre : kProgramasVentas)
    if (vb::EqualsNoCase(vb::App().EXEName, nombre)) return true;
  return false;
}

// One reading of a key; a missing key reads as one blank.
std::string leer(const std::string& clave) {
  std::string valorAux;
  // Cfg gets a fresh buffer on each call.
  return Cfg(clave, valorAux);
}

// The ways the table's texts become values.
bool leerS(const std::string& clave) { return vb::UCase(leer(clave)) == "SI"; }
// Unlike leerS, blanks around the text are ignored: " si " is true here and false in leerS.
bool leerST(const std::string& clave) { return vb::UCase(vb::Trim(leer(clave))) == "SI"; }
// True for anything except "NO", including a missing key, which reads as one blank.
bool leerNN(const std::string& clave) { return vb::UCase(vb::Trim(leer(clave))) != "NO"; }
// Read twice: a value that is there and, untrimmed, not "NO".
bool leerSN(const std::string& clave) {
  // presente trims but noEsNo does not, so " NO" with a leading blank counts as not "NO" and reads
  // true.
  const bool presente = !vb::Trim(leer(clave)).empty();
  const bool noEsNo = vb::UCase(leer(clave)) != "NO";
  return presente && noEsNo;
}
std::string leerT(const std::string& clave) { return vb::Trim(leer(clave)); }
// Val takes the leading number ("12abc" gives 12, no number gives 0); CInt must fit 16 bits, else
// the step fails and the global keeps its value.
int16_t leerW(const std::string& clave) { return vb::CInt(vb::Val(leer(clave))); }
vb::Currency leerA(const std::string& clave) {
  return gUtil().TextoAImporte(vb::Trim(leer(clave)));
}
// Colours go through the amount parser and then CLng.
int32_t leerC(const std::string& clave) { return vb::CLng(gUtil().TextoAImporte(leer(clave))); }

}  // namespace

void CargaConfiguracion(const std::string& Carpeta) {
  // Every failure answers AnswerNext, so the next step still runs.
  auto seguir = [](const vb::Error&) { return vb::AnswerNext; };
  db::Recordset rs;
  const std::vector<vb::Step> pasos = {
      [&] { gTablaConfiguracion = "ta_configuracion"; },
      [&] { gMostrarStockEnConsultas = leerS("MostrarStockenConsultas"); },
      [&] { gTituloClientes = leerT("TituloClientes"); },
      [&] { gTituloProveedores = leerT("TituloProveedores"); },
      [&] { gArchivoDocTareas = Carpeta + "TXDOCTareas.tmx"; },
      [&] { gExigeClaveConsultaLike = leerS("EXIGECLAVECONSULTALIKEARTICULOS"); },
      [&] { gUsaConsultaLike = leerS("UsaConsultaLike"); },
      [&] { gCantidadDecimales = leer("CantidadDecimales"); },
      [&] { gConfidencialidad = leerS("SS_CONFIDENCIALIDAD"); },
      [&] {
        // Only a positive sales count replaces the general one; a missing key reads as a blank,
        // whose Val is 0.
        if (esProgramaVentas() && vb::Val(leer("CantidadDecimalesVentas")) > 0)
          gCantidadDecimales = leer("CantidadDecimalesVentas");
      },
      [&] { gUsaMultiplesMonedas = leerS("UsaMultilesMonedas"); },
      [&] { gUsaFacturaProforma = leerS("UsaFacturaProforma"); },
      [&] { gUsaCCosto = leerS("USACCOSTO"); },
      [&] { gUsaStkStockUdKg = leerS("USA_STK_STOCK_UDKG"); },
      // The business unit (and the proforma permission) of the user's row.
      [&] {
        // rs stays open for the next two steps; the user name is quoted by ValorSQL.
        gDatos().AbreRecordset("Select * from ta_usuarios  with(nolock)  where Nombre = " +
                                   gDatos().ValorSQL(gUsuario, "'"),
                               rs);
      },
      [&] {
        // Returning false with no row ends this list, so the proforma flag keeps the table's value
        // and gUNegocio stays as it was.
        if (rs.Eof()) return false;
        gUNegocio = gUtil().ValorCampo(rs.Fields("UNegocio").Value());
        return true;
      },
      [&] {
        // This can only narrow: a user without verproforma turns proforma off, never on.
        if (gUsaFacturaProforma) gUsaFacturaProforma = vb::CBool(rs.Fields("verproforma").Value());
      },
  };
  vb::RunSteps(seguir, pasos);
  // Closed even when the steps above stopped early or failed; an error from the close is passed
  // over.
  vb::ResumeNext([&] { gDatos().CierraRecordset(rs); });

  const std::vector<vb::Step> resto = {
      [&] {
        // An empty unit, from no row or an empty field, becomes three blanks followed by "1".
        if (gUNegocio.empty()) gUNegocio = "   1";
      },
      [&] { gUnidadM3 = leerT("UNIDADDEMEDIDA_M3"); },
      [&] { gUnidadBL = leerT("UNIDADDEMEDIDA_BL"); },
      [&] { gUnidadKG = leerT("UNIDADDEMEDIDA_KG"); },
      [&] { gPeriodo = leerW("PERIODO"); },
      [&] { gRazonSocialPorUneg = leerST("RazonSocialPorUneg"); },
      [&] {
        const bool presente = !vb::Trim(leer("VALIDACODIGOBARRA")).empty();
        // A missing key reads as one blank, so only a key holding text can turn validation on.
        gValidaCodigoBarra = presente && leerST("VALIDACODIGOBARRA");
      },
      [&] { gColorFondoEdicion = leerC("CFondo"); },
      [&] { gColorTextoEdicion = leerC("CLetra"); },
      [&] {
        // A background colour of 0, including a missing key, gets the default 0xFFFF00.
        if (gColorFondoEdicion == 0) gColorFondoEdicion = 0xFFFF00;
      },
      [&] { gModuloOrdenDeTrabajo = leerNN("ModuloOrdenDeTrabajo"); },
      [&] { gVModificaCPrecio = leerSN("V_ModificaCPrecio"); },
      [&] { gCModificaCPrecio = leerSN("C_ModificaCPrecio"); },
      [&] { gMaderera = leerSN("MADERERA"); },
      [&] { gMadTiras = leerT("MAD_TIRAS"); },
      [&] { gMadP2 = leerT("MAD_P2"); },
      [&] { gMadML = leerT("MAD_ML"); },
      [&] { gMadM2 = leerT("MAD_M2"); },
      [&] { gMadHojas = leerT("MAD_HOJAS"); },
      [&] { gMadMLP2 = leerT("MAD_ML_P2"); },
      [&] { gMadM2P2 = leerT("MAD_M2_P2"); },
      [&] { gMadMLM2 = leerT("MAD_ML_M2"); },
      [&] { gCuentaCtroDist = leerT("CuentaCtroDist"); },
      [&] { gMaxDto = leerA("MaxDto"); },
      [&] { gMaxDtoProforma = leerA("MaxDtoProforma"); },
      [&] { gPideClaveStockNeg = leerSN("PideClave_StockNeg"); },
      [&] { gPideClaveMarkUpBase = leerSN("PideClave_MarkUpBase"); },
      [&] { gPideClaveLimiteCredito = leerSN("PideClave_LimiteCredito"); },
      [&] { gBloqueoActivo = leerS("SS_BloqueoActivo"); },
      [&] { gUtilizarFechaDia = leerS("UTILIZARFECHADIA"); },
      [&] { gAsignaLoteIng = leerS("AsignacionAutomaticaDeLoteING"); },
      [&] { gAsignaLoteIngOP = leerS("AsignacionAutomaticaDeLoteINGOP"); },
      [&] { gCondIvaEmpresa = leerW("CONDIVAEMPRESA"); },
      [&] {
        // Fallback chain: CONDIVAEMPRESA, then CONDIVA, then 1. These steps must keep this order.
        if (gCondIvaEmpresa == 0) gCondIvaEmpresa = leerW("CONDIVA");
      },
      [&] {
        if (gCondIvaEmpresa == 0) gCondIvaEmpresa = 1;
      },
      [&] { gTopDefault = leer("Top_Default"); },
      [&] {
        // A blank or missing Top_Default becomes "1000"; the global stays text.
        if (vb::Trim(gTopDefault).empty()) gTopDefault = "1000";
      },
  };
  vb::RunSteps(seguir, resto);
}

}  // namespace core
