// tarvex-host design: designs a specification in a fresh instance, through
// the effect's own settings loading, and prints what the effect wrote to its
// coefficient file.
#include <cmath>
#include <cstdio>
#include <cstdlib>
#include <memory>

#include "host/CoefficientReader.h"
#include "host/Commands.h"
#include "host/Diagnostics.h"
#include "host/DialogReader.h"
#include "host/SpecOptions.h"

namespace {

struct DesignOptions {
  SpecOptions spec;
  bool json = false;
};

// A coefficient value as JSON: the file's own text when it is a number,
// null for inf and nan.
std::string JsonNumber(const std::string& text) {
  char* end = nullptr;
  const double v = std::strtod(text.c_str(), &end);
  return (end != text.c_str() && std::isfinite(v)) ? text : "null";
}

std::string JsonString(const std::string& text) {
  std::string out = "\"";
  for (char c : text) {
    if (c == '"' || c == '\\') out += '\\';
    out += c;
  }
  return out + "\"";
}

void PrintJson(const std::string& status, const std::string& order, const std::vector<SectionText>& sections) {
  std::printf("{\"status\": %s, \"order\": %s, \"sections\": [", JsonString(status).c_str(),
              order.empty() ? "null" : order.c_str());
  for (size_t s = 0; s < sections.size(); ++s) {
    std::printf("%s{\"a\": [", s ? ", " : "");
    for (size_t m = 0; m < sections[s].a.size(); ++m)
      std::printf("%s%s", m ? ", " : "", JsonNumber(sections[s].a[m]).c_str());
    std::printf("], \"b\": [");
    for (size_t m = 0; m < sections[s].b.size(); ++m)
      std::printf("%s%s", m ? ", " : "", JsonNumber(sections[s].b[m]).c_str());
    std::printf("]}");
  }
  std::printf("]}\n");
}

void PrintText(const std::string& status, const std::string& order, const std::vector<SectionText>& sections) {
  std::printf("status   %s\norder    %s\n", status.c_str(), order.c_str());
  for (size_t s = 0; s < sections.size(); ++s) {
    std::printf("section %zu\n  a:", s);
    for (const auto& v : sections[s].a) std::printf(" %s", v.c_str());
    std::printf("\n  b:");
    for (const auto& v : sections[s].b) std::printf(" %s", v.c_str());
    std::printf("\n");
  }
}

int RunDesign(const CommonOptions& common, const DesignOptions& options) {
  const LoadedModule module(common.modulePath);
  HostedEffect effect(module, common.host);
  Preset preset = ResolvePreset(options.spec, effect);

  // The coefficients come from the file the effect writes: the one the user
  // named, or one in the effect's private folder.
  const std::string file = options.spec.coeffFile ? preset.PathText() : effect.Folder().File("coefficients.txt");
  preset.saveCoeffs = 1;
  preset.SetPath(file);
  LoadPreset(effect, preset);
  const HWND dialog = effect.Host().Window();

  const std::string status = DesignStatus(dialog);
  const std::string order = ControlText(dialog, DialogControl::Order);
  const auto sections = ReadCoefficientFile(file);
  if (options.json) {
    PrintJson(status, order, sections);
  } else {
    PrintText(status, order, sections);
  }
  if (!ReportHostErrors(effect.Host())) return ExitStatus::kHostProtocol;
  RequireDesign(effect, preset, preset.hostRate == 0 ? preset.fs : common.host.rate);
  return ExitStatus::kOk;
}

}  // namespace

Command AddDesignCommand(CLI::App& app, CommonOptions& common) {
  auto options = std::make_shared<DesignOptions>();
  CLI::App* command = app.add_subcommand("design", "Design a filter and print its order and coefficients");
  AddCommonOptions(*command, common, RateOption::TypedRate);
  options->spec.AddTo(*command, true);
  command->add_flag("--json", options->json, "Print one JSON object instead of text");
  return {command, [&common, options] { return RunDesign(common, *options); }};
}
