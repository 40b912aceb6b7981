#include "design/RealisedEdges.h"

#include <algorithm>
#include <cmath>
#include <cstddef>
#include <functional>
#include <numbers>
#include <utility>

#include "protocol/FilterCodes.h"
#include "design/QuickLevel.h"
#include "design/SectionFactors.h"

namespace {

constexpr int kEvenSteps = 2048;
// Extremes among the samples refined by a golden-section search.
constexpr size_t kRefined = 6;

// The steps of the ladders towards a region's ends, as fractions of its
// width: 10^(-k/2) for k = 2 to 36.
const std::vector<long double>& EdgeSteps() {
  static const std::vector<long double> steps = [] {
    std::vector<long double> out;
    for (int k = 2; k <= 36; ++k) out.push_back(std::pow(10.0L, -0.5L * k));
    return out;
  }();
  return steps;
}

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

// The region's levels: screened in double precision, with those whose
// exact value can matter evaluated in extended precision on demand.
class RegionLevels {
 public:
  RegionLevels(const std::vector<FactoredSection>& f, const QuickCascade& quick,
               const std::vector<long double>& grid)
      : f_(f), grid_(grid), level_(grid.size()), bound_(grid.size()), settled_(grid.size(), false) {
    for (size_t i = 0; i < grid.size(); ++i) {
      const QuickLevel q = QuickLevelDb(quick, grid[i]);
      if (q.sure) {
        level_[i] = q.levelDb;
        bound_[i] = q.boundDb;
      } else {
        Settle(i);
      }
    }
  }

  // The first point whose exact level is not a number, if any.
  std::optional<size_t> FirstNaN() const { return nan_; }

  // The indices of the `keep` highest (or lowest) exact levels, best first,
  // ties by position. Only the points whose bounds reach the keep-th best
  // lower bound can be among them, and only those are settled.
  std::vector<size_t> Best(size_t keep, bool highest) {
    const long double sign = highest ? 1 : -1;
    const size_t n = grid_.size();
    keep = std::min(keep, n);
    if (keep == 0) return {};
    std::vector<long double> lower(n);
    for (size_t i = 0; i < n; ++i) lower[i] = sign * level_[i] - bound_[i];
    std::nth_element(lower.begin(), lower.begin() + static_cast<std::ptrdiff_t>(keep - 1), lower.end(),
                     std::greater<>());
    const long double threshold = lower[keep - 1];
    std::vector<size_t> candidates;
    for (size_t i = 0; i < n; ++i) {
      if (!(sign * level_[i] + bound_[i] >= threshold)) continue;
      Settle(i);
      candidates.push_back(i);
    }
    const auto better = [&](size_t a, size_t b) {
      const long double x = sign * level_[a], y = sign * level_[b];
      return x > y || (x == y && a < b);
    };
    const size_t top = std::min(keep, candidates.size());
    std::partial_sort(candidates.begin(), candidates.begin() + static_cast<std::ptrdiff_t>(top),
                      candidates.end(), better);
    candidates.resize(top);
    return candidates;
  }

  long double Level(size_t i) const { return level_[i]; }

  // A point and the bounds of the signed level there.
  struct Point {
    long double w, upper, lower;
  };
  // Halvings of an interval whose curvature bound is not enough at once:
  // each halves the interval and quarters what the curvature can add.
  static constexpr int kHalvings = 5;

  // Whether every signed level on [a, b] stays at or below `ceiling`: the
  // level lies below the higher end's bound by at most M h^2 / 8 for an
  // interval of width h whose curvature is bounded by M
  // (QuickCurvatureBound); where that is not enough, the halves are judged
  // with the double-precision level at the midpoint.
  static bool Keeps(const QuickCascade& quick, long double sign, long double ceiling, const Point& a,
                    const Point& b, int halvings) {
    const long double h = b.w - a.w;
    const double m = QuickCurvatureBound(quick, a.w, b.w);
    // Beyond an end by a rounding: the slope there is at most the secant's
    // plus M h.
    const long double secant = std::max(std::fabs(b.upper - a.lower), std::fabs(a.upper - b.lower)) / h;
    const long double overshoot = m * h * h / 8 + (secant + m * h) * 1e-15L * b.w + 1e-9L;
    if (std::max(a.upper, b.upper) + overshoot <= ceiling) return true;
    if (halvings == 0 || !std::isfinite(m)) return false;
    const long double w = a.w + h / 2;
    if (!(w > a.w && w < b.w)) return false;
    const QuickLevel q = QuickLevelDb(quick, w);
    if (!q.sure) return false;
    const Point mid{w, sign * q.levelDb + q.boundDb, sign * q.levelDb - q.boundDb};
    return mid.upper <= ceiling && Keeps(quick, sign, ceiling, a, mid, halvings - 1) &&
           Keeps(quick, sign, ceiling, mid, b, halvings - 1);
  }

  // True when Best(keep, highest) and the refinement of each of its samples
  // between its neighbours can only find levels that keep to `limit` (at or
  // below it when `highest`, else at or above), shown without evaluating
  // any point in extended precision: every sample that can be among the
  // best keeps to it by its bound, and so does every point between it and
  // its neighbours, where the level lies below the higher of the two ends'
  // bounds by at most M h^2 / 8 for an interval of width h whose curvature
  // is bounded by M (QuickCurvatureBound). False says nothing.
  bool KeepsLimit(size_t keep, bool highest, double limit, const QuickCascade& quick) {
    const long double sign = highest ? 1 : -1;
    const size_t n = grid_.size();
    keep = std::min(keep, n);
    if (keep == 0) return false;
    const auto upper = [&](size_t i) { return sign * level_[i] + bound_[i]; };
    std::vector<long double>& lower = scratch_;
    lower.resize(n);
    for (size_t i = 0; i < n; ++i) lower[i] = sign * level_[i] - bound_[i];
    std::nth_element(lower.begin(), lower.begin() + static_cast<std::ptrdiff_t>(keep - 1), lower.end(),
                     std::greater<>());
    const long double threshold = lower[keep - 1];
    const long double ceiling = sign * limit;
    // The intervals between neighbours that must keep to the ceiling: both
    // sides of every sample that can be among the best and is refined.
    std::vector<bool>& needed = needed_;
    needed.assign(n > 0 ? n - 1 : 0, false);
    for (size_t i = 0; i < n; ++i) {
      if (!(upper(i) >= threshold)) continue;  // never among the best
      if (!(upper(i) <= ceiling)) return false;
      if (i == 0 || i + 1 == n) continue;  // never refined
      needed[i - 1] = true;
      needed[i] = true;
    }
    // The candidates of a flat band lie side by side: each run of needed
    // intervals is judged as a whole first, and only what that cannot show
    // is judged in halves, down to single intervals.
    for (size_t p = 0; p + 1 < n;) {
      if (!needed[p]) {
        ++p;
        continue;
      }
      size_t q = p + 1;
      while (q < n - 1 && needed[q]) ++q;
      if (!RunKeeps(quick, sign, ceiling, p, q)) return false;
      p = q;
    }
    return true;
  }

 private:
  RegionLevels::Point At(size_t i, long double sign) const {
    return {grid_[i], sign * level_[i] + bound_[i], sign * level_[i] - bound_[i]};
  }

  // Whether every signed level between samples p and q (p < q) keeps to
  // `ceiling`: the whole span by its ends' bounds and its curvature, else
  // its halves; a single interval is also given the midpoint halvings.
  bool RunKeeps(const QuickCascade& quick, long double sign, long double ceiling, size_t p, size_t q) const {
    if (q - p == 1) return Keeps(quick, sign, ceiling, At(p, sign), At(q, sign), kHalvings);
    if (Keeps(quick, sign, ceiling, At(p, sign), At(q, sign), 0)) return true;
    const size_t mid = p + (q - p) / 2;
    return RunKeeps(quick, sign, ceiling, p, mid) && RunKeeps(quick, sign, ceiling, mid, q);
  }

  void Settle(size_t i) {
    if (settled_[i]) return;
    level_[i] = CascadeLevelDb(f_, grid_[i]);
    bound_[i] = 0;
    settled_[i] = true;
    if (!(level_[i] == level_[i]) && (!nan_ || i < *nan_)) nan_ = i;
  }

  const std::vector<FactoredSection>& f_;
  const std::vector<long double>& grid_;
  std::vector<long double> level_, bound_;
  std::vector<bool> settled_;
  std::optional<size_t> nan_;
  std::vector<long double> scratch_;
  std::vector<bool> needed_;
};

// The extreme level of a region: the best samples, each refined between
// its neighbours; nothing when it is shown to keep to `limit` without
// being found (RegionLevels::KeepsLimit), since then it cannot break it.
std::optional<Level> Extreme(const std::vector<FactoredSection>& f, const QuickCascade& quick,
                             const std::vector<long double>& grid, RegionLevels& levels, bool highest,
                             double limit, ExtremeSearch search) {
  if (search == ExtremeSearch::Screened && levels.KeepsLimit(kRefined, highest, limit, quick))
    return std::nullopt;
  const std::vector<size_t> order = levels.Best(kRefined, highest);
  const auto better = [&](long double x, long double y) { return highest ? x > y : x < y; };
  if (order.empty()) return Level{0, highest ? -INFINITY : INFINITY};
  Level best{grid[order[0]], levels.Level(order[0])};
  for (const size_t i : order) {
    if (i == 0 || i + 1 == grid.size()) continue;
    const Level refined = Refine(f, grid[i - 1], grid[i + 1], highest);
    if (better(refined.second, best.second)) best = refined;
  }
  return best;
}

// True when no level on [lo, hi] (radians per sample) can rise above
// `limit`: bounds over pieces of it (QuickLevelBound), each piece whose
// bound is not low enough split in halves, within a budget of bounds. A
// stop region so shown gives no miss whatever its grid would sample.
bool StaysAtOrBelow(const QuickCascade& quick, long double lo, long double hi, double limit) {
  constexpr int kMostBounds = 256;
  std::vector<std::pair<long double, long double>> pieces{{lo, hi}};
  for (int bounds = 0; !pieces.empty(); ++bounds) {
    const auto [a, b] = pieces.back();
    pieces.pop_back();
    if (bounds == kMostBounds) return false;
    const LevelBound bound = QuickLevelBound(quick, a, b, true);
    if (bound.sure && bound.levelDb <= limit) continue;
    const long double mid = a + (b - a) / 2;
    if (!(mid > a && mid < b)) return false;
    pieces.push_back({mid, b});
    pieces.push_back({a, mid});
  }
  return true;
}

}  // namespace

std::optional<RealisedMiss> FindRealisedMiss(const std::vector<Biquad>& biquads, int32_t responseType,
                                             const DesignEdges& edges, const DesignLevels& levels,
                                             ExtremeSearch search) {
  return FindRealisedMiss(FactorSections(biquads), responseType, edges, levels, search);
}

std::optional<RealisedMiss> FindRealisedMiss(const std::vector<FactoredSection>& f, int32_t responseType,
                                             const DesignEdges& edges, const DesignLevels& levels,
                                             ExtremeSearch search) {
  const QuickCascade quick = MakeQuickCascade(f);
  const long double toAngle = 2 * std::numbers::pi_v<long double> / static_cast<long double>(edges.fs);
  std::optional<RealisedMiss> worst;
  double worstExcess = 0;
  for (const Region& r : Regions(responseType, edges)) {
    const long double lo = r.lo * toAngle, hi = r.hi * toAngle;
    const double stopLimit = -(levels.astop - kStopEdgeToleranceDb);
    if (!r.pass && search == ExtremeSearch::Screened && StaysAtOrBelow(quick, lo, hi, stopLimit)) continue;
    std::vector<long double> grid = FeatureGrid(f, lo, hi, kEvenSteps);
    // Ladders towards both ends: a region's level changes fastest at its
    // edges. The grid is sorted already: the ladders are sorted apart and
    // merged in.
    const long double span = hi - lo;
    const size_t sorted = grid.size();
    for (const long double step : EdgeSteps()) {
      const long double d = span * step;
      grid.push_back(lo + d);
      grid.push_back(hi - d);
    }
    MergeSortedTail(grid, sorted);
    RegionLevels level(f, quick, grid);
    if (const std::optional<size_t> i = level.FirstNaN())
      return RealisedMiss{r.pass, r.lo,
                          r.hi,   static_cast<double>(grid[*i] / toAngle),
                          NAN,    r.pass ? kPassEdgeToleranceDb : -(levels.astop - kStopEdgeToleranceDb)};
    const auto note = [&](const Level& at, double limit, bool above) {
      const double excess = static_cast<double>(above ? at.second - limit : limit - at.second);
      if (excess > worstExcess || !(excess == excess)) {
        worstExcess = excess == excess ? excess : 1e300;
        worst = RealisedMiss{
            r.pass, r.lo, r.hi, static_cast<double>(at.first / toAngle), static_cast<double>(at.second),
            limit};
      }
    };
    const auto check = [&](bool highest, double limit) {
      if (const std::optional<Level> at = Extreme(f, quick, grid, level, highest, limit, search))
        note(*at, limit, highest);
    };
    if (r.pass) {
      check(true, kPassEdgeToleranceDb);
      check(false, -(levels.apass + kPassEdgeToleranceDb));
    } else {
      check(true, stopLimit);
    }
  }
  return worst;
}

bool MeetsTypedEdges(const std::vector<Biquad>& biquads, int32_t responseType, const DesignEdges& edges,
                     const DesignLevels& levels) {
  return !FindRealisedMiss(biquads, responseType, edges, levels).has_value();
}
