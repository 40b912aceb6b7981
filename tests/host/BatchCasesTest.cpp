// tarvex-host as a batch tool, case by case: the command, its exit status,
// what it says, and which files exist afterwards. Every case runs in a
// fresh folder holding the same small sound files, with the temporary
// folder inside it, so a file left anywhere shows.
#include <gtest/gtest.h>

#include <limits>
#include <set>

#include "HostRun.h"
#include "ScratchFolder.h"
#include "SoundFixtures.h"

namespace {

namespace fs = std::filesystem;

// The tmp folder is in the set because the listing it is compared with reports folders too. A name
// that WriteFixtures does not create makes the comparison fail, while an additional fixture is
// picked up by the listing taken before the command.
const std::set<std::string> kFixtures = {"tmp", "noise.wav", "square16.wav", "nan.wav", "at44100.wav"};

void WriteFixtures(const fs::path& dir) {
  fs::create_directories(dir / "tmp");
  // 9600 samples over two channels are 4800 frames, a tenth of a second at 48000 Hz.
  WriteSound(dir / "noise.wav", Noise(2 * 4800, 0.5f, 1), 48000, 2, SF_FORMAT_WAV | SF_FORMAT_FLOAT);
  // The high-pass cases push this near-full-scale square beyond full scale. Without --format they
  // expect the output to be clipped; with --format float they expect no clipping.
  WriteSound(dir / "square16.wav", NearFullScaleSquare(4800), 48000, 1, SF_FORMAT_WAV | SF_FORMAT_PCM_16);
  auto poisoned = Noise(1000, 0.5f, 2);
  // One NaN and one infinity in a single channel give the count of 2 that the non-finite case
  // looks for. The file has to be float, since PCM samples cannot hold either value.
  poisoned[100] = std::numeric_limits<double>::quiet_NaN();
  poisoned[200] = std::numeric_limits<double>::infinity();
  WriteSound(dir / "nan.wav", poisoned, 48000, 1, SF_FORMAT_WAV | SF_FORMAT_FLOAT);
  WriteSound(dir / "at44100.wav", Noise(1000, 0.5f, 3), 44100, 1, SF_FORMAT_WAV | SF_FORMAT_FLOAT);
}

// Text fields that do not apply are empty strings, not null, because the test reads their first
// character to decide whether to use them.
struct BatchCase {
  const char* name;     // the test's name
  const char* prepare;  // a host command run first (or empty)
  const char* command;  // the host command under test
  // In the table below, 0 is success, 1 a preset file that cannot be used, 2 a command line that
  // is not understood, and 4 a specification or design that was refused.
  int status;
  // Matched as a substring, so a case can stop before a part that may vary, as "warning: clipped "
  // does before its count.
  const char* says;               // text the output holds (or empty)
  // Spacing counts here: "order    " with its run of blanks matches a padded table row but not the
  // "order 54471 needed" of a reason.
  const char* never;              // text the output must not hold (or empty)
  // Files made by the preparation do not belong here; the test adds those itself.
  std::set<std::string> created;  // files beyond the fixtures afterwards
};

// GoogleTest finds this by argument-dependent lookup when it prints a parameter, so it has to stay
// in the namespace of BatchCase. Otherwise a failing case would show the bytes of the struct
// instead of its command.
void PrintTo(const BatchCase& c, std::ostream* os) { *os << "tarvex-host " << c.command; }

// GoogleTest constructs a new fixture object for each case, so no case sees files that another one
// left.
class BatchCases : public ::testing::TestWithParam<BatchCase> {
 protected:
  ScratchFolder scratch{"virelance-batch"};
  // Members are initialised in declaration order, so scratch has to stay above this line.
  const fs::path& dir = scratch.Path();
  void SetUp() override { WriteFixtures(dir); }
};

// The checks after the run are EXPECTs, so one failing case reports its status, text and file
// differences together, each with the host's output.
TEST_P(BatchCases, ExitStatusMessageAndFilesAfterwards) {
  const BatchCase& c = GetParam();
  if (*c.prepare != '\0') {
    // A failed preparation stops the case here, since the command under test would then be judged
    // on the wrong starting files.
    ASSERT_EQ(RunHostIn(dir, c.prepare).status, 0) << c.prepare;
  }
  // Listed after the preparation and before the command. For a case that first saves typed.vrl
  // this holds the five fixtures and the preset; with out.wav from the created set, seven names
  // are expected.
  const auto before = FilesIn(dir);
  const auto r = RunHostIn(dir, c.command);
  EXPECT_EQ(r.status, c.status) << r.output;
  if (*c.says != '\0') {
    EXPECT_NE(r.output.find(c.says), std::string::npos) << r.output;
  }
  if (*c.never != '\0') {
    EXPECT_EQ(r.output.find(c.never), std::string::npos) << r.output;
  }
  std::set<std::string> expected = kFixtures;
  for (const auto& name : before) expected.insert(name);  // what the preparation made
  for (const auto& name : c.created) expected.insert(name);
  // Equality works both ways: a promised file that is missing fails, and so does an unexpected
  // one, such as planted.txt appearing when a preset's coefficient file should not be written.
  EXPECT_EQ(FilesIn(dir), expected) << r.output;
}

// Each case looks for one text, so some commands appear twice to check two parts of the same
// message. The Chebyshev cases leave only 0.0001 Hz between the band edges, which drives the
// needed order to 54471, far over the cap of 1000. The wrong-size case can use noise.wav because
// its 9600 float samples alone take 38400 bytes, against the 1107 or 1115 of a preset.
const BatchCase kCases[] = {
    {"FloatOutputIsWritten", "", "process noise.wav out.wav", 0, "output peak", "warning", {"out.wav"}},
    {"IntegerOutputAboveFullScaleIsClippedAndCounted",
     "",
     "process square16.wav out.wav --type highpass --f1 150 --f2 200",
     0,
     "warning: clipped ",
     "",
     {"out.wav"}},
    {"ClippingIsCountedPerChannel",
     "",
     "process square16.wav out.wav --type highpass --f1 150 --f2 200",
     0,
     "(channel 1: ",
     "",
     {"out.wav"}},
    {"FloatOutputNeverClips",
     "",
     "process square16.wav out.wav --type highpass --f1 150 --f2 200 --format float",
     0,
     "output peak",
     "clipped",
     {"out.wav"}},
    {"Pcm16IsAFormat", "", "process noise.wav out.wav --format pcm16", 0, "output peak", "", {"out.wav"}},
    {"ForgottenBandEdgesAreRefused",
     "",
     "process noise.wav out.wav --type bandpass --f1 500 --f2 1000",
     4,
     "error: the specification is invalid (\"Invalid Parameters !!\"): f3 = 0 Hz must be above 0 Hz; "
     "bandpass takes f1, f2 = the lower stop and pass edges",
     "",
     {}},
    {"RefusalNamesWhatWasGiven",
     "",
     "process noise.wav out.wav --type bandpass --f1 500 --f2 1000",
     4,
     "given f1 500, f2 1000, f3 0, f4 0 Hz",
     "",
     {}},
    {"FailedDesignIsRefused",
     "",
     "process noise.wav out.wav --family cheby1 --f1 1000 --f2 1000.0001 --astop 200",
     4,
     "error: the design failed (\"Error!!\"): order 54471 needed, above the cap of 1000",
     "",
     {}},
    {"RefusedDesignPrintsItsReasonAndNoEarlierFilter",
     "",
     "design --family cheby1 --f1 1000 --f2 1000.0001 --astop 200",
     4,
     "reason   order 54471 needed, above the cap of 1000",
     "order    ",
     {}},
    {"RefusedDesignsJsonCarriesItsReason",
     "",
     "design --json --family cheby1 --f1 1000 --f2 1000.0001 --astop 200",
     4,
     "\"order\": null, \"reason\": {\"check\": \"order\", \"text\": \"order 54471 needed",
     "",
     {}},
    {"PresetSaveOfARefusedDesignSaysWhy",
     "",
     "preset save band.vrl --type bandpass --f1 500 --f2 1000 --f3 2000 --f4 800",
     4,
     "f4 = 800 Hz must be above f2 = 1000 Hz",
     "",
     {}},
    {"ResponseTableOfANothingToFilterSpecificationSaysWhy",
     "",
     "response --out r.csv --f1 0 --f2 1000 --astop 60",
     4,
     "f1 = 0 Hz is the low-pass pass edge: no band below it to pass",
     "",
     {}},
    {"RefusedDesignLeavesAnExistingOutputAlone",
     "process noise.wav out.wav",
     "process noise.wav out.wav --f1 1000 --f2 1000",
     4,
     "Invalid Parameters !!",
     "",
     {}},
    {"NonFiniteInputIsReplacedAndCounted",
     "",
     "process nan.wav out.wav",
     0,
     "warning: replaced 2 non-finite input sample(s) (NaN or infinity) by 0 (channel 1: 2)",
     "-inf",
     {"out.wav"}},
    {"TypedRateOtherThanTheFilesIsWarned",
     "preset save typed.vrl --rate 48000",
     "process --preset typed.vrl at44100.wav out.wav",
     0,
     "warning: the filter is designed for 48000 Hz but at44100.wav is at 44100 Hz",
     "",
     {"out.wav"}},
    {"RateFromFileSaysNothing",
     "preset save typed.vrl --rate 48000",
     "process --preset typed.vrl at44100.wav out.wav --rate-from-file",
     0,
     "output peak",
     "warning",
     {"out.wav"}},
    {"ContainerFollowsTheExtension",
     "",
     "process noise.wav out.flac --format pcm16",
     0,
     "output peak",
     "",
     {"out.flac"}},
    {"UnknownExtensionIsAClearError",
     "",
     "process noise.wav out.xyz",
     2,
     "error: no sound file container is known for \"xyz\"",
     "",
     {}},
    {"DumpKeepsTheResponseDumpUnderTheGivenName",
     "",
     "process noise.wav out.wav --dump dump.txt",
     0,
     "",
     "",
     {"out.wav", "dump.txt"}},
    {"PresetCoefficientFileIsNotWritten",
     "preset save coeffs.vrl --coeff-file planted.txt",
     "process --preset coeffs.vrl noise.wav out.wav",
     0,
     "note: coeffs.vrl asks for its coefficient file",
     "",
     {"out.wav"}},
    {"CoefficientFileNamedOnTheCommandLineIsWritten",
     "preset save coeffs.vrl --coeff-file planted.txt",
     "process --preset coeffs.vrl noise.wav out.wav --coeff-file mine.txt",
     0,
     "output peak",
     "note",
     {"out.wav", "mine.txt"}},
    {"PresetSaveRefusesAnInvalidSpecification",
     "",
     "preset save bad.vrl --type bandpass --f1 500 --f2 1000",
     4,
     "Invalid Parameters !!",
     "",
     {}},
    {"PresetSaveForceKeepsIt",
     "",
     "preset save bad.vrl --type bandpass --f1 500 --f2 1000 --force",
     0,
     "bad.vrl: 1107 bytes",
     "",
     {"bad.vrl"}},
    {"PresetSaveStoresNoPath",
     "preset save plain.vrl",
     "preset show plain.vrl",
     0,
     "path length      0",
     "",
     {}},
    {"PresetSaveStoresTheNamedPath",
     "preset save named.vrl --coeff-file c.txt",
     "preset show named.vrl",
     0,
     "save coeffs      1",
     "",
     {}},
    {"PresetFromADeviceIsRefusedUnread", "", "preset show /dev/zero", 1, "not a regular file", "", {}},
    {"PresetOfTheWrongSizeIsRefusedUnread",
     "",
     "preset show noise.wav",
     1,
     "a preset holds 1107 or 1115 bytes",
     "",
     {}},
    {"ProcessFromAPresetDeviceIsRefused",
     "",
     "process --preset /dev/zero noise.wav out.wav",
     1,
     "not a regular file",
     "",
     {}},
    {"UnknownSubcommandIsNamed", "", "frobnicate", 2, "error: unknown subcommand \"frobnicate\"", "", {}},
    {"VersionIsPrinted", "", "--version", 0, "tarvex-host 0.", "", {}},
    {"HelpShowsExamplesRolesAndExitStatuses",
     "",
     "--help",
     0,
     "bandstop: f1, f2 = the lower pass and stop edges",
     "",
     {}},
    {"ProcessHelpShowsDither", "", "process --help", 0, "TPDF dither", "", {}},
};

// The name becomes part of the test's name, so each must be unique and made of letters, digits and
// underscores only.
INSTANTIATE_TEST_SUITE_P(Host, BatchCases, ::testing::ValuesIn(kCases),
                         [](const auto& info) { return std::string(info.param.name); });

// Every error is one line, "tarvex-host: error: ...".
class OneLineErrors : public ::testing::TestWithParam<const char*> {};

TEST_P(OneLineErrors, StartWithTheProgramAndError) {
  const ScratchFolder dir("virelance-errors");
  WriteFixtures(dir);
  const auto r = RunHostIn(dir, GetParam());
  // Any nonzero status will do, as the commands fail for different reasons; BatchCases pins down
  // exact values.
  EXPECT_NE(r.status, 0);
  // Searching backwards from position 0 can match only at the very start, so the result is 0 or
  // npos, and a message preceded by other output fails.
  EXPECT_EQ(r.output.rfind("tarvex-host: error: ", 0), 0u) << r.output;
  // Usage text or a second message after the error would raise the count and fail.
  EXPECT_EQ(LineCount(r.output), 1u) << r.output;
}

// The commands cover missing arguments, missing files and folders, unknown formats, a refused
// specification and a value that is not a number. They contain blanks and dots, which test names
// may not, so CommandName derives the names; a new command must not end up with a name already
// taken.
INSTANTIATE_TEST_SUITE_P(Host, OneLineErrors,
                         ::testing::Values("frobnicate", "process", "process noise.wav",
                                           "process missing.wav out.wav",
                                           "process noise.wav out.wav --format pcm7",
                                           "process noise.wav out.xyz", "process noise.wav missing/out.wav",
                                           "preset show missing.vrl",
                                           "preset save bad.vrl --f1 1000 --f2 1000",
                                           "info --module missing.so", "process noise.wav out.wav --f1 abc"),
                         [](const auto& info) { return CommandName(info.param); });

}  // namespace
