/*
 * Loads the chart-of-accounts level widths from the configuration store into the globals the
 * header declares. CargaDigitosPlanDeCuentas copies each level's own width.
 * CargaLongitudNivelesCuenta keeps running totals, adding each level's width to the length before
 * it. Both read through valorClave and may be called again to pick up changed values.
 */
#include "numbering/account_levels.h"

#include <string>

#include "core/config_store.h"
#include "platform/vb/convert.h"
#include "platform/vb/variant.h"

namespace numbering {

int16_t DigitosCapitulo = 0;
int16_t DigitosSubCapitulo = 0;
int16_t DigitosRubro = 0;
int16_t DigitosSubRubro = 0;
int16_t DigitosCuenta = 0;
int16_t DigitosSubCuenta = 0;

int16_t LongitudCapitulo = 0;
int16_t LongitudSubCapitulo = 0;
int16_t LongitudRubro = 0;
int16_t LongitudSubRubro = 0;
int16_t LongitudCuenta = 0;
int16_t LongitudSubCuenta = 0;

namespace {

// The leading number of a configuration value; a missing key (" ") and the
// empty text of a closed connection both read 0.
double valorClave(const std::string& clave) {
  std::string aux;
  // Val keeps only the leading number, so "3 dígitos" reads 3 and a text with no leading digits
  // reads 0.
  return vb::Val(core::Cfg(clave, aux));
}

}  // namespace

void CargaDigitosPlanDeCuentas() {
  DigitosCapitulo = vb::CInt(vb::Variant(valorClave("Digitos_Capitulo")));
  DigitosSubCapitulo = vb::CInt(vb::Variant(valorClave("Digitos_SubCapitulo")));
  DigitosRubro = vb::CInt(vb::Variant(valorClave("Digitos_Rubro")));
  DigitosSubRubro = vb::CInt(vb::Variant(valorClave("Digitos_SubRubro")));
  DigitosCuenta = vb::CInt(vb::Variant(valorClave("Digitos_Cuenta")));
  DigitosSubCuenta = vb::CInt(vb::Variant(valorClave("Digitos_SubCuenta")));
}

void CargaLongitudNivelesCuenta() {
  // With widths 1, 1, 2, 2, 3 and 4 the lengths come out 1, 2, 4, 6, 9 and 13.
  LongitudCapitulo = vb::CInt(vb::Variant(valorClave("DIGITOS_CAPITULO")));
  // The previous length is already rounded, and the newly read value is added to it before CInt
  // rounds the sum.
  LongitudSubCapitulo = vb::CInt(vb::Variant(LongitudCapitulo + valorClave("DIGITOS_SUBCAPITULO")));
  LongitudRubro = vb::CInt(vb::Variant(LongitudSubCapitulo + valorClave("DIGITOS_RUBRO")));
  LongitudSubRubro = vb::CInt(vb::Variant(LongitudRubro + valorClave("DIGITOS_SUBRUBRO")));
  LongitudCuenta = vb::CInt(vb::Variant(LongitudSubRubro + valorClave("DIGITOS_CUENTA")));
  LongitudSubCuenta = vb::CInt(vb::Variant(LongitudCuenta + valorClave("DIGITOS_SUBCUENTA")));
}

}  // namespace numbering
