// The pole-zero panel's magnified view: shown for poles that crowd together,
// always with every pole of the cluster inside it, never for a root the main
// panel already shows on its own.
#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <complex>
#include <optional>

#include "host/report/MagnifiedView.h"

namespace {

using Complex = std::complex<double>;

bool Shows(const MagnifiedView& view, Complex z) {
  return std::abs(z.real() - view.centre.real()) <= view.half &&
         std::abs(z.imag() - view.centre.imag()) <= view.half;
}

virelance::PoleZeroSet RootsOf(virelance::Family family, virelance::ResponseType type, double f1, double f2,
                               double rate) {
  virelance::Specification spec;
  spec.family = family;
  spec.type = type;
  spec.f1 = f1;
  spec.f2 = f2;
  spec.sampleRate = rate;
  const auto filter = virelance::Design(spec);
  EXPECT_EQ(filter.status, virelance::Status::Ok);
  return virelance::PolesAndZeros(filter);
}

TEST(MagnifiedView, NotForALoneRealPole) {
  // A first-order elliptic low-pass: one pole, one zero, far apart enough to
  // see in the main panel.
  virelance::Specification spec;
  spec.family = virelance::Family::Elliptic;
  spec.f1 = 20000;
  spec.f2 = 22050;
  spec.apass = 0.1;
  spec.astop = 100;
  spec.sampleRate = 44100;
  const auto filter = virelance::Design(spec);
  ASSERT_EQ(filter.order, 1);
  EXPECT_FALSE(CrowdedPoles(virelance::PolesAndZeros(filter)));
  // A double real pole is one root as well.
  EXPECT_FALSE(CrowdedPoles({{0.9, 0.9}, {}, 1.0}));
}

TEST(MagnifiedView, ALonePairIsShownWithBothPoles) {
  const virelance::PoleZeroSet roots{{{0.998, 0.002}, {0.998, -0.002}}, {{1.0, 0.0}, {1.0, 0.0}}, 1.0};
  const auto view = CrowdedPoles(roots);
  ASSERT_TRUE(view);
  for (const auto& p : roots.poles) EXPECT_TRUE(Shows(*view, p)) << p;
  EXPECT_GE(view->half, 0.002);
  EXPECT_LE(view->half, 0.01);
}

TEST(MagnifiedView, CrowdedPolesOfLowEdgesAreShownAll) {
  const auto roots =
      RootsOf(virelance::Family::Butterworth, virelance::ResponseType::HighPass, 20, 30, 48000);
  const auto view = CrowdedPoles(roots);
  ASSERT_TRUE(view);
  for (const auto& p : roots.poles) EXPECT_TRUE(Shows(*view, p)) << p;
  EXPECT_LT(view->half, 0.05);
}

TEST(MagnifiedView, ALongCascadesArcIsPartedWhereItNearsTheCircle) {
  // An order-108 Butterworth: its poles spread over 0.1 of the plane, closer
  // to each other than the markers are wide, too close even for one view of
  // them all.
  virelance::Specification spec;
  spec.f1 = 1000;
  spec.f2 = 1073;
  spec.astop = 60;
  const auto filter = virelance::Design(spec);
  ASSERT_EQ(filter.order, 108);
  const auto roots = virelance::PolesAndZeros(filter);
  const auto view = CrowdedPoles(roots);
  ASSERT_TRUE(view);
  const auto nearest = *std::max_element(roots.poles.begin(), roots.poles.end(),
                                         [](auto a, auto b) { return std::abs(a) < std::abs(b); });
  EXPECT_TRUE(Shows(*view, nearest));
  int shown = 0;
  double gap = 1.0;
  for (const auto& p : roots.poles) {
    shown += Shows(*view, p);
    for (const auto& q : roots.poles)
      if (p.imag() >= 0 && q.imag() >= 0 && std::abs(p - q) > 1e-5) gap = std::min(gap, std::abs(p - q));
  }
  EXPECT_GE(shown, 8);
  EXPECT_LT(shown, static_cast<int>(roots.poles.size()) / 2);
  // At most 24 of the closest gaps (of the upper half-plane's poles) across
  // the view.
  EXPECT_LE(2 * view->half, 24 * gap * (1 + 1e-6));
}

TEST(MagnifiedView, NotForPolesSpreadOverThePlane) {
  EXPECT_FALSE(CrowdedPoles(
      RootsOf(virelance::Family::Butterworth, virelance::ResponseType::LowPass, 1000, 2000, 48000)));
}

}  // namespace
