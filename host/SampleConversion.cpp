#include "host/SampleConversion.h"

#include <algorithm>
#include <cmath>

namespace {

double Db(double v) { return v > 0.0 ? 20.0 * std::log10(v) : -INFINITY; }

// Sums in locals, written back once per call.
struct LocalMeter {
  double peak, sum;
  explicit LocalMeter(const LevelMeter& m) : peak(m.peak), sum(m.sumOfSquares) {}
  void Add(double s) {
    peak = std::max(peak, std::fabs(s));
    sum += s * s;
  }
  void Store(LevelMeter& m, size_t n) const {
    m.peak = peak;
    m.sumOfSquares = sum;
    m.count += static_cast<long long>(n);
  }
};

template <typename Sample>
long long Take(const Sample* interleaved, int channels, int channel, size_t frames, double* out,
               LevelMeter& meter) {
  LocalMeter m(meter);
  long long replaced = 0;
  const Sample* from = interleaved + channel;
  for (size_t i = 0; i < frames; ++i) {
    double s = static_cast<double>(from[i * static_cast<size_t>(channels)]);
    if (!std::isfinite(s)) {
      s = 0.0;
      ++replaced;
    } else {
      m.Add(s);
    }
    out[i] = s;
  }
  m.Store(meter, frames - static_cast<size_t>(replaced));
  return replaced;
}

template <typename Sample>
void Put(const double* in, size_t frames, int channels, int channel, Sample* interleaved, LevelMeter& meter) {
  LocalMeter m(meter);
  Sample* to = interleaved + channel;
  for (size_t i = 0; i < frames; ++i) {
    m.Add(in[i]);
    to[i * static_cast<size_t>(channels)] = static_cast<Sample>(in[i]);
  }
  m.Store(meter, frames);
}

}  // namespace

void LevelMeter::Merge(const LevelMeter& other) {
  peak = std::max(peak, other.peak);
  sumOfSquares += other.sumOfSquares;
  count += other.count;
}

double LevelMeter::PeakDb() const { return Db(peak); }
double LevelMeter::RmsDb() const {
  return count > 0 ? Db(std::sqrt(sumOfSquares / static_cast<double>(count))) : -INFINITY;
}

long long TakeChannel(const float* interleaved, int channels, int channel, size_t frames, double* out,
                      LevelMeter& meter) {
  return Take(interleaved, channels, channel, frames, out, meter);
}
long long TakeChannel(const double* interleaved, int channels, int channel, size_t frames, double* out,
                      LevelMeter& meter) {
  return Take(interleaved, channels, channel, frames, out, meter);
}

void PutChannel(const double* in, size_t frames, int channels, int channel, float* interleaved, LevelMeter& meter) {
  Put(in, frames, channels, channel, interleaved, meter);
}
void PutChannel(const double* in, size_t frames, int channels, int channel, double* interleaved,
                LevelMeter& meter) {
  Put(in, frames, channels, channel, interleaved, meter);
}

TpdfDither::TpdfDither(uint64_t seed) : state_(seed ? seed : 0x9E3779B97F4A7C15ull) {}

uint64_t TpdfDither::Step() {
  // xorshift64*: fast, and the same on every machine.
  state_ ^= state_ >> 12;
  state_ ^= state_ << 25;
  state_ ^= state_ >> 27;
  return state_ * 0x2545F4914F6CDD1Dull;
}

double TpdfDither::Next() {
  constexpr double kUnit = 1.0 / 9007199254740992.0;  // 2^-53
  const double a = static_cast<double>(Step() >> 11) * kUnit;
  const double b = static_cast<double>(Step() >> 11) * kUnit;
  return a - b;
}

long long PutChannel(const double* in, size_t frames, int channels, int channel, int32_t* interleaved,
                     const IntegerOutput& output, LevelMeter& meter) {
  LocalMeter m(meter);
  const double top = std::ldexp(1.0, output.bits - 1) - 1.0;  // the largest code
  const double bottom = -top - 1.0;
  const int shift = 32 - output.bits;
  long long clipped = 0;
  int32_t* to = interleaved + channel;
  for (size_t i = 0; i < frames; ++i) {
    m.Add(in[i]);
    double v = in[i] * top;
    if (output.dither != nullptr) v += output.dither->Next();
    // Ties at the top would round past it, so they count as clipped too
    // (and so does anything that is not a number).
    if (!(v < top + 0.5)) {
      v = top;
      ++clipped;
    } else if (v < bottom - 0.5) {
      v = bottom;
      ++clipped;
    }
    const auto code = static_cast<int64_t>(std::nearbyint(v));
    to[i * static_cast<size_t>(channels)] = static_cast<int32_t>(static_cast<uint32_t>(code) << shift);
  }
  m.Store(meter, frames);
  return clipped;
}
