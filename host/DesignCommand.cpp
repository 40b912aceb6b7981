// tarvex-host design: designs a specification in a fresh instance, through
// the effect's own settings loading, and prints its status, its order and
// its coefficients. The text form shows the coefficient file the effect
// wrote; --json gives the same coefficients at full precision from the
// design library, and --sos the second-order sections the audio path runs.
#include <cmath>
#include <cstdio>
#include <memory>

#include "host/Commands.h"
#include "host/Diagnostics.h"
#include "host/JsonText.h"
#include "host/LibraryFilterSpec.h"
#include "host/ModuleDesign.h"
#include "host/SpecOptions.h"

namespace {

struct DesignOptions {
  SpecOptions spec;
  bool json = false;
  bool sos = false;
  std::string format = "json";
};

template <typename Row>
std::string JoinNumbers(const Row& row) {
  std::string out;
  for (size_t m = 0; m < row.size(); ++m) out += (m ? ", " : "") + JsonNumber(row[m]);
  return out;
}

std::string JsonHead(const ModuleDesign& design) {
  return "{\"status\": " + JsonString(design.status) +
         ", \"order\": " + (design.order.empty() ? std::string("null") : design.order);
}

void PrintJson(const ModuleDesign& design, const virelance::Filter& filter) {
  std::string out = JsonHead(design) + ", \"sections\": [";
  for (size_t s = 0; s < filter.sections.size(); ++s)
    out += std::string(s ? ", " : "") + "{\"a\": [" + JoinNumbers(filter.sections[s].a) + "], \"b\": [" +
           JoinNumbers(filter.sections[s].b) + "]}";
  std::printf("%s]}\n", out.c_str());
}

void PrintText(const ModuleDesign& design) {
  std::printf("status   %s\norder    %s\n", design.status.c_str(), design.order.c_str());
  for (size_t s = 0; s < design.sections.size(); ++s) {
    std::printf("section %zu\n  a:", s);
    for (const auto& v : design.sections[s].a) std::printf(" %s", v.c_str());
    std::printf("\n  b:");
    for (const auto& v : design.sections[s].b) std::printf(" %s", v.c_str());
    std::printf("\n");
  }
}

void PrintSosJson(const ModuleDesign& design, const virelance::Filter& filter) {
  std::string out = JsonHead(design) + ", \"sampleRate\": " + JsonNumber(filter.sampleRate) + ", \"sos\": [";
  for (size_t s = 0; s < filter.secondOrderSections.size(); ++s)
    out += std::string(s ? ", " : "") + "[" + JoinNumbers(filter.secondOrderSections[s]) + "]";
  std::printf("%s]}\n", out.c_str());
}

// One row per section under a header, as numpy.loadtxt(..., delimiter=",",
// skiprows=1) and spreadsheets read it.
void PrintSosCsv(const virelance::Filter& filter) {
  std::printf("b0,b1,b2,a0,a1,a2\n");
  for (const auto& row : filter.secondOrderSections) {
    std::string line;
    for (size_t m = 0; m < row.size(); ++m) line += (m ? "," : "") + JsonNumber(row[m]);
    std::printf("%s\n", line.c_str());
  }
}

void PrintSosC(const Preset& preset, const virelance::Filter& filter) {
  const size_t count = filter.secondOrderSections.size();
  std::printf(
      "/* %s %s, order %d, sampling rate %s Hz: %zu second-order sections,\n"
      "   applied in order; each row is b0, b1, b2, a0, a1, a2 with a0 = 1. */\n",
      FamilyName(preset.family), ResponseTypeName(preset.responseType), filter.order,
      JsonNumber(filter.sampleRate).c_str(), count);
  std::printf("static const double virelance_sos[%zu][6] = {\n", count);
  for (const auto& row : filter.secondOrderSections) std::printf("    {%s},\n", JoinNumbers(row).c_str());
  std::printf("};\n");
}

int RunDesign(const CommonOptions& common, const DesignOptions& options) {
  const LoadedModule module(common.modulePath);
  HostedEffect effect(module, common.host);
  const Preset preset = ResolvePreset(options.spec, effect);
  const ModuleDesign design = DesignInModule(effect, preset);
  if (!ReportHostErrors(effect.Host())) return ExitStatus::kHostProtocol;
  if (!options.json && !options.sos) {
    PrintText(design);
    RequireDesign(effect, preset, preset.hostRate == 0 ? preset.fs : common.host.rate);
    return ExitStatus::kOk;
  }

  const virelance::Filter filter = virelance::Design(LibraryFilterSpec(preset, common.host));
  if (!AgreesWithModule(design, filter)) return ExitStatus::kHostProtocol;
  if (!options.sos) {
    PrintJson(design, filter);
  } else if (options.format == "json" || options.json) {
    PrintSosJson(design, filter);
  } else if (filter.status != virelance::Status::Ok) {
    PrintError("no filter to print: " + design.status);
  } else if (options.format == "csv") {
    PrintSosCsv(filter);
  } else {
    PrintSosC(preset, filter);
  }
  return filter.status == virelance::Status::Ok ? ExitStatus::kOk : ExitStatus::kDesignRefused;
}

}  // namespace

Command AddDesignCommand(CLI::App& app, CommonOptions& common) {
  auto options = std::make_shared<DesignOptions>();
  CLI::App* command =
      app.add_subcommand(kDesignCommand, "Design a filter and print its order and coefficients");
  AddCommonOptions(*command, common, RateOption::TypedRate);
  options->spec.AddTo(*command, true);
  command->add_flag("--json", options->json,
                    "Print one JSON object, every coefficient with 17 significant digits");
  CLI::Option* sos = command->add_flag(
      "--sos", options->sos,
      "Print the second-order sections the audio path runs, rows b0 b1 b2 a0 a1 a2 (a0 = 1)");
  command->add_option("--format", options->format, "Form of the --sos output")
      ->check(CLI::IsMember({"json", "csv", "c"}))
      ->needs(sos)
      ->capture_default_str();
  return {command, [&common, options] { return RunDesign(common, *options); }};
}
