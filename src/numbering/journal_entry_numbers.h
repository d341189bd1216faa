#pragma once

#include <cstdint>
#include <string>

#include "platform/vb/variant.h"

namespace numbering {

// The sub-journal (registration type) a document kind is registered in, as
// stored in MA_SUBDIARIOSCOMPROBANTES. Four blanks when the kind has no row or
// its sub-journal is missing from MA_SUBDIARIOS; "" after an error the user
// does not retry.
std::string ObtieneTipoRegCont(const std::string& TC);

// The next free journal-entry number of a month, period and registration type,
// counting the entry lines and their cost-centre split. The number is not
// reserved. An empty (or blank) type counts the lines of the untyped
// sub-journal. 0 after an error the user does not retry.
int32_t ProximoNroAsiento(const vb::Variant& MesOperativo, const vb::Variant& Periodo,
                          const vb::Variant& TipoReg);

}  // namespace numbering
