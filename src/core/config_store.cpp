/*
 * Reads and writes keys of the configuration table in either the main or the statistics database.
 * The public calls only pick the connection. readKey and writeKey run each statement as a list of
 * steps, where the report decides whether a failed step is passed over or ends the list. The table
 * name gets its default only before a read; a write uses gTablaConfiguracion as it stands.
 */
#include "core/config_store.h"

#include <optional>

#include "core/error_report.h"
#include "core/globals.h"
#include "platform/db/clsDatos.h"
#include "platform/vb/error.h"
#include "platform/vb/text.h"

namespace core {

namespace {

void defaultTableName() {
  if (vb::Trim(gTablaConfiguracion).empty()) gTablaConfiguracion = "TA_CONFIGURACION";
}

// The key goes into the statement as an escaped literal, trimmed.
std::string keyCondition(db::clsDatos& datos, const std::string& clave) {
  return " with(nolock)  WHERE CLAVE = " + datos.ValorSQL(vb::Trim(clave), "'");
}

std::string readKey(db::clsDatos& datos, const std::string& routine, const std::string& Clave,
                    std::string& ValorAux) {
  db::Recordset rs;
  std::string statement;
  std::string value;
  // The reads go on only when told to; a retry counts as leaving.
  auto report = [&routine](const vb::Error& e) -> int {
    return MuestraError(e, std::nullopt, routine) == vb::AnswerNext ? vb::AnswerNext : 0;
  };
  const vb::StepsEnd end = vb::RunSteps(report, {
      [&] { defaultTableName(); },
      [&] { statement = "SELECT VALOR, valoraux FROM " + gTablaConfiguracion + keyCondition(datos, Clave); },
      [&] {
        const std::string key = vb::Trim(Clave);
        // For these two keys the whole statement, escaped key included, is turned into capitals.
        if (vb::EqualsNoCase(key, "[FECHA HASTA]") || vb::EqualsNoCase(key, "[FECHA DESDE]"))
          statement = vb::UCase(statement);
      },
      [&] { datos.AbreRecordset(statement, rs, nullptr, db::adOpenForwardOnly, db::adLockReadOnly, -1); },
      [&] {
        // With no row, the value is a single blank and ValorAux is empty, which tells a missing
        // key apart from a stored empty value.
        if (rs.Bof()) {
          value = " ";
          ValorAux.clear();
        } else {
          value = gUtil().ValorCampo(rs("Valor"));
          ValorAux = gUtil().ValorCampo(rs("ValorAux"));
        }
      },
      [&] { datos.CierraRecordset(rs); },
      [&] {
        // A blank THEME reads as "1".
        if (vb::EqualsNoCase(Clave, "THEME") && vb::Trim(value).empty()) value = "1";
      },
  });
  // After leaving, the recordset is closed with any further error ignored, and the read answers
  // "".
  if (end == vb::StepsEnd::Left) {
    vb::ResumeNext([&] { datos.CierraRecordset(rs); });
    return "";
  }
  return value;
}

void writeKey(db::clsDatos& datos, const std::string& Clave, const vb::Variant& Valor,
              const std::string& ValorAux, bool PoliticaNegocio, const std::string& Grupo,
              bool Recortar, bool trimAuxAlways) {
  db::Recordset rs;
  std::string statement;
  // Every error answers go on, so each later step still runs after a failed one, the Update
  // included.
  auto passOver = [](const vb::Error&) { return vb::AnswerNext; };
  vb::RunSteps(passOver, {
      // Looked up by the trimmed key, the one it is stored under, so that a key
      // passed with blanks overwrites its row instead of adding a second one.
      [&] { statement = "SELECT * FROM " + gTablaConfiguracion + keyCondition(datos, Clave); },
      [&] {
        datos.AbreRecordset(statement, rs, &datos.Conexion(), db::adOpenDynamic,
                            db::adLockOptimistic, -1);
      },
      [&] {
        if (rs.State() == db::adStateClosed) return false;  // nothing to write into
        // An empty result gets a new row; otherwise the first row found is overwritten.
        if (rs.Bof() && rs.Eof())
          rs.AddNew();
        else
          rs.MoveFirst();
        return true;
      },
      [&] { rs("Grupo") = Grupo; },
      [&] { rs("Clave") = vb::UCase(vb::Trim(Clave)); },
      [&] {
        const std::string value = gUtil().ValorCampo(Valor);
        rs("Valor") = Recortar ? vb::Trim(value) : value;
      },
      [&] { rs("PoliticaNegocio") = PoliticaNegocio; },
      [&] {
        // An empty ValorAux leaves the stored auxiliary value as it was.
        if (!ValorAux.empty())
          rs("ValorAux") = (Recortar || trimAuxAlways) ? vb::Trim(ValorAux) : ValorAux;
      },
      [&] { rs.Update(); },
      [&] { datos.CierraRecordset(rs); },
  });
}

}  // namespace

std::string Cfg(const std::string& Clave, std::string& ValorAux) {
  // When not connected, this returns "" at once, with no read and no report.
  if (!gDatos().Conectado()) return "";
  return readKey(gDatos(), "Cfg", Clave, ValorAux);
}

std::string Cfg(const std::string& Clave) {
  std::string aux;
  return Cfg(Clave, aux);
}

std::string CfgTX(const std::string& Clave, std::string& ValorAux) {
  // Unlike Cfg, this makes no connection check before the read.
  return readKey(gDatosEstadisticas(), "CfgTX", Clave, ValorAux);
}

std::string CfgTX(const std::string& Clave) {
  std::string aux;
  return CfgTX(Clave, aux);
}

void GrabaDfg(const std::string& Clave, const vb::Variant& Valor, const std::string& ValorAux,
              bool PoliticaNegocio, const std::string& Grupo, bool Recortar) {
  writeKey(gDatos(), Clave, Valor, ValorAux, PoliticaNegocio, Grupo, Recortar, false);
}

void GrabaCfgTX(const std::string& Clave, const vb::Variant& Valor, const std::string& ValorAux,
                bool PoliticaNegocio, const std::string& Grupo, bool Recortar) {
  // The last argument makes the statistics write trim a non-empty ValorAux even when Recortar is
  // false.
  writeKey(gDatosEstadisticas(), Clave, Valor, ValorAux, PoliticaNegocio, Grupo, Recortar, true);
}

}  // namespace core
