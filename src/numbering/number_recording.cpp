/*
 * Records the use of a number in the current numbering book of a kind's shared numbering. The book
 * is looked for first in the V_TA_CPTE view and then in TA_Comprobantes, by TalonarioActual, which
 * the ValidaNumeracionTalonario call at the start sets. The steps then decide whether the counter
 * advances. They either build SQL for the caller to run, or change and save the open book row
 * directly. Steps run through vb::RunSteps, where a step returning false ends the recording.
 */
#include "numbering/number_recording.h"

#include <optional>

#include "core/formats.h"
#include "core/globals.h"
#include "numbering/book_columns.h"
#include "numbering/numbering_books.h"
#include "platform/db/clsDatos.h"
#include "platform/db/recordset.h"
#include "platform/ui/msgbox.h"
#include "platform/vb/convert.h"
#include "platform/vb/currency.h"
#include "platform/vb/date.h"
#include "platform/vb/error.h"
#include "platform/vb/format.h"
#include "platform/vb/text.h"

namespace numbering {

namespace {

// Where the book row was found; this decides which table the counter statement targets and whether
// the forward-only rule applies.
enum class Libro { Ninguno, Vista, Tabla };

// The number goes into a statement bare, so it must be digits (and blanks).
void requireDigits(const std::string& numero) {
  // Any character isDigitsOnly rejects raises a type mismatch, which ends the steps through the
  // report.
  if (!isDigitsOnly(numero)) vb::Raise(vb::err::TypeMismatch);
}

}  // namespace

void RegistraNumeroComprobante(const std::string& TC, const std::string& SistemaCpte,
                               const std::string& Sucursal, const std::string& Numero,
                               std::string& Letra, bool GeneraSQL, std::string& SQL,
                               bool ForzarControl, bool SinActualizar) {
  db::clsDatos& datos = core::gDatos();
  components::clsUtil& util = core::gUtil();
  auto literal = [&](const std::string& value) { return datos.ValorSQL(value, "'"); };
  // TC itself is never changed: the shared kind lives here, so every exit,
  // the error exit included, leaves the caller's kind as it was.
  std::string tc = TC;
  std::string codigo;
  db::Recordset rs;
  Libro libro = Libro::Ninguno;
  bool avanza = false;
  auto report = [](const vb::Error& e) -> int {
    return core::gDatos().ReportaError(e, std::nullopt, "ConsultaComprobante");
  };
  vb::RunSteps(report, {
      [&] { tc = TCNumeracion(TC); },
      // only to make the book covering the number the current one
      [&] {
        std::string mensaje;
        // The validation's result and message are ignored; it is called because it sets
        // TalonarioActual, which the queries below filter on.
        ValidaNumeracionTalonario(tc, Sucursal, Numero, Letra, mensaje, "");
      },
      [&] { codigo = literal(util.RellenaEspacios(vb::Trim(tc), 4)); },
      [&] {
        // Opened dynamic and optimistic so the row can be changed and saved by the last steps when
        // no SQL is generated.
        datos.AbreRecordset("SELECT * FROM V_TA_CPTE  with(nolock)  WHERE CODIGO = " + codigo +
                                " AND TALONARIO =" + std::to_string(TalonarioActual),
                            rs, &datos.Conexion(), db::adOpenDynamic, db::adLockOptimistic, -1);
        if (!rs.Bof()) libro = Libro::Vista;
      },
      [&] {
        if (libro != Libro::Ninguno) return;
        // Reached only when the view has no row for that book; the table is also filtered by the
        // trimmed SistemaCpte.
        datos.AbreRecordset("SELECT * FROM TA_Comprobantes WHERE CODIGO = " + codigo +
                                " AND SISTEMA = " + literal(vb::Trim(SistemaCpte)) +
                                " AND TALONARIO = " + std::to_string(TalonarioActual),
                            rs, &datos.Conexion(), db::adOpenDynamic, db::adLockOptimistic, -1);
        if (!rs.Bof()) libro = Libro::Tabla;
      },
      // no book at all: an external kind records nothing, any other is an error
      [&] {
        if (libro != Libro::Ninguno) return true;
        // Any row of the kind in the view decides, whatever its book: a set Externo empties SQL,
        // including SQL passed in by the caller, and no row at all shows a message; either way
        // nothing is recorded.
        datos.AbreRecordset("SELECT * FROM V_TA_CPTE  with(nolock)  WHERE CODIGO = " + codigo, rs,
                            &datos.Conexion(), db::adOpenDynamic, db::adLockOptimistic, -1);
        if (!rs.Bof()) {
          const vb::Variant externo = rs("Externo").Value();
          if (!externo.IsNull() && vb::CBool(externo)) SQL.clear();
        } else {
          ui::MsgBox(
              "Error en grabación del Comprobante, no se ha encontrado el comprobante configurado",
              ui::vbCritical, "ATENCION");
        }
        return false;
      },
      [&] {
        // An empty letter is recorded as X, and the caller sees the change through Letra.
        if (Letra.empty()) Letra = "X";
      },
      // a branch other than the book's is not recorded
      [&] {
        // The branches are compared as numbers, so "0001" and "1" match; a different branch ends
        // the steps with nothing recorded.
        return util.TextoADoble(Sucursal) ==
               util.TextoADoble(util.ValorCampo(rs(letterColumn(Letra, "_SUC_DEFAULT"))));
      },
      // the view's counter only moves forward; a lower number fills an earlier gap
      [&] {
        // Example: with 100 stored, a Numero of "101" or higher advances the counter and "57" does
        // not; a Null counter always advances, and a TA_Comprobantes book advances whatever the
        // number.
        const vb::Variant ultimo = rs(letterColumn(Letra, "_ULTIMO_NRO")).Value();
        avanza = libro == Libro::Tabla || ultimo.IsNull() ||
                 util.TextoAImporte(Numero) >=
                     util.TextoAImporte(util.ValorCampo(ultimo)) + vb::Currency(1);
      },
      [&] {
        if (!GeneraSQL) return;
        // SinActualizar suppresses the counter statement only for view books; a table book still
        // gets it.
        if (!avanza || (libro == Libro::Vista && SinActualizar)) return;
        // Numero goes into the UPDATE without quotes, so it is checked for digits first.
        requireDigits(Numero);
        const std::string columna = letterColumn(Letra, "_ULTIMO_NRO");
        const std::string clave = literal(util.RellenaEspacios(tc, 4));
        // A book standing only in TA_Comprobantes is counted there.
        if (libro == Libro::Vista)
          SQL = " UPDATE V_TA_CPTE SET " + columna + " = " + Numero + " WHERE CODIGO = " + clave +
                " AND TALONARIO=" + std::to_string(TalonarioActual);
        else
          SQL = " UPDATE TA_Comprobantes SET " + columna + " = " + Numero + " WHERE CODIGO = " +
                clave + " AND SISTEMA = " + literal(vb::Trim(SistemaCpte)) +
                " AND TALONARIO =" + std::to_string(TalonarioActual);
      },
      // the used number's control row
      [&] {
        if (!GeneraSQL) return;
        // The control row is added when the book's system is "Contable" in any case, when
        // ForzarControl is set, or for OC; this does not depend on avanza.
        if (!(vb::EqualsNoCase(util.ValorCampo(rs("Sistema")), "Contable") || ForzarControl ||
              vb::EqualsNoCase(tc, "OC")))
          return;
        // The row holds the used number, one below Numero, padded: branch "1" and Numero
        // "00000101" give '0001' and '00000100'. It is appended, so when no counter statement was
        // built it follows whatever SQL held on entry.
        SQL += "\r\n INSERT INTO V_MV_CTROL_CPTE (TC,SUCURSAL,NUMERO,LETRA) VALUES (" +
               literal(util.RellenaEspacios(tc, 4)) + "," +
               literal(vb::Format(util.TextoAImporte(Sucursal), "0000")) + "," +
               literal(vb::Format(util.TextoAImporte(Numero) - vb::Currency(1), "00000000")) + "," +
               literal(Letra) + ")\r\n";
      },
      [&] {
        // Without GeneraSQL the open row is changed in place; the counter is stored as a number
        // and the change time as text in core::FormatoFechaHora.
        if (GeneraSQL || !avanza) return;
        requireDigits(Numero);
        rs(letterColumn(Letra, "_ULTIMO_NRO")) = vb::Variant(util.TextoADoble(Numero));
        rs("FechaHora_Modificacion") = vb::Variant(vb::Format(vb::Now(), core::FormatoFechaHora()));
      },
      [&] {
        // Update is called whenever no SQL was requested, even if the step before assigned no
        // field.
        if (!GeneraSQL) rs.Update();
      },
  });
  vb::ResumeNext([&] { datos.CierraRecordset(rs); });
}

}  // namespace numbering
