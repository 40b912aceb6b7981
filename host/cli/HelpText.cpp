#include "host/cli/HelpText.h"

#include <CLI/CLI.hpp>

#include "host/cli/Commands.h"
#include "host/cli/EdgeRoles.h"

namespace {

constexpr char kDefaults[] =
    "Specification defaults (a fresh effect's; options not given keep the --preset's values):\n"
    "  Butterworth lowpass, f1 1000 Hz, f2 2000 Hz, f3 and f4 0 Hz, Apass 1 dB, Astop 80 dB,\n"
    "  designed at the host's rate (process: the file's rate).\n";

constexpr char kExamples[] =
    "Examples:\n"
    "  tarvex-host process in.wav out.flac --family elliptic --f1 1000 --f2 1200\n"
    "  tarvex-host process in.wav out.wav --type bandpass --f1 300 --f2 400 --f3 3000 --f4 3400 --format "
    "pcm16\n"
    "  tarvex-host preset save hum.vrl --type bandstop --f1 40 --f2 49 --f3 51 --f4 60\n"
    "  tarvex-host process --preset hum.vrl - - < in.wav > out.wav\n";

constexpr char kExitStatuses[] =
    "Exit status: 0 done, 1 a file could not be read or written, 2 wrong command line,\n"
    "  3 the effect broke the host protocol, 4 the design is invalid or failed, 5 the module\n"
    "  could not be loaded, 129/130/143 ended by SIGHUP/SIGINT/SIGTERM.\n";

constexpr char kProcessNotes[] =
    "Output: the extension picks the container; --format the sample format (default: the input's).\n"
    "  Integer output is clipped at full scale (a warning counts the clipped samples per channel);\n"
    "  16 bits or fewer get TPDF dither with a fixed seed (the same input gives the same file),\n"
    "  --no-dither turns it off. Float and double output never clip.\n"
    "  NaN or infinite input samples are replaced by 0 and counted; levels cover finite samples.\n"
    "  A refused design (exit 4) writes nothing. The output replaces OUT only when complete; a\n"
    "  link is written through to its target, a device or FIFO is written directly, a replaced\n"
    "  file keeps its mode. The effect's side files stay in a private folder removed at exit\n"
    "  (--dump FILE keeps the response dump, --coeff-file PATH the coefficients).\n";

}  // namespace

std::string VersionLine() { return std::string("tarvex-host ") + VIRELANCE_VERSION; }

std::string SubcommandNames(const CLI::App& app) {
  std::string names;
  for (const CLI::App* command : app.get_subcommands([](const CLI::App*) { return true; }))
    names += (names.empty() ? "" : ", ") + command->get_name();
  return names;
}

void AddHelpText(CLI::App& app) {
  const std::string common = std::string("\n") + kDefaults + "\n" + EdgeRoleTable() + "\n" + kExamples;
  app.footer(common + "\n" + kExitStatuses);
  for (CLI::App* process : app.get_subcommands([](CLI::App* s) { return s->get_name() == kProcessCommand; }))
    process->footer(common + "\n" + kProcessNotes + "\n" + kExitStatuses);
}
