/*
 * Checks the forward complex and the inverse real transform against sums written straight from
 * their definitions, which are slow but simple enough to trust as a reference. Further tests cover
 * in-place use and lengths that must be refused. The last test runs both transforms from two
 * threads while a third uses FFTW's planner, then compares the results with a single-threaded run
 * made after all threads have joined. Inputs come from seeded generators, so a signal can be made
 * again from its length and seed alone.
 */
#include "dsp/Fft.h"

#include <fftw3.h>
#include <gtest/gtest.h>

#include <atomic>
#include <cmath>
#include <complex>
#include <cstdint>
#include <numbers>
#include <random>
#include <thread>
#include <vector>

namespace {

using Complex = std::complex<double>;

std::vector<Complex> RandomComplex(int32_t n, unsigned seed) {
  std::mt19937 gen(seed);
  std::uniform_real_distribution<double> dist(-1.0, 1.0);
  std::vector<Complex> v(static_cast<size_t>(n));
  // Braces evaluate their elements left to right, so the real part is drawn first and the sequence
  // is the same on each compiler.
  for (auto& x : v) x = {dist(gen), dist(gen)};
  return v;
}

std::vector<double> RandomReal(int32_t n, unsigned seed) {
  std::mt19937 gen(seed);
  std::uniform_real_distribution<double> dist(-1.0, 1.0);
  std::vector<double> v(static_cast<size_t>(n));
  for (auto& x : v) x = dist(gen);
  return v;
}

// The sum over k of x[k] e^(-j2pi mk/n), unscaled, in n^2 steps.
std::vector<Complex> DirectDft(const std::vector<Complex>& x) {
  const size_t n = x.size();
  std::vector<Complex> out(n);
  // The twiddle factor repeats every n, so mk is reduced first to keep the angle within one turn
  // and its rounding error small: for n = 8, m = 3, k = 5 the product 15 becomes 7.
  for (size_t m = 0; m < n; ++m) {
    Complex sum{0.0, 0.0};
    for (size_t k = 0; k < n; ++k)
      sum += x[k] * std::polar(1.0, -2.0 * std::numbers::pi * double((m * k) % n) / double(n));
    out[m] = sum;
  }
  return out;
}

// (1/P) sum_k X_k e^{+j2pi kn/P} with the full spectrum completed from the
// packed half spectrum.
std::vector<double> DirectInverseReal(const std::vector<double>& packed) {
  // The packed order is X0, then real and imaginary parts of X1 up to X(p/2-1), then X(p/2). For p
  // = 4 that is X0, Re X1, Im X1, X2. X0 and X(p/2) are real, so p doubles hold the whole half
  // spectrum.
  const size_t p = packed.size();
  std::vector<Complex> spectrum(p);
  spectrum[0] = packed[0];
  // The upper half mirrors the lower as conjugates, which makes the inverse real. For p = 2 the
  // loop is empty and only the two real bins remain.
  for (size_t k = 1; k < p / 2; ++k) {
    spectrum[k] = {packed[2 * k - 1], packed[2 * k]};
    spectrum[p - k] = std::conj(spectrum[k]);
  }
  spectrum[p / 2] = packed[p - 1];
  std::vector<double> out(p);
  for (size_t n = 0; n < p; ++n) {
    Complex sum{0.0, 0.0};
    for (size_t k = 0; k < p; ++k)
      sum += spectrum[k] * std::polar(1.0, 2.0 * std::numbers::pi * double((n * k) % p) / double(p));
    // The imaginary parts cancel up to rounding and are dropped.
    out[n] = sum.real() / double(p);
  }
  return out;
}

TEST(ForwardComplexTransform, MatchesDirectDft) {
  // Length 1 is the smallest case, where the transform is the identity.
  for (const int32_t n : {1, 2, 8, 64, 512}) {
    const auto x = RandomComplex(n, 7u + unsigned(n));
    std::vector<Complex> out(x.size());
    ForwardComplexTransform(n, x.data(), out.data());
    const auto expected = DirectDft(x);
    for (size_t m = 0; m < x.size(); ++m) {
      EXPECT_NEAR(out[m].real(), expected[m].real(), 1e-11) << "n=" << n << " m=" << m;
      EXPECT_NEAR(out[m].imag(), expected[m].imag(), 1e-11) << "n=" << n << " m=" << m;
    }
  }
}

TEST(ForwardComplexTransform, InPlaceGivesTheSameResult) {
  const auto x = RandomComplex(128, 3);
  std::vector<Complex> apart(x.size());
  ForwardComplexTransform(128, x.data(), apart.data());
  auto inPlace = x;
  ForwardComplexTransform(128, inPlace.data(), inPlace.data());
  // Exact equality, not a tolerance: working in place must not change the result at all.
  EXPECT_EQ(inPlace, apart);
}

TEST(InverseRealTransform, MatchesDirectInverse) {
  for (const int32_t p : {2, 4, 16, 256}) {
    const auto packed = RandomReal(p, 11u + unsigned(p));
    std::vector<double> out(packed.size());
    InverseRealTransform(p, packed.data(), out.data());
    const auto expected = DirectInverseReal(packed);
    for (size_t n = 0; n < packed.size(); ++n)
      EXPECT_NEAR(out[n], expected[n], 1e-13) << "p=" << p << " n=" << n;
  }
}

TEST(InverseRealTransform, InvalidLengthsWriteNothing) {
  const std::vector<double> packed(8, 1.0);
  // 6 is even but not a power of two, so a check for even lengths alone would let it through. The
  // buffers hold 8 values, enough for each positive length here.
  for (const int32_t p : {-4, 0, 1, 3, 6}) {
    std::vector<double> out(8, 42.0);
    InverseRealTransform(p, packed.data(), out.data());
    EXPECT_EQ(out, std::vector<double>(8, 42.0)) << "p=" << p;
  }
}

// Two threads plan and run transforms of sizes no other test uses, while a
// third plans and destroys plans with FFTW's global planner directly, as
// another module in the host's process would. Every result must equal the
// single-threaded one bit for bit.
TEST(FftThreads, ConcurrentPlanningGivesCorrectResults) {
  const std::vector<int32_t> sizes = {1024, 2048, 4096, 8192};
  constexpr int kRounds = 6;

  struct Run {
    std::vector<std::vector<Complex>> forward;
    std::vector<std::vector<double>> inverse;
  };
  // Each input is seeded by its length, so the order of the sizes does not change any result.
  // Results are appended in the order visited, which makes round * 4 + i the index of a transform.
  const auto runAll = [&](bool reversed) {
    Run run;
    for (int round = 0; round < kRounds; ++round) {
      for (size_t i = 0; i < sizes.size(); ++i) {
        // One thread starts at 1024 and the other at 8192, so they tend to plan different sizes at
        // the same time.
        const int32_t n = sizes[reversed ? sizes.size() - 1 - i : i];
        const auto x = RandomComplex(n, unsigned(n));
        std::vector<Complex> out(x.size());
        ForwardComplexTransform(n, x.data(), out.data());
        run.forward.push_back(out);
        const auto packed = RandomReal(n, unsigned(n) + 1);
        std::vector<double> samples(packed.size());
        InverseRealTransform(n, packed.data(), samples.data());
        run.inverse.push_back(samples);
      }
    }
    return run;
  };

  // Each Run is written by one thread and read only after that thread has joined, so neither needs
  // a lock.
  Run first, second;
  std::atomic<bool> stop{false};
  std::thread a([&] { first = runAll(false); });
  std::thread b([&] { second = runAll(true); });
  std::thread other([&] {
    // Waits for the module's transforms to have made the planner safe.
    const auto x = RandomComplex(16, 1);
    std::vector<Complex> y(16);
    ForwardComplexTransform(16, x.data(), y.data());
    // The loop ends after 200 plans or as soon as both transform threads are done, whichever comes
    // first.
    for (int i = 0; i < 200 && !stop.load(); ++i) {
      fftw_complex* buffer = fftw_alloc_complex(96);
      // With FFTW_ESTIMATE the planner does not touch the buffer, and the plan is not executed, so
      // the uninitialised memory is not read. The plan is destroyed before its buffer is freed.
      const fftw_plan plan = fftw_plan_dft_1d(96, buffer, buffer, FFTW_BACKWARD, FFTW_ESTIMATE);
      fftw_destroy_plan(plan);
      fftw_free(buffer);
    }
  });
  a.join();
  b.join();
  stop.store(true);
  other.join();

  const Run single = runAll(false);
  EXPECT_EQ(first.forward, single.forward);
  EXPECT_EQ(first.inverse, single.inverse);
  // The reversed order visits every size in mirrored positions.
  const size_t perRound = sizes.size();
  for (size_t r = 0; r < size_t(kRounds); ++r) {
    for (size_t i = 0; i < perRound; ++i) {
      // In round 0, second.forward[0] is the 8192 transform, which the single run holds at index
      // 3.
      EXPECT_EQ(second.forward[r * perRound + i], single.forward[r * perRound + perRound - 1 - i]);
      EXPECT_EQ(second.inverse[r * perRound + i], single.inverse[r * perRound + perRound - 1 - i]);
    }
  }
  // And the single-threaded results are the transforms they claim to be.
  const auto x = RandomComplex(1024, 1024);
  // single.forward[0] came from length 1024 with seed 1024, so the same call recreates its input.
  // Every 97th bin is compared, 11 in all.
  const auto expected = DirectDft(x);
  for (size_t m = 0; m < x.size(); m += 97)
    EXPECT_NEAR(std::abs(single.forward[0][m] - expected[m]), 0.0, 1e-10);
}

}  // namespace
