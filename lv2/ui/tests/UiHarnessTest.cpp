// The plugin's UI in the test host: the embedded dialog, what it writes and
// how it follows the host.
#include <dlfcn.h>

#include <algorithm>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <iterator>
#include <optional>
#include <string>
#include <vector>

#include "UiHarness.h"
#include "platform/CommonDialogs.h"
#include "tests/ScratchFolder.h"

namespace {

using namespace harness;

TEST_F(UiHarness, EmbedsTheDialogAndTheViewInTheParentAndAsksForTheirSize) {
  HostedUi& ui = Open(0);
  Window root = 0, parent = 0, *children = nullptr;
  unsigned count = 0;
  ASSERT_NE(XQueryTree(user->Handle(), ui.widget, &root, &parent, &children, &count), 0);
  if (children != nullptr) XFree(children);
  EXPECT_EQ(parent, ui.parent);
  EXPECT_EQ(count, 2u);  // the dialog and the response view
  // The dialog at its own size at the left, the view beside it.
  const Window dialog = DialogWindow(user->Handle(), ui.widget);
  ASSERT_NE(dialog, 0u);
  EXPECT_EQ(user->GeometryOf(dialog).width, 284);
  EXPECT_EQ(user->GeometryOf(dialog).height, 268);
  ASSERT_FALSE(ui.sizes.empty());
  EXPECT_EQ(ui.sizes.back(), std::make_pair(284 + 600, 268));
  EXPECT_TRUE(ui.writes.empty());
}

TEST_F(UiHarness, TypedValueWritesExactlyThatPortOnce) {
  HostedUi& ui = Open(0);
  TypeInto(ui, kF1X, kF1Y, "1500");
  IdleUntil([&] { return !ui.writes.empty(); });
  EXPECT_EQ(ui.writes, (std::vector<Write>{{kF1, 1500.0f}}));
}

TEST_F(UiHarness, PortEventUpdatesTheFieldAndWritesNothingBack) {
  HostedUi& ui = Open(0);
  PortEvent(ui, kF2, 3000.0f);
  for (int i = 0; i < 20; ++i) Idle();
  EXPECT_TRUE(ui.writes.empty());
  // The field holds 3000: one wheel notch over it steps it to 3001.
  Wheel(ui, kF2X, kF2Y, Button4);
  IdleUntil([&] { return !ui.writes.empty(); });
  EXPECT_EQ(ui.writes, (std::vector<Write>{{kF2, 3001.0f}}));
}

TEST_F(UiHarness, FamilyAndTypeListsWriteTheEnumerationPorts) {
  HostedUi& ui = Open(0);
  Wheel(ui, kFamilyX, kFamilyY, Button5);  // Butterworth -> Chebyshev I
  IdleUntil([&] { return !ui.writes.empty(); });
  EXPECT_EQ(ui.writes, (std::vector<Write>{{kFamily, 1.0f}}));
  ui.writes.clear();
  Wheel(ui, kTypeX, kTypeY, Button4);  // LowPass -> HighPass (the list is sorted)
  IdleUntil([&] { return !ui.writes.empty(); });
  EXPECT_EQ(ui.writes, (std::vector<Write>{{kType, 1.0f}}));
  // From the host: Elliptic BandPass, loaded, nothing written back.
  ui.writes.clear();
  PortEvent(ui, kFamily, 3.0f);
  PortEvent(ui, kType, 2.0f);
  for (int i = 0; i < 20; ++i) Idle();
  EXPECT_TRUE(ui.writes.empty());
}

TEST_F(UiHarness, BypassBoxWritesTheEnabledPortAndTheRateBoxIsTheHosts) {
  HostedUi& ui = Open(0);
  user->Click(ui.widget, kBypassX, kBypassY);
  IdleUntil([&] { return !ui.writes.empty(); });
  EXPECT_EQ(ui.writes, (std::vector<Write>{{kEnabled, 0.0f}}));
  // "Tarvex fs" takes no click: the plugin designs at the host's rate.
  ui.writes.clear();
  user->Click(ui.widget, kHostRateX, kHostRateY);
  for (int i = 0; i < 20; ++i) Idle();
  EXPECT_TRUE(ui.writes.empty());
}

TEST_F(UiHarness, ResizeRequestsFollowView) {
  HostedUi& ui = Open(0);
  user->Click(ui.widget, kViewX, kViewY);
  IdleUntil([&] { return ui.sizes.back().first == 614 + 600; });
  EXPECT_EQ(ui.sizes.back(), std::make_pair(614 + 600, 268));
  EXPECT_EQ(user->GeometryOf(ui.widget).width, 614 + 600);
  EXPECT_EQ(user->GeometryOf(DialogWindow(user->Handle(), ui.widget)).width, 614);
  user->Click(ui.widget, kViewX, kViewY);
  IdleUntil([&] { return ui.sizes.back().first == 284 + 600; });
  EXPECT_EQ(ui.sizes.back(), std::make_pair(284 + 600, 268));
  EXPECT_TRUE(ui.writes.empty());  // "View" is no port
}

TEST_F(UiHarness, ChooserOpensAsATransientWindowOfTheHostsWindow) {
  HostedUi& ui = Open(0);
  user->Click(ui.widget, kChooserX, kChooserY);
  Window chooser = 0;
  ASSERT_TRUE(IdleUntil([&] { return (chooser = user->WindowTitled("Dialog")) != 0; }));
  Window owner = 0;
  ASSERT_NE(XGetTransientForHint(user->Handle(), chooser, &owner), 0);
  EXPECT_EQ(owner, ui.parent);
  EXPECT_TRUE(ui.writes.empty());
}

TEST_F(UiHarness, WithoutAParentTheUiIsAWindowOfItsOwnThatItsCloseBoxEnds) {
  HostedUi ui;
  const LV2_Feature* features[] = {nullptr};
  LV2UI_Widget widget = nullptr;
  ui.handle = descriptor->instantiate(descriptor, "urn:virelance:filter", VL_LV2_BUNDLE, RecordWrite, &ui,
                                      &widget, features);
  ASSERT_NE(ui.handle, nullptr);
  ui.widget = static_cast<Window>(reinterpret_cast<uintptr_t>(widget));
  ASSERT_TRUE(
      Eventually([&] { idle->idle(ui.handle); }, [&] { return user->GeometryOf(ui.widget).viewable; }));
  EXPECT_EQ(user->WindowTitled("Virelance"), ui.widget);
  user->CloseBox(ui.widget);
  EXPECT_TRUE(Eventually([] {}, [&] { return idle->idle(ui.handle) == 1; }));
  descriptor->cleanup(ui.handle);
  EXPECT_TRUE(ui.writes.empty());
}

TEST_F(UiHarness, TwoUisOnOneThreadWorkIndependently) {
  HostedUi& left = Open(0);
  HostedUi& right = Open(710);
  TypeInto(left, kF1X, kF1Y, "1500");
  IdleUntil([&] { return !left.writes.empty(); });
  EXPECT_EQ(left.writes, (std::vector<Write>{{kF1, 1500.0f}}));
  EXPECT_TRUE(right.writes.empty());
  PortEvent(right, kAstop, 60.0f);
  for (int i = 0; i < 20; ++i) Idle();
  Wheel(right, kAstopX, kAstopY, Button4);
  IdleUntil([&] { return !right.writes.empty(); });
  EXPECT_EQ(right.writes, (std::vector<Write>{{kAstop, 61.0f}}));
  EXPECT_EQ(left.writes.size(), 1u);
  // Closing one leaves the other working.
  descriptor->cleanup(left.handle);
  left.handle = nullptr;
  uis.erase(uis.begin());
  right.writes.clear();
  TypeInto(right, kF2X, kF2Y, "2500");
  IdleUntil([&] { return !right.writes.empty(); });
  EXPECT_EQ(right.writes, (std::vector<Write>{{kF2, 2500.0f}}));
}

}  // namespace

// HOME names `folder` while the object lives.
class HomeAt {
 public:
  explicit HomeAt(const std::filesystem::path& folder) {
    if (const char* home = std::getenv("HOME")) previous_ = home;
    setenv("HOME", folder.c_str(), 1);
  }
  ~HomeAt() {
    if (previous_)
      setenv("HOME", previous_->c_str(), 1);
    else
      unsetenv("HOME");
  }
  HomeAt(const HomeAt&) = delete;
  HomeAt& operator=(const HomeAt&) = delete;

 private:
  std::optional<std::string> previous_;
};

// The Save As dialog of the platform library the bundle's UI runs on: the
// test answers it through the library's hook, as a user would, and sees
// what it was asked.
class SaveAsAnswers {
 public:
  using Setter = SaveFileHook (*)(SaveFileHook);
  SaveAsAnswers() {
    // The bundle's copy, and the program's own when it links one (then the
    // UI's calls may bind to that copy instead): the hook is set in both.
    std::vector<void*> scopes = {RTLD_DEFAULT};
    for (const auto& entry : std::filesystem::directory_iterator(VL_LV2_BUNDLE))
      if (entry.path().filename().string().rfind("libtv-", 0) == 0)
        platform_ = dlopen(entry.path().c_str(), RTLD_NOW | RTLD_NOLOAD);
    if (platform_ != nullptr) scopes.push_back(platform_);
    for (void* scope : scopes) {
      const auto setter = reinterpret_cast<Setter>(dlsym(scope, kSetSaveFileHook));
      if (setter != nullptr && std::find(setters_.begin(), setters_.end(), setter) == setters_.end())
        setters_.push_back(setter);
    }
    for (const Setter setter : setters_)
      setter([this](const SaveFileRequest& request) {
        asked.push_back(request);
        return answer;
      });
  }
  ~SaveAsAnswers() {
    for (const Setter setter : setters_) setter(SaveFileHook());
    if (platform_ != nullptr) dlclose(platform_);
  }
  SaveAsAnswers(const SaveAsAnswers&) = delete;
  SaveAsAnswers& operator=(const SaveAsAnswers&) = delete;
  bool Ready() const { return platform_ != nullptr && !setters_.empty(); }

  std::string answer;  // the path chosen; empty: cancel
  std::vector<SaveFileRequest> asked;

 private:
  static constexpr char kSetSaveFileHook[] =
      "_Z15SetSaveFileHookSt8functionIFNSt7__cxx1112basic_stringIcSt11char_"
      "traitsIcESaIcEEERK15SaveFileRequestEE";
  void* platform_ = nullptr;
  std::vector<Setter> setters_;
};

// The coefficient file goes where the user says: the first tick of "save
// coeffs" asks, from the home folder; nothing is written in the host
// program's current folder, and a cancelled dialog leaves the box unticked.
TEST_F(UiHarness, SaveCoeffsAsksWhereTheFileGoesFromTheHomeFolder) {
  namespace fs = std::filesystem;
  const ScratchFolder scratch("Ui Coeffs");
  const fs::path home = scratch / "Home Folder";
  const fs::path current = scratch / "Host Folder";
  fs::create_directories(home);
  fs::create_directories(current);
  const HomeAt homeAt(home);
  const InsideFolder inside(current);
  HostedUi& ui = Open(0);

  SaveAsAnswers saveAs;
  ASSERT_TRUE(saveAs.Ready()) << "the bundle's platform library gives no Save As hook";

  // Cancelled: nothing written, and the box is unticked, so the next tick
  // asks again.
  user->Click(ui.widget, kSaveCoeffsX, kSaveCoeffsY);
  ASSERT_TRUE(IdleUntil([&] { return saveAs.asked.size() == 1; }));
  EXPECT_EQ(saveAs.asked[0].initialDir, home.string());
  EXPECT_EQ(saveAs.asked[0].initialFile, "IIRcoeff.txt");
  EXPECT_NE(saveAs.asked[0].flags & OFN_OVERWRITEPROMPT, 0u);
  for (int i = 0; i < 20; ++i) Idle();
  EXPECT_EQ(saveAs.asked.size(), 1u);

  // Chosen: the file where the user said, at once.
  const fs::path file = home / "IIRcoeff.txt";
  saveAs.answer = file.string();
  user->Click(ui.widget, kSaveCoeffsX, kSaveCoeffsY);
  ASSERT_TRUE(IdleUntil([&] { return saveAs.asked.size() == 2; }))
      << "the second tick did not ask: the cancelled one left the box ticked";
  ASSERT_TRUE(IdleUntil([&] { return fs::exists(file); }));
  auto contents = [&] {
    std::ifstream in(file);
    return std::string(std::istreambuf_iterator<char>(in), {});
  };
  const std::string first = contents();
  EXPECT_FALSE(first.empty());

  // Rewritten at each design.
  TypeInto(ui, kF1X, kF1Y, "1500");
  EXPECT_TRUE(IdleUntil([&] { return contents() != first && !contents().empty(); }));
  EXPECT_TRUE(fs::is_empty(current)) << "a file was written in the host program's current folder";
  EXPECT_EQ(saveAs.asked.size(), 2u);
}
