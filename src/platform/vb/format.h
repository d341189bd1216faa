#pragma once

#include <string>

#include "platform/vb/variant.h"

namespace vb {

// The runtime's Format for the masks the system uses:
// - numbers: "0", "#", ".", ",", literal text, ";" sections, "%"; a half is
//   rounded away from zero; separators come from the regional settings;
// - dates: d dd ddd dddd m mm mmm mmmm yy yyyy h hh n nn s ss (m after h is
//   minutes), "/" and ":" are the regional separators, literal text in quotes;
// - named: "General Date", "Short Date", "Long Date", "Short Time",
//   "Long Time", "General Number", "Fixed", "Standard", "Percent", "Currency".
// A value that is not a number given a numeric mask comes back as text,
// unchanged. Null and Empty give "". Without a mask it is CStr.
std::string Format(const Variant& value, const std::string& mask = "");

}  // namespace vb
