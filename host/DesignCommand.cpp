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

// 17 significant digits: the text reads back as the same double. Non-finite
// values have no JSON spelling and are written as null.
std::string Number(double v) {
  if (!std::isfinite(v)) return "null";
  char text[32];
  std::snprintf(text, sizeof text, "%.17g", v);
  return text;
}

std::string JsonString(const std::string& text) {
  std::string out = "\"";
  for (char c : text) {
    if (c == '"' || c == '\\') out += '\\';
    out += c;
  }
  return out + "\"";
}

template <typename Row>
std::string JoinNumbers(const Row& row) {
  std::string out;
  for (size_t m = 0; m < row.size(); ++m) out += (m ? ", " : "") + Number(row[m]);
  return out;
}

// The reason of a refused design as a JSON object: the check, the line,
// the parameter a broken rule is about and the numbers by name.
std::string ReasonJson(const virelance::Reason& reason) {
  std::string out = "{\"check\": " + JsonString(reason.check) + ", \"text\": " + JsonString(reason.text);
  if (!reason.parameter.empty()) out += ", \"parameter\": " + JsonString(reason.parameter);
  out += ", \"figures\": {";
  for (size_t i = 0; i < reason.figures.size(); ++i)
    out += std::string(i ? ", " : "") + JsonString(reason.figures[i].first) + ": " +
           Number(reason.figures[i].second);
  return out + "}}";
}

// Status, order and, for a refused design, its reason. A refused design has
// no order: the "Order" field still shows the last design's.
std::string JsonHead(const ModuleDesign& design, const virelance::Filter& filter) {
  const bool ok = filter.status == virelance::Status::Ok;
  std::string out = "{\"status\": " + JsonString(design.status) +
                    ", \"order\": " + (!ok || design.order.empty() ? std::string("null") : design.order);
  if (!ok) out += ", \"reason\": " + ReasonJson(filter.reason);
  return out;
}

void PrintJson(const ModuleDesign& design, const virelance::Filter& filter) {
  std::string out = JsonHead(design, filter) + ", \"sections\": [";
  for (size_t s = 0; s < filter.sections.size(); ++s)
    out += std::string(s ? ", " : "") + "{\"a\": [" + JoinNumbers(filter.sections[s].a) + "], \"b\": [" +
           JoinNumbers(filter.sections[s].b) + "]}";
  std::printf("%s]}\n", out.c_str());
}

// A refused design prints its status and reason and nothing of the design
// still in service (the "Order" field and the coefficient file keep the
// last good one).
void PrintText(const ModuleDesign& design, const virelance::Filter& filter) {
  if (design.status != "ok") {
    std::printf("status   %s\nreason   %s\n", design.status.c_str(), filter.reason.text.c_str());
    return;
  }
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
  std::string out =
      JsonHead(design, filter) + ", \"sampleRate\": " + Number(filter.sampleRate) + ", \"sos\": [";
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
    for (size_t m = 0; m < row.size(); ++m) line += (m ? "," : "") + Number(row[m]);
    std::printf("%s\n", line.c_str());
  }
}

void PrintSosC(const Preset& preset, const virelance::Filter& filter) {
  const size_t count = filter.secondOrderSections.size();
  std::printf(
      "/* %s %s, order %d, sampling rate %s Hz: %zu second-order sections,\n"
      "   applied in order; each row is b0, b1, b2, a0, a1, a2 with a0 = 1. */\n",
      FamilyName(preset.family), ResponseTypeName(preset.responseType), filter.order,
      Number(filter.sampleRate).c_str(), count);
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
  const virelance::Filter filter = virelance::Design(LibraryFilterSpec(preset, common.host));
  if (!AgreesWithModule(design, filter)) return ExitStatus::kHostProtocol;
  if (!options.json && !options.sos) {
    PrintText(design, filter);
    RequireDesign(effect, preset, preset.hostRate == 0 ? preset.fs : common.host.rate);
    return ExitStatus::kOk;
  }

  if (!options.sos) {
    PrintJson(design, filter);
  } else if (options.format == "json" || options.json) {
    PrintSosJson(design, filter);
  } else if (filter.status != virelance::Status::Ok) {
    PrintError("no filter to print: " + design.status + ": " + filter.reason.text);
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
