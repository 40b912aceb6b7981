/*
 * Runs the design routine of a family on a specification and lets the result replace the cascade
 * in service only once it has passed a chain of checks. The routine works on a trial cascade; its
 * sections are then tested for finite coefficients, band mapping, pole radius, rounding noise and,
 * when no order was asked for, the typed edges. A refused design releases the caller's cascade and
 * throws DesignFailure, while edges that leave nothing to filter throw InvalidSpecification and
 * keep it. When the order is the trouble, further trial designs search for a stop level and a
 * transition width that would fit.
 */
#include "design/Routing.h"

#include <algorithm>
#include <cmath>
#include <limits>
#include <string>
#include <iterator>
#include <utility>

#include "design/BandRealisation.h"
#include "design/DesignLimits.h"
#include "design/DesignMath.h"
#include "design/DesignRoutines.h"
#include "design/RealisedEdges.h"
#include "design/RoundingNoise.h"
#include "design/SecondOrderSections.h"
#include "design/SectionFactors.h"
#include "design/Stability.h"
#include "design/Validation.h"

namespace {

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
    // The stop edges are the inner ones here: 100, 200, 300 and 400 Hz give pass 100, stop 200,
    // stopHigh 300 and passHigh 400.
    default:  // BandStop
      return {.fs = spec.fs, .pass = lowPair, .stop = highPair, .passHigh = highUpper, .stopHigh = lowUpper};
  }
}

}  // namespace

// The design side of the family table: each family code with its routine,
// defined in the family's own file.
DesignRoutineSignature DesignButterworth, DesignChebyshev1, DesignChebyshev2, DesignElliptic;

namespace {

constexpr struct {
  int32_t family;
  DesignRoutine routine;
} kFamilyRoutines[] = {
    {FamilyCode::Butterworth, DesignButterworth},
    {FamilyCode::Chebyshev1, DesignChebyshev1},
    {FamilyCode::Chebyshev2, DesignChebyshev2},
    {FamilyCode::Elliptic, DesignElliptic},
};

// A family added to the protocol's table without a routine here would design
// nothing; the build stops instead.
constexpr bool EveryFamilyHasARoutine() {
  for (const FamilyEntry& family : kAllFamilies) {
    bool found = false;
    for (const auto& entry : kFamilyRoutines) found = found || entry.family == family.code;
    if (!found) return false;
  }
  // The loop shows that no family lacks a row; equal sizes also refuse a table with more rows than
  // there are families.
  return std::size(kFamilyRoutines) == kAllFamilies.size();
}
static_assert(EveryFamilyHasARoutine());

}  // namespace

DesignRoutine FamilyRoutine(int32_t family) {
  for (const auto& entry : kFamilyRoutines)
    if (entry.family == family) return entry.routine;
  // A null routine marks an unknown family; callers test for it before they call.
  return nullptr;
}

// Returns false, with nothing touched, for an unknown family or response type. Otherwise the order
// the routine arrives at is left in spec.order, and a DesignFailure it throws passes through to
// the caller. An asked order of 0 or below goes in as 0, which leaves the order to the edges and
// levels.
bool RunRoutineUnchecked(Cascade& cascade, FilterSpec& spec, int32_t responseType, int32_t family,
                         int32_t askedOrder) {
  const DesignRoutine routine = FamilyRoutine(family);
  if (routine == nullptr || !IsKnownResponseType(responseType)) return false;
  const DesignEdges edges = SortedEdges(spec, responseType);
  const DesignLevels levels{.apass = spec.apass, .astop = spec.astop, .order = std::max(askedOrder, 0)};
  routine(cascade, spec.order, responseType, edges, levels);
  return true;
}

namespace {

// For ratios of amplitudes, not powers: 1e-5 gives -100 dB.
double Db(long double ratio) { return static_cast<double>(20 * std::log10(ratio)); }

// The order the routine estimates for a specification (designing it when
// the order is within the cap).
int32_t TrialOrder(FilterSpec spec, int32_t responseType, int32_t family) {
  // The trial cascade is thrown away; only the order counts. `spec` is a copy, so the caller's
  // order stays as it was.
  Cascade trial;
  try {
    RunRoutineUnchecked(trial, spec, responseType, family);
  } catch (const DesignFailure&) {
  }
  // Read after a failure too, since the routine may have set the order before it threw.
  return spec.order;
}

// The condition both searches of OrderRefusal bisect on. Validation comes first, so a trial value
// that breaks a rule of the type counts as not fitting. It judges the order alone: a specification
// that fits may still fail the later checks on its sections.
bool Fits(const FilterSpec& spec, int32_t responseType, int32_t family) {
  if (!ValidateSpec(spec, responseType)) return false;
  const int32_t n = TrialOrder(spec, responseType, family);
  return n >= 1 && n <= kMaxDesignOrder;
}

// The specification with each stop edge moved away from its pass edge, its
// transition `factor` times as wide (kept within 0..fs/2).
FilterSpec Widened(const FilterSpec& spec, int32_t responseType, double factor) {
  FilterSpec out = spec;
  const double nyquist = spec.fs / 2.0;
  // `stop` refers to whichever of the two edges is the stop edge, so the order in which the user
  // typed the pair survives. A low-pass with pass 1000 and stop 1200 Hz at factor 2 gets its stop
  // edge at 1400 Hz, or at fs/2 if that is lower; the pass edge never moves.
  const auto widen = [&](double& a, double& b, bool stopIsUpper) {
    double& stop = (a > b) == stopIsUpper ? a : b;
    const double pass = &stop == &a ? b : a;
    stop = std::clamp(pass + (stop - pass) * factor, 0.0, nyquist);
  };
  switch (responseType) {
    case ResponseCode::LowPass:
      widen(out.f1, out.f2, true);
      break;
    case ResponseCode::HighPass:
      widen(out.f1, out.f2, false);
      break;
    case ResponseCode::BandPass:
      widen(out.f1, out.f2, false);
      widen(out.f3, out.f4, true);
      break;
    default:
      widen(out.f1, out.f2, true);
      widen(out.f3, out.f4, false);
      break;
  }
  return out;
}

// Bisection for the boundary of a monotone condition on [good, bad].
template <typename Test>
double Boundary(double good, double bad, Test fits) {
  // `good` only ever takes values that passed, so the result fits provided the caller's `good`
  // did. It may lie above or below `bad`. Sixty halvings shrink the interval by 2^60, finer than
  // the 53 bits of a double.
  for (int i = 0; i < 60; ++i) {
    const double mid = (good + bad) / 2;
    (fits(mid) ? good : bad) = mid;
  }
  return good;
}

// Expects in spec.order the order the failed routine left there. Each search runs many trial
// designs, so this is called only once a design has failed.
Refusal OrderRefusal(const FilterSpec& spec, int32_t responseType, int32_t family) {
  Refusal r;
  r.check = RefusalCheck::Order;
  const int32_t n = spec.order;
  // The largest int32_t and anything below 1 are taken as no usable estimate; neither search is
  // tried then.
  if (n == std::numeric_limits<int32_t>::max() || n <= 0) {
    r.text =
        "the order estimate is not a finite number: the stop edges leave no transition band that double "
        "precision resolves";
    return r;
  }
  r.figures = {{"order", static_cast<double>(n)}, {"cap", static_cast<double>(kMaxDesignOrder)}};
  r.text = FormatReason("order %d needed, above the cap of %d", n, kMaxDesignOrder);
  FilterSpec lower = spec;
  // The search needs an end that fits: a stop level a hair above Apass, about the mildest demand.
  // If even that is over the cap, no Astop is suggested.
  lower.astop = spec.apass * (1 + 1e-9);
  if (Fits(lower, responseType, family)) {
    const double astop = Boundary(lower.astop, spec.astop, [&](double a) {
      FilterSpec t = spec;
      t.astop = a;
      return Fits(t, responseType, family);
    });
    r.figures.push_back({"astopThatFits", astop});
    r.text += FormatReason("; Astop of at most %.6g dB would fit", astop);
  }
  // Doubles the width until the order fits. If it stops at 8, then 4 has just failed, so the
  // boundary lies between them and the bisection starts from there. The limit of 1e12 ends the
  // loop when no width helps, after at most 40 doublings.
  double widest = 1;
  while (widest < 1e12 && !Fits(Widened(spec, responseType, widest), responseType, family)) widest *= 2;
  // Tested again because the loop may also have ended at its limit without a fit.
  if (widest > 1 && Fits(Widened(spec, responseType, widest), responseType, family)) {
    const double factor = Boundary(widest, widest / 2, [&](double t) {
      return Fits(Widened(spec, responseType, t), responseType, family);
    });
    const FilterSpec w = Widened(spec, responseType, factor);
    r.figures.push_back({"transitionFactorThatFits", factor});
    const bool band = UsesFourEdges(responseType);
    // The string of the inner FormatReason lives until the whole statement ends, so its c_str() is
    // still valid while the outer call reads it.
    r.text += FormatReason("; %s %.4g times as wide would fit (f1 %.9g, f2 %.9g%s)",
                           band ? "transitions" : "a transition", factor, w.f1, w.f2,
                           band ? FormatReason(", f3 %.9g, f4 %.9g Hz", w.f3, w.f4).c_str() : " Hz");
  }
  return r;
}

// Releases the cascade in service before it throws, so a refused design does not leave the
// previous one running. Callers rely on it not returning: the checks after a refusal assume that
// the earlier ones held.
[[noreturn]] void Refuse(Cascade& cascade, Refusal refusal) {
  ReleaseCascade(cascade);
  throw DesignFailure(std::move(refusal));
}

}  // namespace

// Order 0 means none is asked for, so the finished sections are also held to the typed edges.
bool RunDesignRoutine(Cascade& cascade, FilterSpec& spec, int32_t responseType, int32_t family) {
  return RunDesignRoutine(cascade, spec, responseType, family, 0);
}

// Returns false only for an unknown family or response type, and true once the new design is in
// `cascade`; every refusal is an exception.
bool RunDesignRoutine(Cascade& cascade, FilterSpec& spec, int32_t responseType, int32_t family,
                      int32_t askedOrder) {
  if (FamilyRoutine(family) == nullptr || !IsKnownResponseType(responseType)) return false;
  // The routine designs into a cascade of its own: a specification found to
  // leave nothing to filter keeps the cascade in service.
  Cascade trial;
  // Kept because the routine overwrites spec.order.
  const int32_t orderInService = spec.order;
  try {
    RunRoutineUnchecked(trial, spec, responseType, family, askedOrder);
  } catch (const DesignFailure& failure) {
    // A failure that names no check is taken to be about the order, and its reason is worked out
    // here from the order left in `spec`.
    Refuse(cascade, failure.refusal.check != RefusalCheck::None ? failure.refusal
                                                                : OrderRefusal(spec, responseType, family));
  }
  const DesignEdges edges = SortedEdges(spec, responseType);
  const DesignLevels levels{.apass = spec.apass, .astop = spec.astop, .order = std::max(askedOrder, 0)};
  if (trial.sections.designedOrder < 1 || trial.sections.lastSection < 0) {
    // With no sections the order is reported with its sign turned: a designedOrder of 2 and a
    // lastSection of -1 give -2.
    const int32_t estimate =
        trial.sections.lastSection < 0 ? -trial.sections.designedOrder : trial.sections.designedOrder;
    // The cascade in service stays, so `spec` must again carry the order that belongs to it.
    spec.order = orderInService;
    throw InvalidSpecification(
        {RefusalCheck::NothingToFilter,
         FormatReason("the edges leave nothing to filter: the order estimate is %d", estimate),
         {{"order", static_cast<double>(estimate)}}});
  }
  // A design that ran can still be unusable: coefficients that overflowed,
  // a band mapping folded onto z = +-1 by a pass band from 0 Hz or up to
  // fs/2, a pole on, outside or a hair inside the unit circle, rounding
  // noise above the quietest level asked for, or sections that, rounded to
  // double, leave the typed scheme. Every check judges the second-order
  // sections the audio path runs.
  const auto finite = [](double v) { return std::isfinite(v); };
  const std::vector<Biquad> biquads = RealiseSecondOrderSections(trial);
  const bool finiteTaps = std::all_of(biquads.begin(), biquads.end(), [&](const Biquad& q) {
    return finite(q.b0) && finite(q.b1) && finite(q.b2) && finite(q.a1) && finite(q.a2);
  });
  // The empty case needs its own test, since all_of is true for no elements. Finiteness is settled
  // first because the checks below compute with these coefficients.
  if (biquads.empty() || !finiteTaps ||
      !std::all_of(trial.sections.b.begin(), trial.sections.b.end(), finite) ||
      !std::all_of(trial.sections.a.begin(), trial.sections.a.end(), finite))
    Refuse(cascade, {RefusalCheck::Coefficients,
                     "the design formulas overflowed: a coefficient is not a finite number",
                     {}});
  if (UsesFourEdges(responseType)) {
    const long double alpha = WideBandAlpha(spec.fs, edges.pass, edges.passHigh);
    // Written as a negated comparison so that a NaN is refused as well; the same holds for the
    // noise test below.
    if (!(std::fabs(alpha) < 1))
      Refuse(cascade,
             {RefusalCheck::BandCentre,
              FormatReason("the pass band reaches %s: the band transformation puts every pole on z = %s",
                           alpha > 0 ? "0 Hz" : "fs/2", alpha > 0 ? "1" : "-1"),
              {{"alpha", static_cast<double>(alpha)}}});
  }
  if (!ArePolesClearOfUnitCircle(biquads)) {
    // The roots are needed only for the message, so they are found only on refusal.
    const SectionRoot outer = OutermostPole(FactorSections(biquads));
    // From radians per sample to hertz: an angle of pi/4 at fs 1000 is 125 Hz. The absolute value
    // reports either pole of a conjugate pair at the same positive frequency.
    const double hz = static_cast<double>(std::fabs(outer.angle)) * spec.fs / (2 * kPi);
    const bool outside = !(outer.gap > 0);
    Refuse(cascade,
           {RefusalCheck::PoleRadius,
            outside ? FormatReason("a pole at %.9g Hz lies on or outside the unit circle (radius 1 %+.3g)",
                                   hz, static_cast<double>(-outer.gap))
                    : FormatReason(
                          "a pole at %.9g Hz lies %.3g inside the unit circle, within the margin of %.0e "
                          "that only rounding keeps it off",
                          hz, static_cast<double>(outer.gap), static_cast<double>(kUnitCircleMargin)),
            {{"radius", static_cast<double>(outer.radius)},
             {"distanceFromCircle", static_cast<double>(outer.gap)},
             {"atHz", hz}}});
  }
  const double noise = EstimatedRoundingNoise(biquads);
  // An Astop of 60 dB allows noise up to -60 dB, while one of 140 dB allows -100 dB, not -140.
  const double allowed = AllowedRoundingNoise(spec.astop);
  if (!(noise <= allowed))
    Refuse(cascade,
           {RefusalCheck::RoundingNoise,
            FormatReason("the sections' rounding noise would be %.1f dB relative to the pass band, above "
                         "the limit of %.1f dB (the higher of -Astop and -100 dB)",
                         Db(noise), Db(allowed)),
            {{"noiseDb", Db(noise)}, {"limitDb", Db(allowed)}}});
  // A design of the order asked for is not held to the typed edges.
  const auto miss = levels.order == 0 ? FindRealisedMiss(biquads, responseType, edges, levels) : std::nullopt;
  if (miss) {
    // The sign of the limit tells the two pass limits apart: the ceiling is +0.01 dB, the floor
    // lies below 0 dB.
    const bool ceiling = miss->passRegion && miss->limitDb > 0;
    const double by = std::fabs(miss->levelDb - miss->limitDb);
    const std::string what =
        miss->passRegion ? (ceiling ? "pass band's ceiling" : "pass band's floor") : "stop level";
    const std::string where = FormatReason("at %.9g Hz (%s band %.9g-%.9g Hz)", miss->atHz,
                                           miss->passRegion ? "pass" : "stop", miss->lowHz, miss->highHz);
    // A level of minus infinity cannot be printed as a figure, so an exact zero of the response
    // gets a sentence of its own.
    Refuse(
        cascade,
        {RefusalCheck::RealisedResponse,
         std::isfinite(miss->levelDb)
             ? FormatReason("rounded to double, the sections give %.4g dB %s, %.3g dB %s the %s of %.4g dB",
                            miss->levelDb, where.c_str(), by,
                            ceiling || !miss->passRegion ? "above" : "below", what.c_str(), miss->limitDb)
             : FormatReason(
                   "rounded to double, the sections have a zero of their response %s, below the %s of "
                   "%.4g dB",
                   where.c_str(), what.c_str(), miss->limitDb),
         {{"atHz", miss->atHz}, {"levelDb", miss->levelDb}, {"limitDb", miss->limitDb}, {"missedByDb", by}}});
  }
  // The first change to the caller's cascade on the way to success; before this, only a refusal
  // touches it.
  cascade = std::move(trial);
  return true;
}
