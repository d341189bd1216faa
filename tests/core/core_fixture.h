#pragma once

#include <gtest/gtest.h>
#include <stdlib.h>

#include <filesystem>
#include <map>
#include <optional>
#include <string>

#include "platform/components/shared_instances.h"
#include "platform/ui/headless/driver.h"
#include "platform/vb/date.h"
#include "platform/vb/files.h"
#include "platform/vb/regional.h"

namespace core_test {

// Sets an environment variable for the test's life (nullopt unsets it) and
// puts the old value back.
class EnvGuard {
 public:
  ~EnvGuard() {
    for (const auto& [name, value] : saved_) {
      if (value)
        setenv(name.c_str(), value->c_str(), 1);
      else
        unsetenv(name.c_str());
    }
  }
  void Set(const std::string& name, const std::optional<std::string>& value) {
    if (!saved_.count(name)) {
      const char* old = getenv(name.c_str());
      saved_[name] = old ? std::optional<std::string>(old) : std::nullopt;
    }
    if (value)
      setenv(name.c_str(), value->c_str(), 1);
    else
      unsetenv(name.c_str());
  }

 private:
  std::map<std::string, std::optional<std::string>> saved_;
};

// Folders in a fresh temporary directory (work folder, TEMP/TMP), a fixed
// clock, the Argentine regional settings and the headless backend, whose
// script every prompt must match.
class CoreFixture : public ::testing::Test {
 protected:
  void SetUp() override {
    char pattern[] = "/tmp/zz-core-XXXXXX";
    root_ = mkdtemp(pattern);
    env_.Set("XDG_CONFIG_HOME", root_ + "/config");
    env_.Set("XDG_DATA_HOME", root_ + "/data");
    std::filesystem::create_directories(TmpDir());
    env_.Set("TEMP", TmpDir());
    env_.Set("TMP", TmpDir());
    components::ReleaseSharedInstances();
    vb::SetClock([] { return Clock(); });
  }
  void TearDown() override {
    vb::SetClock({});
    components::ReleaseSharedInstances();
    std::filesystem::remove_all(root_);
    EXPECT_EQ(driver.PendingSteps(), 0u) << "scripted answers left unused";
  }

  // 05/03/2024 14:07:09.
  static vb::Date Clock() {
    return vb::Date(vb::DateSerial(2024, 3, 5).Serial() + vb::TimeSerial(14, 7, 9).Serial());
  }

  std::string TmpDir() const { return root_ + "/tmp"; }
  std::string WorkDir() const { return root_ + "/data/zivizare"; }
  const std::string& Root() const { return root_; }

  static std::string FileBytes(const std::string& path) {
    return vb::FileExists(path) ? vb::ReadAllBytes(path) : std::string();
  }

  EnvGuard env_;
  vb::ScopedRegional regional_{vb::RegionalSettings{}};
  ui::headless::Driver driver;

 private:
  std::string root_;
};

}  // namespace core_test
