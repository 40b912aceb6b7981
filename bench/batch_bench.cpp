// tarvex-host process end to end, as whole programs, each figure a ratio
// against its baseline measured in the same run:
// - BM_ProcessVsCopy: processing a stereo float WAV of 2^22 frames with the
//   default design, against copying the same file with cp (goal: at most 2);
// - BM_EightChannelsVsMono: wall time per sample per channel of an
//   8-channel file of 2^21 frames against a mono file of the same length
//   (goal on 4 or more cores: at most 0.3);
// - BM_StartupToFirstSample: a stereo file of one host block, whose run is
//   all start-up and shut-down, against the 10 ms goal (at most 1), and
//   against cp of the same file.
// The files are made once in a private temporary folder.
#include <benchmark/benchmark.h>
#include <sndfile.h>
#include <spawn.h>
#include <fcntl.h>
#include <sys/wait.h>
#include <unistd.h>

#include <algorithm>
#include <chrono>
#include <cstdio>
#include <cstdlib>
#include <filesystem>
#include <random>
#include <thread>
#include <string>
#include <vector>

extern char** environ;

namespace {

namespace fs = std::filesystem;

// The private folder the sound files live in, removed at exit.
struct BenchFolder {
  fs::path path;
  BenchFolder() {
    std::string pattern = (fs::temp_directory_path() / "batch-bench-XXXXXX").string();
    path = ::mkdtemp(pattern.data());
  }
  ~BenchFolder() {
    std::error_code ec;
    fs::remove_all(path, ec);
  }
};

const fs::path& Folder() {
  static const BenchFolder folder;
  return folder.path;
}

// Float noise, written once per name.
fs::path SoundFile(const std::string& name, int channels, sf_count_t frames) {
  const fs::path path = Folder() / name;
  if (fs::exists(path)) return path;
  SF_INFO info{};
  info.samplerate = 48000;
  info.channels = channels;
  info.format = SF_FORMAT_WAV | SF_FORMAT_FLOAT;
  SNDFILE* file = sf_open(path.c_str(), SFM_WRITE, &info);
  std::mt19937 random(1);
  std::uniform_real_distribution<float> noise(-0.5f, 0.5f);
  std::vector<float> block(static_cast<size_t>(channels) * 65536);
  for (sf_count_t done = 0; done < frames; done += 65536) {
    for (float& s : block) s = noise(random);
    sf_writef_float(file, block.data(), std::min<sf_count_t>(65536, frames - done));
  }
  sf_close(file);
  return path;
}

// Wall seconds of one run of a program, its output thrown away.
double Run(const std::vector<std::string>& words) {
  std::vector<char*> argv;
  for (const auto& w : words) argv.push_back(const_cast<char*>(w.c_str()));
  argv.push_back(nullptr);
  posix_spawn_file_actions_t actions;
  posix_spawn_file_actions_init(&actions);
  posix_spawn_file_actions_addopen(&actions, STDOUT_FILENO, "/dev/null", O_WRONLY, 0);
  posix_spawn_file_actions_addopen(&actions, STDERR_FILENO, "/dev/null", O_WRONLY, 0);
  const auto start = std::chrono::steady_clock::now();
  pid_t pid = 0;
  int status = 0;
  const bool started = posix_spawn(&pid, argv[0], &actions, nullptr, argv.data(), environ) == 0;
  if (started) ::waitpid(pid, &status, 0);
  const auto end = std::chrono::steady_clock::now();
  posix_spawn_file_actions_destroy(&actions);
  // A run that failed did not do the work it is timed for: its time would
  // read as a fast run.
  if (!started || !WIFEXITED(status) || WEXITSTATUS(status) != 0) {
    std::fprintf(stderr, "batch_bench: %s failed (status %d)\n", words.front().c_str(), status);
    std::exit(1);
  }
  return std::chrono::duration<double>(end - start).count();
}

std::vector<std::string> Process(const fs::path& in) {
  return {VIRELANCE_HOST_PATH, "process", in.string(), (Folder() / "out.wav").string()};
}

std::vector<std::string> Copy(const fs::path& in) {
  return {"/bin/cp", in.string(), (Folder() / "copy.wav").string()};
}

double Median(std::vector<double> values) {
  if (values.empty()) return 0.0;
  std::sort(values.begin(), values.end());
  return values[values.size() / 2];
}

// Runs A and B in turn every iteration; reports A's time as the iteration
// time, the median of B's times as baseline_ms and, as `name`, the median over the iterations of each pair's
// ratio A/B (scaled by `scale`): pairing keeps the ratio meaningful when the machine's speed drifts, and the
// median is not moved by one slow run of either side.
void Pair(benchmark::State& state, const std::vector<std::string>& a, const std::vector<std::string>& b,
          const char* name, double scale) {
  std::vector<double> ratios, baseline;
  Run(a);  // warm-up: page cache, dynamic loader
  Run(b);
  for (auto _ : state) {
    const double ta = Run(a);
    baseline.push_back(Run(b));
    ratios.push_back(scale * ta / baseline.back());
    state.SetIterationTime(ta);
  }
  state.counters[name] = Median(ratios);
  state.counters["baseline_ms"] = 1e3 * Median(baseline);
}

void BM_ProcessVsCopy(benchmark::State& state) {
  const auto in = SoundFile("stereo-2e22.wav", 2, sf_count_t{1} << 22);
  Pair(state, Process(in), Copy(in), "process_over_cp", 1.0);
}

void BM_EightChannelsVsMono(benchmark::State& state) {
  const auto eight = SoundFile("eight-2e21.wav", 8, sf_count_t{1} << 21);
  const auto mono = SoundFile("mono-2e21.wav", 1, sf_count_t{1} << 21);
  // Per sample per channel: the eight-channel time over 8, over the mono time.
  Pair(state, Process(eight), Process(mono), "eight_over_mono_per_channel", 1.0 / 8.0);
  state.counters["cores"] = static_cast<double>(std::thread::hardware_concurrency());
}

void BM_StartupToFirstSample(benchmark::State& state) {
  const auto in = SoundFile("stereo-one-block.wav", 2, 1024);
  double sum = 0, copies = 0;
  Run(Process(in));
  for (auto _ : state) {
    const double t = Run(Process(in));
    sum += t;
    copies += Run(Copy(in));
    state.SetIterationTime(t);
  }
  const double mean = sum / static_cast<double>(state.iterations());
  state.counters["over_10ms_goal"] = mean / 0.010;
  state.counters["over_cp"] = copies > 0 ? sum / copies : 0.0;
}

}  // namespace

BENCHMARK(BM_ProcessVsCopy)->UseManualTime()->Unit(benchmark::kMillisecond)->Iterations(11);
BENCHMARK(BM_EightChannelsVsMono)->UseManualTime()->Unit(benchmark::kMillisecond)->Iterations(11);
BENCHMARK(BM_StartupToFirstSample)->UseManualTime()->Unit(benchmark::kMillisecond)->Iterations(20);

BENCHMARK_MAIN();
