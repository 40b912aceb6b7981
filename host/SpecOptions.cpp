/*
 * Turns the filter options of a command line into a Preset and hands it to an effect. AddTo binds
 * the members to CLI11 options, which fill them during the parse. ResolvePreset then takes a base,
 * from a file or from a new effect's own settings, and ApplyTo overwrites the fields that were
 * given. Settings travel as an encoded stream both ways: DefaultPreset decodes it, LoadPreset
 * encodes it.
 */
#include "host/SpecOptions.h"

#include <map>
#include <stdexcept>

namespace {

// The names must match the IsMember lists in AddTo: ApplyTo looks them up with at(), which throws
// on a missing one.
const std::map<std::string, int32_t> kFamilies = {
    {"butterworth", 12}, {"cheby1", 13}, {"cheby2", 14}, {"elliptic", 15}};
const std::map<std::string, int32_t> kTypes = {{"bandpass", 1}, {"bandstop", 2}, {"highpass", 3}, {"lowpass", 4}};

}  // namespace

// CLI11 holds references to these members until the parse, so the object must outlive it and stay
// in place.
void SpecOptions::AddTo(CLI::App& command, bool withPreset) {
  command.add_option("--family", family, "Filter family")
      ->check(CLI::IsMember({"butterworth", "cheby1", "cheby2", "elliptic"}));
  command.add_option("--type", type, "Response type")
      ->check(CLI::IsMember({"lowpass", "highpass", "bandpass", "bandstop"}));
  command.add_option("--f1", f1, "Edge frequency f1 in Hz");
  command.add_option("--f2", f2, "Edge frequency f2 in Hz");
  command.add_option("--f3", f3, "Edge frequency f3 in Hz (band types)");
  command.add_option("--f4", f4, "Edge frequency f4 in Hz (band types)");
  command.add_option("--apass", apass, "Pass-band ripple Apass in dB");
  command.add_option("--astop", astop, "Stop-band attenuation Astop in dB");
  command.add_option("--rate", rate, "Typed sampling rate in Hz (default: the host's rate)");
  command.add_flag("--bypass", bypass, "Bypass the filter");
  if (withPreset) command.add_option("--preset", presetFile, "Preset file (.vrl) to start from")->check(CLI::ExistingFile);
}

void SpecOptions::ApplyTo(Preset& p) const {
  if (family) p.family = kFamilies.at(*family);
  if (type) p.responseType = kTypes.at(*type);
  if (f1) p.f1 = *f1;
  if (f2) p.f2 = *f2;
  if (f3) p.f3 = *f3;
  if (f4) p.f4 = *f4;
  if (apass) p.apass = *apass;
  if (astop) p.astop = *astop;
  // A typed rate takes the host's place: --rate 48000 gives hostRate 0 and fs 48000.
  if (rate) {
    p.hostRate = 0;
    p.fs = *rate;
  }
  // The flag can only turn bypass on; without it, a bypass set in the preset stays.
  if (bypass) p.bypass = 1;
}

bool SpecOptions::Any() const {
  return family || type || f1 || f2 || f3 || f4 || apass || astop || rate || bypass || !presetFile.empty();
}

Preset DefaultPreset(const LoadedModule& module, const HostOptions& host) {
  EffectHost effect(module, host);
  effect.SaveSettings();
  std::string error;
  const auto preset = DecodePreset(effect.Stream(), error);
  if (!preset) throw std::runtime_error("the module's own settings do not decode: " + error);
  return *preset;
}

Preset ResolvePreset(const SpecOptions& options, const LoadedModule& module, const HostOptions& host) {
  Preset preset;
  if (!options.presetFile.empty()) {
    std::string error;
    const auto bytes = ReadFileBytes(options.presetFile, error);
    // A failed read skips the decoding, so the message keeps the read's own reason.
    const auto decoded = error.empty() ? DecodePreset(bytes, error) : std::nullopt;
    if (!decoded) throw std::runtime_error(options.presetFile + ": " + error);
    preset = *decoded;
  } else {
    preset = DefaultPreset(module, host);
  }
  options.ApplyTo(preset);
  return preset;
}

void LoadPreset(EffectHost& effect, const Preset& preset) {
  effect.SetStream(EncodePreset(preset));
  effect.LoadSettings();
}
