#include "design/RoundingNoise.h"

#include <algorithm>
#include <cmath>
#include <complex>
#include <cstring>
#include <cstddef>
#include <numbers>
#include <vector>

#if defined(__x86_64__)
#include <immintrin.h>
#endif

namespace {

constexpr double kPi = std::numbers::pi;
// 2^-53, the largest relative error of one rounding to double.
constexpr double kUnitRoundoff = 1.1102230246251565e-16;
// Roundings per sample and section: the five products and four sums of the
// recursion.
constexpr double kRoundingsPerSection = 9.0;
// Points of the response grid from 0 to fs/2 (bin centres).
constexpr int kGridPoints = 4096;
// The lowest level the rule ever demands, relative to the pass band.
constexpr double kQuietestLevelDb = 100.0;

// |c0 + c1 w + c2 w^2|^2 on the unit circle, w = e^(-j theta), for real
// coefficients: c0^2 + c1^2 + c2^2 + 2 c1 (c0 + c2) cos(theta) + 2 c0 c2 cos(2 theta).
struct SquaredMagnitude {
  double constant, first, second;
  SquaredMagnitude(double c0, double c1, double c2)
      : constant(c0 * c0 + c1 * c1 + c2 * c2), first(2.0 * c1 * (c0 + c2)), second(2.0 * c0 * c2) {}
  double At(double cos1, double cos2) const { return constant + first * cos1 + second * cos2; }
};

// The grid is walked in tiles of kLanes points, each a vector of doubles;
// every sum below runs over the points of a tile lane by lane, so the
// arithmetic is the same whatever registers run it (the lanes are added up
// in one fixed order at the end).
constexpr int kLanes = 8;
// Tiles that go through the cascade together (the .inc explains why).
constexpr int kTiles = 4;
static_assert(kGridPoints % (kTiles * kLanes) == 0);
// Aligned as a double and free to alias doubles: the lanes live in a
// std::vector<double>, whose storage need not have a vector's alignment.
typedef double Lanes
    __attribute__((vector_size(kLanes * sizeof(double)), aligned(alignof(double)), may_alias));

struct Grid {
  const SquaredMagnitude* numerators;
  const SquaredMagnitude* denominators;
  size_t count;
  const double* cos1;  // kGridPoints cosines
  Lanes* gain;         // 2 count (two tiles per section), scratch
  Lanes* feedback;     // 2 count, scratch
  Lanes* prefixPower;  // 2 count, accumulated
  Lanes* errorPower;   // 2 count, accumulated
  Lanes* peak;         // accumulated
};

// The lane arithmetic of each path. Portable (and AVX2): the plain
// operations, a division for 1 / d. AVX-512: the quadratics by fused
// multiply-adds, the floors by the max instruction (its operand order keeps
// a NaN), and 1 / d from the processor's approximate reciprocal refined by
// one Newton step (to 2^-28 of the quotient, while the estimate needs a few
// dB): the division unit is slow.
#define VL_GRID_FUNCTION AccumulatePortable
#define VL_GRID_RECIPROCAL(y, d) y = 1.0 / (d)
#define VL_GRID_QUADRATIC(y, m, c1, c2) y = (m).constant + (m).first * (c1) + (m).second * (c2)
#define VL_GRID_FLOOR(y, x, floor) y = (x) < (floor) ? (floor) : (x)
#include "design/RoundingNoiseGrid.inc"

#if defined(__x86_64__)
#define VL_GRID_FUNCTION __attribute__((target("avx2"))) AccumulateAvx2
#define VL_GRID_RECIPROCAL(y, d) y = 1.0 / (d)
#define VL_GRID_QUADRATIC(y, m, c1, c2) y = (m).constant + (m).first * (c1) + (m).second * (c2)
#define VL_GRID_FLOOR(y, x, floor) y = (x) < (floor) ? (floor) : (x)
#include "design/RoundingNoiseGrid.inc"

#define AsM512(v) reinterpret_cast<__m512d>(v)
#define VL_GRID_FUNCTION __attribute__((target("avx512f"))) AccumulateAvx512
#define VL_GRID_RECIPROCAL(y, d)                                         \
  do {                                                                   \
    y = reinterpret_cast<Lanes>(_mm512_maskz_rcp14_pd(0xFF, AsM512(d))); \
    y = y * (2.0 - (d)*y);                                               \
  } while (false)
#define VL_GRID_QUADRATIC(y, m, c1, c2)                       \
  y = reinterpret_cast<Lanes>(                                \
      _mm512_fmadd_pd(_mm512_set1_pd((m).second), AsM512(c2), \
                      _mm512_fmadd_pd(_mm512_set1_pd((m).first), AsM512(c1), _mm512_set1_pd((m).constant))))
#define VL_GRID_FLOOR(y, x, floor) \
  y = reinterpret_cast<Lanes>(_mm512_maskz_max_pd(0xFF, AsM512(floor), AsM512(x)))
#include "design/RoundingNoiseGrid.inc"
#undef AsM512

void Accumulate(const Grid& g) {
  static const bool avx512 = __builtin_cpu_supports("avx512f"), avx2 = __builtin_cpu_supports("avx2");
  if (avx512) {
    AccumulateAvx512(g);
  } else if (avx2) {
    AccumulateAvx2(g);
  } else {
    AccumulatePortable(g);
  }
}
#else
void Accumulate(const Grid& g) { AccumulatePortable(g); }
#endif

// The cosines of the grid's angles (bin centres), by rotation: exact enough
// for an estimate, and no trigonometric call per point. Computed once.
const std::vector<double>& GridCosines() {
  static const std::vector<double> cosines = [] {
    std::vector<double> c(kGridPoints);
    const std::complex<double> step = std::polar(1.0, kPi / kGridPoints);
    std::complex<double> point = std::polar(1.0, 0.5 * kPi / kGridPoints);
    for (int i = 0; i < kGridPoints; ++i, point *= step) c[static_cast<size_t>(i)] = point.real();
    return c;
  }();
  return cosines;
}

}  // namespace

double EstimatedRoundingNoise(const std::vector<Biquad>& biquads) {
  const size_t count = biquads.size();
  if (count == 0) return 0.0;
  std::vector<SquaredMagnitude> numerators, denominators;
  numerators.reserve(count);
  denominators.reserve(count);
  for (const Biquad& q : biquads) {
    numerators.emplace_back(q.b0, q.b1, q.b2);
    denominators.emplace_back(1.0, q.a1, q.a2);
  }
  const std::vector<double>& cos1 = GridCosines();
  // Mean powers over the grid: P_k of sections 0..k and E_k of 1/A_k times
  // sections k+1..end; and the peak power gain of the whole cascade. All in
  // squared magnitudes, per lane of the tiles.
  const size_t tiles = kTiles * count;
  std::vector<double> scratch((4 * tiles + 1) * kLanes, 0.0);
  Lanes* lanes = reinterpret_cast<Lanes*>(scratch.data());
  const Grid grid{
      numerators.data(), denominators.data(), count, cos1.data(), lanes, lanes + tiles, lanes + 2 * tiles,
      lanes + 3 * tiles, lanes + 4 * tiles};
  Accumulate(grid);
  double sum = 0.0, passPeak = 0.0;
  for (size_t k = 0; k < count; ++k) {
    double prefixPower = 0.0, errorPower = 0.0;
    for (size_t t = 0; t < kTiles; ++t) {
      for (int p = 0; p < kLanes; ++p) {
        prefixPower += grid.prefixPower[kTiles * k + t][p];
        errorPower += grid.errorPower[kTiles * k + t][p];
      }
    }
    sum += (prefixPower / kGridPoints) * (errorPower / kGridPoints);
  }
  for (int p = 0; p < kLanes; ++p) passPeak = std::max(passPeak, (*grid.peak)[p]);
  const double noise = kUnitRoundoff * std::sqrt(kRoundingsPerSection * sum / 3.0);
  return passPeak > 0.0 ? noise / std::sqrt(passPeak) : noise;
}

double AllowedRoundingNoise(double astop) {
  return std::pow(10.0, -std::min(astop, kQuietestLevelDb) / 20.0);
}

bool IsQuietEnough(const std::vector<Biquad>& biquads, double astop) {
  const double noise = EstimatedRoundingNoise(biquads);
  return std::isfinite(noise) && noise <= AllowedRoundingNoise(astop);
}
