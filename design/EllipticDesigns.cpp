// Elliptic designs: one normalised prototype, with the band edges giving the
// selectivity k and the frequency scale o (the geometric mean of the
// pre-warped pass and stop edges), each prototype factor mapped into one
// digital section. The coefficients are not normalised to a0 = 1; the
// product of all factor gain corrections sits in the numerator of section 0,
// so the cascade has gain 1 (odd N) or 10^(-apass/20) (even N) at the centre
// of the pass band.
#include <cmath>
#include <cstddef>

#include "design/BandRealisation.h"
#include "design/DesignMath.h"
#include "design/DesignOrder.h"
#include "design/DesignRoutines.h"
#include "design/EllipticPrototype.h"

namespace {

struct Selectivity {
  double k;
  double o;
  double alpha;                           // band types only
  double fs = 0.0, fpl = 0.0, fph = 0.0;  // band types: the pass edges
};

// Releases the cascade, estimates and stores the order and allocates it;
// returns the prototype (sections 1..E) for a positive order. For an order
// of 0 or below the cascade is the single gain section 10^(-apass/20).
bool StartEllipticDesign(Cascade& cascade, int32_t& order, const Selectivity& sel, double apass, double astop,
                         EllipticPrototype& prototype, int32_t& n, int32_t asked) {
  const double q = EllipticNome(sel.k);
  n = asked > 0 ? asked : EllipticOrder(q, apass, astop);
  StoreOrderAndAllocate(cascade, order, n);
  if (n <= 0) {
    WriteGainSection(cascade.sections, LevelGain(apass));
    return false;
  }
  prototype = ComputeEllipticPrototype(sel.k, q, n, cascade.sections.lastSection, apass);
  return true;
}

void WriteEllipticSections(int32_t responseType, Cascade& cascade, int32_t n, const Selectivity& sel,
                           const EllipticPrototype& p, double apass) {
  SectionSet& set = cascade.sections;
  const double sigma0 = p.sigma0;
  const bool odd = HasRealPoleSection(n);
  // High-pass uses the low-pass formulas with o replaced by X = 1/o and
  // z^-1 by -z^-1.
  const double o = responseType == ResponseCode::HighPass ? 1.0 / sel.o : sel.o;
  const double alpha = sel.alpha;
  const double g0 = odd ? (responseType == ResponseCode::HighPass ? sigma0 * p.gainProduct / sel.o
                                                                  : sigma0 * p.gainProduct * sel.o)
                        : p.gainProduct * LevelGain(apass);
  const double so = sigma0 * o;
  if (!odd) {
    WriteGainSection(set, g0);
  } else {
    switch (responseType) {
      case ResponseCode::LowPass:
        WriteSection(set, 0, {g0, g0, 0, 0, 0}, {1.0 + so, so - 1.0, 0, 0, 0});
        break;
      case ResponseCode::HighPass:
        WriteSection(set, 0, {g0, -g0, 0, 0, 0}, {1.0 + so, 1.0 - so, 0, 0, 0});
        break;
      case ResponseCode::BandPass:
        WriteSection(set, 0, {g0, 0, -g0, 0, 0}, {1.0 + so, -2.0 * alpha, 1.0 - so, 0, 0});
        break;
      case ResponseCode::BandStop:
        WriteSection(set, 0, {g0, -2.0 * alpha * g0, g0, 0, 0},
                     {1.0 + so, -2.0 * alpha * so, so - 1.0, 0, 0});
        break;
    }
  }
  const double o2 = o * o;
  const double k4 = 4.0 * alpha * alpha + 2.0;
  for (int32_t i = 1; i <= set.lastSection; ++i) {
    const auto at = static_cast<size_t>(i);
    const double za = o2 * p.a0[at];   // o^2 A0_i
    const double pb1 = o * p.b1[at];   // o B1_i
    const double pb0 = o2 * p.b0[at];  // o^2 B0_i
    // (s^2 + o^2 A0_i) / (s^2 + o B1_i s + o^2 B0_i), in the band variable.
    if (UsesFourEdges(responseType)) RecordBandFactor(cascade, i, {1, za, 1, pb1, pb0});
    switch (responseType) {
      case ResponseCode::LowPass:
        WriteSection(set, i, {1.0 + za, 2.0 * (za - 1.0), 1.0 + za, 0, 0},
                     {1.0 + pb1 + pb0, 2.0 * pb0 - 2.0, 1.0 - pb1 + pb0, 0, 0});
        break;
      case ResponseCode::HighPass:
        WriteSection(set, i, {1.0 + za, 2.0 * (1.0 - za), 1.0 + za, 0, 0},
                     {1.0 + pb1 + pb0, 2.0 - 2.0 * pb0, 1.0 - pb1 + pb0, 0, 0});
        break;
      case ResponseCode::BandPass:
        WriteSection(set, i, {1.0 + za, -4.0 * alpha, k4 - 2.0 * za, -4.0 * alpha, 1.0 + za},
                     {1.0 + pb1 + pb0, -4.0 * alpha - 2.0 * alpha * pb1, k4 - 2.0 * pb0,
                      2.0 * alpha * pb1 - 4.0 * alpha, 1.0 - pb1 + pb0});
        break;
      case ResponseCode::BandStop:
        WriteSection(set, i, {1.0 + za, -4.0 * alpha * za, k4 * za - 2.0, -4.0 * alpha * za, 1.0 + za},
                     {1.0 + pb1 + pb0, -4.0 * alpha * pb0 - 2.0 * alpha * pb1, k4 * pb0 - 2.0,
                      2.0 * alpha * pb1 - 4.0 * alpha * pb0, 1.0 - pb1 + pb0});
        break;
    }
  }
}

// The selectivity of a design of the order asked for: the pass edge stays,
// the selectivity is the one that gives exactly apass and astop at that
// order, and the stop edge follows from it. (The prototype's pass edge is
// o sqrt(k), in the high-pass's mirrored variable sqrt(k) / o.)
Selectivity SelectivityForOrder(int32_t responseType, Selectivity sel, const DesignLevels& levels) {
  const double k = EllipticSelectivityForOrder(levels.order, levels.apass, levels.astop);
  sel.o *= responseType == ResponseCode::HighPass ? std::sqrt(k / sel.k) : std::sqrt(sel.k / k);
  sel.k = k;
  return sel;
}

void DesignElliptic(Cascade& cascade, int32_t& order, int32_t responseType, const Selectivity& typed,
                    const DesignLevels& levels) {
  EllipticPrototype prototype;
  int32_t n = 0;
  const Selectivity sel = levels.order > 0 ? SelectivityForOrder(responseType, typed, levels) : typed;
  if (!StartEllipticDesign(cascade, order, sel, levels.apass, levels.astop, prototype, n, levels.order))
    return;
  if (UsesFourEdges(responseType))
    BeginBandRealisation(cascade, IsBandStop(responseType), sel.fs, sel.fpl, sel.fph);
  WriteEllipticSections(responseType, cascade, n, sel, prototype, levels.apass);
}

Selectivity BandSelectivity(int32_t responseType, const DesignEdges& bandEdges) {
  const BandPrototypeEdges edges = BandEdges(responseType, bandEdges);
  return {edges.passEdge / edges.stopEdge,
          std::sqrt(edges.passEdge * edges.stopEdge),
          edges.alpha,
          bandEdges.fs,
          bandEdges.pass,
          bandEdges.passHigh};
}

// tan(pi f / fs) of the pass and the stop edge.
struct PrewarpedEdges {
  double tp, ts;
};
PrewarpedEdges Prewarped(const DesignEdges& edges) {
  return {std::tan(kPi * edges.pass / edges.fs), std::tan(kPi * edges.stop / edges.fs)};
}

}  // namespace

void DesignEllipticLowPass(Cascade& cascade, int32_t& order, int32_t, const DesignEdges& edges,
                           const DesignLevels& levels) {
  ReleaseCascade(cascade);
  const auto [tp, ts] = Prewarped(edges);
  DesignElliptic(cascade, order, ResponseCode::LowPass, {tp / ts, std::sqrt(tp * ts), 0.0}, levels);
}

void DesignEllipticHighPass(Cascade& cascade, int32_t& order, int32_t, const DesignEdges& edges,
                            const DesignLevels& levels) {
  ReleaseCascade(cascade);
  const auto [tp, ts] = Prewarped(edges);
  DesignElliptic(cascade, order, ResponseCode::HighPass, {ts / tp, std::sqrt(tp * ts), 0.0}, levels);
}

void DesignEllipticBandPass(Cascade& cascade, int32_t& order, int32_t, const DesignEdges& edges,
                            const DesignLevels& levels) {
  ReleaseCascade(cascade);
  DesignElliptic(cascade, order, ResponseCode::BandPass, BandSelectivity(ResponseCode::BandPass, edges),
                 levels);
}

void DesignEllipticBandStop(Cascade& cascade, int32_t& order, int32_t, const DesignEdges& edges,
                            const DesignLevels& levels) {
  ReleaseCascade(cascade);
  DesignElliptic(cascade, order, ResponseCode::BandStop, BandSelectivity(ResponseCode::BandStop, edges),
                 levels);
}
