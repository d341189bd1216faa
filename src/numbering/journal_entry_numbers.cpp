/*
 * Finds the sub-journal a document kind is registered in, and proposes the next journal-entry
 * number for a month, period and registration type. Each function runs its statements as a
 * vb::RunSteps list. A step that returns false ends the list early, and an error goes to the
 * data-access report. The recordsets are then closed through vb::ResumeNext, so a failed close
 * does not stop the return. The number is derived from the highest stored entry, and nothing is
 * written.
 */
#include "numbering/journal_entry_numbers.h"

#include <optional>

#include "core/globals.h"
#include "platform/db/clsDatos.h"
#include "platform/db/recordset.h"
#include "platform/vb/convert.h"
#include "platform/vb/error.h"
#include "platform/vb/text.h"

namespace numbering {

namespace {

// Raised wherever a Null would be used as a plain value.
constexpr int32_t kInvalidUseOfNull = 94;

// The month goes into the statement bare, so it must be a number.
std::string checkedMonth(const vb::Variant& mes) {
  // A Null month raises 94, and an empty or non-numeric month raises a type mismatch, so only a
  // number reaches ValorSQL; both errors reach the report of the step that called this.
  if (mes.IsNull()) vb::Raise(kInvalidUseOfNull);
  if (mes.IsEmpty() || !vb::IsNumeric(mes)) vb::Raise(vb::err::TypeMismatch);
  return core::gDatos().ValorSQL(mes, "@");
}

}  // namespace

// Does two lookups in turn: the kind's row in MA_SUBDIARIOSCOMPROBANTES gives the sub-journal
// code, and that code must also have a row in MA_SUBDIARIOS.
std::string ObtieneTipoRegCont(const std::string& TC) {
  db::clsDatos& datos = core::gDatos();
  components::clsUtil& util = core::gUtil();
  auto report = [](const vb::Error& e) -> int {
    return core::gDatos().ReportaError(e, std::nullopt, "ObtieneTipoRegCont$");
  };

  // Starts empty, so an error that ends the steps returns "".
  std::string resultado;
  std::string tc;
  vb::Variant subdiario;
  db::Recordset rs;
  db::Recordset rsSubdiario;
  vb::RunSteps(report, {
      [&] { tc = util.RellenaEspacios(vb::Trim(TC)); },
      [&] {
        // The kind is trimmed and padded by RellenaEspacios before it is quoted into the filter;
        // the recordset is forward-only and read-only because it is only read.
        datos.AbreRecordset("SELECT * FROM MA_SUBDIARIOSCOMPROBANTES  with(nolock)  WHERE TC = " +
                                datos.ValorSQL(tc, "'"),
                            rs, nullptr, db::adOpenForwardOnly, db::adLockReadOnly, -1, true);
      },
      [&] {
        // Bof right after opening means no row: four blanks are returned and the remaining steps
        // are skipped.
        if (!rs.Bof()) return true;
        resultado = "    ";
        return false;
      },
      [&] { subdiario = rs("Subdiario").Value(); },
      // a kind without a sub-journal cannot name one to look for
      [&] {
        // A Null code raises 94 before it could be quoted, and goes to the report like any other
        // error.
        if (subdiario.IsNull()) vb::Raise(kInvalidUseOfNull);
        datos.AbreRecordset("SELECT * FROM MA_SUBDIARIOS  with(nolock)  WHERE CODIGO = " +
                                datos.ValorSQL(subdiario, "'"),
                            rsSubdiario, nullptr, db::adOpenForwardOnly, db::adLockReadOnly, -1,
                            true);
      },
      [&] {
        // When the code exists in MA_SUBDIARIOS, the next step returns the code as read from the
        // first table, not from MA_SUBDIARIOS.
        if (!rsSubdiario.Bof()) return true;
        resultado = "    ";
        return false;
      },
      [&] { resultado = util.ValorCampo(rs("Subdiario")); },
  });
  // Closed in reverse order of opening, each under ResumeNext, so an error from closing, for
  // instance a recordset never opened, is ignored.
  vb::ResumeNext([&] { datos.CierraRecordset(rsSubdiario); });
  vb::ResumeNext([&] { datos.CierraRecordset(rs); });
  return resultado;
}

// The candidate is one past the highest entry number in @ADMIN_MV_ASIENTOS. If the cost-centre
// table already holds that number, the candidate becomes one past the highest number there
// instead.
int32_t ProximoNroAsiento(const vb::Variant& MesOperativo, const vb::Variant& Periodo,
                          const vb::Variant& TipoReg) {
  db::clsDatos& datos = core::gDatos();
  auto report = [](const vb::Error& e) -> int {
    return core::gDatos().ReportaError(e, std::nullopt, "ValidaTCRegistraciones");
  };

  // Set only by the last step, so any error that ends the run returns 0.
  int32_t resultado = 0;
  int32_t candidato = 0;
  bool usado = false;
  std::string mes;
  std::string periodo;
  std::string tipo;
  std::string condicionTipo;
  db::Recordset rs;
  db::Recordset rsCentros;
  // Both maximum queries use the month and the type/period condition built by the steps below, so
  // maximo must run after those steps have set mes and condicionTipo.
  auto maximo = [&](const std::string& tabla, db::Recordset& destino) {
    datos.AbreRecordset("SELECT MAX([NUMERO ASIENTO]) AS [NRO_ASIENTO] FROM " + tabla +
                            " WITH(NOLOCK) WHERE MES_OPERATIVO = " + mes + condicionTipo,
                        destino, &datos.Conexion(), db::adOpenForwardOnly, db::adLockReadOnly, -1,
                        true);
  };
  vb::RunSteps(report, {
      [&] { mes = checkedMonth(MesOperativo); },
      [&] { periodo = vb::InvariantNumber(vb::Val(vb::CStr(Periodo))); },
      [&] { tipo = vb::Trim(vb::CStr(TipoReg)); },
      // an empty type stands for the untyped sub-journal, stored empty or as
      // character 255 followed by "RS"
      [&] {
        if (!tipo.empty())
          condicionTipo = " AND TIPO_REG = " + datos.ValorSQL(tipo, "'") + " AND PERIODO = " + periodo;
        else
          condicionTipo = " AND (TIPO_REG = " + datos.ValorSQL(vb::Chr(255) + "RS", "'") +
                          " OR TIPO_REG = '') AND PERIODO = " + periodo;
      },
      [&] { maximo("@ADMIN_MV_ASIENTOS", rs); },
      [&] {
        // No rows, or a Null maximum, starts numbering at 1; a maximum of 41 gives 42.
        if (rs.Bof() || rs("NRO_ASIENTO").Value().IsNull())
          candidato = 1;
        else
          candidato = vb::CLng(rs("NRO_ASIENTO").Value()) + 1;
      },
      [&] { datos.CierraRecordset(rs); },
      // a number already taken by a cost-centre split moves past that table's highest
      [&] {
        // Only the candidate itself is looked for in the split table; any row with that number in
        // the same month, type and period counts as taken.
        datos.AbreRecordset("SELECT [NUMERO ASIENTO] AS [NRO_ASIENTO] FROM @ADMIN_MV_ASIENTOSCCOSTO"
                            " WITH(NOLOCK) WHERE MES_OPERATIVO = " +
                                mes + condicionTipo + " AND [NUMERO ASIENTO] = " +
                                std::to_string(candidato),
                            rsCentros, &datos.Conexion(), db::adOpenForwardOnly,
                            db::adLockReadOnly, -1, true);
      },
      [&] { usado = !rsCentros.Bof() && !rsCentros("NRO_ASIENTO").Value().IsNull(); },
      [&] {
        // Example: candidate 42 is found in the split table, whose highest number is 45, so the
        // candidate becomes 46.
        if (usado) maximo("@ADMIN_MV_ASIENTOSCCOSTO", rs);
      },
      [&] {
        if (usado && !rs.Bof() && !rs("NRO_ASIENTO").Value().IsNull())
          candidato = vb::CLng(rs("NRO_ASIENTO").Value()) + 1;
      },
      [&] { datos.CierraRecordset(rs); },
      [&] { datos.CierraRecordset(rsCentros); },
      [&] { resultado = candidato; },
  });
  // These run on every exit, including after an error; an error from closing an already closed
  // recordset is ignored.
  vb::ResumeNext([&] { datos.CierraRecordset(rs); });
  vb::ResumeNext([&] { datos.CierraRecordset(rsCentros); });
  return resultado;
}

}  // namespace numbering
