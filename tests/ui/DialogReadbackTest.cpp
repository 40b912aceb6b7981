// ReadSpecFromDialog: which specification fields each field id reads back
// from the controls, per response type, and when it designs.
#include <string>

#include "DialogFixture.h"
#include "ui/ControlIds.h"

namespace {

// Calls ReadSpecFromDialog directly, with a field id, a response type and a family, and looks at
// what it moved from the controls into the owner's specification. SetUp gives every control a text
// unlike the stored value, so each field that was read shows up as a difference. Changed turns
// these differences into a list of names that the table can compare as one string. The processing
// mode starts at bypass, so a design can also be recognised by its switch to filter.
class ReadBackTest : public DialogTest {
 protected:
  void SetUp() override {
    // The base class creates the controls, so it has to run before any text can be set.
    DialogTest::SetUp();
    dialog.f1Field.SetCommittedText("1.5");
    dialog.f2Field.SetCommittedText("2.5");
    dialog.f3Field.SetCommittedText("3.5");
    dialog.f4Field.SetCommittedText("4.5");
    dialog.apassField.SetCommittedText("0.5");
    dialog.astopField.SetCommittedText("60.5");
    dialog.orderSettingField.SetCommittedText("7");
    dialog.fsField.SetCommittedText("44100.5");
    owner.spec = FilterSpec{};
    // A rate that is neither the field's 44100.5 nor the host's 48000, so a read from either
    // source is visible.
    owner.spec.fs = 8000.0;
    owner.processingMode = kProcessingBypass;
  }
  // The fields whose values differ from the untouched specification.
  std::string Changed() const {
    const FilterSpec untouched{};
    std::string changed;
    const auto note = [&](bool differs, const char* name) {
      if (differs) changed += changed.empty() ? name : std::string(" ") + name;
    };
    note(owner.spec.f1 != untouched.f1, "f1");
    note(owner.spec.f2 != untouched.f2, "f2");
    note(owner.spec.f3 != untouched.f3, "f3");
    note(owner.spec.f4 != untouched.f4, "f4");
    note(owner.spec.apass != untouched.apass, "apass");
    note(owner.spec.astop != untouched.astop, "astop");
    note(owner.spec.fs != 8000.0, "fs");
    note(owner.spec.orderSetting != untouched.orderSetting, "orderSetting");
    return changed;
  }
};

TEST_F(ReadBackTest, EachFieldIdReadsItsField) {
  struct Case {
    int32_t fieldId;
    int32_t responseType;
    const char* changed;  // empty: nothing read and no design
  };
  // Ids 2 and 4 read f3 and f4 only for the band types 1 and 2. Ids 1, 3, 5 and 6 show no read
  // outside types 1 to 4 where tried, as {1, 5} does. Id 9 reads the rate even for type 7, and 25
  // reads everything.
  const Case cases[] = {
      {1, 4, "f1"}, {3, 4, "f2"}, {5, 4, "apass"}, {6, 4, "astop"},
      {2, 4, ""},   {4, 3, ""},   {1, 1, "f1"},    {2, 1, "f3"},
      {3, 2, "f2"}, {4, 2, "f4"}, {5, 1, "apass"}, {6, 2, "astop"},
      {7, 4, ""},   {8, 1, ""},   {0, 4, ""},      {1, 5, ""},
      {2, 0, ""},   {9, 4, "fs"}, {9, 7, "fs"},    {25, 4, "f1 f2 f3 f4 apass astop fs orderSetting"},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(testing::Message() << "fieldId " << c.fieldId << " responseType " << c.responseType);
    // Each read leaves its values behind, so every case starts again from the untouched
    // specification, rate and mode.
    owner.spec = FilterSpec{};
    owner.spec.fs = 8000.0;
    owner.processingMode = kProcessingBypass;
    owner.ClearRecords();
    dialog.ReadSpecFromDialog(c.fieldId, c.responseType, 13);
    EXPECT_EQ(Changed(), c.changed);
    // The std::string makes this a comparison of text; two plain char pointers would compare
    // addresses.
    const bool designed = std::string(c.changed) != "";
    ASSERT_EQ(owner.designs.size(), designed ? 1u : 0u);
    if (designed) {
      EXPECT_EQ(owner.designs[0].responseType, c.responseType);
      EXPECT_EQ(owner.designs[0].family, 13);
      EXPECT_EQ(owner.processingMode, kProcessingFilter);
    } else {
      // An id that reads nothing must not end bypass either.
      EXPECT_EQ(owner.processingMode, kProcessingBypass);
    }
  }
}

TEST_F(ReadBackTest, ValuesAreTheFieldTexts) {
  dialog.ReadSpecFromDialog(25, 1, 12);
  EXPECT_EQ(owner.spec.f1, 1.5);
  EXPECT_EQ(owner.spec.f2, 2.5);
  EXPECT_EQ(owner.spec.f3, 3.5);
  EXPECT_EQ(owner.spec.f4, 4.5);
  EXPECT_EQ(owner.spec.apass, 0.5);
  EXPECT_EQ(owner.spec.astop, 60.5);
  EXPECT_EQ(owner.spec.orderSetting, 7);
  EXPECT_EQ(owner.spec.fs, 48000.0);  // "Tarvex fs" is checked: the host's rate
  // This is still the axis set when the dialog was created, since id 25 does not touch the plot.
  EXPECT_EQ(dialog.plot->Nyquist(), 24000.0);
}

TEST_F(ReadBackTest, RateFromTheFieldWithItsFractionAndOnToThePlot) {
  dialog.hostRateBox.SetCheck(BST_UNCHECKED);
  dialog.ReadSpecFromDialog(9, 4, 12);
  EXPECT_EQ(owner.spec.fs, 44100.5);
  // The specification keeps 44100.5, but half of that would be 22050.25: the plot gets the rate
  // without its fraction.
  EXPECT_EQ(dialog.plot->Nyquist(), 22050.0);
  EXPECT_TRUE(owner.hostCalls.empty());

  // The full path reads the rate too but leaves the plot's axis alone.
  dialog.fsField.SetCommittedText("32000");
  dialog.ReadSpecFromDialog(25, 4, 12);
  EXPECT_EQ(owner.spec.fs, 32000.0);
  // 32000 would give 16000, so the axis clearly still comes from the earlier read with id 9.
  EXPECT_EQ(dialog.plot->Nyquist(), 22050.0);
}

TEST_F(ReadBackTest, HostRateDisablesTheRateField) {
  dialog.hostRateBox.SetCheck(BST_CHECKED);
  // Enabled by hand, so the read itself has to disable the field again.
  dialog.fsField.EnableWindow(TRUE);
  dialog.ReadSpecFromDialog(9, 4, 12);
  EXPECT_EQ(owner.spec.fs, 48000.0);
  EXPECT_FALSE(Enabled(dialog.fsField));
  const std::vector<HostCall> rateQuery{{11, 1}};
  EXPECT_EQ(owner.hostCalls, rateQuery);
}

TEST_F(ReadBackTest, ReadsAtMost31Characters) {
  // Setting the text from code is not bound by the 16 character typing limit. Of these 34 digits
  // the first 31 count, giving about 1.23e30 instead of 1.23e33.
  dialog.f1Field.SetCommittedText("1234567890123456789012345678901234");
  dialog.ReadSpecFromDialog(1, 4, 12);
  EXPECT_EQ(owner.spec.f1, 1234567890123456789012345678901.0);
}

}  // namespace
