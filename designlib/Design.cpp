// The public design library over the module's own design engine: the same
// validation, routing, design routines and checks that DesignFilter runs.
#include "virelance/Design.h"

#include <array>
#include <cmath>
#include <limits>
#include <numbers>
#include <optional>

#include "design/Cascade.h"
#include "design/FilterSpec.h"
#include "design/Routing.h"
#include "design/SecondOrderSections.h"
#include "design/Validation.h"
#include "protocol/FilterCodes.h"
#include "protocol/StatusTexts.h"
#include "response/SectionResponse.h"
#include "response/SectionRoots.h"

namespace virelance {

namespace {

// The public codes are the module's own: one public name per row of the
// module's tables, in the tables' order.
constexpr std::array kPublicFamilies{Family::Butterworth, Family::ChebyshevI, Family::ChebyshevII,
                                     Family::Elliptic};
// The order must follow kAllTypes, because SameCodes compares the two row by row.
constexpr std::array kPublicTypes{ResponseType::BandPass, ResponseType::BandStop, ResponseType::HighPass,
                                  ResponseType::LowPass};
template <typename Public, size_t N, typename Entry, size_t M>
constexpr bool SameCodes(const std::array<Public, N>& names, const std::array<Entry, M>& table) {
  // Different lengths return before the loop, so the index stays inside both arrays.
  if (N != M) return false;
  for (size_t i = 0; i < N; ++i)
    if (static_cast<int32_t>(names[i]) != table[i].code) return false;
  return true;
}
static_assert(SameCodes(kPublicFamilies, kAllFamilies), "a family of the module without its public name");
static_assert(SameCodes(kPublicTypes, kAllTypes), "a response type of the module without its public name");

// An enum class can hold any integer cast into it, so the code has to be looked up before it is
// used.
bool IsKnown(Family family) { return IsKnownFamily(static_cast<int32_t>(family)); }

bool IsKnown(ResponseType type) { return IsKnownResponseType(static_cast<int32_t>(type)); }

// The order asked for is not copied: callers pass it to RunDesignRoutine on its own and read the
// resulting order back from the spec.
FilterSpec EngineSpec(const Specification& s) {
  FilterSpec spec;
  spec.fs = s.sampleRate;
  spec.family = static_cast<int32_t>(s.family);
  spec.responseType = static_cast<int32_t>(s.type);
  spec.f1 = s.f1;
  spec.f2 = s.f2;
  spec.f3 = s.f3;
  spec.f4 = s.f4;
  spec.apass = s.apass;
  spec.astop = s.astop;
  return spec;
}

Reason FromRefusal(const Refusal& r) {
  Reason out;
  out.check = RefusalCheckName(r.check);
  out.text = r.text;
  out.parameter = r.parameter;
  for (const RefusalFigure& f : r.figures) out.figures.emplace_back(f.name, f.value);
  return out;
}

// The reason a specification is not designable, or nothing.
std::optional<Refusal> InvalidReason(const Specification& s) {
  if (!IsKnown(s.family))
    return Refusal(RefusalCheck::Parameter,
                   FormatReason("family code %d is not one of %d to %d", static_cast<int>(s.family),
                                FamilyCode::First, FamilyCode::First + FamilyCode::Count - 1),
                   {}, "family");
  if (!IsKnown(s.type))
    return Refusal(RefusalCheck::Parameter,
                   FormatReason("response type code %d is not one of %d to %d", static_cast<int>(s.type),
                                ResponseCode::First, ResponseCode::First + ResponseCode::Count - 1),
                   {}, "type");
  // Reached only with a known type. RulesOf gives an unknown one no rules, so without the test
  // above such a specification would count as valid.
  return FindInvalidParameter(EngineSpec(s), static_cast<int32_t>(s.type));
}

// The same checks as InvalidReason without building its texts; the order asked for plays no part,
// so a negative one does not matter here.
bool IsDesignable(const Specification& s) {
  return IsKnown(s.family) && IsKnown(s.type) && ValidateSpec(EngineSpec(s), static_cast<int32_t>(s.type));
}

// The second-order sections as taps of the response evaluation.
std::vector<TapSection> RunningSections(const Filter& filter) {
  std::vector<TapSection> out;
  for (const auto& q : filter.secondOrderSections) {
    TapSection t;
    // The response code takes five taps a side, so the two a second-order section lacks are zero.
    // The stored layout is b0, b1, b2, a0, a1, a2.
    t.b = {q[0], q[1], q[2], 0.0, 0.0};
    t.a = {q[3], q[4], q[5], 0.0, 0.0};
    out.push_back(t);
  }
  return out;
}

// The least attenuation over the stop bands, below the pass bands' 0 dB.
double StopBandAttenuation(const Specification& s, const Filter& filter) {
  // Each stop band is sampled at 4097 evenly spaced points, both edges included, so the result is
  // the least attenuation at those points and not a proven bound between them.
  constexpr int kPoints = 4096;
  std::vector<double> stop;
  for (const ToleranceBand& band : ToleranceBands(s))
    if (band.kind == ToleranceBand::Kind::Stop)
      for (int i = 0; i <= kPoints; ++i) stop.push_back(band.low + (band.high - band.low) * i / kPoints);
  double peak = 0.0;
  for (const auto& h : FrequencyResponse(filter, stop)) peak = std::fmax(peak, std::abs(h));
  if (stop.empty()) return 0.0;
  // A peak gain of 0.001 gives 60 dB. A peak of exactly 0 has no logarithm and is reported as
  // infinite attenuation.
  return peak > 0.0 ? -20.0 * std::log10(peak) : std::numeric_limits<double>::infinity();
}

// The words that go with a refusal.

double Angle(const Filter& filter, double frequency) {
  // Radians per sample: half the sample rate gives pi, a quarter of it pi / 2.
  return 2.0 * std::numbers::pi * frequency / filter.sampleRate;
}

}  // namespace

Version LibraryVersion() {
  Version v;
  v.major = VIRELANCE_DESIGN_VERSION_MAJOR;
  v.minor = VIRELANCE_DESIGN_VERSION_MINOR;
  v.patch = VIRELANCE_DESIGN_VERSION_PATCH;
  v.abi = VIRELANCE_DESIGN_ABI_VERSION;
  return v;
}

const char* LibraryVersionText() { return VIRELANCE_DESIGN_VERSION_STRING; }

const char* StatusText(Status status) {
  switch (status) {
    case Status::Ok:
      // The leading colons reach the module's text table; without them the name would find this
      // function.
      return ::StatusText::Ok;
    case Status::InvalidParameters:
      return ::StatusText::InvalidParameters;
    case Status::Failed:
      break;
  }
  return ::StatusText::Error;
}

// An unknown type gives an empty string, since it has no rules to sum up.
std::string EdgeRules(ResponseType type) { return EdgeNeeds(static_cast<int32_t>(type)); }

std::string LevelRules() { return LevelNeeds(); }

Filter Design(const Specification& s) {
  Filter filter;
  filter.sampleRate = s.sampleRate;
  // The specification is judged before the order, so when both are wrong the reason names the
  // specification.
  if (const auto invalid = InvalidReason(s)) {
    filter.status = Status::InvalidParameters;
    filter.reason = FromRefusal(*invalid);
    return filter;
  }
  // Zero is let through to the routine; it is also the order EstimateOrder passes.
  if (s.order < 0) {
    filter.status = Status::InvalidParameters;
    filter.reason =
        FromRefusal(Refusal(RefusalCheck::Parameter, "the order asked for is negative", {}, "order"));
    return filter;
  }
  // A copy the routine can write to: the order it settles on is read from here after the run.
  FilterSpec spec = EngineSpec(s);
  Cascade cascade;
  try {
    // The routine reports failure by exception. Both handlers return before anything is copied, so
    // a refused filter carries a status and a reason but no sections.
    RunDesignRoutine(cascade, spec, spec.responseType, spec.family, s.order);
  } catch (const InvalidSpecification& invalid) {
    filter.status = Status::InvalidParameters;
    filter.reason = FromRefusal(invalid.refusal);
    return filter;
  } catch (const DesignFailure& failure) {
    filter.status = Status::Failed;
    filter.reason = FromRefusal(failure.refusal);
    return filter;
  }
  const SectionSet& set = cascade.sections;
  // lastSection is an index, so a value of 3 means four sections and 20 coefficients a side.
  const size_t count = static_cast<size_t>(set.lastSection) + 1;
  filter.sections.resize(count);
  // This s is the section index and hides the specification of the same name until the loop ends.
  for (size_t s = 0; s < count; ++s)
    for (size_t m = 0; m < 5; ++m) {
      filter.sections[s].b[m] = set.b[5 * s + m];
      filter.sections[s].a[m] = set.a[5 * s + m];
    }
  // These are the sections that the response, the group delay and the roots are computed from. A
  // Biquad carries no a0, so the 1.0 fills its place in the six-value layout.
  for (const Biquad& q : RealiseSecondOrderSections(cascade))
    filter.secondOrderSections.push_back({q.b0, q.b1, q.b2, 1.0, q.a1, q.a2});
  filter.order = spec.order;
  filter.status = Status::Ok;
  // Has to come after the second-order sections and the sample rate are set, because it evaluates
  // the finished filter.
  filter.stopBandAttenuation = StopBandAttenuation(s, filter);
  return filter;
}

// Runs the whole design with order 0 and keeps only the order, ignoring the one in the
// specification. Returns 0 when the specification is not designable.
int EstimateOrder(const Specification& s) {
  if (!IsDesignable(s)) return 0;
  FilterSpec spec = EngineSpec(s);
  Cascade cascade;
  try {
    RunDesignRoutine(cascade, spec, spec.responseType, spec.family, 0);
  } catch (const DesignFailure&) {
    // The routine stores its order before it allocates or is checked.
  }
  return spec.order;
}

std::vector<std::complex<double>> FrequencyResponse(const Filter& filter,
                                                    const std::vector<double>& frequencies) {
  const auto sections = RunningSections(filter);
  std::vector<std::complex<double>> out;
  out.reserve(frequencies.size());
  // With no sections the response is set to 0 and not to 1, the value of an empty product, so a
  // failed design does not look like a filter that passes everything.
  for (double f : frequencies)
    out.push_back(sections.empty() ? std::complex<double>{} : CascadeResponseAt(sections, Angle(filter, f)));
  return out;
}

std::vector<double> GroupDelay(const Filter& filter, const std::vector<double>& frequencies) {
  const auto sections = RunningSections(filter);
  std::vector<double> out;
  out.reserve(frequencies.size());
  for (double f : frequencies) out.push_back(CascadeGroupDelayAt(sections, Angle(filter, f)));
  return out;
}

PoleZeroSet PolesAndZeros(const Filter& filter) {
  const auto sections = RunningSections(filter);
  PoleZeroSet out;
  // A filter without sections returns the default set and never reaches the root finder.
  if (sections.empty()) return out;
  CascadeRoots roots = RootsOfCascade(sections);
  out.poles = std::move(roots.poles);
  out.zeros = std::move(roots.zeros);
  out.gain = roots.gain;
  return out;
}

std::vector<ToleranceBand> ToleranceBands(const Specification& s) {
  // The gate is the only difference from ToleranceBandsAsTyped, which also draws bands for values
  // that break the rules.
  if (!IsDesignable(s)) return {};
  return ToleranceBandsAsTyped(s);
}

std::vector<ToleranceBand> ToleranceBandsAsTyped(const Specification& s) {
  const double nyquist = s.sampleRate / 2.0;
  // All four edges must be finite, even f3 and f4 for a low-pass or high-pass, which do not use
  // them.
  for (double v : {s.f1, s.f2, s.f3, s.f4, s.apass, s.astop, nyquist})
    if (!std::isfinite(v)) return {};
  if (!(nyquist > 0.0)) return {};
  using Kind = ToleranceBand::Kind;
  // Either edge of a pair may be typed first, so each pair is sorted before use.
  const double lowPair = std::fmin(s.f1, s.f2), highPair = std::fmax(s.f1, s.f2);
  const double lowUpper = std::fmin(s.f3, s.f4), highUpper = std::fmax(s.f3, s.f4);
  std::vector<ToleranceBand> out;
  const auto band = [&](Kind kind, double low, double high) {
    // Clipping to 0 and half the rate can turn a band inside out, and the test below then drops
    // it. At a rate of 48000 a stop band from 30000 becomes 30000 to 24000 and vanishes, while a
    // band of zero width stays.
    low = std::fmax(low, 0.0);
    high = std::fmin(high, nyquist);
    // Limits are levels in dB relative to 0, hence the minus sign: an astop of 60 gives -60.
    if (high >= low) out.push_back({kind, low, high, kind == Kind::Pass ? -s.apass : -s.astop});
  };
  switch (s.type) {
    case ResponseType::LowPass:
      band(Kind::Pass, 0.0, lowPair);
      band(Kind::Stop, highPair, nyquist);
      break;
    case ResponseType::HighPass:
      band(Kind::Stop, 0.0, lowPair);
      band(Kind::Pass, highPair, nyquist);
      break;
    case ResponseType::BandPass:
      band(Kind::Stop, 0.0, lowPair);
      // For edges 1000, 1200, 3000 and 3300 the pass band is 1200 to 3000, with stop bands below
      // 1000 and above 3300. If the pairs overlap, low exceeds high and the middle band is left
      // out.
      band(Kind::Pass, highPair, lowUpper);
      band(Kind::Stop, highUpper, nyquist);
      break;
    case ResponseType::BandStop:
      band(Kind::Pass, 0.0, lowPair);
      band(Kind::Stop, highPair, lowUpper);
      band(Kind::Pass, highUpper, nyquist);
      break;
  }
  return out;
}

}  // namespace virelance
