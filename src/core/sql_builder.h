#pragma once

#include <cstdint>
#include <string>
#include <vector>

#include "platform/vb/variant.h"

namespace db {
class Recordset;
}

namespace core {

// One pending pair of the statement being built: the field name and its value
// already written as an SQL literal (or "Null").
struct CampoValor {
  std::string Campo;
  std::string Valor;
};

// A batch of statements as an array: empty or blank entries are allowed anywhere
// and skipped by every reader. An array with no entries at all was never sized.
using LoteSentencias = std::vector<std::string>;

// Adds one pair to gCamposValores (Inicializa starts a new list; growing a list
// that has no entries, never sized or erased, raises 9). Every
// apostrophe is removed from Valor, also in the caller's variable; "null" in any
// case becomes Null, anything else the literal ValorSQL makes with Comilla
// ("'" text, "@" number).
void AgregaCampoValor(const std::string& Campo, std::string& Valor, const std::string& Comilla,
                      bool Inicializa);
void AgregaCampoValor(const std::string& Campo, std::string&& Valor, const std::string& Comilla,
                      bool Inicializa);

// Appends one INSERT (EsUpdate false) or UPDATE of Tabla built from Campos to
// Lote, followed by one empty entry. An UPDATE's Filtro gets " WHERE " put
// before it when it lacks the word. Without Conservar the list is left as one
// empty pair. A list or batch with no entries raises 9.
void ArmaSentenciaSQL(std::vector<CampoValor>& Campos, LoteSentencias& Lote,
                      const std::string& Tabla, bool EsUpdate, std::string& Filtro,
                      bool Conservar);
void ArmaSentenciaSQL(std::vector<CampoValor>& Campos, LoteSentencias& Lote,
                      const std::string& Tabla, bool EsUpdate, std::string&& Filtro,
                      bool Conservar);

// Texto + "(fields) VALUES (literals)"; Borrar erases the list afterwards.
void ArmaValoresInsert(std::string& Texto, std::vector<CampoValor>& Campos, bool Borrar);

// Sends the batch as one script inside one transaction, commits it or, on a
// database error, rolls it back, records an AUX_ERR row and (MuestraMensaje)
// shows the error text. A blank batch sends nothing and leaves the outputs.
void GActualizarDatoScript(const LoteSentencias& Lote, bool& HuboError, int32_t& NumeroError,
                           bool IgnoraDuplicado, bool IgnoraClaveForanea, std::string& Script,
                           std::string& TextoError, bool MuestraMensaje);

// Commits every transaction still open on the main connection.
void CommitPendiente();

// Campo Operador Comilla value Comilla for every value, joined by Union (blank
// values after the first skipped with OmitirVacios), plus "Campo is null" with
// IncluirNulos; "1=1" on any failure.
std::string ArmaCondicionWhere(const std::string& Campo, const std::string& Operador,
                               const std::vector<std::string>& Valores, const std::string& Union,
                               const std::string& Comilla, const vb::Variant& IncluirNulos = false,
                               bool OmitirVacios = false);

// On an Oracle connection: "LEN" becomes "LENGTH" and a TOP clause a ROWNUM
// condition. Elsewhere the text comes back unchanged.
std::string AdaptaSentenciaOracle(const std::string& Texto);

// Opens the rows of Tabla whose trimmed Campo equals Valor (Tipo 8: text), whose
// Campo equals the date literal Valor (7) or the number in Valor (3, 4, 5), or
// that meet Filtro when it is given. With Registro the rows stay open there
// (read-only with SoloLectura, else with Registro's own cursor and lock).
// True when a row was found. Failures are shown and answered in a box of its own.
bool BuscaRegistro(const std::string& Tabla, const std::string& Valor, const std::string& Campo,
                   db::Recordset* Registro = nullptr, int Tipo = 8, const std::string& Filtro = "",
                   bool SoloLectura = true);

// Index of the first entry from Desde that equals Texto without regard to
// case; -1 when none does (an empty array included).
int16_t BuscaEnArray(const std::vector<std::string>& Arreglo, const std::string& Texto,
                     int16_t Desde = 0);

bool ContieneApostrofe(const std::string& Texto);

}  // namespace core
