#include "qt_fixture.h"

namespace {
// gtest owns the environment.
[[maybe_unused]] auto* const environment = ::testing::AddGlobalTestEnvironment(new zz_qt_test::QtEnvironment);
}  // namespace
