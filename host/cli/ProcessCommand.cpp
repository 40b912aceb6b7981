// tarvex-host process IN OUT, or IN... --out-dir DIR: runs every channel of
// a sound file through its own effect instance, block by block, as the host
// runs a stream; many files run side by side.
#include <CLI/CLI.hpp>
#include <sys/stat.h>
#include <unistd.h>

#include <algorithm>
#include <atomic>
#include <cstdio>
#include <filesystem>
#include <map>
#include <memory>
#include <mutex>
#include <thread>
#include <vector>

#include "host/batch/AudioFormat.h"
#include "host/batch/BatchProgress.h"
#include "host/cli/Commands.h"
#include "host/cli/Diagnostics.h"
#include "host/cli/Interrupt.h"
#include "host/cli/JsonText.h"
#include "host/effect/ModuleLoader.h"
#include "host/batch/ProcessFile.h"
#include "host/batch/Processors.h"
#include "host/cli/Progress.h"

namespace {

namespace fs = std::filesystem;

struct ProcessOptions {
  std::vector<std::string> files;  // IN OUT, or the inputs with --out-dir
  std::string outDir;
  std::string suffix;
  std::string ext;
  unsigned jobs = 0;  // 0: the processors the process may use
  bool noClobber = false;
  bool quiet = false;
  bool json = false;
  ProcessSettings settings;
};

struct FileJob {
  std::string input, output;
};

struct FileResult {
  FileJob job;
  int status = 0;
  bool skipped = false;
  std::string error;
  FileOutcome outcome;
};

// The exit statuses of failed files, from the least to the worst: the run
// ends with the worst its files met.
int Severity(int status) {
  constexpr int kOrder[] = {ExitStatus::kOk,      ExitStatus::kDamagedInput, ExitStatus::kDesignRefused,
                            ExitStatus::kFailure, ExitStatus::kHostProtocol, ExitStatus::kModule,
                            ExitStatus::kUsage};
  for (size_t i = 0; i < std::size(kOrder); ++i)
    if (kOrder[i] == status) return static_cast<int>(i);
  return static_cast<int>(std::size(kOrder));  // a signal's: the run was cut short
}

// Lines a file's run prints at its end go out whole, not mixed with
// another file's.
std::mutex printLock;

void PrintLines(FILE* to, const std::string& text) {
  const std::lock_guard<std::mutex> guard(printLock);
  std::fflush(stdout);
  std::fputs(text.c_str(), to);
  std::fflush(to);
}

LevelMeter Merged(const std::vector<ChannelCounts>& counts, LevelMeter ChannelCounts::*meter) {
  LevelMeter all;
  for (const auto& c : counts) all.Merge(c.*meter);
  return all;
}

long long Total(const std::vector<ChannelCounts>& counts, long long ChannelCounts::*field) {
  long long total = 0;
  for (const auto& c : counts) total += c.*field;
  return total;
}

std::string Summary(const FileResult& r) {
  const LevelMeter in = Merged(r.outcome.counts, &ChannelCounts::in);
  const LevelMeter out = Merged(r.outcome.counts, &ChannelCounts::out);
  char text[1024];
  std::snprintf(text, sizeof text,
                "%s -> %s: %lld frames, %d channel(s), %d Hz\n"
                "  input  peak %7.2f dBFS, rms %7.2f dBFS\n"
                "  output peak %7.2f dBFS, rms %7.2f dBFS\n",
                r.job.input.c_str(), r.job.output.c_str(), r.outcome.frames, r.outcome.channels,
                r.outcome.rate, in.PeakDb(), in.RmsDb(), out.PeakDb(), out.RmsDb());
  return text;
}

std::string JsonLine(const FileResult& r) {
  const LevelMeter in = Merged(r.outcome.counts, &ChannelCounts::in);
  const LevelMeter out = Merged(r.outcome.counts, &ChannelCounts::out);
  std::string line = "{\"input\": " + JsonString(r.job.input) + ", \"output\": " + JsonString(r.job.output) +
                     ", \"status\": " + std::to_string(r.status) +
                     ", \"skipped\": " + (r.skipped ? "true" : "false");
  if (!r.error.empty()) line += ", \"error\": " + JsonString(r.error);
  if (r.error.empty() && !r.skipped)
    line += ", \"frames\": " + std::to_string(r.outcome.frames) +
            ", \"channels\": " + std::to_string(r.outcome.channels) +
            ", \"rate\": " + std::to_string(r.outcome.rate) +
            ", \"input_peak_dbfs\": " + JsonNumber(in.PeakDb()) +
            ", \"input_rms_dbfs\": " + JsonNumber(in.RmsDb()) +
            ", \"output_peak_dbfs\": " + JsonNumber(out.PeakDb()) +
            ", \"output_rms_dbfs\": " + JsonNumber(out.RmsDb()) +
            ", \"clipped\": " + std::to_string(Total(r.outcome.counts, &ChannelCounts::clipped)) +
            ", \"replaced\": " + std::to_string(Total(r.outcome.counts, &ChannelCounts::replaced));
  return line + "}\n";
}

// Where the summary and --json lines go: standard error when the sound goes
// to standard output.
FILE* ReportStream(const FileJob& job) { return job.output == "-" ? stderr : stdout; }

// Runs one file; a failure becomes its result instead of ending the run
// when `batch` (else it is thrown on as before).
FileResult RunJob(const CommonOptions& common, const ProcessOptions& options, SharedModule& module,
                  const FileJob& job, const FileReport& report, bool batch) {
  FileResult result;
  result.job = job;
  struct stat st {};
  if (options.noClobber && job.output != "-" && ::stat(job.output.c_str(), &st) == 0 && S_ISREG(st.st_mode)) {
    result.skipped = true;
    if (!options.quiet) PrintNote("skipped " + job.input + ": " + job.output + " exists (--no-clobber)");
    return result;
  }
  try {
    result.outcome = ProcessFile(options.settings, module, common.host, job.input, job.output, report);
    result.status = result.outcome.status;
  } catch (const CommandFailure& e) {
    if (!batch || e.Status() >= ExitStatus::kSignalBase) throw;
    result.status = e.Status();
    result.error = e.what();
  } catch (const ModuleError& e) {
    if (!batch) throw;
    result.status = ExitStatus::kModule;
    result.error = e.what();
  } catch (const std::exception& e) {
    if (!batch) throw;
    result.status = ExitStatus::kFailure;
    result.error = e.what();
  }
  if (!result.error.empty()) PrintError(job.input + ": " + result.error);
  return result;
}

void Report(const ProcessOptions& options, const FileResult& r) {
  if (options.json) PrintLines(ReportStream(r.job), JsonLine(r));
  if (!options.quiet && !options.json && !r.skipped && r.error.empty() &&
      r.status != ExitStatus::kHostProtocol)
    PrintLines(ReportStream(r.job), Summary(r));
}

int RunSingle(const CommonOptions& common, const ProcessOptions& options, const FileJob& job) {
  SharedModule module(common.modulePath);
  ProgressBar progress;
  FileReport report;
  report.processors = UsableProcessors();
  if (!options.quiet)
    report.progress = [&progress](long long done, long long total) { progress.Update(done, total); };
  const FileResult result = RunJob(common, options, module, job, report, false);
  if (!options.quiet) progress.Finish();
  Report(options, result);
  return result.status;
}

std::string OutputName(const ProcessOptions& options, const std::string& input) {
  const fs::path in(input);
  std::string ext = options.ext.empty() ? in.extension().string() : options.ext;
  if (!ext.empty() && ext.front() != '.') ext.insert(ext.begin(), '.');
  return (fs::path(options.outDir) / (in.stem().string() + options.suffix + ext)).string();
}

// The files of a run with --out-dir; throws CommandFailure when the command
// line cannot be run as given.
std::vector<FileJob> Jobs(const ProcessOptions& options) {
  std::vector<FileJob> jobs;
  std::map<std::string, std::string> byOutput;
  for (const std::string& input : options.files) {
    if (input == "-")
      throw CommandFailure(ExitStatus::kUsage,
                           "standard input (-) has no name to keep in --out-dir; "
                           "use process - OUT for it");
    const std::string output = OutputName(options, input);
    const auto [it, added] = byOutput.emplace(fs::weakly_canonical(output).string(), input);
    if (!added)
      throw CommandFailure(ExitStatus::kUsage, it->second + " and " + input + " would both be written to " +
                                                   output + " (--suffix or --ext keeps them apart)");
    std::error_code ec;
    if (fs::equivalent(input, output, ec))
      throw CommandFailure(ExitStatus::kUsage, input + " would be replaced by its own output " + output +
                                                   " (give --suffix, --ext or another --out-dir)");
    jobs.push_back({input, output});
  }
  return jobs;
}

int RunBatch(const CommonOptions& common, const ProcessOptions& options) {
  if (!options.settings.dump.empty())
    throw CommandFailure(ExitStatus::kUsage, "--dump names one file: it is for process IN OUT");
  const std::vector<FileJob> jobs = Jobs(options);
  std::error_code ec;
  fs::create_directories(options.outDir, ec);
  if (!fs::is_directory(options.outDir))
    throw CommandFailure(ExitStatus::kFailure,
                         "cannot make the output folder " + options.outDir +
                             (ec ? ": " + ec.message() : std::string(": it is not a folder")));
  const unsigned usable = UsableProcessors();
  const unsigned threads =
      static_cast<unsigned>(std::min<size_t>(jobs.size(), options.jobs > 0 ? options.jobs : usable));
  SharedModule module(common.modulePath);
  BatchProgress progress(jobs.size(), !options.quiet && ::isatty(STDERR_FILENO) != 0);
  std::vector<FileResult> results(jobs.size());
  std::atomic<size_t> next{0};
  std::mutex failureLock;
  std::exception_ptr stop;  // a signal, which ends the whole run
  const auto work = [&] {
    BlockInterruptsOnThisThread();
    for (size_t i; !Interrupted() && (i = next.fetch_add(1)) < jobs.size();) {
      FileReport report;
      report.prefix = jobs[i].input + ": ";
      report.processors = std::max(1u, usable / std::max(1u, threads));
      report.progress = [&progress, i](long long done, long long total) { progress.Moved(i, done, total); };
      progress.Started(i, fs::path(jobs[i].input).filename().string());
      try {
        results[i] = RunJob(common, options, module, jobs[i], report, true);
      } catch (...) {
        const std::lock_guard<std::mutex> guard(failureLock);
        if (!stop) stop = std::current_exception();
      }
      progress.Ended(i);
      if (!results[i].skipped || options.json) {
        progress.Clear();
        Report(options, results[i]);
      }
    }
  };
  std::vector<std::thread> pool;
  for (unsigned t = 1; t < threads; ++t) pool.emplace_back(work);
  work();
  for (auto& thread : pool) thread.join();
  progress.Clear();
  if (stop) std::rethrow_exception(stop);
  ThrowIfInterrupted("the files not yet done were left alone");

  int worst = ExitStatus::kOk;
  size_t done = 0, damaged = 0, failed = 0, skipped = 0;
  for (const FileResult& r : results) {
    if (Severity(r.status) > Severity(worst)) worst = r.status;
    skipped += r.skipped ? 1 : 0;
    damaged += r.status == ExitStatus::kDamagedInput ? 1 : 0;
    failed += r.status != ExitStatus::kOk && r.status != ExitStatus::kDamagedInput ? 1 : 0;
    done += !r.skipped && (r.status == ExitStatus::kOk || r.status == ExitStatus::kDamagedInput) ? 1 : 0;
  }
  if (!options.quiet && !options.json)
    PrintLines(stdout, std::to_string(jobs.size()) + " file(s): " + std::to_string(done) + " written (" +
                           std::to_string(damaged) + " from damaged input), " + std::to_string(failed) +
                           " failed, " + std::to_string(skipped) + " skipped\n");
  return worst;
}

int RunProcess(const CommonOptions& common, const ProcessOptions& options) {
  const PolledInterrupts polled;  // unwinds on a signal, removing what it made
  if (!options.outDir.empty()) return RunBatch(common, options);
  if (options.files.size() != 2)
    throw CommandFailure(ExitStatus::kUsage, "process takes IN OUT, or IN... --out-dir DIR (got " +
                                                 std::to_string(options.files.size()) + " file name(s))");
  if (!options.suffix.empty() || !options.ext.empty())
    throw CommandFailure(ExitStatus::kUsage, "--suffix and --ext name the files of --out-dir");
  return RunSingle(common, options, {options.files[0], options.files[1]});
}

}  // namespace

Command AddProcessCommand(CLI::App& app, CommonOptions& common) {
  auto options = std::make_shared<ProcessOptions>();
  CLI::App* command = app.add_subcommand(
      kProcessCommand,
      "Filter sound files through the effect, one instance per channel (IN OUT, or IN... --out-dir DIR)");
  AddCommonOptions(*command, common, RateOption::TypedRate);
  command
      ->add_option(
          "FILES", options->files,
          "IN OUT: the sound file to read (any format libsndfile reads; - is standard input) and the one "
          "to write (its extension picks the container: .wav, .flac, .ogg, .aiff, .caf, ...; - is "
          "standard output); with --out-dir, every file to read")
      ->required()
      ->type_name("FILE");
  command
      ->add_option("--out-dir", options->outDir,
                   "Write each input to this folder under its own name (made when missing)")
      ->type_name("DIR");
  command->add_option("--suffix", options->suffix, "With --out-dir: added to each name before its extension");
  command->add_option(
      "--ext", options->ext,
      "With --out-dir: the outputs' extension, which picks their container (default: the input's)");
  command
      ->add_option("--jobs,-j", options->jobs,
                   "Files run at once (default: the processors this process may use)")
      ->check(CLI::Range(1u, 4096u));
  command->add_flag("--no-clobber", options->noClobber, "Skip an input whose output file exists");
  command->add_flag("-q,--quiet", options->quiet, "Print only warnings and errors");
  command->add_flag(
      "--json", options->json,
      "Print one JSON line per file (frames, levels, clipped, replaced, status) instead of the summary");
  ProcessSettings& settings = options->settings;
  command->add_option("--format", settings.format, "Output sample format (default: the input's)")
      ->check(CLI::IsMember(
          std::vector<std::string>(std::begin(kSampleFormatNames), std::end(kSampleFormatNames))));
  command->add_option("--container", settings.container,
                      "Output container by extension (wav, flac, ...), for - or a name without one");
  command
      ->add_option(
          "--quality", settings.quality,
          "Vorbis, Opus and MP3 output: from 0 (smallest) to 1 (best; libsndfile's compression level, "
          "the other way round)")
      ->check(CLI::Range(0.0, 1.0));
  command->add_flag("--no-dither", settings.noDither, "No TPDF dither when writing 16 bits or fewer");
  command->add_option("--dump", settings.dump, "Keep the effect's response dump (written at Stop) as FILE")
      ->type_name("FILE");
  command->add_flag("--rate-from-file", settings.rateFromFile,
                    "Design at the file's rate even when the preset or --rate types one");
  settings.spec.AddTo(*command, true);
  return {command, [&common, options] { return RunProcess(common, *options); }};
}
