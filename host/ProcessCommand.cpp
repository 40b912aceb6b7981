// tarvex-host process IN OUT: runs every channel of a sound file through its
// own effect instance, block by block, as the host runs a stream.
#include <algorithm>
#include <cmath>
#include <cstdio>
#include <memory>
#include <vector>

#include "host/AudioFile.h"
#include "host/Commands.h"
#include "host/SpecOptions.h"

namespace {

struct ProcessOptions {
  std::string input;
  std::string output;
  std::string format;
  bool rateFromFile = false;
  SpecOptions spec;
};

// Peak and RMS level of everything that passed, in dB relative to full scale.
struct LevelMeter {
  double peak = 0.0;
  double sumOfSquares = 0.0;
  long long count = 0;
  void Add(double s) {
    peak = std::max(peak, std::fabs(s));
    sumOfSquares += s * s;
    ++count;
  }
  // Zero has no logarithm, so digital silence is reported as minus infinity.
  static double Db(double v) { return v > 0.0 ? 20.0 * std::log10(v) : -INFINITY; }
  double PeakDb() const { return Db(peak); }
  // For the samples 0.3 and -0.4 the mean square is 0.25 / 2 = 0.125, which gives an RMS of about
  // -9.03 dB, while the peak of 0.4 gives about -7.96 dB.
  double RmsDb() const { return count > 0 ? Db(std::sqrt(sumOfSquares / static_cast<double>(count))) : -INFINITY; }
};

int RunProcess(const CommonOptions& common, const ProcessOptions& options) {
  SF_INFO inInfo{};
  SndFile in(sf_open(options.input.c_str(), SFM_READ, &inInfo));
  if (!in) {
    std::fprintf(stderr, "tarvex-host: cannot read %s: %s\n", options.input.c_str(), sf_strerror(nullptr));
    return 1;
  }
  // Starting from the input's description carries its rate and channel count over; only the format
  // is chosen anew, and 0 means there is no usable one.
  SF_INFO outInfo = inInfo;
  outInfo.format = OutputFormat(inInfo, options.format);
  if (outInfo.format == 0 || !sf_format_check(&outInfo)) {
    std::fprintf(stderr, "tarvex-host: output format \"%s\" is not possible for %s\n", options.format.c_str(),
                 options.output.c_str());
    return 1;
  }

  // Declared before effects so that it is destroyed after them: each EffectHost destructor still
  // calls into the module's code.
  const LoadedModule module(common.modulePath);
  HostOptions host = common.host;
  host.rate = inInfo.samplerate;  // the effect runs at the file's rate
  const int channels = inInfo.channels;
  std::vector<std::unique_ptr<EffectHost>> effects;
  Preset preset = ResolvePreset(options.spec, module, host);
  // Applied after ResolvePreset so that it overrides a typed rate from either the preset or the
  // command line.
  if (options.rateFromFile) preset.hostRate = 1;
  for (int c = 0; c < channels; ++c) {
    effects.push_back(std::make_unique<EffectHost>(module, host));
    LoadPreset(*effects.back(), preset);
  }

  // Declared before out, so on an early return the sound file is closed before pending is
  // destroyed.
  PendingFile pending(options.output);
  SndFile out(sf_open(pending.TemporaryPath().c_str(), SFM_WRITE, &outInfo));
  if (!out) {
    std::fprintf(stderr, "tarvex-host: cannot write %s: %s\n", options.output.c_str(), sf_strerror(nullptr));
    return 1;
  }

  // Pins sized as the effect asks through GetPinFormat.
  PinDescriptor format{};
  effects[0]->PinFormat(0, 0, format);
  // At least one frame per block, since a count of zero would leave the buffers empty and the loop
  // would end without processing anything.
  const int32_t block = std::max(format.count, 1);
  for (auto& effect : effects) effect->Start();

  std::vector<double> interleaved(static_cast<size_t>(block) * static_cast<size_t>(channels));
  std::vector<double> input(static_cast<size_t>(block)), impulse(static_cast<size_t>(block)),
      signal(static_cast<size_t>(block));
  LevelMeter inLevel, outLevel;
  ProgressBar progress(static_cast<long long>(inInfo.frames));
  long long done = 0;
  bool ok = true;
  for (;;) {
    const sf_count_t frames = sf_readf_double(in.get(), interleaved.data(), block);
    if (frames <= 0) break;
    for (int c = 0; c < channels; ++c) {
      // Picks one channel out of the interleaved frames: with 2 channels, frame 3 of channel 1 is
      // at index 3 * 2 + 1 = 7.
      for (sf_count_t i = 0; i < frames; ++i) input[static_cast<size_t>(i)] = interleaved[i * channels + c];
      // The buffer is shared by all channels and blocks, so clearing it keeps earlier samples out
      // of the result where the effect writes nothing.
      std::fill(signal.begin(), signal.end(), 0.0);
      // The input pin announces only the frames actually read, which may be fewer than a block at
      // the end of the file, while the output pins offer the whole block.
      PinDescriptor inPin{input.data(), 2, 1, static_cast<int32_t>(frames), static_cast<int32_t>(frames)};
      PinDescriptor irPin{impulse.data(), 2, 0, block, block};
      PinDescriptor outPin{signal.data(), 2, 0, block, block};
      // Process stands first in the expression so that it still runs after an earlier refusal; ok
      // keeps the failure until the end. The impulse output is required by the call but not used
      // here.
      ok = effects[static_cast<size_t>(c)]->Process(&inPin, &irPin, &outPin) && ok;
      for (sf_count_t i = 0; i < frames; ++i) {
        inLevel.Add(input[static_cast<size_t>(i)]);
        // The result goes back into the slots this channel was read from, so channels still to be
        // processed keep their input.
        interleaved[i * channels + c] = signal[static_cast<size_t>(i)];
        outLevel.Add(signal[static_cast<size_t>(i)]);
      }
    }
    if (sf_writef_double(out.get(), interleaved.data(), frames) != frames) {
      std::fprintf(stderr, "tarvex-host: writing %s failed: %s\n", options.output.c_str(), sf_strerror(out.get()));
      return 1;
    }
    done += frames;
    progress.Update(done);
  }
  progress.Finish();
  for (auto& effect : effects) effect->Stop();
  // Closes the sound file, which completes its header and data, before Commit puts it in place.
  out.reset();
  // As above, the call comes first so that the errors of every instance are reported, not just
  // those of the first one that failed.
  for (const auto& effect : effects) ok = ReportHostErrors(*effect) && ok;
  // Leaves before Commit, so output from a run with host errors does not replace the destination.
  if (!ok) return 3;
  if (!pending.Commit()) {
    std::fprintf(stderr, "tarvex-host: cannot replace %s\n", options.output.c_str());
    return 1;
  }
  std::printf("%s -> %s: %lld frames, %d channel(s), %d Hz\n", options.input.c_str(), options.output.c_str(), done,
              channels, inInfo.samplerate);
  std::printf("  input  peak %7.2f dBFS, rms %7.2f dBFS\n", inLevel.PeakDb(), inLevel.RmsDb());
  std::printf("  output peak %7.2f dBFS, rms %7.2f dBFS\n", outLevel.PeakDb(), outLevel.RmsDb());
  return 0;
}

}  // namespace

Command AddProcessCommand(CLI::App& app, CommonOptions& common) {
  auto options = std::make_shared<ProcessOptions>();
  CLI::App* command = app.add_subcommand("process", "Filter a sound file through the effect, one instance per channel");
  AddCommonOptions(*command, common, RateOption::TypedRate);
  command->add_option("IN", options->input, "Sound file to read (any format libsndfile reads)")->required();
  command->add_option("OUT", options->output, "Sound file to write")->required();
  command->add_option("--format", options->format, "Output sample format (default: the input's)")
      ->check(CLI::IsMember({"float", "double", "pcm24"}));
  command->add_flag("--rate-from-file", options->rateFromFile,
                    "Design at the file's rate even when the preset or --rate types one");
  options->spec.AddTo(*command, true);
  // The shared pointer is captured by value because the parser fills these options after this
  // function has returned. common is held by reference and must outlive the command.
  return {command, [&common, options] { return RunProcess(common, *options); }};
}
