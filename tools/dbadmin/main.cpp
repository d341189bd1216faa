// zz-dbadmin: creates the demo databases and manages logins of the embedded
// database files.

#include <termios.h>
#include <unistd.h>

#include <charconv>
#include <iostream>
#include <map>
#include <string>
#include <vector>

#include "admin.h"
#include "platform/vb/error.h"

namespace {

// Printed after every usage error and for help. FOLDER's default is whatever DefaultDataFolder
// returns, and NAME's gestion default is the literal in Run.
constexpr const char* kUsage =
    "usage:\n"
    "  zz-dbadmin create-demo  [--dir FOLDER] [--name NAME] [--notes N] [--seed S] [--year Y] [--force]\n"
    "  zz-dbadmin create-statistics [--dir FOLDER] [--force]\n"
    "  zz-dbadmin create-empty [--dir FOLDER] --name NAME [--force]\n"
    "  zz-dbadmin add-login    [--dir FOLDER] [--name NAME] --user USER [--password PASSWORD]\n"
    "\n"
    "FOLDER defaults to $ZZ_DATA_DIR, else ${XDG_DATA_HOME:-~/.local/share}/zivizare; NAME to gestion.\n"
    "create-demo writes NAME.sqlite and, when missing, the statistics database YF_QMWMNFINXRCT.sqlite;\n"
    "--force replaces both. add-login reads the password from standard input when --password is absent.\n";

struct Arguments {
  std::string command;
  // Options are keyed by their full spelling, so a repeated option keeps its last value.
  std::map<std::string, std::string> options;  // "--name" -> value; flags map to ""
};

bool IsFlag(const std::string& option) { return option == "--force"; }

// Only --force stands alone. Any other --word takes the next argument as its value, even one that
// starts with --, so "--name --force" sets the name to "--force". A bare word after the command is
// refused.
Arguments Parse(int argc, char** argv) {
  Arguments args;
  if (argc < 2) throw std::invalid_argument("no command");
  args.command = argv[1];
  for (int i = 2; i < argc; ++i) {
    const std::string option = argv[i];
    if (option.rfind("--", 0) != 0) throw std::invalid_argument("unexpected argument: " + option);
    if (IsFlag(option)) {
      args.options[option] = "";
      continue;
    }
    if (i + 1 >= argc) throw std::invalid_argument(option + " needs a value");
    args.options[option] = argv[++i];
  }
  return args;
}

std::string Option(const Arguments& args, const std::string& name, const std::string& fallback) {
  const auto it = args.options.find(name);
  return it == args.options.end() ? fallback : it->second;
}

template <class Number>
Number NumberOption(const Arguments& args, const std::string& name, Number fallback) {
  const auto it = args.options.find(name);
  if (it == args.options.end()) return fallback;
  Number value{};
  const auto [end, ec] = std::from_chars(it->second.data(), it->second.data() + it->second.size(), value);
  // The whole text must parse, so "12x", "+5", an empty value and a number out of the target
  // type's range are all refused. A minus sign is also refused for the unsigned --seed.
  if (ec != std::errc() || end != it->second.data() + it->second.size())
    throw std::invalid_argument(name + " needs a number, not " + it->second);
  return value;
}

// Each command checks its own list, so a misspelled or misplaced option stops the run instead of
// being silently ignored.
void AllowOnly(const Arguments& args, const std::vector<std::string>& allowed) {
  for (const auto& [name, value] : args.options) {
    bool known = false;
    for (const std::string& a : allowed) known = known || a == name;
    if (!known) throw std::invalid_argument("unknown option for " + args.command + ": " + name);
  }
}

// Reads one line from standard input without echoing it on a terminal.
std::string ReadPassword() {
  // Echo is turned off only when standard input is a terminal, and piped input is read with no
  // prompt. The prompt goes to standard error, so standard output carries only the result lines.
  const bool terminal = isatty(STDIN_FILENO) != 0;
  termios saved{};
  if (terminal) {
    std::cerr << "Password: " << std::flush;
    tcgetattr(STDIN_FILENO, &saved);
    termios quiet = saved;
    quiet.c_lflag &= ~static_cast<tcflag_t>(ECHO);
    tcsetattr(STDIN_FILENO, TCSANOW, &quiet);
  }
  std::string password;
  std::getline(std::cin, password);
  if (terminal) {
    // Saved settings are restored before anything else prints, so echo returns even after an empty
    // or failed read.
    tcsetattr(STDIN_FILENO, TCSANOW, &saved);
    std::cerr << "\n";
  }
  while (!password.empty() && (password.back() == '\r' || password.back() == '\n')) password.pop_back();
  return password;
}

int Run(const Arguments& args) {
  // The default folder is computed even when --dir is given. Every command then uses this one
  // folder.
  const std::filesystem::path folder = Option(args, "--dir", dbadmin::DefaultDataFolder().string());
  if (args.command == "create-demo") {
    AllowOnly(args, {"--dir", "--name", "--notes", "--seed", "--year", "--force"});
    dbadmin::DemoOptions options;
    options.notes = NumberOption(args, "--notes", options.notes);
    options.seed = NumberOption(args, "--seed", options.seed);
    options.year = NumberOption(args, "--year", options.year);
    const std::string name = Option(args, "--name", "gestion");
    // --force counts by its presence alone. The statistics line is printed only when this run
    // created that database.
    const auto result = dbadmin::CreateDemoDatabases(folder, name, options, args.options.count("--force") > 0);
    std::cout << "created " << dbadmin::DatabasePath(folder, name).string() << "\n";
    if (result.statisticsCreated)
      std::cout << "created " << dbadmin::DatabasePath(folder, dbadmin::kStatisticsDatabase).string() << "\n";
    return 0;
  }
  if (args.command == "create-statistics") {
    AllowOnly(args, {"--dir", "--force"});
    dbadmin::CreateStatisticsDatabase(folder, args.options.count("--force") > 0);
    std::cout << "created " << dbadmin::DatabasePath(folder, dbadmin::kStatisticsDatabase).string() << "\n";
    return 0;
  }
  if (args.command == "create-empty") {
    AllowOnly(args, {"--dir", "--name", "--force"});
    const std::string name = Option(args, "--name", "");
    if (name.empty()) throw std::invalid_argument("create-empty needs --name");
    dbadmin::CreateEmptyDatabase(folder, name, args.options.count("--force") > 0);
    std::cout << "created " << dbadmin::DatabasePath(folder, name).string() << "\n";
    return 0;
  }
  if (args.command == "add-login") {
    AllowOnly(args, {"--dir", "--name", "--user", "--password"});
    const std::string user = Option(args, "--user", "");
    if (user.empty()) throw std::invalid_argument("add-login needs --user");
    // A --password on the command line wins; otherwise one line is read from standard input.
    const std::string password =
        args.options.count("--password") ? args.options.at("--password") : ReadPassword();
    const std::string name = Option(args, "--name", "gestion");
    dbadmin::AddLogin(folder, name, user, password);
    std::cout << "login " << user << " set in " << dbadmin::DatabasePath(folder, name).string() << "\n";
    return 0;
  }
  if (args.command == "help" || args.command == "--help") {
    std::cout << kUsage;
    return 0;
  }
  // Any other command ends here and leaves through main with the usage text.
  throw std::invalid_argument("unknown command: " + args.command);
}

}  // namespace

// Exit status 2 means a usage problem and prints the usage text, while 1 means the command itself
// failed. invalid_argument derives from std::exception, so it must be caught first or usage errors
// would exit 1 without the text.
int main(int argc, char** argv) {
  Arguments args;
  try {
    args = Parse(argc, argv);
  } catch (const std::exception& e) {
    std::cerr << "zz-dbadmin: " << e.what() << "\n\n" << kUsage;
    return 2;
  }
  try {
    return Run(args);
  } catch (const std::invalid_argument& e) {
    std::cerr << "zz-dbadmin: " << e.what() << "\n\n" << kUsage;
    return 2;
  } catch (const vb::Error& e) {
    std::cerr << "zz-dbadmin: " << e.Description() << " (" << e.Number() << ")\n";
    return 1;
  } catch (const std::exception& e) {
    std::cerr << "zz-dbadmin: " << e.what() << "\n";
    return 1;
  }
}
