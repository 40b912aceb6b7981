// C++ objects bound to dialog controls, driven by simulated user input:
// subclassing, Default(), focus changes, Return consumed by a field, the
// wheel, and the dialog's OK / Cancel / close routing.
#include <gtest/gtest.h>

#include <new>

#include "WindowTestSupport.h"

namespace {

// Lies in the range from WM_APP up that is left to applications, so it cannot collide with a
// system message sent to the dialog.
constexpr UINT kFieldCommitted = WM_APP + 1;

// A field that commits on Return and on focus loss, as a number field does.
class CommitField : public CEdit {
 public:
  int commits = 0;
  int dropped = 0;
  int wheelDelta = 0;
  std::vector<UINT> seen;

 protected:
  // Logs a message before deciding on it, so seen also holds those that are consumed here.
  // Returning 0 without calling the base keeps Return from the edit; what is not handled goes on
  // to CEdit.
  LRESULT WindowProc(UINT message, WPARAM wParam, LPARAM lParam) override {
    seen.push_back(message);
    if (message == WM_KEYDOWN && wParam == VK_RETURN) {
      Commit();
      return 0;
    }
    // One press of Return arrives as WM_KEYDOWN and then WM_CHAR. The first has already committed,
    // so the character is swallowed and merely counted.
    if (message == WM_CHAR && wParam == '\r') {
      ++dropped;
      return 0;
    }
    if (message == WM_KILLFOCUS) {
      // The edit handles its focus loss first and its result is kept, so the commit runs on a
      // control that has already finished losing the focus.
      const LRESULT result = Default();
      Commit();
      return result;
    }
    // The delta is signed and adds up over messages; a turn of -240 is two notches of 120 towards
    // the user. The message still goes on to the base.
    if (message == WM_MOUSEWHEEL) wheelDelta += GET_WHEEL_DELTA_WPARAM(wParam);
    return CEdit::WindowProc(message, wParam, lParam);
  }

 private:
  // Posts instead of sending, so the dialog reacts after the field's handler has returned and not
  // in the middle of it. The control ID travels in wParam.
  void Commit() {
    ++commits;
    ::PostMessage(::GetParent(m_hWnd), kFieldCommitted, static_cast<WPARAM>(GetDlgCtrlID()), 0);
  }
};

// A dialog on template 100 that counts what reaches it: OK, Cancel and the field's commit notices.
// Its three control members are bound by the data exchange while the dialog initialises.
class TestPropDialog : public CDialog {
 public:
  CommitField field;
  CComboBox list;
  CButton box;
  int ok = 0, cancel = 0, committedNotes = 0;
  bool initialised = false;
  std::string textAtNote;

  BOOL Create() {
    // The context lives until Create returns, so template 100 is looked up with the test module as
    // the current one.
    const ScopedResourceContext context(TestModule());
    return CDialog::Create(100);
  }

 protected:
  // The IDs must match template 100: 10 is the edit holding "12.5", 11 the unsorted drop-down
  // list, 14 the "bypass" check box.
  void DoDataExchange(CDataExchange* dx) override {
    DDX_Control(dx, 10, field);
    DDX_Control(dx, 11, list);
    DDX_Control(dx, 14, box);
  }
  BOOL OnInitDialog() override {
    // The base call runs the data exchange that binds the members. It has to come first, since
    // AddString below needs the list's window.
    CDialog::OnInitDialog();
    initialised = field.m_hWnd != nullptr && list.m_hWnd != nullptr;
    list.AddString("first");
    // The list starts empty and is not sorted, so "first" is entry 0 and takes the item data.
    list.SetItemData(0, 77);
    return TRUE;
  }
  // Leaves out the base call, so the dialog stays open and a test can go on after an OK.
  void OnOK() override { ++ok; }
  void OnCancel() override {
    ++cancel;
    CDialog::OnCancel();
  }
  LRESULT WindowProc(UINT message, WPARAM wParam, LPARAM lParam) override {
    if (message == kFieldCommitted) {
      ++committedNotes;
      // Reads the text at the moment the notice is handled, which lets a test show that the typed
      // value had already arrived in the edit.
      field.GetWindowText(textAtNote);
    }
    return CDialog::WindowProc(message, wParam, lParam);
  }
};

// Builds a new dialog for each test; its counters start at zero and its window goes away with the
// member.
struct Subclassed : ::testing::Test {
  void SetUp() override {
    ASSERT_TRUE(dialog.Create());
    dialog.ShowWindow(SW_SHOW);
  }
  TestPropDialog dialog;
};

TEST_F(Subclassed, BindingHappensDuringInitialisation) {
  EXPECT_TRUE(dialog.initialised);
  // The handle maps back to the very member object, not to a temporary wrapper, and GetDlgItem and
  // GetParent below return the same objects.
  EXPECT_EQ(CWnd::FromHandlePermanent(dialog.field.m_hWnd), &dialog.field);
  EXPECT_EQ(dialog.list.GetItemData(0), 77u);
  EXPECT_EQ(dialog.GetDlgItem(10), &dialog.field);
  EXPECT_EQ(dialog.field.GetParent(), &dialog);
}

TEST_F(Subclassed, TypingGoesThroughTheObjectToTheEditItself) {
  SimulateClickControl(dialog.field);
  SimulateTyping("1500");
  std::string text;
  dialog.field.GetWindowText(text);
  EXPECT_EQ(text, "1500");  // typing replaced the selected "12.5"
  // One WM_CHAR for each digit of "1500" must have passed the object's WindowProc; further ones do
  // no harm.
  EXPECT_GE(std::count(dialog.field.seen.begin(), dialog.field.seen.end(), WM_CHAR), 4);
}

TEST_F(Subclassed, ReturnConsumedByTheFieldIsNotTheDialogsOk) {
  SimulateClickControl(dialog.field);
  SimulateTyping("7");
  // The key press commits once, its character is dropped once, and neither reaches the dialog as
  // an OK.
  SimulateKey(VK_RETURN, '\r');
  EXPECT_EQ(dialog.field.commits, 1);
  EXPECT_EQ(dialog.field.dropped, 1);
  EXPECT_EQ(dialog.ok, 0);
  // The posted notice was handled before SimulateKey returned, with the new text.
  EXPECT_EQ(dialog.committedNotes, 1);
  EXPECT_EQ(dialog.textAtNote, "7");
}

TEST_F(Subclassed, ReturnOnAnUnsubclassedControlIsOk) {
  // The check box has an object too, but a plain CButton that does not consume Return, so the
  // dialog turns the key into OnOK.
  SimulateFocus(dialog.box);
  SimulateKey(VK_RETURN, '\r');
  EXPECT_EQ(dialog.ok, 1);
}

TEST_F(Subclassed, ClickElsewhereCommitsTheFieldThroughItsFocusLoss) {
  SimulateFocus(dialog.field);
  const HWND box = dialog.box.m_hWnd;
  // Forgets what gaining the focus produced, so the count below covers the click alone.
  dialog.field.seen.clear();
  SimulateClickControl(dialog.box);
  EXPECT_EQ(GetFocus(), box);
  ASSERT_FALSE(dialog.field.seen.empty());
  EXPECT_EQ(std::count(dialog.field.seen.begin(), dialog.field.seen.end(), WM_KILLFOCUS), 1);
  EXPECT_EQ(dialog.field.commits, 1);
  EXPECT_EQ(dialog.committedNotes, 1);
  // The focus change did not cost the box its click: the automatic check box went from clear to
  // checked.
  EXPECT_EQ(dialog.box.GetCheck(), BST_CHECKED);
}

TEST_F(Subclassed, WheelGoesToTheFocusedField) {
  SimulateFocus(dialog.field);
  SimulateWheel(dialog.field, -240);
  EXPECT_EQ(dialog.field.wheelDelta, -240);
}

TEST_F(Subclassed, EscapeAndCloseBoxReachOnCancelWhichHides) {
  SimulateFocus(dialog.field);
  // Escape leads to OnCancel, whose base call hides the window instead of destroying it. That is
  // why the dialog can be shown again below and find the focus back in the same field.
  SimulateKey(VK_ESCAPE, 27);
  EXPECT_EQ(dialog.cancel, 1);
  EXPECT_FALSE(dialog.IsWindowVisible());
  EXPECT_EQ(dialog.field.commits, 1);  // hiding took the focus from the field
  dialog.ShowWindow(SW_SHOW);
  EXPECT_EQ(GetFocus(), dialog.field.m_hWnd);
  // The close box takes the same route, so cancel rises from 1 to 2 and the window still exists
  // afterwards.
  SimulateCloseBox(dialog);
  EXPECT_EQ(dialog.cancel, 2);
  EXPECT_TRUE(IsWindow(dialog));
}

TEST(SubclassedLifetime, DestroyingTheObjectFreesItsWindowsAndUnbindsMembers) {
  // Counts relative to the start, so the check holds whatever windows exist beforehand.
  const int before = GetWindowCount();
  {
    TestPropDialog dialog;
    ASSERT_TRUE(dialog.Create());
    EXPECT_GT(GetWindowCount(), before);
  }
  EXPECT_EQ(GetWindowCount(), before);
  TestPropDialog dialog;
  ASSERT_TRUE(dialog.Create());
  // Kept aside because the member's own handle is null once the window is gone.
  const HWND field = dialog.field.m_hWnd;
  ::DestroyWindow(dialog.m_hWnd);
  // Here the window was destroyed through its handle while the object lives on. Both the dialog
  // and its bound field must let go of their handles, or they would point at dead windows.
  EXPECT_EQ(dialog.m_hWnd, nullptr);
  EXPECT_EQ(dialog.field.m_hWnd, nullptr);
  EXPECT_FALSE(IsWindow(field));
}

// A window of the library's default class, created by its object.
class Panel : public CWnd {
 public:
  explicit Panel(bool refuse) : refuse_(refuse) {}
  bool sawCreate = false;
  RECT clientAtCreate{};

 protected:
  LRESULT WindowProc(UINT message, WPARAM wParam, LPARAM lParam) override {
    if (message == WM_CREATE) {
      // Default handling runs before the refusal is looked at. A result of -1 from WM_CREATE makes
      // the creation fail, and sawCreate then stays false.
      if (Default() == -1 || refuse_) return -1;
      sawCreate = true;
      GetClientRect(&clientAtCreate);
      return 0;
    }
    return CWnd::WindowProc(message, wParam, lParam);
  }

 private:
  bool refuse_;
};

TEST(CWndCreate, CreateRoutesWmCreateToTheObject) {
  TestPropDialog dialog;
  ASSERT_TRUE(dialog.Create());
  Panel panel(false);
  // The rectangle is 596 - 288 = 308 wide and 220 - 20 = 200 high, so the border leaves a client
  // area of 306 by 198. The ID 123456 does not fit in 16 bits and must come back whole.
  ASSERT_TRUE(panel.Create(nullptr, "GRF", WS_CHILD | WS_VISIBLE | WS_BORDER, RECT{288, 20, 596, 220},
                           &dialog, 123456));
  EXPECT_TRUE(panel.sawCreate);
  EXPECT_EQ(panel.clientAtCreate.right, 306);  // a one-pixel border on each side
  EXPECT_EQ(panel.clientAtCreate.bottom, 198);
  EXPECT_EQ(panel.GetDlgCtrlID(), 123456);
  char name[16];
  GetClassName(panel, name, sizeof name);
  WNDCLASS cls;
  ASSERT_TRUE(GetClassInfo(nullptr, name, &cls));
  // With no background brush in the class, default erasing paints nothing behind the panel.
  EXPECT_EQ(cls.hbrBackground, nullptr);
  Panel refused(true);
  // The refusal in WM_CREATE must show up twice: Create reports failure and the object holds no
  // handle.
  EXPECT_FALSE(refused.Create(nullptr, "x", WS_CHILD, RECT{0, 0, 10, 10}, &dialog, 5));
  EXPECT_EQ(refused.m_hWnd, nullptr);
}

// A handler that fails, as one that runs out of memory would.
class Thrower : public CWnd {
 protected:
  LRESULT WindowProc(UINT message, WPARAM wParam, LPARAM lParam) override {
    // Throws either on request through WM_APP + 7 or during creation, when failCreate was set
    // before Create.
    if (message == WM_APP + 7 || (message == WM_CREATE && failCreate)) throw std::bad_alloc();
    return CWnd::WindowProc(message, wParam, lParam);
  }

 public:
  bool failCreate = false;
};

TEST(CWndCreate, AnExceptionOfAHandlerNeverCrossesTheMessageLoop) {
  TestPropDialog dialog;
  ASSERT_TRUE(dialog.Create());
  Thrower panel;
  ASSERT_TRUE(panel.Create(nullptr, "p", WS_CHILD, RECT{0, 0, 10, 10}, &dialog, 7));
  // The exception is tried on three routes: a sent message, which yields 0, a posted one run by
  // the pump, and WM_CREATE, where it makes Create fail.
  EXPECT_EQ(SendMessage(panel.m_hWnd, WM_APP + 7, 0, 0), 0);
  PostMessage(panel.m_hWnd, WM_APP + 7, 0, 0);
  PumpMessages();
  Thrower refused;
  refused.failCreate = true;
  EXPECT_FALSE(refused.Create(nullptr, "q", WS_CHILD, RECT{0, 0, 10, 10}, &dialog, 8));
}

TEST(CWndCreate, UnsubclassRestoresTheOriginalProcedure) {
  const TestDialog dialog(100);
  // Read before subclassing, so the last comparison can prove that exactly this procedure is back
  // in place.
  const auto original = GetWindowLongPtr(dialog.item(10), GWLP_WNDPROC);
  CommitField field;
  ASSERT_TRUE(field.SubclassWindow(dialog.item(10)));
  EXPECT_NE(GetWindowLongPtr(dialog.item(10), GWLP_WNDPROC), original);
  EXPECT_FALSE(CEdit().SubclassWindow(dialog.item(10)));  // one object per window
  // Hands back the window, which lives on as an ordinary edit of the dialog; the object may then
  // be destroyed without affecting it.
  EXPECT_EQ(field.UnsubclassWindow(), dialog.item(10));
  EXPECT_EQ(GetWindowLongPtr(dialog.item(10), GWLP_WNDPROC), original);
  EXPECT_EQ(field.m_hWnd, nullptr);
}

TEST(CWinAppObject, TheLatestApplicationIsCurrent) {
  EXPECT_EQ(AfxGetApp(), nullptr);
  {
    CWinApp app("module");
    EXPECT_EQ(AfxGetApp(), &app);
    EXPECT_TRUE(app.InitInstance());
  }
  // The application object takes itself off again when it is destroyed, so no pointer to it stays
  // behind.
  EXPECT_EQ(AfxGetApp(), nullptr);
}

}  // namespace
