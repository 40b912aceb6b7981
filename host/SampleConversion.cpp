#include "host/SampleConversion.h"

#include <algorithm>
#include <cmath>
#include <cstring>
#include <limits>

namespace {

double Db(double v) { return v > 0.0 ? 20.0 * std::log10(v) : -INFINITY; }

// Sums in locals, written back once per call, over four lanes so that the
// additions of consecutive samples do not wait for each other.
constexpr size_t kLanes = 4;

struct LocalMeter {
  double peak[kLanes], sum[kLanes];
  explicit LocalMeter(const LevelMeter& m) : peak{m.peak, 0, 0, 0}, sum{m.sumOfSquares, 0, 0, 0} {}
  void Add(size_t lane, double s) {
    peak[lane] = std::max(peak[lane], std::fabs(s));
    sum[lane] += s * s;
  }
  void Store(LevelMeter& m, size_t n) const {
    m.peak = std::max(std::max(peak[0], peak[1]), std::max(peak[2], peak[3]));
    m.sumOfSquares = (sum[0] + sum[1]) + (sum[2] + sum[3]);
    m.count += static_cast<long long>(n);
  }
};

// Runs step(i, lane) for every sample, four at a time with a fixed lane
// each (so the lanes stay in registers), then the rest in lane 0.
template <typename Step>
void ForEachSample(size_t frames, Step&& step) {
  size_t i = 0;
  for (; i + kLanes <= frames; i += kLanes)
    for (size_t lane = 0; lane < kLanes; ++lane) step(i + lane, lane);
  for (; i < frames; ++i) step(i, 0);
}

// Two lanes of doubles, the lanes 0-1 or 2-3 of a LocalMeter. The vector
// code does per lane exactly what LocalMeter::Add does (a product, a sum, a
// larger-of), so the sums come out the same to the bit; only the work is
// done two lanes at a time.
using Pair = double __attribute__((vector_size(16)));
using PairMask = long long __attribute__((vector_size(16)));

struct PairMeter {
  Pair peak, sum;
  void Add(Pair s) {
    const Pair magnitude =
        reinterpret_cast<Pair>(reinterpret_cast<PairMask>(s) & std::numeric_limits<long long>::max());
    peak = peak < magnitude ? magnitude : peak;  // std::max(peak, |s|)
    sum += s * s;
  }
};

// Lanes 0-3 of `m` as two pairs, and back.
void Split(const LocalMeter& m, PairMeter& low, PairMeter& high) {
  low.peak = Pair{m.peak[0], m.peak[1]};
  low.sum = Pair{m.sum[0], m.sum[1]};
  high.peak = Pair{m.peak[2], m.peak[3]};
  high.sum = Pair{m.sum[2], m.sum[3]};
}
void Join(const PairMeter& low, const PairMeter& high, LocalMeter& m) {
  for (size_t lane = 0; lane < 2; ++lane) {
    m.peak[lane] = low.peak[lane];
    m.sum[lane] = low.sum[lane];
    m.peak[lane + 2] = high.peak[lane];
    m.sum[lane + 2] = high.sum[lane];
  }
}

// Finite samples pass; NaN and infinities become 0, which adds nothing to
// the meter's peak or sum, so only its count needs the replaced ones taken
// off. Four frames at a time in two pairs of lanes, then the rest in lane 0,
// as ForEachSample would.
template <typename Sample>
long long Take(const Sample* interleaved, int channels, int channel, size_t frames, double* out,
               LevelMeter& meter) {
  LocalMeter m(meter);
  PairMeter low{}, high{};
  Split(m, low, high);
  const Sample* from = interleaved + channel;
  const auto stride = static_cast<size_t>(channels);
  constexpr double kLargest = std::numeric_limits<double>::max();
  const auto keep = [](Pair s, PairMask& bad) {
    const Pair magnitude =
        reinterpret_cast<Pair>(reinterpret_cast<PairMask>(s) & std::numeric_limits<long long>::max());
    const PairMask finite = magnitude <= Pair{kLargest, kLargest};  // all ones, or 0 for NaN and infinities
    bad += finite + 1;                                              // 1 where not finite
    return reinterpret_cast<Pair>(reinterpret_cast<PairMask>(s) & finite);
  };
  PairMask bad{};
  size_t i = 0;
  for (; i + kLanes <= frames; i += kLanes) {
    const Sample* f = from + i * stride;
    const Pair a = keep(Pair{static_cast<double>(f[0]), static_cast<double>(f[stride])}, bad);
    const Pair b = keep(Pair{static_cast<double>(f[2 * stride]), static_cast<double>(f[3 * stride])}, bad);
    low.Add(a);
    high.Add(b);
    std::memcpy(out + i, &a, sizeof a);
    std::memcpy(out + i + 2, &b, sizeof b);
  }
  Join(low, high, m);
  long long replaced = bad[0] + bad[1];
  for (; i < frames; ++i) {
    const double s = static_cast<double>(from[i * stride]);
    const bool finite = std::fabs(s) <= kLargest;  // false for NaN
    const double kept = finite ? s : 0.0;
    replaced += finite ? 0 : 1;
    m.Add(0, kept);
    out[i] = kept;
  }
  m.Store(meter, frames - static_cast<size_t>(replaced));
  return replaced;
}

template <typename Sample>
void Put(const double* in, size_t frames, int channels, int channel, Sample* interleaved, LevelMeter& meter) {
  LocalMeter m(meter);
  PairMeter low{}, high{};
  Split(m, low, high);
  Sample* to = interleaved + channel;
  const auto stride = static_cast<size_t>(channels);
  size_t i = 0;
  for (; i + kLanes <= frames; i += kLanes) {
    Pair a, b;
    std::memcpy(&a, in + i, sizeof a);
    std::memcpy(&b, in + i + 2, sizeof b);
    low.Add(a);
    high.Add(b);
    Sample* t = to + i * stride;
    t[0] = static_cast<Sample>(a[0]);
    t[stride] = static_cast<Sample>(a[1]);
    t[2 * stride] = static_cast<Sample>(b[0]);
    t[3 * stride] = static_cast<Sample>(b[1]);
  }
  Join(low, high, m);
  for (; i < frames; ++i) {
    m.Add(0, in[i]);
    to[i * stride] = static_cast<Sample>(in[i]);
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

void PutChannel(const double* in, size_t frames, int channels, int channel, float* interleaved,
                LevelMeter& meter) {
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
  ForEachSample(frames, [&](size_t i, size_t lane) {
    m.Add(lane, in[i]);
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
  });
  m.Store(meter, frames);
  return clipped;
}
