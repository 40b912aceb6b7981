#pragma once
// The host's subcommands. Each registers its options on the command line
// and runs when chosen; a run returns the process's exit status.
#include <functional>
#include <string>

#include "host/effect/HostedEffect.h"

// CLI11 only where options are added or parsed: every source that includes
// it constructs its validators again before main.
namespace CLI {
class App;
}  // namespace CLI

struct CommonOptions {
  std::string modulePath;
  HostOptions host;
};

struct Command {
  CLI::App* app;
  std::function<int()> run;
};

// The subcommands' names, as the command line gives them.
inline constexpr char kInfoCommand[] = "info";
inline constexpr char kProcessCommand[] = "process";
inline constexpr char kDesignCommand[] = "design";
inline constexpr char kPresetCommand[] = "preset";
inline constexpr char kScreenshotCommand[] = "screenshot";
inline constexpr char kShowCommand[] = "show";
inline constexpr char kResponseCommand[] = "response";

Command AddInfoCommand(CLI::App& app, CommonOptions& common);
Command AddProcessCommand(CLI::App& app, CommonOptions& common);
Command AddDesignCommand(CLI::App& app, CommonOptions& common);
Command AddPresetCommand(CLI::App& app, CommonOptions& common);
// preset export-lv2, a subcommand of `preset`.
Command AddPresetExportCommand(CLI::App& preset);
Command AddScreenshotCommand(CLI::App& app, CommonOptions& common);
Command AddShowCommand(CLI::App& app, CommonOptions& common);
Command AddResponseCommand(CLI::App& app, CommonOptions& common);

// Prints the host errors an effect caused; true when there were none.
bool ReportHostErrors(const HostedEffect& effect);

enum class RateOption { HostRate, TypedRate };
// Adds --module, the host's rate, --block and --trace to a subcommand.
void AddCommonOptions(CLI::App& command, CommonOptions& common, RateOption rate);
