#pragma once

#include "platform/db/login.h"

namespace test_support {

// Logins made by test fixtures use the cheapest hash, so that every connection
// of every test does not pay a real login's cost.
inline const bool kFastLogins = [] {
  db::SetHashCost(db::HashCost::Minimal);
  return true;
}();

}  // namespace test_support
