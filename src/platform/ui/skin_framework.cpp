/*
 * Records the skin a form asked for and the window it was applied to, and notifies observers of
 * each. The control stays invisible and out of the tab order.
 */
#include "platform/ui/skin_framework.h"

#include "platform/vb/files.h"

namespace ui {

SkinFramework::SkinFramework(Form& form, std::string name)
    : Control(form, std::move(name), "SkinFramework") {
  SetVisible(false);
  SetTabStop(false);
}

bool SkinFramework::LoadSkin(const std::string& path, const std::string& scheme) {
  skinPath_ = path;
  skinScheme_ = scheme;
  Changed("Skin");
  // The path and scheme are kept even when nothing exists there; only the return value reports it.
  return vb::FileExists(path) || vb::FolderExists(path);
}

void SkinFramework::ApplyWindow(int64_t hWnd) {
  appliedWindow_ = hWnd;
  Changed("AppliedWindow");
}

}  // namespace ui
