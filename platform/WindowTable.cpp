// The process's table of live windows and the creation / destruction links
// to the class library.
#include <algorithm>
#include <array>
#include <atomic>
#include <cstdint>
#include <mutex>
#include <unordered_map>

#include "platform/WindowObject.h"

namespace {

struct WindowTable {
  std::mutex lock;
  std::unordered_map<HWND, std::unique_ptr<HWND__>> windows;
  std::vector<HWND> topLevel;  // creation order
};

WindowTable& Table() {
  static WindowTable table;
  return table;
}

// Find is called for nearly every message and property a window is asked
// for (a dialog that sets and reads its fields asks thousands of times per
// second), so each thread remembers the windows it found lately and skips
// the table's lock for them. A handle is the window's address, so a
// remembered handle stays right until some window is released (only then
// may its address name nothing, or later a new window): every release
// counts up `releases`, and a thread that sees the count move forgets all
// it remembered. New windows need no such care: only found windows are
// remembered.
std::atomic<uint64_t> releases{0};

// Room for every window of a few dozen dialogs (a plugin's instances hold
// about a hundred windows between them), two to a set so that two busy
// windows whose addresses hash alike do not keep evicting each other.
struct FoundWindows {
  static constexpr int kSetBits = 8;
  static constexpr size_t kSets = size_t{1} << kSetBits;
  uint64_t releasesSeen = 0;
  std::array<std::array<HWND, 2>, kSets> windows{};

  std::array<HWND, 2>& SetOf(HWND window) {
    // The top bits of a multiplicative hash: windows are allocated close
    // together, so their addresses differ mostly in the middle bits.
    const auto address = static_cast<uint64_t>(reinterpret_cast<uintptr_t>(window));
    return windows[static_cast<size_t>((address * 0x9E3779B97F4A7C15ull) >> (64 - kSetBits))];
  }
};

constinit thread_local FoundWindows foundWindows;

thread_local WindowCore::CreationHook creationHook = nullptr;
thread_local void* creationContext = nullptr;
WindowCore::DestroyObserver destroyObserver = nullptr;
// The thread the calling thread stands in for; none (a default id) when it
// works with its own windows.
thread_local std::thread::id standingInFor;

}  // namespace

std::thread::id CurrentWindowThread() {
  return standingInFor != std::thread::id() ? standingInFor : std::this_thread::get_id();
}

WindowThreadStandIn::WindowThreadStandIn(std::thread::id thread) : previous_(standingInFor) {
  standingInFor = thread;
}

WindowThreadStandIn::~WindowThreadStandIn() { standingInFor = previous_; }

namespace WindowCore {

HWND__* Find(HWND window) {
  if (window == nullptr) return nullptr;
  FoundWindows& known = foundWindows;
  const uint64_t released = releases.load(std::memory_order_acquire);
  if (known.releasesSeen != released) {
    known.windows.fill({});
    known.releasesSeen = released;
  }
  std::array<HWND, 2>& set = known.SetOf(window);
  if (set[0] == window || set[1] == window) return window;
  auto& table = Table();
  const std::lock_guard<std::mutex> guard(table.lock);
  const auto found = table.windows.find(window);
  if (found == table.windows.end()) return nullptr;
  // The newer find takes the first place, the older one the second.
  set[1] = set[0];
  set[0] = window;
  return found->second.get();
}

void Register(std::unique_ptr<HWND__> window) {
  auto& table = Table();
  const std::lock_guard<std::mutex> guard(table.lock);
  HWND handle = window.get();
  if (window->parent == nullptr) table.topLevel.push_back(handle);
  table.windows.emplace(handle, std::move(window));
}

void Release(HWND window) {
  std::unique_ptr<HWND__> owned;
  {
    auto& table = Table();
    const std::lock_guard<std::mutex> guard(table.lock);
    const auto found = table.windows.find(window);
    if (found == table.windows.end()) return;
    owned = std::move(found->second);
    table.windows.erase(found);
    std::erase(table.topLevel, window);
    releases.fetch_add(1, std::memory_order_acq_rel);
  }
  // Freed outside the lock: control data may own objects of other layers.
}

int Count() {
  auto& table = Table();
  const std::lock_guard<std::mutex> guard(table.lock);
  return static_cast<int>(table.windows.size());
}

// `thread` is written before the window is registered and never again, so
// reading it under the lock needs no help from the owning thread.
std::optional<std::thread::id> ThreadOf(HWND window) {
  if (window == nullptr) return std::nullopt;
  auto& table = Table();
  const std::lock_guard<std::mutex> guard(table.lock);
  const auto found = table.windows.find(window);
  if (found == table.windows.end()) return std::nullopt;
  return found->second->thread;
}

std::vector<HWND> ThreadTopLevelWindows(std::thread::id thread) {
  auto& table = Table();
  const std::lock_guard<std::mutex> guard(table.lock);
  std::vector<HWND> windows;
  for (HWND window : table.topLevel)
    if (const auto found = table.windows.find(window);
        found != table.windows.end() && found->second->thread == thread)
      windows.push_back(window);
  return windows;
}

ScopedCreationHook::ScopedCreationHook(CreationHook hook, void* context)
    : previousHook(creationHook), previousContext(creationContext) {
  creationHook = hook;
  creationContext = context;
}

ScopedCreationHook::~ScopedCreationHook() {
  creationHook = previousHook;
  creationContext = previousContext;
}

void RunCreationHook(HWND window) {
  // One hook serves one creation: windows the hooked window creates while
  // it is being created are not hooked.
  const CreationHook hook = creationHook;
  void* context = creationContext;
  creationHook = nullptr;
  creationContext = nullptr;
  if (hook != nullptr) hook(window, context);
}

void SetDestroyObserver(DestroyObserver observer) { destroyObserver = observer; }

void NotifyDestroyed(HWND window) {
  if (destroyObserver != nullptr) destroyObserver(window);
}

}  // namespace WindowCore

BOOL IsWindow(HWND window) { return WindowCore::Find(window) != nullptr ? TRUE : FALSE; }
int GetWindowCount() { return WindowCore::Count(); }
