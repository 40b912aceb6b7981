#pragma once
// What --help and --version say beyond the options CLI11 lists: the
// defaults, examples, the roles of f1..f4 per response type, exit statuses.
#include <string>

// CLI11 only where options are added or parsed: every source that includes
// it constructs its validators again before main.
namespace CLI {
class App;
}  // namespace CLI

// "tarvex-host <version>".
std::string VersionLine();
// The subcommands' names, comma-separated, for an error line.
std::string SubcommandNames(const CLI::App& app);
// Adds the footers to the program's help and to `process`'s.
void AddHelpText(CLI::App& app);
