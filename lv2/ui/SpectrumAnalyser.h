#pragma once
// The live spectrum of a signal the UI receives block by block: the latest
// `size` samples (a power of two) under a 4-term Blackman-Harris window,
// whose side lobes (-92 dB) stay below a deep stop band and whose scalloping
// (under 0.9 dB) keeps a tone's level within 1 dB wherever it falls between
// bins. Levels are in dB relative to full scale, calibrated so that a sine
// of amplitude A reads 20 log10 A at its frequency, and smoothed from one
// spectrum to the next. Runs on the UI thread; nothing here is real-time.
#include <fftw3.h>

#include <cstddef>
#include <vector>

class SpectrumAnalyser {
 public:
  explicit SpectrumAnalyser(size_t size = 8192);
  ~SpectrumAnalyser();
  SpectrumAnalyser(const SpectrumAnalyser&) = delete;
  SpectrumAnalyser& operator=(const SpectrumAnalyser&) = delete;

  void Push(const float* samples, size_t count);
  // A new spectrum when samples arrived since the last one; false otherwise.
  bool Update();
  // Back to silence (a new rate, say).
  void Clear();

  size_t Size() const { return size_; }
  // size / 2 + 1 levels, bin k at k * rate / size Hz; -200 dB before any sample.
  const std::vector<float>& Levels() const { return levels_; }

 private:
  size_t size_;
  std::vector<double> history_;  // a ring of the latest samples
  size_t write_ = 0;
  size_t fresh_ = 0;
  std::vector<double> window_;
  double* frame_ = nullptr;
  fftw_complex* bins_ = nullptr;
  fftw_plan plan_ = nullptr;
  std::vector<double> power_;  // smoothed
  std::vector<float> levels_;
};
