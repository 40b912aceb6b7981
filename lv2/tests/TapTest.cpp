// What the plugin sends an open UI through its notify port: nothing while
// no UI is open; while one is, each block's input and output (the channels'
// mean), their peaks, the rate and the controls of the filter in service,
// whose spectra show a tone at its frequency and level.
#include <gtest/gtest.h>
#include <lv2/atom/util.h>

#include <algorithm>
#include <cmath>
#include <numbers>

#include "LilvHost.h"
#include "plugkit/Controls.h"
#include "lv2/PortTable.h"
#include "lv2/ui/SpectrumAnalyser.h"

namespace {

// A copy of one block object, so it stays readable after the next run() refills the notify buffer.
// The starting values stand for an absent property: a peak is a magnitude and so never negative,
// which keeps a missing one from passing as silence.
struct Block {
  std::vector<float> input, output, running;
  int32_t rate = 0;
  float peakIn = -1, peakOut = -1;
};

// Copies a float vector's elements out of the atom. A null or non-vector atom gives an empty
// result, so a property that was not sent fails the caller's size or content comparison.
std::vector<float> FloatsOf(const LV2_Atom* atom) {
  LV2_URID_Map* map = TestUridMap();
  if (atom == nullptr || atom->type != map->map(map->handle, LV2_ATOM__Vector)) return {};
  const auto* vector = reinterpret_cast<const LV2_Atom_Vector*>(atom);
  EXPECT_EQ(vector->body.child_type, map->map(map->handle, LV2_ATOM__Float));
  // The elements follow directly after the vector body, and the atom's size counts both. For 256
  // floats it is 8 + 1024 = 1032 bytes, and (1032 - 8) / 4 gives 256 back.
  const auto* first = reinterpret_cast<const float*>(&vector->body + 1);
  return {first, first + (atom->size - sizeof(LV2_Atom_Vector_Body)) / sizeof(float)};
}

// The blocks of the last run()'s notify sequence.
std::vector<Block> Blocks(const PluginHost& host) {
  LV2_URID_Map* map = TestUridMap();
  const auto id = [map](const char* uri) { return map->map(map->handle, uri); };
  std::vector<Block> blocks;
  const LV2_Atom_Sequence& sequence = host.Notify();
  LV2_ATOM_SEQUENCE_FOREACH(&sequence, event) {
    EXPECT_EQ(event->body.type, id(LV2_ATOM__Object));
    const auto* object = reinterpret_cast<const LV2_Atom_Object*>(&event->body);
    EXPECT_EQ(object->body.otype, id(kTapBlock));
    const LV2_Atom *in = nullptr, *out = nullptr, *rate = nullptr, *peakIn = nullptr, *peakOut = nullptr,
                   *running = nullptr;
    // A key the object lacks leaves its pointer null; the closing 0 ends the argument list. The
    // pointers lead into the host's buffer, which is why the samples are copied below.
    lv2_atom_object_get(object, id(kTapInput), &in, id(kTapOutput), &out, id(kTapRate), &rate, id(kTapPeakIn),
                        &peakIn, id(kTapPeakOut), &peakOut, id(kTapRunning), &running, 0);
    Block b;
    b.input = FloatsOf(in);
    b.output = FloatsOf(out);
    b.running = FloatsOf(running);
    if (rate != nullptr) b.rate = reinterpret_cast<const LV2_Atom_Int*>(rate)->body;
    if (peakIn != nullptr) b.peakIn = reinterpret_cast<const LV2_Atom_Float*>(peakIn)->body;
    if (peakOut != nullptr) b.peakOut = reinterpret_cast<const LV2_Atom_Float*>(peakOut)->body;
    blocks.push_back(b);
  }
  return blocks;
}

// Largest magnitude, so -0.4 counts as 0.4; an empty vector gives 0.
float Peak(const std::vector<float>& x) {
  float p = 0;
  for (float v : x) p = std::max(p, std::fabs(v));
  return p;
}

TEST(Tap, NothingIsSentWhileNoUiIsOpen) {
  PluginHost host;
  ASSERT_TRUE(host.Ok());
  const std::vector<float> in = Noise(256, 0.5f, 1);
  std::vector<float> out(in.size());
  host.Run(in.data(), out.data(), 256);
  EXPECT_TRUE(Blocks(host).empty());
  // Open, then closed again: nothing after the close.
  host.TellUi(true);
  host.Run(in.data(), out.data(), 256);
  // One run() makes one block, however many frames it had.
  EXPECT_EQ(Blocks(host).size(), 1u);
  host.TellUi(false);
  host.Run(in.data(), out.data(), 256);
  EXPECT_TRUE(Blocks(host).empty());
}

TEST(Tap, AnOpenUiGetsEachBlockItsPeaksTheRateAndWhatRuns) {
  PluginHost host({44100.0, 4096, WorkerMode::Synchronous});
  ASSERT_TRUE(host.Ok());
  host.TellUi(true);
  const std::vector<float> in = Noise(300, 0.5f, 2);
  std::vector<float> out(in.size());
  const ControlValues defaults = DefaultControlValues();
  const std::vector<float> defaultValues(defaults.values.begin(), defaults.values.end());
  // Several rounds, because the running controls must come with every block and not just with the
  // first after the UI opened.
  for (int round = 0; round < 3; ++round) {
    host.Run(in.data(), out.data(), 300);
    const auto blocks = Blocks(host);
    ASSERT_EQ(blocks.size(), 1u) << round;
    const Block& b = blocks[0];
    // Exact comparison: in mono the samples and their peaks are passed on without arithmetic that
    // could round them.
    EXPECT_EQ(b.input, in);
    EXPECT_EQ(b.output, out);
    EXPECT_EQ(b.peakIn, Peak(in));
    EXPECT_EQ(b.peakOut, Peak(out));
    EXPECT_EQ(b.rate, 44100);
    EXPECT_EQ(b.running, defaultValues);
  }
  // A refused value: the filter in service is still the one reported.
  host.Set("f2", 1000.0f);  // equal edges
  host.Run(in.data(), out.data(), 300);
  host.Run(in.data(), out.data(), 300);
  ASSERT_EQ(Blocks(host).size(), 1u);
  // The running values start at Port::Family, so a port's index in them is its number less that
  // one. The edge asked for was 1000, and 2000 is still what filters.
  EXPECT_EQ(Blocks(host)[0].running[Port::F2 - Port::Family], 2000.0f);
  // A new design: reported once it is in service.
  host.Set("f2", 3000.0f);
  // The test leaves open in which run the new filter takes over and asks only that the fourth
  // reports it.
  for (int i = 0; i < 4; ++i) host.Run(in.data(), out.data(), 300);
  EXPECT_EQ(Blocks(host)[0].running[Port::F2 - Port::Family], 3000.0f);
}

// The peak is taken per channel before the mean: with samples 0.4 and -0.2 the mean is 0.1, but
// the peak to report is 0.4. A meter fed from the mean would hide a loud channel.
TEST(Tap, StereoSendsTheChannelsMeanAndThePeakOfEither) {
  PluginHost host({48000.0, 4096, WorkerMode::Synchronous, VIRELANCE_LV2_STEREO_URI});
  ASSERT_TRUE(host.Ok());
  host.TellUi(true);
  // Different levels on the two sides, so that a swapped or dropped channel shows in the mean.
  const std::vector<float> left = Noise(128, 0.5f, 3), right = Noise(128, 0.25f, 4);
  std::vector<float> outLeft(128), outRight(128);
  const float* ins[] = {left.data(), right.data()};
  float* outs[] = {outLeft.data(), outRight.data()};
  host.Run(ins, outs, 128);
  const auto blocks = Blocks(host);
  ASSERT_EQ(blocks.size(), 1u);
  ASSERT_EQ(blocks[0].input.size(), 128u);
  for (size_t i = 0; i < 128; ++i) {
    // Compared to within a few float steps, since the mean may be rounded in another order than
    // here.
    EXPECT_FLOAT_EQ(blocks[0].input[i], (left[i] + right[i]) * 0.5f) << i;
    EXPECT_FLOAT_EQ(blocks[0].output[i], (outLeft[i] + outRight[i]) * 0.5f) << i;
  }
  EXPECT_EQ(blocks[0].peakIn, std::max(Peak(left), Peak(right)));
  EXPECT_EQ(blocks[0].peakOut, std::max(Peak(outLeft), Peak(outRight)));
}

TEST(Tap, ABlockLongerThanTheBufferSendsItsEndAndTheWholePeak) {
  PluginHost host;
  ASSERT_TRUE(host.Ok());
  host.TellUi(true);
  std::vector<float> in = Noise(16384, 0.25f, 5);
  // Placed near the start, where the shortened copy no longer reaches, so the peak can match only
  // if it was measured over the whole block.
  in[10] = 0.9f;  // the peak, early in the block
  std::vector<float> out(in.size());
  host.Run(in.data(), out.data(), static_cast<uint32_t>(in.size()));
  const auto blocks = Blocks(host);
  ASSERT_EQ(blocks.size(), 1u);
  const size_t sent = blocks[0].input.size();
  // Bounds instead of an exact count: the buffer's size may change as long as at least 4096
  // samples arrive and the block is really cut.
  EXPECT_GE(sent, 4096u);
  EXPECT_LT(sent, in.size());
  // What is kept must be the newest samples. If 4096 were sent, they would be compared with the
  // input from index 12288 on.
  EXPECT_TRUE(
      std::equal(blocks[0].input.begin(), blocks[0].input.end(), in.end() - static_cast<ptrdiff_t>(sent)));
  EXPECT_EQ(blocks[0].output.size(), sent);
  EXPECT_EQ(blocks[0].peakIn, 0.9f);
}

// A tone through the plugin, analysed from what the UI receives: in the
// pass band input and output show it at its frequency and level; in the
// stop band the output shows it the filter's attenuation lower.
TEST(Tap, TheSpectraShowAToneAtItsFrequencyAndLevel) {
  // A drop of 0 marks the pass band case and selects the comparison by level below; a positive one
  // is the least attenuation the output must show.
  struct Case {
    double hz;
    float amplitude;
    double outputDropDb;  // at least
  };
  for (const Case c : {Case{437.3, 0.5f, 0.0}, Case{6123.4, 0.25f, 80.0}}) {
    PluginHost host;
    ASSERT_TRUE(host.Ok());
    host.TellUi(true);
    SpectrumAnalyser input, output;
    const std::vector<float> tone = Sine(48000, c.hz, 48000.0, c.amplitude);
    std::vector<float> out(256);
    // Whole blocks only: 48000 samples make 187 blocks of 256, and the last 128 samples are left
    // out.
    for (size_t at = 0; at + 256 <= tone.size(); at += 256) {
      host.Run(tone.data() + at, out.data(), 256);
      for (const Block& b : Blocks(host)) {
        input.Push(b.input.data(), b.input.size());
        output.Push(b.output.data(), b.output.size());
      }
      // Every 16th block the analysers are polled, much as an open UI would do between blocks, so
      // the result also covers repeated updates.
      if (at % 4096 == 0) {
        input.Update();
        output.Update();
      }
    }
    // Takes in the blocks pushed since the last poll in the loop.
    input.Update();
    output.Update();
    // Width of one spectrum bin. The tones are not placed on bin centres, hence the tolerance of
    // one bin for the frequency and of 1 dB for the level.
    const double binHz = 48000.0 / static_cast<double>(input.Size());
    const auto& levels = input.Levels();
    const auto loudest = static_cast<size_t>(std::max_element(levels.begin(), levels.end()) - levels.begin());
    EXPECT_NEAR(static_cast<double>(loudest) * binHz, c.hz, binHz) << c.hz;
    // Full scale is 0 dB: amplitude 0.5 gives about -6.0 dB and 0.25 about -12.0 dB, so the stop
    // band output must lie below about -92 dB.
    const double expected = 20.0 * std::log10(c.amplitude);
    EXPECT_NEAR(levels[loudest], expected, 1.0) << c.hz;
    if (c.outputDropDb == 0.0) {
      // The output is read at the input's loudest bin, because once the tone is filtered out the
      // output's own maximum may lie elsewhere.
      EXPECT_NEAR(output.Levels()[loudest], expected, 1.0) << c.hz;
    } else {
      EXPECT_LT(output.Levels()[loudest], expected - c.outputDropDb) << c.hz;
    }
  }
}

}  // namespace
