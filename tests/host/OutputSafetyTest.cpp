// Where tarvex-host process writes: only the file the user named changes,
// through links, into devices and FIFOs, with its mode kept; a signal leaves
// nothing behind; the effect's side files never land beside the user's.
#include <fcntl.h>
#include <gtest/gtest.h>
#include <signal.h>
#include <sys/stat.h>

#include <chrono>
#include <fstream>
#include <sstream>
#include <thread>

#include "HostRun.h"
#include "ScratchFolder.h"
#include "SoundFixtures.h"

namespace {

namespace fs = std::filesystem;

class OutputSafety : public ::testing::Test {
 protected:
  ScratchFolder scratch{"virelance-output"};
  const fs::path& dir = scratch.Path();
  void SetUp() override {
    fs::create_directories(dir / "tmp");
    WriteSound(dir / "in.wav", Noise(2 * 4800, 0.5f, 7), 48000, 2, SF_FORMAT_WAV | SF_FORMAT_FLOAT);
  }
  fs::path At(const char* name) const { return dir / name; }
  bool TmpIsEmpty() const { return fs::is_empty(dir / "tmp"); }
};

std::string Contents(const fs::path& path) {
  std::ifstream file(path, std::ios::binary);
  std::stringstream text;
  text << file.rdbuf();
  return text.str();
}

TEST_F(OutputSafety, ALinkIsWrittenThroughToItsTarget) {
  WriteSound(At("target.wav"), Noise(100, 0.1f, 1), 48000, 1, SF_FORMAT_WAV | SF_FORMAT_FLOAT);
  fs::create_symlink("target.wav", At("link.wav"));
  const auto r = RunHostIn(dir, "process in.wav link.wav");
  ASSERT_EQ(r.status, 0) << r.output;
  EXPECT_TRUE(fs::is_symlink(At("link.wav")));
  SF_INFO info{};
  EXPECT_EQ(ReadSound(At("target.wav"), info).size(), 2u * 4800u);
  EXPECT_TRUE(TmpIsEmpty());
}

TEST_F(OutputSafety, AReplacedFileKeepsItsMode) {
  std::ofstream(At("out.wav")) << "old";
  fs::permissions(At("out.wav"), fs::perms::owner_read | fs::perms::owner_write);
  ASSERT_EQ(RunHostIn(dir, "process in.wav out.wav").status, 0);
  EXPECT_EQ(fs::status(At("out.wav")).permissions() & fs::perms::all,
            fs::perms::owner_read | fs::perms::owner_write);
}

TEST_F(OutputSafety, ADeviceIsWrittenNotReplaced) {
  const auto r = RunHostIn(dir, "process in.wav /dev/null");
  ASSERT_EQ(r.status, 0) << r.output;
  EXPECT_TRUE(fs::is_character_file("/dev/null"));
  EXPECT_TRUE(TmpIsEmpty());
}

TEST_F(OutputSafety, AFifoIsWrittenNotReplaced) {
  ASSERT_EQ(::mkfifo(At("out.fifo").c_str(), 0600), 0);
  // The reader runs beside the host.
  RunningProgram host(Argv(fs::path(VIRELANCE_HOST_PATH), "process in.wav out.fifo --container wav"),
                      InFolder(dir));
  const auto got = RunProgram(Argv("cat", At("out.fifo")), {.errors = "/dev/null"});
  const auto r = host.Finish();
  ASSERT_EQ(r.status, 0) << r.output;
  EXPECT_EQ(got.status, 0);
  EXPECT_TRUE(fs::is_fifo(At("out.fifo")));
  std::ofstream(At("got.wav"), std::ios::binary) << got.output;
  SF_INFO info{};
  EXPECT_EQ(ReadSound(At("got.wav"), info).size(), 2u * 4800u);
}

TEST_F(OutputSafety, StandardInputAndOutputAreTheDash) {
  ASSERT_EQ(RunHostIn(dir, "process in.wav file.wav").status, 0);
  // Standard output is a pipe, as it is in "... | cat > piped.wav".
  ProgramOptions piped = InFolder(dir);
  piped.input = At("in.wav");
  piped.errors = "/dev/null";
  const auto r = RunProgram(Argv(fs::path(VIRELANCE_HOST_PATH), "process - -"), piped);
  ASSERT_EQ(r.status, 0) << r.output;
  std::ofstream(At("piped.wav"), std::ios::binary) << r.output;
  SF_INFO fileInfo{}, pipedInfo{};
  const auto viaFile = ReadSound(At("file.wav"), fileInfo);
  EXPECT_EQ(ReadSound(At("piped.wav"), pipedInfo), viaFile);
  EXPECT_FALSE(viaFile.empty());
  EXPECT_TRUE(TmpIsEmpty());
}

TEST_F(OutputSafety, SideFilesStayInThePrivateFolder) {
  std::ofstream(At("victim.txt")) << "keep";
  fs::create_symlink("victim.txt", At("ir_fresp.txt"));
  ASSERT_EQ(RunHostIn(dir, "process in.wav out.wav").status, 0);
  ASSERT_EQ(RunHostIn(dir, "design").status, 0);
  ASSERT_EQ(RunHostIn(dir, "preset save p.vrl").status, 0);
  EXPECT_EQ(Contents(At("victim.txt")), "keep");
  EXPECT_FALSE(fs::exists(At("IIRcoeff.txt")));
  EXPECT_TRUE(TmpIsEmpty());
}

TEST_F(OutputSafety, DumpHoldsTheImpulseResponseThenEveryBin) {
  ASSERT_EQ(RunHostIn(dir, "process in.wav out.wav --dump dump.txt").status, 0);
  const std::string dump = Contents(At("dump.txt"));
  // 1024 block samples: 513 bins, 1024 impulse-response values.
  EXPECT_EQ(LineCount(dump), 1024u + 513u);
  EXPECT_NE(dump.find("Risposta in frequenzaHH512 "), std::string::npos);
}

// A FIFO nobody reads holds the run where it opens its output, once the
// effects are made in their private folders (a kept dump gives the first
// one a folder that stays until the run ends); the signal must remove them
// and say why.
struct SignalCase {
  int signal;
  int status;
};
void PrintTo(const SignalCase& c, std::ostream* os) { *os << "signal " << c.signal; }

class Signals : public OutputSafety, public ::testing::WithParamInterface<SignalCase> {};

TEST_P(Signals, RemoveTheTemporaryAndExitWithTheSignalsStatus) {
  ASSERT_EQ(::mkfifo(At("out.fifo").c_str(), 0600), 0);
  ProgramOptions options = InFolder(dir);
  options.errors = At("err.txt");
  RunningProgram host(
      Argv(fs::path(VIRELANCE_HOST_PATH), "process in.wav out.fifo --container wav --dump dump.txt"),
      options);
  ASSERT_GT(host.Pid(), 0);
  // Waits until the private folders exist, then a little longer for the
  // run to reach the FIFO.
  bool started = false;
  for (int i = 0; i < 500 && !started; ++i) {
    for (const auto& name : FilesIn(dir / "tmp"))
      started = started || name.find("tarvex-host-") != std::string::npos;
    std::this_thread::sleep_for(std::chrono::milliseconds(10));
  }
  std::this_thread::sleep_for(std::chrono::milliseconds(300));
  host.Signal(GetParam().signal);
  // The host ends on the signal by exiting with its status, not by the signal.
  const auto r = host.Finish();
  EXPECT_EQ(r.signal, 0);
  EXPECT_EQ(r.status, GetParam().status) << Contents(At("err.txt"));
  EXPECT_EQ(Contents(At("err.txt")).rfind("tarvex-host: error: interrupted by SIG", 0), 0u)
      << Contents(At("err.txt"));
  EXPECT_TRUE(started);
  EXPECT_TRUE(TmpIsEmpty());
  EXPECT_TRUE(fs::is_fifo(At("out.fifo")));
}

INSTANTIATE_TEST_SUITE_P(Host, Signals,
                         ::testing::Values(SignalCase{SIGINT, 130}, SignalCase{SIGTERM, 143},
                                           SignalCase{SIGHUP, 129}, SignalCase{SIGPIPE, 141}),
                         [](const auto& info) {
                           return std::string(info.param.signal == SIGINT    ? "Interrupt"
                                              : info.param.signal == SIGTERM ? "Terminate"
                                              : info.param.signal == SIGHUP  ? "HangUp"
                                                                             : "BrokenPipe");
                         });

}  // namespace
