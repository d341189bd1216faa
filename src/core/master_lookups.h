#pragma once

#include <cstdint>
#include <functional>
#include <string>

#include "platform/vb/currency.h"
#include "platform/vb/date.h"
#include "platform/vb/variant.h"

namespace db {
class Recordset;
}

namespace core {

// Company name and tax number of a business unit (v_ta_unidadNegocio); a unit
// without a tax number gives neither. What is still empty then comes from the
// configuration ("NOMBRE", "cuit").
void DatosUnidadNegocio(const std::string& UNegocio, std::string& RazonSocial, std::string& Cuit);

// The rate of currency 1 to 5 at a moment (ta_cotizacion). Moneda is trimmed
// in place; an empty one gives 1 without a query. An empty Momento becomes
// today's date. The row of that exact moment gives moneda2..5 for "2".."5" and
// 1 for anything else; failing that, the latest earlier row gives Moneda1..5
// for a currency whose number is 1..5 and 0 otherwise; no row at all gives 1.
// Errors are ignored; a rate that cannot be read at all is 1.
vb::Currency Cotizacion(std::string& Moneda, std::string& Momento);

// Whether MA_CUENTAS has the account, by code or by optional code (the other
// one is tried next). A row found by optional code replaces Cuenta by the
// account's Codigo and sets PorCodigoOpcional. Rs, when given, is left open
// on the row (updatable when SoloLectura is false) for the caller to close.
bool ExisteCuenta(std::string& Cuenta, db::Recordset& Rs, bool SoloLectura,
                  bool& PorCodigoOpcional);
bool ExisteCuenta(std::string& Cuenta, bool SoloLectura, bool& PorCodigoOpcional);

// Prints every journal entry of a document (kind, 13-character branch, number
// and letter) on a date: one journal-entry report per entry, to the screen.
void ObtieneAsientoComprobante(const std::string& TC, const std::string& IdComprobante,
                               const std::string& Fecha, bool ConCentrosCosto);

// The journal-entry report that ObtieneAsientoComprobante prints through. It
// lives with the document numbering, which builds on the core, so it is
// installed here when the program starts; until then printing raises error 5.
using JournalEntryPrinter = std::function<void(
    const std::string& TC, const std::string& Sucursal, const std::string& Numero,
    const std::string& Letra, const std::string& MesOperativo, const std::string& NumeroAsiento,
    const vb::Variant& Periodo, bool ConCentrosCosto, bool APantalla, bool PapelAngosto)>;
JournalEntryPrinter setJournalEntryPrinter(JournalEntryPrinter printer);

// The accounting period (MV_EJERCICIOS) that contains the date; 0 when none.
int16_t ObtienePeriodoEjercicio(const std::string& Fecha);

// Whether the user's group may use the account: always while the account
// control (gBloqueoActivo) is off, for a user without group and for an
// account assigned to no group.
bool CuentaHabilitadaUsuario(const std::string& Usuario, const std::string& Cuenta);

// Whether the user is a central administrator (TA_USUARIOS.ADMINCENTRAL); a
// value that is neither a flag nor a number counts as no.
bool EsAdminCentral(const std::string& Usuario);

// The database server's date and time to the second. Without an answer: the
// configured "FECHAOPERHASTA" when gUtilizarFechaDia is on and it is a date,
// else the station's clock.
vb::Date FechaServidor();

// The pick list of the payment-means accounts the connected user may use; the
// chosen optional code, "" when cancelled.
std::string ConsultaCuentaMedioDePagoGrupo();

// Whether the connected user may use the payment-means account typed (an
// optional code, replaced in place by the account's code): always for a user
// without assigned accounts.
bool ValidaCuentaMedioDePagoGrupo(std::string& Cuenta);

}  // namespace core
