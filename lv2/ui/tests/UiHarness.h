#pragma once
// The plugin's UI in a small host: the bundle's UI binary loaded as a host
// loads it, embedded in a parent window of the test's own, writing through a
// recording write function. Real X input through XTest.
#include <dlfcn.h>
#include <gtest/gtest.h>
#include <lv2/atom/atom.h>
#include <lv2/options/options.h>
#include <lv2/ui/ui.h>
#include <lv2/urid/urid.h>

#include <cstdlib>
#include <functional>
#include <memory>
#include <string>
#include <utility>
#include <vector>

// Last: Xlib's macros would rename names of the headers above.
#include "XServer.h"
#include "lv2/ui/UiUris.h"

namespace harness {

// Port indices of the plugin's controls.
constexpr uint32_t kFamily = 2, kType = 3, kF1 = 4, kF2 = 5, kAstop = 9, kEnabled = 10;

// Client points of the dialog's controls (their template places in pixels).
constexpr int kF1X = 87, kF1Y = 89, kF2X = 194, kF2Y = 88, kAstopX = 98, kAstopY = 142;
constexpr int kChooserX = 140, kChooserY = 36, kBypassX = 64, kBypassY = 244, kHostRateX = 191,
              kHostRateY = 208;
constexpr int kFamilyX = 60, kFamilyY = 36, kTypeX = 200, kTypeY = 36, kViewX = 239, kViewY = 245;
constexpr int kSaveCoeffsX = 190, kSaveCoeffsY = 244;

inline std::unique_ptr<XvfbServer>& Server() {
  static std::unique_ptr<XvfbServer> server;
  return server;
}

struct Write {
  uint32_t port;
  float value;
  bool operator==(const Write& other) const { return port == other.port && value == other.value; }
};

// An atom the UI wrote (to the plugin's control port): its port and object type.
struct AtomWrite {
  uint32_t port;
  uint32_t objectType;
  bool operator==(const AtomWrite& other) const {
    return port == other.port && objectType == other.objectType;
  }
};

// The URID map a host gives: one id per URI, in the order first asked.
struct UridTable {
  std::vector<std::string> uris;
  LV2_URID Id(const char* uri) {
    for (size_t i = 0; i < uris.size(); ++i)
      if (uris[i] == uri) return static_cast<LV2_URID>(i + 1);
    uris.emplace_back(uri);
    return static_cast<LV2_URID>(uris.size());
  }
  LV2_URID_Map map{
      this, [](LV2_URID_Map_Handle h, const char* uri) { return static_cast<UridTable*>(h)->Id(uri); }};
};

// What a host may add to the parent and the resize feature.
struct OpenOptions {
  bool map = false;    // a URID map (the UI then talks to the plugin's atom ports)
  float scale = 0.0f;  // ui:scaleFactor among the options; 0: none given
  int width = 700;     // of the parent window
};

// One UI as a host holds it: its parent window, what it wrote, its size requests.
struct HostedUi {
  Window parent = 0;
  LV2UI_Handle handle = nullptr;
  Window widget = 0;
  std::vector<Write> writes;
  std::vector<AtomWrite> atoms;
  std::vector<std::pair<int, int>> sizes;
  LV2UI_Resize resize{};
};

inline UridTable& Urids() {
  static UridTable table;
  return table;
}

inline void RecordWrite(LV2UI_Controller controller, uint32_t port, uint32_t size, uint32_t format,
                        const void* buffer) {
  auto* ui = static_cast<HostedUi*>(controller);
  if (format != 0) {
    // Only atoms of the kind the plugin reads, whole.
    ASSERT_EQ(format, Urids().Id(LV2_ATOM__eventTransfer));
    const auto* atom = static_cast<const LV2_Atom*>(buffer);
    ASSERT_EQ(size, sizeof(LV2_Atom) + atom->size);
    ASSERT_EQ(atom->type, Urids().Id(LV2_ATOM__Object));
    ui->atoms.push_back({port, static_cast<const LV2_Atom_Object*>(buffer)->body.otype});
    return;
  }
  ASSERT_EQ(size, sizeof(float));
  ui->writes.push_back({port, *static_cast<const float*>(buffer)});
}

// The widget's child window whose position `at` accepts, or 0.
inline Window ChildWindow(::Display* display, Window widget, const std::function<bool(int x, int y)>& at) {
  Window root = 0, parent = 0, *children = nullptr;
  unsigned count = 0;
  Window found = 0;
  if (XQueryTree(display, widget, &root, &parent, &children, &count) != 0)
    for (unsigned i = 0; i < count; ++i) {
      XWindowAttributes a{};
      if (XGetWindowAttributes(display, children[i], &a) != 0 && at(a.x, a.y)) found = children[i];
    }
  if (children != nullptr) XFree(children);
  return found;
}

// The dialog's X window: the widget's child at its left edge.
inline Window DialogWindow(::Display* display, Window widget) {
  return ChildWindow(display, widget, [](int x, int y) { return x == 0 && y == 0; });
}

// The response view's X window: the widget's child right of the dialog.
inline Window ViewWindow(::Display* display, Window widget) {
  return ChildWindow(display, widget, [](int x, int) { return x > 0; });
}

inline int RecordResize(LV2UI_Feature_Handle handle, int width, int height) {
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
    unsetenv("GDK_SCALE");  // the scale is the test's to choose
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
  HostedUi& Open(int x, OpenOptions options = {}) {
    auto ui = std::make_unique<HostedUi>();
    ::Display* d = user->Handle();
    ui->parent = XCreateSimpleWindow(d, DefaultRootWindow(d), x, 0, static_cast<unsigned>(options.width), 300,
                                     0, 0, 0);
    XMapWindow(d, ui->parent);
    XSync(d, False);
    ui->resize = LV2UI_Resize{ui.get(), RecordResize};
    const LV2_Feature parent{LV2_UI__parent, reinterpret_cast<void*>(ui->parent)};
    const LV2_Feature resize{LV2_UI__resize, &ui->resize};
    const LV2_Feature map{LV2_URID__map, &Urids().map};
    const LV2_Options_Option optionList[] = {{LV2_OPTIONS_INSTANCE, 0, Urids().Id(LV2_UI__scaleFactor),
                                              sizeof(float), Urids().Id(LV2_ATOM__Float), &options.scale},
                                             {LV2_OPTIONS_INSTANCE, 0, 0, 0, 0, nullptr}};
    const LV2_Feature optionsFeature{LV2_OPTIONS__options, const_cast<LV2_Options_Option*>(optionList)};
    std::vector<const LV2_Feature*> features = {&parent, &resize};
    if (options.map) features.push_back(&map);
    if (options.map && options.scale > 0.0f) features.push_back(&optionsFeature);
    features.push_back(nullptr);
    LV2UI_Widget widget = nullptr;
    ui->handle = descriptor->instantiate(descriptor, "urn:virelance:filter", VL_LV2_BUNDLE, RecordWrite,
                                         ui.get(), &widget, features.data());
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

}  // namespace harness
