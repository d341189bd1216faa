#pragma once

#include <string>

namespace components {

// Folders of the user running the program, without a trailing "/".
//
// Settings and the credential key live in the configuration folder:
// $XDG_CONFIG_HOME/zivizare, or ~/.config/zivizare when that is unset.
// The work folder is $XDG_DATA_HOME/zivizare/trabajo (~/.local/share/...);
// when that happens to be the temporary folder its "zivizare" subfolder is
// used, so the two never coincide. Tests redirect both through those variables.
// With create, missing folders are made with owner-only permissions.
std::string ConfigFolder(bool create);
std::string WorkFolder(bool create);

}  // namespace components
