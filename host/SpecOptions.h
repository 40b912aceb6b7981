#pragma once
// The filter specification on the command line, shared by the commands that
// design (preset save, design, process). Options that are not given keep the
// value of the preset they are applied to.
#include <CLI/CLI.hpp>
#include <optional>
#include <string>

#include "host/EffectHost.h"
#include "host/Preset.h"

struct SpecOptions {
  std::optional<std::string> family;
  std::optional<std::string> type;
  std::optional<double> f1, f2, f3, f4, apass, astop, rate;
  bool bypass = false;
  std::string presetFile;  // only for the commands that take --preset

  // Adds the options; `withPreset` adds --preset FILE too.
  void AddTo(CLI::App& command, bool withPreset);
  void ApplyTo(Preset& preset) const;
  // True when a preset or any specification option was given.
  bool Any() const;
};

// The settings of a fresh instance, as its own SaveSettings writes them.
Preset DefaultPreset(const LoadedModule& module, const HostOptions& host);
// The preset a command works with: --preset FILE or the defaults, with the
// spec options on top. Throws std::runtime_error with the reason on a bad file.
Preset ResolvePreset(const SpecOptions& options, const LoadedModule& module, const HostOptions& host);
// Loads a preset into an effect through its LoadSettings, as a host restores
// a project.
void LoadPreset(EffectHost& effect, const Preset& preset);
