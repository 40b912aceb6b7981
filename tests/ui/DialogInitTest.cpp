// The property dialog as it first appears, its "View", "?" and closing.
#include <unistd.h>

#include <filesystem>
#include <string>

#include "DialogFixture.h"
#include "ScratchFolder.h"
#include "platform/Resources.h"
#include "ui/ControlIds.h"

namespace {

// Checks the dialog's state straight after creation and then its buttons, keys and close box. The
// fixture creates the dialog hidden, copies the host calls and the design count of that phase into
// initHostCalls and initDesigns, and only then shows it and clears the live records. Tests of
// creation therefore read the copies, and tests of later actions read the owner. The last two
// tests build their own dialog, because the resource context or working directory they need must
// be in place before Create runs, and they destroy it themselves.
TEST_F(DialogTest, ShowsItsOwnDefaultsAndAsksTheHostOnlyForTheRate) {
  EXPECT_EQ(Text(dialog), "Finestra di dialogo");
  EXPECT_EQ(Text(dialog.f1Field), "1000.0");
  EXPECT_EQ(Text(dialog.f2Field), "2000.0");
  EXPECT_EQ(Text(dialog.astopField), "80.0");
  EXPECT_EQ(Text(dialog.apassField), "1.0");
  EXPECT_EQ(Text(dialog.f3Field), "");
  EXPECT_EQ(Text(dialog.f4Field), "");
  EXPECT_EQ(Text(dialog.spareField), "");
  EXPECT_EQ(Text(dialog.orderSettingField), "");
  EXPECT_EQ(Text(dialog.fsField), "48000");
  EXPECT_EQ(Text(*dialog.GetDlgItem(IDC_STATUS)), "Invalid Parameters !!");

  EXPECT_TRUE(Enabled(dialog.f1Field));
  EXPECT_TRUE(Enabled(dialog.f2Field));
  // The starting response is LowPass, which has a single pair of edges, so f3, f4 and the spare
  // field are off. The rate field is off because the host rate box is checked.
  EXPECT_FALSE(Enabled(dialog.f3Field));
  EXPECT_FALSE(Enabled(dialog.f4Field));
  EXPECT_FALSE(Enabled(dialog.spareField));
  EXPECT_FALSE(Enabled(dialog.fsField));
  EXPECT_FALSE(Enabled(dialog.orderDisplay));
  EXPECT_FALSE(dialog.orderSettingField.IsWindowVisible());
  EXPECT_FALSE(dialog.spareField.IsWindowVisible());

  EXPECT_TRUE(Checked(dialog.hostRateBox));
  EXPECT_FALSE(Checked(dialog.bypassBox));
  EXPECT_FALSE(Checked(dialog.saveBox));
  EXPECT_FALSE(Checked(dialog.gang12Box));
  EXPECT_FALSE(Checked(dialog.gang34Box));

  // Typing is limited to 16 characters in the seven specification fields,
  // which also cannot go below 0; the rate and the order setting start at 1.
  for (CEditExt* field : {&dialog.f1Field, &dialog.f3Field, &dialog.f2Field, &dialog.f4Field,
                          &dialog.astopField, &dialog.spareField, &dialog.apassField}) {
    EXPECT_EQ(field->SendMessage(EM_GETLIMITTEXT, 0, 0), 16);
    EXPECT_EQ(field->LowerLimit(), 0.0);
  }
  EXPECT_EQ(dialog.fsField.LowerLimit(), 1.0);
  EXPECT_EQ(dialog.orderSettingField.LowerLimit(), 1.0);

  const std::vector<HostCall> rateQuery{{11, 1}};
  // The live list was emptied after showing the dialog, so the calls made during creation can only
  // be seen in this copy.
  EXPECT_EQ(initHostCalls, rateQuery);
  EXPECT_EQ(initDesigns, 0u);
  EXPECT_FALSE(dialog.viewExpanded);
  EXPECT_FALSE(dialog.closeRequested);
}

TEST_F(DialogTest, ListsHoldTheCodesAsItemData) {
  struct Entry {
    const char* text;
    int code;
  };
  const Entry families[] = {{"Butterworth", 12}, {"Chebyshev I", 13}, {"Chebyshev II", 14}, {"Elliptic", 15}};
  const Entry responses[] = {{"BandPass", 1}, {"BandStop", 2}, {"HighPass", 3}, {"LowPass", 4}};
  // The array reference fixes the length at four at compile time. A failed ASSERT leaves only the
  // lambda, so the second list is still checked when the first has the wrong count.
  const auto expectEntries = [](const CComboBox& list, const Entry(&entries)[4]) {
    ASSERT_EQ(list.GetCount(), 4);
    for (int i = 0; i < 4; ++i) {
      std::string text;
      list.GetLBText(i, text);
      EXPECT_EQ(text, entries[i].text);
      EXPECT_EQ(list.GetItemData(i), static_cast<DWORD_PTR>(entries[i].code));
    }
  };
  expectEntries(dialog.familyList, families);
  expectEntries(dialog.responseList, responses);
  // Index 0 carries code 12 and index 3 carries code 4, the family and response that the first
  // design of an untouched dialog uses.
  EXPECT_EQ(dialog.familyList.GetCurSel(), 0);
  EXPECT_EQ(dialog.responseList.GetCurSel(), 3);
}

TEST_F(DialogTest, DefaultCoefficientPathIsTheCurrentDirectory) {
  EXPECT_EQ(owner.coeffPath, std::filesystem::current_path().string() + "/IIRcoeff.txt");
}

TEST_F(DialogTest, StartsNarrowedBy328AndViewWidensBy330) {
  // Template 408 x 165 dialog units: 618 x 292 pixels with the frame.
  EXPECT_EQ(OuterWidth(), 618 - 328);
  EXPECT_EQ(OuterHeight(), 292);
  RECT before{};
  dialog.GetWindowRect(&before);

  Click(*dialog.GetDlgItem(IDC_VIEW));
  EXPECT_TRUE(dialog.viewExpanded);
  // The narrowed window is 290 pixels wide and 290 + 330 = 620, so the expanded window ends two
  // pixels wider than the template.
  EXPECT_EQ(OuterWidth(), 618 + 2);
  EXPECT_EQ(OuterHeight(), 292);
  RECT after{};
  dialog.GetWindowRect(&after);
  // The window grows to the right only; its top left corner must not move.
  EXPECT_EQ(after.left, before.left);
  EXPECT_EQ(after.top, before.top);

  Click(*dialog.GetDlgItem(IDC_VIEW));
  EXPECT_FALSE(dialog.viewExpanded);
  // 620 - 330 = 290, so one round trip ends at the starting width. This holds because the same
  // amount is added and removed.
  EXPECT_EQ(OuterWidth(), 618 - 328);
  EXPECT_TRUE(owner.designs.empty());
}

TEST_F(DialogTest, PlotSitsInTheHiddenAreaWithTheHostRate) {
  ASSERT_NE(dialog.plot, nullptr);
  EXPECT_EQ(dialog.plot->GetDlgCtrlID(), static_cast<int>(Graph::kControlId));
  RECT r{};
  dialog.plot->GetWindowRect(&r);
  POINT topLeft{r.left, r.top}, bottomRight{r.right, r.bottom};
  // GetWindowRect gives screen coordinates, while the expected position is relative to the
  // dialog's client area.
  ScreenToClient(dialog, &topLeft);
  ScreenToClient(dialog, &bottomRight);
  // The plot starts at client x 288 and the narrowed window is 290 wide with its borders, so the
  // plot comes into view only after widening. It is 308 by 200 pixels: 596 - 288 and 220 - 20.
  EXPECT_EQ(topLeft.x, 618 - 330);
  EXPECT_EQ(topLeft.y, 20);
  EXPECT_EQ(bottomRight.x, 618 - 22);
  EXPECT_EQ(bottomRight.y, 220);
  // Half of the host's 48000.
  EXPECT_EQ(dialog.plot->Nyquist(), 24000.0);
}

TEST_F(DialogTest, QuestionMarkShowsTheChooserOnly) {
  EXPECT_FALSE(chooser.IsWindowVisible());
  Click(*dialog.GetDlgItem(IDC_SHAPE));
  EXPECT_TRUE(chooser.IsWindowVisible());
  // Opening the chooser is no choice: the family stays at 12 and nothing is designed.
  EXPECT_EQ(owner.spec.family, 12);
  EXPECT_TRUE(owner.designs.empty());
}

TEST_F(DialogTest, OnlyTheCloseBoxHidesTheDialog) {
  ASSERT_TRUE(SimulateFocus(*dialog.GetDlgItem(IDC_VIEW)));
  ASSERT_TRUE(SimulateKey(VK_ESCAPE, 0));  // Cancel command of its own
  EXPECT_TRUE(dialog.IsWindowVisible());
  // The focus moves to a check box first, since Return on a focused push button such as "View"
  // would press that button instead of sending OK.
  ASSERT_TRUE(SimulateFocus(dialog.bypassBox));
  ASSERT_TRUE(SimulateKey(VK_RETURN, '\r'));  // OK command
  EXPECT_TRUE(dialog.IsWindowVisible());
  EXPECT_FALSE(dialog.closeRequested);

  ASSERT_TRUE(SimulateCloseBox(dialog));
  EXPECT_FALSE(dialog.IsWindowVisible());
  // The request flag must be down again once the dialog is hidden. The Escape after the second
  // ShowWindow proves it: with the flag still up, that Cancel would pass for the close box and
  // hide the dialog.
  EXPECT_FALSE(dialog.closeRequested);
  ASSERT_TRUE(IsWindow(dialog));  // hidden, not destroyed

  dialog.ShowWindow(SW_SHOW);
  EXPECT_EQ(Text(dialog.f1Field), "1000.0");
  ASSERT_TRUE(SimulateFocus(*dialog.GetDlgItem(IDC_VIEW)));
  ASSERT_TRUE(SimulateKey(VK_ESCAPE, 0));
  EXPECT_TRUE(dialog.IsWindowVisible());
}

TEST(DialogResources, ComeFromTheModuleEvenInAnotherResourceContext) {
  // The host's own resources hold no template 1008.
  static const ModuleResources hostResources{};
  // Registers an empty resource set as the host and makes it current, so a lookup in the current
  // context finds no template. Create succeeds only by going to its own module.
  const HINSTANCE host = RegisterModuleResources("host", &hostResources);
  const ScopedResourceContext hostContext(host);
  FakeOwner owner;
  PropDialog dialog;
  dialog.owner = &owner;
  EXPECT_TRUE(dialog.Create());
  // Create must leave the host's context as it found it, because the host goes on loading its own
  // resources through it.
  EXPECT_EQ(GetResourceHandle(), host);
  dialog.DestroyWindow();
  UnregisterModuleResources(host);
}

// Runs in a directory whose path does not fit the dialog's 256-character
// buffer, and returns to the previous one afterwards.
class LongDirectory {
 public:
  // Members are initialised in the order of their declaration: root_ must exist before MakeLong
  // uses it, and path_ before inside_ enters it. Destruction runs the other way, so the directory
  // is left before its root goes. Keep the declarations in this order.
  LongDirectory() : path_(MakeLong(root_)), inside_(path_) {}
  const std::filesystem::path& Path() const { return path_; }

 private:
  // Static, because it runs while the object is still being built and may use only the root passed
  // in.
  static std::filesystem::path MakeLong(const ScratchFolder& root) {
    std::filesystem::path path = root.Path();
    // Four names of 80 characters with their separators make 324 characters, above 256 whatever
    // the root's length, while each single name stays short enough for common file systems.
    for (int i = 0; i < 4; ++i) path /= std::string(80, static_cast<char>('a' + i));
    std::filesystem::create_directories(path);
    return path;
  }
  ScratchFolder root_{"dialog_long"};
  std::filesystem::path path_;
  InsideFolder inside_;
};

TEST(DialogPath, ADirectoryLongerThanTheBufferAsksForAPath) {
  const LongDirectory directory;
  ASSERT_GT(directory.Path().string().size(), 256u);
  FakeOwner owner;
  // A value left from before shows that the path is actively cleared, not just never set.
  owner.coeffPath = "left over";
  PropDialog dialog;
  dialog.owner = &owner;
  ASSERT_TRUE(dialog.Create());
  EXPECT_EQ(owner.coeffPath, "");
  EXPECT_EQ(DialogTest::Text(*dialog.GetDlgItem(IDC_STATUS)), "..Set Path..");
  dialog.DestroyWindow();
}

}  // namespace
