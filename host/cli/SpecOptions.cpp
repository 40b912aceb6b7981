#include "host/cli/SpecOptions.h"

#include <CLI/CLI.hpp>
#include <filesystem>
#include <optional>
#include <string>
#include <vector>

#include "host/effect/CoefficientDestination.h"
#include "hostkit/DialogReader.h"
#include "host/cli/Diagnostics.h"
#include "host/cli/EdgeRoles.h"
#include "host/effect/LibraryFilterSpec.h"
#include "platform/Platform.h"
#include "protocol/FilterCodes.h"
#include "protocol/StatusTexts.h"

namespace {

// The command-line names of a table's codes, in code order: "12 butterworth,
// 13 cheby1, ...".
template <typename Table>
std::string CodeList(const Table& table) {
  std::string list;
  for (const auto& e : table)
    list += (list.empty() ? "" : ", ") + std::to_string(e.code) + " " + e.commandName;
  return list;
}

// The command-line names of a table, in the order the ports name them.
template <typename Table>
std::vector<std::string> ChoiceNames(const Table& table) {
  std::vector<std::string> names;
  for (const auto& e : InPortOrder(table)) names.emplace_back(e.commandName);
  return names;
}

// The code of a name the option's check let through.
template <typename Table>
int32_t CodeOfName(const Table& table, const std::string& name) {
  const auto* entry = FindCommandName(table, name);
  if (entry == nullptr) throw CommandFailure(ExitStatus::kFailure, "no code is named " + name);
  return entry->code;
}

// A family or response-type code outside the lists selects no design
// routine: the effect keeps the cascade it had (for a fresh one, the
// default Butterworth low-pass) and reports success. A preset holding one
// is refused before anything is designed or written.
void RequireKnownCodes(const Preset& preset, const std::string& source) {
  const auto refuse = [&](const char* item, int32_t code, size_t offset, const std::string& known) {
    throw CommandFailure(ExitStatus::kDesignRefused, source + ": unknown " + item + " code " +
                                                         std::to_string(code) + " (byte " +
                                                         std::to_string(offset) + "; known: " + known +
                                                         "); nothing was designed or written");
  };
  if (!IsKnownFamily(preset.family))
    refuse("family", preset.family, SettingsOffset::Family, CodeList(kAllFamilies));
  if (!IsKnownResponseType(preset.responseType))
    refuse("response type", preset.responseType, SettingsOffset::ResponseType, CodeList(kAllTypes));
}

}  // namespace

void SpecOptions::AddTo(CLI::App& command, bool withPreset) {
  command.add_option("--family", family, "Filter family")->check(CLI::IsMember(ChoiceNames(kAllFamilies)));
  command.add_option("--type", type, "Response type")->check(CLI::IsMember(ChoiceNames(kAllTypes)));
  command.add_option("--f1", f1, "Edge frequency f1 in Hz");
  command.add_option("--f2", f2, "Edge frequency f2 in Hz");
  command.add_option("--f3", f3, "Edge frequency f3 in Hz (band types)");
  command.add_option("--f4", f4, "Edge frequency f4 in Hz (band types)");
  command.add_option("--apass", apass, "Pass-band ripple Apass in dB");
  command.add_option("--astop", astop, "Stop-band attenuation Astop in dB");
  command.add_option("--rate", rate, "Typed sampling rate in Hz (default: the host's rate)");
  command.add_flag("--bypass", bypass, "Bypass the filter");
  command
      .add_option("--coeff-file", coeffFile,
                  "Let the effect write its coefficient file to PATH (a preset's own path is never used)")
      ->type_name("PATH");
  if (withPreset)
    command.add_option("--preset", presetFile, "Preset file (.vrl) to start from")->type_name("FILE");
}

void SpecOptions::ApplyTo(Preset& p) const {
  if (family) p.family = CodeOfName(kAllFamilies, *family);
  if (type) p.responseType = CodeOfName(kAllTypes, *type);
  if (f1) p.f1 = *f1;
  if (f2) p.f2 = *f2;
  if (f3) p.f3 = *f3;
  if (f4) p.f4 = *f4;
  if (apass) p.apass = *apass;
  if (astop) p.astop = *astop;
  if (rate) {
    p.hostRate = 0;
    p.fs = *rate;
  }
  if (bypass) p.bypass = 1;
}

bool SpecOptions::Any() const {
  return family || type || f1 || f2 || f3 || f4 || apass || astop || rate || bypass || coeffFile ||
         !presetFile.empty();
}

Preset DefaultPreset(HostedEffect& fresh) {
  fresh.SaveSettings();
  std::string error;
  const auto preset = DecodePreset(fresh.Stream(), error);
  if (!preset)
    throw CommandFailure(ExitStatus::kFailure, "the module's own settings do not decode: " + error);
  return *preset;
}

Preset ResolvePreset(const SpecOptions& options, HostedEffect& fresh) {
  Preset preset;
  if (!options.presetFile.empty()) {
    std::string error;
    const auto decoded = ReadPresetFile(options.presetFile, error);
    if (!decoded) throw CommandFailure(ExitStatus::kFailure, options.presetFile + ": " + error);
    preset = *decoded;
    if (preset.saveCoeffs != 0 && !options.coeffFile)
      PrintNote(options.presetFile + " asks for its coefficient file " +
                (preset.PathText().empty() ? std::string("(no path)") : preset.PathText()) +
                "; it is not written (give --coeff-file PATH to write one)");
  } else {
    preset = DefaultPreset(fresh);
  }
  options.ApplyTo(preset);
  // Checked after the options: --family or --type replaces a bad code.
  if (!options.presetFile.empty()) RequireKnownCodes(preset, options.presetFile);
  preset = WithoutCoefficientFile(preset);
  if (options.coeffFile) {
    std::error_code ec;
    const auto path = std::filesystem::absolute(*options.coeffFile, ec);
    preset.saveCoeffs = 1;
    preset.SetPath(ec ? *options.coeffFile : path.string());
  }
  return preset;
}

std::string LoadPreset(HostedEffect& effect, const Preset& preset) {
  // The load designs before it sets the "save coeffs" box, so a coefficient
  // file asked for is written as a user would have it written: the box is
  // loaded unchecked and then checked, which writes the current design.
  Preset unchecked = preset;
  unchecked.saveCoeffs = 0;
  std::optional<CoefficientDestination> destination;
  if (preset.saveCoeffs != 0) {
    destination.emplace(preset.PathText(), effect.Folder());
    unchecked.SetPath(destination->EffectPath());
  }
  effect.InFolder([&](HostedEffect& host) {
    host.SetStream(EncodePreset(unchecked));
    host.LoadSettings();
    if (preset.saveCoeffs != 0) {
      const HWND dialog = host.Window();
      ShowWindow(dialog, SW_SHOW);
      SimulateClickControl(GetDlgItem(dialog, DialogControl::SaveCoeffs));
    }
  });
  if (!destination) return {};
  destination->Finish(DesignStatusOf(effect) == StatusText::Ok);
  return destination->EffectPath();
}

void LoadCommandLineSpec(HostedEffect& fresh, const SpecOptions& options) {
  if (options.Any()) LoadPreset(fresh, ResolvePreset(options, fresh));
}

std::string DesignStatusOf(HostedEffect& effect) { return DialogStatusText(effect.Window()); }

void RequireDesign(HostedEffect& effect, const Preset& preset, double fs) {
  const std::string status = DesignStatusOf(effect);
  if (status != StatusText::Ok)
    throw CommandFailure(ExitStatus::kDesignRefused,
                         DesignRefusal(status, preset, fs, LibraryDesignAt(preset, fs).reason.text));
}
