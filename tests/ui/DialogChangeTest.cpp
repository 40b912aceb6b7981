// The route of a change: a committed field or a list choice is stored (with
// a ganged partner shifted) and designed, stopped or while the host runs.
#include <string>

#include "DialogFixture.h"
#include "ui/ControlIds.h"

namespace {

// Drives the dialog through simulated keys, wheel and clicks and checks what the recording owner
// received. The fixture's Type focuses a field, types and moves the focus to the family list, and
// it is this loss of focus that commits the text. Each resulting design is recorded with the
// specification, response type and family it was given, so the tests read both the count and the
// contents of owner.designs. ClearRecords drops setup designs before a count starts. With
// owner.running set, the same gestures take the path that reads values back from the controls.
TEST_F(DialogTest, CommittedEdgeIsStoredAndDesignedOnce) {
  Type(dialog.f1Field, "1500");
  ASSERT_EQ(owner.designs.size(), 1u);
  EXPECT_EQ(owner.designs[0].responseType, 4);
  EXPECT_EQ(owner.designs[0].family, 12);
  EXPECT_EQ(owner.designs[0].spec.f1, 1500.0);
  EXPECT_TRUE(owner.hostCalls.empty());

  // Leaving the field again without typing designs nothing.
  ASSERT_TRUE(SimulateFocus(dialog.f1Field));
  // The text still equals the committed one, so losing the focus is no change and the count stays
  // at one.
  ASSERT_TRUE(SimulateFocus(dialog.f2Field));
  EXPECT_EQ(owner.designs.size(), 1u);
}

TEST_F(DialogTest, EachNumberFieldStoresItsOwnValue) {
  struct Case {
    CEditExt* field;
    const char* typed;
    // A pointer to member lets one loop check a different specification field for each control.
    double FilterSpec::*target;
    double expected;
  };
  Select(dialog.responseList, 0);  // BandPass: f3 and f4 take part
  // Selecting BandPass already designed once. Clearing here lets the final count equal the number
  // of cases.
  owner.ClearRecords();
  const Case cases[] = {{&dialog.f1Field, "100", &FilterSpec::f1, 100.0},
                        {&dialog.f2Field, "200.5", &FilterSpec::f2, 200.5},
                        {&dialog.f3Field, "3000", &FilterSpec::f3, 3000.0},
                        {&dialog.f4Field, "4000", &FilterSpec::f4, 4000.0},
                        {&dialog.astopField, "60.5", &FilterSpec::astop, 60.5},
                        {&dialog.apassField, "0.5", &FilterSpec::apass, 0.5}};
  for (const Case& c : cases) {
    const size_t before = owner.designs.size();
    Type(*c.field, c.typed);
    // Comparing with the count taken just before shows that each commit designs exactly once, not
    // merely that some design followed.
    ASSERT_EQ(owner.designs.size(), before + 1) << c.typed;
    EXPECT_EQ(owner.designs.back().spec.*c.target, c.expected) << c.typed;
    EXPECT_EQ(owner.designs.back().responseType, 1);
  }
  // The spare field is enabled for band filters but hidden; its
  // notification changes nothing.
  EXPECT_TRUE(Enabled(dialog.spareField));
  dialog.spareField.SetWindowText("5");
  // The notification is posted by hand, because the field is hidden and cannot be typed into like
  // the others.
  dialog.PostMessage(WM_EDITEXT_CHANGED, IDC_SPARE, 0);
  PumpMessages();
  EXPECT_EQ(owner.designs.size(), std::size(cases));
}

TEST_F(DialogTest, ReturnInAFieldCommitsAndDesignsOnce) {
  ASSERT_TRUE(SimulateFocus(dialog.astopField));
  ASSERT_TRUE(SimulateTyping("70"));
  // Return commits without moving the focus. The text then counts as committed, so the later move
  // to f1Field adds no second design, and the key must not close the dialog either.
  ASSERT_TRUE(SimulateKey(VK_RETURN, '\r'));
  ASSERT_EQ(owner.designs.size(), 1u);
  EXPECT_EQ(owner.designs[0].spec.astop, 70.0);
  EXPECT_EQ(Text(dialog.astopField), "70");
  EXPECT_TRUE(dialog.IsWindowVisible());
  ASSERT_TRUE(SimulateFocus(dialog.f1Field));
  EXPECT_EQ(owner.designs.size(), 1u);
}

// Each notch of 120 commits at once, without waiting for the focus to leave. The field starts at
// "80.0" and moves by 1 per notch through "81.0" to "82.0", keeping its one decimal place.
TEST_F(DialogTest, WheelOverAFieldDesignsAtEveryNotch) {
  ASSERT_TRUE(SimulateFocus(dialog.astopField));
  ASSERT_TRUE(SimulateWheel(dialog.astopField, 120));
  ASSERT_TRUE(SimulateWheel(dialog.astopField, 120));
  EXPECT_EQ(Text(dialog.astopField), "82.0");
  ASSERT_EQ(owner.designs.size(), 2u);
  EXPECT_EQ(owner.designs[1].spec.astop, 82.0);
}

TEST_F(DialogTest, GangedEdgeShiftsItsPartnerByTheSameAmount) {
  Click(dialog.gang12Box);
  EXPECT_TRUE(owner.gang12);
  // Pressing the gang button only stores the coupling; a design waits for the next edge change.
  EXPECT_TRUE(owner.designs.empty());
  Type(dialog.f1Field, "1500");
  ASSERT_EQ(owner.designs.size(), 1u);
  EXPECT_EQ(owner.designs[0].spec.f1, 1500.0);
  // The partner moves by the difference, not to the same value: f1 goes from 1000 to 1500, so f2
  // goes from 2000 to 2500. Both arrive in one design.
  EXPECT_EQ(owner.designs[0].spec.f2, 2500.0);
  EXPECT_EQ(Text(dialog.f2Field), "2500");
  // The partner was shown as committed: leaving it posts nothing.
  ASSERT_TRUE(SimulateFocus(dialog.f2Field));
  ASSERT_TRUE(SimulateFocus(dialog.f1Field));
  EXPECT_EQ(owner.designs.size(), 1u);

  Click(dialog.gang12Box);
  EXPECT_FALSE(owner.gang12);
  Type(dialog.f2Field, "3000");
  // With the gang released, f2 moves to 3000 alone and f1 keeps the 1500 from before.
  EXPECT_EQ(owner.spec.f1, 1500.0);
}

// Moving f1 from 2000 to 500 is a shift of -1500, which would take f2 from 1000 to -500. The
// partner then keeps its value and its text, while the typed edge is still stored and designed.
TEST_F(DialogTest, GangShiftToZeroOrBelowLeavesThePartner) {
  owner.spec.f1 = 2000.0;
  owner.spec.f2 = 1000.0;
  // Specification and field texts are set together so that both describe the same starting point.
  // SetCommittedText raises no change, so no design is recorded for it.
  dialog.f1Field.SetCommittedText("2000");
  dialog.f2Field.SetCommittedText("1000");
  Click(dialog.gang12Box);
  Type(dialog.f1Field, "500");
  ASSERT_EQ(owner.designs.size(), 1u);
  EXPECT_EQ(owner.designs[0].spec.f1, 500.0);
  EXPECT_EQ(owner.designs[0].spec.f2, 1000.0);
  EXPECT_EQ(Text(dialog.f2Field), "1000");
}

TEST_F(DialogTest, GangOfTheUpperPairCouplesF3AndF4) {
  Select(dialog.responseList, 1);  // BandStop
  // Only the specification gets these values; the two fields stay empty. The shift is therefore
  // measured against the stored f4: 4500 - 4000 = 500, which takes f3 from 3000 to 3500 and fills
  // its field.
  owner.spec.f3 = 3000.0;
  owner.spec.f4 = 4000.0;
  Click(dialog.gang34Box);
  EXPECT_TRUE(owner.gang34);
  owner.ClearRecords();
  Type(dialog.f4Field, "4500");
  ASSERT_EQ(owner.designs.size(), 1u);
  EXPECT_EQ(owner.designs[0].spec.f3, 3500.0);
  EXPECT_EQ(Text(dialog.f3Field), "3500");
}

TEST_F(DialogTest, WhileRunningTheValueIsReadBackFromItsControl) {
  owner.running = true;
  Click(dialog.gang12Box);
  Type(dialog.f1Field, "1500.25");
  ASSERT_EQ(owner.designs.size(), 1u);
  // The shift here is 500.25, so the fraction shows that neither the typed value nor the partner
  // is rounded on the way through the control.
  EXPECT_EQ(owner.designs[0].spec.f1, 1500.25);
  EXPECT_EQ(owner.designs[0].spec.f2, 2500.25);  // the gang shift applies on this road too
  EXPECT_EQ(owner.processingMode, kProcessingFilter);
  // A number field change reaches the design without the rate query or the call pair that other
  // changes make while running.
  EXPECT_TRUE(owner.hostCalls.empty());
}

TEST_F(DialogTest, ResponseChoiceEnablesTheBandFieldsAndDesigns) {
  Select(dialog.responseList, 0);
  EXPECT_EQ(owner.spec.responseType, 1);
  EXPECT_TRUE(Enabled(dialog.f3Field));
  EXPECT_TRUE(Enabled(dialog.f4Field));
  EXPECT_TRUE(Enabled(dialog.spareField));
  ASSERT_EQ(owner.designs.size(), 1u);
  EXPECT_EQ(owner.designs[0].responseType, 1);

  Type(dialog.f3Field, "3000");
  Select(dialog.responseList, 2);
  EXPECT_EQ(owner.spec.responseType, 3);
  // HighPass has no second pair of edges, so leaving BandPass disables the fields again without
  // clearing the stored f3.
  EXPECT_FALSE(Enabled(dialog.f3Field));
  EXPECT_FALSE(Enabled(dialog.f4Field));
  EXPECT_FALSE(Enabled(dialog.spareField));
  EXPECT_EQ(owner.spec.f3, 3000.0);  // kept in the specification
  // The three designs come from the first choice, the typed f3 and the second choice.
  ASSERT_EQ(owner.designs.size(), 3u);
  EXPECT_EQ(owner.designs[2].responseType, 3);
}

TEST_F(DialogTest, FamilyChoiceStoresTheItemDataAndDesigns) {
  Select(dialog.familyList, 3);
  // Index 3 must give code 15, the item data, and not the index itself.
  EXPECT_EQ(owner.spec.family, 15);
  ASSERT_EQ(owner.designs.size(), 1u);
  EXPECT_EQ(owner.designs[0].family, 15);
  EXPECT_EQ(owner.designs[0].responseType, 4);
  EXPECT_FALSE(chooser.IsWindowVisible());
}

TEST_F(DialogTest, ListChangeWhileRunningReReadsEveryField) {
  owner.running = true;
  owner.spec.orderSetting = 2;
  // These texts are put in the controls without a notification, so the specification still holds
  // the old edges. Only a full re-read can bring 1100 and 2200 into the design.
  dialog.f1Field.SetCommittedText("1100");
  dialog.f2Field.SetCommittedText("2200");
  Select(dialog.familyList, 1);
  EXPECT_EQ(owner.spec.family, 13);
  ASSERT_EQ(owner.designs.size(), 1u);
  // The copy is taken after the choice and so already has family 13. The values the re-read has to
  // produce are then written over it.
  FilterSpec expected = owner.spec;
  expected.f1 = 1100.0;
  expected.f2 = 2200.0;
  expected.f3 = 0.0;
  expected.f4 = 0.0;
  expected.apass = 1.0;
  expected.astop = 80.0;
  expected.orderSetting = 0;  // the hidden field is still empty
  expected.fs = 48000.0;      // from the host, as "Tarvex fs" is checked
  EXPECT_EQ(owner.designs[0].spec, expected);
  const std::vector<HostCall> rateQuery{{11, 1}};
  EXPECT_EQ(owner.hostCalls, rateQuery);
}

// A list choice under bypass is remembered but not designed. The design is made up for when bypass
// ends, and it must then carry both the family and the response chosen meanwhile.
TEST_F(DialogTest, ListChangeWhileRunningBypassedOnlyStores) {
  owner.running = true;
  Click(dialog.bypassBox);
  EXPECT_EQ(owner.processingMode, kProcessingBypass);
  Select(dialog.familyList, 2);
  EXPECT_EQ(owner.spec.family, 14);
  Select(dialog.responseList, 0);
  EXPECT_EQ(owner.spec.responseType, 1);
  EXPECT_TRUE(owner.designs.empty());

  // Switching bypass off designs with the new family, inside a size-1 pair.
  Click(dialog.bypassBox);
  ASSERT_EQ(owner.designs.size(), 1u);
  EXPECT_EQ(owner.designs[0].family, 14);
  EXPECT_EQ(owner.designs[0].responseType, 1);
  const std::vector<HostCall> pair{{131, 1}, {132, 1}};
  EXPECT_EQ(owner.hostCalls, pair);
  // One host call had been recorded when the design ran, so it lies between 131 and 132, not
  // before or after the pair.
  EXPECT_EQ(owner.designs[0].hostCallsBefore, 1u);
  EXPECT_EQ(owner.processingMode, kProcessingFilter);
}

// Unlike a list choice, a number field designs even under bypass, and it leaves the processing
// mode at bypass.
TEST_F(DialogTest, NumberFieldWhileRunningBypassedIsStoredAndDesigned) {
  owner.running = true;
  owner.processingMode = kProcessingBypass;
  Type(dialog.apassField, "0.5");
  ASSERT_EQ(owner.designs.size(), 1u);
  EXPECT_EQ(owner.designs[0].spec.apass, 0.5);
  EXPECT_EQ(owner.processingMode, kProcessingBypass);
}

}  // namespace
