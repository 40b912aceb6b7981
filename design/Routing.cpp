#include "design/Routing.h"

#include <algorithm>

#include "design/DesignMath.h"
#include "design/DesignRoutines.h"
#include "design/RoundingNoise.h"
#include "design/SecondOrderSections.h"
#include "design/Stability.h"

namespace {

bool IsFamily(int32_t family) { return family >= FamilyCode::Butterworth && family <= FamilyCode::Elliptic; }

// Low-pass (sigma +1) or high-pass (sigma -1) with its pass and stop edge.
void RunLowHigh(Cascade& cascade, FilterSpec& spec, int32_t family, double sigma, double fp, double fst) {
  switch (family) {
    case FamilyCode::Butterworth:
      DesignButterworthLowHigh(cascade, spec.order, sigma, spec.fs, fp, fst, spec.apass, spec.astop);
      break;
    case FamilyCode::Chebyshev1:
      DesignChebyshev1LowHigh(cascade, spec.order, sigma, spec.fs, fp, fst, spec.apass, spec.astop);
      break;
    case FamilyCode::Chebyshev2:
      DesignChebyshev2LowHigh(cascade, spec.order, sigma, spec.fs, fp, fst, spec.apass, spec.astop);
      break;
    default:
      if (sigma > 0.0)
        DesignEllipticLowPass(cascade, spec.order, spec.fs, fp, fst, spec.apass, spec.astop);
      else
        DesignEllipticHighPass(cascade, spec.order, spec.fs, fp, fst, spec.apass, spec.astop);
      break;
  }
}

struct BandArguments {
  double fpl, fph, fsl, fsh;
};

void RunBandPass(Cascade& cascade, FilterSpec& spec, int32_t family, const BandArguments& e) {
  const double fs = spec.fs, ap = spec.apass, as = spec.astop;
  switch (family) {
    case FamilyCode::Butterworth:
      DesignButterworthBand(cascade, spec.order, +1.0, fs, e.fpl, e.fph, e.fsl, e.fsh, ap, as);
      break;
    case FamilyCode::Chebyshev1:
      DesignChebyshev1BandPass(cascade, spec.order, fs, e.fpl, e.fph, e.fsl, e.fsh, ap, as);
      break;
    case FamilyCode::Chebyshev2:
      DesignChebyshev2BandPass(cascade, spec.order, fs, e.fpl, e.fph, e.fsl, e.fsh, ap, as);
      break;
    default:
      DesignEllipticBandPass(cascade, spec.order, fs, e.fpl, e.fph, e.fsl, e.fsh, ap, as);
      break;
  }
}

void RunBandStop(Cascade& cascade, FilterSpec& spec, int32_t family, const BandArguments& e) {
  const double fs = spec.fs, ap = spec.apass, as = spec.astop;
  switch (family) {
    case FamilyCode::Butterworth:
      DesignButterworthBand(cascade, spec.order, -1.0, fs, e.fpl, e.fph, e.fsl, e.fsh, ap, as);
      break;
    case FamilyCode::Chebyshev1:
      DesignChebyshev1BandStop(cascade, spec.order, fs, e.fpl, e.fph, e.fsl, e.fsh, ap, as);
      break;
    case FamilyCode::Chebyshev2:
      DesignChebyshev2BandStop(cascade, spec.order, fs, e.fpl, e.fph, e.fsl, e.fsh, ap, as);
      break;
    default:
      DesignEllipticBandStop(cascade, spec.order, fs, e.fpl, e.fph, e.fsl, e.fsh, ap, as);
      break;
  }
}

}  // namespace

bool RunDesignRoutine(Cascade& cascade, FilterSpec& spec, int32_t responseType, int32_t family) {
  if (!IsFamily(family)) return false;
  const double lowPair = std::min(spec.f1, spec.f2), highPair = std::max(spec.f1, spec.f2);
  const double lowUpper = std::min(spec.f3, spec.f4), highUpper = std::max(spec.f3, spec.f4);
  bool centreUsable = true;
  switch (responseType) {
    case ResponseCode::LowPass:
      RunLowHigh(cascade, spec, family, +1.0, lowPair, highPair);
      break;
    case ResponseCode::HighPass:
      RunLowHigh(cascade, spec, family, -1.0, highPair, lowPair);
      break;
    case ResponseCode::BandPass: {
      const BandArguments edges{highPair, lowUpper, lowPair, highUpper};
      RunBandPass(cascade, spec, family, edges);
      centreUsable = IsBandCentreUsable(BandAlpha(spec.fs, edges.fpl, edges.fph));
      break;
    }
    case ResponseCode::BandStop: {
      const BandArguments edges{lowPair, highUpper, highPair, lowUpper};
      RunBandStop(cascade, spec, family, edges);
      centreUsable = IsBandCentreUsable(BandAlpha(spec.fs, edges.fpl, edges.fph));
      break;
    }
    default:
      return false;
  }
  // A design that ran can still be unusable: coefficients that overflowed,
  // a pole on or outside the unit circle, or a band mapping folded onto
  // z = +-1 by a pass band from 0 Hz or up to fs/2. Running it would make the
  // audio path diverge.
  if (!centreUsable || !IsCascadeServiceable(cascade.sections)) {
    ReleaseCascade(cascade);
    throw DesignFailure();
  }
  // A stable design can still be one double precision cannot run: its
  // rounding noise, as the audio path runs its second-order sections, would
  // rise above the quietest level asked for (RoundingNoise.h).
  const std::vector<Biquad> biquads = RealiseSecondOrderSections(cascade);
  if (biquads.empty() || !IsQuietEnough(biquads, spec.astop)) {
    ReleaseCascade(cascade);
    throw DesignFailure();
  }
  return true;
}
