#include "design/Validation.h"

#include <initializer_list>

namespace {

// Each predicate is true only for numbers that meet it, so NaN fails.
bool Positive(double x) { return x > 0.0; }
bool NonNegative(double x) { return x >= 0.0; }
bool AtMost(double x, double limit) { return x <= limit; }
bool Distinct(double x, double y) { return x < y || x > y; }

// Checks shared by every response type: the levels, their ratio and fs.
bool LevelsAndRateValid(const FilterSpec& spec) {
  bool valid = true;
  if (!Positive(spec.apass)) valid = false;
  if (!Positive(spec.astop)) valid = false;
  if (!(spec.astop / spec.apass > 1.0)) valid = false;
  if (!Positive(spec.fs)) valid = false;
  return valid;
}

bool LowHighValid(const FilterSpec& spec) {
  const double nyquist = spec.fs / 2.0;
  bool valid = LevelsAndRateValid(spec);
  if (!NonNegative(spec.f1)) valid = false;
  if (!Positive(spec.f2)) valid = false;
  if (!AtMost(spec.f1, nyquist) || !AtMost(spec.f2, nyquist)) valid = false;
  if (!Distinct(spec.f1, spec.f2)) valid = false;
  return valid;
}

// Band types: f1 and f3 may be 0 Hz for band-stop only. f4 is not compared
// with f1 or f2.
bool BandValid(const FilterSpec& spec, bool bandStop) {
  const double nyquist = spec.fs / 2.0;
  bool valid = LevelsAndRateValid(spec);
  const auto lowerEdgeOk = [bandStop](double f) { return bandStop ? NonNegative(f) : Positive(f); };
  if (!lowerEdgeOk(spec.f1)) valid = false;
  if (!Positive(spec.f2)) valid = false;
  if (!lowerEdgeOk(spec.f3)) valid = false;
  if (!Positive(spec.f4)) valid = false;
  for (const double f : {spec.f1, spec.f2, spec.f3, spec.f4})
    if (!AtMost(f, nyquist)) valid = false;
  if (!Distinct(spec.f1, spec.f2) || !Distinct(spec.f3, spec.f4)) valid = false;
  if (!(spec.f1 < spec.f3) || !(spec.f2 < spec.f3)) valid = false;
  return valid;
}

}  // namespace

bool ValidateSpec(const FilterSpec& spec, int32_t responseType) {
  switch (responseType) {
    case ResponseCode::LowPass:
    case ResponseCode::HighPass:
      return LowHighValid(spec);
    case ResponseCode::BandPass:
      return BandValid(spec, false);
    case ResponseCode::BandStop:
      return BandValid(spec, true);
    default:
      return true;
  }
}
