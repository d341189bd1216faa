#include "platform/components/user_folders.h"

#include <pwd.h>
#include <sys/stat.h>
#include <unistd.h>

#include <cerrno>

#include "platform/vb/error.h"
#include "platform/vb/files.h"

namespace components {
namespace {

std::string HomeFolder() {
  std::string home = vb::Environ("HOME");
  if (home.empty()) {
    if (const passwd* pw = getpwuid(geteuid()); pw != nullptr && pw->pw_dir != nullptr) {
      home = pw->pw_dir;
    }
  }
  return home;
}

std::string WithoutTrailingSlash(std::string path) {
  while (path.size() > 1 && path.back() == '/') path.pop_back();
  return path;
}

// The XDG base folder named by variable, or home + fallback when it is unset
// or not absolute (as the XDG rules say).
std::string BaseFolder(const char* variable, const char* fallback) {
  std::string base = vb::Environ(variable);
  if (base.empty() || base.front() != '/') base = HomeFolder() + fallback;
  return WithoutTrailingSlash(base);
}

// Makes the folder and its missing parents; the ones made here are owner-only.
void MakeFolder(const std::string& path) {
  if (vb::FolderExists(path)) return;
  const auto slash = path.rfind('/');
  if (slash != std::string::npos && slash > 0) MakeFolder(path.substr(0, slash));
  if (mkdir(path.c_str(), 0700) != 0 && errno != EEXIST) {
    vb::Raise(vb::err::PathNotFound, "No se pudo crear la carpeta " + path);
  }
}

bool SameFolder(const std::string& a, const std::string& b) {
  if (a.empty() || b.empty()) return false;
  struct stat sa {}, sb {};
  if (stat(a.c_str(), &sa) == 0 && stat(b.c_str(), &sb) == 0) {
    return sa.st_dev == sb.st_dev && sa.st_ino == sb.st_ino;
  }
  return WithoutTrailingSlash(a) == WithoutTrailingSlash(b);
}

}  // namespace

std::string ConfigFolder(bool create) {
  std::string folder = BaseFolder("XDG_CONFIG_HOME", "/.config") + "/zivizare";
  if (create) MakeFolder(folder);
  return folder;
}

std::string WorkFolder(bool create) {
  // A subfolder, so that pages and logs never mix with the database files
  // that the data-access component keeps in the data folder itself.
  std::string folder = BaseFolder("XDG_DATA_HOME", "/.local/share") + "/zivizare/trabajo";
  for (const char* temp : {"TEMP", "TMP", "TMPDIR"}) {
    if (SameFolder(folder, vb::Environ(temp))) {
      folder += "/zivizare";
      break;
    }
  }
  if (create) MakeFolder(folder);
  return folder;
}

}  // namespace components
