#include "design/RealisedEdges.h"

#include <algorithm>
#include <cmath>
#include <cstddef>
#include <numbers>

#include "protocol/FilterCodes.h"
#include "design/SectionFactors.h"

namespace {

constexpr int kEvenSteps = 2048;
// Extremes among the samples refined by a golden-section search.
constexpr size_t kRefined = 6;

struct Region {
  bool pass;
  double lo, hi;  // Hz
};

// The typed regions of the sorted edges.
std::vector<Region> Regions(int32_t responseType, const DesignEdges& e) {
  const double ny = e.fs / 2.0;
  switch (responseType) {
    case ResponseCode::LowPass:
      return {{true, 0.0, e.pass}, {false, e.stop, ny}};
    case ResponseCode::HighPass:
      return {{false, 0.0, e.stop}, {true, e.pass, ny}};
    case ResponseCode::BandPass:
      return {{false, 0.0, e.stop}, {true, e.pass, e.passHigh}, {false, e.stopHigh, ny}};
    default:  // BandStop
      return {{true, 0.0, e.pass}, {false, e.stop, e.stopHigh}, {true, e.passHigh, ny}};
  }
}

using Level = std::pair<long double, long double>;  // (angle, level dB)

// The largest (or, negated, the smallest) level on [a, b] near a sample.
Level Refine(const std::vector<FactoredSection>& f, long double a, long double b, bool highest) {
  const long double sign = highest ? 1 : -1;
  const auto value = [&](long double w) { return sign * CascadeLevelDb(f, w); };
  const long double g = (std::sqrt(5.0L) - 1) / 2;
  long double x1 = b - g * (b - a), x2 = a + g * (b - a);
  long double v1 = value(x1), v2 = value(x2);
  for (int i = 0; i < 80 && x2 - x1 > 0; ++i) {
    if (v1 > v2) {
      b = x2;
      x2 = x1;
      v2 = v1;
      x1 = b - g * (b - a);
      v1 = value(x1);
    } else {
      a = x1;
      x1 = x2;
      v1 = v2;
      x2 = a + g * (b - a);
      v2 = value(x2);
    }
  }
  return v1 > v2 ? Level{x1, sign * v1} : Level{x2, sign * v2};
}

// The extreme level of a region: the best samples, each refined between
// its neighbours.
Level Extreme(const std::vector<FactoredSection>& f, const std::vector<long double>& grid,
              const std::vector<long double>& level, bool highest) {
  std::vector<size_t> order(grid.size());
  for (size_t i = 0; i < order.size(); ++i) order[i] = i;
  const auto better = [&](long double x, long double y) { return highest ? x > y : x < y; };
  const size_t keep = std::min(kRefined, order.size());
  std::partial_sort(order.begin(), order.begin() + static_cast<std::ptrdiff_t>(keep), order.end(),
                    [&](size_t a, size_t b) { return better(level[a], level[b]); });
  Level best{grid[order[0]], level[order[0]]};
  for (size_t k = 0; k < keep; ++k) {
    const size_t i = order[k];
    if (i == 0 || i + 1 == grid.size()) continue;
    const Level refined = Refine(f, grid[i - 1], grid[i + 1], highest);
    if (better(refined.second, best.second)) best = refined;
  }
  return best;
}

}  // namespace

std::optional<RealisedMiss> FindRealisedMiss(const std::vector<Biquad>& biquads, int32_t responseType,
                                             const DesignEdges& edges, const DesignLevels& levels) {
  const std::vector<FactoredSection> f = FactorSections(biquads);
  const long double toAngle = 2 * std::numbers::pi_v<long double> / static_cast<long double>(edges.fs);
  std::optional<RealisedMiss> worst;
  double worstExcess = 0;
  for (const Region& r : Regions(responseType, edges)) {
    const long double lo = r.lo * toAngle, hi = r.hi * toAngle;
    std::vector<long double> grid = FeatureGrid(f, lo, hi, kEvenSteps);
    // Ladders towards both ends: a region's level changes fastest at its
    // edges.
    const long double span = hi - lo;
    for (int k = 2; k <= 36; ++k) {
      const long double d = span * std::pow(10.0L, -0.5L * k);
      grid.push_back(lo + d);
      grid.push_back(hi - d);
    }
    std::sort(grid.begin(), grid.end());
    grid.erase(std::unique(grid.begin(), grid.end()), grid.end());
    std::vector<long double> level(grid.size());
    for (size_t i = 0; i < grid.size(); ++i) {
      level[i] = CascadeLevelDb(f, grid[i]);
      if (!(level[i] == level[i]))
        return RealisedMiss{r.pass, r.lo,
                            r.hi,   static_cast<double>(grid[i] / toAngle),
                            NAN,    r.pass ? kPassEdgeToleranceDb : -(levels.astop - kStopEdgeToleranceDb)};
    }
    const auto note = [&](const Level& at, double limit, bool above) {
      const double excess = static_cast<double>(above ? at.second - limit : limit - at.second);
      if (excess > worstExcess || !(excess == excess)) {
        worstExcess = excess == excess ? excess : 1e300;
        worst = RealisedMiss{
            r.pass, r.lo, r.hi, static_cast<double>(at.first / toAngle), static_cast<double>(at.second),
            limit};
      }
    };
    if (r.pass) {
      note(Extreme(f, grid, level, true), kPassEdgeToleranceDb, true);
      note(Extreme(f, grid, level, false), -(levels.apass + kPassEdgeToleranceDb), false);
    } else {
      note(Extreme(f, grid, level, true), -(levels.astop - kStopEdgeToleranceDb), true);
    }
  }
  return worst;
}

bool MeetsTypedEdges(const std::vector<Biquad>& biquads, int32_t responseType, const DesignEdges& edges,
                     const DesignLevels& levels) {
  return !FindRealisedMiss(biquads, responseType, edges, levels).has_value();
}
