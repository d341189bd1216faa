#pragma once

#include <gtest/gtest.h>

#include <memory>
#include <string>
#include <vector>

#include "platform/ui/event.h"
#include "platform/ui/form.h"
#include "platform/ui/qt/probe.h"
#include "platform/ui/qt/qt_backend.h"
#include "platform/ui/screen.h"

namespace zz_qt_test {

// One Qt application for the whole test program, without a display.
class QtEnvironment : public ::testing::Environment {
 public:
  void SetUp() override {
    ui::qt::probe::UseOffscreenPlatform();
    app_ = std::make_unique<ui::qt::Application>("ui_qt_tests");
    ui::qt::probe::AbortWhenStuck(30);
  }
  void TearDown() override { app_.reset(); }

 private:
  std::unique_ptr<ui::qt::Application> app_;
};

// Every test starts with a fresh Qt backend and no forms.
class QtTest : public ::testing::Test {
 protected:
  QtTest() {
    ui::detail::ForgetAllForms();
    ui::ResetProgramEnded();
    ui::ClearReportedEventErrors();
    backend = std::make_unique<ui::qt::QtBackend>();
  }
  ~QtTest() override {
    backend.reset();
    ui::detail::ForgetAllForms();
    ui::ResetProgramEnded();
  }

  // Where the screenshots of the tests go: the build folder.
  static std::string Shot(const std::string& name) {
    return std::string(ZZ_BINARY_DIR) + "/screenshots/ui_qt/" + name + ".png";
  }
  void Show(ui::Form& form) {
    form.Show();
    ui::qt::probe::ProcessEvents();
  }

  std::unique_ptr<ui::qt::QtBackend> backend;
};

}  // namespace zz_qt_test
