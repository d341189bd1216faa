// The cutter of the commands in the pages' link targets: every reader on any
// target, and targets written from parts read back to the same parts.

#include <cstdint>
#include <string>

#include "blocking/link_commands.h"
#include "fuzz_support.h"

using namespace blocking;

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
  const std::string url = fuzz::Text(data, size);

  if (auto nota = LeeComandoNota(url); nota && !EsIdComprobanteValido(nota->IdComprobante))
    fuzz::Broken("a block command gave an invalid identity");
  for (const auto& documento :
       {LeeComandoTcOrigen(url), LeeComandoDocumento(url), LeeComandoDocumento(url, kMarcaTc, kMarcaCuenta),
        LeeComandoDocumento(url, kMarcaVerAsiento), LeeComandoDocumento(url, kMarcaVerAsiento, kMarcaCabCuenta)}) {
    if (documento && !(EsTcValido(documento->Tc) && EsSucursalValida(documento->Sucursal) &&
                       EsNumeroValido(documento->Numero) && EsLetraValida(documento->Letra)))
      fuzz::Broken("a document command gave invalid parts");
  }
  LeeComandoArticulo(url);
  LeeComandoCuenta(url);
  ValorEntre(url, kMarcaTc, kMarcaSucursal);
  ValorHastaElFinal(url, kMarcaLetra);
  ValorDeAncho(url, kMarcaCpteOrigen, static_cast<int32_t>(size % 20));

  // the input's first bytes as a document's parts: what is written is read back
  if (size >= 17) {
    const std::string tc = url.substr(0, 2), sucursal = url.substr(2, 4), numero = url.substr(6, 8),
                      letra = url.substr(14, 1);
    if (EsTcValido(tc) && EsSucursalValida(sucursal) && EsNumeroValido(numero) && EsLetraValida(letra) &&
        letra != " ") {
      const auto leido = LeeComandoDocumento(EnlaceDocumento(tc, sucursal, numero, letra));
      if (!leido || leido->Tc != tc || leido->Sucursal != sucursal || leido->Numero != numero || leido->Letra != letra)
        fuzz::Broken("a document link did not read back");
      const auto nota = LeeComandoNota(EnlaceBloquear(tc, sucursal + numero + letra, url[15] == '1'));
      if (!nota || nota->IdComprobante != sucursal + numero + letra || nota->Finalizada != (url[15] == '1'))
        fuzz::Broken("a block link did not read back");
    }
  }
  return 0;
}
