#pragma once

#include <cstdint>

namespace numbering {

// The chart of accounts has six levels (Capítulo, SubCapítulo, Rubro, SubRubro,
// Cuenta, SubCuenta); how many characters each adds is a configuration value.
// All start at 0 and keep what the last load read.

// Characters each level adds to the code of the level above.
extern int16_t DigitosCapitulo;
extern int16_t DigitosSubCapitulo;
extern int16_t DigitosRubro;
extern int16_t DigitosSubRubro;
extern int16_t DigitosCuenta;
extern int16_t DigitosSubCuenta;

// Length of a code that ends at each level (running sums of the level widths).
extern int16_t LongitudCapitulo;
extern int16_t LongitudSubCapitulo;
extern int16_t LongitudRubro;
extern int16_t LongitudSubRubro;
extern int16_t LongitudCuenta;
extern int16_t LongitudSubCuenta;

// Reads "Digitos_Capitulo" .. "Digitos_SubCuenta" into the digit counts. A
// missing key counts 0; a value out of the 16-bit range raises 6 and leaves
// the later counts as they were. Traps nothing.
void CargaDigitosPlanDeCuentas();

// Reads "DIGITOS_CAPITULO" .. "DIGITOS_SUBCUENTA" into the cumulative lengths.
// Each length is rounded only after the previous length is added to the read
// value. Same failure rules as the digit counts.
void CargaLongitudNivelesCuenta();

}  // namespace numbering
