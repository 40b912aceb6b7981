// tarvex-host: loads an effect module and drives it as the Tarvex host does.
#include <CLI/CLI.hpp>
#include <cstdio>
#include <cstring>
#include <exception>
#include <vector>

#include "host/cli/Commands.h"
#include "host/cli/Diagnostics.h"
#include "host/cli/HelpText.h"
#include "host/cli/Interrupt.h"

void AddCommonOptions(CLI::App& command, CommonOptions& common, RateOption rate) {
  command.add_option("--module", common.modulePath,
                     "Effect module to load (default: the built libvirelance.so)");
  // Commands that take a filter specification use --rate for the typed rate
  // of the specification; the host's own rate is then --host-rate.
  command
      .add_option(rate == RateOption::HostRate ? "--rate,--host-rate" : "--host-rate", common.host.rate,
                  "Sampling rate in Hz the host reports to the effect")
      ->check(CLI::Range(1, 1 << 30))
      ->capture_default_str();
  command.add_option("--block", common.host.block, "Host block length in samples")
      ->check(CLI::Range(1, 1 << 20))
      ->capture_default_str();
  command.add_flag("--trace", common.host.trace, "Print every host callback the effect makes");
}

bool ReportHostErrors(const HostedEffect& effect) {
  const auto errors = effect.Errors();
  for (const auto& error : errors) PrintError("host protocol: " + error);
  return errors.empty();
}

namespace {

struct CommandMaker {
  const char* name;
  Command (*add)(CLI::App& app, CommonOptions& common);
};

// Every subcommand, in the order help lists them.
constexpr CommandMaker kCommands[] = {
    {kInfoCommand, AddInfoCommand},
    {kProcessCommand, AddProcessCommand},
    {kDesignCommand, AddDesignCommand},
    {kPresetCommand, AddPresetCommand},
    {kScreenshotCommand, AddScreenshotCommand},
    {kShowCommand, AddShowCommand},
    {kResponseCommand, AddResponseCommand},
};

// Only the subcommand that the first word names needs its options, and
// adding every subcommand's costs a good part of a short run's start-up. A
// first word that names none (help, the version, a mistake) gets them all,
// so that help and errors list them.
std::vector<Command> AddCommands(CLI::App& app, CommonOptions& common, int argc, char** argv) {
  std::vector<Command> commands;
  for (const CommandMaker& maker : kCommands)
    if (argc > 1 && std::strcmp(argv[1], maker.name) == 0) {
      commands.push_back(maker.add(app, common));
      return commands;
    }
  for (const CommandMaker& maker : kCommands) commands.push_back(maker.add(app, common));
  return commands;
}

// CLI11's own messages, made one line of ours; help and version go out as
// CLI11 prints them.
int ReportParseError(const CLI::App& app, const CLI::ParseError& e, int argc, char** argv) {
  if (e.get_exit_code() == static_cast<int>(CLI::ExitCodes::Success)) return app.exit(e);
  // A first word that is no subcommand is named as one.
  if (argc > 1 && argv[1][0] != '-' &&
      app.get_subcommands([&](const CLI::App* s) { return s->get_name() == argv[1]; }).empty()) {
    PrintError(std::string("unknown subcommand \"") + argv[1] + "\" (try: " + SubcommandNames(app) +
               "; tarvex-host --help)");
    return ExitStatus::kUsage;
  }
  std::string message = e.what();
  for (char& c : message)
    if (c == '\n') c = ' ';
  PrintError(message + " (tarvex-host --help)");
  return ExitStatus::kUsage;
}

}  // namespace

int main(int argc, char** argv) {
  CLI::App app{"tarvex-host: loads an effect module and drives it as the Tarvex host does"};
  app.require_subcommand(1);
  app.set_version_flag("--version", VersionLine());
  CommonOptions common;

  const std::vector<Command> commands = AddCommands(app, common, argc, argv);
  AddHelpText(app);

  try {
    app.parse(argc, argv);
  } catch (const CLI::ParseError& e) {
    return ReportParseError(app, e, argc, argv);
  }
  if (common.modulePath.empty()) common.modulePath = DefaultModulePath();
  const InterruptHandling interrupts;

  try {
    for (const auto& command : commands)
      if (command.app->parsed()) return command.run();
  } catch (const CommandFailure& e) {
    PrintError(e.what());
    return e.Status();
  } catch (const ModuleError& e) {
    PrintError(e.what());
    return ExitStatus::kModule;
  } catch (const std::exception& e) {
    PrintError(e.what());
    return ExitStatus::kFailure;
  }
  return ExitStatus::kFailure;
}
