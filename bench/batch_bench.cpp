// tarvex-host process end to end, as whole programs, each figure a ratio
// against its baseline measured in the same run:
// - BM_ProcessVsCopy: processing a stereo float WAV of 2^22 frames with the
//   default design, against copying the same file with cp (goal: at most 2);
// - BM_EightChannelsVsMono: wall time per sample per channel of an
//   8-channel file of 2^21 frames against a mono file of the same length
//   (goal on 4 or more cores: at most 0.3);
// - BM_StartupToFirstSample: a stereo file of one host block, whose run is
//   all start-up and shut-down, against the 10 ms goal (at most 1), and
//   against cp of the same file;
// - BM_StartupVsSox: the same file against sox running the same biquads
//   (goal: at most 2);
// - BM_ManyFilesVsSoxLoop: 200 short files of every kind (WAV, FLAC, Ogg;
//   mono and stereo; 16-bit, 24-bit, float; 44.1, 48, 96 kHz) in one
//   `process --out-dir` against sox run over them one by one with the same
//   biquads (goal: at most 0.5);
// - BM_PinnedVsFree: the processor time of a mono file's run pinned to one
//   processor (taskset -c) against the same run free to use all.
// The files are made once in a private temporary folder.
#include <benchmark/benchmark.h>
#include <fcntl.h>
#include <sched.h>
#include <sndfile.h>
#include <spawn.h>
#include <sys/resource.h>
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

// Noise, written once per name (float WAV at 48 kHz unless told).
fs::path SoundFile(const std::string& name, int channels, sf_count_t frames,
                   int format = SF_FORMAT_WAV | SF_FORMAT_FLOAT, int rate = 48000) {
  const fs::path path = Folder() / name;
  if (fs::exists(path)) return path;
  SF_INFO info{};
  info.samplerate = rate;
  info.channels = channels;
  info.format = format;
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

struct Timing {
  double wall = 0;  // seconds
  double cpu = 0;   // user and system seconds of the program
};

// One run of a program, its output thrown away.
Timing Measure(const std::vector<std::string>& words) {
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
  rusage usage{};
  const bool started = posix_spawn(&pid, argv[0], &actions, nullptr, argv.data(), environ) == 0;
  if (started) ::wait4(pid, &status, 0, &usage);
  const auto end = std::chrono::steady_clock::now();
  posix_spawn_file_actions_destroy(&actions);
  // A run that failed did not do the work it is timed for: its time would
  // read as a fast run.
  if (!started || !WIFEXITED(status) || WEXITSTATUS(status) != 0) {
    std::fprintf(stderr, "batch_bench: %s failed (status %d)\n", words.front().c_str(), status);
    std::exit(1);
  }
  const auto seconds = [](const timeval& t) {
    return static_cast<double>(t.tv_sec) + 1e-6 * static_cast<double>(t.tv_usec);
  };
  return {std::chrono::duration<double>(end - start).count(),
          seconds(usage.ru_utime) + seconds(usage.ru_stime)};
}

// Wall seconds of one run of a program.
double Run(const std::vector<std::string>& words) { return Measure(words).wall; }

// The processors this process may use.
unsigned Processors() {
  cpu_set_t allowed;
  CPU_ZERO(&allowed);
  if (sched_getaffinity(0, sizeof allowed, &allowed) != 0) return std::thread::hardware_concurrency();
  return static_cast<unsigned>(CPU_COUNT(&allowed));
}

// The first processor this process may use.
int FirstProcessor() {
  cpu_set_t allowed;
  CPU_ZERO(&allowed);
  sched_getaffinity(0, sizeof allowed, &allowed);
  for (int cpu = 0; cpu < CPU_SETSIZE; ++cpu)
    if (CPU_ISSET(cpu, &allowed)) return cpu;
  return 0;
}

const char* const kSox = "/usr/bin/sox";

// The default design's second-order sections as sox's biquad effects, from
// the host's own --sos output: sox runs the very same filter.
std::vector<std::string> SoxBiquads() {
  static const std::vector<std::string> effects = [] {
    const fs::path json = Folder() / "sos.json";
    const std::string command =
        std::string(VIRELANCE_HOST_PATH) + " design --sos --json > '" + json.string() + "'";
    std::vector<std::string> words;
    if (std::system(command.c_str()) != 0) return words;
    std::FILE* file = std::fopen(json.c_str(), "r");
    std::string text;
    for (int c; file != nullptr && (c = std::fgetc(file)) != EOF;) text += static_cast<char>(c);
    if (file != nullptr) std::fclose(file);
    // [[b0, b1, b2, a0, a1, a2], ...] after "sos":
    size_t at = text.find("\"sos\"");
    while (at != std::string::npos && (at = text.find('[', at + 1)) != std::string::npos) {
      if (text[at + 1] == '[') continue;
      const size_t end = text.find(']', at);
      std::string row = text.substr(at + 1, end - at - 1);
      words.push_back("biquad");
      for (size_t from = 0; from < row.size();) {
        const size_t comma = row.find(',', from);
        std::string number = row.substr(from, comma == std::string::npos ? std::string::npos : comma - from);
        number.erase(0, number.find_first_not_of(' '));
        words.push_back(number);
        from = comma == std::string::npos ? row.size() : comma + 1;
      }
      at = end;
    }
    return words;
  }();
  return effects;
}

std::vector<std::string> Sox(const fs::path& in, const fs::path& out) {
  std::vector<std::string> words{kSox, "-q", in.string(), out.string()};
  for (const auto& w : SoxBiquads()) words.push_back(w);
  return words;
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
  state.counters["cores"] = static_cast<double>(Processors());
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

void BM_StartupVsSox(benchmark::State& state) {
  if (!fs::exists(kSox) || SoxBiquads().empty()) return state.SkipWithError("sox is not installed");
  const auto in = SoundFile("stereo-one-block.wav", 2, 1024);
  Pair(state, Process(in), Sox(in, Folder() / "sox-one-block.wav"), "startup_over_sox", 1.0);
}

// 200 short files of every kind: containers, channels, sample formats and
// rates in turn.
std::vector<fs::path> ManyFiles() {
  struct Kind {
    const char* ext;
    int format;
  };
  const Kind kinds[] = {
      {"wav", SF_FORMAT_WAV | SF_FORMAT_PCM_16},   {"wav", SF_FORMAT_WAV | SF_FORMAT_PCM_24},
      {"wav", SF_FORMAT_WAV | SF_FORMAT_FLOAT},    {"flac", SF_FORMAT_FLAC | SF_FORMAT_PCM_16},
      {"flac", SF_FORMAT_FLAC | SF_FORMAT_PCM_24}, {"ogg", SF_FORMAT_OGG | SF_FORMAT_VORBIS}};
  const int rates[] = {44100, 48000, 96000};
  std::vector<fs::path> files;
  fs::create_directories(Folder() / "many");
  for (int i = 0; i < 200; ++i) {
    const Kind& kind = kinds[i % 6];
    const int rate = rates[(i / 6) % 3];
    const int channels = 1 + (i / 2) % 2;
    const std::string name = "many/f" + std::to_string(i) + "." + kind.ext;
    files.push_back(SoundFile(name, channels, rate / 2, kind.format, rate));  // half a second each
  }
  return files;
}

void BM_ManyFilesVsSoxLoop(benchmark::State& state) {
  if (!fs::exists(kSox) || SoxBiquads().empty()) return state.SkipWithError("sox is not installed");
  const auto files = ManyFiles();
  std::vector<std::string> batch{VIRELANCE_HOST_PATH, "process", "-q", "--out-dir",
                                 (Folder() / "many-out").string()};
  for (const auto& f : files) batch.push_back(f.string());
  fs::create_directories(Folder() / "many-sox");
  const auto soxLoop = [&] {
    double total = 0;
    for (const auto& f : files) total += Run(Sox(f, Folder() / "many-sox" / f.filename()));
    return total;
  };
  std::vector<double> ratios, baseline;
  Run(batch);
  soxLoop();
  for (auto _ : state) {
    const double t = Run(batch);
    baseline.push_back(soxLoop());
    ratios.push_back(t / baseline.back());
    state.SetIterationTime(t);
  }
  state.counters["over_sox_loop"] = Median(ratios);
  state.counters["baseline_ms"] = 1e3 * Median(baseline);
}

void BM_PinnedVsFree(benchmark::State& state) {
  if (!fs::exists("/usr/bin/taskset")) return state.SkipWithError("taskset is not installed");
  const auto mono = SoundFile("mono-2e21.wav", 1, sf_count_t{1} << 21);
  std::vector<std::string> pinned{"/usr/bin/taskset", "-c", std::to_string(FirstProcessor())};
  for (const auto& w : Process(mono)) pinned.push_back(w);
  std::vector<double> cpu, wall;
  Measure(pinned);
  for (auto _ : state) {
    const Timing p = Measure(pinned);
    const Timing f = Measure(Process(mono));
    cpu.push_back(p.cpu / f.cpu);
    wall.push_back(p.wall / f.wall);
    state.SetIterationTime(p.wall);
  }
  state.counters["pinned_over_free_cpu"] = Median(cpu);
  state.counters["pinned_over_free_wall"] = Median(wall);
}

}  // namespace

BENCHMARK(BM_ProcessVsCopy)->UseManualTime()->Unit(benchmark::kMillisecond)->Iterations(11);
BENCHMARK(BM_EightChannelsVsMono)->UseManualTime()->Unit(benchmark::kMillisecond)->Iterations(11);
BENCHMARK(BM_StartupToFirstSample)->UseManualTime()->Unit(benchmark::kMillisecond)->Iterations(20);
BENCHMARK(BM_StartupVsSox)->UseManualTime()->Unit(benchmark::kMillisecond)->Iterations(20);
BENCHMARK(BM_ManyFilesVsSoxLoop)->UseManualTime()->Unit(benchmark::kMillisecond)->Iterations(3);
BENCHMARK(BM_PinnedVsFree)->UseManualTime()->Unit(benchmark::kMillisecond)->Iterations(7);

BENCHMARK_MAIN();
