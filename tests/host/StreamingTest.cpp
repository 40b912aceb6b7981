// Standard input and output, FIFOs and devices stream: the output begins
// while the input is still coming, nothing is copied into $TMPDIR, a WAV
// written to a pipe reads back whole, and a reader that goes away (SIGPIPE)
// leaves nothing behind.
#include <gtest/gtest.h>
#include <poll.h>
#include <sched.h>
#include <sndfile.h>

#include <atomic>
#include <chrono>
#include <cstring>
#include <mutex>
#include <thread>
#include <vector>

#include "SoundFixtures.h"
#include "Spawned.h"
#include "host/batch/Processors.h"

namespace {

namespace fs = std::filesystem;

// The bytes of regular files under a folder (a copy of a stream would show).
uintmax_t BytesUnder(const fs::path& dir) {
  uintmax_t total = 0;
  std::error_code ec;
  // The host may be removing files while this walks, so the error_code overloads are used: a
  // failing step ends the walk with the total so far instead of throwing.
  for (auto it = fs::recursive_directory_iterator(dir, ec); !ec && it != fs::recursive_directory_iterator();
       it.increment(ec))
    if (it->is_regular_file(ec)) total += it->file_size(ec);
  return total;
}

std::vector<char> FileBytes(const fs::path& path) {
  const std::string text = FileText(path);
  return {text.begin(), text.end()};
}

// Drains a descriptor on a thread of its own, until its end.
class Drain {
 public:
  // Takes over the descriptor: Run closes it at the end, so the caller must not.
  explicit Drain(int fd) : fd_(fd), thread_([this] { Run(); }) {}
  // This waits for the end of the pipe, which comes only when every copy of its write end is
  // closed, the test's own included.
  ~Drain() { Join(); }
  void Join() {
    // The check lets a test join early and the destructor join again.
    if (thread_.joinable()) thread_.join();
  }
  // Atomic, so a test can poll the size while the thread is still reading.
  size_t Size() const { return size_.load(); }
  std::vector<char> Bytes() {
    const std::lock_guard<std::mutex> guard(lock_);
    return bytes_;
  }

 private:
  void Run() {
    char buffer[65536];
    for (;;) {
      const ssize_t n = ::read(fd_, buffer, sizeof buffer);
      if (n < 0 && errno == EINTR) continue;
      // Zero is the end of the pipe; an error other than an interrupted call ends the reading too.
      if (n <= 0) break;
      const std::lock_guard<std::mutex> guard(lock_);
      bytes_.insert(bytes_.end(), buffer, buffer + n);
      size_ = bytes_.size();
    }
    ::close(fd_);
  }
  int fd_;
  std::mutex lock_;
  std::vector<char> bytes_;
  std::atomic<size_t> size_{0};
  // Declared last on purpose: members are built in this order, and the thread uses the lock, the
  // bytes and the size as soon as it starts.
  std::thread thread_;
};

bool WriteAll(int fd, const char* data, size_t size) {
  // A pipe may take only part of what is offered, so the rest is written again until nothing is
  // left.
  while (size > 0) {
    const ssize_t n = ::write(fd, data, size);
    if (n < 0 && errno == EINTR) continue;
    if (n <= 0) return false;
    data += n;
    size -= static_cast<size_t>(n);
  }
  return true;
}

std::vector<double> Samples(const fs::path& path, SF_INFO& info) { return ReadSound(path, info); }

// A slow producer: the first output samples must come while most of the
// input is still to be written, and the run keeps no copy of the stream.
TEST(Streaming, TheFirstOutputComesBeforeTheInputEndsAndNothingIsCopied) {
  const TestFolder dir;
  // Twelve chunks of 32768 stereo float frames are 3,145,728 bytes of samples, far more than a
  // pipe holds by default.
  constexpr int kChunk = 1 << 15, kChunks = 12;
  ASSERT_TRUE(WriteSound(dir / "in.wav", Noise(2 * kChunk * kChunks, 0.5f, 9), 48000, 2,
                         SF_FORMAT_WAV | SF_FORMAT_FLOAT));
  const std::vector<char> input = FileBytes(dir / "in.wav");
  int in[2], out[2];
  // With O_CLOEXEC the child keeps only the ends duplicated onto its standard input and output. If
  // it inherited in[1], it would hold its own input open and never see it end.
  ASSERT_EQ(::pipe2(in, O_CLOEXEC), 0);
  ASSERT_EQ(::pipe2(out, O_CLOEXEC), 0);
  const pid_t pid = Start(
      {Host({"process", "-", "-", "--container", "wav"}), dir.Path(), in[0], out[1], {}, dir / "stderr.txt"});
  ::close(in[0]);
  ::close(out[1]);
  // The test's copies of the child's ends are closed by now, so the drain ends when the host
  // closes its output. It must run before the input is written, or both sides could block on full
  // pipes.
  Drain drain(out[0]);
  // Three chunks' worth, then wait for output samples before sending more.
  const size_t first = 44 + 3 * size_t{kChunk} * 8;
  ASSERT_TRUE(WriteAll(in[1], input.data(), first));
  // The limit turns a host that holds its output back into a failed check instead of a hang.
  const auto until = std::chrono::steady_clock::now() + std::chrono::seconds(60);
  // More than 1024 bytes are asked for, so that a header alone doesn't pass for samples.
  while (drain.Size() <= 1024 && std::chrono::steady_clock::now() < until)
    std::this_thread::sleep_for(std::chrono::milliseconds(5));
  // The output size and the temporary files are both measured before the rest of the input goes
  // out; afterwards they would say nothing about streaming. A copy of what was sent so far would
  // be well above the 65536 allowed.
  const size_t before = drain.Size();
  const uintmax_t kept = BytesUnder(dir.Tmp());
  ASSERT_TRUE(WriteAll(in[1], input.data() + first, input.size() - first));
  ::close(in[1]);
  // With the input closed the host can finish. Joining first makes sure that all its output is
  // collected before it is compared.
  drain.Join();
  EXPECT_EQ(Finish(pid), 0) << FileText(dir / "stderr.txt");
  EXPECT_GT(before, 1024u) << "no output samples before the input ended";
  EXPECT_LT(kept, 65536u) << "the stream was copied into $TMPDIR";
  EXPECT_TRUE(fs::is_empty(dir.Tmp()));

  // The stream's samples are those of a run from file to file.
  const auto streamed = drain.Bytes();
  std::ofstream(dir / "streamed.wav", std::ios::binary)
      .write(streamed.data(), static_cast<std::streamsize>(streamed.size()));
  ASSERT_EQ(RunToEnd({Host({"process", "in.wav", "file.wav"}), dir.Path()}), 0);
  SF_INFO a{}, b{};
  const auto fromStream = Samples(dir / "streamed.wav", a);
  const auto fromFile = Samples(dir / "file.wav", b);
  // All 393,216 frames must be found by a reader of the saved stream.
  EXPECT_EQ(a.frames, kChunk * kChunks);
  EXPECT_TRUE(fromStream == fromFile);
}

struct PipeCase {
  const char* name;
  int inputFormat;                   // the file fed through a pipe
  std::vector<std::string> options;  // the output's
};
// googletest finds this by its name and prints the case's name in messages.
void PrintTo(const PipeCase& c, std::ostream* os) { *os << c.name; }

class ThroughPipes : public ::testing::TestWithParam<PipeCase> {};

// In through a pipe and out through another: the samples are those of a
// run from file to file, the output a file every reader takes.
TEST_P(ThroughPipes, GiveTheSamplesOfARunFromFileToFile) {
  const PipeCase& c = GetParam();
  const TestFolder dir;
  constexpr int kFrames = 70000;
  ASSERT_TRUE(WriteSound(dir / "in", Noise(2 * kFrames, 0.5f, 4), 44100, 2, c.inputFormat));
  int out[2];
  ASSERT_EQ(::pipe2(out, O_CLOEXEC), 0);
  const int in = ::open((dir / "in").c_str(), O_RDONLY | O_CLOEXEC);
  int feed[2];
  ASSERT_EQ(::pipe2(feed, O_CLOEXEC), 0);
  std::vector<std::string> words{"process", "-", "-"};
  words.insert(words.end(), c.options.begin(), c.options.end());
  const pid_t pid = Start({Host(words), dir.Path(), feed[0], out[1], {}, dir / "stderr.txt"});
  ::close(feed[0]);
  ::close(out[1]);
  // Started before the input is fed, for the same reason as in the slow producer's test: nobody
  // else empties the output pipe.
  Drain drain(out[0]);
  const std::vector<char> bytes = FileBytes(dir / "in");
  ::close(in);
  ASSERT_TRUE(WriteAll(feed[1], bytes.data(), bytes.size()));
  ::close(feed[1]);
  drain.Join();
  ASSERT_EQ(Finish(pid), 0) << FileText(dir / "stderr.txt");
  const auto streamed = drain.Bytes();
  std::ofstream(dir / "streamed", std::ios::binary)
      .write(streamed.data(), static_cast<std::streamsize>(streamed.size()));

  std::vector<std::string> fileWords{"process", "in", "file"};
  fileWords.insert(fileWords.end(), c.options.begin(), c.options.end());
  ASSERT_EQ(RunToEnd({Host(fileWords), dir.Path()}), 0);
  SF_INFO a{}, b{};
  const auto fromStream = Samples(dir / "streamed", a);
  const auto fromFile = Samples(dir / "file", b);
  EXPECT_EQ(a.frames, kFrames);
  // Only the sample encoding is compared; the container bits are masked off.
  EXPECT_EQ(a.format & SF_FORMAT_SUBMASK, b.format & SF_FORMAT_SUBMASK);
  EXPECT_TRUE(fromStream == fromFile);
  EXPECT_TRUE(fs::is_empty(dir.Tmp()));
}

// The inputs vary in container and encoding, so reading from a pipe is tried on more than WAV. The
// function at the end names each test after its case instead of its index.
INSTANTIATE_TEST_SUITE_P(
    Host, ThroughPipes,
    ::testing::Values(
        PipeCase{"WavPcm16", SF_FORMAT_WAV | SF_FORMAT_PCM_16, {"--container", "wav"}},
        PipeCase{"WavPcm24", SF_FORMAT_WAV | SF_FORMAT_PCM_16, {"--container", "wav", "--format", "pcm24"}},
        PipeCase{"WavFloat", SF_FORMAT_FLAC | SF_FORMAT_PCM_16, {"--container", "wav", "--format", "float"}},
        PipeCase{
            "WavDouble", SF_FORMAT_AIFF | SF_FORMAT_PCM_24, {"--container", "wav", "--format", "double"}},
        PipeCase{"Au", SF_FORMAT_AU | SF_FORMAT_FLOAT, {"--container", "au"}},
        PipeCase{
            "FlacFromOgg", SF_FORMAT_OGG | SF_FORMAT_VORBIS, {"--container", "wav", "--format", "float"}}),
    [](const auto& info) { return std::string(info.param.name); });

// `process big.wav - | head -c 100`: the reader goes, the run ends with
// 128 + SIGPIPE and leaves no private folder behind (a kept dump gives the
// first effect a folder that lasts the run).
TEST(Streaming, AReaderThatGoesEndsTheRunWithSigpipeAndLeavesNothing) {
  const TestFolder dir;
  // 2^20 stereo float frames are 8 MB of input, so the host is still writing when the reader
  // leaves. A short output could fit into the pipe and the run would end normally.
  ASSERT_TRUE(
      WriteSound(dir / "big.wav", Noise(2 * (1 << 20), 0.5f, 2), 48000, 2, SF_FORMAT_WAV | SF_FORMAT_FLOAT));
  int out[2];
  ASSERT_EQ(::pipe2(out, O_CLOEXEC), 0);
  const pid_t pid = Start({Host({"process", "big.wav", "-", "--dump", "dump.txt"}),
                           dir.Path(),
                           -1,
                           out[1],
                           {},
                           dir / "stderr.txt"});
  ::close(out[1]);
  char head[100];
  size_t got = 0;
  // A read from a pipe may return less than asked, so it is repeated until 100 bytes are there or
  // the output ends.
  while (got < sizeof head) {
    const ssize_t n = ::read(out[0], head + got, sizeof head - got);
    if (n <= 0) break;
    got += static_cast<size_t>(n);
  }
  ::close(out[0]);
  EXPECT_EQ(got, sizeof head);
  // 128 + 13 = 141 on Linux. Finish gives this number for a death by the signal and for an exit
  // with that status, so the message is checked as well.
  EXPECT_EQ(Finish(pid), 128 + SIGPIPE) << FileText(dir / "stderr.txt");
  EXPECT_NE(FileText(dir / "stderr.txt").find("interrupted by SIGPIPE"), std::string::npos);
  EXPECT_TRUE(fs::is_empty(dir.Tmp()));
}

TEST(Streaming, AContainerThatMustSeekIsRefusedForAPipe) {
  const TestFolder dir;
  ASSERT_TRUE(WriteSound(dir / "in.wav", Noise(1000, 0.5f, 2), 48000, 1, SF_FORMAT_WAV | SF_FORMAT_FLOAT));
  for (const char* container : {"aiff", "caf"}) {
    int out[2];
    ASSERT_EQ(::pipe2(out, O_CLOEXEC), 0);
    const pid_t pid = Start({Host({"process", "in.wav", "-", "--container", container}),
                             dir.Path(),
                             -1,
                             out[1],
                             {},
                             dir / "stderr.txt"});
    ::close(out[1]);
    Drain drain(out[0]);
    // Returns once the host has closed its output, so the size checked below is final.
    drain.Join();
    EXPECT_EQ(Finish(pid), 2) << container;
    EXPECT_NE(FileText(dir / "stderr.txt").find("cannot be written to a stream"), std::string::npos)
        << container;
    // The refusal must come before the first byte, so that the reader isn't left with half a file.
    EXPECT_EQ(drain.Size(), 0u) << container;
    EXPECT_TRUE(fs::is_empty(dir.Tmp()));
  }
}

TEST(Streaming, ADirectoryAsInputSaysSo) {
  const TestFolder dir;
  fs::create_directory(dir / "folder");
  EXPECT_EQ(RunToEnd({Host({"process", "folder", "out.wav"}), dir.Path(), -1, -1, {}, dir / "stderr.txt"}),
            1);
  // The whole of standard error is compared, so an additional line would fail too.
  EXPECT_EQ(FileText(dir / "stderr.txt"), "tarvex-host: error: cannot read folder: it is a directory\n");
  EXPECT_FALSE(fs::exists(dir / "out.wav"));
}

// Pinned to one processor, the run gives the very same file.
TEST(Processors, APinnedRunWritesTheSameFile) {
  if (!fs::exists("/usr/bin/taskset")) GTEST_SKIP() << "no taskset";
  const TestFolder dir;
  ASSERT_TRUE(
      WriteSound(dir / "in.wav", Noise(8 * 100000, 0.5f, 6), 48000, 8, SF_FORMAT_WAV | SF_FORMAT_PCM_16));
  cpu_set_t allowed;
  // The processor is taken from the mask this process is allowed, since a container or a job limit
  // may leave out number 0.
  ASSERT_EQ(sched_getaffinity(0, sizeof allowed, &allowed), 0);
  int cpu = 0;
  while (!CPU_ISSET(cpu, &allowed)) ++cpu;
  ASSERT_EQ(RunToEnd({Host({"process", "in.wav", "free.wav"}), dir.Path()}), 0);
  // taskset is the program started here, and the host with its words are its arguments.
  ASSERT_EQ(RunToEnd({{"/usr/bin/taskset", "-c", std::to_string(cpu), VIRELANCE_HOST_PATH, "process",
                       "in.wav", "pinned.wav"},
                      dir.Path()}),
            0);
  // Whole files are compared, so the headers have to match as well as the samples.
  EXPECT_EQ(FileText(dir / "free.wav"), FileText(dir / "pinned.wav"));
}

TEST(Processors, AreCountedFromTheAffinityMask) {
  unsigned pinned = 0;
  // The affinity set with pid 0 holds for the calling thread only. A thread of its own takes the
  // limit with it when it ends, so later tests keep their processors.
  std::thread([&] {
    cpu_set_t allowed;
    sched_getaffinity(0, sizeof allowed, &allowed);
    int cpu = 0;
    while (!CPU_ISSET(cpu, &allowed)) ++cpu;
    cpu_set_t one;
    CPU_ZERO(&one);
    CPU_SET(cpu, &one);
    sched_setaffinity(0, sizeof one, &one);
    // Asked on the pinned thread, after the mask is set. The join below comes before `pinned` is
    // read, so there is no race.
    pinned = UsableProcessors();
  }).join();
  EXPECT_EQ(pinned, 1u);
}

TEST(Processors, WaitsPollOnlyWithAProcessorToSpareForEveryThread) {
  // The cases sit on both sides of a limit that fits processors >= threads + 3: one thread polls
  // with 4 but not with 3, eight threads with 11 but not with 10.
  const struct {
    unsigned processors;
    size_t threads;
    bool poll;
  } cases[] = {{1, 1, false}, {2, 1, false},  {3, 1, false}, {4, 1, true},
               {4, 2, false}, {10, 8, false}, {11, 8, true}, {15, 2, true}};
  for (const auto& c : cases)
    EXPECT_EQ(MayPoll(c.processors, c.threads), c.poll) << c.processors << " " << c.threads;
}

}  // namespace
