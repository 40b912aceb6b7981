#pragma once
// One channel's way in and out of an interleaved block of a sound file.
// Each pass runs once over the samples with its sums kept in locals, so a
// channel costs a few instructions per sample beside the filter.
#include <cstddef>
#include <cstdint>

// Peak and mean square of the finite samples that passed, in dBFS.
struct LevelMeter {
  double peak = 0.0;
  double sumOfSquares = 0.0;
  long long count = 0;
  void Merge(const LevelMeter& other);
  double PeakDb() const;
  double RmsDb() const;
};

// The instruction sets the floating-point passes below are built for. Both
// do the same operations in the same order, so they agree to the bit; Best
// is the widest the processor runs, and a path it cannot run falls back to
// Portable.
enum class ConversionPath { Best, Portable, Avx2 };
bool ConversionPathSupported(ConversionPath path);

// Takes channel `channel` of `frames` interleaved frames into `out`,
// replacing non-finite samples (NaN, infinity) by 0 so that one bad sample
// cannot poison the channel's filter state. Meters the finite samples and
// returns how many were replaced.
long long TakeChannel(const float* interleaved, int channels, int channel, size_t frames, double* out,
                      LevelMeter& meter, ConversionPath path = ConversionPath::Best);
long long TakeChannel(const double* interleaved, int channels, int channel, size_t frames, double* out,
                      LevelMeter& meter, ConversionPath path = ConversionPath::Best);

// Puts a channel back into interleaved floating-point frames (meters it;
// floating-point output never clips).
void PutChannel(const double* in, size_t frames, int channels, int channel, float* interleaved,
                LevelMeter& meter, ConversionPath path = ConversionPath::Best);
void PutChannel(const double* in, size_t frames, int channels, int channel, double* interleaved,
                LevelMeter& meter, ConversionPath path = ConversionPath::Best);

// Deterministic TPDF dither: the sum of two uniform values, spanning one
// least significant bit either way; the same seed gives the same noise.
class TpdfDither {
 public:
  explicit TpdfDither(uint64_t seed);
  double Next();  // in (-1, 1) LSB

 private:
  uint64_t Step();
  uint64_t state_;
};

// Integer output of `bits` significant bits, delivered left-aligned in 32-bit
// words as libsndfile takes them. Full scale is 2^(bits-1) - 1, as in
// libsndfile's own conversion; samples beyond it are clipped to the largest
// code and counted, never wrapped. `dither` (may be null) is added before
// rounding.
struct IntegerOutput {
  int bits;
  TpdfDither* dither;
};
// Returns the number of samples clipped.
long long PutChannel(const double* in, size_t frames, int channels, int channel, int32_t* interleaved,
                     const IntegerOutput& output, LevelMeter& meter);
