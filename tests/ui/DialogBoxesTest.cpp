// The check boxes and buttons of the property dialog: bypass, the host rate
// and the rate field, "save coeffs" and "Path".
#include <string>

#include "DialogFixture.h"
#include "platform/CommonDialogs.h"
#include "ui/ControlIds.h"

namespace {

// The bracket expected around a redesign made while stopped: 131 opens it and 132 closes it, both
// recorded with the value 1.
const std::vector<HostCall> kOuterPair{{131, 1}, {132, 1}};

TEST_F(DialogTest, BypassOnOnlySwitchesTheMode) {
  Click(dialog.bypassBox);
  EXPECT_TRUE(Checked(dialog.bypassBox));
  EXPECT_EQ(owner.processingMode, kProcessingBypass);
  EXPECT_TRUE(owner.designs.empty());
  EXPECT_TRUE(owner.hostCalls.empty());

  // Leaving bypass is what triggers a design; entering it above made neither a design nor a host
  // call.
  Click(dialog.bypassBox);
  EXPECT_EQ(owner.processingMode, kProcessingFilter);
  ASSERT_EQ(owner.designs.size(), 1u);
  EXPECT_EQ(owner.hostCalls, kOuterPair);
  // One host call had been recorded when the design ran, so 131 had already gone out and 132 had
  // not.
  EXPECT_EQ(owner.designs[0].hostCallsBefore, 1u);  // between 131 and 132
}

TEST_F(DialogTest, HostRateBoxWhileStoppedTakesTheFieldOrTheHost) {
  // The box starts checked, so the first click turns it off.
  Click(dialog.hostRateBox);  // off: the field's rate
  EXPECT_FALSE(Checked(dialog.hostRateBox));
  EXPECT_TRUE(Enabled(dialog.fsField));
  ASSERT_EQ(owner.designs.size(), 1u);
  EXPECT_EQ(owner.designs[0].spec.fs, 48000.0);
  EXPECT_EQ(owner.hostCalls, kOuterPair);
  EXPECT_EQ(owner.designs[0].hostCallsBefore, 1u);

  owner.ClearRecords();
  // Set apart from the 48000 in the field, so the design shows which of the two rates was used.
  owner.hostRate = 96000;
  Click(dialog.hostRateBox);  // on: the host's rate; the field keeps its text
  EXPECT_FALSE(Enabled(dialog.fsField));
  EXPECT_EQ(Text(dialog.fsField), "48000");
  ASSERT_EQ(owner.designs.size(), 1u);
  EXPECT_EQ(owner.designs[0].spec.fs, 96000.0);
  // Code 11 comes before the bracket opens, not inside it.
  const std::vector<HostCall> calls{{11, 1}, {131, 1}, {132, 1}};
  EXPECT_EQ(owner.hostCalls, calls);
  // Half of the host's 96000, although the field still shows 48000.
  EXPECT_EQ(dialog.plot->Nyquist(), 48000.0);
}

TEST_F(DialogTest, RateFieldWhileStoppedKeepsTheWholeNumber) {
  Click(dialog.hostRateBox);
  owner.ClearRecords();
  struct Case {
    const char* typed;
    const char* shown;
    double fs;
    double nyquist;
  };
  // The field keeps the typed text unless its limit applies, while the design gets the whole
  // number. The plot takes half of that in integer arithmetic: 1 / 2 is 0, and 2147483647 / 2 is
  // 1073741823.
  const Case cases[] = {{"44100.7", "44100.7", 44100.0, 22050.0},
                        {"0", "1", 1.0, 0.0},  // the field's lower limit of 1
                        // Far beyond 32 bits: the whole number saturates.
                        {"99999999999", "99999999999", 2147483647.0, 1073741823.0}};
  for (const Case& c : cases) {
    // Designs pile up over the rows, so the count is compared with the one before typing to show
    // that one entry makes exactly one design.
    const size_t before = owner.designs.size();
    Type(dialog.fsField, c.typed);
    EXPECT_EQ(Text(dialog.fsField), c.shown);
    ASSERT_EQ(owner.designs.size(), before + 1) << c.typed;
    EXPECT_EQ(owner.designs.back().spec.fs, c.fs) << c.typed;
    EXPECT_EQ(dialog.plot->Nyquist(), c.nyquist) << c.typed;
  }
  EXPECT_TRUE(owner.hostCalls.empty());  // no outer pair on this road
}

TEST_F(DialogTest, RateFieldWhileRunningKeepsTheFraction) {
  Click(dialog.hostRateBox);
  owner.ClearRecords();
  owner.running = true;
  Type(dialog.fsField, "44100.7");
  ASSERT_EQ(owner.designs.size(), 1u);
  EXPECT_EQ(owner.designs[0].spec.fs, 44100.7);
  // The design keeps 44100.7, but the plot halves the whole number 44100; with the fraction it
  // would be 22050.35.
  EXPECT_EQ(dialog.plot->Nyquist(), 22050.0);
  EXPECT_EQ(owner.processingMode, kProcessingFilter);

  // A huge rate saturates on its way to the plot.
  Type(dialog.fsField, "1e300");
  ASSERT_EQ(owner.designs.size(), 2u);
  // Only a lower bound is asked of the design's rate, enough to show that it was not cut to 32
  // bits like the plot's.
  EXPECT_GT(owner.designs[1].spec.fs, 1e29);
  EXPECT_EQ(dialog.plot->Nyquist(), 1073741823.0);
}

TEST_F(DialogTest, HostRateBoxWhileRunningReadsTheRateBack) {
  owner.running = true;
  Click(dialog.hostRateBox);  // off
  EXPECT_TRUE(Enabled(dialog.fsField));
  ASSERT_EQ(owner.designs.size(), 1u);
  EXPECT_EQ(owner.designs[0].spec.fs, 48000.0);
  // Unlike the stopped case, a redesign while running sends no 131 and 132 from here.
  EXPECT_TRUE(owner.hostCalls.empty());

  owner.ClearRecords();
  // Set directly instead of through the bypass box, so no other click adds records.
  owner.processingMode = kProcessingBypass;
  Click(dialog.hostRateBox);  // on, bypassed: only the field follows
  EXPECT_FALSE(Enabled(dialog.fsField));
  EXPECT_TRUE(owner.designs.empty());
}

TEST_F(DialogTest, SaveCoeffsWritesAtOnceWhenChecked) {
  Click(dialog.saveBox);
  EXPECT_EQ(owner.exports, 1);
  // Unchecking must not write a second time, so the count stays at 1.
  Click(dialog.saveBox);
  EXPECT_EQ(owner.exports, 1);
  EXPECT_TRUE(owner.designs.empty());
}

class SaveAsHook {
 public:
  explicit SaveAsHook(SaveFileHook hook) { SetSaveFileHook(std::move(hook)); }
  ~SaveAsHook() { SetSaveFileHook({}); }
};

TEST_F(DialogTest, PathChosenInTheSaveAsDialogBecomesTheCoefficientPath) {
  // Copied before the click, because the click replaces the path.
  const std::string initial = owner.coeffPath;
  // Declared before the hook, which writes to it by reference, so it is destroyed after the hook
  // has been removed.
  std::vector<HostCall> callsDuringDialog;
  const SaveAsHook hook([&](const SaveFileRequest&) {
    // Taken while the dialog is open, which proves that {128, 0} goes out before it and {128, 1}
    // only after it returns.
    callsDuringDialog = owner.hostCalls;
    return std::string("/data/filters/low.txt");
  });
  Click(*dialog.GetDlgItem(IDC_PATH));
  EXPECT_EQ(owner.coeffPath, "/data/filters/low.txt");
  const std::vector<HostCall> before{{128, 0}};
  const std::vector<HostCall> all{{128, 0}, {128, 1}};
  EXPECT_EQ(callsDuringDialog, before);
  EXPECT_EQ(owner.hostCalls, all);

  const SaveFileRequest& request = LastSaveFileRequest();
  EXPECT_EQ(request.owner, dialog.GetSafeHwnd());
  EXPECT_EQ(request.initialFile, "IRCoeffs.txt");
  // The directory field receives the whole coefficient path, file name included, while the
  // suggested file name is a fixed text.
  EXPECT_EQ(request.initialDir, initial);
  EXPECT_EQ(request.title, "Set the Saving path..");
  EXPECT_FALSE(request.hasFilter);
  EXPECT_EQ(request.flags, OFN_HIDEREADONLY | OFN_OVERWRITEPROMPT | OFN_EXPLORER);
  EXPECT_EQ(owner.exports, 0);  // nothing is written here
  EXPECT_TRUE(owner.designs.empty());
}

TEST_F(DialogTest, CancelledSaveAsKeepsThePath) {
  owner.coeffPath = "/kept/IIRcoeff.txt";
  // An empty string stands for a cancelled dialog.
  const SaveAsHook hook([](const SaveFileRequest&) { return std::string(); });
  // The counter is not part of the fixture, so the test measures the increase rather than a total
  // that other tests could change.
  const int requests = SaveFileRequestCount();
  Click(*dialog.GetDlgItem(IDC_PATH));
  EXPECT_EQ(SaveFileRequestCount(), requests + 1);
  EXPECT_EQ(LastSaveFileRequest().initialDir, "/kept/IIRcoeff.txt");
  EXPECT_EQ(owner.coeffPath, "/kept/IIRcoeff.txt");
  // The closing {128, 1} must follow a cancel too, or the host would be left with the pair open.
  const std::vector<HostCall> all{{128, 0}, {128, 1}};
  EXPECT_EQ(owner.hostCalls, all);
}

}  // namespace
