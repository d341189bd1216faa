#pragma once

#include <string>

namespace numbering {

// The payment-means accounts (MedioDePago set) that have an optional code,
// in optional-code order: the result and Codigos list the optional codes and
// the account codes, each after " , "; Lista holds one line per account,
// "<optional code>: <description>" ending in CR LF. "" when there is none.
// Errors reach the caller.
std::string ObtieneCuentaMedioDePago(std::string& Lista, std::string& Codigos);

// The checks below find one account and tell whether it is of their kind;
// they fill Descripcion (and, for banks and debit, Codigo) whenever the
// account is found, of their kind or not. The argument tried first is used
// when it is not exactly ""; the other one only then, and a blank one finds
// nothing. Texto is what the user typed (an optional code), Codigo a stored
// account code. Errors reach the caller.

// Cash or retention ("EF", "RI", "RG", "RB", "RO"). Codigo first; Texto may
// be an optional code or an account code. Descripcion is emptied first.
bool EsCuentaEfectivoRetencion(const std::string& Texto, std::string& Descripcion,
                               const std::string& Codigo);
// Cheque ("CH"). Codigo first.
bool EsCuentaCheque(const std::string& Texto, std::string& Descripcion, const std::string& Codigo);
// Card ("TJ"). Codigo first.
bool EsCuentaTarjeta(const std::string& Texto, std::string& Descripcion, const std::string& Codigo);
// Bank: view type "BC" with payment means "CH". Texto first; Codigo receives
// the account's code. The third argument is not read.
bool EsCuentaBanco(const std::string& Texto, std::string& Codigo, const std::string& Reservado,
                   std::string& Descripcion);
// Debit ("DB"). Texto first; Codigo receives the account's code. The third
// argument is not read.
bool EsCuentaDebito(const std::string& Texto, std::string& Codigo, const std::string& Reservado,
                    std::string& Descripcion);

}  // namespace numbering
