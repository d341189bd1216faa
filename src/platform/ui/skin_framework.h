#pragma once

#include <cstdint>
#include <string>

#include "platform/ui/control.h"

namespace ui {

// A window's skinning control (SkinFramework1): the skin it was asked to load
// and the window it was applied to. The model draws nothing; a backend that
// draws may map the skin to a style of its own.
class SkinFramework : public Control {
 public:
  SkinFramework(Form& form, std::string name);

  // Keeps the skin (a file or a folder of the installation) and its colour
  // scheme; true when the skin is there.
  bool LoadSkin(const std::string& path, const std::string& scheme);
  // Applies the loaded skin to the window with that handle.
  void ApplyWindow(int64_t hWnd);

  const std::string& SkinPath() const { return skinPath_; }
  const std::string& SkinScheme() const { return skinScheme_; }
  int64_t AppliedWindow() const { return appliedWindow_; }

  UI_PROPERTY(int32_t, ApplyOptions, applyOptions_) = 0;

 private:
  std::string skinPath_;
  std::string skinScheme_;
  int64_t appliedWindow_ = 0;
};

}  // namespace ui
