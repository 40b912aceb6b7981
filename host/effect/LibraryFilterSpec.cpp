/*
 * Translates a preset into a filter library specification and designs from it, at the preset's own
 * rate choice or at one the caller gives.
 */
#include "host/effect/LibraryFilterSpec.h"

virelance::Specification LibraryFilterSpec(const Preset& preset, const HostOptions& host) {
  virelance::Specification spec;
  spec.family = static_cast<virelance::Family>(preset.family);
  spec.type = static_cast<virelance::ResponseType>(preset.responseType);
  spec.f1 = preset.f1;
  spec.f2 = preset.f2;
  spec.f3 = preset.f3;
  spec.f4 = preset.f4;
  spec.apass = preset.apass;
  spec.astop = preset.astop;
  spec.sampleRate = preset.hostRate == 0 ? preset.fs : static_cast<double>(host.rate);
  return spec;
}

virelance::Filter LibraryDesignAt(const Preset& preset, double fs) {
  // Left at its defaults: with hostRate 0 the specification takes typed.fs, so host.rate is not
  // read and an fs of 44100 gives sampleRate 44100.
  HostOptions host;
  Preset typed = preset;
  typed.hostRate = 0;
  typed.fs = fs;
  return virelance::Design(LibraryFilterSpec(typed, host));
}
