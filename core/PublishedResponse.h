#pragma once
// The part of the response evaluation the audio side reads: output pin 0
// repeats irApprox in every block, and Stop writes both into the dump.
#include <complex>
#include <vector>

struct PublishedResponse {
  std::vector<double> irApprox;                       // 2 binCount - 2 values
  std::vector<std::complex<double>> complexResponse;  // binCount bins
};
