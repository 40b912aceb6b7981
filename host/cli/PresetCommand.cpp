// tarvex-host preset save|show: the effect's settings stream as a file
// (export-lv2, in its own file, turns one into an LV2 preset).
#include <CLI/CLI.hpp>
#include <cstdio>
#include <memory>

#include "host/cli/Commands.h"
#include "host/cli/Diagnostics.h"
#include "host/cli/Interrupt.h"
#include "host/batch/OutputFile.h"
#include "host/cli/SpecOptions.h"

namespace {

struct PresetOptions {
  std::string file;
  bool force = false;
  SpecOptions spec;
};

int RunSave(const CommonOptions& common, const PresetOptions& options) {
  const PolledInterrupts polled;  // unwinds on a signal, removing what it made
  const ModuleLibrary module(common.modulePath);
  RequireLoaded(module);
  HostedEffect effect(module, common.host);
  const Preset preset = ResolvePreset(options.spec, effect);
  // The effect itself writes the file's bytes: load the specification into
  // an instance (without a coefficient file: saving writes only the
  // preset), refuse it unless it designs, then ask the instance to save.
  LoadPreset(effect, WithoutCoefficientFile(preset));
  if (!options.force) RequireDesign(effect, preset, preset.hostRate == 0 ? preset.fs : common.host.rate);
  effect.SaveSettings();
  std::string error;
  auto saved = DecodePreset(effect.Stream(), error);
  if (!saved)
    throw CommandFailure(ExitStatus::kFailure, "the effect saved settings that do not decode: " + error);
  // The coefficient file is the one --coeff-file named, or none: the
  // effect's own path would name the folder it ran in.
  saved->saveCoeffs = preset.saveCoeffs;
  saved->SetPath(preset.PathText());
  const auto bytes = EncodePreset(*saved);
  WriteWholeFile(options.file, bytes);
  std::printf("%s: %zu bytes\n", options.file.c_str(), bytes.size());
  return ReportHostErrors(effect) ? ExitStatus::kOk : ExitStatus::kHostProtocol;
}

int RunShow(const PresetOptions& options) {
  std::string error;
  const auto preset = ReadPresetFile(options.file, error);
  if (!preset) throw CommandFailure(ExitStatus::kFailure, options.file + ": " + error);
  const Preset& p = *preset;
  std::printf("file             %s (%zu bytes)\n", options.file.c_str(), EncodePreset(p).size());
  std::printf("bypass           %d\n", p.bypass);
  std::printf("f1               %g Hz\n", p.f1);
  std::printf("f2               %g Hz\n", p.f2);
  std::printf("f3               %g Hz\n", p.f3);
  std::printf("f4               %g Hz\n", p.f4);
  std::printf("apass            %g dB\n", p.apass);
  std::printf("astop            %g dB\n", p.astop);
  std::printf("family           %d (%s)\n", p.family, FamilyName(p.family));
  std::printf("responseType     %d (%s)\n", p.responseType, ResponseTypeName(p.responseType));
  std::printf("host word        %d\n", p.hostWord);
  std::printf("gang12           %d\n", p.gang12);
  std::printf("gang34           %d\n", p.gang34);
  std::printf("viewExpanded     %d\n", p.viewExpanded);
  std::printf("orderSetting     %d\n", p.orderSetting);
  std::printf("host rate        %d%s\n", p.hostRate, p.hostRate ? " (the host's rate)" : " (typed)");
  if (p.hostRate == 0) std::printf("fs               %g Hz\n", p.fs);
  std::printf("save coeffs      %d\n", p.saveCoeffs);
  std::printf("path length      %d\n", p.pathLength);
  std::printf("path             %s\n", p.PathText().c_str());
  return ExitStatus::kOk;
}

}  // namespace

Command AddPresetCommand(CLI::App& app, CommonOptions& common) {
  auto options = std::make_shared<PresetOptions>();
  CLI::App* command =
      app.add_subcommand(kPresetCommand, "Save, show or export a preset file (the effect's settings, .vrl)");
  command->require_subcommand(1);
  CLI::App* save = command->add_subcommand("save", "Save a specification as a preset file");
  AddCommonOptions(*save, common, RateOption::TypedRate);
  save->add_option("FILE", options->file, "Preset file to write")->required();
  options->spec.AddTo(*save, true);
  save->add_flag("--force", options->force, "Save a specification that does not design (invalid or failed)");
  CLI::App* show = command->add_subcommand("show", "Print a preset file's items by name");
  show->add_option("FILE", options->file, "Preset file to read")->required();
  const Command exportLv2 = AddPresetExportCommand(*command);
  return {command, [&common, options, save, exportLv2] {
            if (exportLv2.app->parsed()) return exportLv2.run();
            return save->parsed() ? RunSave(common, *options) : RunShow(*options);
          }};
}
