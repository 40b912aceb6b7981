// The second-order sections the audio path runs: the same cascade as the
// SectionSet, factored from the design's own quantities, and exact where
// double precision cannot hold a band design's fourth-order sections.
#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <complex>
#include <numbers>
#include <vector>

#include "DesignFixture.h"
#include "design/SecondOrderSections.h"

namespace {

using namespace ResponseCode;
using namespace FamilyCode;
using Wide = long double;
using WideComplex = std::complex<Wide>;

WideComplex UnitDelay(double f, double fs) {
  const Wide w = -2 * std::numbers::pi_v<Wide> * static_cast<Wide>(f) / static_cast<Wide>(fs);
  return {std::cos(w), std::sin(w)};
}

// The response of the biquads exactly as rounded, evaluated in extended
// precision, so what is measured is the coefficients and not the evaluation.
Wide BiquadsDb(const std::vector<Biquad>& biquads, double f, double fs) {
  const WideComplex w = UnitDelay(f, fs);
  WideComplex h(1, 0);
  for (const Biquad& q : biquads)
    h *= (Wide(q.b0) + w * (Wide(q.b1) + w * Wide(q.b2))) / (Wide(1) + w * (Wide(q.a1) + w * Wide(q.a2)));
  return 20 * std::log10(std::abs(h));
}

// The same for the SectionSet's direct-form sections.
Wide SectionsDb(const SectionSet& set, double f, double fs) {
  const WideComplex w = UnitDelay(f, fs);
  WideComplex h(1, 0);
  for (size_t base = 0; base + 5 <= set.b.size(); base += 5) {
    WideComplex num(0, 0), den(0, 0);
    for (int m = 4; m >= 0; --m) {
      num = num * w + Wide(set.b[base + static_cast<size_t>(m)]);
      den = den * w + Wide(set.a[base + static_cast<size_t>(m)]);
    }
    h *= num / den;
  }
  return 20 * std::log10(std::abs(h));
}

// Coefficients of (1 + c1 w + c2 w^2)(1 + e1 w + e2 w^2) times g.
std::array<Wide, 5> Product(Wide g, Wide c0, Wide c1, Wide c2, Wide e0, Wide e1, Wide e2) {
  return {g * c0 * e0, g * (c0 * e1 + c1 * e0), g * (c0 * e2 + c1 * e1 + c2 * e0), g * (c1 * e2 + c2 * e1),
          g * c2 * e2};
}

struct BandCase {
  int32_t type, family;
};

class OrdinaryBandDesign : public ::testing::TestWithParam<BandCase> {};

// Ordinary bands (the earlier band facts): every fourth-order section is the
// product of its two biquads, to rounding, and the biquads' response is the
// design's.
TEST_P(OrdinaryBandDesign, BiquadPairsMultiplyOutToTheSections) {
  const BandCase c = GetParam();
  const Designed d = c.type == BandPass ? Design(BandPass, c.family, 48000, 500, 1000, 2000, 4000, 1, 60)
                                        : Design(BandStop, c.family, 48000, 500, 1000, 2000, 4000, 1, 60);
  const SectionSet& set = d.Sections();
  const std::vector<Biquad> biquads = RealiseSecondOrderSections(d.cascade);
  ASSERT_EQ(biquads.size(), static_cast<size_t>(2 * set.lastSection + 1));
  for (int32_t s = 1; s <= set.lastSection; ++s) {
    const Biquad& p = biquads[static_cast<size_t>(2 * s - 1)];
    const Biquad& q = biquads[static_cast<size_t>(2 * s)];
    const auto num = Product(1, p.b0, p.b1, p.b2, q.b0, q.b1, q.b2);
    const auto den = Product(1, 1, p.a1, p.a2, 1, q.a1, q.a2);
    const double a0 = set.a[static_cast<size_t>(5 * s)];
    for (size_t m = 0; m < 5; ++m) {
      EXPECT_NEAR(static_cast<double>(num[m]), set.b[5 * static_cast<size_t>(s) + m] / a0, 1e-12)
          << "section " << s << " b" << m;
      EXPECT_NEAR(static_cast<double>(den[m]), set.a[5 * static_cast<size_t>(s) + m] / a0, 1e-12)
          << "section " << s << " a" << m;
    }
  }
  for (double f = 10; f < 24000; f *= 1.05) {
    const Wide design = SectionsDb(set, f, 48000);
    if (design > -100) {
      EXPECT_NEAR(static_cast<double>(BiquadsDb(biquads, f, 48000)), static_cast<double>(design), 1e-7) << f;
    }
  }
}

INSTANTIATE_TEST_SUITE_P(FamiliesAndTypes, OrdinaryBandDesign,
                         ::testing::Values(BandCase{BandPass, Butterworth}, BandCase{BandPass, Chebyshev1},
                                           BandCase{BandPass, Chebyshev2}, BandCase{BandPass, Elliptic},
                                           BandCase{BandStop, Butterworth}, BandCase{BandStop, Chebyshev1},
                                           BandCase{BandStop, Chebyshev2}, BandCase{BandStop, Elliptic}),
                         [](const ::testing::TestParamInfo<BandCase>& info) {
                           return std::string(info.param.type == BandPass ? "BandPass" : "BandStop") +
                                  std::to_string(info.param.family);
                         });

// The upper-half-plane root of 1 + c1 w + c2 w^2 as a point in z = 1/w:
// z^2 + c1 z + c2 = 0.
WideComplex UpperRoot(Wide c1, Wide c2) {
  const WideComplex disc = std::sqrt(WideComplex(c1 * c1 - 4 * c2, 0));
  const WideComplex r = (-c1 + disc) / Wide(2);
  return r.imag() >= 0 ? r : std::conj(r);
}

// Zeros go with the nearer poles: of each pair of biquads, the one whose
// poles lie nearest the unit circle holds the zeros nearest those poles.
TEST(SecondOrderSections, ZerosGoWithTheNearerPoles) {
  for (const int32_t type : {BandPass, BandStop}) {
    const Designed d = Design(type, Elliptic, 48000, 500, 1000, 2000, 4000, 1, 60);
    const std::vector<Biquad> biquads = RealiseSecondOrderSections(d.cascade);
    for (int32_t s = 1; s <= d.Sections().lastSection; ++s) {
      const Biquad& p = biquads[static_cast<size_t>(2 * s - 1)];
      const Biquad& q = biquads[static_cast<size_t>(2 * s)];
      const WideComplex poles[2] = {UpperRoot(p.a1, p.a2), UpperRoot(q.a1, q.a2)};
      const WideComplex zeros[2] = {UpperRoot(p.b1 / p.b0, p.b2 / p.b0), UpperRoot(q.b1 / q.b0, q.b2 / q.b0)};
      const size_t sharp = std::fabs(1 - std::abs(poles[0])) <= std::fabs(1 - std::abs(poles[1])) ? 0 : 1;
      EXPECT_LE(std::abs(zeros[sharp] - poles[sharp]), std::abs(zeros[1 - sharp] - poles[sharp]))
          << "type " << type << " section " << s;
    }
  }
}

// A band far below the rate: its quartics rounded to double miss the pass
// band (the fault this realisation mends), the biquads meet it.
TEST(SecondOrderSections, SubBassBandAtHighRateMeetsItsSpecification) {
  for (const int32_t family : {Chebyshev1, Elliptic}) {
    const Designed d = Design(BandPass, family, 192000, 8.9, 17.8, 22.4, 44.9, 1, 60);
    const std::vector<Biquad> biquads = RealiseSecondOrderSections(d.cascade);
    Wide quarticWorst = 0;
    for (double f = 17.8; f <= 22.4; f += 0.01) {
      EXPECT_GE(BiquadsDb(biquads, f, 192000), -1.01L) << family << " at " << f;
      EXPECT_LE(BiquadsDb(biquads, f, 192000), 0.01L) << family << " at " << f;
      quarticWorst = std::min(quarticWorst, SectionsDb(d.Sections(), f, 192000));
    }
    EXPECT_LT(quarticWorst, -1.5L) << family;
    for (const double f : {0.5, 4.0, 8.9, 44.9, 60.0, 200.0, 5000.0})
      EXPECT_LE(BiquadsDb(biquads, f, 192000), -59.9L) << family << " at " << f;
  }
}

// Low-pass and high-pass sections are second order already: they run with
// exactly their stored coefficients, each multiplied by the reciprocal of
// the section's a0 (as the direct-form state of the section normalises them).
TEST(SecondOrderSections, SecondOrderSectionsRunAsStored) {
  for (const int32_t type : {LowPass, HighPass}) {
    for (const int32_t family : kFamilyCodes) {
      const Designed d = Design(type, family, 48000, 1000, 2000, 0, 0, 1, 80);
      const std::vector<Biquad> biquads = RealiseSecondOrderSections(d.cascade);
      ASSERT_EQ(biquads.size(), static_cast<size_t>(d.Sections().lastSection + 1));
      for (size_t s = 0; s < biquads.size(); ++s) {
        const double* b = &d.Sections().b[5 * s];
        const double* a = &d.Sections().a[5 * s];
        const double r = 1.0 / a[0];
        const Biquad& q = biquads[s];
        EXPECT_EQ(q.b0, b[0] * r);
        EXPECT_EQ(q.b1, b[1] * r);
        EXPECT_EQ(q.b2, b[2] * r);
        EXPECT_EQ(q.a1, a[1] * r);
        EXPECT_EQ(q.a2, a[2] * r);
      }
    }
  }
}

// A fourth-order section written by hand (no design behind it) is factored
// from its own coefficients.
TEST(SecondOrderSections, HandWrittenQuarticIsFactoredFromItsRoots) {
  Cascade cascade;
  cascade.sections.lastSection = 0;
  AllocateCascade(cascade);
  const std::array<double, 5> b = {0.5, -0.2, 0.3, 0.1, 0.05};
  const std::array<double, 5> a = {2.0, -2.6, 2.3, -0.9, 0.2};
  std::copy(b.begin(), b.end(), cascade.sections.b.begin());
  std::copy(a.begin(), a.end(), cascade.sections.a.begin());
  const std::vector<Biquad> biquads = RealiseSecondOrderSections(cascade);
  ASSERT_EQ(biquads.size(), 2u);
  const Biquad& p = biquads[0];
  const Biquad& q = biquads[1];
  const auto num = Product(1, p.b0, p.b1, p.b2, q.b0, q.b1, q.b2);
  const auto den = Product(1, 1, p.a1, p.a2, 1, q.a1, q.a2);
  for (size_t m = 0; m < 5; ++m) {
    EXPECT_NEAR(static_cast<double>(num[m]), b[m] / a[0], 1e-15) << "b" << m;
    EXPECT_NEAR(static_cast<double>(den[m]), a[m] / a[0], 1e-15) << "a" << m;
  }
}

}  // namespace
