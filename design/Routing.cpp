#include "design/Routing.h"

#include <algorithm>

#include "design/DesignMath.h"
#include "design/DesignRoutines.h"
#include "design/RealisedEdges.h"
#include "design/RoundingNoise.h"
#include "design/SecondOrderSections.h"
#include "design/Stability.h"

namespace {

bool IsFamily(int32_t code) {
  return code >= FamilyCode::First && code < FamilyCode::First + FamilyCode::Count;
}
bool IsResponseType(int32_t code) {
  return code >= ResponseCode::First && code < ResponseCode::First + ResponseCode::Count;
}

// The routine of each (family, response type), rows in family code order,
// columns in response code order.
constexpr DesignRoutine kRoutines[FamilyCode::Count][ResponseCode::Count] = {
    // BandPass                 BandStop                  HighPass                  LowPass
    {DesignButterworthBand, DesignButterworthBand, DesignButterworthLowHigh, DesignButterworthLowHigh},
    {DesignChebyshev1BandPass, DesignChebyshev1BandStop, DesignChebyshev1LowHigh, DesignChebyshev1LowHigh},
    {DesignChebyshev2BandPass, DesignChebyshev2BandStop, DesignChebyshev2LowHigh, DesignChebyshev2LowHigh},
    {DesignEllipticBandPass, DesignEllipticBandStop, DesignEllipticHighPass, DesignEllipticLowPass},
};
static_assert(FamilyCode::First == FamilyCode::Butterworth && ResponseCode::First == ResponseCode::BandPass &&
              ResponseCode::LowPass == ResponseCode::First + 3);

// The specification's edges sorted into pass and stop edges for the type:
// within each pair the user may type the edges in either order.
DesignEdges SortedEdges(const FilterSpec& spec, int32_t responseType) {
  const double lowPair = std::min(spec.f1, spec.f2), highPair = std::max(spec.f1, spec.f2);
  const double lowUpper = std::min(spec.f3, spec.f4), highUpper = std::max(spec.f3, spec.f4);
  switch (responseType) {
    case ResponseCode::LowPass:
      return {.fs = spec.fs, .pass = lowPair, .stop = highPair};
    case ResponseCode::HighPass:
      return {.fs = spec.fs, .pass = highPair, .stop = lowPair};
    case ResponseCode::BandPass:
      return {.fs = spec.fs, .pass = highPair, .stop = lowPair, .passHigh = lowUpper, .stopHigh = highUpper};
    default:  // BandStop
      return {.fs = spec.fs, .pass = lowPair, .stop = highPair, .passHigh = highUpper, .stopHigh = lowUpper};
  }
}

}  // namespace

bool RunDesignRoutine(Cascade& cascade, FilterSpec& spec, int32_t responseType, int32_t family) {
  return RunDesignRoutine(cascade, spec, responseType, family, 0);
}

bool RunDesignRoutine(Cascade& cascade, FilterSpec& spec, int32_t responseType, int32_t family,
                      int32_t askedOrder) {
  if (!IsFamily(family) || !IsResponseType(responseType)) return false;
  const DesignEdges edges = SortedEdges(spec, responseType);
  const DesignRoutine routine = kRoutines[family - FamilyCode::First][responseType - ResponseCode::First];
  const DesignLevels levels{.apass = spec.apass, .astop = spec.astop, .order = std::max(askedOrder, 0)};
  routine(cascade, spec.order, responseType, edges, levels);
  const bool centreUsable =
      !UsesFourEdges(responseType) || IsBandCentreUsable(BandAlpha(spec.fs, edges.pass, edges.passHigh));
  // A design that ran can still be unusable: coefficients that overflowed,
  // a pole on or outside the unit circle, or a band mapping folded onto
  // z = +-1 by a pass band from 0 Hz or up to fs/2. Running it would make the
  // audio path diverge.
  if (!centreUsable || !IsCascadeServiceable(cascade.sections)) {
    ReleaseCascade(cascade);
    throw DesignFailure();
  }
  // A stable design can still be one double precision cannot run: a pole
  // that only rounding keeps off the unit circle (Stability.h), rounding
  // noise that, as the audio path runs its second-order sections, would rise
  // above the quietest level asked for (RoundingNoise.h), or sections that,
  // rounded to double, miss the typed edges (RealisedEdges.h). A design of
  // order 0 is the single gain section its family defines, whatever the edges.
  const std::vector<Biquad> biquads = RealiseSecondOrderSections(cascade);
  const bool hasPoles = cascade.sections.designedOrder >= 1;
  if (biquads.empty() || !ArePolesClearOfUnitCircle(biquads) || !IsQuietEnough(biquads, spec.astop) ||
      (hasPoles && levels.order == 0 && !MeetsTypedEdges(biquads, responseType, edges, levels))) {
    ReleaseCascade(cascade);
    throw DesignFailure();
  }
  return true;
}
