#pragma once

#include <optional>
#include <string>

#include "platform/ui/backend.h"

namespace ui {
class CommonDialog;
class Form;
class Menu;
class WebBrowser;
}  // namespace ui

namespace ui::qt {

// The Qt faces of the model's prompts. Each runs a nested loop and throws
// EndOfProgram when the program ended while it was open.
int ShowMessageBox(const std::string& prompt, int buttons, const std::string& title);
std::optional<std::string> ShowInputBox(const std::string& prompt, const std::string& title,
                                        const std::string& defaultText);
bool ShowCommonDialog(ui::CommonDialog& dialog, ui::DialogKind kind);
void ShowPopupMenu(ui::Form& form, ui::Menu& menu);
void RunBrowserCommand(ui::WebBrowser& browser, int command, int option);

// The Qt key sequence of a menu shortcut as the design writes it ("^F",
// "{F5}", "+{DEL}"); empty when there is none.
std::string MenuShortcut(const std::string& shortcut);

}  // namespace ui::qt
