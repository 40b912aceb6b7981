// Feeds arbitrary bytes to LoadSettings as the host's settings stream. A
// load must never read past what the host delivers, never convert a NaN or
// a huge value undefinedly, and never throw.
#include <cstddef>
#include <cstdint>

#include "../tests/core/FakeHost.h"
#include "platform/Platform.h"

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
  static FakeHost host;
  static FakeHost::Effect effect = [] {
    SetMessageBoxHook([](HWND, const char*, const char*, UINT) { return IDOK; });
    return host.Load();
  }();
  static const RECT narrow = [] {
    RECT r{};
    GetWindowRect(effect->propDialog.GetSafeHwnd(), &r);
    return r;
  }();
  host.calls.clear();
  host.stream.assign(data, data + size);
  effect->operations->loadSettings(effect->AsEffect());
  // A stored "view expanded" widens the dialog on every load; restore the
  // width so thousands of inputs do not grow the window without bound.
  SetWindowPos(effect->propDialog.GetSafeHwnd(), nullptr, 0, 0, narrow.right - narrow.left,
               narrow.bottom - narrow.top, SWP_NOMOVE | SWP_NOZORDER);
  return 0;
}
