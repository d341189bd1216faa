/*
 * Database look-ups shared by the core: business-unit identity, currency rates, accounts by code
 * or optional code, journal entries of a document, the accounting period of a date, per-group
 * account permissions, the server clock and the payment-means account list. Each function opens
 * recordsets through gDatos and closes them itself, except ExisteCuenta, which leaves Rs open.
 * Values enter the SQL quoted by ValorSQL. Journal-entry printing goes through a function held in
 * a function-local static, which setJournalEntryPrinter must install before
 * ObtieneAsientoComprobante finds any entry.
 */
#include "core/master_lookups.h"

#include "core/config_store.h"
#include "core/globals.h"
#include "platform/components/clsUtil.h"
#include "platform/db/clsDatos.h"
#include "platform/vb/convert.h"
#include "platform/vb/error.h"
#include "platform/vb/format.h"
#include "platform/vb/text.h"

namespace core {

namespace {

// Quotes a value for SQL through ValorSQL with a single quote.
std::string literal(const std::string& value) { return gDatos().ValorSQL(value, "'"); }

std::string fieldText(const db::Recordset& rs, const std::string& name) {
  return gUtil().ValorCampo(rs.Fields(name).Value());
}

// A function-local static exists at first use and stays empty until setJournalEntryPrinter fills
// it.
JournalEntryPrinter& journalEntryPrinter() {
  static JournalEntryPrinter printer;
  return printer;
}

}  // namespace

void DatosUnidadNegocio(const std::string& UNegocio, std::string& RazonSocial, std::string& Cuit) {
  if (!UNegocio.empty()) {
    db::Recordset rs;
    // The unit code is blank-padded to 4 characters through RellenaEspacios before it is compared
    // with codigo.
    if (gDatos().LeeRegistro("v_ta_unidadNegocio", gUtil().RellenaEspacios(UNegocio, 4), "codigo",
                             &rs, 8, "")) {
      RazonSocial = fieldText(rs, "razon_social");
      Cuit = fieldText(rs, "Cuit");
      // A unit without a tax number also drops its name, so both then come from the configuration.
      if (Cuit.empty()) RazonSocial.clear();
    }
    // The recordset is closed whether or not the unit was found.
    gDatos().CierraRecordset(rs);
  }
  std::string aux;
  // Each empty value falls back to its configuration entry on its own.
  if (RazonSocial.empty()) RazonSocial = Cfg("NOMBRE", aux);
  if (Cuit.empty()) Cuit = Cfg("cuit", aux);
}

vb::Currency Cotizacion(std::string& Moneda, std::string& Momento) {
  vb::Currency result = 0;
  db::Recordset rs;
  // ResumeNext runs each step and lets its error pass without stopping the function.
  vb::ResumeNext([&] { Moneda = vb::Trim(Moneda); });
  if (Moneda.empty()) return 1;
  vb::ResumeNext([&] {
    if (vb::Trim(Momento).empty()) Momento = vb::Format(vb::Variant(vb::Today()), "Short Date");
  });

  bool opened = vb::ResumeNext([&] {
    gDatos().AbreRecordset("select * from ta_cotizacion  with(nolock)  where fecha_hora = " +
                               literal(Momento),
                           rs);
  });
  bool exact = false;
  if (opened) vb::ResumeNext([&] { exact = !rs.Eof(); });
  if (opened && exact) {
    // On the exact row Moneda is compared as text. So "2" reads moneda2, but "02" or "1" give 1.
    if (Moneda == "2" || Moneda == "3" || Moneda == "4" || Moneda == "5") {
      vb::ResumeNext([&] { result = vb::CCur(rs.Fields("moneda" + Moneda).Value()); });
    } else {
      result = 1;
    }
  } else if (opened) {
    // The second query reuses rs. If it fails, opened turns false and the result becomes 1 further
    // down.
    opened = vb::ResumeNext([&] {
      gDatos().AbreRecordset(
          "select top 1 * from ta_cotizacion  with(nolock)  where fecha_hora < " +
              literal(Momento) + " order by fecha_hora desc",
          rs);
    });
    bool earlier = false;
    if (opened) vb::ResumeNext([&] { earlier = !rs.Eof(); });
    if (!earlier) {
      result = 1;
    } else {
      // On an earlier row Moneda is read as a number. So "02" reads Moneda2, "1" reads Moneda1,
      // and "7" or "2.5" give 0.
      const double number = vb::Val(Moneda);
      if (number == 1 || number == 2 || number == 3 || number == 4 || number == 5) {
        const std::string column = "Moneda" + std::to_string(static_cast<int>(number));
        vb::ResumeNext([&] { result = vb::CCur(rs.Fields(column).Value()); });
      } else {
        result = 0;
      }
    }
  }
  // A rate that could not be asked for at all counts as the local currency.
  if (!opened) result = 1;
  // Closing is also guarded, so a recordset that never opened causes no error here.
  vb::ResumeNext([&] { gDatos().CierraRecordset(rs); });
  return result;
}

bool ExisteCuenta(std::string& Cuenta, db::Recordset& Rs, bool SoloLectura,
                  bool& PorCodigoOpcional) {
  // A read-only, forward-only cursor when SoloLectura; otherwise a dynamic, optimistic one the
  // caller can update.
  const int32_t cursor = SoloLectura ? db::adOpenForwardOnly : db::adOpenDynamic;
  const int32_t lock = SoloLectura ? db::adLockReadOnly : db::adLockOptimistic;
  auto open = [&](const std::string& column) {
    gDatos().AbreRecordset("SELECT * FROM MA_CUENTAS  with(nolock)  WHERE " + column + " =  " +
                               literal(Cuenta),
                           Rs, nullptr, cursor, lock);
    return !Rs.Eof();
  };
  // First try the column that PorCodigoOpcional selects. A match replaces Cuenta by the row's
  // Codigo.
  if (open(PorCodigoOpcional ? "CodigoOpcional" : "Codigo")) {
    Cuenta = vb::CStr(Rs.Fields("Codigo").Value());
    return true;
  }
  // After a miss by optional code, fall back to Codigo; Cuenta and the flag are left as they are.
  if (PorCodigoOpcional) return open("Codigo");
  // After a miss by code, try the optional code; a match sets the flag and replaces Cuenta.
  if (!open("CodigoOpcional")) return false;
  PorCodigoOpcional = true;
  Cuenta = vb::CStr(Rs.Fields("Codigo").Value());
  return true;
}

// Same search with a local recordset of its own.
bool ExisteCuenta(std::string& Cuenta, bool SoloLectura, bool& PorCodigoOpcional) {
  db::Recordset own;
  return ExisteCuenta(Cuenta, own, SoloLectura, PorCodigoOpcional);
}

// Returns the printer it replaces, so a caller can put it back later; an empty function makes
// later printing raise.
JournalEntryPrinter setJournalEntryPrinter(JournalEntryPrinter printer) {
  JournalEntryPrinter previous = std::move(journalEntryPrinter());
  journalEntryPrinter() = std::move(printer);
  return previous;
}

void ObtieneAsientoComprobante(const std::string& TC, const std::string& IdComprobante,
                               const std::string& Fecha, bool ConCentrosCosto) {
  // IdComprobante holds a 4-character branch, an 8-character number and a letter. For example
  // "000100000123A" gives "0001", "00000123" and "A".
  const std::string sucursal = vb::Mid(IdComprobante, 1, 4);
  const std::string numero = vb::Mid(IdComprobante, 5, 8);
  const std::string letra = vb::Mid(IdComprobante, 13, 1);
  db::Recordset rs;
  // GROUP BY leaves one row per journal entry of the document on that date.
  gDatos().AbreRecordset(
      "SELECT TC, SUCURSAL, NUMERO, LETRA, [NUMERO ASIENTO],MES_OPERATIVO,PERIODO FROM "
      "@ADMIN_MV_ASIENTOS with(nolock) WHERE TC=" +
          literal(TC) + " AND SUCURSAL=" + literal(sucursal) + " AND NUMERO=" + literal(numero) +
          " AND LETRA=" + literal(letra) + " AND FECHA=" + literal(Fecha) +
          " GROUP BY TC, SUCURSAL, NUMERO, LETRA, [NUMERO ASIENTO],MES_OPERATIVO,PERIODO",
      rs);
  while (!rs.Eof()) {
    const JournalEntryPrinter& print = journalEntryPrinter();
    // The printer is checked inside the loop, so a document without entries never raises, even
    // before a printer is installed.
    if (!print) vb::Raise(vb::err::InvalidCall, "Impresión de asientos no disponible");
    print(TC, sucursal, numero, letra, vb::CStr(rs.Fields("Mes_Operativo").Value()),
          vb::CStr(rs.Fields("numero asiento").Value()), rs.Fields("Periodo").Value(),
          ConCentrosCosto, true, false);
    rs.MoveNext();
  }
  gDatos().CierraRecordset(rs);
}

int16_t ObtienePeriodoEjercicio(const std::string& Fecha) {
  // A text that is a date is converted and written DD/MM/YYYY; any other text is formatted as it
  // stands.
  const vb::Variant date = vb::IsDate(vb::Variant(Fecha)) ? vb::Variant(vb::CDate(Fecha)) : vb::Variant(Fecha);
  const std::string d = vb::Format(date, "DD/MM/YYYY");
  db::Recordset rs;
  gDatos().AbreRecordset("Select * from MV_EJERCICIOS  with(nolock)  where [FECHA DESDE] <= " +
                             literal(d) + " and [FECHA HASTA] >= " + literal(d),
                         rs);
  int16_t result = 0;
  // The stored period is read with Val and rounded by CInt; with no containing row the result
  // stays 0.
  if (!rs.Eof()) result = vb::CInt(vb::Variant(vb::Val(vb::CStr(rs.Fields("Periodo").Value()))));
  gDatos().CierraRecordset(rs);
  return result;
}

bool CuentaHabilitadaUsuario(const std::string& Usuario, const std::string& Cuenta) {
  // With the control off, no query is made.
  if (!gBloqueoActivo) return true;
  const std::string grupo =
      gUtil().ValorCampo(gDatos().LeeCampo("TA_USUARIOS", Usuario, "GRUPO", "NOMBRE", 8, ""));
  if (vb::Trim(grupo).empty()) return true;
  // Allowed when MA_CUENTAS_USUARIOS pairs this account with the user's group.
  if (gDatos().LeeRegistro("MA_CUENTAS_USUARIOS", Cuenta, "CUENTA", nullptr, 8,
                           " CUENTA = " + literal(Cuenta) + " AND GRUPOUSER = " + literal(grupo)))
    return true;
  // An account assigned to no group is open to everybody.
  return !gDatos().LeeRegistro("MA_CUENTAS_USUARIOS", Cuenta, "CUENTA", nullptr, 8, "");
}

bool EsAdminCentral(const std::string& Usuario) {
  const vb::Variant v = gDatos().LeeCampo("TA_USUARIOS", Usuario, "ADMINCENTRAL", "NOMBRE", 8, "");
  // A blank field means not an administrator; a value CBool cannot convert leaves false.
  if (vb::Trim(gUtil().ValorCampo(v)).empty()) return false;
  bool result = false;
  vb::ResumeNext([&] { result = vb::CBool(v); });
  return result;
}

vb::Date FechaServidor() {
  db::Recordset rs;
  // Starts from the station clock, which remains the result when nothing below succeeds.
  vb::Date result = vb::Now();
  bool row = false;
  if (vb::ResumeNext([&] { gDatos().AbreRecordset("select  getDate() as fecha", rs); }))
    vb::ResumeNext([&] { row = !rs.Eof(); });
  if (row) {
    vb::ResumeNext([&] {
      // The server's value is written to the second and parsed back, which drops any fraction of a
      // second.
      result = vb::CDate(vb::Format(vb::Variant(vb::CDate(rs.Fields("fecha").Value())),
                                    "dd/mm/yyyy hh:mm:ss"));
    });
  } else {
    vb::ResumeNext([&] {
      std::string aux;
      const std::string hasta = Cfg("FECHAOPERHASTA", aux);
      // The configured date replaces the station clock only when gUtilizarFechaDia is on and the
      // value is a date.
      if (gUtilizarFechaDia && vb::IsDate(vb::Variant(hasta))) result = vb::CDate(hasta);
    });
  }
  vb::ResumeNext([&] { gDatos().CierraRecordset(rs); });
  return result;
}

std::string ConsultaCuentaMedioDePagoGrupo() {
  const std::string usuario = gDatos().Usuario();
  db::Recordset rs;
  gDatos().AbreRecordset(
      "select * from ma_cuentas_usuarios where grupouser = " + literal(usuario), rs);
  gConsultas().CampoClave("CodigoOpcional");
  std::string sql;
  // A user without rows in ma_cuentas_usuarios is offered every account with a non-empty
  // MedioDePago; any other user only their assigned accounts.
  if (rs.Eof()) {
    sql = "Select Descripcion ,CodigoOpcional, Codigo from ma_cuentas where (MedioDePago is not "
          "null AND mediodepago <> '')  order by Descripcion, CodigoOpcional ";
  } else {
    sql = "SELECT dbo.MA_CUENTAS.DESCRIPCION, "
          "dbo.MA_CUENTAS.CodigoOpcional,dbo.MA_CUENTAS_USUARIOS.Cuenta, "
          "dbo.MA_CUENTAS_USUARIOS.GrupoUser, dbo.MA_CUENTAS.MedioDePago "
          " FROM dbo.MA_CUENTAS_USUARIOS LEFT OUTER JOIN dbo.MA_CUENTAS ON "
          "dbo.MA_CUENTAS_USUARIOS.Cuenta = dbo.MA_CUENTAS.CODIGO"
          " WHERE  (dbo.MA_CUENTAS.MedioDePago <> N'' OR NOT (dbo.MA_CUENTAS.MedioDePago IS NULL)) "
          "AND     (dbo.MA_CUENTAS_USUARIOS.GrupoUser = " +
          literal(usuario) + ")";
  }
  gDatos().CierraRecordset(rs);
  // The key column was set to CodigoOpcional above, so Seleccion returns the chosen optional code.
  gConsultas().MuestraLista(sql, &gConsultas().ColumnasRetorno(), "", "", "", "", false, "");
  return gConsultas().Seleccion();
}

bool ValidaCuentaMedioDePagoGrupo(std::string& Cuenta) {
  Cuenta = vb::Trim(Cuenta);
  if (Cuenta.empty()) return false;
  Cuenta = gUtil().ValorCampo(gDatos().LeeCampo("MA_CUENTAS", Cuenta, "Codigo", "CODIGOOPCIONAL", 8, ""));
  const std::string usuario = gDatos().Usuario();
  db::Recordset rs;
  gDatos().AbreRecordset("select * from ma_cuentas_usuarios where grupouser=" + literal(usuario) +
                             " and cuenta=" + literal(Cuenta),
                         rs);
  bool result = !rs.Eof();
  if (!result) {
    gDatos().AbreRecordset("select * from ma_cuentas_usuarios where grupouser=" + literal(usuario), rs);
    // Without a match, the answer is yes only when the user has no assigned accounts at all.
    result = rs.Eof();
  }
  gDatos().CierraRecordset(rs);
  return result;
}

}  // namespace core
