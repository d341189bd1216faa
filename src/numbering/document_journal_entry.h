#pragma once

#include <string>

#include "platform/vb/variant.h"

namespace numbering {

// Whether the document (kind, branch, number, letter) already has a journal
// entry in MV_ASIENTOS, limited to one account when Cuenta is not empty and
// read with the no-lock hint when ConNolock is true. When it has,
// TextoAsiento receives the first row's month and entry number ("03 - 000125");
// otherwise it is left as it was. Purchase orders ("OC") never have one and
// are not looked up. Errors reach the caller.
bool ObtieneAsientoContable(const std::string& TC, const std::string& Sucursal,
                            const std::string& Numero, const std::string& Letra,
                            std::string& TextoAsiento, const std::string& Cuenta,
                            const vb::Variant& ConNolock);

}  // namespace numbering
