// Butterworth and Chebyshev band-pass and band-stop designs: the low-pass
// prototypes with the band edges mapped by the digital low-pass-to-band
// transformation, s = (1 - 2a z^-1 + z^-2) / (1 - z^-2) for band-pass and its
// reciprocal for band-stop. Each conjugate prototype pole pair becomes one
// fourth-order section, the odd real pole a second-order section 0; every
// section has a0 = 1 and unit gain at the centre of the pass band.
#include <cmath>

#include "design/DesignMath.h"
#include "design/DesignOrder.h"
#include "design/BandRealisation.h"
#include "design/DesignRoutines.h"

namespace {

// What every band prototype starts from: band-stop or band-pass, the band
// edges in prototype terms and the ripple factors of the two levels.
struct BandPrototype {
  bool bandStop;
  BandPrototypeEdges edges;
  double ep, es;
};

BandPrototype Prototype(int32_t responseType, const DesignEdges& bandEdges, const DesignLevels& levels) {
  return {IsBandStop(responseType), BandEdges(responseType, bandEdges), RippleFactor(levels.apass),
          RippleFactor(levels.astop)};
}

}  // namespace

void DesignButterworthBand(Cascade& cascade, int32_t& order, int32_t responseType,
                           const DesignEdges& bandEdges, const DesignLevels& levels) {
  ReleaseCascade(cascade);
  const auto [bandStop, edges, ep, es] = Prototype(responseType, bandEdges, levels);
  const int32_t n = ChosenOrder(levels, ButterworthOrder(ep, es, edges.passEdge, edges.stopEdge));
  StoreOrderAndAllocate(cascade, order, n);
  SectionSet& set = cascade.sections;
  if (n <= 0) {
    WriteGainSection(set, 1.0);
    return;
  }
  const double alpha = edges.alpha;
  BeginBandRealisation(cascade, bandStop, bandEdges.fs, bandEdges.pass, bandEdges.passHigh);
  // Cut-off placed so that both pass edges are exactly -apass dB; a design
  // of a given order has its -3 dB points there instead (ripple factor 1).
  const double wc = edges.passEdge * std::pow(levels.order > 0 ? 1.0 : ep, -1.0 / static_cast<double>(n));
  const double r = bandStop ? 1.0 / wc : wc;
  if (HasRealPoleSection(n)) {
    const double g = wc / (wc + 1.0);
    const SectionTaps b = bandStop ? SectionTaps{g, -2.0 * alpha * g, g, 0, 0} : SectionTaps{g, 0, -g, 0, 0};
    WriteSection(set, 0, b, {1, -2.0 * alpha / (r + 1.0), (1.0 - r) / (r + 1.0), 0, 0});
  } else {
    WriteGainSection(set, 1.0);
  }
  for (int32_t j = 1; j <= set.lastSection; ++j) {
    const double c = std::cos(PoleAngle(j, n));
    const double d = 1.0 - 2.0 * r * c + r * r;
    const double u = wc * wc / (1.0 - 2.0 * wc * c + wc * wc);
    // Prototype factor wc^2 / (s^2 - 2 wc c s + wc^2), in the band-pass or
    // the band-stop variable.
    RecordBandFactor(cascade, j, {0, wc * wc, 1, -2.0 * wc * c, wc * wc});
    const SectionTaps b =
        bandStop ? SectionTaps{u, -4.0 * alpha * u, (4.0 * alpha * alpha + 2.0) * u, -4.0 * alpha * u, u}
                 : SectionTaps{u, 0, -2.0 * u, 0, u};
    WriteSection(set, j, b,
                 {1, 4.0 * alpha * (r * c - 1.0) / d, 2.0 * (2.0 * alpha * alpha + 1.0 - r * r) / d,
                  -4.0 * alpha * (r * c + 1.0) / d, (r * r + 2.0 * r * c + 1.0) / d});
  }
}

namespace {

// Chebyshev I band design: Q = Wp sinh(asinh(1/ep) / N) is the magnitude of
// the real pole, the pole pairs have real part Q cos(theta) and squared
// magnitude M; the even-order gain 10^(-apass/20) sits in section 0.
void DesignChebyshev1Band(Cascade& cascade, int32_t& order, int32_t responseType,
                          const DesignEdges& bandEdges, const DesignLevels& levels) {
  ReleaseCascade(cascade);
  const auto [bandStop, edges, ep, es] = Prototype(responseType, bandEdges, levels);
  const int32_t n = ChosenOrder(levels, ChebyshevOrder(ep, es, edges.passEdge, edges.stopEdge));
  StoreOrderAndAllocate(cascade, order, n);
  SectionSet& set = cascade.sections;
  const double evenGain = 1.0 / std::sqrt(1.0 + ep * ep);
  if (n <= 0) {
    WriteGainSection(set, evenGain);
    return;
  }
  const double alpha = edges.alpha;
  BeginBandRealisation(cascade, bandStop, bandEdges.fs, bandEdges.pass, bandEdges.passHigh);
  const double wp = edges.passEdge;
  const double q = wp * std::sinh(AsinhByLog(1.0 / ep) / static_cast<double>(n));
  if (HasRealPoleSection(n)) {
    const double g = q / (q + 1.0);
    if (bandStop)
      WriteSection(set, 0, {g, -2.0 * alpha * g, g, 0, 0},
                   {1, -2.0 * alpha * q / (q + 1.0), (q - 1.0) / (q + 1.0), 0, 0});
    else
      WriteSection(set, 0, {g, 0, -g, 0, 0}, {1, -2.0 * alpha / (q + 1.0), (1.0 - q) / (q + 1.0), 0, 0});
  } else {
    WriteGainSection(set, evenGain);
  }
  const double k4 = 4.0 * alpha * alpha + 2.0;
  for (int32_t j = 1; j <= set.lastSection; ++j) {
    const double theta = PoleAngle(j, n);
    const double s = std::sin(theta);
    const double c = std::cos(theta);
    const double m = (wp * s) * (wp * s) + q * q;
    const double d = 1.0 - 2.0 * q * c + m;
    const double h = m / d;
    RecordBandFactor(cascade, j, {0, m, 1, -2.0 * q * c, m});  // M / (s^2 - 2 Q c s + M)
    if (bandStop)
      WriteSection(set, j, {h, h * -4.0 * alpha, h * k4, h * -4.0 * alpha, h},
                   {1, 4.0 * alpha * (q * c - m) / d, (k4 * m - 2.0) / d, -4.0 * alpha * (q * c + m) / d,
                    (m + 2.0 * q * c + 1.0) / d});
    else
      WriteSection(set, j, {h, 0, h * -2.0, 0, h},
                   {1, 4.0 * alpha * (q * c - 1.0) / d, (k4 - 2.0 * m) / d, -4.0 * alpha * (q * c + 1.0) / d,
                    (m + 2.0 * q * c + 1.0) / d});
  }
}

// Chebyshev II band design: G = sinh(asinh(es) / N) / Ws, the response at the
// nearer stop edge is exactly -astop dB. A design of a given order centres
// the band transformation on the stop edges instead of the pass edges, so
// the response is exactly -astop dB at both.
void DesignChebyshev2Band(Cascade& cascade, int32_t& order, int32_t responseType, const DesignEdges& typed,
                          const DesignLevels& levels) {
  ReleaseCascade(cascade);
  DesignEdges bandEdges = typed;
  if (levels.order > 0) {
    bandEdges.pass = typed.stop;
    bandEdges.passHigh = typed.stopHigh;
  }
  const auto [bandStop, edges, ep, es] = Prototype(responseType, bandEdges, levels);
  const int32_t n = ChosenOrder(levels, ChebyshevOrder(ep, es, edges.passEdge, edges.stopEdge));
  StoreOrderAndAllocate(cascade, order, n);
  SectionSet& set = cascade.sections;
  if (n <= 0) {
    WriteGainSection(set, 1.0);
    return;
  }
  const double alpha = edges.alpha;
  BeginBandRealisation(cascade, bandStop, bandEdges.fs, bandEdges.pass, bandEdges.passHigh);
  const double ws = edges.stopEdge;
  const double g = std::sinh(AsinhByLog(es) / static_cast<double>(n)) / ws;
  if (HasRealPoleSection(n)) {
    const double m = g + 1.0;
    if (bandStop)
      WriteSection(set, 0, {1.0 / m, -2.0 * alpha / m, 1.0 / m, 0, 0},
                   {1, -2.0 * alpha / m, (1.0 - g) / m, 0, 0});
    else
      WriteSection(set, 0, {1.0 / m, 0, -1.0 / m, 0, 0}, {1, -2.0 * alpha * g / m, (g - 1.0) / m, 0, 0});
  } else {
    WriteGainSection(set, 1.0);
  }
  const double k = 2.0 * alpha * alpha + 1.0;
  const double g2 = g * g;
  for (int32_t j = 1; j <= set.lastSection; ++j) {
    const double theta = PoleAngle(j, n);
    const double s = std::sin(theta);
    const double c = std::cos(theta);
    const double y = (s / ws) * (s / ws);
    const double d = y + g2 + 1.0 - 2.0 * g * c;
    const double outer = (y + 1.0) / d;
    const double a4 = (y + g2 + 2.0 * g * c + 1.0) / d;
    // (Y s^2 + 1) / ((Y + G^2) s^2 - 2 G c s + 1)
    RecordBandFactor(cascade, j, {y, 1, y + g2, -2.0 * g * c, 1});
    if (bandStop)
      WriteSection(set, j, {outer, -4.0 * alpha / d, 2.0 * (k - y) / d, -4.0 * alpha / d, outer},
                   {1, -4.0 * alpha * (1.0 - g * c) / d, 2.0 * (k - g2 - y) / d,
                    -4.0 * alpha * (g * c + 1.0) / d, a4});
    else
      WriteSection(set, j,
                   {outer, -4.0 * alpha * y / d, 2.0 * (k * y - 1.0) / d, -4.0 * alpha * y / d, outer},
                   {1, 4.0 * alpha * (g * c - g2 - y) / d, 2.0 * (k * (y + g2) - 1.0) / d,
                    -4.0 * alpha * (y + g2 + g * c) / d, a4});
  }
}

}  // namespace

void DesignChebyshev1BandPass(Cascade& cascade, int32_t& order, int32_t, const DesignEdges& edges,
                              const DesignLevels& levels) {
  DesignChebyshev1Band(cascade, order, ResponseCode::BandPass, edges, levels);
}

void DesignChebyshev1BandStop(Cascade& cascade, int32_t& order, int32_t, const DesignEdges& edges,
                              const DesignLevels& levels) {
  DesignChebyshev1Band(cascade, order, ResponseCode::BandStop, edges, levels);
}

void DesignChebyshev2BandPass(Cascade& cascade, int32_t& order, int32_t, const DesignEdges& edges,
                              const DesignLevels& levels) {
  DesignChebyshev2Band(cascade, order, ResponseCode::BandPass, edges, levels);
}

void DesignChebyshev2BandStop(Cascade& cascade, int32_t& order, int32_t, const DesignEdges& edges,
                              const DesignLevels& levels) {
  DesignChebyshev2Band(cascade, order, ResponseCode::BandStop, edges, levels);
}
