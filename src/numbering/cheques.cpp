/*
 * Answers cheque questions against the cheque views and the cheque-book control view. It tells
 * whether a cheque is in portfolio or already issued, and whether a number lies in an enabled
 * book. It also maps bank codes to bank accounts and back. Queries go through abrir as
 * forward-only, read-only recordsets, with values quoted by literal and bank codes blank-filled to
 * 4 by bancoRelleno. ObtieneCuentaBanco and ObtieneBancoCuenta share anchoNivelBanco, which
 * reloads the level globals on every call.
 */
#include "numbering/cheques.h"

#include <utility>
#include <vector>

#include "core/config_store.h"
#include "core/globals.h"
#include "numbering/account_levels.h"
#include "platform/db/clsDatos.h"
#include "platform/ui/msgbox.h"
#include "platform/vb/convert.h"
#include "platform/vb/format.h"
#include "platform/vb/text.h"

namespace numbering {

namespace {

const std::string kCrLf = "\r\n";

void abrir(const std::string& sql, db::Recordset& rs) {
  core::gDatos().AbreRecordset(sql, rs, nullptr, db::adOpenForwardOnly, db::adLockReadOnly, -1,
                               true);
}

std::string literal(const std::string& valor) { return core::gDatos().ValorSQL(valor, "'"); }

std::string bancoRelleno(const std::string& idBanco) {
  return core::gUtil().RellenaEspacios(idBanco, 4);
}

// The bank number's width: the digits of the level just below the one the
// title account ends at. A title that ends at no level is a configuration
// fault the user is told about; the width is then 0.
int16_t anchoNivelBanco(const std::string& titulo) {
  // Reloaded on each call, so a changed configuration is seen without restarting.
  CargaDigitosPlanDeCuentas();
  CargaLongitudNivelesCuenta();
  const int32_t n = vb::Len(titulo);
  const std::vector<std::pair<int16_t, int16_t>> niveles = {
      {LongitudCapitulo, DigitosSubCapitulo}, {LongitudSubCapitulo, DigitosRubro},
      {LongitudRubro, DigitosSubRubro},       {LongitudSubRubro, DigitosCuenta},
      {LongitudCuenta, DigitosSubCuenta},
  };
  // With lengths 1, 2, 4, 6, 9 and widths 1, 1, 2, 2, 3, 4, a title "1110" (length 4) matches
  // Rubro and gives the SubRubro width 2. A title of length 13 matches none. If two lengths are
  // equal, the earlier level wins.
  for (const auto& [longitud, digitos] : niveles)
    if (n == longitud) return digitos;
  ui::MsgBox(
      "Incoherencia en la configuracion del Total de Digitos del Plan de Cuentas!, detectado al "
      "intentar asignar la cuenta Banco",
      ui::vbCritical + ui::vbOKOnly, "Atención");
  return 0;
}

// Whether the field holds a number between the bounds; a book without a bound
// holds no number.
bool enRango(double numero, const vb::Variant& desde, const vb::Variant& hasta) {
  // A null bound skips the row, and the caller's loop goes on to the next book.
  if (desde.IsNull() || hasta.IsNull()) return false;
  return numero >= vb::CDbl(desde) && numero <= vb::CDbl(hasta);
}

}  // namespace

bool ExisteChequeEnCartera(const std::string& IdBanco, const vb::Variant& NroComprobanteBancario,
                           db::Recordset& Cheque, vb::Currency Importe) {
  abrir("SELECT * FROM V_ChequesEnCartera Where IdBanco = " + literal(bancoRelleno(IdBanco)) +
            " and NroComprobanteBancario = " + literal(vb::Trim(vb::CStr(NroComprobanteBancario))),
        Cheque);
  // On no row the recordset is still open and stays with the caller.
  if (Cheque.Bof()) return false;

  // several cheques of one bank and number: the one of the amount, else the first
  if (Importe > vb::Currency(0) && Cheque.RecordCount() > 1) {
    while (true) {
      const vb::Variant importe = Cheque("Importe").Value();
      if (!importe.IsNull() && vb::CCur(importe) == Importe) break;
      Cheque.MoveNext();
      // No row had the amount, so the cursor goes back to the first cheque.
      if (Cheque.Eof()) {
        Cheque.MoveFirst();
        break;
      }
    }
  }
  return true;
}

bool ExisteChequeFirmado(const std::string& Cuenta, const vb::Variant& NroComprobanteBancario) {
  db::Recordset rs;
  abrir("SELECT * FROM V_ChequesFirmados  with(nolock)  Where CUENTA = " + literal(vb::Trim(Cuenta)) +
            " and NroComprobanteBancario = " + literal(vb::Trim(vb::CStr(NroComprobanteBancario))),
        rs);
  // Bof is read before closing, so the answer survives the close.
  const bool existe = !rs.Bof();
  core::gDatos().CierraRecordset(rs);
  return existe;
}

bool ValidaRangoChequera(const std::string& IdBanco, const std::string& Serie, double Numero,
                         bool MostrarRangos) {
  components::clsUtil& util = core::gUtil();
  const std::string banco = bancoRelleno(vb::Trim(IdBanco));
  db::Recordset rs;
  abrir("SELECT * FROM V_TA_CTRL_CHEQUERAS  with(nolock)  Where IDBANCO = " + literal(banco) +
            " and SERIE = " + literal(vb::Trim(Serie)),
        rs);

  if (!rs.Bof()) {
    std::string desde;
    std::string hasta;
    rs.MoveFirst();
    while (!rs.Eof()) {
      // The first book whose range holds the number ends the search.
      if (enRango(Numero, rs("Numero_Desde").Value(), rs("Numero_Hasta").Value())) {
        core::gDatos().CierraRecordset(rs);
        return true;
      }
      // Read after the range check, so after the loop these hold the last book's bounds. With
      // books 1–50 and 51–100 and number 120, the message shows Desde 51 Hasta 100.
      desde = util.ValorCampo(rs("Numero_Desde"));
      hasta = util.ValorCampo(rs("Numero_Hasta"));
      rs.MoveNext();
    }
    core::gDatos().CierraRecordset(rs);
    if (MostrarRangos)
      ui::MsgBox("Rangos Habilitados: " + kCrLf + "Serie: " + Serie + " Desde: " + desde +
                     " Hasta: " + hasta,
                 ui::vbInformation + ui::vbOKOnly, "Atención!");
    return false;
  }

  // no book for the series: the bank's books are what the user may use
  abrir("SELECT * FROM V_TA_CTRL_CHEQUERAS  with(nolock)  Where IDBANCO = " + literal(banco), rs);
  std::string mensaje;
  if (rs.Bof()) {
    mensaje = "No hay Chequeras Habilitadas ";
  } else {
    std::string lista;
    while (!rs.Eof()) {
      // Each row is put in front, so the list reads in the reverse of the order the rows came in.
      lista = "Serie: " + util.ValorCampo(rs("Serie")) + " Desde: " +
              util.ValorCampo(rs("Numero_Desde")) + " Hasta: " + util.ValorCampo(rs("Numero_Hasta")) +
              kCrLf + lista;
      rs.MoveNext();
    }
    mensaje = "Chequeras Habilitadas:" + kCrLf + lista;
  }
  core::gDatos().CierraRecordset(rs);
  ui::MsgBox(mensaje, ui::vbInformation + ui::vbOKOnly, "Atención!");
  return false;
}

std::string ObtieneCuentaBanco(const std::string& IdBanco, bool Diferido, bool ValidarCuenta) {
  components::clsUtil& util = core::gUtil();
  db::Recordset rs;
  std::string titulo = core::Cfg("TituloBancos");

  // a text longer than the title is an account code to confirm
  if (ValidarCuenta || vb::Len(vb::Trim(IdBanco)) > vb::Len(vb::Trim(titulo))) {
    abrir("Select * from V_TA_CTRL_CHEQUERAS  with(nolock)  Where CuentaBanco  = " +
              literal(IdBanco) + " or CuentaBancoDiferido  = " + literal(IdBanco) + " ",
          rs);
    const bool existe = !rs.Bof();
    core::gDatos().CierraRecordset(rs);
    // The given text comes back unchanged, not the stored account.
    return existe ? IdBanco : std::string();
  }

  // The deferred title replaces the current one only after the length test above.
  if (Diferido) titulo = core::Cfg("TITULOBANCOSDIFERIDO");
  const int16_t ancho = anchoNivelBanco(titulo);
  const std::string ceros = vb::String(ancho, "0");
  // When ValidaCodigo accepts the code, it is left-padded with zeros and cut to the width: width 2
  // turns "5" into "05" and "123" into "23".
  const std::string numeroBanco = util.ValidaCodigo(IdBanco)
                                      ? vb::Right(ceros + vb::Trim(IdBanco), ancho)
                                      : vb::Format(IdBanco, ceros);

  abrir("Select * from V_TA_CTRL_CHEQUERAS  with(nolock)  Where IdBanco  = " +
            literal(bancoRelleno(IdBanco)),
        rs);
  std::string cuenta;
  if (!rs.Bof())
    cuenta = util.ValorCampo(rs(Diferido ? "CuentaBancoDiferido" : "CuentaBanco"));
  else
    cuenta = titulo + numeroBanco;
  core::gDatos().CierraRecordset(rs);
  return cuenta;
}

std::string ObtieneBancoCuenta(const vb::Variant& Cuenta, [[maybe_unused]] const std::string& Reservado,
                               [[maybe_unused]] int16_t Reservado2) {
  // The width comes from TituloBancos only; a configuration that matches no level gives width 0,
  // so no account is returned early.
  const int16_t ancho = anchoNivelBanco(core::Cfg("TituloBancos"));
  const std::string cuenta = vb::CStr(Cuenta);
  if (vb::Len(vb::Trim(cuenta)) < ancho) return cuenta;

  db::Recordset rs;
  abrir("Select * from V_TA_CTRL_CHEQUERAS Where CuentaBanco = " + literal(cuenta) +
            " or CuentaBancoDiferido =  " + literal(cuenta),
        rs);
  if (!rs.Bof()) {
    const std::string banco = vb::CStr(rs("IdBanco").Value());
    core::gDatos().CierraRecordset(rs);
    return banco;
  }
  core::gDatos().CierraRecordset(rs);

  // the bank number the account ends with, as ObtieneCuentaBanco would be given it
  const std::string cola = vb::Right(vb::Trim(cuenta), ancho);
  // "111005" with width 2 gives "05", and then "5", which ObtieneCuentaBanco pads back to
  // "111005". An all-zero tail such as "00" returns the account unchanged.
  if (cola.empty() || cola.find_first_not_of("0123456789") != std::string::npos) return cuenta;
  const size_t primero = cola.find_first_not_of('0');
  return primero == std::string::npos ? cuenta : cola.substr(primero);
}

}  // namespace numbering
