// The elliptic nome: exact to double precision for steep transitions, and
// bit for bit the classical four-term series wherever that series was
// already exact.
#include <gtest/gtest.h>

#include <cmath>
#include <cstring>
#include <random>

#include "DesignFixture.h"
#include "design/DesignMath.h"
#include "design/DesignOrder.h"
#include "design/EllipticPrototype.h"

namespace {

using namespace ResponseCode;
using FamilyCode::Elliptic;

// The nome as earlier designs computed it: the series cut after four terms.
double FourTermNome(double k) {
  const double t = std::pow(1.0 - k * k, 0.25);
  const double q0 = k * k / (2.0 * std::pow(1.0 + t, 2.0) * (1.0 + t * t));
  return q0 + 2.0 * std::pow(q0, 5.0) + 15.0 * std::pow(q0, 9.0) + 150.0 * std::pow(q0, 13.0);
}

bool SameBits(double a, double b) { return std::memcmp(&a, &b, sizeof a) == 0; }

// k of every earlier elliptic case: the low-pass, high-pass, band-pass and
// band-stop facts, the stop edge at fs/2 and the order-3 low-pass.
TEST(EllipticNome, EarlierCasesKeepTheirBits) {
  const auto lowPassK = [](double fs, double fp, double fst) {
    return std::tan(kPi * fp / fs) / std::tan(kPi * fst / fs);
  };
  const auto bandK = [](bool stop, double fpl, double fph, double fsl, double fsh) {
    const BandPrototypeEdges e =
        BandEdges(stop ? ResponseCode::BandStop : ResponseCode::BandPass,
                  {.fs = 48000, .pass = fpl, .stop = fsl, .passHigh = fph, .stopHigh = fsh});
    return e.passEdge / e.stopEdge;
  };
  const double ks[] = {lowPassK(48000, 1000, 2000), lowPassK(48000, 1000, 24000), lowPassK(44100, 1000, 2000),
                       bandK(false, 1000, 2000, 500, 4000), bandK(true, 500, 4000, 1000, 2000)};
  for (const double k : ks) EXPECT_TRUE(SameBits(EllipticNome(k), FourTermNome(k))) << k;
}

// A few hundred ordinary specifications (transition ratios k up to 0.75, all
// four response types): the continued series adds nothing in double, so
// every design keeps its bits.
TEST(EllipticNome, OrdinarySpecificationsKeepTheirBits) {
  std::mt19937_64 rng(2026);
  std::uniform_real_distribution<double> unit(0.0, 1.0);
  const double rates[] = {44100, 48000, 96000, 192000};
  int checked = 0;
  for (int i = 0; i < 600; ++i) {
    const double fs = rates[i % 4];
    double k = 0.0;
    if (i % 2 == 0) {
      const double fp = 20.0 + unit(rng) * 0.3 * fs;
      const double fst = std::min(fs / 2, fp * (1.12 + 3.0 * unit(rng)));
      k = std::tan(kPi * fp / fs) / std::tan(kPi * fst / fs);
    } else {
      const double fpl = 50.0 + unit(rng) * 0.1 * fs;
      const double fph = fpl * (1.2 + 2.0 * unit(rng));
      const double fsl = fpl / (1.1 + 2.0 * unit(rng));
      const double fsh = std::min(0.49 * fs, fph * (1.1 + 2.0 * unit(rng)));
      const BandPrototypeEdges e =
          BandEdges(i % 4 == 3 ? ResponseCode::BandStop : ResponseCode::BandPass,
                    {.fs = fs, .pass = fpl, .stop = fsl, .passHigh = fph, .stopHigh = fsh});
      k = e.passEdge / e.stopEdge;
    }
    if (!(k > 0.0 && k <= 0.75)) continue;
    ++checked;
    EXPECT_TRUE(SameBits(EllipticNome(k), FourTermNome(k))) << "k = " << k;
  }
  EXPECT_GT(checked, 300);
}

// q = exp(-pi K'(k) / K(k)) from 50-digit complete elliptic integrals.
TEST(EllipticNome, MatchesTheEllipticIntegrals) {
  struct Case {
    double k, q;
  };
  const Case cases[] = {{0.5, 0.017972387008967239999},
                        {0.9, 0.10235242351354436634},
                        {0.99, 0.22819021013036426363},
                        {0.999999, 0.53744600129306072295},
                        {1 - 1e-12, 0.71734911876932232222}};
  for (const Case& c : cases) EXPECT_NEAR(EllipticNome(c.k), c.q, 4e-16 * c.q) << c.k;
  // No transition band: no finite order.
  EXPECT_EQ(EllipticNome(1.0), 1.0);
  EXPECT_TRUE(std::isnan(EllipticNome(1.5)));
}

// Steep transitions meet what was typed: orders from the exact nome (20.52
// and 24.70 rounded up), ripple within apass and attenuation at least astop.
TEST(EllipticNome, SteepTransitionsMeetTheirLevels) {
  struct Case {
    double fst;
    int32_t order;
  };
  for (const Case c : {Case{1000.1, 21}, Case{1000.01, 25}}) {
    const Designed d = Design(LowPass, Elliptic, 48000, 1000, c.fst, 0, 0, 1, 60);
    EXPECT_EQ(d.spec.order, c.order);
    for (double f = 0; f <= 1000; f += 0.5) EXPECT_GE(d.Db(f), -1.01) << f;
    EXPECT_GE(d.Db(1000), -1.01);
    EXPECT_LE(d.Db(c.fst), -59.9);
    for (double f = c.fst; f <= 24000; f += 7.3) EXPECT_LE(d.Db(f), -59.9) << f;
  }
}

// A high-pass whose stop edge lies 5.5e-12 Hz below its pass edge: the exact
// order is 63.5, so 64 (the four-term series gave 37). Whether such a
// cascade can run in double precision is judged after the design.
TEST(EllipticNome, NearlyCoincidentEdgesGiveTheExactOrder) {
  const double k = std::tan(kPi * (1000 - 5.5e-12) / 48000) / std::tan(kPi * 1000 / 48000);
  EXPECT_EQ(EllipticOrder(EllipticNome(k), 1, 60), 64);
  EXPECT_EQ(EllipticOrder(FourTermNome(k), 1, 60), 37);
}

}  // namespace
