#pragma once
// The filter specification on the command line, shared by the commands that
// take one (design, process, response, preset save, screenshot, show). Options that are not given keep the
// value of the preset they are applied to.
#include <optional>
#include <string>

#include "host/effect/HostedEffect.h"
#include "host/presets/Preset.h"

// CLI11 only where options are added or parsed: every source that includes
// it constructs its validators again before main.
namespace CLI {
class App;
}  // namespace CLI

struct SpecOptions {
  std::optional<std::string> family;
  std::optional<std::string> type;
  std::optional<double> f1, f2, f3, f4, apass, astop, rate;
  bool bypass = false;
  std::string presetFile;  // only for the commands that take --preset
  // The only coefficient file the effect may write: a preset's own "save
  // coeffs" flag and path are cleared on load unless this names one.
  std::optional<std::string> coeffFile;

  // Adds the options; `withPreset` adds --preset FILE too.
  void AddTo(CLI::App& command, bool withPreset);
  void ApplyTo(Preset& preset) const;
  // True when a preset or any specification option was given.
  bool Any() const;
};

// The settings of a fresh instance, as its own SaveSettings writes them.
Preset DefaultPreset(HostedEffect& fresh);
// The preset a command works with: --preset FILE or the defaults, with the
// spec options on top. Its coefficient-file items are those of --coeff-file
// (the path made absolute, since the effect runs in a folder of its own), or
// cleared, with one note when a preset file asked for a coefficient file.
// Throws CommandFailure with the reason on a bad file.
// `fresh` is an instance nothing was loaded into yet; it supplies the
// defaults without a design of its own.
Preset ResolvePreset(const SpecOptions& options, HostedEffect& fresh);
// Loads a preset into an effect through its LoadSettings, as a host restores
// a project, inside the effect's folder; with "save coeffs" set the
// coefficient file is written once the load is done, and checked: throws
// CommandFailure(kFailure) when it cannot be written. Returns the file that
// holds the coefficients the effect wrote (the preset's path, or for a
// device or FIFO a copy in the effect's folder); empty without one.
std::string LoadPreset(HostedEffect& effect, const Preset& preset);
// Loads the command line's specification into a fresh effect, as a host
// restores a project; nothing when no option or preset was given.
void LoadCommandLineSpec(HostedEffect& fresh, const SpecOptions& options);
// The effect's design status after a load, as its dialog shows it: "ok",
// "Invalid Parameters !!" or "Error!!".
std::string DesignStatusOf(HostedEffect& effect);
// Throws CommandFailure(kDesignRefused) with a one-line reason unless the
// effect's last design succeeded. `fs` is the rate the design ran at.
void RequireDesign(HostedEffect& effect, const Preset& preset, double fs);
