#pragma once

#include <cstdint>
#include <optional>
#include <string>

// The link commands of the viewer pages as the viewers' handlers read them. A
// link target names no page: it is fixed markers and values, written
// unquoted, which the browser resolves against the page's folder. Markers are
// found without regard to letter case, and only after that folder, so a work
// folder whose path happens to hold a marker changes nothing.

namespace viewers {

inline const std::string kMarcaTc = "_TC_";
inline const std::string kMarcaVerAsiento = "_VER_ASIENTOTC_";
inline const std::string kMarcaSucursal = "_SUCURSAL_";
inline const std::string kMarcaNumero = "_NUMERO_";
inline const std::string kMarcaLetra = "_LETRA_";
inline const std::string kMarcaCuenta = "_CUENTA_";
inline const std::string kMarcaCabCuenta = "_CABCUENTA_";
inline const std::string kMarcaArticulo = "ARTICULO_";

// The part of an address that carries the command: what follows the page
// folder (the given one, or any folder the browser may show) with the
// separator before it; the whole address when no such folder begins it.
std::string TextoComando(const std::string& url, const std::string& carpeta);

// 1-based position of the marker's first occurrence, letter case ignored; 0
// when it does not occur.
int32_t PosicionMarca(const std::string& texto, const std::string& marca);
bool TieneMarca(const std::string& texto, const std::string& marca);

// A document named by a link.
struct EnlaceDocumento {
  std::string Tc;
  std::string Sucursal;
  std::string Numero;
  std::string Letra;
  std::string Cuenta;
};

// How a handler cuts the letter: everything after "_LETRA_", or the one
// character after it (the document viewer, whose links go on with an account).
enum class FormaLetra { HastaElFinal, UnCaracter };

// A document link (marcaInicial "_TC_") or a journal link ("_VER_ASIENTOTC_"):
// each value runs from the end of its marker to the next marker. With a
// marcaCuenta, the account is everything after it, empty when it is absent.
// nullopt when a marker that ends a value is missing, or a value is not one a
// page writes.
std::optional<EnlaceDocumento> LeeEnlaceDocumento(const std::string& texto, const std::string& marcaInicial,
                                                  FormaLetra letra, const std::string& marcaCuenta = "");

// An article link: the code after the first "\ARTICULO_" (or "/ARTICULO_").
// nullopt without one or when the code is not a valid one.
std::optional<std::string> LeeEnlaceArticulo(const std::string& texto);

// Values a link may carry: a kind of 1 to 4 letters, a branch of 4 digits, a
// number of 8 digits, a letter (empty when the page's blank letter ended the
// link), an account code of up to 15 letters, digits, dots or hyphens (or
// none), an article code of 1 to 25 of those or "_".
bool EsTcValido(const std::string& tc);
bool EsSucursalValida(const std::string& sucursal);
bool EsNumeroValido(const std::string& numero);
bool EsLetraValida(const std::string& letra);
bool EsCuentaValida(const std::string& cuenta);
bool EsArticuloValido(const std::string& articulo);

// The kind groups that decide which viewer a document link opens; kinds are
// compared without regard to letter case.
enum class GrupoTc { Ventas, Compras, Cobranzas, Pagos, Stock, Asiento, Viaje, Otro };
GrupoTc GrupoDeTc(const std::string& tc);

}  // namespace viewers
