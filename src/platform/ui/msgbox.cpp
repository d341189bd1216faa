#include "platform/ui/msgbox.h"

#include "platform/ui/backend.h"

namespace ui {

int MsgBox(const std::string& prompt, int buttons, const std::string& title) {
  return CurrentBackend().MessageBox(prompt, buttons, title);
}

std::string InputBox(const std::string& prompt, const std::string& title,
                     const std::string& defaultText) {
  auto answer = CurrentBackend().InputText(prompt, title, defaultText);
  return answer ? *answer : std::string();
}

}  // namespace ui
