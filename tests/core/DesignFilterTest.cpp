// DesignFilter's orchestration: host notifications, the status label, the
// order field, the kept cascade on invalid input and the "Error!!" path.
#include <gtest/gtest.h>

#include <cmath>
#include <thread>

#include "FakeHost.h"
#include "platform/Platform.h"
#include "ui/ControlIds.h"

namespace {

// Checks what a design leaves behind in the dialog, the cascade, the audio states and the calls
// recorded by the host. The fixture loads an effect with its default specification; a test alters
// effect->spec, calls Design and reads the results. Invalid input, a failed design and an unknown
// family have different outcomes, told apart by the status label's text and enabled state and by
// whether the cascade survives. The last test runs two effects on separate threads.
std::string Text(HWND dialog, int id) {
  char text[256] = {};
  GetWindowText(GetDlgItem(dialog, id), text, sizeof text);
  return text;
}

bool Enabled(HWND dialog, int id) { return IsWindowEnabled(GetDlgItem(dialog, id)) != FALSE; }

class DesignFilterTest : public ::testing::Test {
 protected:
  // Order matters: effect is loaded from host and dialog is read from effect. Destruction runs in
  // reverse, so the effect goes while its host still exists.
  FakeHost host;
  FakeHost::Effect effect = host.Load();
  HWND dialog = effect->propDialog.GetSafeHwnd();

  void Design() {
    // Forgets calls made during loading or an earlier design, so the counts belong to this design
    // alone.
    host.calls.clear();
    effect->DesignFilter(effect->spec.responseType, effect->spec.family);
  }
};

TEST_F(DesignFilterTest, TheDefaultDesignShowsOrder15AndGreysTheStatus) {
  EXPECT_EQ(Text(dialog, IDC_ORDER), "15");
  EXPECT_FALSE(Enabled(dialog, IDC_STATUS));
  EXPECT_TRUE(effect->sectionStates.Complete());
  // Order 15 needs 8 second-order sections: seven full ones and one for the odd pole.
  EXPECT_EQ(effect->sectionStates.Count(), 8);
}

TEST_F(DesignFilterTest, AnInvalidSpecificationKeepsTheRunningCascade) {
  const SectionSet before = effect->cascade.sections;
  const auto irBefore = effect->irApprox;
  // Equal edges leave no transition band. The specification is refused, yet both host
  // notifications are still expected.
  effect->spec.f2 = effect->spec.f1;  // f1 = f2
  Design();
  EXPECT_EQ(host.Count(131, 0), 1);
  EXPECT_EQ(host.Count(132, 0), 1);
  EXPECT_TRUE(Enabled(dialog, IDC_STATUS));
  EXPECT_EQ(Text(dialog, IDC_STATUS), "Invalid Parameters !!");
  EXPECT_EQ(effect->cascade.sections.b, before.b);
  EXPECT_EQ(effect->cascade.sections.a, before.a);
  EXPECT_EQ(effect->irApprox, irBefore);
  EXPECT_EQ(Text(dialog, IDC_ORDER), "15");
  EXPECT_TRUE(effect->sectionStates.Complete());
}

TEST_F(DesignFilterTest, NaNInTheSpecificationIsInvalid) {
  // Comparisons with NaN are false, so a range check that only looks for values too low or too
  // high would let it through.
  effect->spec.astop = std::nan("");
  Design();
  EXPECT_EQ(Text(dialog, IDC_STATUS), "Invalid Parameters !!");
  EXPECT_TRUE(effect->sectionStates.Complete());
}

TEST_F(DesignFilterTest, AFailedDesignTakesTheErrorPath) {
  // A low-pass whose edges lie 0.001 Hz apart: valid, but its order is far
  // above the cap.
  effect->spec.responseType = ResponseCode::LowPass;
  effect->spec.f1 = 1000;
  effect->spec.f2 = 1000.001;
  Design();
  EXPECT_EQ(host.Count(131, 0), 1);
  EXPECT_EQ(host.Count(132, 0), 1);
  EXPECT_EQ(Text(dialog, IDC_STATUS), "Error!!");
  EXPECT_TRUE(Enabled(dialog, IDC_STATUS));
  EXPECT_FALSE(effect->cascade.cascadeAllocated);
  EXPECT_EQ(effect->sectionStates.Count(), 0);
  for (double v : effect->irApprox) ASSERT_EQ(v, 0.0);
  EXPECT_EQ(effect->propDialog.plot->Scale().dbMin, effect->propDialog.plot->Scale().dbMax - 12.0);

  // The next valid design restores the filter and greys the label; its
  // text stays.
  effect->spec.responseType = ResponseCode::LowPass;
  effect->spec.f1 = 1000;
  effect->spec.f2 = 2000;
  Design();
  EXPECT_FALSE(Enabled(dialog, IDC_STATUS));
  // The text alone does not tell whether a design failed, since it outlives the failure; the label
  // must also be enabled.
  EXPECT_EQ(Text(dialog, IDC_STATUS), "Error!!");
  EXPECT_TRUE(effect->sectionStates.Complete());
}

TEST_F(DesignFilterTest, AnOrderAboveTheMaximumIsAnError) {
  effect->spec.f1 = 1000.0;
  // The edges are still distinct as doubles, so this is not the f1 = f2 case and gets past
  // validation.
  effect->spec.f2 = 1000.0000001;
  Design();
  EXPECT_EQ(Text(dialog, IDC_STATUS), "Error!!");
  EXPECT_EQ(effect->sectionStates.Count(), 0);
}

TEST_F(DesignFilterTest, BypassSurvivesADesign) {
  effect->SetProcessingMode(26);
  Design();
  EXPECT_EQ(effect->ProcessingMode(), 26);
  // Bypass, 26, is the mode a design preserves; 7 is replaced by 100, the filtering mode.
  effect->SetProcessingMode(7);
  Design();
  EXPECT_EQ(effect->ProcessingMode(), 100);
}

TEST_F(DesignFilterTest, AnUnknownFamilyKeepsTheCascadeAndStillReports) {
  const SectionSet before = effect->cascade.sections;
  // Neither invalid nor failed: the label stays grey and the old coefficients remain.
  effect->spec.family = 99;
  Design();
  EXPECT_EQ(effect->cascade.sections.a, before.a);
  EXPECT_FALSE(Enabled(dialog, IDC_STATUS));
  EXPECT_EQ(host.Count(131, 0), 1);
  EXPECT_EQ(host.Count(132, 0), 1);
}

// Two instances, each with its own windows on its own thread, designing at
// the same time give the same results as one alone.
TEST(DesignFilterThreads, TwoInstancesDesignAtOnce) {
  auto designOnce = [](int32_t family, std::vector<double>* impulse) {
    // Host and effect are created inside the lambda so that their windows belong to the thread
    // that runs it.
    FakeHost host;
    const auto effect = host.Load();
    for (int i = 0; i < 20; ++i) {
      effect->spec.family = family;
      // f2 climbs from 2000 to 2019, and only the last design's impulse response is kept.
      effect->spec.f2 = 2000.0 + i;
      effect->DesignFilter(effect->spec.responseType, effect->spec.family);
    }
    *impulse = effect->irApprox;
  };
  std::vector<double> aloneA, aloneB, togetherA, togetherB;
  designOnce(FamilyCode::Elliptic, &aloneA);
  designOnce(FamilyCode::Chebyshev1, &aloneB);
  std::thread a(designOnce, FamilyCode::Elliptic, &togetherA);
  std::thread b(designOnce, FamilyCode::Chebyshev1, &togetherB);
  // Both threads must finish before their result vectors are read.
  a.join();
  b.join();
  EXPECT_EQ(togetherA, aloneA);
  EXPECT_EQ(togetherB, aloneB);
}

}  // namespace
