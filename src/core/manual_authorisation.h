#pragma once

#include <string>

namespace core {

// The code a supervisor gives for a PIN shown by the authorisation dialog:
// "dddd-dddd", the part derived from the second PIN number first. Each digit
// is |PIN digit - constant digit| at the same position; a missing or non-digit
// character counts as 0.
//
// The four-digit constant is the installation value "ClaveAutorizacionManual"
// (see ValorInstalacion), so that an installation can change it together with
// its supervisors; the system's own constant is the default.
std::string ClaveAutorizacionManual(const std::string& Pin1, const std::string& Pin2);

inline constexpr const char* kManualAuthorisationKey = "ClaveAutorizacionManual";
inline constexpr const char* kManualAuthorisationDefault = "5817";

}  // namespace core
