#pragma once
// The headless mode: the real frame loop on the headless platform, driven by a script.

#include <istream>
#include <ostream>
#include <string>
#include <vector>

#include "app/options.hpp"

namespace eggfall {

// Runs the script from `in`, writing dumps to `out` and problems to `err`.
// Returns 0 at the end of the script or on quit, 2 on a command it cannot understand, and
// kExitFolderInUse (platform/headless/file_storage.hpp) when another game owns the
// save folder.
int run_headless(const AppOptions& options, std::istream& in, std::ostream& out, std::ostream& err);
int run_headless(const AppOptions& options);

// Each script command with what it takes ("frames N", "back", ...), in the order of the usage.
std::vector<std::string> script_command_synopses();
// The script commands, one a line with what each does, for --help.
std::string script_command_help();

}  // namespace eggfall
