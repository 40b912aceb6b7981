// Feeds arbitrary bytes to LoadSettings as the host's settings stream. A
// load must never read past what the host delivers, never convert a NaN or
// a huge value undefinedly, and never throw.
//
// A stream carries a coefficient path and the "save coeffs" state, and the
// next load's designs write the file there: the seeds name /tmp and
// mutations name anything. After each load the path is parsed and then
// pointed at one file in the current directory (the fuzzer's scratch
// folder), so the export still runs but never writes anywhere else.
#include <cstddef>
#include <cstdint>
#include <filesystem>
#include <string>

#include "../tests/core/FakeHost.h"
#include "platform/Platform.h"

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
  static FakeHost host;
  static FakeHost::Effect effect = [] {
    SetMessageBoxHook([](HWND, const char*, const char*, UINT) { return IDOK; });
    return host.Load();
  }();
  static const std::string scratchFile = (std::filesystem::current_path() / "coefficients.txt").string();
  static const RECT narrow = [] {
    RECT r{};
    GetWindowRect(effect->propDialog.GetSafeHwnd(), &r);
    return r;
  }();
  effect->coeffPath = scratchFile;
  host.calls.clear();
  host.stream.assign(data, data + size);
  effect->operations->loadSettings(effect->AsEffect());
  effect->coeffPath = scratchFile;
  // A stored "view expanded" widens the dialog on every load; restore the
  // width so thousands of inputs do not grow the window without bound.
  SetWindowPos(effect->propDialog.GetSafeHwnd(), nullptr, 0, 0, narrow.right - narrow.left,
               narrow.bottom - narrow.top, SWP_NOMOVE | SWP_NOZORDER);
  return 0;
}
