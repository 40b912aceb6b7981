#pragma once
// What --help and --version say beyond the options CLI11 lists: the
// defaults, examples, the roles of f1..f4 per response type, exit statuses.
#include <CLI/CLI.hpp>
#include <string>

// "tarvex-host <version>".
std::string VersionLine();
// The subcommands' names, comma-separated, for an error line.
std::string SubcommandNames(const CLI::App& app);
// Adds the footers to the program's help and to `process`'s.
void AddHelpText(CLI::App& app);
