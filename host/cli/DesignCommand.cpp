// tarvex-host design: designs a specification in a fresh instance, through
// the effect's own settings loading, and prints its status, its order and
// its coefficients. The text form shows the coefficient file the effect
// wrote; --json gives the same coefficients at full precision from the
// design library, and --sos the second-order sections the audio path runs.
// --order N designs that order of the family with the library (the module
// designs only the smallest order that meets the specification), and
// --estimate-order prints that smallest order alone.
#include <CLI/CLI.hpp>
#include <cmath>
#include <cstdio>
#include <memory>

#include "host/cli/Commands.h"
#include "host/cli/Diagnostics.h"
#include "host/cli/JsonText.h"
#include "host/effect/LibraryFilterSpec.h"
#include "host/effect/ModuleDesign.h"
#include "host/cli/SpecOptions.h"
#include "protocol/FilterCodes.h"
#include "protocol/StatusTexts.h"

namespace {

struct DesignOptions {
  SpecOptions spec;
  bool json = false;
  bool sos = false;
  std::string format = "json";
  int order = 0;
  bool estimateOrder = false;
};

template <typename Row>
std::string JoinNumbers(const Row& row) {
  std::string out;
  for (size_t m = 0; m < row.size(); ++m) out += (m ? ", " : "") + JsonNumber(row[m]);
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
           JsonNumber(reason.figures[i].second);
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
  if (design.status != StatusText::Ok) {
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
      JsonHead(design, filter) + ", \"sampleRate\": " + JsonNumber(filter.sampleRate) + ", \"sos\": [";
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

// The specification as a C comment's line: what was asked for, so the
// array can be traced back to it (and designed again).
std::string SpecificationLine(const virelance::Specification& spec) {
  std::string line = "f1 " + JsonNumber(spec.f1) + " Hz, f2 " + JsonNumber(spec.f2) + " Hz";
  if (UsesFourEdges(static_cast<int32_t>(spec.type)))
    line += ", f3 " + JsonNumber(spec.f3) + " Hz, f4 " + JsonNumber(spec.f4) + " Hz";
  line += ", Apass " + JsonNumber(spec.apass) + " dB, Astop " + JsonNumber(spec.astop) + " dB";
  line += spec.order > 0 ? ", order " + std::to_string(spec.order) + " asked for" : ", smallest order";
  return line;
}

void PrintSosC(const Preset& preset, const virelance::Specification& spec, const virelance::Filter& filter) {
  const size_t count = filter.secondOrderSections.size();
  std::printf(
      "/* %s %s, order %d, sampling rate %s Hz: %zu second-order sections,\n"
      "   applied in order; each row is b0, b1, b2, a0, a1, a2 with a0 = 1.\n"
      "   Specification: %s. */\n",
      FamilyName(preset.family), ResponseTypeName(preset.responseType), filter.order,
      JsonNumber(filter.sampleRate).c_str(), count, SpecificationLine(spec).c_str());
  std::printf("static const double virelance_sos[%zu][6] = {\n", count);
  for (const auto& row : filter.secondOrderSections) std::printf("    {%s},\n", JoinNumbers(row).c_str());
  std::printf("};\n");
}

// A design the module does not make: its status and order as the module's
// would read, the least stop-band attenuation it reaches, and its sections.
ModuleDesign LibraryDesign(const virelance::Filter& filter) {
  ModuleDesign design;
  design.status = virelance::StatusText(filter.status);
  design.order = std::to_string(filter.order);
  return design;
}

void PrintOrderText(const virelance::Filter& filter) {
  // A refusal prints its status and reason only: no order or sections.
  if (filter.status != virelance::Status::Ok) {
    std::printf("status   %s\nreason   %s\n", virelance::StatusText(filter.status),
                filter.reason.text.c_str());
    return;
  }
  std::printf("status   %s\norder    %d\nstop band reaches %.2f dB\n", virelance::StatusText(filter.status),
              filter.order, filter.stopBandAttenuation);
  for (size_t s = 0; s < filter.secondOrderSections.size(); ++s)
    std::printf("section %zu: %s\n", s, JoinNumbers(filter.secondOrderSections[s]).c_str());
}

int RunEstimate(const virelance::Specification& spec, bool json) {
  const virelance::Filter checked = virelance::Design([&] {
    virelance::Specification first = spec;
    first.order = 1;
    return first;
  }());
  const bool valid = checked.status != virelance::Status::InvalidParameters;
  const int order = virelance::EstimateOrder(spec);
  const char* status = valid ? StatusText::Ok : virelance::StatusText(checked.status);
  if (json)
    std::printf("{\"status\": %s, \"order\": %s}\n", JsonString(status).c_str(),
                valid ? std::to_string(order).c_str() : "null");
  else if (valid)
    std::printf("order    %d\n", order);
  else
    std::printf("status   %s\n", status);
  return valid ? ExitStatus::kOk : ExitStatus::kDesignRefused;
}

int RunDesign(const CommonOptions& common, const DesignOptions& options) {
  const ModuleLibrary module(common.modulePath);
  RequireLoaded(module);
  HostedEffect effect(module, common.host);
  const Preset preset = ResolvePreset(options.spec, effect);
  virelance::Specification spec = LibraryFilterSpec(preset, common.host);
  if (options.estimateOrder) return RunEstimate(spec, options.json);
  spec.order = options.order;
  ModuleDesign design;
  virelance::Filter filter;
  if (options.order > 0) {
    filter = virelance::Design(spec);
    design = LibraryDesign(filter);
    if (!options.json && !options.sos) {
      PrintOrderText(filter);
      return filter.status == virelance::Status::Ok ? ExitStatus::kOk : ExitStatus::kDesignRefused;
    }
  } else {
    design = DesignInModule(effect, preset);
    if (!ReportHostErrors(effect)) return ExitStatus::kHostProtocol;
    filter = virelance::Design(spec);
    if (!AgreesWithModule(design, filter)) return ExitStatus::kHostProtocol;
    if (!options.json && !options.sos) {
      PrintText(design, filter);
      RequireDesign(effect, preset, preset.hostRate == 0 ? preset.fs : common.host.rate);
      return ExitStatus::kOk;
    }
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
    PrintSosC(preset, spec, filter);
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
  CLI::Option* order =
      command
          ->add_option("--order", options->order,
                       "Design this order of the family instead of the smallest that meets the specification "
                       "(Butterworth: -3 dB at the pass edges; Chebyshev II: from the stop edges and Astop; "
                       "elliptic: exactly Apass and Astop from the pass edges), with the design library")
          ->check(CLI::Range(1, 1000000));
  command
      ->add_flag("--estimate-order", options->estimateOrder,
                 "Print only the smallest order that meets the specification (also one too high to design)")
      ->excludes(order)
      ->excludes(sos);
  return {command, [&common, options] { return RunDesign(common, *options); }};
}
