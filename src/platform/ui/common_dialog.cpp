/*
 * Shows one common dialog through the installed backend inside a DispatchScope. On cancel it
 * raises CancelSelected only when CancelError is set.
 */
#include "platform/ui/common_dialog.h"

#include "platform/vb/error.h"
#include "platform/vb/files.h"

namespace ui {

CommonDialog::CommonDialog(Form& form, std::string name)
    : Control(form, std::move(name), "CommonDialog") {
  SetTabStop(false);
  SetVisible(false);
}

void CommonDialog::show(DialogKind kind) {
  detail::DispatchScope scope;
  bool accepted = CurrentBackend().ShowCommonDialog(*this, kind);
  if (!accepted) {
    if (CancelError) vb::Raise(vb::err::CancelSelected);
    return;
  }
  if (kind == DialogKind::Open || kind == DialogKind::Save) {
    std::string path = vb::NormalizePath(FileName);
    // FileTitle is the text after the last '/' of the normalized path, or the whole path when it
    // has no '/'.
    FileTitle = path.substr(path.find_last_of('/') + 1);
  }
}

}  // namespace ui
