// The stability judgement of the designed sections, cross-checked against
// numeric roots.
#include <gtest/gtest.h>

#include <cmath>
#include <complex>
#include <random>

#include "CascadeProbe.h"
#include "design/Routing.h"
#include "design/Stability.h"

namespace {

// Denominator with the given poles (conjugate pairs given once by their
// upper member, real poles as themselves), scaled by a0.
std::array<double, 5> FromPoles(std::initializer_list<std::complex<double>> poles, double a0 = 1.0) {
  std::vector<std::complex<double>> p{1.0};
  for (const auto& pole : poles) {
    const bool pair = pole.imag() != 0.0;
    for (const auto& root : pair ? std::vector<std::complex<double>>{pole, std::conj(pole)}
                                 : std::vector<std::complex<double>>{pole}) {
      std::vector<std::complex<double>> next(p.size() + 1, 0.0);
      for (size_t i = 0; i < p.size(); ++i) {
        next[i] += p[i];
        next[i + 1] -= root * p[i];
      }
      p = next;
    }
  }
  std::array<double, 5> a{};
  for (size_t i = 0; i < p.size() && i < 5; ++i) a[i] = a0 * p[i].real();
  return a;
}

TEST(IsSectionStable, TableOfPoleSets) {
  using C = std::complex<double>;
  const struct {
    const char* name;
    std::array<double, 5> a;
    bool stable;
  } cases[] = {
      {"gain only", {1, 0, 0, 0, 0}, true},
      {"gain with a0 = 3", {3, 0, 0, 0, 0}, true},
      {"first order inside", FromPoles({C(0.9, 0)}), true},
      {"first order a hair inside z = -1", FromPoles({C(-(1.0 - 1e-12), 0)}), true},
      {"first order on the circle", FromPoles({C(-1.0, 0)}), false},
      {"first order outside", FromPoles({C(1.01, 0)}), false},
      {"pair inside, a0 = 7", FromPoles({std::polar(0.99, 0.3)}, 7.0), true},
      {"pair on the circle", FromPoles({std::polar(1.0, 0.3)}), false},
      {"two pairs inside", FromPoles({std::polar(0.995, 0.1), std::polar(0.5, 2.0)}), true},
      {"two pairs, one outside", FromPoles({std::polar(0.995, 0.1), std::polar(1.001, 2.0)}), false},
      {"double pole at z = 1", FromPoles({C(1, 0), C(1, 0), C(0.5, 0), C(0.2, 0)}), false},
      {"double pole at z = -1", FromPoles({C(-1, 0), C(-1, 0)}), false},
      {"a0 = 0", {0, 0.5, 0, 0, 0}, false},
      {"NaN", {1, std::nan(""), 0, 0, 0}, false},
      {"infinite", {1, 0, 0, 0, INFINITY}, false},
  };
  for (const auto& c : cases) EXPECT_EQ(IsSectionStable(c.a.data()), c.stable) << c.name;
}

// Random fourth-order denominators: the verdict matches the largest root
// radius wherever that is clearly away from 1.
TEST(IsSectionStable, AgreesWithNumericRoots) {
  std::mt19937_64 rng(2024);
  std::uniform_real_distribution<double> coefficient(-2.5, 2.5);
  int checked = 0;
  for (int trial = 0; trial < 400; ++trial) {
    const double a[5] = {1.0 + std::fabs(coefficient(rng)), coefficient(rng), coefficient(rng),
                         coefficient(rng), coefficient(rng)};
    double radius = 0.0;
    for (const auto& pole : probe::SectionPoles(a)) radius = std::max(radius, std::abs(pole));
    if (std::fabs(radius - 1.0) < 1e-6) continue;
    ++checked;
    EXPECT_EQ(IsSectionStable(a), radius < 1.0) << trial << " radius " << radius;
  }
  EXPECT_GT(checked, 350);
}

TEST(IsCascadeServiceable, NeedsMatchingSizesFiniteCoefficientsAndStableSections) {
  SectionSet good;
  good.lastSection = 1;
  good.b = {1, 0, 0, 0, 0, 0.2, 0.4, 0.2, 0, 0};
  good.a = {1, 0, 0, 0, 0, 1, -0.5, 0.25, 0, 0};
  EXPECT_TRUE(IsCascadeServiceable(good));

  SectionSet nanNumerator = good;
  nanNumerator.b[6] = std::nan("");
  EXPECT_FALSE(IsCascadeServiceable(nanNumerator));
  SectionSet unstable = good;
  unstable.a[7] = 1.0;
  EXPECT_FALSE(IsCascadeServiceable(unstable));
  SectionSet shortArrays = good;
  shortArrays.lastSection = 2;
  EXPECT_FALSE(IsCascadeServiceable(shortArrays));
  EXPECT_FALSE(IsCascadeServiceable(SectionSet{}));
}

// Real and complex poles against the margin: a pole rounding alone keeps
// off z = -1 or z = +1 fails, the slowest pole of a band of a few Hz at
// 384 kHz (about 2e-8 inside) passes.
TEST(ArePolesClearOfUnitCircle, TableOfSections) {
  struct Case {
    Biquad q;
    bool clear;
  };
  const Case cases[] = {
      {{2.3e-16, -2.3e-16, 0, 0.99999999999999956, 0}, false},  // a high-pass passing from fs/2
      {{1, 1, 0, 1 - 5e-13, 0}, false},
      {{1, -1, 0, -(1 - 2e-8), 0}, true},
      {{1, 0, 0, -1.9999, 0.99999996}, true},               // complex pair, radius 1 - 2e-8
      {{1, 0, 0, -1.99999, 1 - 1e-13}, false},              // complex pair on the circle
      {{1, 0, 0, -(2 - 1e-13), 1 - 1e-13 - 1e-20}, false},  // real pair, the outer one on the circle
      {{0.5, 0, 0, 0, 0}, true},                            // a gain section
      {{1, 0, 0, 1.5, 0.5}, false},                         // 1 - a1 + a2 = 0: a pole exactly at z = -1
  };
  for (const Case& c : cases) EXPECT_EQ(ArePolesClearOfUnitCircle({c.q}), c.clear) << c.q.a1 << " " << c.q.a2;
  EXPECT_FALSE(ArePolesClearOfUnitCircle({{1, 0, 0, -0.5, 0}, {1, 0, 0, 0.99999999999999956, 0}}));
}

}  // namespace

// Narrow bands at a high rate put stable poles a few millionths inside the
// unit circle; the judgement must not refuse them.
TEST(RunDesignRoutine, NarrowBandsAtAHighRateStillDesign) {
  for (int32_t family : {FamilyCode::Chebyshev1, FamilyCode::Elliptic}) {
    Cascade cascade;
    FilterSpec spec;
    spec.fs = 768000.0;
    spec.f1 = 40;
    spec.f2 = 80;
    spec.f3 = 160;
    spec.f4 = 320;
    spec.apass = 1;
    spec.astop = 80;
    EXPECT_NO_THROW(RunDesignRoutine(cascade, spec, ResponseCode::BandPass, family)) << family;
    EXPECT_TRUE(cascade.cascadeAllocated) << family;
  }
}
