// Sent and posted messages: one queue per thread and the message pump.
#include <chrono>
#include <condition_variable>
#include <deque>
#include <map>
#include <mutex>

#include <poll.h>
#include <sys/eventfd.h>
#include <unistd.h>

#include "platform/NativeEvents.h"
#include "platform/WindowObject.h"

namespace {

struct MessageQueue {
  std::mutex lock;
  std::condition_variable arrived;
  std::deque<MSG> messages;
  bool quit = false;
  int quitCode = 0;
  // Made when the thread first waits on a display as well: a post from any
  // thread makes it readable, so one poll() waits for both.
  int wakeDescriptor = -1;

  MessageQueue() = default;
  ~MessageQueue() {
    if (wakeDescriptor >= 0) close(wakeDescriptor);
  }
  MessageQueue(const MessageQueue&) = delete;
  MessageQueue& operator=(const MessageQueue&) = delete;

  // Called with `lock` held.
  void Wake() {
    if (wakeDescriptor >= 0) {
      const uint64_t one = 1;
      [[maybe_unused]] const ssize_t written = write(wakeDescriptor, &one, sizeof one);
    }
  }
};

thread_local WindowCore::NativeEventSource* threadEventSource = nullptr;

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
  // Any thread may post to any window: the owner is looked up under the
  // window table's lock, as the owner may be destroying the window meanwhile.
  std::thread::id thread = CurrentWindowThread();
  if (window != nullptr) {
    const auto owner = WindowCore::ThreadOf(window);
    if (!owner) return FALSE;
    thread = *owner;
  }
  const auto queue = QueueOf(thread);
  {
    const std::lock_guard<std::mutex> guard(queue->lock);
    queue->messages.push_back(MSG{window, message, wParam, lParam, Milliseconds(), POINT{}});
    queue->Wake();
  }
  queue->arrived.notify_all();
  return TRUE;
}

void PostQuitMessage(int exitCode) {
  const auto queue = QueueOf(CurrentWindowThread());
  {
    const std::lock_guard<std::mutex> guard(queue->lock);
    queue->quit = true;
    queue->quitCode = exitCode;
    queue->Wake();
  }
  queue->arrived.notify_all();
}

BOOL PeekMessage(MSG* msg, HWND window, UINT filterMin, UINT filterMax, UINT removeFlags) {
  if (msg == nullptr) return FALSE;
  const auto queue = QueueOf(CurrentWindowThread());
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

namespace {

// Sleeps until the display or the queue has something for the thread.
void WaitForDisplayOrQueue(MessageQueue& queue, int displayDescriptor) {
  int wake = -1;
  {
    const std::lock_guard<std::mutex> guard(queue.lock);
    if (queue.wakeDescriptor < 0) queue.wakeDescriptor = eventfd(0, EFD_CLOEXEC | EFD_NONBLOCK);
    wake = queue.wakeDescriptor;
    if (!queue.messages.empty() || queue.quit) return;
  }
  pollfd watched[2] = {{displayDescriptor, POLLIN, 0}, {wake, POLLIN, 0}};
  if (poll(watched, wake >= 0 ? 2 : 1, -1) > 0 && (watched[1].revents & POLLIN) != 0) {
    uint64_t count = 0;
    [[maybe_unused]] const ssize_t got = read(wake, &count, sizeof count);
  }
}

}  // namespace

namespace WindowCore {
void SetThreadEventSource(NativeEventSource* source) { threadEventSource = source; }
}  // namespace WindowCore

BOOL GetMessage(MSG* msg, HWND window, UINT filterMin, UINT filterMax) {
  if (msg == nullptr) return FALSE;
  const auto queue = QueueOf(CurrentWindowThread());
  for (;;) {
    if (PeekMessage(msg, window, filterMin, filterMax, PM_REMOVE))
      return msg->message == WM_QUIT ? FALSE : TRUE;
    if (WindowCore::NativeEventSource* native = threadEventSource; native != nullptr) {
      // An event of the display has been delivered by the time the caller
      // sees this empty message, so its loop can look at the outcome.
      if (native->DeliverOne()) {
        *msg = MSG{nullptr, WM_NULL, 0, 0, Milliseconds(), POINT{}};
        return TRUE;
      }
      native->Refresh();
      if (native->DeliverOne()) {
        *msg = MSG{nullptr, WM_NULL, 0, 0, Milliseconds(), POINT{}};
        return TRUE;
      }
      if (PeekMessage(msg, window, filterMin, filterMax, PM_NOREMOVE)) continue;
      WaitForDisplayOrQueue(*queue, native->Descriptor());
      continue;
    }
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
  const auto queue = QueueOf(CurrentWindowThread());
  const std::lock_guard<std::mutex> guard(queue->lock);
  return static_cast<int>(queue->messages.size());
}
