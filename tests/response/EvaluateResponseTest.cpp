/*
 * Checks the frequency response of a cascade of filter sections against a second, plain evaluation
 * of the same formula. A SectionSet holds five numerator and five denominator coefficients per
 * section, and MakeResponseBuffers must size the buffers before EvaluateResponse fills them, one
 * complex value per bin from 0 to pi. DirectResponse supplies the expected values at the same
 * angles. Further tests pin the edges: how many sections count, denominators at or near zero, a
 * single bin, and buffers that were not made.
 */
#include <gtest/gtest.h>

#include <cmath>
#include <complex>
#include <numbers>
#include <vector>

#include "response/EvaluateResponse.h"
#include "response/ResponseBuffers.h"

namespace {

using Complex = std::complex<double>;

// H at angle omega, straight from the definition.
Complex DirectResponse(const SectionSet& set, int sections, double omega) {
  // Stands for z^-1 on the unit circle, so coefficient m is multiplied by its m-th power.
  const Complex w = std::polar(1.0, -omega);
  Complex h{1.0, 0.0};
  for (int s = 0; s < sections; ++s) {
    Complex num{0.0, 0.0}, den{0.0, 0.0};
    for (int m = 0; m < 5; ++m) {
      // Section s owns the five entries from 5 * s on, in b and a alike.
      num += set.b[size_t(5 * s + m)] * std::pow(w, m);
      den += set.a[size_t(5 * s + m)] * std::pow(w, m);
    }
    h *= num / den;
  }
  return h;
}

// A gain section with a0 != 1, then two second-order sections, one with an
// unnormalised a0.
SectionSet ThreeSections() {
  // An a0 other than 1 in sections 0 and 2 reveals an evaluation that forgets to divide by it:
  // section 0 is 0.5 / 2 = 0.25, not 0.5.
  SectionSet set;
  set.b = {0.5, 0, 0, 0, 0, 1, 2, 1, 0, 0, 0.3, -0.1, 0.05, 0, 0};
  set.a = {2, 0, 0, 0, 0, 1, -0.6, 0.25, 0, 0, 4, 1.2, 0.6, 0, 0};
  set.lastSection = 2;
  set.designedOrder = 4;
  return set;
}

TEST(ResponseBuffers, MadeWithZerosAndUnitResponse) {
  ResponseBuffers buffers;
  EXPECT_FALSE(buffers.Made());
  MakeResponseBuffers(buffers, 5);
  ASSERT_TRUE(buffers.Made());
  EXPECT_EQ(buffers.binCount, 5);
  // The packed spectrum has 2 * 5 - 2 = 8 values. The response starts at 1, the neutral value for
  // a product of sections.
  EXPECT_EQ(buffers.packedSpectrum, std::vector<double>(8, 0.0));
  EXPECT_EQ(buffers.complexResponse, std::vector<Complex>(5, Complex(1.0, 0.0)));
  EXPECT_EQ(buffers.unitPoints, std::vector<Complex>(5, Complex(0.0, 0.0)));
  EXPECT_EQ(buffers.binOmega, std::vector<double>(5, 0.0));
  FreeResponseBuffers(buffers);
  EXPECT_FALSE(buffers.Made());
  EXPECT_TRUE(buffers.complexResponse.empty());
  // Zero bins count as not made.
  MakeResponseBuffers(buffers, 0);
  EXPECT_FALSE(buffers.Made());
}

TEST(FlooredReciprocal, ZeroSmallAndOrdinary) {
  // Below the limit t the reciprocal keeps its phase but has magnitude 1/t. For 3e-9 + 4e-9i the
  // phase factor is 0.6 - 0.8i, and times 1e8 that is 6e7 - 8e7i. Zero has no phase and gives the
  // real 1/t.
  struct Case {
    Complex v;
    double t;
    Complex expected;
  };
  const Case cases[] = {
      {{0.0, 0.0}, 1e-8, {1e8, 0.0}},
      {{3e-9, 4e-9}, 1e-8, {6e7, -8e7}},  // |v| = 5e-9: phase of 1/v, magnitude 1/t
      {{3.0, 4.0}, 1e-8, {0.12, -0.16}},  // ordinary reciprocal
      {{0.0, -2.0}, 1e-13, {0.0, 0.5}},
  };
  for (const auto& c : cases) {
    const Complex r = FlooredReciprocal(c.v, c.t);
    // The tolerance scales with the expected size, as the cases run from 0.5 to 1e8.
    EXPECT_NEAR(r.real(), c.expected.real(), 1e-12 * std::abs(c.expected)) << c.v;
    EXPECT_NEAR(r.imag(), c.expected.imag(), 1e-12 * std::abs(c.expected)) << c.v;
  }
}

TEST(EvaluateResponse, MatchesDirectEvaluationOfTheCascade) {
  const SectionSet set = ThreeSections();
  ResponseBuffers buffers;
  MakeResponseBuffers(buffers, 9);
  EvaluateResponse(buffers, set, 48000.0);
  for (int k = 0; k < 9; ++k) {
    // Nine bins span 0 to pi with both ends included, so the step is pi / 8 and the last bin lies
    // at pi.
    const double omega = std::numbers::pi * k / 8.0;
    EXPECT_NEAR(buffers.binOmega[size_t(k)], omega, 1e-15);
    const Complex expected = DirectResponse(set, 3, omega);
    EXPECT_NEAR(std::abs(buffers.complexResponse[size_t(k)] - expected), 0.0, 1e-13 * std::abs(expected))
        << "bin " << k;
  }
  // DC: 0.5/2 * 4/0.65 * 0.25/5.8
  EXPECT_NEAR(buffers.complexResponse[0].real(), 0.25 * (4 / 0.65) * (0.25 / 5.8), 1e-15);
}

TEST(EvaluateResponse, SectionsFollowTheDesignedOrderWithinTheArrays) {
  SectionSet set = ThreeSections();
  ResponseBuffers buffers;
  MakeResponseBuffers(buffers, 5);
  // Order 4 used three sections and order 3 uses two. The count is also held to what the arrays
  // store, and a negative order leaves the response at 1.
  set.designedOrder = 3;  // sections 0 and 1 only
  // The rate differs from the test above, yet the expected value is still taken at the angle pi /
  // 2 for bin 2.
  EvaluateResponse(buffers, set, 44100.0);
  EXPECT_NEAR(std::abs(buffers.complexResponse[2] - DirectResponse(set, 2, std::numbers::pi / 2)), 0.0,
              1e-14);
  set.designedOrder = 40;  // more than stored: the three stored sections
  EvaluateResponse(buffers, set, 44100.0);
  EXPECT_NEAR(std::abs(buffers.complexResponse[2] - DirectResponse(set, 3, std::numbers::pi / 2)), 0.0,
              1e-14);
  set.designedOrder = -1;  // none
  EvaluateResponse(buffers, set, 44100.0);
  EXPECT_EQ(buffers.complexResponse, std::vector<Complex>(5, Complex(1.0, 0.0)));
}

TEST(EvaluateResponse, DenominatorThroughZeroGivesALimitedSpike) {
  SectionSet set;
  set.b = {3, 0, 0, 0, 0};
  set.a = {1, 0, 1, 0, 0};  // 1 + z^-2 vanishes at omega = pi/2, bin 2 of 5
  set.designedOrder = 1;
  ResponseBuffers buffers;
  MakeResponseBuffers(buffers, 5);
  EvaluateResponse(buffers, set, 48000.0);
  // At bin 2 the denominator is zero but for rounding, so its reciprocal is held to 1e8 and the
  // numerator 3 makes 3e8. At DC it is an ordinary 3 / 2.
  EXPECT_NEAR(std::abs(buffers.complexResponse[2]), 3e8, 1e-4);
  EXPECT_NEAR(std::abs(buffers.complexResponse[0]), 1.5, 1e-15);

  set.a = {0, 0, 0, 0, 0};  // an exact zero gives 1e8 + 0i
  EvaluateResponse(buffers, set, 48000.0);
  for (const Complex h : buffers.complexResponse) EXPECT_EQ(h, Complex(3e8, 0.0));
}

TEST(EvaluateResponse, SingleBinIsDcAndUnmadeBuffersAreLeftAlone) {
  SectionSet set = ThreeSections();
  ResponseBuffers buffers;
  EvaluateResponse(buffers, set, 48000.0);  // not made: nothing to write
  EXPECT_TRUE(buffers.complexResponse.empty());
  // With one bin there is no step to divide the range by; the bin must come out as angle 0.
  MakeResponseBuffers(buffers, 1);
  EvaluateResponse(buffers, set, 48000.0);
  ASSERT_EQ(buffers.complexResponse.size(), 1u);
  EXPECT_NEAR(std::abs(buffers.complexResponse[0] - DirectResponse(set, 3, 0.0)), 0.0, 1e-15);
}

}  // namespace
