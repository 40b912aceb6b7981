// CWnd's binding to its window: the permanent and temporary objects,
// subclassing, creation and the message route into WindowProc.
#include <mutex>
#include <unordered_map>

#include "platform/Afx.h"
#include "platform/WindowObject.h"

namespace {

constexpr const char* kDefaultChildClass = "AfxWnd";

// Objects made up for windows that have none of their own (FromHandle); each
// lives until its window is destroyed or the thread ends.
thread_local std::unordered_map<HWND, std::unique_ptr<CWnd>> temporaryObjects;

void EnsureDefaultClass() {
  static std::once_flag once;
  std::call_once(once, [] {
    WNDCLASS cls;
    cls.lpfnWndProc = DefWindowProc;
    cls.lpszClassName = kDefaultChildClass;
    RegisterClass(&cls);
  });
}

void SubclassOnCreation(HWND window, void* object) { static_cast<CWnd*>(object)->SubclassWindow(window); }

}  // namespace

// The class library's private door into CWnd.
struct AfxAccess {
  static LRESULT Route(HWND window, UINT message, WPARAM wParam, LPARAM lParam);
  static void Unbind(CWnd& object, HWND window);
  static void MarkTemporary(CWnd& object) { object.temporary_ = true; }
  static void Forget(HWND window);
};

namespace {

LRESULT AfxWndProc(HWND window, UINT message, WPARAM wParam, LPARAM lParam) {
  return AfxAccess::Route(window, message, wParam, lParam);
}

}  // namespace

void AfxAccess::Unbind(CWnd& object, HWND window) {
  if (HWND__* w = WindowCore::Find(window); w != nullptr) {
    if (object.subclassed_ && w->proc == AfxWndProc && object.superProc_ != nullptr)
      w->proc = object.superProc_;
    if (w->object == &object) w->object = nullptr;
  }
  object.m_hWnd = nullptr;
  object.superProc_ = nullptr;
  object.subclassed_ = false;
  object.current_ = nullptr;
}

LRESULT AfxAccess::Route(HWND window, UINT message, WPARAM wParam, LPARAM lParam) {
  CWnd* object = CWnd::FromHandlePermanent(window);
  if (object == nullptr) return DefWindowProc(window, message, wParam, lParam);
  const CWnd::CurrentMessage current{message, wParam, lParam};
  const CWnd::CurrentMessage* previous = object->current_;
  object->current_ = &current;
  // No exception of a window object's handler crosses the message loop: as
  // the class library does, a failing handler counts as a handled message
  // (and a failed creation for WM_CREATE).
  LRESULT result = 0;
  try {
    result = object->WindowProc(message, wParam, lParam);
  } catch (...) {
    result = message == WM_CREATE ? -1 : 0;
  }
  // The object may have been unbound (or deleted) while it handled the message.
  if (CWnd::FromHandlePermanent(window) != object) return result;
  object->current_ = previous;
  if (message == WM_NCDESTROY) {
    Unbind(*object, window);
    object->PostNcDestroy();
  }
  return result;
}

void AfxAccess::Forget(HWND window) {
  if (HWND__* w = WindowCore::Find(window); w != nullptr && w->object != nullptr)
    Unbind(*static_cast<CWnd*>(w->object), window);
  temporaryObjects.erase(window);
}

namespace {

// Registered once: windows being freed unbind their objects.
struct DestroyObserverRegistration {
  DestroyObserverRegistration() { WindowCore::SetDestroyObserver(AfxAccess::Forget); }
} destroyObserverRegistration;

}  // namespace

CWnd::CWnd() = default;

CWnd::~CWnd() {
  if (m_hWnd != nullptr && !temporary_) {
    const HWND window = m_hWnd;
    ::DestroyWindow(window);
    if (m_hWnd != nullptr) AfxAccess::Unbind(*this, window);
  }
}

CWnd* CWnd::FromHandlePermanent(HWND window) {
  const HWND__* w = WindowCore::Find(window);
  return w == nullptr ? nullptr : static_cast<CWnd*>(w->object);
}

CWnd* CWnd::FromHandle(HWND window) {
  if (WindowCore::Find(window) == nullptr) return nullptr;
  if (CWnd* permanent = FromHandlePermanent(window); permanent != nullptr) return permanent;
  auto& slot = temporaryObjects[window];
  if (!slot) {
    slot = std::make_unique<CWnd>();
    AfxAccess::MarkTemporary(*slot);
    slot->m_hWnd = window;
  }
  return slot.get();
}

BOOL CWnd::Attach(HWND window) {
  HWND__* w = WindowCore::Find(window);
  if (w == nullptr || m_hWnd != nullptr || w->object != nullptr) return FALSE;
  temporaryObjects.erase(window);
  w->object = this;
  m_hWnd = window;
  return TRUE;
}

HWND CWnd::Detach() {
  const HWND window = m_hWnd;
  AfxAccess::Unbind(*this, window);
  return window;
}

BOOL CWnd::SubclassWindow(HWND window) {
  if (!Attach(window)) return FALSE;
  superProc_ = reinterpret_cast<WNDPROC>(::GetWindowLongPtr(window, GWLP_WNDPROC));
  ::SetWindowLongPtr(window, GWLP_WNDPROC, reinterpret_cast<LONG_PTR>(AfxWndProc));
  subclassed_ = true;
  return TRUE;
}

HWND CWnd::UnsubclassWindow() {
  if (!subclassed_) return nullptr;
  return Detach();
}

BOOL CWnd::CreateEx(DWORD exStyle, const char* className, const char* windowName, DWORD style,
                    const RECT& rect, CWnd* parent, UINT id, void* param) {
  if (m_hWnd != nullptr) return FALSE;
  if (className == nullptr) {
    EnsureDefaultClass();
    className = kDefaultChildClass;
  }
  const WindowCore::ScopedCreationHook hook(SubclassOnCreation, this);
  const HWND window =
      ::CreateWindowEx(exStyle, className, windowName, style, rect.left, rect.top, rect.right - rect.left,
                       rect.bottom - rect.top, parent != nullptr ? parent->m_hWnd : nullptr,
                       reinterpret_cast<HMENU>(static_cast<uintptr_t>(id)), GetResourceHandle(), param);
  return window != nullptr ? TRUE : FALSE;
}

BOOL CWnd::Create(const char* className, const char* windowName, DWORD style, const RECT& rect, CWnd* parent,
                  UINT id, void* context) {
  return CreateEx(0, className, windowName, style, rect, parent, id, context);
}

BOOL CWnd::DestroyWindow() { return m_hWnd != nullptr ? ::DestroyWindow(m_hWnd) : FALSE; }

LRESULT CWnd::Default() {
  if (current_ == nullptr || m_hWnd == nullptr) return 0;
  const WNDPROC procedure = superProc_ != nullptr ? superProc_ : DefWindowProc;
  return CallWindowProc(procedure, m_hWnd, current_->message, current_->wParam, current_->lParam);
}

LRESULT CWnd::WindowProc(UINT message, WPARAM wParam, LPARAM lParam) {
  if (message == WM_COMMAND && OnCommand(wParam, lParam)) return 0;
  return Default();
}

BOOL CWnd::OnCommand(WPARAM, LPARAM) { return FALSE; }
void CWnd::PostNcDestroy() {}
void CWnd::DoDataExchange(CDataExchange*) {}

BOOL CWnd::UpdateData(BOOL saveAndValidate) {
  CDataExchange dx(this, saveAndValidate);
  DoDataExchange(&dx);
  return dx.m_failedBindings == 0 ? TRUE : FALSE;
}

void DDX_Control(CDataExchange* dx, int id, CWnd& control) {
  if (dx == nullptr || control.m_hWnd != nullptr) return;
  const HWND item = ::GetDlgItem(dx->m_pDlgWnd != nullptr ? dx->m_pDlgWnd->m_hWnd : nullptr, id);
  if (item == nullptr || !control.SubclassWindow(item)) ++dx->m_failedBindings;
}
