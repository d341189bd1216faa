/*
 * One process-wide settings object, made on first use; ScopedRegional saves it, swaps in new
 * settings, restores on exit.
 */
#include "platform/vb/regional.h"

namespace vb {

RegionalSettings& Regional() {
  static RegionalSettings settings;
  return settings;
}

ScopedRegional::ScopedRegional(RegionalSettings settings) : saved_(Regional()) {
  Regional() = std::move(settings);
}

ScopedRegional::~ScopedRegional() { Regional() = saved_; }

}  // namespace vb
