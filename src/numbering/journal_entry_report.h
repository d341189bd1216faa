#pragma once

#include <cstdint>
#include <string>

#include "platform/vb/variant.h"

namespace numbering {

// Prints a document's journal entry through the report component: one entry
// (period, operating month and entry number) or, with a period of 0 or empty,
// every entry of the document. Kind, branch, number and letter are trimmed
// and quoted; the month and the entry number go into the selection formula
// bare. CentroCosto picks the cost-centre report before Formato80mm picks the
// ticket layout; APantalla 0 prints to the printer. Traps nothing: a failure
// reaches the caller and printing is then not ended.
void ImprimirAsientoContable(const std::string& TC, const std::string& Sucursal,
                             const std::string& Numero, const std::string& Letra,
                             const std::string& MesOperativo, const std::string& NumeroAsiento,
                             const vb::Variant& Periodo, int16_t CentroCosto, int16_t APantalla,
                             int16_t Formato80mm);

// Installs ImprimirAsientoContable as the core's printer of a document's
// journal entries. The program calls it once at start-up.
void registerJournalEntryPrinter();

}  // namespace numbering
