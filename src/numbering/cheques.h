#pragma once

#include <cstdint>
#include <string>

#include "platform/db/recordset.h"
#include "platform/vb/currency.h"
#include "platform/vb/variant.h"

namespace numbering {

// Whether a cheque of the bank (code blank-filled to 4) with that bank
// document number (series "-" number) is in portfolio. Cheque receives the
// open recordset and stays the caller's: on the first such cheque, or, with
// an amount above zero and several cheques, on the one of that amount (the
// first when none has it). Errors reach the caller.
bool ExisteChequeEnCartera(const std::string& IdBanco, const vb::Variant& NroComprobanteBancario,
                           db::Recordset& Cheque, vb::Currency Importe);

// Whether an own cheque of the bank account with that bank document number
// has already been issued. Both values are trimmed. Errors reach the caller.
bool ExisteChequeFirmado(const std::string& Cuenta, const vb::Variant& NroComprobanteBancario);

// Whether the number lies in an enabled cheque book of the bank and series,
// both bounds included. When it does not, and MostrarRangos is set, the last
// book's range is shown; when the series has no book at all, the bank's books
// are shown whatever MostrarRangos says. Errors reach the caller.
bool ValidaRangoChequera(const std::string& IdBanco, const std::string& Serie, double Numero,
                         bool MostrarRangos);

// The bank account of a bank code, for current or deferred cheques: the
// cheque-book control's account when the bank has a book, else the title
// account ("TituloBancos" / "TITULOBANCOSDIFERIDO") followed by the bank
// number filled with zeros to the width of the level below the title. A text
// longer than the title (or any text with ValidarCuenta) is an account code:
// it comes back when a cheque book names it, else "". Errors reach the caller.
std::string ObtieneCuentaBanco(const std::string& IdBanco, bool Diferido, bool ValidarCuenta);

// The bank code of a bank account: the cheque-book control's bank for the
// account; an account shorter than the bank number comes back unchanged.
// For an account no cheque book names, the bank number its last characters
// hold (without leading zeros), so that ObtieneCuentaBanco builds the same
// account back; the account unchanged when they are not digits. The last two
// arguments are not read. Errors reach the caller.
std::string ObtieneBancoCuenta(const vb::Variant& Cuenta, const std::string& Reservado = "",
                               int16_t Reservado2 = 0);

}  // namespace numbering
