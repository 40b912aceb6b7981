#pragma once
// The two designs the benchmarks measure, at 48000 Hz: the default
// Butterworth low-pass and the elliptic band-pass of the demo.
#include "design/FilterSpec.h"

inline FilterSpec DefaultLowPass() {
  FilterSpec spec;
  spec.fs = 48000;
  spec.responseType = ResponseCode::LowPass;
  spec.family = FamilyCode::Butterworth;
  spec.f1 = 1000;
  spec.f2 = 2000;
  spec.apass = 1;
  spec.astop = 80;
  return spec;
}

inline FilterSpec EllipticBandPass() {
  FilterSpec spec;
  spec.fs = 48000;
  spec.responseType = ResponseCode::BandPass;
  spec.family = FamilyCode::Elliptic;
  spec.f1 = 500;
  spec.f2 = 1000;
  spec.f3 = 2000;
  spec.f4 = 4000;
  spec.apass = 1;
  spec.astop = 60;
  return spec;
}
