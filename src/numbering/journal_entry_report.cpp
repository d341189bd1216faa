/*
 * Builds the record-selection formula for a document's journal entries and sends the chosen report
 * through the shared report component. ImprimirAsientoContable narrows the selection to one entry
 * only when the period is not zero. It picks the report name from the cost-centre and narrow-paper
 * flags, and ends printing after the call. registerJournalEntryPrinter hands it to the core as a
 * callback that turns the boolean flags into the 1/0 shorts the function takes.
 */
#include "numbering/journal_entry_report.h"

#include <vector>

#include "core/config_store.h"
#include "core/globals.h"
#include "core/master_lookups.h"
#include "platform/components/clsReportes.h"
#include "platform/db/clsDatos.h"
#include "platform/vb/convert.h"
#include "platform/vb/error.h"
#include "platform/vb/text.h"

namespace numbering {
namespace {

// Values are quoted through ValorSQL with "'"; literalRecortado trims first, so "  0001 " and
// "0001" select the same documents.
std::string literal(const vb::Variant& valor) { return core::gDatos().ValorSQL(valor, "'"); }
std::string literalRecortado(const std::string& valor) { return literal(vb::Variant(vb::Trim(valor))); }

// The period compared with 0 as the runtime compares a value of any type with
// a number: empty counts as 0, a text must hold a number (else error 13), Null
// is never equal.
bool esPeriodoCero(const vb::Variant& periodo) {
  if (periodo.IsEmpty()) return true;
  if (periodo.IsNull()) return false;
  if (periodo.IsString()) {
    if (!vb::IsNumeric(periodo)) vb::Raise(vb::err::TypeMismatch);
    return vb::CDbl(periodo) == 0;
  }
  // Any other type, such as a number, is compared with the number 0 by vb::Equal.
  return vb::Equal(periodo, vb::Variant(0));
}

}  // namespace

void ImprimirAsientoContable(const std::string& TC, const std::string& Sucursal,
                             const std::string& Numero, const std::string& Letra,
                             const std::string& MesOperativo, const std::string& NumeroAsiento,
                             const vb::Variant& Periodo, int16_t CentroCosto, int16_t APantalla,
                             int16_t Formato80mm) {
  // the record selection on MV_ASIENTOS
  const std::string documento = "{MV_ASIENTOS.TC} = " + literalRecortado(TC) +
                                " AND {MV_ASIENTOS.SUCURSAL} = " + literalRecortado(Sucursal) +
                                " AND {MV_ASIENTOS.NUMERO} = " + literalRecortado(Numero) +
                                " AND {MV_ASIENTOS.LETRA} = " + literalRecortado(Letra);
  std::string seleccion;
  // A zero or empty period selects every entry of the document; otherwise period, month and entry
  // number are added in front of and behind the document's own conditions.
  if (esPeriodoCero(Periodo))
    seleccion = documento;
  else
    seleccion = "{MV_ASIENTOS.PERIODO} = " + literal(Periodo) + " AND " + documento +
                " AND {MV_ASIENTOS.MES_OPERATIVO} = " + MesOperativo +
                " AND {MV_ASIENTOS.NUMERO ASIENTO} = " + vb::Trim(NumeroAsiento);

  components::clsReportes& reportes = core::gReportes();
  // APantalla only chooses the destination; ModoVista(true) is set for either destination.
  reportes.Destino(APantalla != 0 ? reportes.DestinoPantalla() : reportes.DestinoImpresora());
  reportes.ModoVista(true);

  std::string reporte = "Asientos";
  std::string subinforme;
  // Only the cost-centre report has a subreport name; the other two layouts pass it empty.
  if (CentroCosto != 0) {
    reporte = "AsientoCCosto";
    subinforme = "AsientoSueldosCC";
  } else if (Formato80mm != 0) {
    reporte = "Asientos_80mm";
  }

  // The configured company name is placed between single quotes exactly as it is read.
  const std::string empresa = "EMPRESA = '" + core::Cfg("NOMBRE") + "'";
  const std::string moneda = "ENQUEMONEDA = '1'";
  // Report name, selection, report connection and the two parameter strings are passed by
  // position; the remaining arguments are passed as empty strings.
  reportes.Imprime(reporte, std::vector<std::string>{""}, seleccion, core::gConexionReportes, empresa, moneda, "",
                   "", "", subinforme, "", "");
  reportes.FinalizaImpresion(10);
}

void registerJournalEntryPrinter() {
  // Each true flag becomes 1 and each false flag 0, matching the nonzero tests in
  // ImprimirAsientoContable.
  core::setJournalEntryPrinter([](const std::string& TC, const std::string& Sucursal, const std::string& Numero,
                                  const std::string& Letra, const std::string& MesOperativo,
                                  const std::string& NumeroAsiento, const vb::Variant& Periodo,
                                  bool ConCentrosCosto, bool APantalla, bool PapelAngosto) {
    ImprimirAsientoContable(TC, Sucursal, Numero, Letra, MesOperativo, NumeroAsiento, Periodo,
                            ConCentrosCosto ? 1 : 0, APantalla ? 1 : 0, PapelAngosto ? 1 : 0);
  });
}

}  // namespace numbering
