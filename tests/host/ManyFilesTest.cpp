// process IN... --out-dir DIR: names kept (or changed by --suffix and
// --ext), every file as a run of its own would write it whatever the
// number of jobs, one error line per failed file, the worst status as the
// run's, --no-clobber, --quiet and --json.
#include <gtest/gtest.h>
#include <sndfile.h>

#include <algorithm>
#include <fstream>
#include <string>
#include <vector>

#include "SoundFixtures.h"
#include "Spawned.h"

namespace {

namespace fs = std::filesystem;

// Runs the host's process command on several inputs at once and checks the exit status, the
// printed text and the files left on disk. A test makes its own folder, fills it through
// MakeInputs, adds any special files, and then calls Process. Process starts the program in that
// folder with both output streams sent to files, and hands their text back in an Outcome. The
// tests therefore give relative names, and the messages they expect hold the same relative names.
struct Outcome {
  int status;
  std::string out, err;
};

Outcome Process(const TestFolder& dir, std::vector<std::string> words) {
  words.insert(words.begin(), "process");
  const int status = RunToEnd({Host(words), dir.Path(), -1, -1, dir / "stdout.txt", dir / "stderr.txt"});
  return {status, FileText(dir / "stdout.txt"), FileText(dir / "stderr.txt")};
}

// Three inputs of different kinds, one in a folder of its own.
void MakeInputs(const TestFolder& dir) {
  // The spaces in this folder and in the file name check that a name passes through the run in one
  // piece.
  fs::create_directory(dir / "in dir");
  // The sample count is channels times frames: 2 * 5000 values make 5000 stereo frames, the number
  // the JSON test expects.
  ASSERT_TRUE(
      WriteSound(dir / "a.wav", Noise(2 * 5000, 0.5f, 1), 48000, 2, SF_FORMAT_WAV | SF_FORMAT_PCM_16));
  ASSERT_TRUE(WriteSound(dir / "b.flac", Noise(7000, 0.5f, 2), 44100, 1, SF_FORMAT_FLAC | SF_FORMAT_PCM_24));
  ASSERT_TRUE(WriteSound(dir / "in dir/c d.wav", Noise(3 * 3000, 0.5f, 3), 96000, 3,
                         SF_FORMAT_WAV | SF_FORMAT_FLOAT));
}

TEST(ManyFiles, EachOutputIsWhatARunOfItsOwnWritesWhateverTheJobs) {
  const TestFolder dir;
  MakeInputs(dir);
  // The same inputs go to "out 1" with one job and to "out 3" with three, so that the two folders
  // can be compared below.
  for (const char* jobs : {"1", "3"}) {
    const std::string out = std::string("out ") + jobs;
    const Outcome r = Process(dir, {"a.wav", "b.flac", "in dir/c d.wav", "--out-dir", out, "--jobs", jobs});
    ASSERT_EQ(r.status, 0) << r.err;
    EXPECT_NE(r.out.find("3 file(s): 3 written (0 from damaged input), 0 failed, 0 skipped\n"),
              std::string::npos)
        << r.out;
    // Only the file name is kept: "in dir/c d.wav" becomes "out 1/c d.wav", without the folder it
    // came from.
    for (const char* name : {"a.wav", "b.flac", "c d.wav"})
      EXPECT_NE(r.out.find(" -> " + (fs::path(out) / name).string() + ": "), std::string::npos) << r.out;
  }
  // Samples and format compared (a float WAV's peak chunk holds the time
  // it was written).
  const auto same = [](const fs::path& a, const fs::path& b) {
    SF_INFO ia{}, ib{};
    const auto sa = ReadSound(a, ia);
    // The emptiness check keeps two results without samples from passing as equal. The second
    // ReadSound must stand before the format comparisons, because it fills ib.
    return !sa.empty() && sa == ReadSound(b, ib) && ia.format == ib.format && ia.channels == ib.channels &&
           ia.samplerate == ib.samplerate;
  };
  // The plain IN OUT form gives the reference for a run of its own.
  ASSERT_EQ(Process(dir, {"in dir/c d.wav", "alone.wav"}).status, 0);
  EXPECT_TRUE(same(dir / "alone.wav", dir / "out 1/c d.wav"));
  for (const char* name : {"a.wav", "b.flac", "c d.wav"})
    EXPECT_TRUE(same(dir / "out 1" / name, dir / "out 3" / name)) << name;
  EXPECT_TRUE(fs::is_empty(dir.Tmp()));
}

TEST(ManyFiles, SuffixAndExtensionNameTheOutputs) {
  const TestFolder dir;
  MakeInputs(dir);
  // The folder new/deep does not exist yet, so the run has to create both levels. The suffix goes
  // before the extension: a.wav becomes a-lp.flac.
  const Outcome r =
      Process(dir, {"a.wav", "b.flac", "--out-dir", "new/deep", "--suffix", "-lp", "--ext", "flac", "-q"});
  ASSERT_EQ(r.status, 0) << r.err;
  EXPECT_EQ(r.out, "");
  SF_INFO info{};
  EXPECT_EQ(ReadSound(dir / "new/deep/a-lp.flac", info).size(), 2u * 5000u);
  // The container itself must be FLAC, as a WAV merely named .flac would still give the right
  // sample count.
  EXPECT_EQ(info.format & SF_FORMAT_TYPEMASK, SF_FORMAT_FLAC);
  EXPECT_EQ(ReadSound(dir / "new/deep/b-lp.flac", info).size(), 7000u);
}

TEST(ManyFiles, AFailedFileGetsOneLineAndTheRunTheWorstStatus) {
  const TestFolder dir;
  MakeInputs(dir);
  std::ofstream(dir / "broken.wav") << "not a sound file";
  // A WAV cut in its data: damaged, written as far as it goes.
  ASSERT_TRUE(WriteSound(dir / "cut.wav", Noise(4000, 0.5f, 4), 48000, 1, SF_FORMAT_WAV | SF_FORMAT_PCM_16));
  // Keeps a 44-byte header and 1000 of the 4000 two-byte samples, so the header promises more than
  // the file holds.
  fs::resize_file(dir / "cut.wav", 44 + 2 * 1000);
  const Outcome damaged = Process(dir, {"a.wav", "cut.wav", "--out-dir", "o1"});
  // Damaged input has a status of its own, although both outputs are written.
  EXPECT_EQ(damaged.status, 6) << damaged.err;
  EXPECT_NE(damaged.out.find("2 file(s): 2 written (1 from damaged input), 0 failed, 0 skipped"),
            std::string::npos);

  const Outcome failed = Process(dir, {"a.wav", "broken.wav", "cut.wav", "missing.wav", "--out-dir", "o2"});
  // A failed file outranks a damaged one: the run returns 1, not 6, so the worst status is not the
  // largest number.
  EXPECT_EQ(failed.status, 1) << failed.err;
  for (const char* name : {"broken.wav", "missing.wav"}) {
    const std::string line = std::string("tarvex-host: error: ") + name + ": cannot read " + name;
    EXPECT_NE(failed.err.find(line), std::string::npos) << failed.err;
    // The first and the last match are the same, so the line appears exactly once.
    EXPECT_EQ(failed.err.find(line), failed.err.rfind(line)) << failed.err;
    EXPECT_FALSE(fs::exists(dir / "o2" / name));
  }
  EXPECT_NE(failed.out.find("4 file(s): 2 written (1 from damaged input), 2 failed, 0 skipped"),
            std::string::npos)
      << failed.out;
  // Failures elsewhere in the list do not stop a good file from being written.
  EXPECT_TRUE(fs::exists(dir / "o2/a.wav"));
  EXPECT_TRUE(fs::is_empty(dir.Tmp()));
}

TEST(ManyFiles, NoClobberSkipsExistingOutputs) {
  const TestFolder dir;
  MakeInputs(dir);
  fs::create_directory(dir / "o");
  // This text is no sound file, so any write to it would show.
  std::ofstream(dir / "o/a.wav") << "keep";
  const Outcome r = Process(dir, {"a.wav", "b.flac", "--out-dir", "o", "--no-clobber"});
  // A skipped file does not count as a failure.
  EXPECT_EQ(r.status, 0) << r.err;
  EXPECT_EQ(FileText(dir / "o/a.wav"), "keep");
  EXPECT_TRUE(fs::exists(dir / "o/b.flac"));
  EXPECT_NE(r.err.find("tarvex-host: note: skipped a.wav: o/a.wav exists (--no-clobber)"), std::string::npos)
      << r.err;
  EXPECT_NE(r.out.find("2 file(s): 1 written (0 from damaged input), 0 failed, 1 skipped"),
            std::string::npos);
}

TEST(ManyFiles, JsonGivesOneLinePerFile) {
  const TestFolder dir;
  MakeInputs(dir);
  std::ofstream(dir / "broken.wav") << "not a sound file";
  const Outcome r = Process(dir, {"a.wav", "broken.wav", "--out-dir", "o", "--json", "--jobs", "1"});
  EXPECT_EQ(r.status, 1);
  // Frames are counted, not samples: 5000 for the 10000 values of a.wav. The text stops before the
  // peak, whose value is not checked.
  EXPECT_NE(r.out.find("{\"input\": \"a.wav\", \"output\": \"o/a.wav\", \"status\": 0, \"skipped\": false, "
                       "\"frames\": 5000, \"channels\": 2, \"rate\": 48000, \"input_peak_dbfs\": "),
            std::string::npos)
      << r.out;
  EXPECT_NE(r.out.find("\"clipped\": 0, \"replaced\": 0}\n"), std::string::npos) << r.out;
  EXPECT_NE(
      r.out.find(
          "{\"input\": \"broken.wav\", \"output\": \"o/broken.wav\", \"status\": 1, \"skipped\": false, "
          "\"error\": \"cannot read broken.wav: "),
      std::string::npos)
      << r.out;
  // One line for each input and nothing else, so the summary line is absent with --json.
  EXPECT_EQ(std::count(r.out.begin(), r.out.end(), '\n'), 2);
}

TEST(ManyFiles, CommandLinesThatCannotRunAreRefused) {
  const TestFolder dir;
  MakeInputs(dir);
  fs::create_directory(dir / "other");
  // A second a.wav in another folder collides with the first, since both would become o/a.wav. It
  // also serves as the untouched copy for the last check.
  fs::copy_file(dir / "a.wav", dir / "other/a.wav");
  // Each row breaks one rule of the command line. With --out-dir set to the current folder, for
  // example, a.wav would map onto itself.
  const struct {
    std::vector<std::string> words;
    const char* says;
  } cases[] = {
      {{"a.wav", "b.flac", "c.wav"}, "process takes IN OUT, or IN... --out-dir DIR (got 3 file name(s))"},
      {{"a.wav", "other/a.wav", "--out-dir", "o"}, "would both be written to"},
      {{"a.wav", "--out-dir", "."}, "would be replaced by its own output"},
      {{"-", "--out-dir", "o"}, "standard input (-) has no name to keep in --out-dir"},
      {{"a.wav", "out.wav", "--suffix", "-x"}, "--suffix and --ext name the files of --out-dir"},
  };
  for (const auto& c : cases) {
    const Outcome r = Process(dir, c.words);
    EXPECT_EQ(r.status, 2) << c.says;
    EXPECT_NE(r.err.find(c.says), std::string::npos) << r.err;
    // A refusal comes before any output is made, so not even the folder may appear.
    EXPECT_FALSE(fs::exists(dir / "o"));
  }
  EXPECT_EQ(FileText(dir / "a.wav"), FileText(dir / "other/a.wav"));
}

}  // namespace
