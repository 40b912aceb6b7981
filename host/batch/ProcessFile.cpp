// One file through `process`: read, one effect instance per channel,
// filtered, written, checked.
#include "host/batch/ProcessFile.h"

#include <fcntl.h>
#include <unistd.h>

#include <algorithm>
#include <cmath>
#include <cstdio>
#include <memory>
#include <vector>

#include "host/batch/AudioFormat.h"
#include "host/batch/ChunkWriter.h"
#include "host/cli/Commands.h"
#include "host/cli/Diagnostics.h"
#include "host/batch/FileCopy.h"
#include "host/cli/Interrupt.h"
#include "host/batch/OtherChannels.h"
#include "host/batch/OutputFile.h"
#include "host/batch/SoundInput.h"
#include "host/batch/SoundOutput.h"

namespace {

// Frames handed to the channels at once (rounded to whole host blocks):
// large enough that reading, writing and meeting the channel threads cost
// little per sample.
constexpr size_t kChunkFrames = 1 << 15;

// A file of one chunk of at most this many samples (all channels) is
// filtered and written on the calling thread: threads of its own would take
// longer to start and to hand the chunk over to and back than they save.
constexpr size_t kCallingThreadSamples = 1 << 16;

OutputConversion ConversionFor(int format, bool noDither) {
  const SampleLayout layout = LayoutFor(format);
  OutputConversion conversion;
  switch (layout.kind) {
    case SampleLayout::Kind::Float:
      conversion.kind = Interleaved::Kind::Float;
      break;
    case SampleLayout::Kind::Double:
      conversion.kind = Interleaved::Kind::Double;
      break;
    case SampleLayout::Kind::Integer:
      conversion.kind = Interleaved::Kind::Integer;
      conversion.bits = layout.bits;
      conversion.dither = layout.bits <= 16 && !noDither;
      break;
  }
  return conversion;
}

// The rate the design runs at: the typed one, or the file's.
double DesignRate(const Preset& preset, int fileRate) { return preset.hostRate == 0 ? preset.fs : fileRate; }

void WarnAboutRate(const Preset& preset, const SoundInput& in, const std::string& path) {
  const double fs = DesignRate(preset, in.Info().samplerate);
  if (fs == static_cast<double>(in.Info().samplerate)) return;
  char text[320];
  std::snprintf(text, sizeof text,
                "the filter is designed for %g Hz but %s is at %d Hz, so every edge moves by a factor of %g "
                "(--rate-from-file designs at the file's rate)",
                fs, path.c_str(), in.Info().samplerate, static_cast<double>(in.Info().samplerate) / fs);
  PrintWarning(text);
}

// One instance per channel, each loaded with the preset in its own folder;
// the first also supplies the defaults and is asked whether the design
// succeeded (the others are made and loaded meanwhile, and are thrown away
// when it did not). Only the first writes the coefficient file, when one
// was named, and only its response dump is kept, when asked for: the side
// files of the others, and the first's when neither is, are never read, so
// their folders are sealed and the effects write none.
std::vector<std::unique_ptr<HostedEffect>> MakeEffects(const ProcessSettings& options,
                                                       const ModuleLibrary& module, const HostOptions& host,
                                                       const SoundInput& in, const std::string& input,
                                                       RunOn runOn) {
  std::vector<std::unique_ptr<HostedEffect>> effects;
  OtherChannels others(module, host, static_cast<size_t>(in.Info().channels - 1), runOn);
  const bool firstWrites = !options.dump.empty() || options.spec.coeffFile.has_value();
  effects.push_back(std::make_unique<HostedEffect>(
      module, host, firstWrites ? FolderCreation::Now : FolderCreation::Sealed));
  const Preset defaults = DefaultPreset(*effects.front());
  Preset preset = ResolvePreset(options.spec, *effects.front());
  if (options.rateFromFile) preset.hostRate = 1;
  // A fresh instance has designed its defaults already: loading the same
  // settings again would only repeat that design, so each instance designs
  // once.
  const bool load = preset.saveCoeffs != 0 || EncodePreset(WithoutCoefficientFile(preset)) !=
                                                  EncodePreset(WithoutCoefficientFile(defaults));
  const Preset forOthers = WithoutCoefficientFile(preset);
  others.Load(load ? &forOthers : nullptr);
  if (load) LoadPreset(*effects.front(), preset);
  RequireDesign(*effects.front(), preset, DesignRate(preset, in.Info().samplerate));
  WarnAboutRate(preset, in, input);
  for (auto& effect : others.Take()) effects.push_back(std::move(effect));
  return effects;
}

bool ReadChunk(SoundInput& in, Interleaved& chunk, size_t frames, sf_count_t& got) {
  got = in.Floats() ? in.Read(chunk.floats.data(), static_cast<sf_count_t>(frames))
                    : in.Read(chunk.doubles.data(), static_cast<sf_count_t>(frames));
  return got > 0;
}

// Reads, filters and writes the whole file, on threads of its own unless
// `run` says otherwise or the file is brief; returns the frames done and
// every channel's counts.
long long Pump(SoundInput& in, SNDFILE* out, int writeBack, const std::string& outName,
               std::vector<HostedEffect*> effects, const OutputConversion& conversion,
               const FileReport& report, RunOn run, std::vector<ChannelCounts>& counts) {
  PinDescriptor format{};
  effects.front()->PinFormat(0, 0, format);  // pins sized as the effect asks
  const int32_t block = std::max(format.count, 1);
  // Whole host blocks, and no more of them than the file holds.
  const auto blocks = [&](size_t frames) {
    return (frames + static_cast<size_t>(block) - 1) / static_cast<size_t>(block);
  };
  const sf_count_t declared = in.DeclaredFrames();
  const size_t fileFrames = declared > 0 ? static_cast<size_t>(declared) : kChunkFrames;
  const size_t chunkFrames =
      std::max<size_t>(1, std::min(kChunkFrames / static_cast<size_t>(block), blocks(fileFrames))) *
      static_cast<size_t>(block);
  const auto samples = chunkFrames * static_cast<size_t>(in.Info().channels);
  // The channels filter one chunk while this thread reads the next and the
  // writer writes the one before: two input chunks, three output chunks.
  Interleaved input[2], output[3];
  for (auto& chunk : input) {
    chunk.kind = in.Floats() ? Interleaved::Kind::Float : Interleaved::Kind::Double;
    chunk.Resize(samples);
  }
  for (auto& chunk : output) {
    chunk.kind = conversion.kind;
    chunk.Resize(samples);
  }

  const long long total = std::max<sf_count_t>(declared, 0);
  const bool brief =
      declared > 0 && static_cast<size_t>(declared) <= chunkFrames && samples <= kCallingThreadSamples;
  const RunOn runOn = brief ? RunOn::CallingThread : run;
  long long done = 0;
  {
    ChannelRunner runner(std::move(effects), block, conversion, report.processors, runOn);
    ChunkWriter writer(out, writeBack, runOn);  // finished before the runner and the chunks go
    sf_count_t frames = 0;
    long long chunk = 0;  // the chunk the channels are filtering
    bool more = ReadChunk(in, input[0], chunkFrames, frames);
    if (more) runner.Start(input[0], output[0], static_cast<size_t>(frames));
    // A failed write (a full disk, a reader gone) ends the reading too: an
    // endless input would otherwise be read to no end.
    while (more && writer.Failure().empty()) {
      sf_count_t next = 0;
      more = ReadChunk(in, input[(chunk + 1) % 2], chunkFrames, next);
      // Taken out here while the channels filter the chunk before.
      if (more) runner.Prepare(input[(chunk + 1) % 2], static_cast<size_t>(next));
      runner.Wait();
      ThrowIfInterrupted("nothing was written");
      if (more) {
        writer.WaitFor(chunk - 2);  // the output chunk to reuse is written
        runner.Start(input[(chunk + 1) % 2], output[(chunk + 1) % 3], static_cast<size_t>(next));
      }
      runner.PutBack(output[chunk % 3]);  // while the channels filter the next
      writer.Write(output[chunk % 3], frames);
      done += frames;
      if (report.progress) report.progress(done, total);
      frames = next;
      ++chunk;
    }
    runner.Finish();  // the effects stop while the last chunk is written
    writer.Finish();
    ThrowIfInterrupted("nothing was written");
    if (const std::string failure = writer.Failure(); !failure.empty())
      throw CommandFailure(ExitStatus::kFailure, "writing " + outName + " failed: " + failure);
    if (!runner.Failure().empty()) throw CommandFailure(ExitStatus::kFailure, runner.Failure());
    counts = runner.Counts();
  }
  return done;
}

std::string PerChannel(const std::vector<ChannelCounts>& counts, long long ChannelCounts::*field) {
  std::string text;
  for (size_t c = 0; c < counts.size(); ++c)
    text += (c ? ", " : "") + std::string("channel ") + std::to_string(c + 1) + ": " +
            std::to_string(counts[c].*field);
  return text;
}

long long Total(const std::vector<ChannelCounts>& counts, long long ChannelCounts::*field) {
  long long total = 0;
  for (const auto& c : counts) total += c.*field;
  return total;
}

void WarnAboutCounts(const std::vector<ChannelCounts>& counts, int bits, const std::string& prefix) {
  if (const long long n = Total(counts, &ChannelCounts::replaced); n > 0)
    PrintWarning(prefix + "replaced " + std::to_string(n) +
                 " non-finite input sample(s) (NaN or infinity) by 0 (" +
                 PerChannel(counts, &ChannelCounts::replaced) + ")");
  if (const long long n = Total(counts, &ChannelCounts::clipped); n > 0)
    PrintWarning(prefix + "clipped " + std::to_string(n) + " sample(s) at " + std::to_string(bits) +
                 "-bit full scale (" + PerChannel(counts, &ChannelCounts::clipped) +
                 "); lower the level or write --format float");
}

// The response dump the first instance wrote at its Stop, kept under the
// name the user gave.
void KeepDump(const HostedEffect& effect, const std::string& dump) {
  const std::string written = effect.Folder().File("ir_fresp.txt");
  const int from = ::open(written.c_str(), O_RDONLY | O_CLOEXEC);
  if (from < 0) throw CommandFailure(ExitStatus::kFailure, "the effect wrote no response dump");
  OutputFile to(dump);
  const bool copied = CopyAll(from, to.Descriptor());
  ::close(from);
  if (!copied) throw CommandFailure(ExitStatus::kFailure, "cannot write " + dump);
  to.Commit();
}

// libsndfile's compression level is the other way round: 0 the best.
void SetQuality(SNDFILE* out, const SF_INFO& info, double quality, const std::string& name) {
  switch (info.format & SF_FORMAT_SUBMASK) {
    case SF_FORMAT_VORBIS:
    case SF_FORMAT_OPUS:
    case SF_FORMAT_MPEG_LAYER_III: {
      double level = 1.0 - quality;
      if (sf_command(out, SFC_SET_COMPRESSION_LEVEL, &level, sizeof level) == SF_TRUE) return;
      break;
    }
    default:
      break;
  }
  throw CommandFailure(ExitStatus::kUsage, "--quality is for Vorbis, Opus and MP3 output, not " + name);
}

}  // namespace

const ModuleLibrary& SharedModule::Get() {
  const std::lock_guard<std::mutex> guard(lock_);
  if (!module_) module_.emplace(path_);
  RequireLoaded(*module_);
  return *module_;
}

FileOutcome ProcessFile(const ProcessSettings& options, SharedModule& module, const HostOptions& common,
                        const std::string& input, const std::string& outputName, const FileReport& report) {
  FileOutcome outcome;
  SoundInput in(input);
  SF_INFO outInfo = in.Info();
  outInfo.format = ChooseOutputFormat(in.Info(), outputName, options.container, options.format);
  const OutputConversion conversion = ConversionFor(outInfo.format, options.noDither);

  HostOptions host = common;
  host.rate = in.Info().samplerate;  // the effect runs at the file's rate
  // With no processor to spare (a pinned run, or one of many files run side
  // by side), threads of the file's own would only take turns with it.
  const RunOn runOn = report.processors <= 1 ? RunOn::CallingThread : RunOn::OwnThreads;
  const auto effects = MakeEffects(options, module.Get(), host, in, input, runOn);
  ThrowIfInterrupted("nothing was written");  // a signal held back while they were made

  OutputFile output(outputName);
  const std::string outName = outputName == "-" ? "standard output" : outputName;
  SndFile out = OpenSoundOutput(output, outInfo, outName, in.DeclaredFrames());
  if (options.quality >= 0) SetQuality(out.get(), outInfo, options.quality, outName);

  std::vector<HostedEffect*> channels;
  for (const auto& effect : effects) channels.push_back(effect.get());
  std::vector<ChannelCounts> counts;
  const int writeBack = output.BecomesDestination() ? output.Descriptor() : -1;
  const long long frames =
      Pump(in, out.get(), writeBack, outName, channels, conversion, report, runOn, counts);
  out.reset();
  const std::string damage = in.Damage(frames);

  bool protocolOk = true;
  for (const auto& effect : effects) protocolOk = ReportHostErrors(*effect) && protocolOk;
  for (const auto& c : counts) protocolOk = c.protocolOk && protocolOk;
  if (!protocolOk) {
    outcome.status = ExitStatus::kHostProtocol;  // the errors are printed; the output is left out
    return outcome;
  }
  output.Commit();
  if (!options.dump.empty()) KeepDump(*effects.front(), options.dump);
  if (!damage.empty()) PrintWarning(damage);
  WarnAboutCounts(counts, conversion.bits, report.prefix);
  outcome.status = damage.empty() ? ExitStatus::kOk : ExitStatus::kDamagedInput;
  outcome.frames = frames;
  outcome.channels = in.Info().channels;
  outcome.rate = in.Info().samplerate;
  outcome.counts = std::move(counts);
  return outcome;
}
