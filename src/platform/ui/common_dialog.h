#pragma once

#include <string>

#include "platform/ui/backend.h"
#include "platform/ui/control.h"

namespace ui {

// Flags the system uses.
constexpr int32_t cdlOFNReadOnly = 0x1;
constexpr int32_t cdlOFNOverwritePrompt = 0x2;
constexpr int32_t cdlOFNHideReadOnly = 0x4;
constexpr int32_t cdlOFNNoChangeDir = 0x8;
constexpr int32_t cdlOFNPathMustExist = 0x800;
constexpr int32_t cdlOFNFileMustExist = 0x1000;
constexpr int32_t cdlOFNExplorer = 0x80000;
constexpr int32_t cdlCCRGBInit = 0x1;
constexpr int32_t cdlCFBoth = 0x3;

// The common dialog control: open, save, colour, font, printer and help
// dialogs through the backend. With CancelError on, a cancelled dialog
// raises 32755; otherwise the properties stay as they were.
class CommonDialog : public Control {
 public:
  CommonDialog(Form& form, std::string name);

  void ShowOpen() { show(DialogKind::Open); }
  void ShowSave() { show(DialogKind::Save); }
  void ShowColor() { show(DialogKind::Color); }
  void ShowFont() { show(DialogKind::Font); }
  void ShowPrinter() { show(DialogKind::Printer); }
  void ShowHelp() { show(DialogKind::Help); }

  std::string FileName;
  std::string FileTitle;  // set from FileName when a file dialog is accepted
  std::string Filter;     // "Text (*.txt)|*.txt|All (*.*)|*.*"
  int16_t FilterIndex = 0;
  int32_t Flags = 0;
  std::string DialogTitle;
  std::string InitDir;
  std::string DefaultExt;
  bool CancelError = false;
  int32_t Color = 0;
  std::string FontName;
  double FontSize = 0;
  bool FontBold = false;
  bool FontItalic = false;
  bool FontUnderline = false;
  bool FontStrikethru = false;
  int16_t Copies = 1;
  int16_t Orientation = 1;
  int16_t FromPage = 0;
  int16_t ToPage = 0;
  int16_t Min = 0;
  int16_t Max = 0;
  bool PrinterDefault = true;
  std::string HelpFile;
  int32_t HelpCommand = 0;

 private:
  void show(DialogKind kind);
};

}  // namespace ui
