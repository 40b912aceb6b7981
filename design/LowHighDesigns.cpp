// Butterworth and Chebyshev low-pass and high-pass designs: the analog
// prototype factors mapped one by one with the pre-warped bilinear transform
// s = (1 - z^-1) / (1 + z^-1). The response type's sign sigma (-1 for
// high-pass) inverts the pre-warped frequencies and negates b1 and a1, which
// turns each low-pass design into its mirrored high-pass design.
#include <cmath>

#include "design/DesignMath.h"
#include "design/DesignOrder.h"
#include "design/DesignRoutines.h"

namespace {

// What every low-pass or high-pass prototype starts from: the sign, the
// pre-warped pass and stop edges and the ripple factors of the two levels.
struct LowHighPrototype {
  double sigma, wp, ws, ep, es;
};

LowHighPrototype Prototype(int32_t responseType, const DesignEdges& edges, const DesignLevels& levels) {
  const double sigma = ResponseSign(responseType);
  return {sigma, PrewarpedFrequency(sigma, edges.pass, edges.fs),
          PrewarpedFrequency(sigma, edges.stop, edges.fs), RippleFactor(levels.apass),
          RippleFactor(levels.astop)};
}

}  // namespace

void DesignButterworthLowHigh(Cascade& cascade, int32_t& order, int32_t responseType,
                              const DesignEdges& edges, const DesignLevels& levels) {
  ReleaseCascade(cascade);
  const auto [sigma, wp, ws, ep, es] = Prototype(responseType, edges, levels);
  const int32_t n = ChosenOrder(levels, ButterworthOrder(ep, es, wp, ws));
  StoreOrderAndAllocate(cascade, order, n);
  SectionSet& set = cascade.sections;
  if (n <= 0) {
    WriteGainSection(set, 1.0);
    return;
  }
  // Cut-off placed so that the pass edge is exactly -apass dB; a design of
  // a given order has its -3 dB point there instead (ripple factor 1).
  const double f = wp * std::pow(levels.order > 0 ? 1.0 : ep, -1.0 / static_cast<double>(n));
  if (HasRealPoleSection(n)) {
    const double g = f / (f + 1.0);
    WriteSection(set, 0, {g, sigma * g, 0, 0, 0}, {1, sigma * (2.0 * g - 1.0), 0, 0, 0});
  } else {
    WriteGainSection(set, 1.0);
  }
  for (int32_t j = 1; j <= set.lastSection; ++j) {
    const double c = std::cos(PoleAngle(j, n));
    const double o = 1.0 - 2.0 * f * c + f * f;
    const double f2 = f * f;
    WriteSection(set, j, {f2 / o, sigma * 2.0 * f2 / o, f2 / o, 0, 0},
                 {1, sigma * 2.0 * (f2 - 1.0) / o, (1.0 + 2.0 * f * c + f2) / o, 0, 0});
  }
}

void DesignChebyshev1LowHigh(Cascade& cascade, int32_t& order, int32_t responseType, const DesignEdges& edges,
                             const DesignLevels& levels) {
  ReleaseCascade(cascade);
  const auto [sigma, wp, ws, ep, es] = Prototype(responseType, edges, levels);
  const int32_t n = ChosenOrder(levels, ChebyshevOrder(ep, es, wp, ws));
  StoreOrderAndAllocate(cascade, order, n);
  SectionSet& set = cascade.sections;
  // The even-order gain is the pass-band ripple floor 10^(-apass/20).
  const double evenGain = 1.0 / std::sqrt(1.0 + ep * ep);
  if (n <= 0) {
    WriteGainSection(set, evenGain);
    return;
  }
  const double phi = AsinhByLog(1.0 / ep) / static_cast<double>(n);
  const double l = wp * std::sinh(phi);  // magnitude of the real pole
  if (HasRealPoleSection(n)) {
    const double g = l / (l + 1.0);
    WriteSection(set, 0, {g, sigma * g, 0, 0, 0}, {1, sigma * (2.0 * g - 1.0), 0, 0, 0});
  } else {
    WriteGainSection(set, evenGain);
  }
  for (int32_t j = 1; j <= set.lastSection; ++j) {
    const double theta = PoleAngle(j, n);
    const double s = std::sin(theta);
    const double c = std::cos(theta);
    const double m = l * l + (wp * s) * (wp * s);  // squared pole magnitude
    const double x = 1.0 - 2.0 * l * c + m;
    WriteSection(set, j, {m / x, sigma * 2.0 * m / x, m / x, 0, 0},
                 {1, sigma * 2.0 * (m - 1.0) / x, (1.0 + 2.0 * l * c + m) / x, 0, 0});
  }
}

void DesignChebyshev2LowHigh(Cascade& cascade, int32_t& order, int32_t responseType, const DesignEdges& edges,
                             const DesignLevels& levels) {
  ReleaseCascade(cascade);
  const auto [sigma, wp, ws, ep, es] = Prototype(responseType, edges, levels);
  const int32_t n = ChosenOrder(levels, ChebyshevOrder(ep, es, wp, ws));
  StoreOrderAndAllocate(cascade, order, n);
  SectionSet& set = cascade.sections;
  if (n <= 0) {
    WriteGainSection(set, 1.0);
    return;
  }
  const double g = std::sinh(AsinhByLog(es) / static_cast<double>(n)) / ws;
  if (HasRealPoleSection(n)) {
    const double i = 1.0 / (g + 1.0);
    WriteSection(set, 0, {i, sigma * i, 0, 0, 0}, {1, sigma * (2.0 * i - 1.0), 0, 0, 0});
  } else {
    WriteGainSection(set, 1.0);
  }
  for (int32_t j = 1; j <= set.lastSection; ++j) {
    const double theta = PoleAngle(j, n);
    const double s = std::sin(theta);
    const double c = std::cos(theta);
    const double m = (s / ws) * (s / ws);
    const double p = m + g * g + 1.0 - 2.0 * g * c;
    WriteSection(set, j, {(m + 1.0) / p, sigma * 2.0 * (1.0 - m) / p, (m + 1.0) / p, 0, 0},
                 {1, sigma * 2.0 * (1.0 - g * g - m) / p, (m + g * g + 2.0 * g * c + 1.0) / p, 0, 0});
  }
}
