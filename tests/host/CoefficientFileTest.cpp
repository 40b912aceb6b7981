// --coeff-file names the file the effect writes its coefficients to. The
// effect itself reports nothing when it cannot write, so the host checks:
// a destination that cannot be written (a missing folder, a folder, a full
// device) ends design and process with exit status 1 and one line giving
// the reason, before any output; one that can is written whole.
#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>
#include <set>
#include <string>
#include <vector>

#include "HostRun.h"
#include "ScratchFolder.h"
#include "SoundFixtures.h"

namespace {

namespace fs = std::filesystem;

struct Unwritable {
  const char* path;    // relative to the test's folder, or absolute
  const char* reason;  // what the error line ends with
};

const Unwritable kUnwritable[] = {
    {"missing/c.txt", "No such file or directory"},
    {"folder", "it is a folder"},
    {"/dev/full", "No space left on device"},
};

const char* const kCommands[] = {"design", "design --sos", "process in.wav out.wav"};

class CoefficientFile : public ::testing::Test {
 protected:
  ScratchFolder scratch{"coefficient-file"};
  const fs::path& dir = scratch.Path();
  void SetUp() override {
    fs::create_directories(dir / "tmp");
    fs::create_directories(dir / "folder");
    ASSERT_TRUE(WriteSound(dir / "in.wav", Noise(4800, 0.5f, 3), 48000, 1, SF_FORMAT_WAV | SF_FORMAT_FLOAT));
  }
};

TEST_F(CoefficientFile, ADestinationThatCannotBeWrittenEndsTheRunWithItsReason) {
  const std::set<std::string> before = FilesIn(dir);
  for (const Unwritable& destination : kUnwritable)
    for (const char* command : kCommands) {
      SCOPED_TRACE(std::string(command) + " --coeff-file " + destination.path);
      const auto r = RunHostIn(dir, command, "--coeff-file", fs::path(destination.path));
      EXPECT_EQ(r.status, 1) << r.output;
      EXPECT_EQ(LineCount(r.output), 1u) << r.output;
      EXPECT_EQ(r.output.rfind("tarvex-host: error: cannot write ", 0), 0u) << r.output;
      EXPECT_NE(r.output.find(destination.path), std::string::npos) << r.output;
      EXPECT_NE(r.output.find(std::string(destination.reason) + "\n"), std::string::npos) << r.output;
      EXPECT_EQ(FilesIn(dir), before);
    }
}

TEST_F(CoefficientFile, AWritableDestinationGetsEveryCoefficientTheEffectWrote) {
  for (const char* command : kCommands) {
    SCOPED_TRACE(command);
    fs::remove(dir / "c.txt");
    const auto r = RunHostIn(dir, std::string(command) + " --coeff-file c.txt");
    ASSERT_EQ(r.status, 0) << r.output;
    std::ifstream file(dir / "c.txt");
    std::string line;
    int lines = 0;
    while (std::getline(file, line)) ++lines;
    EXPECT_EQ(lines, 80);  // the default order-15 low-pass: eight sections, ten lines each
  }
  // A device that takes the bytes is written, not replaced.
  const auto r = RunHostIn(dir, "design --coeff-file /dev/null");
  EXPECT_EQ(r.status, 0) << r.output;
  EXPECT_TRUE(fs::is_character_file("/dev/null"));
}

}  // namespace
