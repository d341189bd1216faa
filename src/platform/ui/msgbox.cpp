#include "platform/ui/msgbox.h"

#include "platform/ui/backend.h"
#include "platform/vb/app.h"

namespace ui {

int MsgBox(const std::string& prompt, int buttons, const std::string& title) {
  // Without a title the box shows the program's title, as the runtime does.
  return CurrentBackend().MessageBox(prompt, buttons, title.empty() ? vb::App().Title : title);
}

std::string InputBox(const std::string& prompt, const std::string& title,
                     const std::string& defaultText) {
  auto answer = CurrentBackend().InputText(prompt, title.empty() ? vb::App().Title : title, defaultText);
  return answer ? *answer : std::string();
}

}  // namespace ui
