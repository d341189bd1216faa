#pragma once

#include <cstdint>
#include <string>

#include "platform/vb/variant.h"

namespace core {

// An amount text formatted for display, and the system's way of rounding an
// amount to the configured decimals. Decimales: -3 returns the text as it is,
// -1 takes gCantidadDecimales, 0 the regional currency digits, -2 no decimals,
// n > 0 that many. A run-time error goes to MuestraError ("FmtMoneda"); when
// the answer leaves, the result is Empty.
vb::Variant FmtMoneda(const std::string& Importe, const vb::Variant& Decimales = int32_t{-1},
                      bool SeparadorMiles = false);

// A number as a zero-filled fixed-width text with implied decimals: at least
// Enteros integer digits and exactly Decimales decimals (cut, never rounded).
std::string FmtNumero(const std::string& Numero, int16_t Enteros, int16_t Decimales);

// Reads a yes/no text. With a true default only "FALSE", "FALSO", "0", "NO" and
// "N" are false; otherwise only "TRUE", "VERDADERO", "1", "SI" and "S" are true.
// Case is ignored, blanks are not trimmed; a Null default counts as false.
bool TextoABooleano(const std::string& Texto, const vb::Variant& PorDefecto = false);

// The shared date and time patterns handed to Format.
std::string FormatoFechaHora();  // "dd/mm/yy hh:mm"
std::string FormatoFecha();      // "dd/mm/yy"
std::string FormatoHora();       // "hh:mm"

// Minutes of a time text: "hh:mm" as hours and minutes, a bare number as hours
// (fractional hours allowed, "." as decimal point).
vb::Variant HorasAMinutos(const std::string& Hora, const std::string& Horas = "HHHH",
                          const std::string& Minutos = "MM", bool SoloTexto = true);

// Minutes written as a time with the configured SeparadorHora (":" when blank
// or when SiempreDosPuntos); "." writes decimal hours and leaves the outputs.
vb::Variant MinutosAHoras(const vb::Variant& Minutos, int32_t& Horas, int32_t& MinutosHora,
                          bool SiempreDosPuntos = false);
vb::Variant MinutosAHoras(const vb::Variant& Minutos, bool SiempreDosPuntos = false);

// The regional decimal separator: "," or ".".
std::string SeparadorDecimal();

// The n-th (from 1) trimmed element of a delimited text; "" when there is none.
std::string TomaElemento(const std::string& Texto, int32_t Elemento, const std::string& Separador);

}  // namespace core
