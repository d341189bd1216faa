#pragma once

#include <string>

namespace vb {

// The station's regional settings. One object for the process; default
// conversions of values to text read it, never the C locale.
struct RegionalSettings {
  std::string DecimalSeparator = ",";
  std::string ThousandsSeparator = ".";
  int CurrencyDigits = 2;
  std::string DateSeparator = "/";
  std::string TimeSeparator = ":";
  std::string ShortDate = "dd/mm/yyyy";
  std::string LongTime = "HH:mm:ss";
};

RegionalSettings& Regional();

// Swaps in settings for a scope (tests) and puts the old ones back.
class ScopedRegional {
 public:
  explicit ScopedRegional(RegionalSettings settings);
  ~ScopedRegional();
  ScopedRegional(const ScopedRegional&) = delete;
  ScopedRegional& operator=(const ScopedRegional&) = delete;

 private:
  RegionalSettings saved_;
};

}  // namespace vb
