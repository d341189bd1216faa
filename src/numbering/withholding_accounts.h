#pragma once

#include <cstdint>
#include <string>

namespace numbering {

// The withholding and discount accounts of a receipt (EsCobranza non-zero) or
// a payment order, from the default tax accounts (TA_CUENTASIVA): the
// receipt's or payment order's own column, else the general one; the
// discount falls back to "CuentaDesCuentosOtorgados" (receipts) or
// "CuentaDesCuentosObtenidos" (payment orders). Without a defaults row the
// withholdings are "" and the discount is "CuentaDesCuentosObtenidos" for
// both. Errors go to the data-access error report ("CuentaIVADF").
void CuentaIVADF(std::string& CuentaRetIVA, std::string& CuentaRetIB, std::string& CuentaRetGan,
                 std::string& CuentaDescuento, int16_t EsCobranza);

}  // namespace numbering
