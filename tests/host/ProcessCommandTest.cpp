// tarvex-host process end to end: a generated file through the real host
// and module, checked against the plain reference recursion.
#include <gtest/gtest.h>
#include <sndfile.h>

#include <cmath>
#include <limits>
#include <filesystem>
#include <fstream>
#include <random>
#include <vector>

#include "HostProgram.h"
#include "ScratchFolder.h"
#include "SoundFixtures.h"
#include "core/FakeHost.h"
#include "dsp/BiquadFilter.h"

namespace {

namespace fs = std::filesystem;

void WriteFloatWav(const fs::path& path, const std::vector<double>& samples, int rate, int channels) {
  ASSERT_TRUE(WriteSound(path, samples, rate, channels, SF_FORMAT_WAV | SF_FORMAT_FLOAT));
}

std::vector<double> ReadAll(const fs::path& path, SF_INFO& info) { return ReadSound(path, info); }

TEST(ProcessCommand, FiltersEveryChannelExactlyAsTheReferenceRecursion) {
  const ScratchFolder dir("virelance-process");
  constexpr int kRate = 44100;
  constexpr int kFrames = 5000;
  std::mt19937 random(11);
  std::uniform_real_distribution<float> noise(-0.5f, 0.5f);
  std::vector<double> stereo(2 * kFrames);
  for (double& s : stereo) s = noise(random);  // exactly representable as float
  WriteFloatWav(dir / "in.wav", stereo, kRate, 2);

  const auto r = RunHost("process", dir / "in.wav", dir / "out.wav", "--format double --block 300");
  ASSERT_EQ(r.status, 0) << r.output;
  EXPECT_NE(r.output.find("input  peak"), std::string::npos) << r.output;

  SF_INFO info{};
  const auto out = ReadAll(dir / "out.wav", info);
  ASSERT_EQ(info.frames, kFrames);
  EXPECT_EQ(info.channels, 2);
  EXPECT_EQ(info.format & SF_FORMAT_SUBMASK, SF_FORMAT_DOUBLE);

  FakeHost host;
  host.rate = kRate;
  const auto effect = host.Load();
  for (int c = 0; c < 2; ++c) {
    std::vector<double> channel(kFrames), expected(kFrames);
    for (int i = 0; i < kFrames; ++i)
      channel[static_cast<size_t>(i)] = stereo[static_cast<size_t>(2 * i + c)];
    BiquadStates states = effect->sectionStates;
    states.ResetDelayLines();
    RunBiquadCascadeReference(states, channel.data(), expected.data(), kFrames);
    for (int i = 0; i < kFrames; ++i)
      ASSERT_EQ(out[static_cast<size_t>(2 * i + c)], expected[static_cast<size_t>(i)]) << c << " " << i;
  }
}

// A stereo file of several of the host's chunks (their samples taken out
// ahead of the channels), with NaN and infinities in both channels in
// different chunks: each channel is the reference recursion over its
// samples with the non-finite ones as 0, and the replaced ones are counted
// per channel.
TEST(ProcessCommand, ALongStereoFileIsTheReferenceRecursionWithNonFiniteSamplesReplaced) {
  const ScratchFolder dir("virelance-process");
  constexpr int kFrames = 100000;
  auto stereo = Noise(2 * kFrames, 0.5f, 13);
  const double nan = std::numeric_limits<double>::quiet_NaN(), inf = std::numeric_limits<double>::infinity();
  const struct {
    int frame, channel;
    double value;
  } poison[] = {{0, 1, nan}, {40000, 0, inf}, {70001, 1, -inf}, {99999, 0, nan}};
  for (const auto& p : poison) stereo[static_cast<size_t>(2 * p.frame + p.channel)] = p.value;
  WriteFloatWav(dir / "long.wav", stereo, 48000, 2);
  const auto r = RunHost("process", dir / "long.wav", dir / "long-out.wav", "--format double --block 1000");
  ASSERT_EQ(r.status, 0) << r.output;
  EXPECT_NE(r.output.find(
                "replaced 4 non-finite input sample(s) (NaN or infinity) by 0 (channel 1: 2, channel 2: 2)"),
            std::string::npos)
      << r.output;
  SF_INFO info{};
  const auto out = ReadAll(dir / "long-out.wav", info);
  ASSERT_EQ(info.frames, kFrames);

  FakeHost host;
  const auto effect = host.Load();
  for (int c = 0; c < 2; ++c) {
    std::vector<double> channel(kFrames), expected(kFrames);
    for (int i = 0; i < kFrames; ++i) {
      const double s = stereo[static_cast<size_t>(2 * i + c)];
      channel[static_cast<size_t>(i)] = std::isfinite(s) ? s : 0.0;
    }
    BiquadStates states = effect->sectionStates;
    states.ResetDelayLines();
    RunBiquadCascadeReference(states, channel.data(), expected.data(), kFrames);
    for (int i = 0; i < kFrames; ++i)
      ASSERT_EQ(out[static_cast<size_t>(2 * i + c)], expected[static_cast<size_t>(i)]) << c << " " << i;
  }
}

TEST(ProcessCommand, UnreadableInputAndUnwritableOutputLeaveNothingBehind) {
  const ScratchFolder dir("virelance-process");
  WriteFloatWav(dir / "in.wav", std::vector<double>(100, 0.0), 48000, 1);
  auto r = RunHost("process", dir / "missing.wav", dir / "out.wav");
  EXPECT_NE(r.status, 0);
  EXPECT_NE(r.output.find("cannot read"), std::string::npos) << r.output;
  r = RunHost("process", dir / "in.wav", dir / "no-such-dir" / "out.wav");
  EXPECT_NE(r.status, 0);
  EXPECT_NE(r.output.find("cannot write"), std::string::npos) << r.output;
  EXPECT_FALSE(fs::exists(dir / "out.wav"));
  size_t files = 0;
  for (const auto& entry : fs::directory_iterator(dir)) files += entry.is_regular_file() ? 1 : 0;
  EXPECT_EQ(files, 1u);  // only the input: no partial output
}

// Filtering a file draws nothing, so it loads neither the drawing library
// nor the display's, though the effect builds its hidden dialog with its
// pictures; a figure does load the drawing library, which shows that the
// loader's report names the libraries the run loads.
TEST(ProcessCommand, FilteringLoadsNeitherTheDrawingNorTheDisplayLibrary) {
  const ScratchFolder dir("virelance-process");
  WriteFloatWav(dir / "in.wav", std::vector<double>(2 * 3000, 0.25), 48000, 2);
  const ProgramOptions loaderReport{.environment = {"LD_DEBUG=files"}};
  const auto process = RunProgram(
      Argv(fs::path(VIRELANCE_HOST_PATH), "process", dir / "in.wav", dir / "out.wav"), loaderReport);
  ASSERT_EQ(process.status, 0) << process.output;
  EXPECT_TRUE(fs::exists(dir / "out.wav"));
  EXPECT_NE(process.output.find("libvirelance.so"), std::string::npos) << process.output;
  for (const char* library : {"libcairo", "libX11", "libfontconfig", "libfreetype"})
    EXPECT_EQ(process.output.find(library), std::string::npos) << library << " was loaded";

  const auto figure = RunProgram(
      Argv(fs::path(VIRELANCE_HOST_PATH), "response", "--out", dir / "response.png"), loaderReport);
  ASSERT_EQ(figure.status, 0) << figure.output;
  EXPECT_NE(figure.output.find("libcairo"), std::string::npos);
}

// The libraries the host and the module load come from their own folders
// and the system's, never from the folder the user runs them in: a
// "library" there that is not one would stop the run before it started.
TEST(ProcessCommand, LibrariesAreNeverLookedForInTheCurrentFolder) {
  const ScratchFolder dir("virelance-process");
  WriteFloatWav(dir / "in.wav", std::vector<double>(1000, 0.25), 48000, 1);
  for (const char* planted : {"libsndfile.so.1", "libstdc++.so.6", "libfftw3.so.3", "libtvplatform.so"}) {
    std::ofstream(dir / planted) << "not a library";
  }
  const auto r = RunProgram(Argv(fs::path(VIRELANCE_HOST_PATH), "process", "in.wav", "out.wav"),
                            ProgramOptions{.dir = dir});
  EXPECT_EQ(r.status, 0) << r.output;
  EXPECT_TRUE(fs::exists(dir / "out.wav"));
}

TEST(ProcessCommand, EightChannelsOnTheirOwnThreadsGiveTheReferenceBitsInFloat) {
  const ScratchFolder dir("virelance-process");
  constexpr int kChannels = 8;
  constexpr int kFrames = 3000;
  const auto samples = Noise(kChannels * kFrames, 0.5f, 5);
  WriteFloatWav(dir / "in8.wav", samples, 48000, kChannels);
  const auto r = RunHost("process", dir / "in8.wav", dir / "out8.wav", "--block 256");
  ASSERT_EQ(r.status, 0) << r.output;
  SF_INFO info{};
  const auto out = ReadAll(dir / "out8.wav", info);
  ASSERT_EQ(info.frames, kFrames);
  EXPECT_EQ(info.format & SF_FORMAT_SUBMASK, SF_FORMAT_FLOAT);

  FakeHost host;
  const auto effect = host.Load();
  for (int c = 0; c < kChannels; ++c) {
    std::vector<double> channel(kFrames), expected(kFrames);
    for (int i = 0; i < kFrames; ++i)
      channel[static_cast<size_t>(i)] = samples[static_cast<size_t>(kChannels * i + c)];
    BiquadStates states = effect->sectionStates;
    states.ResetDelayLines();
    RunBiquadCascadeReference(states, channel.data(), expected.data(), kFrames);
    for (int i = 0; i < kFrames; ++i)
      ASSERT_EQ(out[static_cast<size_t>(kChannels * i + c)],
                static_cast<double>(static_cast<float>(expected[static_cast<size_t>(i)])))
          << c << " " << i;
  }
}

// Every channel's instance is loaded with the typed specification (the
// other channels' instances are made while the first is checked, or one
// after another with a trace): each channel of a four-channel file comes
// out as the same channel alone in a mono file does.
TEST(ProcessCommand, EveryChannelRunsTheTypedSpecificationAsAMonoFileDoes) {
  const ScratchFolder dir("virelance-process");
  constexpr int kChannels = 4;
  constexpr int kFrames = 2000;
  const auto samples = Noise(kChannels * kFrames, 0.5f, 7);
  WriteFloatWav(dir / "in4.wav", samples, 48000, kChannels);
  for (const std::string options : {"--family cheby2 --astop 60", "--family elliptic --apass 0.5 --trace"}) {
    SCOPED_TRACE(options);
    const auto r = RunHost("process", dir / "in4.wav", dir / "out4.wav", options);
    ASSERT_EQ(r.status, 0) << r.output;
    SF_INFO info{};
    const auto out = ReadAll(dir / "out4.wav", info);
    ASSERT_EQ(info.channels, kChannels);
    for (int c = 0; c < kChannels; ++c) {
      std::vector<double> channel(kFrames);
      for (int i = 0; i < kFrames; ++i)
        channel[static_cast<size_t>(i)] = samples[static_cast<size_t>(kChannels * i + c)];
      WriteFloatWav(dir / "mono.wav", channel, 48000, 1);
      const auto m = RunHost("process", dir / "mono.wav", dir / "mono-out.wav", options);
      ASSERT_EQ(m.status, 0) << m.output;
      SF_INFO monoInfo{};
      const auto mono = ReadAll(dir / "mono-out.wav", monoInfo);
      ASSERT_EQ(mono.size(), static_cast<size_t>(kFrames));
      for (int i = 0; i < kFrames; ++i)
        ASSERT_EQ(out[static_cast<size_t>(kChannels * i + c)], mono[static_cast<size_t>(i)]) << c << " " << i;
    }
  }
}

// The high-passed square overshoots full scale: 16-bit output holds the
// largest code there, never a wrapped one; elsewhere it is the float result
// rounded (without dither) or within dither of it, and dither repeats.
TEST(ProcessCommand, SixteenBitOutputClipsInsteadOfWrappingAndDithersReproducibly) {
  const ScratchFolder dir("virelance-process");
  WriteSound(dir / "sq.wav", NearFullScaleSquare(4800), 48000, 1, SF_FORMAT_WAV | SF_FORMAT_PCM_16);
  const std::string filter = " --type highpass --f1 150 --f2 200";
  const fs::path in = dir / "sq.wav";
  ASSERT_EQ(RunHost("process", in, dir / "f.wav", "--format float", filter).status, 0);
  ASSERT_EQ(RunHost("process", in, dir / "plain.wav", "--no-dither", filter).status, 0);
  ASSERT_EQ(RunHost("process", in, dir / "d1.wav", filter).status, 0);
  ASSERT_EQ(RunHost("process", in, dir / "d2.wav", filter).status, 0);
  SF_INFO info{};
  const auto exact = ReadAll(dir / "f.wav", info);
  const auto plain = ReadPcm16(dir / "plain.wav");
  const auto dithered = ReadPcm16(dir / "d1.wav");
  ASSERT_EQ(plain.size(), exact.size());
  ASSERT_EQ(dithered.size(), exact.size());
  EXPECT_EQ(ReadPcm16(dir / "d2.wav"), dithered);
  size_t over = 0, differing = 0;
  for (size_t i = 0; i < exact.size(); ++i) {
    const double v = exact[i] * 32767.0;
    if (v >= 32767.5) {
      ++over;
      ASSERT_EQ(plain[i], 32767) << i;
      ASSERT_EQ(dithered[i], 32767) << i;
    } else if (v <= -32768.5) {
      ++over;
      ASSERT_EQ(plain[i], -32768) << i;
    } else {
      ASSERT_EQ(plain[i], static_cast<int>(std::nearbyint(v))) << i;
      ASSERT_LE(std::fabs(dithered[i] - v), 1.5) << i;
    }
    differing += plain[i] != dithered[i] ? 1 : 0;
  }
  EXPECT_GT(over, 0u);
  EXPECT_GT(differing, exact.size() / 4);  // the dither is really there
}

// The per-channel clip counts the warning lists, "channel 1: ..." up to the
// closing parenthesis (empty when nothing was clipped).
std::string ClipCounts(const std::string& output) {
  const auto from = output.find("full scale (channel 1: ");
  if (from == std::string::npos) return "";
  const auto start = output.find('(', from) + 1;
  return output.substr(start, output.find(')', start) - start);
}

// Integer output of a file of several chunks, its channels clipping now and
// then: each channel gets the same codes (dither, rounding, clipping) and
// the same clip count whether the file has one, two or three channels, that
// is whether the thread reading the file or the channel's own thread puts
// its samples back.
TEST(ProcessCommand, IntegerOutputOfAChannelIsTheSameWhicheverThreadPutsItBack) {
  const ScratchFolder dir("virelance-process");
  constexpr size_t kFrames = 100000, kMost = 3;
  std::vector<std::vector<double>> channel;
  // Low tones above full scale, which the default low-pass keeps, with a
  // little noise.
  for (size_t c = 0; c < kMost; ++c) {
    channel.push_back(Noise(kFrames, 0.05f, static_cast<unsigned>(20 + c)));
    for (size_t i = 0; i < kFrames; ++i)
      channel[c][i] += 1.2 * std::sin(2.0 * M_PI * (60.0 + 25.0 * static_cast<double>(c)) *
                                      static_cast<double>(i) / 48000.0);
  }
  for (const std::string format : {"pcm16", "pcm24"}) {
    std::vector<std::vector<double>> out(kMost + 1);
    std::vector<std::string> counts(kMost + 1);
    for (size_t channels = 1; channels <= kMost; ++channels) {
      std::vector<double> frames(kFrames * channels);
      for (size_t i = 0; i < kFrames; ++i)
        for (size_t c = 0; c < channels; ++c) frames[i * channels + c] = channel[c][i];
      const auto in = dir / ("in" + std::to_string(channels) + ".wav");
      const auto written = dir / ("out" + std::to_string(channels) + ".wav");
      WriteFloatWav(in, frames, 48000, static_cast<int>(channels));
      const auto r = RunHost("process", in, written, "--format", format, " --block 1000");
      ASSERT_EQ(r.status, 0) << r.output;
      SF_INFO info{};
      out[channels] = ReadAll(written, info);
      ASSERT_EQ(out[channels].size(), kFrames * channels);
      counts[channels] = ClipCounts(r.output);
      ASSERT_FALSE(counts[channels].empty()) << r.output;
    }
    for (size_t channels = 1; channels < kMost; ++channels) {
      EXPECT_EQ(counts[kMost].rfind(counts[channels], 0), 0u) << counts[channels] << " | " << counts[kMost];
      for (size_t i = 0; i < kFrames; ++i)
        for (size_t c = 0; c < channels; ++c)
          ASSERT_EQ(out[channels][i * channels + c], out[kMost][i * kMost + c])
              << format << " " << channels << " " << c << " " << i;
    }
  }
}

// A file of one short chunk is filtered and written on the thread that reads
// it, a long one on threads of their own: the short file's output is the
// start of the long one's, bit for bit, dither and clipping included, for
// channel counts on either side of the reading thread taking the samples
// out itself.
TEST(ProcessCommand, AShortFileOnTheReadingThreadIsTheStartOfALongOneOnThreads) {
  const ScratchFolder dir("virelance-process");
  constexpr size_t kShort = 4000, kLong = 100000;
  for (const size_t channels : {size_t{1}, size_t{2}, size_t{3}}) {
    std::vector<double> frames = Noise(kLong * channels, 0.3f, static_cast<unsigned>(40 + channels));
    for (size_t i = 0; i < kLong * channels; ++i)
      frames[i] += 1.1 * std::sin(2.0 * M_PI * 70.0 * static_cast<double>(i / channels) / 48000.0);
    const std::vector<double> start(frames.begin(), frames.begin() + static_cast<long>(kShort * channels));
    const int count = static_cast<int>(channels);
    WriteFloatWav(dir / "long.wav", frames, 48000, count);
    WriteFloatWav(dir / "short.wav", start, 48000, count);
    for (const char* name : {"long", "short"}) {
      const auto r = RunHost("process", dir / (std::string(name) + ".wav"),
                             dir / (std::string(name) + "-out.wav"), "--format pcm16 --block 1000");
      ASSERT_EQ(r.status, 0) << r.output;
    }
    SF_INFO info{};
    const auto longOut = ReadAll(dir / "long-out.wav", info);
    const auto shortOut = ReadAll(dir / "short-out.wav", info);
    ASSERT_EQ(longOut.size(), kLong * channels);
    ASSERT_EQ(shortOut.size(), kShort * channels);
    for (size_t i = 0; i < shortOut.size(); ++i) ASSERT_EQ(shortOut[i], longOut[i]) << channels << " " << i;
  }
}

// On a terminal (here one that script(1) gives it) the progress line shows
// the percentage, the time elapsed and the time left; elsewhere nothing.
TEST(ProcessCommand, ProgressOnATerminalShowsElapsedAndRemainingTime) {
  if (RunProgram(Argv("script -V")).status != 0) GTEST_SKIP() << "no script(1)";
  const ScratchFolder dir("virelance-process");
  WriteFloatWav(dir / "in.wav", Noise(20000, 0.5f, 9), 48000, 1);
  // script(1) takes a shell command line.
  const std::string command = ShellQuoted(VIRELANCE_HOST_PATH) + " process " +
                              ShellQuoted((dir / "in.wav").string()) + " " +
                              ShellQuoted((dir / "out.wav").string());
  const std::string shown =
      RunProgram(Argv("script -qec", std::vector<std::string>{command}, "/dev/null")).output;
  const auto full = shown.find("100%  ");
  ASSERT_NE(full, std::string::npos) << shown;
  EXPECT_NE(shown.find(" elapsed, 0:00 left", full), std::string::npos) << shown;
  const auto r = RunHost("process", dir / "in.wav", dir / "out.wav");
  EXPECT_EQ(r.output.find("elapsed"), std::string::npos) << r.output;
}

}  // namespace
