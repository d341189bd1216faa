/*
 * Runs colour and font dialogs on a hidden host form owning one common dialog; each call loads the
 * stored value into the dialog, shows it and copies the result back.
 */
#include "platform/components/clsDialogos.h"

#include "platform/ui/common_dialog.h"
#include "platform/ui/form.h"
#include "platform/vb/convert.h"

namespace components {

// The common dialog control needs a window to sit on; this one is never shown.
struct clsDialogos::Host : public ui::Form {
  ui::CommonDialog dlgComun{*this, "dlgComun"};
  Host() : ui::Form("clsDialogos") {}
};

clsDialogos::clsDialogos() : host_(ui::NewForm<Host>()) {}

clsDialogos::~clsDialogos() = default;

void clsDialogos::MuestraColor() {
  ui::CommonDialog& dialog = host_->dlgComun;
  // A cancel raises no error, so the value copied back is the one loaded.
  dialog.CancelError = false;
  dialog.Flags = ui::cdlCCRGBInit;
  dialog.Color = color_;
  dialog.ShowColor();
  color_ = dialog.Color;
}

void clsDialogos::MuestraFuente() {
  ui::CommonDialog& dialog = host_->dlgComun;
  dialog.CancelError = false;
  dialog.Flags = ui::cdlCFBoth;
  dialog.FontName = fontName_;
  dialog.FontSize = fontSize_;
  dialog.ShowFont();
  fontName_ = dialog.FontName;
  // The font size goes through CLng, rounding it to whole points.
  fontSize_ = vb::CLng(vb::Variant(dialog.FontSize));
}

}  // namespace components
