// The response view in the test host: what it shows against the off-screen
// render of the same state, dragging its handles (one port write per drag,
// the dialog following, limits), the scale, and the UI's messages to the
// plugin's atom port.
#include <cairo.h>

#include <cmath>

#include "lv2/PortTable.h"
#include "lv2/TapProtocol.h"
#include "lv2/ui/ResponseView.h"
// Last: Xlib's macros would rename names of the headers above.
#include "UiHarness.h"

namespace {

using namespace harness;

constexpr uint32_t kF3 = 6, kF4 = 7, kApass = 8;
constexpr int kDialogWidth = 284;
// A parent that shows the whole UI (the screen is 1024 wide).
constexpr OpenOptions kWide{false, 0.0f, kDialogWidth + kViewWidth};

// The off-screen picture of a view with these port values.
std::vector<uint32_t> Render(ResponseView& view, int width, int height) {
  cairo_surface_t* surface = cairo_image_surface_create(CAIRO_FORMAT_RGB24, width, height);
  cairo_t* cr = cairo_create(surface);
  view.Draw(cr, width, height);
  cairo_destroy(cr);
  cairo_surface_flush(surface);
  std::vector<uint32_t> pixels;
  const unsigned char* data = cairo_image_surface_get_data(surface);
  const int stride = cairo_image_surface_get_stride(surface);
  for (int y = 0; y < height; ++y)
    for (int x = 0; x < width; ++x)
      pixels.push_back(reinterpret_cast<const uint32_t*>(data + y * stride)[x] & 0xFFFFFF);
  cairo_surface_destroy(surface);
  return pixels;
}

class ViewHarness : public UiHarness {
 protected:
  // The pointer away from every window, so no handle is lit.
  void PointerAway() { user->MoveTo(DefaultRootWindow(user->Handle()), 1020, 764); }
  // An off-screen twin of the UI's view at the port defaults, for its geometry.
  static void Twin(ResponseView& view) { view.SetSize(kViewWidth, kViewHeight); }
};

TEST_F(ViewHarness, TheViewShowsWhatTheOffScreenRenderDrawsForThePortsTheHostSends) {
  HostedUi& ui = Open(0, kWide);
  const Window view = ViewWindow(user->Handle(), ui.widget);
  ASSERT_NE(view, 0u);
  EXPECT_EQ(user->GeometryOf(view).x - user->GeometryOf(ui.widget).x, kDialogWidth);
  PointerAway();
  const std::vector<std::vector<std::pair<uint32_t, float>>> cases = {
      {},  // the defaults
      {{kFamily, 3},
       {kType, 2},
       {kF1, 300},
       {kF2, 500},
       {kF3, 3000},
       {kF4, 4500},
       {kApass, 0.5f},
       {kAstop, 60}},
      {{kF2, 300}},  // refused (equal edges): the band-pass's curve, no tolerance regions
  };
  // The twin is told what the UI is told, in the same order.
  ResponseView twin;
  for (const auto& ports : cases) {
    for (const auto& [port, value] : ports) PortEvent(ui, port, value);
    for (int i = 0; i < 5; ++i) Idle();
    int width = 0, height = 0;
    const std::vector<uint32_t> shot = user->Screenshot(view, &width, &height);
    ASSERT_EQ(width, kViewWidth);
    ASSERT_EQ(height, kViewHeight);
    for (const auto& [port, value] : ports) twin.SetPort(port, value);
    const std::vector<uint32_t> render = Render(twin, width, height);
    size_t different = 0;
    for (size_t i = 0; i < shot.size(); ++i) different += shot[i] != render[i] ? 1 : 0;
    EXPECT_EQ(different, 0u) << ports.size() << " ports changed";
  }
  EXPECT_TRUE(ui.writes.empty());
}

TEST_F(ViewHarness, AnEditInTheDialogShowsInTheViewAtOnce) {
  HostedUi& ui = Open(0, kWide);
  const Window view = ViewWindow(user->Handle(), ui.widget);
  TypeInto(ui, kF1X, kF1Y, "1500");
  IdleUntil([&] { return !ui.writes.empty(); });
  ASSERT_EQ(ui.writes, (std::vector<Write>{{kF1, 1500.0f}}));
  // The host echoes nothing: the view shows the edit by itself.
  PointerAway();
  for (int i = 0; i < 5; ++i) Idle();
  int width = 0, height = 0;
  const std::vector<uint32_t> shot = user->Screenshot(view, &width, &height);
  ResponseView twin;
  twin.SetPort(kF1, 1500.0f);
  EXPECT_EQ(shot, Render(twin, width, height));
}

TEST_F(ViewHarness, DraggingAnEdgeWritesItsPortOnceAndTheDialogFollows) {
  HostedUi& ui = Open(0, kWide);
  const Window view = ViewWindow(user->Handle(), ui.widget);
  ResponseView twin;
  Twin(twin);
  const int y = static_cast<int>(twin.YOf(-40.0));
  user->Drag(view, static_cast<int>(std::lround(twin.XOf(2000.0))), y,
             static_cast<int>(std::lround(twin.XOf(3000.0))), y);
  IdleUntil([&] { return !ui.writes.empty(); });
  ASSERT_EQ(ui.writes.size(), 1u);
  EXPECT_EQ(ui.writes[0].port, kF2);
  // Within a pixel's worth of frequency of where the pointer let go.
  EXPECT_NEAR(ui.writes[0].value, 3000.0, 3000.0 * 0.015);
  // The dialog shows the new edge: it looks as a dialog given that value
  // by the host does.
  int width = 0, height = 0;
  const std::vector<uint32_t> dragged =
      user->Screenshot(DialogWindow(user->Handle(), ui.widget), &width, &height);
  const float value = ui.writes[0].value;
  descriptor->cleanup(ui.handle);
  uis.clear();
  HostedUi& other = Open(0, kWide);
  PortEvent(other, kF2, value);
  for (int i = 0; i < 20; ++i) Idle();
  int otherWidth = 0, otherHeight = 0;
  const std::vector<uint32_t> told =
      user->Screenshot(DialogWindow(user->Handle(), other.widget), &otherWidth, &otherHeight);
  EXPECT_EQ(otherWidth, width);
  EXPECT_EQ(dragged, told);
  // And unlike one left at the default.
  PortEvent(other, kF2, 2000.0f);
  for (int i = 0; i < 20; ++i) Idle();
  EXPECT_NE(user->Screenshot(DialogWindow(user->Handle(), other.widget), &otherWidth, &otherHeight), told);
  EXPECT_TRUE(other.writes.empty());
}

TEST_F(ViewHarness, ADragThatWouldInvalidateTheSpecificationStopsAtTheLimit) {
  struct Case {
    uint32_t port;
    double fromHz, fromDb;  // where the handle is
    double toHz, toDb;      // where the pointer lets go
    float low, high;        // the written value
  };
  const Case cases[] = {
      {kF1, 1000, -50, 8000, -50, 1990.0f, 2000.0f},      // the pass edge stops short of the stop edge
      {kF2, 2000, -50, 100000, -50, 23999.0f, 24000.0f},  // the stop edge stops at half the rate
      {kAstop, 6000, -80, 6000, 200, 10.0f, 10.0f},       // Astop stops at its least
  };
  for (const Case& c : cases) {
    HostedUi& ui = Open(0, kWide);
    const Window view = ViewWindow(user->Handle(), ui.widget);
    ResponseView twin;
    Twin(twin);
    const auto handle = twin.HandleAt(twin.XOf(c.fromHz), twin.YOf(c.fromDb));
    ASSERT_TRUE(handle.has_value());
    ASSERT_EQ(*handle, c.port);
    user->Drag(view, static_cast<int>(std::lround(twin.XOf(c.fromHz))),
               static_cast<int>(std::lround(twin.YOf(c.fromDb))),
               static_cast<int>(std::lround(std::min(twin.XOf(c.toHz), kViewWidth - 2.0))),
               static_cast<int>(std::lround(std::max(twin.YOf(c.toDb), 0.0))));
    IdleUntil([&] { return !ui.writes.empty(); });
    ASSERT_EQ(ui.writes.size(), 1u) << c.port;
    EXPECT_EQ(ui.writes[0].port, c.port);
    EXPECT_GE(ui.writes[0].value, c.low) << c.port;
    EXPECT_LE(ui.writes[0].value, c.high) << c.port;
    descriptor->cleanup(ui.handle);
    uis.clear();
  }
}

TEST_F(ViewHarness, ClickingWithoutMovingWritesNothing) {
  HostedUi& ui = Open(0, kWide);
  const Window view = ViewWindow(user->Handle(), ui.widget);
  ResponseView twin;
  Twin(twin);
  user->Click(view, static_cast<int>(std::lround(twin.XOf(1000.0))), static_cast<int>(twin.YOf(-50.0)));
  for (int i = 0; i < 20; ++i) Idle();
  EXPECT_TRUE(ui.writes.empty());
}

TEST_F(ViewHarness, AtTwiceTheScaleTheViewIsTwiceAsLargeAndDrawsAsTheRenderDoes) {
  HostedUi& ui = Open(0, {true, 2.0f});
  ASSERT_FALSE(ui.sizes.empty());
  EXPECT_EQ(ui.sizes.back(), std::make_pair(kDialogWidth + 2 * kViewWidth, 2 * kViewHeight));
  PointerAway();
  for (int i = 0; i < 5; ++i) Idle();
  // The view reaches beyond the screen: what the parent (700 by 300) shows of it.
  int width = 0, height = 0;
  const std::vector<uint32_t> shot = user->Screenshot(ui.parent, &width, &height);
  ASSERT_EQ(width, 700);
  ResponseView twin;
  twin.SetScale(2.0);
  const int viewWidth = 2 * kViewWidth, viewHeight = 2 * kViewHeight;
  const std::vector<uint32_t> render = Render(twin, viewWidth, viewHeight);
  size_t different = 0;
  for (int y = 0; y < height; ++y)
    for (int x = kDialogWidth; x < width; ++x)
      different += shot[static_cast<size_t>(y * width + x)] !=
                           render[static_cast<size_t>(y * viewWidth + x - kDialogWidth)]
                       ? 1
                       : 0;
  EXPECT_EQ(different, 0u);
}

TEST_F(ViewHarness, TheHostsResizeGivesTheViewTheRoom) {
  HostedUi& ui = Open(0);
  const Window view = ViewWindow(user->Handle(), ui.widget);
  XResizeWindow(user->Handle(), ui.widget, 1000, 400);
  XSync(user->Handle(), False);
  EXPECT_TRUE(IdleUntil([&] { return user->GeometryOf(view).width == 1000 - kDialogWidth; }));
  EXPECT_EQ(user->GeometryOf(view).height, 400);
  EXPECT_EQ(user->GeometryOf(DialogWindow(user->Handle(), ui.widget)).width, kDialogWidth);
}

TEST_F(ViewHarness, TheUiTellsThePluginWhenItOpensAndCloses) {
  HostedUi& ui = Open(0, {true, 0.0f});
  for (int i = 0; i < 5; ++i) Idle();
  ASSERT_EQ(ui.atoms.size(), 1u);
  EXPECT_EQ(ui.atoms[0], (AtomWrite{TapControlPort(1), Urids().Id(kTapOn)}));
  std::vector<AtomWrite> written;
  descriptor->cleanup(ui.handle);
  ui.handle = nullptr;
  EXPECT_EQ(ui.atoms.back(), (AtomWrite{TapControlPort(1), Urids().Id(kTapOff)}));
  EXPECT_EQ(ui.atoms.size(), 2u);
  EXPECT_TRUE(ui.writes.empty());
}

}  // namespace
