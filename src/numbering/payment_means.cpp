/*
 * Classifies accounts of the chart (ma_cuentas) by their payment-means column. Each check builds a
 * Cuenta, lets busca load one row by account code or optional code in the order that check wants,
 * then compares the row's trimmed, upper-cased MedioDePago with its own list and copies out the
 * description. ObtieneCuentaMedioDePago instead walks every payment-means account to build three
 * parallel lists.
 */
#include "numbering/payment_means.h"

#include <vector>

#include "core/globals.h"
#include "core/master_lookups.h"
#include "platform/db/clsDatos.h"
#include "platform/db/recordset.h"
#include "platform/vb/text.h"

namespace numbering {

namespace {

// Which of busca's two arguments is looked up first.
enum class Primero { Codigo, Texto };

// One account of the chart, read by the look-up a check uses for it.
struct Cuenta {
  // Holds the row busca read; its fields mean something only when encontrada is true, which stays
  // false when neither argument was tried or no row matched.
  db::Recordset rs;
  bool encontrada = false;

  std::string campo(const char* nombre) const {
    return vb::Trim(core::gUtil().ValorCampo(rs(nombre)));
  }
  // The match is exact after trimming and upper-casing, so the codes passed must be upper case: a
  // stored " ch " matches {"CH"} but would not match {"Ch"}.
  bool medioDePagoEs(const std::vector<std::string>& codigos) const {
    const std::string medio = vb::UCase(campo("MedioDePago"));
    for (const auto& codigo : codigos)
      if (medio == codigo) return true;
    return false;
  }
};

bool leeRegistro(const std::string& valor, const std::string& columna, db::Recordset& rs) {
  return core::gDatos().LeeRegistro("ma_cuentas", vb::Trim(valor), columna, &rs, 8, "", true);
}

// Codigo is an account code; Texto an optional code, or with ambosCodigos
// either kind of code. The argument tried first is used whenever it is not
// exactly ""; the other only then, and not when it is blank.
void busca(Cuenta& cuenta, Primero primero, const std::string& Texto, const std::string& Codigo,
           bool ambosCodigos) {
  auto porTexto = [&] {
    // Without ambosCodigos the text is matched against the optional-code column only.
    if (!ambosCodigos) return leeRegistro(Texto, "CodigoOpcional", cuenta.rs);
    // ExisteCuenta writes the account's code back; the caller's text stays as typed
    std::string copia = vb::Trim(Texto);
    bool porCodigoOpcional = true;
    return core::ExisteCuenta(copia, cuenta.rs, true, porCodigoOpcional);
  };
  auto porCodigo = [&] { return leeRegistro(Codigo, "Codigo", cuenta.rs); };

  const bool codigoPrimero = primero == Primero::Codigo;
  const std::string& primerValor = codigoPrimero ? Codigo : Texto;
  const std::string& otroValor = codigoPrimero ? Texto : Codigo;
  // With Primero::Codigo, Codigo "" and Texto " 12 " looks up "12" by optional code; Codigo " " is
  // not exactly empty, so it is looked up (trimmed to "") and Texto is never tried; both blank
  // leaves encontrada false.
  if (!primerValor.empty())
    cuenta.encontrada = codigoPrimero ? porCodigo() : porTexto();
  else if (!vb::Trim(otroValor).empty())
    cuenta.encontrada = codigoPrimero ? porTexto() : porCodigo();
}

}  // namespace

std::string ObtieneCuentaMedioDePago(std::string& Lista, std::string& Codigos) {
  db::clsDatos& datos = core::gDatos();
  components::clsUtil& util = core::gUtil();
  // Cleared first so a table with no payment-means accounts yields three empty strings.
  Lista.clear();
  Codigos.clear();

  db::Recordset rs;
  datos.AbreRecordset(
      "Select Codigo,CodigoOpcional,Descripcion from ma_cuentas where (MedioDePago is not null "
      "AND MEDIODEPAGO <> '') order by CodigoOpcional",
      rs, nullptr, db::adOpenForwardOnly, db::adLockReadOnly, -1, true);
  std::string resultado;
  if (!rs.Bof()) {
    rs.MoveFirst();
    while (!rs.Eof()) {
      const std::string opcional = util.ValorCampo(rs("CodigoOpcional"));
      // A row with a blank optional code is left out of all three outputs, so the n-th entry of
      // each belongs to the same account; optional codes A1 and B2 give " , A1 , B2".
      if (!vb::Trim(opcional).empty()) {
        Lista += opcional + ": " + util.ValorCampo(rs("Descripcion")) + "\r\n";
        resultado += " , " + opcional;
        Codigos += " , " + util.ValorCampo(rs("Codigo"));
      }
      rs.MoveNext();
    }
  }
  datos.CierraRecordset(rs);
  return resultado;
}

bool EsCuentaEfectivoRetencion(const std::string& Texto, std::string& Descripcion,
                               const std::string& Codigo) {
  // Emptied here so a failed look-up does not leave the caller's previous text.
  Descripcion.clear();
  Cuenta cuenta;
  busca(cuenta, Primero::Codigo, Texto, Codigo, true);
  if (!cuenta.encontrada) return false;
  const bool esDelTipo = cuenta.medioDePagoEs({"EF", "RI", "RG", "RB", "RO"});
  Descripcion = cuenta.campo("Descripcion");
  return esDelTipo;
}

bool EsCuentaCheque(const std::string& Texto, std::string& Descripcion, const std::string& Codigo) {
  Cuenta cuenta;
  busca(cuenta, Primero::Codigo, Texto, Codigo, false);
  if (!cuenta.encontrada) return false;
  const bool esDelTipo = cuenta.medioDePagoEs({"CH"});
  Descripcion = cuenta.campo("Descripcion");
  return esDelTipo;
}

bool EsCuentaTarjeta(const std::string& Texto, std::string& Descripcion, const std::string& Codigo) {
  Cuenta cuenta;
  busca(cuenta, Primero::Codigo, Texto, Codigo, false);
  if (!cuenta.encontrada) return false;
  const bool esDelTipo = cuenta.medioDePagoEs({"TJ"});
  Descripcion = cuenta.campo("Descripcion");
  return esDelTipo;
}

bool EsCuentaBanco(const std::string& Texto, std::string& Codigo,
                   [[maybe_unused]] const std::string& Reservado, std::string& Descripcion) {
  Cuenta cuenta;
  busca(cuenta, Primero::Texto, Texto, Codigo, false);
  if (!cuenta.encontrada) return false;
  // Both tests are needed: a cheque account whose view type is not "BC" is not a bank. Codigo
  // serves as busca's fallback key before it is overwritten below.
  const bool esDelTipo =
      vb::UCase(cuenta.campo("TipoVista")) == "BC" && cuenta.medioDePagoEs({"CH"});
  Descripcion = cuenta.campo("Descripcion");
  Codigo = cuenta.campo("Codigo");
  return esDelTipo;
}

bool EsCuentaDebito(const std::string& Texto, std::string& Codigo,
                    [[maybe_unused]] const std::string& Reservado, std::string& Descripcion) {
  Cuenta cuenta;
  busca(cuenta, Primero::Texto, Texto, Codigo, false);
  if (!cuenta.encontrada) return false;
  const bool esDelTipo = cuenta.medioDePagoEs({"DB"});
  Descripcion = cuenta.campo("Descripcion");
  Codigo = cuenta.campo("Codigo");
  return esDelTipo;
}

}  // namespace numbering
