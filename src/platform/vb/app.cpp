/*
 * Holds the program's App facts and command line in function-local statics shared by the process;
 * InitProgram fills both from argv at start, and Command reads the line back.
 */
#include "platform/vb/app.h"

#include <filesystem>
#include <system_error>
#include <utility>

#include "platform/vb/files.h"

namespace vb {

namespace fs = std::filesystem;

namespace {

std::string& commandLine() {
  static std::string line;
  return line;
}

// The running executable, for a program started through the search path.
fs::path ownExecutable() {
  std::error_code ec;
  // The Linux /proc link to the running program; an empty path when it cannot be read.
  fs::path exe = fs::read_symlink("/proc/self/exe", ec);
  return ec ? fs::path() : exe;
}

std::string folderText(const fs::path& folder) {
  std::string text = folder.lexically_normal().generic_string();
  while (text.size() > 1 && text.back() == '/') text.pop_back();
  return text;
}

}  // namespace

AppInfo& App() {
  static AppInfo info;
  return info;
}

void InitProgram(int argc, const char* const* argv) {
  const fs::path invoked = argc > 0 && argv[0] ? NormalizePath(argv[0]) : std::string();
  // A bare name like "prog" has no folder, so the folder comes from the running executable.
  const fs::path executable = invoked.has_parent_path() ? invoked : ownExecutable();

  AppInfo& app = App();
  if (executable.has_parent_path()) {
    std::error_code ec;
    const fs::path folder = fs::absolute(executable.parent_path(), ec);
    app.Path = folderText(ec ? executable.parent_path() : folder);
  }
  const fs::path name = invoked.has_filename() ? invoked : executable;
  app.EXEName = name.stem().string();
  // A Title set before this call is kept.
  if (app.Title.empty()) app.Title = app.EXEName;

  std::string line;
  // Arguments are joined with single blanks, so "a b" and "c" give "a b c" and their quoting is
  // lost.
  for (int i = 1; i < argc; ++i) {
    if (i > 1) line += ' ';
    line += argv[i] ? argv[i] : "";
  }
  SetCommand(std::move(line));
}

const std::string& Command() { return commandLine(); }

void SetCommand(std::string line) { commandLine() = std::move(line); }

}  // namespace vb
