#include "host/batch/SampleConversion.h"

#include <algorithm>
#include <cmath>
#include <cstring>
#include <limits>
#include <type_traits>

#include "dsp/VectorSupport.h"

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

// The passes are written once and inlined into one function per path, each
// compiled for its instruction set. No call returns a vector (every function
// that does is inlined), so the warning that such a call's ABI depends on
// the instruction set does not apply.
#define VIRELANCE_INLINE [[gnu::always_inline]] inline
#pragma GCC diagnostic ignored "-Wpsabi"

// The four lanes of a LocalMeter as vectors of kWidth doubles: two 128-bit
// registers on the portable path, one 256-bit register on the AVX2 path.
// The vector code does per lane exactly what LocalMeter::Add does (a
// product, a sum, a larger-of), so the sums come out the same to the bit;
// only the work is done several lanes at a time.
template <size_t kWidth>
struct VectorTypes;
template <>
struct VectorTypes<2> {
  using Vector = double __attribute__((vector_size(16)));
  using Mask = long long __attribute__((vector_size(16)));
  using Floats = float __attribute__((vector_size(8)));
};
template <>
struct VectorTypes<4> {
  using Vector = double __attribute__((vector_size(32)));
  using Mask = long long __attribute__((vector_size(32)));
  using Floats = float __attribute__((vector_size(16)));
};

template <size_t kWidth>
struct Lanes {
  using Vector = typename VectorTypes<kWidth>::Vector;
  using Mask = typename VectorTypes<kWidth>::Mask;
  using Floats = typename VectorTypes<kWidth>::Floats;
  static constexpr size_t kParts = kLanes / kWidth;
  Vector part[kParts];

  VIRELANCE_INLINE double operator[](size_t lane) const { return part[lane / kWidth][lane % kWidth]; }
  VIRELANCE_INLINE static Vector Magnitude(const Vector& v) {
    return reinterpret_cast<Vector>(reinterpret_cast<Mask>(v) & std::numeric_limits<long long>::max());
  }
};

template <size_t kWidth>
struct VectorMeter {
  using L = Lanes<kWidth>;
  L peak, sum;
  VIRELANCE_INLINE explicit VectorMeter(const LocalMeter& m) {
    for (size_t p = 0; p < L::kParts; ++p) {
      std::memcpy(&peak.part[p], m.peak + p * kWidth, sizeof peak.part[p]);
      std::memcpy(&sum.part[p], m.sum + p * kWidth, sizeof sum.part[p]);
    }
  }
  VIRELANCE_INLINE void Add(const L& s) {
    for (size_t p = 0; p < L::kParts; ++p) {
      const typename L::Vector magnitude = L::Magnitude(s.part[p]);
      peak.part[p] = peak.part[p] < magnitude ? magnitude : peak.part[p];  // std::max(peak, |s|)
      sum.part[p] += s.part[p] * s.part[p];
    }
  }
  VIRELANCE_INLINE void Into(LocalMeter& m) const {
    for (size_t p = 0; p < L::kParts; ++p) {
      std::memcpy(m.peak + p * kWidth, &peak.part[p], sizeof peak.part[p]);
      std::memcpy(m.sum + p * kWidth, &sum.part[p], sizeof sum.part[p]);
    }
  }
};

// Where one channel's samples lie in the interleaved frames, and how four
// consecutive ones go into Lanes and back. Every layout reads and writes
// only the channel's own samples: the other channels' threads write theirs
// at the same time.
template <typename Sample>
struct Strided {
  Sample* first;  // the channel's sample of frame 0
  size_t stride;
  VIRELANCE_INLINE Sample& At(size_t i) const { return first[i * stride]; }
  template <size_t kWidth>
  VIRELANCE_INLINE Lanes<kWidth> Load(size_t i) const {
    const Sample* f = first + i * stride;
    const double s0 = static_cast<double>(f[0]), s1 = static_cast<double>(f[stride]),
                 s2 = static_cast<double>(f[2 * stride]), s3 = static_cast<double>(f[3 * stride]);
    Lanes<kWidth> q;
    if constexpr (kWidth == 2) {
      q.part[0] = typename Lanes<2>::Vector{s0, s1};
      q.part[1] = typename Lanes<2>::Vector{s2, s3};
    } else {
      q.part[0] = typename Lanes<4>::Vector{s0, s1, s2, s3};
    }
    return q;
  }
  template <size_t kWidth>
  VIRELANCE_INLINE void Store(size_t i, const Lanes<kWidth>& q) const {
    Sample* f = first + i * stride;
    for (size_t p = 0; p < Lanes<kWidth>::kParts; ++p) {
      if constexpr (std::is_same_v<Sample, float>) {
        const auto narrowed = __builtin_convertvector(q.part[p], typename Lanes<kWidth>::Floats);
        for (size_t j = 0; j < kWidth; ++j) f[(p * kWidth + j) * stride] = narrowed[j];
      } else {
        for (size_t j = 0; j < kWidth; ++j) f[(p * kWidth + j) * stride] = q.part[p][j];
      }
    }
  }
};

// One channel of a mono file: the samples follow each other.
template <typename Sample>
struct Contiguous {
  Sample* first;
  VIRELANCE_INLINE Sample& At(size_t i) const { return first[i]; }
  template <size_t kWidth>
  VIRELANCE_INLINE Lanes<kWidth> Load(size_t i) const {
    Lanes<kWidth> q;
    for (size_t p = 0; p < Lanes<kWidth>::kParts; ++p) {
      if constexpr (std::is_same_v<std::remove_const_t<Sample>, float>) {
        typename Lanes<kWidth>::Floats f;
        std::memcpy(&f, first + i + p * kWidth, sizeof f);
        q.part[p] = __builtin_convertvector(f, typename Lanes<kWidth>::Vector);
      } else {
        std::memcpy(&q.part[p], first + i + p * kWidth, sizeof q.part[p]);
      }
    }
    return q;
  }
  template <size_t kWidth>
  VIRELANCE_INLINE void Store(size_t i, const Lanes<kWidth>& q) const {
    for (size_t p = 0; p < Lanes<kWidth>::kParts; ++p) {
      if constexpr (std::is_same_v<Sample, float>) {
        const auto f = __builtin_convertvector(q.part[p], typename Lanes<kWidth>::Floats);
        std::memcpy(first + i + p * kWidth, &f, sizeof f);
      } else {
        std::memcpy(first + i + p * kWidth, &q.part[p], sizeof q.part[p]);
      }
    }
  }
};

// Channel kChannel (0 or 1) of a stereo file. Four whole frames fill one
// 256-bit register of floats (two of doubles), from which a shuffle picks
// the channel (the floats widened element by element, which the compiler
// turns into one conversion, where a vector conversion came out as two
// halves); 128-bit registers gain nothing over reading sample by sample.
// Written sample by sample like Strided.
template <typename Sample, int kChannel>
struct Stereo {
  Sample* frames;  // frame 0, channel 0
  VIRELANCE_INLINE Sample& At(size_t i) const { return frames[2 * i + kChannel]; }
  template <size_t kWidth>
  VIRELANCE_INLINE Lanes<kWidth> Load(size_t i) const {
    if constexpr (kWidth != 4) {
      return Strided<Sample>{frames + kChannel, 2}.template Load<kWidth>(i);
    } else if constexpr (std::is_same_v<std::remove_const_t<Sample>, float>) {
      using Octet = float __attribute__((vector_size(32)));
      Octet f;
      std::memcpy(&f, frames + 2 * i, sizeof f);
      const typename Lanes<4>::Floats picked =
          __builtin_shufflevector(f, f, kChannel, kChannel + 2, kChannel + 4, kChannel + 6);
      Lanes<4> q;
      q.part[0] = typename Lanes<4>::Vector{picked[0], picked[1], picked[2], picked[3]};
      return q;
    } else {
      typename Lanes<4>::Vector a, b;
      std::memcpy(&a, frames + 2 * i, sizeof a);
      std::memcpy(&b, frames + 2 * i + 4, sizeof b);
      Lanes<4> q;
      q.part[0] = __builtin_shufflevector(a, b, kChannel, kChannel + 2, kChannel + 4, kChannel + 6);
      return q;
    }
  }
  template <size_t kWidth>
  VIRELANCE_INLINE void Store(size_t i, const Lanes<kWidth>& q) const {
    Strided<Sample>{frames + kChannel, 2}.Store(i, q);
  }
};

// Finite samples pass; NaN and infinities become 0, which adds nothing to
// the meter's peak or sum, so only its count needs the replaced ones taken
// off. Four frames at a time in the four lanes, then the rest in lane 0, as
// ForEachSample would.
template <size_t kWidth, typename Layout>
VIRELANCE_INLINE long long Take(const Layout& from, size_t frames, double* out, LevelMeter& meter) {
  using L = Lanes<kWidth>;
  LocalMeter m(meter);
  VectorMeter<kWidth> lanes(m);
  constexpr double kLargest = std::numeric_limits<double>::max();
  typename L::Mask bad[L::kParts] = {};
  size_t i = 0;
  for (; i + kLanes <= frames; i += kLanes) {
    L kept = from.template Load<kWidth>(i);
    for (size_t p = 0; p < L::kParts; ++p) {
      const typename L::Mask finite =
          L::Magnitude(kept.part[p]) <= kLargest;  // all ones, or 0 when not finite
      bad[p] += finite + 1;                        // 1 where not finite
      kept.part[p] =
          reinterpret_cast<typename L::Vector>(reinterpret_cast<typename L::Mask>(kept.part[p]) & finite);
    }
    lanes.Add(kept);
    for (size_t p = 0; p < L::kParts; ++p)
      std::memcpy(out + i + p * kWidth, &kept.part[p], sizeof kept.part[p]);
  }
  lanes.Into(m);
  long long replaced = 0;
  for (size_t lane = 0; lane < kLanes; ++lane) replaced += bad[lane / kWidth][lane % kWidth];
  for (; i < frames; ++i) {
    const double s = static_cast<double>(from.At(i));
    const bool finite = std::fabs(s) <= kLargest;  // false for NaN
    const double kept = finite ? s : 0.0;
    replaced += finite ? 0 : 1;
    m.Add(0, kept);
    out[i] = kept;
  }
  m.Store(meter, frames - static_cast<size_t>(replaced));
  return replaced;
}

template <size_t kWidth, typename Layout>
VIRELANCE_INLINE void Put(const double* in, size_t frames, const Layout& to, LevelMeter& meter) {
  LocalMeter m(meter);
  VectorMeter<kWidth> lanes(m);
  size_t i = 0;
  for (; i + kLanes <= frames; i += kLanes) {
    Lanes<kWidth> s;
    for (size_t p = 0; p < Lanes<kWidth>::kParts; ++p)
      std::memcpy(&s.part[p], in + i + p * kWidth, sizeof s.part[p]);
    lanes.Add(s);
    to.Store(i, s);
  }
  lanes.Into(m);
  for (; i < frames; ++i) {
    m.Add(0, in[i]);
    to.At(i) = static_cast<std::remove_reference_t<decltype(to.At(i))>>(in[i]);
  }
  m.Store(meter, frames);
}

// Each pass with the layout that fits the channel: mono and stereo files
// read whole vectors, any other count sample by sample. (Spelled out, not
// handed a lambda: a lambda would be compiled for no particular path.)
template <size_t kWidth, typename Sample>
VIRELANCE_INLINE long long TakeAny(const Sample* interleaved, int channels, int channel, size_t frames,
                                   double* out, LevelMeter& meter) {
  if (frames == 0) return 0;  // the meter is as it was, and the buffers may be empty
  if (channels == 1) return Take<kWidth>(Contiguous<const Sample>{interleaved}, frames, out, meter);
  if (channels == 2 && channel == 0)
    return Take<kWidth>(Stereo<const Sample, 0>{interleaved}, frames, out, meter);
  if (channels == 2) return Take<kWidth>(Stereo<const Sample, 1>{interleaved}, frames, out, meter);
  return Take<kWidth>(Strided<const Sample>{interleaved + channel, static_cast<size_t>(channels)}, frames,
                      out, meter);
}

template <size_t kWidth, typename Sample>
VIRELANCE_INLINE void PutAny(const double* in, size_t frames, int channels, int channel, Sample* interleaved,
                             LevelMeter& meter) {
  if (frames == 0) return;
  if (channels == 1) return Put<kWidth>(in, frames, Contiguous<Sample>{interleaved}, meter);
  if (channels == 2 && channel == 0) return Put<kWidth>(in, frames, Stereo<Sample, 0>{interleaved}, meter);
  if (channels == 2) return Put<kWidth>(in, frames, Stereo<Sample, 1>{interleaved}, meter);
  Put<kWidth>(in, frames, Strided<Sample>{interleaved + channel, static_cast<size_t>(channels)}, meter);
}

// One function per path and sample type, each a whole pass compiled for its
// instruction set with its register width.
#define VIRELANCE_PASSES(suffix, width, attributes)                                                      \
  attributes long long Take##suffix(const float* i, int c, int k, size_t n, double* o, LevelMeter& m) {  \
    return TakeAny<width>(i, c, k, n, o, m);                                                             \
  }                                                                                                      \
  attributes long long Take##suffix(const double* i, int c, int k, size_t n, double* o, LevelMeter& m) { \
    return TakeAny<width>(i, c, k, n, o, m);                                                             \
  }                                                                                                      \
  attributes void Put##suffix(const double* i, size_t n, int c, int k, float* o, LevelMeter& m) {        \
    PutAny<width>(i, n, c, k, o, m);                                                                     \
  }                                                                                                      \
  attributes void Put##suffix(const double* i, size_t n, int c, int k, double* o, LevelMeter& m) {       \
    PutAny<width>(i, n, c, k, o, m);                                                                     \
  }

VIRELANCE_PASSES(Portable, 2, )
#if defined(__x86_64__) || defined(__i386__)
#define VIRELANCE_X86_PATHS 1
VIRELANCE_PASSES(Avx2, 4, __attribute__((target("avx2"))))
#endif

bool UseAvx2(ConversionPath path) {
#ifdef VIRELANCE_X86_PATHS
  return path != ConversionPath::Portable && ConversionPathSupported(ConversionPath::Avx2);
#else
  (void)path;
  return false;
#endif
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

bool ConversionPathSupported(ConversionPath path) {
  switch (path) {
#ifdef VIRELANCE_X86_PATHS
    case ConversionPath::Avx2:
      return UsableVectorSupport().avx2;
#endif
    case ConversionPath::Best:
    case ConversionPath::Portable:
      return true;
    default:
      return false;
  }
}

long long TakeChannel(const float* interleaved, int channels, int channel, size_t frames, double* out,
                      LevelMeter& meter, ConversionPath path) {
#ifdef VIRELANCE_X86_PATHS
  if (UseAvx2(path)) return TakeAvx2(interleaved, channels, channel, frames, out, meter);
#endif
  return TakePortable(interleaved, channels, channel, frames, out, meter);
}
long long TakeChannel(const double* interleaved, int channels, int channel, size_t frames, double* out,
                      LevelMeter& meter, ConversionPath path) {
#ifdef VIRELANCE_X86_PATHS
  if (UseAvx2(path)) return TakeAvx2(interleaved, channels, channel, frames, out, meter);
#endif
  return TakePortable(interleaved, channels, channel, frames, out, meter);
}

void PutChannel(const double* in, size_t frames, int channels, int channel, float* interleaved,
                LevelMeter& meter, ConversionPath path) {
#ifdef VIRELANCE_X86_PATHS
  if (UseAvx2(path)) return PutAvx2(in, frames, channels, channel, interleaved, meter);
#endif
  PutPortable(in, frames, channels, channel, interleaved, meter);
}
void PutChannel(const double* in, size_t frames, int channels, int channel, double* interleaved,
                LevelMeter& meter, ConversionPath path) {
#ifdef VIRELANCE_X86_PATHS
  if (UseAvx2(path)) return PutAvx2(in, frames, channels, channel, interleaved, meter);
#endif
  PutPortable(in, frames, channels, channel, interleaved, meter);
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
  // The meter sees the samples as written (dithered, clipped, rounded),
  // as a reader of the file gets them back: code / 2^(bits - 1).
  const double unit = 1.0 / (top + 1.0);
  ForEachSample(frames, [&](size_t i, size_t lane) {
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
    m.Add(lane, static_cast<double>(code) * unit);
    to[i * static_cast<size_t>(channels)] = static_cast<int32_t>(static_cast<uint32_t>(code) << shift);
  });
  m.Store(meter, frames);
  return clipped;
}
