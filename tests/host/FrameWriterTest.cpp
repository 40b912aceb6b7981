// The frame writer against libsndfile's own writes: the same file, byte for
// byte, for every floating-point container it writes raw, every channel
// count the vector scan treats differently, and the samples whose peaks
// libsndfile records in its own way (ties, NaN in the first frame of a
// chunk and elsewhere, infinities, silence, negative zero).
#include <gtest/gtest.h>
#include <sndfile.h>

#include <cmath>
#include <cstring>
#include <filesystem>
#include <fstream>
#include <functional>
#include <iterator>
#include <limits>
#include <string>
#include <vector>

#include "ScratchFolder.h"
#include "host/batch/FrameWriter.h"

namespace {

namespace fs = std::filesystem;

// A sample of channel c at frame f.
using Signal = std::function<double(size_t f, size_t c)>;

constexpr double kNaN = std::numeric_limits<double>::quiet_NaN();
constexpr double kInfinity = std::numeric_limits<double>::infinity();

struct SignalCase {
  const char* name;
  Signal signal;
};

const SignalCase kSignals[] = {
    {"noise", [](size_t f, size_t c) { return std::sin(0.37 * static_cast<double>(f * 7 + c * 13)) * 0.8; }},
    // Each chunk of 7 frames holds a larger peak than the last, at its first
    // or its last frame, with the sign alternating.
    {"rising peaks",
     [](size_t f, size_t c) {
       const bool peak = (f + c) % 7 == 0 || (f + c) % 7 == 6;
       return peak ? (f % 2 ? -1.0 : 1.0) * (0.01 * static_cast<double>(f + 1)) : 0.001;
     }},
    // One magnitude, in either sign, at many frames: the first one counts.
    {"ties", [](size_t f, size_t c) { return (f + c) % 5 == 0 ? ((f / 5) % 2 ? -0.5 : 0.5) : 0.25; }},
    // NaN opening the file and the chunk at frame 7 in channel 0, with a
    // larger peak later in that chunk: libsndfile ignores the channel there.
    {"NaN first in a chunk",
     [](size_t f, size_t c) {
       if (c == 0 && (f == 0 || f == 7)) return kNaN;
       return c == 0 && f == 10 ? 0.9 : 0.1 + 0.01 * static_cast<double>(f % 3);
     }},
    {"NaN inside", [](size_t f, size_t c) { return f == 9 + c ? kNaN
                                                   : f == 12  ? -0.7
                                                              : 0.2; }},
    {"infinities", [](size_t f, size_t c) { return f == 5 + c ? -kInfinity
                                                   : f == 20  ? 0.5
                                                              : 0.3; }},
    {"silence", [](size_t f, size_t c) { return (f + c) % 2 ? -0.0 : 0.0; }},
    // Doubles a hair apart that round to one float, the float peak libsndfile
    // keeps: rounded down in channel 0 (where the last frame above it
    // counts), up in channel 1 (where the first that rounds to it does),
    // and the other channels peaking between them.
    {"doubles rounding to one float",
     [](size_t f, size_t c) {
       if (c == 0) return f == 3 ? 0.5 + 1e-12 : f == 5 ? -(0.5 + 2e-12) : f == 8 ? 0.5 : 0.125;
       if (c == 1) return f == 3 ? 0.3 - 1e-12 : f == 6 ? 0.3 : f == 9 ? -(0.3 - 2e-12) : 0.125;
       return f == 4 ? 0.75 : 0.0625;
     }},
};

struct ContainerCase {
  const char* name;
  int format;
};

const ContainerCase kContainers[] = {
    {"wav float", SF_FORMAT_WAV | SF_FORMAT_FLOAT},
    {"wav double", SF_FORMAT_WAV | SF_FORMAT_DOUBLE},
    {"wavex float", SF_FORMAT_WAVEX | SF_FORMAT_FLOAT},
    {"w64 double", SF_FORMAT_W64 | SF_FORMAT_DOUBLE},
    {"rf64 float", SF_FORMAT_RF64 | SF_FORMAT_FLOAT},
    {"caf float", SF_FORMAT_CAF | SF_FORMAT_FLOAT | SF_ENDIAN_LITTLE},
    {"aiff float", SF_FORMAT_AIFF | SF_FORMAT_FLOAT},
    {"wav pcm16", SF_FORMAT_WAV | SF_FORMAT_PCM_16},
};

Interleaved::Kind KindFor(int format) {
  return (format & SF_FORMAT_SUBMASK) == SF_FORMAT_DOUBLE ? Interleaved::Kind::Double
                                                          : Interleaved::Kind::Float;
}

// Writes `frames` frames of the signal in chunks of `chunk` frames, through
// the frame writer or through sf_writef_*; returns the file's bytes.
std::vector<char> WriteFile(const fs::path& path, int format, size_t channels, size_t frames, size_t chunk,
                            const Signal& signal, bool throughFrameWriter, bool* raw) {
  SF_INFO info{};
  info.samplerate = 48000;
  info.channels = static_cast<int>(channels);
  info.format = format;
  SNDFILE* file = sf_open(path.c_str(), SFM_WRITE, &info);
  EXPECT_NE(file, nullptr) << sf_strerror(nullptr);
  if (file == nullptr) return {};
  FrameWriter writer(file);
  Interleaved data;
  data.kind = KindFor(format);
  for (size_t at = 0; at < frames; at += chunk) {
    const size_t n = std::min(chunk, frames - at);
    data.floats.assign(n * channels, 0.0f);
    data.doubles.assign(n * channels, 0.0);
    for (size_t f = 0; f < n; ++f)
      for (size_t c = 0; c < channels; ++c) {
        data.floats[f * channels + c] = static_cast<float>(signal(at + f, c));
        data.doubles[f * channels + c] = signal(at + f, c);
      }
    const auto count = static_cast<sf_count_t>(n);
    sf_count_t wrote = 0;
    if (throughFrameWriter)
      wrote = writer.Write(data, count);
    else if (data.kind == Interleaved::Kind::Float)
      wrote = sf_writef_float(file, data.floats.data(), count);
    else
      wrote = sf_writef_double(file, data.doubles.data(), count);
    EXPECT_EQ(wrote, count);
  }
  if (raw != nullptr) *raw = writer.WritesRaw(data.kind);
  sf_close(file);
  std::ifstream in(path, std::ios::binary);
  return {std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>()};
}

// The WAV family's peak chunk carries the time it was written, in the
// second after its version field; two files written a second apart differ
// there and nowhere else.
void MaskPeakTime(std::vector<char>& bytes) {
  const char marker[] = {'P', 'E', 'A', 'K'};
  const auto at = std::search(bytes.begin(), bytes.end(), std::begin(marker), std::end(marker));
  if (at == bytes.end() || bytes.end() - at < 16) return;
  std::fill(at + 12, at + 16, 0);
}

TEST(FrameWriter, WritesTheBytesLibsndfileWritesForEveryContainerSignalAndChannelCount) {
  const ScratchFolder folder("frame-writer");
  for (const auto& container : kContainers)
    for (const size_t channels : {1, 2, 3, 8})
      for (const auto& signal : kSignals)
        for (const size_t chunk : {1, 7, 1000}) {
          SCOPED_TRACE(testing::Message() << container.name << ", " << channels << " channel(s), "
                                          << signal.name << ", chunks of " << chunk);
          bool raw = false;
          auto expected = WriteFile(folder / "plain", container.format, channels, 40, chunk, signal.signal,
                                    false, nullptr);
          auto written =
              WriteFile(folder / "framed", container.format, channels, 40, chunk, signal.signal, true, &raw);
          MaskPeakTime(expected);
          MaskPeakTime(written);
          ASSERT_FALSE(expected.empty());
          EXPECT_TRUE(expected == written);
          // Only the little-endian floating-point containers go out raw.
          const bool native = (container.format & SF_FORMAT_TYPEMASK) != SF_FORMAT_AIFF &&
                              (container.format & SF_FORMAT_SUBMASK) != SF_FORMAT_PCM_16;
          EXPECT_EQ(raw, native);
        }
}

// A long file in large chunks: the vector scan's whole rows, and peaks
// that rise far into the file.
TEST(FrameWriter, WritesTheBytesLibsndfileWritesForLargeChunks) {
  const ScratchFolder folder("frame-writer");
  const Signal growing = [](size_t f, size_t c) {
    return std::sin(0.001 * static_cast<double>(f) + static_cast<double>(c)) *
           (0.5 + 1e-5 * static_cast<double>(f));
  };
  for (const auto format : {SF_FORMAT_WAV | SF_FORMAT_FLOAT, SF_FORMAT_WAV | SF_FORMAT_DOUBLE})
    for (const size_t channels : {1, 2, 5}) {
      SCOPED_TRACE(testing::Message() << channels << " channel(s), format " << std::hex << format);
      auto expected = WriteFile(folder / "plain", format, channels, 50000, 4096, growing, false, nullptr);
      auto written = WriteFile(folder / "framed", format, channels, 50000, 4096, growing, true, nullptr);
      MaskPeakTime(expected);
      MaskPeakTime(written);
      EXPECT_TRUE(expected == written);
    }
}

}  // namespace
