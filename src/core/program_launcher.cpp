/*
 * Starts sibling programs of the suite as separate processes. MenuExes trims the extra parameter
 * and builds the parameter string from the main connection and the session globals. It turns the
 * program text into a path and argument list with buildCommand, then hands the whole argument
 * vector to launch. launch calls the installed ProgramLauncher when one is set, else spawnProgram,
 * which calls posix_spawn and keeps each process number so that ended ones are reaped at the next
 * launch. setProgramLauncher swaps the function held in a function-local static slot.
 */
#include "core/program_launcher.h"

#include <spawn.h>
#include <sys/wait.h>

#include <cerrno>
#include <cstring>

#include "core/error_report.h"
#include "core/globals.h"
#include "platform/components/clsUtil.h"
#include "platform/db/clsDatos.h"
#include "platform/ui/msgbox.h"
#include "platform/vb/app.h"
#include "platform/vb/error.h"
#include "platform/vb/files.h"
#include "platform/vb/text.h"

extern char** environ;

namespace core {

namespace {

struct Command {
  std::string path;
  std::vector<std::string> arguments;
};

// Splits the program text into the program's name and its own arguments, and
// places the name. "SHELL" and its separator take the first six characters;
// the name runs to the next blank. Only the name chooses the branch.
Command buildCommand(const std::string& programa) {
  // Case is ignored, so "shell" counts too. Example: "SHELL Ventas -a b" gives searchFrom 7, the
  // blank at 13, name "SHELL Ventas", rest "-a b", and the path folder + "Ventas".
  const bool shellPrefix = vb::EqualsNoCase(vb::Left(programa, 5), "SHELL");
  // Searching from position 7 (1-based, as in vb::InStr) keeps the blank after "SHELL" from ending
  // the name.
  const int32_t searchFrom = shellPrefix ? 7 : 1;
  // A text shorter than searchFrom is not searched; it all becomes the name.
  const int32_t blank = vb::Len(programa) >= searchFrom ? vb::InStr(searchFrom, programa, " ") : 0;
  const std::string name = blank > 0 ? vb::Left(programa, blank - 1) : programa;
  const std::string rest = blank > 0 ? vb::Mid(programa, blank + 1) : std::string();

  const std::string folder = gUtil().AgregaBarra(vb::App().Path);
  Command command;
  if (vb::InStr(name, "\\") > 0) {
    command.path = vb::Mid(name, 7);
  } else if (vb::InStr(name, "SHELL", vb::CompareMethod::Text) > 0) {
    command.path = folder + vb::Mid(name, 7);
  } else {
    command.path = folder + name;
  }
  command.path = vb::NormalizePath(command.path);
  // Repeated blanks give empty words, which are dropped, so "a  b" yields two arguments.
  for (const std::string& word : vb::Split(rest, " "))
    if (!word.empty()) command.arguments.push_back(word);
  return command;
}

// Started programs run on their own; the ones that ended are collected at the
// next launch so that none lingers as a zombie.
std::vector<pid_t>& startedProcesses() {
  // Process numbers of started children, kept across calls in a function-local static.
  static std::vector<pid_t> pids;
  return pids;
}

void reapEnded() {
  std::erase_if(startedProcesses(), [](pid_t pid) {
    int status = 0;
    // With WNOHANG, waitpid returns 0 for a child still running, which keeps it listed; an ended
    // child (now reaped) or -1 removes it.
    return waitpid(pid, &status, WNOHANG) != 0;
  });
}

int32_t spawnProgram(const std::vector<std::string>& argv) {
  reapEnded();
  // posix_spawn takes non-const char pointers, so the strings are copied and their buffers passed,
  // ending with a null pointer; the copies outlive the call.
  std::vector<std::string> copies = argv;
  std::vector<char*> pointers;
  for (std::string& a : copies) pointers.push_back(a.data());
  pointers.push_back(nullptr);
  pid_t pid = 0;
  // The path is used as given: no PATH search and no shell, so blanks or shell characters in
  // arguments reach the program unchanged.
  const int rc = posix_spawn(&pid, copies.front().c_str(), nullptr, nullptr, pointers.data(), environ);
  // Error numbers map to the runtime's errors: file not found, permission denied, or an invalid
  // call carrying the system's message.
  switch (rc) {
    case 0:
      startedProcesses().push_back(pid);
      return static_cast<int32_t>(pid);
    case ENOENT:
    case ENOTDIR:
      vb::Raise(vb::err::FileNotFound);
    case EACCES:
    case EPERM:
      vb::Raise(vb::err::PermissionDenied);
    default:
      vb::Raise(vb::err::InvalidCall, std::strerror(rc));
  }
}

ProgramLauncher& launcherSlot() {
  static ProgramLauncher launcher;
  return launcher;
}

int32_t launch(const std::vector<std::string>& argv) {
  const ProgramLauncher& launcher = launcherSlot();
  // An empty std::function tests false, which selects the default spawn.
  return launcher ? launcher(argv) : spawnProgram(argv);
}

}  // namespace

ProgramLauncher setProgramLauncher(ProgramLauncher launcher) {
  // The old launcher is moved out before the new one is stored, so the caller can put it back
  // later.
  ProgramLauncher previous = std::move(launcherSlot());
  launcherSlot() = std::move(launcher);
  return previous;
}

std::string siblingProgramPath(const std::string& Programa) { return buildCommand(Programa).path; }

void MenuExes(std::string& Programa, std::string& ParametroAdicional, int32_t& Tarea) {
  MenuExes(Programa, {}, ParametroAdicional, Tarea);
}

void MenuExes(std::string& Programa, const std::vector<std::string>& Argumentos,
              std::string& ParametroAdicional, int32_t& Tarea) {
  std::string cadena;
  Command command;
  // Zeroed first, so it stays 0 whenever no launch succeeds.
  Tarea = 0;
  vb::RunSteps(reportAs("MenuExes"), {
      [&] {
        // Example: "12 ABC" becomes "ABC"; a value with no blank stays whole.
        const int32_t blank = vb::InStr(ParametroAdicional, " ");
        if (blank > 0) ParametroAdicional = vb::Mid(ParametroAdicional, blank + 1);
      },
      [&] {
        // The siblings read this format; it carries the password, so it is
        // handed over as an argument and never written anywhere.
        cadena = " ; @server=" + gDatos().Servidor() + "; @dbname=" + gDatos().BaseDatos() +
                 "; @usuario=" + gDatos().Usuario() + "; @Password=" + gDatos().Clave() +
                 "; @ParametroAdicional=" + ParametroAdicional +
                 "; zozi@ ; @UsuarioLogeado = " + gUsuario + "; @Caja=" + gCaja + ";";
      },
      [&] {
        command = buildCommand(Programa);
        // Extra arguments follow those split from Programa and keep their blanks.
        command.arguments.insert(command.arguments.end(), Argumentos.begin(), Argumentos.end());
      },
      [&] {
        std::vector<std::string> argv{command.path};
        argv.insert(argv.end(), command.arguments.begin(), command.arguments.end());
        // The parameter string goes last as a single argument, blanks included.
        argv.push_back(cadena);
        Tarea = launch(argv);
      },
      [&] {
        if (Tarea == 0)
          ui::MsgBox("Opcion no Implementada!" + vb::vbCr + "Comuniquese con su proveedor de sistemas",
                     ui::vbCritical, "Atención");
      },
  });
}

}  // namespace core
