#pragma once
// The C++ window classes of the class library: CWnd and its dialog and
// control classes, data-exchange binding and the application object.
//
// A CWnd is bound to at most one window. Attach only records the pair;
// SubclassWindow also replaces the window's procedure, so that the object's
// virtual WindowProc sees the window's messages first; Default() then runs
// the window's original procedure with the message being handled. A window
// created through CWnd::Create or CDialog::Create is subclassed from its
// first message on (WM_NCCREATE / WM_CREATE reach WindowProc). When the window
// is destroyed the object is unbound (m_hWnd becomes null) after WM_NCDESTROY
// and PostNcDestroy runs. Destroying a CWnd destroys a window still bound to it.
#include <cstdint>
#include <string>

#include "platform/CommonDialogs.h"
#include "platform/Controls.h"
#include "platform/Dialog.h"
#include "platform/Resources.h"
#include "platform/Types.h"
#include "platform/Window.h"

// The public API of the platform library: what is declared from here on is
// exported (the library is built with hidden visibility).
#pragma GCC visibility push(default)

class CDataExchange;

class CWnd {
 public:
  CWnd();
  virtual ~CWnd();
  CWnd(const CWnd&) = delete;
  CWnd& operator=(const CWnd&) = delete;

  HWND m_hWnd = nullptr;
  HWND GetSafeHwnd() const { return m_hWnd; }
  operator HWND() const { return m_hWnd; }

  // The object bound to the window; for a window without one, a temporary
  // object that lives until the window is destroyed (or the thread ends).
  // Null for a null or dead handle.
  static CWnd* FromHandle(HWND window);
  // The object bound to the window, or null.
  static CWnd* FromHandlePermanent(HWND window);

  BOOL Attach(HWND window);
  HWND Detach();
  BOOL SubclassWindow(HWND window);
  HWND UnsubclassWindow();

  // className null: the library's default child class (no background brush).
  // WM_CREATE reaches WindowProc inside this call.
  BOOL Create(const char* className, const char* windowName, DWORD style, const RECT& rect, CWnd* parent,
              UINT id, void* context = nullptr);
  BOOL CreateEx(DWORD exStyle, const char* className, const char* windowName, DWORD style, const RECT& rect,
                CWnd* parent, UINT id, void* param = nullptr);
  virtual BOOL DestroyWindow();

  // Runs the window's original procedure with the message being handled
  // (0 outside a message).
  LRESULT Default();

  // Data exchange (CDialog calls it from OnInitDialog).
  virtual void DoDataExchange(CDataExchange* dx);
  BOOL UpdateData(BOOL saveAndValidate = TRUE);

  // Thin wrappers of the window calls; harmless without a window.
  CWnd* GetDlgItem(int id) const;
  void GetDlgItem(int id, HWND* window) const;
  CWnd* GetParent() const;
  void SetWindowText(const char* text);
  int GetWindowText(char* buffer, int maxCount) const;
  void GetWindowText(std::string& text) const;
  int GetWindowTextLength() const;
  void SetDlgItemText(int id, const char* text);
  UINT GetDlgItemText(int id, char* buffer, int maxCount) const;
  BOOL EnableWindow(BOOL enable = TRUE);
  BOOL IsWindowEnabled() const;
  BOOL ShowWindow(int command);
  BOOL IsWindowVisible() const;
  void GetWindowRect(RECT* rect) const;
  void GetClientRect(RECT* rect) const;
  BOOL SetWindowPos(const CWnd* insertAfter, int x, int y, int width, int height, UINT flags);
  void MoveWindow(int x, int y, int width, int height, BOOL repaint = TRUE);
  void MoveWindow(const RECT& rect, BOOL repaint = TRUE);
  BOOL RedrawWindow(const RECT* rect = nullptr, void* region = nullptr,
                    UINT flags = RDW_INVALIDATE | RDW_UPDATENOW | RDW_ERASE);
  void Invalidate(BOOL erase = TRUE);
  void InvalidateRect(const RECT* rect, BOOL erase = TRUE);
  void UpdateWindow();
  int GetDlgCtrlID() const;
  BOOL PostMessage(UINT message, WPARAM wParam = 0, LPARAM lParam = 0);
  LRESULT SendMessage(UINT message, WPARAM wParam = 0, LPARAM lParam = 0);
  LRESULT SendDlgItemMessage(int id, UINT message, WPARAM wParam = 0, LPARAM lParam = 0);
  CWnd* SetFocus();
  static CWnd* GetFocus();
  HDC GetDC();
  int ReleaseDC(HDC dc);
  DWORD GetStyle() const;
  int MessageBox(const char* text, const char* caption = nullptr, UINT type = MB_OK);

 protected:
  // Sees every message of the bound window first (when subclassed or
  // created by this object). The base runs OnCommand for WM_COMMAND and
  // otherwise Default().
  virtual LRESULT WindowProc(UINT message, WPARAM wParam, LPARAM lParam);
  // A command or notification; TRUE when handled. The base handles nothing.
  virtual BOOL OnCommand(WPARAM wParam, LPARAM lParam);
  // After WM_NCDESTROY, when the object has been unbound. Does nothing.
  virtual void PostNcDestroy();

 private:
  friend struct AfxAccess;
  struct CurrentMessage {
    UINT message;
    WPARAM wParam;
    LPARAM lParam;
  };
  WNDPROC superProc_ = nullptr;  // the original procedure of a subclassed window
  const CurrentMessage* current_ = nullptr;
  bool subclassed_ = false;
  bool temporary_ = false;
};

// Binding of dialog controls to member objects.
class CDataExchange {
 public:
  CDataExchange(CWnd* dialog, BOOL saveAndValidate)
      : m_pDlgWnd(dialog), m_bSaveAndValidate(saveAndValidate) {}
  CWnd* m_pDlgWnd;
  BOOL m_bSaveAndValidate;
  // Control ids that could not be bound (no such control, or already bound elsewhere).
  int m_failedBindings = 0;
};
// Binds the dialog's control `id` to `control`: attaches and subclasses it
// (once; a bound control is left as it is).
void DDX_Control(CDataExchange* dx, int id, CWnd& control);

class CDialog : public CWnd {
 public:
  CDialog();
  explicit CDialog(int32_t templateId, CWnd* parent = nullptr);
  ~CDialog() override;

  // Creates the modeless dialog from the template of the current resource
  // context; OnInitDialog runs inside. TRUE when the window exists.
  BOOL Create(int32_t templateId, CWnd* parent = nullptr);
  // Hides the modeless dialog (EndDialog).
  void EndDialog(int result);
  int32_t TemplateId() const { return templateId_; }

  // Binds the controls (UpdateData(FALSE) -> DoDataExchange) and returns
  // TRUE, so that the first control gets the focus.
  virtual BOOL OnInitDialog();
  // IDOK and IDCANCEL commands; both end the dialog.
  virtual void OnOK();
  virtual void OnCancel();

 protected:
  // WM_INITDIALOG -> OnInitDialog; WM_COMMAND -> OnCommand, else Default()
  // (the dialog's own processing: WM_CLOSE becomes IDCANCEL, and so on).
  LRESULT WindowProc(UINT message, WPARAM wParam, LPARAM lParam) override;
  // IDOK -> OnOK, IDCANCEL -> OnCancel (TRUE); everything else FALSE.
  BOOL OnCommand(WPARAM wParam, LPARAM lParam) override;

 private:
  int32_t templateId_ = 0;
  CWnd* parent_ = nullptr;
};

class CEdit : public CWnd {
 public:
};

class CComboBox : public CWnd {
 public:
  int AddString(const char* text);
  int GetCount() const;
  int GetCurSel() const;
  int SetCurSel(int index);
  DWORD_PTR GetItemData(int index) const;
  int SetItemData(int index, DWORD_PTR data);
  int GetLBText(int index, char* buffer) const;
  void GetLBText(int index, std::string& text) const;
  int GetLBTextLen(int index) const;
};

class CButton : public CWnd {
 public:
  int GetCheck() const;
  void SetCheck(int check);
};

class CStatic : public CWnd {};

// The application object of a module: one per module, constructed when the
// module is loaded. InitInstance runs the library's default initialisation
// (nothing to do here) and reports TRUE.
class CWinApp {
 public:
  explicit CWinApp(const char* appName = nullptr);
  virtual ~CWinApp();
  CWinApp(const CWinApp&) = delete;
  CWinApp& operator=(const CWinApp&) = delete;
  virtual BOOL InitInstance();
  virtual int ExitInstance();
  const char* m_pszAppName;
  HINSTANCE m_hInstance = nullptr;
};
// The most recently constructed application object still alive (null: none).
CWinApp* AfxGetApp();
// The resource context of the library (platform/Resources.h).
inline HINSTANCE AfxGetResourceHandle() { return GetResourceHandle(); }
inline void AfxSetResourceHandle(HINSTANCE module) { SetResourceHandle(module); }

#pragma GCC visibility pop
