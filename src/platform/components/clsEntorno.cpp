/*
 * Reports host and user names and the work folder, opens files or URLs by spawning an opener
 * program, and answers one scroll message by finding a text box with the given handle on any form.
 * Each spawned opener's pid is kept in launched_; every AbreArchivo call and the destructor
 * collect those that have ended, and EsperaProcesos waits for all of them.
 */
#include "platform/components/clsEntorno.h"

#include <pwd.h>
#include <spawn.h>
#include <sys/wait.h>
#include <unistd.h>

#include <algorithm>
#include <cerrno>

#include "platform/components/user_folders.h"
#include "platform/ui/text_box.h"
#include "platform/vb/files.h"
#include "platform/vb/text.h"

extern char** environ;

namespace components {
namespace {

// Any "://" or a "mailto:" prefix in any case counts as a URL, which skips the path normalizing
// and existence check.
bool IsUrl(const std::string& s) {
  return s.find("://") != std::string::npos || vb::LCase(vb::Left(s, 7)) == "mailto:";
}

}  // namespace

clsEntorno::~clsEntorno() { Reap(false); }

std::string clsEntorno::NombreEquipo() const {
  char name[256] = {};
  // One byte is held back so the zeroed buffer always ends the name, even when truncated.
  if (gethostname(name, sizeof name - 1) != 0) return "";
  return name;
}

std::string clsEntorno::NombreUsuario() const {
  // The passwd entry of the effective user, else $USER.
  if (const passwd* pw = getpwuid(geteuid()); pw != nullptr && pw->pw_name != nullptr) {
    return pw->pw_name;
  }
  return vb::Environ("USER");
}

std::string clsEntorno::CarpetaTrabajo() const { return WorkFolder(true); }

int32_t clsEntorno::AbreArchivo(int64_t, const std::string&, const std::string& archivo,
                                const std::string&, const std::string&, int32_t) {
  Reap(false);
  std::string target = vb::Trim(archivo);
  if (target.size() >= 2 && target.front() == '"' && target.back() == '"') {
    target = target.substr(1, target.size() - 2);
  }
  if (!IsUrl(target)) {
    target = vb::NormalizePath(target);
    if (!vb::FileExists(target) && !vb::FolderExists(target)) return 2;
    // A name starting with "-" must never read as an option of the opener.
    if (!target.empty() && target.front() == '-') target = "./" + target;
  }
  std::string opener = vb::Environ("ZIVIZARE_OPEN_COMMAND");
  if (opener.empty()) opener = "xdg-open";

  // The argument pointers point into opener and target, which outlive the spawn call.
  std::vector<char*> argv{opener.data(), target.data(), nullptr};
  pid_t pid = 0;
  // 33 only says the opener started, not that it opened the file.
  if (posix_spawnp(&pid, opener.c_str(), nullptr, nullptr, argv.data(), environ) != 0) return 31;
  launched_.push_back(pid);
  return 33;
}

void clsEntorno::AplicaEstilo(ui::Form&) const {}

int32_t clsEntorno::EnviaMensaje(int64_t ventana, int32_t mensaje, int32_t parametro1, int32_t) {
  constexpr int32_t kVerticalScroll = 277;
  constexpr int32_t kScrollTop = 6;
  constexpr int32_t kScrollBottom = 7;
  if (mensaje != kVerticalScroll) return 0;
  for (ui::Form* form : ui::Forms()) {
    for (ui::Control* control : form->Controls()) {
      // The first control with the handle ends the search, whether or not it is a text box.
      if (control->hWnd() != ventana) continue;
      if (auto* box = dynamic_cast<ui::TextBox*>(control)) {
        if (parametro1 == kScrollBottom) box->SetSelStart(vb::Len(box->Text()));
        if (parametro1 == kScrollTop) box->SetSelStart(0);
      }
      return 0;
    }
  }
  return 0;
}

void clsEntorno::EsperaProcesos() { Reap(true); }

// Collects ended openers so that none lingers as a zombie.
void clsEntorno::Reap(bool wait) {
  // A pid is dropped when waitpid returns its status or fails; with WNOHANG a still-running opener
  // returns 0 and stays in the list.
  std::erase_if(launched_, [wait](pid_t pid) {
    int status = 0;
    pid_t r;
    do {
      r = waitpid(pid, &status, wait ? 0 : WNOHANG);
    } while (r < 0 && errno == EINTR);
    return r != 0;
  });
}

}  // namespace components
