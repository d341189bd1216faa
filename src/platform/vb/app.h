#pragma once

#include <string>
#include <vector>

namespace vb {

// The program's own facts (the runtime's App object). Path is the folder of the
// executable without a trailing separator; EXEName the executable's name
// without extension, which tests set to act as a named program of the suite.
struct AppInfo {
  std::string Path;
  std::string EXEName;
  std::string Title;
  std::string ProductName;
  std::string HelpFile;
  int Major = 1;
  int Minor = 0;
  int Revision = 0;
};

AppInfo& App();

// Sets App().Path/EXEName from argv[0] and the command line from the rest:
// the arguments joined by blanks, as the program received its whole line.
void InitProgram(int argc, const char* const* argv);

// The runtime's Command(): the whole command line after the program name.
const std::string& Command();
void SetCommand(std::string commandLine);

}  // namespace vb
