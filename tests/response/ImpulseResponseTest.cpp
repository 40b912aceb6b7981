/*
 * Checks the impulse response computed from a frequency response. IrApprox runs the chain in the
 * order it needs: make the buffers, evaluate the sections, then transform, with room for 2 * bins
 * - 2 samples. The result is compared with the filter's difference equation, or with an inverse
 * transform written out by hand. The remaining tests fix the packing of the spectrum and the cases
 * in which the output must stay untouched.
 */
#include <gtest/gtest.h>

#include <cmath>
#include <complex>
#include <numbers>
#include <vector>

#include "response/EvaluateResponse.h"
#include "response/ImpulseResponse.h"
#include "response/ResponseBuffers.h"

namespace {

// h[n] of one section by running its difference equation on an impulse.
std::vector<double> TrueImpulseResponse(const SectionSet& set, size_t length) {
  std::vector<double> x(length, 0.0), y(length, 0.0);
  x[0] = 1.0;
  for (size_t n = 0; n < length; ++n) {
    double acc = 0.0;
    // The bound m <= n keeps the index n - m from going below zero; samples before the start count
    // as zero.
    for (size_t m = 0; m < 5 && m <= n; ++m) acc += set.b[m] * x[n - m];
    for (size_t m = 1; m < 5 && m <= n; ++m) acc -= set.a[m] * y[n - m];
    // The recursion is solved for y[n], so the sum is divided by a0, which need not be 1.
    y[n] = acc / set.a[0];
  }
  return y;
}

std::vector<double> IrApprox(const SectionSet& set, int32_t binCount) {
  ResponseBuffers buffers;
  MakeResponseBuffers(buffers, binCount);
  EvaluateResponse(buffers, set, 48000.0);
  std::vector<double> ir(size_t(2 * binCount - 2), 0.0);
  ComputeImpulseResponse(buffers, ir);
  return ir;
}

TEST(ComputeImpulseResponse, MatchesTheTrueImpulseResponse) {
  // The division by a0 gives 0.25, -0.125, 0.0625, 0 and 0.5, then zeros.
  SectionSet fir;  // a0 = 2: h = b / 2 for five samples, then zeros
  fir.b = {0.5, -0.25, 0.125, 0.0, 1.0};
  fir.a = {2, 0, 0, 0, 0};
  // The poles have a radius of sqrt(0.04 / 2), about 0.14, so nothing noticeable is left after 128
  // samples to wrap round to the start.
  SectionSet iir;  // fast-decaying poles: the time aliasing is far below 1e-12
  iir.b = {1.0, 0.5, 0.25, 0, 0};
  iir.a = {2.0, -0.4, 0.04, 0, 0};
  for (const SectionSet* set : {&fir, &iir}) {
    const auto ir = IrApprox(*set, 65);
    const auto expected = TrueImpulseResponse(*set, ir.size());
    for (size_t n = 0; n < ir.size(); ++n) EXPECT_NEAR(ir[n], expected[n], 1e-14) << "n=" << n;
  }
}

TEST(ComputeImpulseResponse, PacksTheSpectrumAndWritesOnlyThePowerOfTwoPart) {
  // B = 6: L = 10, P = 8. The last two values of irApprox are not written.
  ResponseBuffers buffers;
  MakeResponseBuffers(buffers, 6);
  for (int k = 0; k < 6; ++k) buffers.complexResponse[size_t(k)] = {1.0 + k, 0.5 * k - 1.0};
  // The filler 99 makes it visible which samples were written.
  std::vector<double> ir(10, 99.0);
  ComputeImpulseResponse(buffers, ir);

  // Layout: the real part of bin 0, then real and imaginary parts in pairs, last the real part of
  // bin 5. The imaginary parts of the two end bins, -1 and 1.5, are dropped.
  const std::vector<double> packed = {1, 2, -0.5, 3, 0, 4, 0.5, 5, 1, 6};
  EXPECT_EQ(buffers.packedSpectrum, packed);
  // The inverse transform of length 8 by hand: bin 0 and bin 4 enter once with their real parts,
  // bins 1 to 3 twice for their mirror images, and the sum is divided by 8. Bin 4 alternates in
  // sign with n.
  for (size_t n = 0; n < 8; ++n) {
    std::complex<double> sum = packed[0];
    sum += packed[7] * std::polar(1.0, std::numbers::pi * double(n));  // X_4
    for (size_t k = 1; k < 4; ++k) {
      const std::complex<double> x{packed[2 * k - 1], packed[2 * k]};
      sum += 2.0 * (x * std::polar(1.0, 2 * std::numbers::pi * double(k * n) / 8)).real();
    }
    EXPECT_NEAR(ir[n], sum.real() / 8, 1e-14) << "n=" << n;
  }
  EXPECT_EQ(ir[8], 99.0);
  EXPECT_EQ(ir[9], 99.0);
}

TEST(ComputeImpulseResponse, BelowTwoBinsNothingIsTouched) {
  ResponseBuffers buffers;
  MakeResponseBuffers(buffers, 1);
  // One bin gives a length of 2 * 1 - 2 = 0, so there is nothing to transform, whatever the size
  // of the output.
  EXPECT_TRUE(buffers.packedSpectrum.empty());
  std::vector<double> empty;
  ComputeImpulseResponse(buffers, empty);
  EXPECT_TRUE(empty.empty());
  std::vector<double> ir(4, 0.0);
  ComputeImpulseResponse(buffers, ir);
  EXPECT_EQ(ir, std::vector<double>(4, 0.0));
}

TEST(ComputeImpulseResponse, ShortOutputOrUnmadeBuffersAreLeftAlone) {
  ResponseBuffers buffers;
  std::vector<double> ir(8, 7.0);
  ComputeImpulseResponse(buffers, ir);  // not made
  EXPECT_EQ(ir, std::vector<double>(8, 7.0));
  // Nine bins need 16 samples. An output of 8 is not filled in part but left as it was.
  MakeResponseBuffers(buffers, 9);  // P = 16 > 8
  ComputeImpulseResponse(buffers, ir);
  EXPECT_EQ(ir, std::vector<double>(8, 7.0));
}

}  // namespace
