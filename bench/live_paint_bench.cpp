// How a live window gets its picture: the widened dialog (614 x 268 client
// pixels, plot shown) on a private X server. The platform composes the
// client area into an image and sends it with one XPutImage when it changed
// (BM_ComposeAndPutImage), and only composes and compares when it did not
// (BM_ComposeUnchanged). The baseline is drawing the same controls straight
// onto the window through Cairo's Xlib surface (BM_ComposeOntoXlibSurface).
// Each round ends with a round trip, so the server's work is counted.
#include <benchmark/benchmark.h>

#include <cstdlib>
#include <cstring>
#include <memory>

#include "../tests/core/FakeHost.h"
#include "../tests/live/XvfbServer.h"
#include "protocol/DialogControls.h"
#include "platform/Display.h"
#include "platform/Input.h"
#include "platform/Render.h"
// Last: Xlib's macros (Status, None) would rename the names above.
#include <X11/Xlib.h>
#include <X11/Xutil.h>
#include <cairo-xlib.h>

namespace {

struct LiveDialog {
  XvfbServer server;
  FakeHost host;
  FakeHost::Effect effect;
  HWND dialog = nullptr;
  ::Display* display = nullptr;  // the benchmark's own connection
  Window window = 0;
  int width = 0, height = 0;

  LiveDialog() {
    if (server.Name().empty() || !ConnectDisplay(server.Name().c_str())) return;
    effect = host.Load();
    dialog = reinterpret_cast<HWND>(effect->GetWindowHandle());
    ShowWindow(dialog, SW_SHOW);
    SimulateClickControl(GetDlgItem(dialog, DialogControl::View));
    ProcessDisplayEvents();
    window = GetNativeWindow(dialog);
    RECT client{};
    GetClientRect(dialog, &client);
    width = client.right;
    height = client.bottom;
    display = XOpenDisplay(server.Name().c_str());
  }
  ~LiveDialog() {
    if (display != nullptr) XCloseDisplay(display);
    effect.reset();
    DisconnectDisplay();
  }
  bool Ready() const { return display != nullptr && window != 0; }
};

// Made and ended by main, while the thread's display connection lives.
LiveDialog* live = nullptr;
LiveDialog& Live() { return *live; }

cairo_surface_t* Compose(LiveDialog& live, cairo_surface_t* image) {
  cairo_t* cr = cairo_create(image);
  RenderClientInto(cr, live.dialog);
  cairo_destroy(cr);
  cairo_surface_flush(image);
  return image;
}

void BM_ComposeOntoXlibSurface(benchmark::State& state) {
  LiveDialog& live = Live();
  if (!live.Ready()) return state.SkipWithError("no X server (Xvfb)");
  const int screen = DefaultScreen(live.display);
  cairo_surface_t* target = cairo_xlib_surface_create(
      live.display, live.window, DefaultVisual(live.display, screen), live.width, live.height);
  for (auto _ : state) {
    cairo_t* cr = cairo_create(target);
    RenderClientInto(cr, live.dialog);
    cairo_destroy(cr);
    cairo_surface_flush(target);
    XSync(live.display, False);
  }
  cairo_surface_destroy(target);
}

void BM_ComposeAndPutImage(benchmark::State& state) {
  LiveDialog& live = Live();
  if (!live.Ready()) return state.SkipWithError("no X server (Xvfb)");
  const int screen = DefaultScreen(live.display);
  cairo_surface_t* image = cairo_image_surface_create(CAIRO_FORMAT_RGB24, live.width, live.height);
  for (auto _ : state) {
    Compose(live, image);
    XImage* x = XCreateImage(live.display, DefaultVisual(live.display, screen), 24, ZPixmap, 0,
                             reinterpret_cast<char*>(cairo_image_surface_get_data(image)),
                             static_cast<unsigned>(live.width), static_cast<unsigned>(live.height), 32,
                             cairo_image_surface_get_stride(image));
    XPutImage(live.display, live.window, DefaultGC(live.display, screen), x, 0, 0, 0, 0,
              static_cast<unsigned>(live.width), static_cast<unsigned>(live.height));
    x->data = nullptr;
    XDestroyImage(x);
    XSync(live.display, False);
  }
  cairo_surface_destroy(image);
}

void BM_ComposeUnchanged(benchmark::State& state) {
  LiveDialog& live = Live();
  if (!live.Ready()) return state.SkipWithError("no X server (Xvfb)");
  cairo_surface_t* shown =
      Compose(live, cairo_image_surface_create(CAIRO_FORMAT_RGB24, live.width, live.height));
  cairo_surface_t* next = cairo_image_surface_create(CAIRO_FORMAT_RGB24, live.width, live.height);
  const size_t bytes =
      static_cast<size_t>(cairo_image_surface_get_stride(shown)) * static_cast<size_t>(live.height);
  for (auto _ : state) {
    Compose(live, next);
    benchmark::DoNotOptimize(
        std::memcmp(cairo_image_surface_get_data(next), cairo_image_surface_get_data(shown), bytes));
  }
  cairo_surface_destroy(next);
  cairo_surface_destroy(shown);
}

BENCHMARK(BM_ComposeOntoXlibSurface)->Unit(benchmark::kMicrosecond);
BENCHMARK(BM_ComposeAndPutImage)->Unit(benchmark::kMicrosecond);
BENCHMARK(BM_ComposeUnchanged)->Unit(benchmark::kMicrosecond);

}  // namespace

int main(int argc, char** argv) {
  benchmark::Initialize(&argc, argv);
  {
    LiveDialog dialog;
    live = &dialog;
    benchmark::RunSpecifiedBenchmarks();
    live = nullptr;
  }
  benchmark::Shutdown();
  return 0;
}
