// tarvex-host design: designs a specification in a fresh instance, through
// the effect's own settings loading, and prints its status, its order and
// its coefficients. The text form shows the coefficient file the effect
// wrote; --json gives the same coefficients at full precision from the
// design library.
#include <unistd.h>

#include <cmath>
#include <cstdio>
#include <cstdlib>
#include <filesystem>
#include <memory>

#include "host/CoefficientReader.h"
#include "host/Commands.h"
#include "host/DesignSpecification.h"
#include "host/DialogReader.h"
#include "host/SpecOptions.h"
#include "platform/Platform.h"

namespace {

struct DesignOptions {
  SpecOptions spec;
  bool json = false;
};

// What the effect itself reported, read through its dialog and its file.
struct ModuleDesign {
  std::string status;
  std::string order;
  std::vector<SectionText> sections;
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

ModuleDesign DesignInModule(EffectHost& effect, Preset preset) {
  const auto file = std::filesystem::temp_directory_path() /
                    ("tarvex-coefficients-" + std::to_string(::getpid()) + ".txt");
  struct Remove {
    std::filesystem::path path;
    ~Remove() {
      std::error_code ec;
      std::filesystem::remove(path, ec);
    }
  } removeLater{file};

  // The load designs before it sets the path and the "save coeffs" box, so
  // the box is left unchecked and then checked as a user would: that writes
  // the current coefficients at once.
  preset.saveCoeffs = 0;
  preset.SetPath(file.string());
  LoadPreset(effect, preset);
  const HWND dialog = effect.Window();
  ShowWindow(dialog, SW_SHOW);
  SimulateClickControl(GetDlgItem(dialog, DialogControl::SaveCoeffs));
  return {DesignStatus(dialog), ControlText(dialog, DialogControl::Order), ReadCoefficientFile(file.string())};
}

// The library designs what the module designed; a disagreement means the
// module loaded is not the one the library was built with.
bool Agrees(const ModuleDesign& design, const virelance::Filter& filter) {
  return design.status == virelance::StatusText(filter.status) &&
         (filter.status != virelance::Status::Ok || design.order == std::to_string(filter.order));
}

int RunDesign(const CommonOptions& common, const DesignOptions& options) {
  const LoadedModule module(common.modulePath);
  const Preset preset = ResolvePreset(options.spec, module, common.host);
  EffectHost effect(module, common.host);
  const ModuleDesign design = DesignInModule(effect, preset);
  if (!ReportHostErrors(effect)) return 3;
  if (!options.json) {
    PrintText(design);
    return design.status == "ok" ? 0 : 4;
  }

  const virelance::Filter filter = virelance::Design(DesignSpecification(preset, common.host));
  if (!Agrees(design, filter)) {
    std::fprintf(stderr,
                 "tarvex-host: the module reports %s (order %s) but the design library %s (order %d); "
                 "is --module the module this host was built with?\n",
                 design.status.c_str(), design.order.c_str(), virelance::StatusText(filter.status), filter.order);
    return 3;
  }
  PrintJson(design, filter);
  return filter.status == virelance::Status::Ok ? 0 : 4;
}

}  // namespace

Command AddDesignCommand(CLI::App& app, CommonOptions& common) {
  auto options = std::make_shared<DesignOptions>();
  CLI::App* command = app.add_subcommand("design", "Design a filter and print its order and coefficients");
  AddCommonOptions(*command, common, RateOption::TypedRate);
  options->spec.AddTo(*command, true);
  command->add_flag("--json", options->json,
                    "Print one JSON object, every coefficient with 17 significant digits");
  return {command, [&common, options] { return RunDesign(common, *options); }};
}
