#pragma once

#include <cstdint>
#include <functional>
#include <string>
#include <vector>

namespace core {

// Starts a sibling program of the suite with the parameter string built from
// this program's connection and session (server, database, user, password,
// the extra parameter, gUsuario, gCaja). When ParametroAdicional holds a blank
// it is cut to what follows its first blank, in the caller's variable too.
// Tarea receives the started process's number, 0 when none started; then
// "Opcion no Implementada!" is shown. Start errors go to MuestraError
// ("MenuExes").
//
// Programa is "SHELL" plus a separator and the program's name, or the bare
// name, optionally followed by a blank and the program's own arguments. The
// program starts from the program folder, or, when its name holds a "\", from
// that absolute path; the launch branch is decided on the name alone, so no
// argument can change it. The program gets an argument vector: its own
// arguments split at blanks, then the parameter string as one argument.
void MenuExes(std::string& Programa, std::string& ParametroAdicional, int32_t& Tarea);
// The same with further arguments of the program's own, each handed over
// exactly as given (blanks included), after those Programa holds.
void MenuExes(std::string& Programa, const std::vector<std::string>& Argumentos,
              std::string& ParametroAdicional, int32_t& Tarea);

// The executable a launch of Programa starts (the place a caller tests before
// launching).
std::string siblingProgramPath(const std::string& Programa);

// What starts a process: the argument vector (program path first) in, the
// process number out (0 when nothing started; an error may be raised
// instead). Tests put a spy here.
using ProgramLauncher = std::function<int32_t(const std::vector<std::string>& argv)>;

// Installs a launcher and returns the previous one; an empty one puts back
// the default, which starts the program with posix_spawn (never a shell) and
// does not wait for it.
ProgramLauncher setProgramLauncher(ProgramLauncher launcher);

}  // namespace core
