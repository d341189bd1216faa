/*
 * Parses the link commands that viewer pages write and checks their values. TextoComando strips
 * the page folder's address from a clicked URL. LeeEnlaceDocumento and LeeEnlaceArticulo then cut
 * values between markers found case-insensitively through PosicionMarca. Every cut value must pass
 * the Es*Valido checks, so text that no page writes yields nullopt. GrupoDeTc maps a kind to the
 * group that picks the viewer.
 */
#include "viewers/viewer_links.h"

#include <vector>

#include "platform/ui/web_browser.h"
#include "platform/vb/files.h"
#include "platform/vb/text.h"

namespace viewers {
namespace {

bool esDigito(char c) { return c >= '0' && c <= '9'; }
bool esLetra(char c) { return (c >= 'A' && c <= 'Z') || (c >= 'a' && c <= 'z'); }
// Characters allowed in account and article codes: ASCII letters, digits, dot and hyphen.
bool esCodigo(char c) { return esDigito(c) || esLetra(c) || c == '.' || c == '-'; }

// Exactly n ASCII digits. For example, "0001" passes for n=4, while "001" and "000A" fail.
bool digitos(const std::string& s, size_t n) {
  if (s.size() != n) return false;
  for (char c : s)
    if (!esDigito(c)) return false;
  return true;
}

// The folder as an address begins with it: "file://" and the path with "/"
// separators, without a trailing one.
std::string prefijoCarpeta(const std::string& carpeta) {
  // Trailing separators are dropped but a lone "/" is kept. An empty folder gives an empty prefix,
  // which TextoComando skips.
  std::string ruta = vb::NormalizePath(carpeta);
  while (ruta.size() > 1 && ruta.back() == '/') ruta.pop_back();
  return ruta.empty() ? std::string() : "file://" + ruta;
}

// The value between the end of one marker and the start of the next.
std::optional<std::string> entre(const std::string& texto, const std::string& desde, const std::string& hasta) {
  // Both positions are 1-based first occurrences. For "_TC_FC_SUCURSAL_0001": p1=1, inicio=1+4=5,
  // p2=7, so Mid(5,2) gives "FC".
  const int32_t p1 = PosicionMarca(texto, desde);
  const int32_t p2 = PosicionMarca(texto, hasta);
  if (p1 == 0 || p2 == 0) return std::nullopt;
  const int32_t inicio = p1 + vb::Len(desde);
  // The ending marker appears before the start marker ends, for example when the markers come in
  // the wrong order.
  if (p2 < inicio) return std::nullopt;
  return vb::Mid(texto, inicio, p2 - inicio);
}

bool esDe(const std::string& tc, std::initializer_list<const char*> grupo) {
  for (const char* miembro : grupo)
    if (vb::EqualsNoCase(tc, miembro)) return true;
  return false;
}

}  // namespace

std::string TextoComando(const std::string& url, const std::string& carpeta) {
  // The given folder plus every folder the browser may show; the longest matching prefix wins.
  std::vector<std::string> prefijos{prefijoCarpeta(carpeta)};
  for (const std::string& permitida : ui::AllowedPageFolders()) prefijos.push_back(prefijoCarpeta(permitida));
  size_t mejor = 0;
  for (const std::string& prefijo : prefijos)
    if (!prefijo.empty() && prefijo.size() > mejor && url.size() > prefijo.size() &&
        url.compare(0, prefijo.size(), prefijo) == 0 && url[prefijo.size()] == '/')
      mejor = prefijo.size();
  // The command keeps its leading "/". With no match, mejor stays 0 and the whole URL is returned.
  return url.substr(mejor);
}

int32_t PosicionMarca(const std::string& texto, const std::string& marca) {
  return vb::InStr(texto, marca, vb::CompareMethod::Text);
}

bool TieneMarca(const std::string& texto, const std::string& marca) { return PosicionMarca(texto, marca) > 0; }

std::optional<EnlaceDocumento> LeeEnlaceDocumento(const std::string& texto, const std::string& marcaInicial,
                                                  FormaLetra letra, const std::string& marcaCuenta) {
  const std::optional<std::string> tc = entre(texto, marcaInicial, kMarcaSucursal);
  const std::optional<std::string> sucursal = entre(texto, kMarcaSucursal, kMarcaNumero);
  const std::optional<std::string> numero = entre(texto, kMarcaNumero, kMarcaLetra);
  if (!tc || !sucursal || !numero) return std::nullopt;

  // Letra and Cuenta start empty and are filled below.
  EnlaceDocumento enlace{*tc, *sucursal, *numero, {}, {}};
  // The letter marker exists here, because numero was cut up to it.
  const int32_t inicioLetra = PosicionMarca(texto, kMarcaLetra) + vb::Len(kMarcaLetra);
  // HastaElFinal takes the rest of the text, so anything after the letter makes EsLetraValida
  // reject the link.
  enlace.Letra = letra == FormaLetra::UnCaracter ? vb::Mid(texto, inicioLetra, 1) : vb::Mid(texto, inicioLetra);
  if (!marcaCuenta.empty()) {
    const int32_t p = PosicionMarca(texto, marcaCuenta);
    // The account runs from the first occurrence of its marker to the end. A missing marker leaves
    // it empty, which EsCuentaValida accepts.
    if (p > 0) enlace.Cuenta = vb::Mid(texto, p + vb::Len(marcaCuenta));
  }

  if (!EsTcValido(enlace.Tc) || !EsSucursalValida(enlace.Sucursal) || !EsNumeroValido(enlace.Numero) ||
      !EsLetraValida(enlace.Letra) || !EsCuentaValida(enlace.Cuenta))
    return std::nullopt;
  return enlace;
}

std::optional<std::string> LeeEnlaceArticulo(const std::string& texto) {
  int32_t mejor = 0;
  for (const char* separador : {"\\", "/"}) {
    // The earliest of the two separator forms is chosen.
    const int32_t p = PosicionMarca(texto, separador + kMarcaArticulo);
    if (p > 0 && (mejor == 0 || p < mejor)) mejor = p;
  }
  if (mejor == 0) return std::nullopt;
  // The +1 skips the separator character itself.
  const std::string codigo = vb::Mid(texto, mejor + 1 + vb::Len(kMarcaArticulo));
  if (!EsArticuloValido(codigo)) return std::nullopt;
  return codigo;
}

bool EsTcValido(const std::string& tc) {
  if (tc.empty() || tc.size() > 4) return false;
  for (char c : tc)
    if (!esLetra(c)) return false;
  return true;
}

bool EsSucursalValida(const std::string& sucursal) { return digitos(sucursal, 4); }

bool EsNumeroValido(const std::string& numero) { return digitos(numero, 8); }

bool EsLetraValida(const std::string& letra) { return letra.empty() || (letra.size() == 1 && esLetra(letra[0])); }

bool EsCuentaValida(const std::string& cuenta) {
  if (cuenta.size() > 15) return false;
  for (char c : cuenta)
    if (!esCodigo(c)) return false;
  return true;
}

bool EsArticuloValido(const std::string& articulo) {
  if (articulo.empty() || articulo.size() > 25) return false;
  for (char c : articulo)
    if (!esCodigo(c) && c != '_') return false;
  return true;
}

GrupoTc GrupoDeTc(const std::string& tc) {
  // Matches are exact but case-insensitive, so "fc" and "FC" are both sales. The groups share no
  // kind, so the order of the tests does not matter.
  if (esDe(tc, {"FC", "NC", "DBC", "ND", "NCFP", "FP", "TK", "TKFC", "RM", "NP"})) return GrupoTc::Ventas;
  if (esDe(tc, {"FCC", "FPC", "NCC", "NDC", "NCCP", "OC", "RMC"})) return GrupoTc::Compras;
  if (esDe(tc, {"CBFP", "CB", "CBCT"})) return GrupoTc::Cobranzas;
  if (esDe(tc, {"PG", "OPG", "PGFP"})) return GrupoTc::Pagos;
  if (esDe(tc, {"IR"})) return GrupoTc::Stock;
  if (esDe(tc, {"NCPE"})) return GrupoTc::Asiento;
  if (esDe(tc, {"VJ"})) return GrupoTc::Viaje;
  // Any kind not listed, including the empty text.
  return GrupoTc::Otro;
}

}  // namespace viewers
