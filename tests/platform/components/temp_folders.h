/*
 * Test fixture that points XDG_CONFIG_HOME and XDG_DATA_HOME at a new folder under /tmp for each
 * test and gives tests the derived configuration and work paths. SetUp saves the old variables
 * before it overwrites them, and TearDown restores them and deletes the folder. Shared component
 * instances are released at both ends so that one built against the previous folders cannot leak
 * into another test.
 */
#pragma once

#include <gtest/gtest.h>
#include <stdlib.h>

#include <filesystem>
#include <optional>
#include <string>

#include "platform/components/shared_instances.h"

namespace components_test {

// Points the user's configuration and work folders at a fresh temporary
// folder for the test, and puts the environment back afterwards.
class TempFolders : public ::testing::Test {
 protected:
  void SetUp() override {
    // mkdtemp replaces the six X characters in place, so the pattern must be a writable array and
    // not a string literal.
    char pattern[] = "/tmp/zz-components-XXXXXX";
    root_ = mkdtemp(pattern);
    // The old values are saved before setenv overwrites them, otherwise TearDown would have
    // nothing to restore.
    save("XDG_CONFIG_HOME", config_);
    save("XDG_DATA_HOME", data_);
    setenv("XDG_CONFIG_HOME", (root_ + "/config").c_str(), 1);
    setenv("XDG_DATA_HOME", (root_ + "/data").c_str(), 1);
    // This call comes after the variables are changed, so shared instances are released once the
    // new folders are in place.
    components::ReleaseSharedInstances();
  }
  void TearDown() override {
    // Released before the environment is restored, so nothing held keeps pointing at the folder
    // that is about to be deleted.
    components::ReleaseSharedInstances();
    restore("XDG_CONFIG_HOME", config_);
    restore("XDG_DATA_HOME", data_);
    // Removes the config and data subfolders along with everything the test wrote into them.
    std::filesystem::remove_all(root_);
  }

  // Matches the folder the settings tests expect, XDG_CONFIG_HOME plus "zivizare".
  std::string ConfigDir() const { return root_ + "/config/zivizare"; }
  std::string WorkDir() const { return root_ + "/data/zivizare/trabajo"; }
  const std::string& Root() const { return root_; }

 private:
  // Stores nothing when the variable is unset, so restore knows to unset it rather than set it to
  // "".
  static void save(const char* name, std::optional<std::string>& slot) {
    if (const char* v = getenv(name)) slot = v;
  }
  // An unset variable stays unset after the test instead of being left pointing at a deleted
  // folder.
  static void restore(const char* name, const std::optional<std::string>& slot) {
    if (slot) {
      setenv(name, slot->c_str(), 1);
    } else {
      unsetenv(name);
    }
  }

  std::string root_;
  // Empty when XDG_CONFIG_HOME was not set before the test.
  std::optional<std::string> config_;
  std::optional<std::string> data_;
};

}  // namespace components_test
