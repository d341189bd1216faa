#pragma once

#include <cstdint>
#include <string>

namespace numbering {

// The accounts a purchase posts its taxes and discounts to, for the
// counterpart's VAT condition (1 to 7): first from the accounting inputs of
// the purchase reason (none when IdMotivoCompra is ""), then what is still
// empty from the default tax accounts (TA_CUENTASIVA), last the internal-taxes
// and discounts accounts from the configuration ("CuentaImpuestoInterno",
// "CuentaDesCuentosRecibidos"; read only when the defaults have a row). The
// second VAT account is used with condition 2 only. An account found nowhere
// is "". Errors go to the data-access error report ("CuentaIVACF").
void CuentaIVACF(int16_t CondicionIVA, std::string& CuentaIVA, std::string& CuentaIVA2,
                 std::string& CuentaImpInterno, std::string& CuentaDescuento,
                 std::string& CuentaPercIVA, std::string& CuentaPercIB, std::string& CuentaPercGan,
                 const std::string& IdMotivoCompra, std::string& CuentaImpITC);

}  // namespace numbering
