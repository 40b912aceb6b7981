#pragma once
#include <array>
#include <complex>
#include <cstdint>
#include <vector>

// Work arrays of the response evaluation, made once per bin count and reused
// by every evaluation. Bin k of B = binCount lies at omega_k = pi k / (B - 1)
// radians per sample, from DC (k = 0) to half the sampling rate (k = B - 1).
struct ResponseBuffers {
  std::vector<double> binOmega;                         // B angles
  std::vector<std::complex<double>> unitPoints;         // z_k = e^{j omega_k}
  std::vector<std::complex<double>> inversePoints;      // w_k = 1 / z_k, scratch
  std::vector<std::complex<double>> numeratorValues;    // B_s(z_k) of one section
  std::vector<std::complex<double>> denominatorValues;  // A_s(z_k), then B_s/A_s
  std::vector<std::complex<double>> complexResponse;    // H_k of the cascade
  std::vector<double> packedSpectrum;                   // 2B - 2 doubles
  std::array<double, 5> numeratorTaps{};                // b0..b4 of one section
  std::array<double, 5> denominatorTaps{};              // a0..a4 of one section
  int32_t binCount = 0;

  // True between MakeResponseBuffers (with binCount >= 1) and
  // FreeResponseBuffers, with every array sized for binCount.
  bool Made() const;
};

// Frees the arrays, then makes them for binCount bins: every array zero,
// complexResponse 1 + 0i. binCount < 1 leaves them absent. A failed
// allocation throws std::bad_alloc and leaves the arrays absent.
void MakeResponseBuffers(ResponseBuffers& buffers, int32_t binCount);

// Releases every array and marks it absent (binCount 0).
void FreeResponseBuffers(ResponseBuffers& buffers);
