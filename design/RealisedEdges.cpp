#include "design/RealisedEdges.h"

#include <cmath>
#include <complex>
#include <numbers>

#include "protocol/FilterCodes.h"

namespace {

using Wide = long double;

Wide LevelDb(const std::vector<Biquad>& biquads, double f, double fs) {
  const Wide angle = -2 * std::numbers::pi_v<Wide> * static_cast<Wide>(f) / static_cast<Wide>(fs);
  const std::complex<Wide> w(std::cos(angle), std::sin(angle));
  std::complex<Wide> h(1, 0);
  for (const Biquad& q : biquads)
    h *= (Wide(q.b0) + w * (Wide(q.b1) + w * Wide(q.b2))) / (Wide(1) + w * (Wide(q.a1) + w * Wide(q.a2)));
  return 20 * std::log10(std::abs(h));
}

}  // namespace

bool MeetsTypedEdges(const std::vector<Biquad>& biquads, int32_t responseType, const DesignEdges& edges,
                     const DesignLevels& levels) {
  const bool band = UsesFourEdges(responseType);
  const double passEdges[2] = {edges.pass, band ? edges.passHigh : edges.pass};
  const double stopEdges[2] = {edges.stop, band ? edges.stopHigh : edges.stop};
  for (const double f : passEdges)
    if (!(LevelDb(biquads, f, edges.fs) >= -(levels.apass + kPassEdgeToleranceDb))) return false;
  for (const double f : stopEdges)
    if (!(LevelDb(biquads, f, edges.fs) <= -(levels.astop - kStopEdgeToleranceDb))) return false;
  return true;
}
