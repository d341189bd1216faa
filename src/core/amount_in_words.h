#pragma once

#include <optional>
#include <string>

namespace core {

// An amount in Spanish words with its cents over one hundred, as printed
// documents spell it out: "doce con 05/100", "un Pesos con 00/100".
// Largo, when given and not 0, fits the words into exactly that many
// characters; Moneda stands after the words; the fourth argument is ignored.
std::string NumeroEnLetras(const std::string& Importe, std::optional<int> Largo = std::nullopt,
                           std::optional<std::string> Moneda = std::nullopt,
                           std::optional<std::string> Centavos = std::nullopt);

// A whole number of up to twelve digits in words ("veintiun", "un millón").
std::string EnteroEnLetras(const std::string& Numero);

}  // namespace core
