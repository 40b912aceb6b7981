#pragma once
// Virelance design library: the filter design engine of the Virelance effect
// module, for programs of their own.
//
//   virelance::Specification spec;               // Butterworth low-pass by default
//   spec.family = virelance::Family::Elliptic;
//   spec.f1 = 1000; spec.f2 = 1200; spec.sampleRate = 48000;
//   const virelance::Filter filter = virelance::Design(spec);
//   if (filter.status == virelance::Status::Ok)
//     for (const auto& s : filter.secondOrderSections) { /* b0 b1 b2 a0 a1 a2 */ }
//
// A design runs exactly the routines, order estimate and checks the module
// runs when its dialog designs, so a Filter holds the same coefficients the
// module writes to its coefficient file (there in six digits, here in full)
// and the second-order sections its audio path runs. Nothing here keeps state between
// calls; every function may be called from any thread. The only exception
// that can leave a function is std::bad_alloc.
#include <virelance/DesignVersion.h>

#include <array>
#include <complex>
#include <string>
#include <utility>
#include <vector>

// Marks each function the library exports: it is built with every other
// name hidden, so a public declaration without the mark is not exported.
#if defined(VIRELANCE_DESIGN_BUILDING)
#define VIRELANCE_DESIGN_API __attribute__((visibility("default")))
#else
#define VIRELANCE_DESIGN_API
#endif

namespace virelance {

// The version of the library the program runs with (which may be newer than
// the header it was built with, within one ABI version).
struct Version {
  int major = 0;
  int minor = 0;
  int patch = 0;
  int abi = 0;  // VIRELANCE_DESIGN_ABI_VERSION: the N of libvirelance-design.so.N
};
VIRELANCE_DESIGN_API Version LibraryVersion();
// "major.minor.patch".
VIRELANCE_DESIGN_API const char* LibraryVersionText();

// Codes as the module's settings stream stores them.
enum class Family : int { Butterworth = 12, ChebyshevI = 13, ChebyshevII = 14, Elliptic = 15 };
enum class ResponseType : int { BandPass = 1, BandStop = 2, HighPass = 3, LowPass = 4 };

// What the filter must meet. Frequencies in Hz, levels in dB.
//  - LowPass, HighPass: f1 and f2 are the two edges, in either order (the
//    pass edge is the lower one for a low-pass, the upper for a high-pass).
//  - BandPass: f1, f2 the lower stop and pass edge, f3, f4 the upper pass
//    and stop edge (each pair in either order).
//  - BandStop: f1, f2 the lower pass and stop edge, f3, f4 the upper stop
//    and pass edge (each pair in either order).
// apass is the largest attenuation allowed in the pass band, astop the least
// attenuation required in the stop band.
struct Specification {
  Family family = Family::Butterworth;
  ResponseType type = ResponseType::LowPass;
  double f1 = 1000.0;
  double f2 = 2000.0;
  double f3 = 0.0;
  double f4 = 0.0;
  double apass = 1.0;
  double astop = 80.0;
  double sampleRate = 48000.0;
  // 0: the smallest order that meets the specification, as the module
  // designs. N >= 1: the family's filter of order N, as scipy.signal's
  // butter, cheby1, cheby2 and ellip(N, ...) define it: Butterworth with its
  // -3 dB points at the pass edges; Chebyshev I with ripple apass up to the
  // pass edges; Chebyshev II with attenuation astop from the stop edges;
  // elliptic with exactly apass and astop, the pass edges where given and
  // the stop edges where that order puts them. Such a design is not held to
  // the other edges: Filter::stopBandAttenuation says what it reaches there.
  int order = 0;
};

enum class Status {
  Ok,
  InvalidParameters,  // the specification fails a check (edges, levels, rate); nothing designed
  Failed,             // a design ran but gave no usable filter (order too high, unstable)
};

// The module's status text: "ok", "Invalid Parameters !!" or "Error!!".
VIRELANCE_DESIGN_API const char* StatusText(Status status);

// The rules Design checks before it designs (a broken one gives
// InvalidParameters and a reason naming it), as the module's help writes
// them: those of the edges of `type` beside "every edge at most sampleRate
// / 2", e.g. "all four > 0, f1 != f2, f3 != f4, f1 and f2 below f3 and f4"
// (empty for an unknown type), and those of the levels and the rate every
// type has, "Apass > 0, Astop > Apass and fs > 0".
VIRELANCE_DESIGN_API std::string EdgeRules(ResponseType type);
VIRELANCE_DESIGN_API std::string LevelRules();

// One section in the module's own form: b0..b4 over a0..a4, a polynomial in
// z^-1 each. a0 is not always 1 (the elliptic designs leave it unnormalised).
// Section 0 carries the odd-order remainder or, for an even order, the gain.
struct FourthOrderSection {
  std::array<double, 5> b{};
  std::array<double, 5> a{};
};

// One second-order section as b0, b1, b2, a0, a1, a2 with a0 = 1: the row
// layout of scipy.signal.sosfilt and of most biquad cascades.
using SecondOrderSection = std::array<double, 6>;

// Why a specification was not designed: the check that refused it and one
// line saying so with its numbers, e.g. "order 1412 needed, above the cap of
// 1000; Astop of at most 56.6 dB would fit; ...". `check` is one of
// "parameter" (a broken rule; `parameter` names it, e.g. "f4"),
// "nothing-to-filter" (an edge at 0 Hz or fs/2 that gives order 0), "order",
// "coefficients", "band-centre", "pole-radius", "rounding-noise" and
// "realised-response" (the sections, rounded to double, leave the
// tolerance scheme); `figures` holds its numbers by name. Empty when the
// status is Ok.
struct Reason {
  std::string check;
  std::string text;
  std::string parameter;
  std::vector<std::pair<std::string, double>> figures;
};

struct Filter {
  Status status = Status::Failed;
  int order = 0;            // the designed order, as the dialog shows it
  double sampleRate = 0.0;  // Hz, from the specification
  // The designed cascade, applied in order: what the coefficient file holds.
  std::vector<FourthOrderSection> sections;
  // The cascade the module's audio path runs: the same filter as
  // second-order sections applied in order, the fourth-order band sections
  // factored at design time in extended precision. Empty unless status is Ok.
  std::vector<SecondOrderSection> secondOrderSections;
  // The least attenuation, in dB below 0 dB (every design's pass-band
  // level), over the specification's stop bands (ToleranceBands), measured
  // at their edges and on 4096 points across each; 0 unless status is Ok.
  double stopBandAttenuation = 0.0;
  // Why the design was refused; empty when status is Ok.
  Reason reason;
};

// Designs the smallest filter of the specification's family and type that
// meets it, or the one of the order it asks for. On InvalidParameters and
// Failed the filter has no sections and order 0.
VIRELANCE_DESIGN_API Filter Design(const Specification& spec);

// The smallest order of the specification's family that meets it (what
// Design gives as order for spec.order = 0), also where the design itself
// then fails (an order above the supported maximum, or one double
// precision cannot run); 0 for a specification that fails the checks.
// spec.order is ignored.
VIRELANCE_DESIGN_API int EstimateOrder(const Specification& spec);

// The response of the cascade the audio path runs (secondOrderSections), at
// each frequency in Hz (any grid, any order; 0 and sampleRate / 2 included).
// A filter without sections responds with 0.
VIRELANCE_DESIGN_API std::vector<std::complex<double>> FrequencyResponse(
    const Filter& filter, const std::vector<double>& frequencies);

// The group delay of that cascade in samples, -d(phase)/d(omega), at each
// frequency in Hz. At an exact zero of the response it is not defined and
// given as 0.
VIRELANCE_DESIGN_API std::vector<double> GroupDelay(const Filter& filter,
                                                    const std::vector<double>& frequencies);

// Poles and zeros in the z-plane of the cascade the audio path runs, each
// listed as often as it occurs, and the overall gain k in
// H(z) = k * prod(1 - zero / z) / prod(1 - pole / z).
struct PoleZeroSet {
  std::vector<std::complex<double>> poles;
  std::vector<std::complex<double>> zeros;
  double gain = 0.0;
};
VIRELANCE_DESIGN_API PoleZeroSet PolesAndZeros(const Filter& filter);

// The specification's tolerance scheme, as the design reads the edges: pass
// bands, where the response must stay within [-apass, 0] dB, and stop bands,
// where it must stay at or below -astop dB. A band runs from `low` to `high`
// Hz; bands that reach 0 Hz or sampleRate / 2 have low = 0 or high =
// sampleRate / 2. Empty for a specification that fails the checks.
struct ToleranceBand {
  enum class Kind { Pass, Stop };
  Kind kind = Kind::Pass;
  double low = 0.0;
  double high = 0.0;
  double limitDb = 0.0;  // -apass for a pass band, -astop for a stop band
};
VIRELANCE_DESIGN_API std::vector<ToleranceBand> ToleranceBands(const Specification& spec);

// The bands the edges describe as typed, also for a specification that fails
// the checks (to show why it does): clipped to 0 .. sampleRate / 2, a band
// whose edges cross (or lie beyond sampleRate / 2) dropped, neighbouring
// bands overlapping where the edges of two pairs cross.
// Empty only for an unknown type or a rate or an edge that is not finite.
VIRELANCE_DESIGN_API std::vector<ToleranceBand> ToleranceBandsAsTyped(const Specification& spec);

}  // namespace virelance
