/*
 * Builds and reads the link targets that carry commands between the pages and their handlers. The
 * Enlace functions join fixed markers and raw values; the Lee functions find those markers
 * anywhere in the resolved URL with PosicionMarca, cut the values out with ValorEntre,
 * ValorHastaElFinal or ValorDeAncho, and return a command only when each part passes its Es…Valido
 * check. Because a target is unquoted, a blank letter ends it early, so the readers put a lost
 * trailing blank back before checking.
 */
#include "blocking/link_commands.h"

#include "platform/vb/text.h"

namespace blocking {
namespace {

// Only ASCII digits and letters count; accented or other characters fail every check built on
// these.
bool esDigito(char c) { return c >= '0' && c <= '9'; }
bool esLetra(char c) { return (c >= 'A' && c <= 'Z') || (c >= 'a' && c <= 'z'); }

// True only for exactly n characters, all digits; an empty string fails for any n above zero.
bool todosDigitos(const std::string& s, size_t n) {
  if (s.size() != n) return false;
  for (char c : s)
    if (!esDigito(c)) return false;
  return true;
}

// A blank letter cannot travel in an unquoted attribute: the target ends
// before it, so an empty letter stands for a blank one.
std::string letraLeida(const std::string& letra) { return letra.empty() ? " " : letra; }

// Used after cutting, so a part that cut to the wrong width (a marker missing or repeated) turns
// the whole command into nullopt.
bool partesValidas(const ComandoDocumento& c) {
  return EsTcValido(c.Tc) && EsSucursalValida(c.Sucursal) && EsNumeroValido(c.Numero) &&
         EsLetraValida(c.Letra);
}

// The value after the first separator followed by the marker.
std::optional<std::string> valorTrasSeparador(const std::string& url, const std::string& marca) {
  // The marker must occur somewhere, but the value is taken only where a "\" or "/" comes right
  // before it. For example "_CUENTA_" holds "CUENTA_", yet after "_" rather than a separator, so a
  // document link with an account does not read as an account command.
  if (!TieneMarca(url, marca)) return std::nullopt;
  // best keeps the earlier of the two separator hits; 0 means neither was found.
  int32_t best = 0;
  for (const char* separador : {"\\", "/"}) {
    const int32_t p = vb::InStr(url, separador + marca, vb::CompareMethod::Text);
    if (p > 0 && (best == 0 || p < best)) best = p;
  }
  if (best == 0) return std::nullopt;
  // best is the separator's position, so skipping 1 plus the marker's length starts the value
  // right after it: in "C:\app\ARTICULO_123" the value is "123".
  return vb::Mid(url, best + 1 + vb::Len(marca));
}

}  // namespace

int32_t PosicionMarca(const std::string& url, const std::string& marca) {
  // Text comparison makes "_tc_" and "_TC_" the same marker; only the first occurrence is used, so
  // a value that itself contains a marker shifts every cut.
  return vb::InStr(url, marca, vb::CompareMethod::Text);
}

bool TieneMarca(const std::string& url, const std::string& marca) {
  return PosicionMarca(url, marca) > 0;
}

std::optional<std::string> ValorEntre(const std::string& url, const std::string& marca1,
                                      const std::string& marca2) {
  const int32_t p1 = PosicionMarca(url, marca1);
  const int32_t p2 = PosicionMarca(url, marca2);
  // Either marker missing gives nullopt rather than an empty value.
  if (p1 == 0 || p2 == 0) return std::nullopt;
  const int32_t inicio = p1 + vb::Len(marca1);
  // When the second marker starts exactly where the first ends, the value is the empty string, not
  // nullopt.
  if (p2 < inicio) return std::nullopt;
  return vb::Mid(url, inicio, p2 - inicio);
}

std::optional<std::string> ValorHastaElFinal(const std::string& url, const std::string& marca) {
  const int32_t p = PosicionMarca(url, marca);
  if (p == 0) return std::nullopt;
  // No marker after this one is looked for: everything to the end, including any later markers, is
  // the value.
  return vb::Mid(url, p + vb::Len(marca));
}

std::optional<std::string> ValorDeAncho(const std::string& url, const std::string& marca,
                                        int32_t ancho) {
  const int32_t p = PosicionMarca(url, marca);
  if (p == 0) return std::nullopt;
  // Mid stops at the end of the URL, so a URL that ends early yields a shorter value, which the
  // validity checks then reject.
  return vb::Mid(url, p + vb::Len(marca), ancho);
}

bool EsTcValido(const std::string& tc) {
  // 1 to 4 ASCII letters; digits, blanks and an empty kind all fail.
  if (tc.empty() || tc.size() > 4) return false;
  for (char c : tc)
    if (!esLetra(c)) return false;
  return true;
}

bool EsSucursalValida(const std::string& sucursal) { return todosDigitos(sucursal, 4); }

bool EsNumeroValido(const std::string& numero) { return todosDigitos(numero, 8); }

bool EsLetraValida(const std::string& letra) {
  // Exactly one character: an ASCII letter or a blank, never an empty string.
  return letra.size() == 1 && (esLetra(letra[0]) || letra[0] == ' ');
}

bool EsIdComprobanteValido(const std::string& id) {
  // 12 digits (branch 4 plus number 8) then the letter as the 13th character; for example
  // "000100001234A" or "000100001234 ".
  return id.size() == 13 && todosDigitos(id.substr(0, 12), 12) && EsLetraValida(id.substr(12));
}

std::string EnlaceBloquear(const std::string& tc, const std::string& id, bool finalizada) {
  // The identity goes in as given, so its letter must already be the 13th character for
  // LeeComandoNota to find "@1" or "@0" right after it.
  return kMarcaBloquear + tc + kMarcaCpteOrigen + id + (finalizada ? "@1" : "@0");
}

std::string EnlaceCambiar(const std::string& tc, const std::string& id) {
  return kMarcaCambiar + tc + kMarcaCpteOrigen + id + "@0";
}

std::string EnlaceTcOrigen(const std::string& tc, const std::string& id) {
  return kMarcaTcOrigen + tc + kMarcaCpteOrigen + id;
}

std::string EnlaceDocumento(const std::string& tc, const std::string& sucursal,
                            const std::string& numero, const std::string& letra,
                            const std::optional<std::string>& cuenta) {
  // No separators beyond the markers: each value must not contain a marker, or ValorEntre will cut
  // at the wrong place.
  std::string enlace =
      kMarcaTc + tc + kMarcaSucursal + sucursal + kMarcaNumero + numero + kMarcaLetra + letra;
  if (cuenta) enlace += kMarcaCuenta + *cuenta;
  return enlace;
}

std::string EnlaceAsiento(const std::string& tc, const std::string& sucursal,
                          const std::string& numero, const std::string& letra,
                          const std::optional<std::string>& cuenta) {
  std::string enlace =
      kMarcaVerAsiento + tc + kMarcaSucursal + sucursal + kMarcaNumero + numero + kMarcaLetra + letra;
  // The account follows the letter directly, which is why LeeComandoDocumento reads only one
  // letter character when an account marker is given.
  if (cuenta) enlace += kMarcaCabCuenta + *cuenta;
  return enlace;
}

std::optional<ComandoNota> LeeComandoNota(const std::string& url) {
  // Taking a fixed 13 characters leaves out whatever follows the identity, such as the "@0" or
  // "@1" flag.
  std::optional<std::string> id = ValorDeAncho(url, kMarcaCpteOrigen, 13);
  if (!id) return std::nullopt;
  // 12 digits at the very end: the blank letter was lost with the rest of the target.
  if (vb::Len(*id) == 12) *id += " ";
  if (!EsIdComprobanteValido(*id)) return std::nullopt;
  // Finalizada looks for "@1" anywhere in the URL, not only after the identity.
  return ComandoNota{*id, TieneMarca(url, kMarcaFinalizada)};
}

std::optional<ComandoDocumento> LeeComandoTcOrigen(const std::string& url) {
  const std::optional<std::string> tc = ValorEntre(url, kMarcaTcOrigen, kMarcaCpteOrigen);
  std::optional<std::string> resto = ValorHastaElFinal(url, kMarcaCpteOrigen);
  if (!tc || !resto) return std::nullopt;
  // The rest must come to 13 characters after the blank is restored; a longer rest, such as one
  // that keeps a trailing "@0", is rejected.
  if (vb::Len(*resto) == 12) *resto += " ";
  if (!EsIdComprobanteValido(*resto)) return std::nullopt;
  // For "_TCorigen_FAC_CpteOrigen_000100001234A" this gives kind "FAC", branch "0001", number
  // "00001234" and letter "A"; no account is read.
  ComandoDocumento c{*tc, vb::Left(*resto, 4), vb::Mid(*resto, 5, 8), vb::Right(*resto, 1), std::nullopt};
  if (!partesValidas(c)) return std::nullopt;
  return c;
}

std::optional<ComandoDocumento> LeeComandoDocumento(const std::string& url,
                                                    const std::string& marcaInicial,
                                                    const std::optional<std::string>& marcaCuenta) {
  const std::optional<std::string> tc = ValorEntre(url, marcaInicial, kMarcaSucursal);
  const std::optional<std::string> sucursal = ValorEntre(url, kMarcaSucursal, kMarcaNumero);
  const std::optional<std::string> numero = ValorEntre(url, kMarcaNumero, kMarcaLetra);
  // The three middle parts are needed in both forms, so their absence fails before the letter is
  // looked at.
  if (!tc || !sucursal || !numero) return std::nullopt;
  ComandoDocumento c{*tc, *sucursal, *numero, {}, std::nullopt};
  if (marcaCuenta) {
    // With an account the letter is exactly one character, because the account marker follows it
    // with no gap.
    const std::optional<std::string> letra = ValorDeAncho(url, kMarcaLetra, 1);
    c.Cuenta = ValorHastaElFinal(url, *marcaCuenta);
    // Both the letter and the account marker are required; a link without its account is rejected
    // rather than read without one.
    if (!letra || !c.Cuenta) return std::nullopt;
    c.Letra = *letra;
  } else {
    const std::optional<std::string> letra = ValorHastaElFinal(url, kMarcaLetra);
    if (!letra) return std::nullopt;
    // The letter runs to the end here, so an empty one becomes a blank before the check.
    c.Letra = letraLeida(*letra);
  }
  if (!partesValidas(c)) return std::nullopt;
  return c;
}

std::optional<std::string> LeeComandoArticulo(const std::string& url) {
  // "ARTICULO_" needs a "\" or "/" right before it; see valorTrasSeparador for how the value is
  // cut.
  return valorTrasSeparador(url, kMarcaArticulo);
}

std::optional<std::string> LeeComandoCuenta(const std::string& url) {
  return valorTrasSeparador(url, kMarcaCuentaSola);
}

}  // namespace blocking
