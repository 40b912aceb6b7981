// The plugin's UI in a small host: the bundle's UI binary loaded as a host
// loads it, embedded in a parent window of the test's own, writing through a
// recording write function. Real X input through XTest.
#include <dlfcn.h>
#include <gtest/gtest.h>
#include <lv2/ui/ui.h>

#include <cstdlib>
#include <memory>
#include <string>
#include <utility>
#include <vector>

// Last: Xlib's macros would rename names of the headers above.
#include "XServer.h"
#include "lv2/ui/UiUris.h"

namespace {

// Port indices of the plugin's controls.
constexpr uint32_t kFamily = 2, kType = 3, kF1 = 4, kF2 = 5, kAstop = 9, kEnabled = 10;

// Client points of the dialog's controls (their template places in pixels).
constexpr int kF1X = 87, kF1Y = 89, kF2X = 194, kF2Y = 88, kAstopX = 98, kAstopY = 142;
constexpr int kChooserX = 140, kChooserY = 36, kBypassX = 64, kBypassY = 244, kHostRateX = 191,
              kHostRateY = 208;
constexpr int kFamilyX = 60, kFamilyY = 36, kTypeX = 200, kTypeY = 36, kViewX = 239, kViewY = 245;

std::unique_ptr<XvfbServer>& Server() {
  static std::unique_ptr<XvfbServer> server;
  return server;
}

struct Write {
  uint32_t port;
  float value;
  bool operator==(const Write& other) const { return port == other.port && value == other.value; }
};

// One UI as a host holds it: its parent window, what it wrote, its size requests.
struct HostedUi {
  Window parent = 0;
  LV2UI_Handle handle = nullptr;
  Window widget = 0;
  std::vector<Write> writes;
  std::vector<std::pair<int, int>> sizes;
  LV2UI_Resize resize{};
};

void RecordWrite(LV2UI_Controller controller, uint32_t port, uint32_t size, uint32_t format,
                 const void* buffer) {
  ASSERT_EQ(size, sizeof(float));
  ASSERT_EQ(format, 0u);
  static_cast<HostedUi*>(controller)->writes.push_back({port, *static_cast<const float*>(buffer)});
}

// The dialog's X window: the widget's child at its left edge.
Window DialogWindow(::Display* display, Window widget) {
  Window root = 0, parent = 0, *children = nullptr;
  unsigned count = 0;
  Window found = 0;
  if (XQueryTree(display, widget, &root, &parent, &children, &count) != 0)
    for (unsigned i = 0; i < count; ++i) {
      XWindowAttributes a{};
      if (XGetWindowAttributes(display, children[i], &a) != 0 && a.x == 0 && a.y == 0) found = children[i];
    }
  if (children != nullptr) XFree(children);
  return found;
}

int RecordResize(LV2UI_Feature_Handle handle, int width, int height) {
  static_cast<HostedUi*>(handle)->sizes.emplace_back(width, height);
  return 0;
}

class UiHarness : public ::testing::Test {
 protected:
  static void SetUpTestSuite() { Server() = std::make_unique<XvfbServer>(); }
  static void TearDownTestSuite() { Server().reset(); }

  void SetUp() override {
    ASSERT_FALSE(Server()->Name().empty()) << "Xvfb did not start (package xvfb)";
    setenv("DISPLAY", Server()->Name().c_str(), 1);
    user = std::make_unique<XUser>(Server()->Name());
    ASSERT_TRUE(user->Ready());
    library = dlopen(VL_LV2_BUNDLE "/virelance-ui.so", RTLD_NOW | RTLD_LOCAL);
    ASSERT_NE(library, nullptr) << dlerror();
    const auto entry = reinterpret_cast<LV2UI_DescriptorFunction>(dlsym(library, "lv2ui_descriptor"));
    ASSERT_NE(entry, nullptr);
    descriptor = entry(0);
    ASSERT_NE(descriptor, nullptr);
    EXPECT_STREQ(descriptor->URI, VIRELANCE_LV2_UI_URI);
    idle = static_cast<const LV2UI_Idle_Interface*>(descriptor->extension_data(LV2_UI__idleInterface));
    ASSERT_NE(idle, nullptr);
  }
  void TearDown() override {
    for (auto& ui : uis)
      if (ui->handle != nullptr) descriptor->cleanup(ui->handle);
    uis.clear();
    // The UI library stays loaded: a host may keep it for the next UI.
  }

  // A parent window of the host's at (x, 0) and a UI embedded in it.
  HostedUi& Open(int x) {
    auto ui = std::make_unique<HostedUi>();
    ::Display* d = user->Handle();
    ui->parent = XCreateSimpleWindow(d, DefaultRootWindow(d), x, 0, 700, 300, 0, 0, 0);
    XMapWindow(d, ui->parent);
    XSync(d, False);
    ui->resize = LV2UI_Resize{ui.get(), RecordResize};
    const LV2_Feature parent{LV2_UI__parent, reinterpret_cast<void*>(ui->parent)};
    const LV2_Feature resize{LV2_UI__resize, &ui->resize};
    const LV2_Feature* features[] = {&parent, &resize, nullptr};
    LV2UI_Widget widget = nullptr;
    ui->handle = descriptor->instantiate(descriptor, "urn:virelance:filter", VL_LV2_BUNDLE, RecordWrite,
                                         ui.get(), &widget, features);
    ui->widget = static_cast<Window>(reinterpret_cast<uintptr_t>(widget));
    uis.push_back(std::move(ui));
    HostedUi& opened = *uis.back();
    EXPECT_NE(opened.handle, nullptr);
    EXPECT_TRUE(Eventually([&] { Idle(); }, [&] { return user->GeometryOf(opened.widget).viewable; }));
    return opened;
  }
  // One round of the host's idle calls, for every open UI.
  void Idle() {
    for (auto& ui : uis) idle->idle(ui->handle);
  }
  // Runs the idle calls until `done`, then a few more rounds (a late,
  // second write would show).
  bool IdleUntil(const std::function<bool()>& done) {
    const bool reached = Eventually([&] { Idle(); }, done);
    for (int i = 0; i < 20; ++i) Idle();
    return reached;
  }
  void PortEvent(HostedUi& ui, uint32_t port, float value) {
    descriptor->port_event(ui.handle, port, sizeof value, 0, &value);
  }
  void TypeInto(HostedUi& ui, int x, int y, const std::string& text) {
    user->Click(ui.widget, x, y);
    // The click gives the embedded dialog the keyboard once the UI has seen it.
    ASSERT_TRUE(Eventually([&] { Idle(); },
                           [&] {
                             Window focus = 0;
                             int revert = 0;
                             XGetInputFocus(user->Handle(), &focus, &revert);
                             return focus == DialogWindow(user->Handle(), ui.widget);
                           }));
    user->Key(XK_a, XK_Control_L);
    user->Type(text);
    user->Key(XK_Return);
  }
  void Wheel(HostedUi& ui, int x, int y, unsigned button) {
    user->MoveTo(ui.widget, x, y);
    user->Button(button);
  }

  std::unique_ptr<XUser> user;
  void* library = nullptr;
  const LV2UI_Descriptor* descriptor = nullptr;
  const LV2UI_Idle_Interface* idle = nullptr;
  std::vector<std::unique_ptr<HostedUi>> uis;
};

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
