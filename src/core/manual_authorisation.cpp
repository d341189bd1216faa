/*
 * Derives a supervisor's manual authorisation code from two PINs and the installation's four-digit
 * constant, digit by digit.
 */
#include "core/manual_authorisation.h"

#include <cstdlib>

#include "core/startup.h"
#include "platform/vb/text.h"

namespace core {

namespace {

// The digit at a 1-based position; 0 for a missing or non-digit character.
int digitAt(const std::string& text, int32_t position) {
  // A position past the end gives an empty Mid and so counts as 0.
  const std::string c = vb::Mid(text, position, 1);
  return c.size() == 1 && c[0] >= '0' && c[0] <= '9' ? c[0] - '0' : 0;
}

std::string derivedPart(const std::string& pin, const std::string& constant) {
  std::string part;
  // Only positions 1 to 4 count. For example, PIN digit 2 against constant digit 7 gives |2-7| =
  // 5, and each result stays within '0'..'9'.
  for (int32_t k = 1; k <= 4; ++k)
    part += static_cast<char>('0' + std::abs(digitAt(pin, k) - digitAt(constant, k)));
  return part;
}

}  // namespace

std::string ClaveAutorizacionManual(const std::string& Pin1, const std::string& Pin2) {
  const std::string constant =
      ValorInstalacion(kManualAuthorisationKey, kManualAuthorisationDefault);
  return derivedPart(Pin2, constant) + "-" + derivedPart(Pin1, constant);
}

}  // namespace core
