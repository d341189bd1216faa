#pragma once

#include <cstdint>
#include <optional>
#include <string>

// The commands that the pages carry in the targets of their links. A target
// names no page: it is made of fixed markers and the values the command needs,
// written unquoted and unencoded. The browser resolves it against the page's
// folder, so a handler receives a whole URL and looks for the markers anywhere
// in it, without regard to letter case.

namespace blocking {

// --- Markers -----------------------------------------------------------------
inline const std::string kMarcaBloquear = "_BLOQUEAR_";
inline const std::string kMarcaCambiar = "_Cambiar_";
inline const std::string kMarcaTcOrigen = "_TCorigen_";
inline const std::string kMarcaCpteOrigen = "_CpteOrigen_";
inline const std::string kMarcaTc = "_TC_";
inline const std::string kMarcaVerAsiento = "_VER_ASIENTOTC_";
inline const std::string kMarcaSucursal = "_SUCURSAL_";
inline const std::string kMarcaNumero = "_NUMERO_";
inline const std::string kMarcaLetra = "_LETRA_";
inline const std::string kMarcaCuenta = "_CUENTA_";
inline const std::string kMarcaCabCuenta = "_CABCUENTA_";
inline const std::string kMarcaArticulo = "ARTICULO_";
inline const std::string kMarcaCuentaSola = "CUENTA_";
inline const std::string kMarcaFinalizada = "@1";

// --- Finding and cutting -------------------------------------------------------
// 1-based position of the first occurrence of the marker, letter case ignored;
// 0 when it does not occur. Positions count characters.
int32_t PosicionMarca(const std::string& url, const std::string& marca);
bool TieneMarca(const std::string& url, const std::string& marca);
// The text between two markers; nullopt when either is missing or the second
// comes before the end of the first.
std::optional<std::string> ValorEntre(const std::string& url, const std::string& marca1,
                                      const std::string& marca2);
// The text from the end of the marker to the end of the URL.
std::optional<std::string> ValorHastaElFinal(const std::string& url, const std::string& marca);
// Up to n characters from the end of the marker (fewer when the URL ends first).
std::optional<std::string> ValorDeAncho(const std::string& url, const std::string& marca,
                                        int32_t ancho);

// --- Values ----------------------------------------------------------------------
// A document kind: 1 to 4 letters.
bool EsTcValido(const std::string& tc);
// A branch of 4 digits, a number of 8 digits, a letter (or a blank).
bool EsSucursalValida(const std::string& sucursal);
bool EsNumeroValido(const std::string& numero);
bool EsLetraValida(const std::string& letra);
// A document identity: 12 digits and a letter or a blank.
bool EsIdComprobanteValido(const std::string& id);

// --- The commands, as the pages write them ---------------------------------------
// Block toggle: "_BLOQUEAR_" kind "_CpteOrigen_" identity "@0" (open) or "@1" (finalised).
std::string EnlaceBloquear(const std::string& tc, const std::string& id, bool finalizada);
// Modify: "_Cambiar_" kind "_CpteOrigen_" identity "@0".
std::string EnlaceCambiar(const std::string& tc, const std::string& id);
// Open document: "_TCorigen_" kind "_CpteOrigen_" identity.
std::string EnlaceTcOrigen(const std::string& tc, const std::string& id);
// Document: "_TC_" kind "_SUCURSAL_" branch "_NUMERO_" number "_LETRA_" letter,
// followed by "_CUENTA_" and the account when one is given.
std::string EnlaceDocumento(const std::string& tc, const std::string& sucursal,
                            const std::string& numero, const std::string& letra,
                            const std::optional<std::string>& cuenta = std::nullopt);
// Journal entry: the same with "_VER_ASIENTOTC_", and "_CABCUENTA_" before an account.
std::string EnlaceAsiento(const std::string& tc, const std::string& sucursal,
                          const std::string& numero, const std::string& letra,
                          const std::optional<std::string>& cuenta = std::nullopt);

// --- The commands, as the handlers read them -------------------------------------
// Block toggle and modify: the 13 characters after "_CpteOrigen_" (the kind
// written before it is not read), and whether "@1" occurs anywhere. nullopt
// when "_CpteOrigen_" is missing or the identity is not a valid one.
struct ComandoNota {
  std::string IdComprobante;
  bool Finalizada = false;
};
std::optional<ComandoNota> LeeComandoNota(const std::string& url);

// A document's four parts, and the account of the commands that carry one.
struct ComandoDocumento {
  std::string Tc;
  std::string Sucursal;
  std::string Numero;
  std::string Letra;
  std::optional<std::string> Cuenta;
};
// Open document: the kind between "_TCorigen_" and "_CpteOrigen_"; the rest
// after "_CpteOrigen_" gives the branch (4), the number (8) and the letter. A
// rest of 12 characters has lost a blank letter (the unquoted attribute ends
// at a blank). nullopt unless every part is valid.
std::optional<ComandoDocumento> LeeComandoTcOrigen(const std::string& url);
// Document ("_TC_") or journal entry ("_VER_ASIENTOTC_", pass kMarcaVerAsiento):
// kind, branch and number between their markers, the letter to the end. With
// an account marker ("_CUENTA_" or "_CABCUENTA_"), the letter is the one
// character after "_LETRA_" and the account runs from that marker to the end.
// nullopt unless every part is valid.
std::optional<ComandoDocumento> LeeComandoDocumento(
    const std::string& url, const std::string& marcaInicial = kMarcaTc,
    const std::optional<std::string>& marcaCuenta = std::nullopt);
// Article and account: recognised by "ARTICULO_" or "CUENTA_" anywhere; the
// value is everything after the first separator ("\" or "/") followed by the
// marker. nullopt when there is no such place.
std::optional<std::string> LeeComandoArticulo(const std::string& url);
std::optional<std::string> LeeComandoCuenta(const std::string& url);

}  // namespace blocking
