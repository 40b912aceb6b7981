#pragma once
// The input block of the cascade benchmarks: uniform noise in [-1, 1) from a
// fixed seed, so every program and every run times the same signal.
#include <cstddef>
#include <cstdint>
#include <random>
#include <vector>

inline std::vector<double> Noise(int32_t n) {
  std::mt19937_64 rng(7);
  std::uniform_real_distribution<double> value(-1.0, 1.0);
  std::vector<double> x(static_cast<size_t>(n));
  for (double& v : x) v = value(rng);
  return x;
}
