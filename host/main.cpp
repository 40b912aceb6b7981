// tarvex-host: loads an effect module and drives it as the Tarvex host does.
#include <CLI/CLI.hpp>
#include <cstdio>
#include <exception>
#include <vector>

#include "host/Commands.h"

// CLI11 binds the options to the fields of `common` by reference, so the object must outlive the
// parse, and commands given the same object share one set of values.
void AddCommonOptions(CLI::App& command, CommonOptions& common, RateOption rate) {
  command.add_option("--module", common.modulePath, "Effect module to load (default: the built libvirelance.so)");
  // Commands that take a filter specification use --rate for the typed rate
  // of the specification; the host's own rate is then --host-rate.
  command.add_option(rate == RateOption::HostRate ? "--rate,--host-rate" : "--host-rate", common.host.rate,
                     "Sampling rate in Hz the host reports to the effect")
      ->check(CLI::Range(1, 1 << 30))
      ->capture_default_str();
  command.add_option("--block", common.host.block, "Host block length in samples")
      ->check(CLI::Range(1, 1 << 20))
      ->capture_default_str();
  command.add_flag("--trace", common.host.trace, "Print every host callback the effect makes");
}

// True only when the host recorded no errors.
bool ReportHostErrors(const EffectHost& effect) {
  const auto errors = effect.Errors();
  for (const auto& error : errors) std::fprintf(stderr, "tarvex-host: host error: %s\n", error.c_str());
  return errors.empty();
}

int main(int argc, char** argv) {
  CLI::App app{"tarvex-host: loads an effect module and drives it as the Tarvex host does"};
  app.require_subcommand(1);
  CommonOptions common;

  // The subcommands must be registered before the parse, since the parser can match only those it
  // already knows.
  const std::vector<Command> commands = {
      AddInfoCommand(app, common),
      AddProcessCommand(app, common),
      AddDesignCommand(app, common),
      AddPresetCommand(app, common),
      AddScreenshotCommand(app, common),
      AddShowCommand(app, common),
      AddResponseCommand(app, common),
  };

  try {
    app.parse(argc, argv);
  } catch (const CLI::ParseError& e) {
    // CLI11 also throws for --help; exit() prints the help or the error and returns 0 for help,
    // nonzero for a real mistake.
    return app.exit(e);
  }
  // Filled in after the parse, so a path typed with --module wins.
  if (common.modulePath.empty()) common.modulePath = DefaultModulePath();

  try {
    // require_subcommand(1) accepts exactly one subcommand, so the first parsed one is the one to
    // run.
    for (const auto& command : commands)
      if (command.app->parsed()) return command.run();
  } catch (const ModuleError& e) {
    // ModuleError is itself a std::exception, so its handler has to stand first for status 2 to be
    // returned instead of 1.
    std::fprintf(stderr, "tarvex-host: %s\n", e.what());
    return 2;
  } catch (const std::exception& e) {
    std::fprintf(stderr, "tarvex-host: %s\n", e.what());
    return 1;
  }
  return 1;
}
