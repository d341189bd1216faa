/*
 * Proposes a new document number and, when asked, checks it against what is already stored. The
 * book's proposal comes from Obtener_Nro_Comprobante_Contable for the shared kind. The checks then
 * use the document's own kind: first the trip or stock tables, then the journal entries, then
 * C_MV_CPTE for purchase orders. A check that finds the proposal taken replaces Numero with one
 * past the highest stored number. Only an untaken proposal of a kind outside every list reaches
 * the last step, which deletes its row from V_MV_CTROL_CPTE.
 */
#include "numbering/next_number.h"

#include <optional>
#include <vector>

#include "core/globals.h"
#include "numbering/document_journal_entry.h"
#include "numbering/numbering_books.h"
#include "platform/db/clsDatos.h"
#include "platform/db/recordset.h"
#include "platform/vb/currency.h"
#include "platform/vb/error.h"
#include "platform/vb/format.h"
#include "platform/vb/text.h"

namespace numbering {

namespace {

bool isOneOf(const std::string& tc, const std::vector<std::string>& kinds) {
  return core::gUtil().EstaEnLista(vb::UCase(tc), kinds);
}

// Numbers are written as eight zero-padded digits; 16 becomes "00000016".
std::string numberText(vb::Currency value) { return vb::Format(value, "00000000"); }

// The number part (characters 5 to 12) of a document identity.
vb::Currency identityNumber(const std::string& idComprobante) {
  // An identity is branch (characters 1–4), number (5–12) and letter (13), as the SUBSTRING
  // filters below also read it.
  return core::gUtil().TextoAImporte(vb::Mid(idComprobante, 5, 8));
}

}  // namespace

void Obtener_Nro_Comprobante(const std::string& TC, std::string& Sucursal, std::string& Numero,
                             std::string& Letra, bool& ModificaNumeracion, bool Verificar,
                             [[maybe_unused]] const std::string& Reservado,
                             const std::string& UNegocio, bool NumeracionPropia) {
  // An empty kind leaves every output argument as it was passed.
  if (TC.empty()) return;

  db::clsDatos& datos = core::gDatos();
  components::clsUtil& util = core::gUtil();
  auto literal = [&](const std::string& value) { return datos.ValorSQL(value, "'"); };
  // The book is that of the shared kind; the checks below use the document's own kind.
  std::string tcLibro = TC;
  db::Recordset rs;
  bool ocupado = false;
  vb::Variant ultimo;
  // The table of stored documents that the kind's proposal is checked against.
  std::string tablaDocumentos;
  auto report = [](const vb::Error& e) -> int {
    return core::gDatos().ReportaError(e, std::nullopt, "Obtener_Nro_Comprobante");
  };
  // Moves the proposal past the highest identity stored for the branch and letter.
  auto pasarUltimoGuardado = [&](const std::string& tabla) {
    datos.AbreRecordset("SELECT MAX(idcomprobante) AS ULTIMO From " + tabla + " WHERE TC = " +
                            literal(TC) + " AND SUBSTRING(IDCOMPROBANTE,1,4)= " + literal(Sucursal) +
                            " AND SUBSTRING(IDCOMPROBANTE,13,1) = " + literal(Letra),
                        rs);
    if (rs.Bof() || rs("ULTIMO").Value().IsNull()) return;
    const vb::Currency mayor = identityNumber(util.ValorCampo(rs("ULTIMO")));
    if (!(util.TextoAImporte(Numero) > mayor)) Numero = numberText(mayor + vb::Currency(1));
  };
  vb::RunSteps(report, {
      [&] {
        // With NumeracionPropia the book of TC itself is read; otherwise TCNumeracion gives the
        // configured shared kind, or TC when none is set.
        if (!NumeracionPropia) tcLibro = TCNumeracion(TC);
      },
      [&] {
        // The range end the book returns stays inside this step, and no date is given, so the
        // book's expiry is not checked here.
        std::string nroHasta = "99999999";
        Obtener_Nro_Comprobante_Contable(tcLibro, Sucursal, Numero, Letra, ModificaNumeracion, "",
                                         UNegocio, nroHasta);
      },
      // without verifying, the book's answer stands
      [&] { return Verificar; },
      // trips and stock documents: a proposal already stored moves past the highest one
      [&] {
        // VJ is looked up in MV_VIAJES and the four stock kinds in V_MV_STOCK, each by its full
        // identity of branch, number and letter.
        if (isOneOf(TC, {"VJ"}))
          tablaDocumentos = "MV_VIAJES";
        else if (isOneOf(TC, {"AJP", "AJN", "VS", "IR"}))
          tablaDocumentos = "V_MV_STOCK";
        if (tablaDocumentos.empty()) return;
        datos.AbreRecordset("SELECT * From " + tablaDocumentos + "  with(nolock)  WHERE TC = " +
                                literal(TC) + " AND IDCOMPROBANTE = " +
                                literal(Sucursal + Numero + Letra),
                            rs);
        ocupado = !rs.Bof();
      },
      [&] {
        // For those kinds the function ends here, whether or not the proposal moved; other kinds
        // go on to the journal-entry check.
        if (tablaDocumentos.empty()) return true;
        if (ocupado) pasarUltimoGuardado(tablaDocumentos);
        return false;
      },
      // a proposal that already has a journal entry follows the highest entry's number
      [&] {
        std::string textoAsiento;
        // The lookup's boolean result marks the proposal as taken; the entry text it fills is not
        // used.
        ocupado = ObtieneAsientoContable(TC, Sucursal, Numero, Letra, textoAsiento, "", true);
      },
      [&] {
        if (!ocupado) return true;
        // Reads the highest document number that has an entry for this kind, branch and letter;
        // the proposal becomes one more, so "00000120" gives "00000121", and no rows give
        // "00000001".
        datos.AbreRecordset("SELECT MAX(NUMERO) AS ULTIMO From MV_ASIENTOS with(nolock) WHERE TC = " +
                                literal(TC) + " AND SUCURSAL= " + literal(Sucursal) +
                                " AND LETRA = " + literal(Letra),
                            rs);
        ultimo = rs.Bof() ? vb::Variant(vb::Null{}) : rs("ULTIMO").Value();
        if (ultimo.IsNull())
          Numero = "00000001";
        else
          Numero = numberText(util.TextoAImporte(util.ValorCampo(ultimo)) + vb::Currency(1));
        return true;
      },
      [&] {
        // A taken proposal ends the function here, so it is neither checked as a purchase order
        // nor has its control row deleted; for CBFP it also moves past V_MV_CPTE when a highest
        // entry number was found.
        if (!ocupado) return true;
        if (isOneOf(TC, {"CBFP"}) && !ultimo.IsNull()) pasarUltimoGuardado("V_MV_CPTE");
        return false;
      },
      [&] {
        // The listed kinds end without touching the control table; OC goes on to its own check,
        // and any other kind goes straight to the deletion.
        if (isOneOf(TC, {"OPG", "PG", "FC", "NC", "ND", "NP", "GF", "PR", "RM", "TK", "TKFC", "FP",
                         "SI", "TRP"}))
          return false;
        if (!isOneOf(TC, {"OC"})) return true;
        datos.AbreRecordset("SELECT * From C_MV_CPTE  with(nolock)  WHERE TC = " + literal(TC) +
                                " AND IDCOMPROBANTE = " + literal(Sucursal + Numero + Letra),
                            rs);
        // An OC proposal that is not yet stored ends here with its number unchanged.
        if (rs.Bof()) return false;
        // Numbers equal to 99999999 are left out of the maximum; the result is one past the
        // highest remaining number, or 00000001 if there is none.
        datos.AbreRecordset("SELECT MAX(NUMERO) AS ULTIMO From C_MV_CPTE  with(nolock) WHERE TC = " +
                                literal(TC) + " AND SUCURSAL = " + literal(Sucursal) +
                                " AND NUMERO < '99999999' AND LETRA = " + literal(Letra) + " ",
                            rs);
        if (rs.Bof() || rs("ULTIMO").Value().IsNull())
          Numero = "00000001";
        else
          Numero = numberText(util.TextoAImporte(util.ValorCampo(rs("ULTIMO"))) + vb::Currency(1));
        return false;
      },
      // any other kind: the proposal's used-number row is given back
      [&] {
        // Removes the row for exactly this branch, number and letter; when no such row exists,
        // nothing changes.
        datos.EjecutaSQL("DELETE V_MV_CTROL_CPTE WHERE TC = " + literal(TC) + " AND SUCURSAL = " +
                         literal(Sucursal) + " AND NUMERO = " + literal(Numero) +
                         " AND LETRA = " + literal(Letra));
      },
  });
  // rs is reused by every query above and closed once here, with any close error ignored.
  vb::ResumeNext([&] { datos.CierraRecordset(rs); });
}

}  // namespace numbering
