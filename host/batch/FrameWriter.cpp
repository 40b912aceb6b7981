#include "host/batch/FrameWriter.h"

#include <algorithm>
#include <cmath>
#include <cstdint>
#include <cstring>
#include <numeric>

namespace {

// 128-bit vectors of a sample type and the integer type of the same width
// that masks their sign bits off.
template <typename Sample>
struct Vectors;
template <>
struct Vectors<float> {
  using Vector = float __attribute__((vector_size(16)));
  using Bits = int32_t __attribute__((vector_size(16)));
  static constexpr int32_t kMagnitude = INT32_MAX;
};
template <>
struct Vectors<double> {
  using Vector = double __attribute__((vector_size(16)));
  using Bits = int64_t __attribute__((vector_size(16)));
  static constexpr int64_t kMagnitude = INT64_MAX;
};

// The larger of a running peak and a magnitude; a NaN never is larger, as
// in libsndfile's comparison.
template <typename T>
T Larger(T peak, T magnitude) {
  return peak < magnitude ? magnitude : peak;
}

// Every channel's largest magnitude over `frames` interleaved frames, NaN
// skipped. Whole vectors are taken a row at a time, a row spanning whole
// frames, so that each lane of each accumulator always holds the same
// channel; the order of the comparisons does not change a maximum.
template <typename Sample>
void ChannelPeaks(const Sample* samples, size_t frames, size_t channels, double* peaks) {
  using V = typename Vectors<Sample>::Vector;
  using Bits = typename Vectors<Sample>::Bits;
  constexpr size_t kWidth = sizeof(V) / sizeof(Sample);
  constexpr size_t kMostVectors = 8;  // a row: four accumulators or more, so they do not wait on each other
  std::fill(peaks, peaks + channels, 0.0);
  const size_t total = frames * channels;
  size_t done = 0;
  const size_t rowVectors = std::lcm(channels, kWidth) / kWidth;
  if (rowVectors <= kMostVectors) {
    const size_t vectors = rowVectors * std::max<size_t>(1, 4 / rowVectors);
    const size_t row = vectors * kWidth;
    V peak[kMostVectors] = {};
    for (; done + row <= total; done += row) {
      for (size_t v = 0; v < vectors; ++v) {
        V s;
        std::memcpy(&s, samples + done + v * kWidth, sizeof s);
        const V magnitude = reinterpret_cast<V>(reinterpret_cast<Bits>(s) & Vectors<Sample>::kMagnitude);
        peak[v] = Larger(peak[v], magnitude);
      }
    }
    for (size_t v = 0; v < vectors; ++v)
      for (size_t lane = 0; lane < kWidth; ++lane) {
        double& p = peaks[(v * kWidth + lane) % channels];
        p = Larger(p, static_cast<double>(peak[v][lane]));
      }
  }
  for (size_t i = done; i < total; ++i) {
    double& p = peaks[i % channels];
    p = Larger(p, static_cast<double>(std::fabs(samples[i])));
  }
}

// The value libsndfile keeps for a magnitude: its scan of doubles runs on a
// float.
double Kept(float magnitude) { return magnitude; }
double Kept(double magnitude) { return static_cast<float>(magnitude); }

// The frame libsndfile's scan names for channel c, whose largest magnitude
// is `peak`: it moves on at every magnitude strictly above the value it
// keeps. For floats that is the first frame holding the peak. Doubles are
// kept rounded to float: once the kept value is the rounded peak, any later
// magnitude above it (when the peak was rounded down) moves it on again, so
// the last of those is named; when there is none, the first frame whose
// magnitude rounds to the kept value.
template <typename Sample>
size_t PeakFrame(const Sample* samples, size_t frames, size_t channels, size_t c, double peak) {
  const auto magnitude = [&](size_t f) { return std::fabs(samples[f * channels + c]); };
  const double kept = Kept(static_cast<Sample>(peak));
  if (kept < peak)
    for (size_t f = frames; f-- > 0;)
      if (static_cast<double>(magnitude(f)) > kept) return f;
  size_t f = 0;
  while (f + 1 < frames && Kept(magnitude(f)) != kept) ++f;
  return f;
}

sf_count_t WritePlain(SNDFILE* out, const Interleaved& chunk, sf_count_t frames) {
  switch (chunk.kind) {
    case Interleaved::Kind::Float:
      return sf_writef_float(out, chunk.floats.data(), frames);
    case Interleaved::Kind::Double:
      return sf_writef_double(out, chunk.doubles.data(), frames);
    case Interleaved::Kind::Integer:
      return sf_writef_int(out, chunk.integers.data(), frames);
  }
  return 0;
}

sf_count_t WriteConverted(SNDFILE* out, const float* frames, sf_count_t n) {
  return sf_writef_float(out, frames, n);
}
sf_count_t WriteConverted(SNDFILE* out, const double* frames, sf_count_t n) {
  return sf_writef_double(out, frames, n);
}

// The containers whose floating-point samples are stored as a plain run of
// interleaved values, the same whichever call writes them.
bool StoresPlainRun(int format) {
  switch (format & SF_FORMAT_TYPEMASK) {
    case SF_FORMAT_WAV:
    case SF_FORMAT_WAVEX:
    case SF_FORMAT_W64:
    case SF_FORMAT_RF64:
    case SF_FORMAT_CAF:
      return true;
    default:
      return false;
  }
}

}  // namespace

FrameWriter::FrameWriter(SNDFILE* out) : out_(out) {
  SF_INFO info{};
  sf_command(out, SFC_GET_CURRENT_SF_INFO, &info, sizeof info);
  channels_ = info.channels;
  peak_.assign(static_cast<size_t>(std::max(channels_, 0)), 0.0);
  const bool native = sf_command(out, SFC_RAW_DATA_NEEDS_ENDSWAP, nullptr, 0) == SF_FALSE;
  if (!native || !StoresPlainRun(info.format) || channels_ < 1) return;
  if ((info.format & SF_FORMAT_SUBMASK) == SF_FORMAT_FLOAT)
    rawKind_ = static_cast<int>(Interleaved::Kind::Float);
  if ((info.format & SF_FORMAT_SUBMASK) == SF_FORMAT_DOUBLE)
    rawKind_ = static_cast<int>(Interleaved::Kind::Double);
}

bool FrameWriter::WritesRaw(Interleaved::Kind kind) const { return rawKind_ == static_cast<int>(kind); }

sf_count_t FrameWriter::Write(const Interleaved& chunk, sf_count_t frames) {
  if (frames <= 0) return 0;
  if (WritesRaw(chunk.kind)) {
    if (chunk.kind == Interleaved::Kind::Float) return WriteRaw(chunk.floats.data(), frames);
    return WriteRaw(chunk.doubles.data(), frames);
  }
  return WritePlain(out_, chunk, frames);
}

template <typename Sample>
sf_count_t FrameWriter::WriteRaw(const Sample* samples, sf_count_t frames) {
  const auto channels = static_cast<size_t>(channels_);
  const auto n = static_cast<size_t>(frames);
  peaks_.resize(channels);
  ChannelPeaks(samples, n, channels, peaks_.data());

  // What libsndfile's scan of the whole chunk would leave: the channels
  // whose peak rises, with the new value and the frame libsndfile names.
  bool nanFirst = false;
  rises_.clear();
  for (size_t c = 0; c < channels; ++c) {
    // A NaN opening the chunk is kept by libsndfile's scan, and no
    // magnitude is larger than it: the channel's peak stays.
    if (std::isnan(samples[c])) {
      nanFirst = true;
      continue;
    }
    const double value = Kept(static_cast<Sample>(peaks_[c]));
    if (value > peak_[c]) rises_.push_back({c, PeakFrame(samples, n, channels, c, peaks_[c]), value});
  }
  // The frames to write through libsndfile's scan, in order.
  frames_.clear();
  for (const Rise& rise : rises_) frames_.push_back(rise.frame);
  std::sort(frames_.begin(), frames_.end());
  frames_.erase(std::unique(frames_.begin(), frames_.end()), frames_.end());
  const bool exact = !nanFirst && SingleFramesAgree(samples, channels);
  for (const Rise& rise : rises_) peak_[rise.channel] = rise.value;
  // Single frames cannot make libsndfile skip a channel, and rounded double
  // peaks may tie where the whole chunk's scan would not: libsndfile then
  // scans the chunk itself.
  if (!exact) return WriteConverted(out_, samples, frames);

  const auto bytesPerFrame = static_cast<sf_count_t>(channels * sizeof(Sample));
  sf_count_t written = 0;
  size_t from = 0;
  const auto raw = [&](size_t to) {
    if (to == from) return true;
    const sf_count_t bytes = static_cast<sf_count_t>(to - from) * bytesPerFrame;
    const sf_count_t wrote = sf_write_raw(out_, samples + from * channels, bytes);
    written += wrote / bytesPerFrame;
    from = to;
    return wrote == bytes;
  };
  for (const size_t at : frames_) {
    if (!raw(at)) return written;
    if (WriteConverted(out_, samples + at * channels, 1) != 1) return written;
    ++written;
    from = at + 1;
  }
  raw(n);
  return written;
}

// Plays libsndfile's scan over the chosen frames alone, one call each, and
// checks that it leaves what the scan of the whole chunk would.
template <typename Sample>
bool FrameWriter::SingleFramesAgree(const Sample* samples, size_t channels) {
  simulated_.assign(peak_.begin(), peak_.end());
  frameOf_.assign(channels, -1);
  for (const size_t at : frames_)
    for (size_t c = 0; c < channels; ++c) {
      const double value = Kept(std::fabs(samples[at * channels + c]));
      if (value > simulated_[c]) {
        simulated_[c] = value;
        frameOf_[c] = static_cast<long long>(at);
      }
    }
  size_t next = 0;  // rises_ is in channel order
  for (size_t c = 0; c < channels; ++c) {
    const bool rises = next < rises_.size() && rises_[next].channel == c;
    const bool agrees = rises ? simulated_[c] == rises_[next].value &&
                                    frameOf_[c] == static_cast<long long>(rises_[next].frame)
                              : frameOf_[c] < 0;
    if (!agrees) return false;
    next += rises ? 1 : 0;
  }
  return true;
}
