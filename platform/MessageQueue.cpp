// Sent and posted messages: one queue per thread and the message pump.
#include <chrono>
#include <condition_variable>
#include <deque>
#include <map>
#include <mutex>

#include "platform/WindowObject.h"

namespace {

struct MessageQueue {
  std::mutex lock;
  std::condition_variable arrived;
  std::deque<MSG> messages;
  bool quit = false;
  int quitCode = 0;
};

struct QueueTable {
  std::mutex lock;
  std::map<std::thread::id, std::shared_ptr<MessageQueue>> queues;
};

QueueTable& Queues() {
  static QueueTable table;
  return table;
}

std::shared_ptr<MessageQueue> QueueOf(std::thread::id thread) {
  auto& table = Queues();
  const std::lock_guard<std::mutex> guard(table.lock);
  auto& queue = table.queues[thread];
  if (!queue) queue = std::make_shared<MessageQueue>();
  return queue;
}

DWORD Milliseconds() {
  using namespace std::chrono;
  return static_cast<DWORD>(duration_cast<milliseconds>(steady_clock::now().time_since_epoch()).count());
}

bool Matches(const MSG& msg, HWND window, UINT filterMin, UINT filterMax) {
  if (filterMin != 0 || filterMax != 0)
    if (msg.message < filterMin || msg.message > filterMax) return false;
  return window == nullptr || msg.hwnd == window || IsChild(window, msg.hwnd);
}

}  // namespace

LRESULT SendMessage(HWND window, UINT message, WPARAM wParam, LPARAM lParam) {
  const HWND__* w = WindowCore::Find(window);
  if (w == nullptr || w->proc == nullptr) return 0;
  return w->proc(window, message, wParam, lParam);
}

LRESULT CallWindowProc(WNDPROC procedure, HWND window, UINT message, WPARAM wParam, LPARAM lParam) {
  if (procedure == nullptr) return 0;
  return procedure(window, message, wParam, lParam);
}

BOOL PostMessage(HWND window, UINT message, WPARAM wParam, LPARAM lParam) {
  std::thread::id thread = std::this_thread::get_id();
  if (window != nullptr) {
    const HWND__* w = WindowCore::Find(window);
    if (w == nullptr) return FALSE;
    thread = w->thread;
  }
  const auto queue = QueueOf(thread);
  {
    const std::lock_guard<std::mutex> guard(queue->lock);
    queue->messages.push_back(MSG{window, message, wParam, lParam, Milliseconds(), POINT{}});
  }
  queue->arrived.notify_all();
  return TRUE;
}

void PostQuitMessage(int exitCode) {
  const auto queue = QueueOf(std::this_thread::get_id());
  {
    const std::lock_guard<std::mutex> guard(queue->lock);
    queue->quit = true;
    queue->quitCode = exitCode;
  }
  queue->arrived.notify_all();
}

BOOL PeekMessage(MSG* msg, HWND window, UINT filterMin, UINT filterMax, UINT removeFlags) {
  if (msg == nullptr) return FALSE;
  const auto queue = QueueOf(std::this_thread::get_id());
  std::deque<MSG> snapshot;
  {
    const std::lock_guard<std::mutex> guard(queue->lock);
    snapshot = queue->messages;
  }
  // Matching needs the window table, so it runs outside the queue's lock;
  // only this thread takes messages from its queue, so indices stay valid.
  for (size_t i = 0; i < snapshot.size(); ++i) {
    if (!Matches(snapshot[i], window, filterMin, filterMax)) continue;
    *msg = snapshot[i];
    if ((removeFlags & PM_REMOVE) != 0) {
      const std::lock_guard<std::mutex> guard(queue->lock);
      queue->messages.erase(queue->messages.begin() + static_cast<std::ptrdiff_t>(i));
    }
    return TRUE;
  }
  {
    const std::lock_guard<std::mutex> guard(queue->lock);
    if (queue->quit && window == nullptr) {
      *msg = MSG{nullptr, WM_QUIT, static_cast<WPARAM>(queue->quitCode), 0, Milliseconds(), POINT{}};
      if ((removeFlags & PM_REMOVE) != 0) queue->quit = false;
      return TRUE;
    }
  }
  if (filterMin == 0 && filterMax == 0) {
    const HWND paint = WindowCore::NextWindowToPaint();
    if (paint != nullptr && (window == nullptr || paint == window || IsChild(window, paint))) {
      *msg = MSG{paint, WM_PAINT, 0, 0, Milliseconds(), POINT{}};
      return TRUE;
    }
  }
  return FALSE;
}

BOOL GetMessage(MSG* msg, HWND window, UINT filterMin, UINT filterMax) {
  if (msg == nullptr) return FALSE;
  const auto queue = QueueOf(std::this_thread::get_id());
  for (;;) {
    if (PeekMessage(msg, window, filterMin, filterMax, PM_REMOVE)) return msg->message == WM_QUIT ? FALSE : TRUE;
    std::unique_lock<std::mutex> guard(queue->lock);
    queue->arrived.wait_for(guard, std::chrono::milliseconds(50));
  }
}

BOOL TranslateMessage(const MSG*) { return FALSE; }

LRESULT DispatchMessage(const MSG* msg) {
  if (msg == nullptr || WindowCore::Find(msg->hwnd) == nullptr) return 0;
  const LRESULT result = SendMessage(msg->hwnd, msg->message, msg->wParam, msg->lParam);
  // A procedure that leaves WM_PAINT unanswered must not get it forever.
  if (msg->message == WM_PAINT) ValidateRect(msg->hwnd, nullptr);
  return result;
}

int PumpMessages() {
  int dispatched = 0;
  MSG msg;
  while (PeekMessage(&msg, nullptr, 0, 0, PM_REMOVE)) {
    if (msg.message == WM_QUIT) {
      PostQuitMessage(static_cast<int>(msg.wParam));  // left for the thread's own loop
      break;
    }
    DispatchMessage(&msg);
    if (msg.message != WM_PAINT) ++dispatched;
  }
  return dispatched;
}

int GetQueuedMessageCount() {
  const auto queue = QueueOf(std::this_thread::get_id());
  const std::lock_guard<std::mutex> guard(queue->lock);
  return static_cast<int>(queue->messages.size());
}
