#pragma once

#include <string>

namespace numbering {

// The letter ("A", "B" or "C") of an invoice-type document from the company's
// and the customer's VAT condition codes, read as leading numbers (empty: 0).
// A company condition other than 1 gives "C"; then a customer condition up to
// 2 gives "A", condition 5 "A" from 01/07/2021 on by the server's date and "B"
// before, any other "B". Errors are passed over; "" when no letter was set.
std::string ObtieneLetraComprobante(const std::string& CondicionEmpresa,
                                    const std::string& CondicionCliente);

}  // namespace numbering
