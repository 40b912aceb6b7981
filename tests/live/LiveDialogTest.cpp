// The effect's dialog as a live X window, driven by real X input: the same
// messages reach the same handlers as in the off-screen tests, and the
// server shows the same pixels as the off-screen picture.
#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>
#include <future>
#include <memory>

#include "ScratchFolder.h"
#include "core/FakeHost.h"
#include "platform/Display.h"
#include "platform/Platform.h"
#include "platform/Render.h"
#include "ui/ControlIds.h"
// Last: Xlib's macros (Status, None) would rename the names above.
#include "XServer.h"

namespace {

std::unique_ptr<XvfbServer>& Server() {
  static std::unique_ptr<XvfbServer> server;
  return server;
}

std::string TextOf(HWND window) {
  char text[256] = {};
  GetWindowText(window, text, sizeof text);
  return text;
}

class LiveDialog : public ::testing::Test {
 protected:
  static void SetUpTestSuite() { Server() = std::make_unique<XvfbServer>(); }
  static void TearDownTestSuite() { Server().reset(); }

  void SetUp() override {
    ASSERT_FALSE(Server()->Name().empty()) << "Xvfb did not start (package xvfb)";
    ASSERT_TRUE(ConnectDisplay(Server()->Name().c_str())) << DisplayError();
    user = std::make_unique<XUser>(Server()->Name());
    ASSERT_TRUE(user->Ready()) << "no XTest extension on " << Server()->Name();
    effect = host.Load();
    dialog = reinterpret_cast<HWND>(effect->GetWindowHandle());
    ShowWindow(dialog, SW_SHOW);
    ASSERT_TRUE(Eventually(Pump, [&] { return user->GeometryOf(GetNativeWindow(dialog)).viewable; }));
  }
  void TearDown() override {
    effect.reset();
    DisconnectDisplay();
  }

  static void Pump() { ProcessDisplayEvents(); }
  Window Native() const { return GetNativeWindow(dialog); }

  // A control's centre in the dialog's client area, which is the X window.
  POINT CentreOf(int id) const {
    RECT r{};
    GetWindowRect(GetDlgItem(dialog, id), &r);
    POINT p{(r.left + r.right) / 2, (r.top + r.bottom) / 2};
    ScreenToClient(dialog, &p);
    return p;
  }
  void ClickControl(int id) {
    const POINT p = CentreOf(id);
    user->Click(Native(), p.x, p.y);
  }
  int OuterWidth() const {
    RECT r{};
    GetWindowRect(dialog, &r);
    return r.right - r.left;
  }
  // Types over a number field's text and commits it with Return.
  void TypeInto(int id, const std::string& text) {
    ClickControl(id);
    ASSERT_TRUE(Eventually(Pump, [&] { return GetFocus() == GetDlgItem(dialog, id); }));
    user->Key(XK_a, XK_Control_L);
    user->Type(text);
    user->Key(XK_Return);
  }
  void ExpandView() {
    ClickControl(IDC_VIEW);
    ASSERT_TRUE(Eventually(Pump, [&] { return user->GeometryOf(Native()).width == 614; }));
  }
  // How many client pixels the server shows differently from the
  // off-screen picture; `live` receives what it shows.
  int PixelsDifferingFromOffScreen(HWND window, std::vector<uint32_t>& live, int& width, int& height) {
    Pump();
    XSync(user->Handle(), False);
    live = user->Screenshot(GetNativeWindow(window), &width, &height);
    const HDC rendered = RenderWindowToDc(window);
    const POINT origin = RenderClientOrigin(window);
    int different = 0;
    for (int y = 0; y < height; ++y)
      for (int x = 0; x < width; ++x) {
        const COLORREF c = GetPixel(rendered, origin.x + x, origin.y + y);
        const uint32_t offScreen =
            (uint32_t{GetRValue(c)} << 16) | (uint32_t{GetGValue(c)} << 8) | GetBValue(c);
        different +=
            live[static_cast<size_t>(y) * static_cast<size_t>(width) + static_cast<size_t>(x)] != offScreen;
      }
    DeleteDC(rendered);
    return different;
  }
  // The server draws what the connection sent in its own time: waits until
  // it shows the off-screen picture, pixel for pixel, and returns it.
  std::vector<uint32_t> ShownPicture(int& width, int& height, HWND window = nullptr) {
    if (window == nullptr) window = dialog;
    std::vector<uint32_t> live;
    EXPECT_TRUE(
        Eventually(Pump, [&] { return PixelsDifferingFromOffScreen(window, live, width, height) == 0; }))
        << PixelsDifferingFromOffScreen(window, live, width, height)
        << " pixels differ from the off-screen picture";
    return live;
  }

  FakeHost host;
  FakeHost::Effect effect;
  HWND dialog = nullptr;
  std::unique_ptr<XUser> user;
};

TEST_F(LiveDialog, ShowsTheClientAreaAsAWindowWithTheDialogsTitleAndCloseBox) {
  const XUser::Geometry g = user->GeometryOf(Native());
  RECT client{};
  GetClientRect(dialog, &client);
  EXPECT_EQ(g.width, client.right);
  EXPECT_EQ(g.height, client.bottom);
  char* name = nullptr;
  ASSERT_NE(XFetchName(user->Handle(), Native(), &name), 0);
  EXPECT_STREQ(name, "Finestra di dialogo");
  XFree(name);
  Atom* protocols = nullptr;
  int count = 0;
  ASSERT_NE(XGetWMProtocols(user->Handle(), Native(), &protocols, &count), 0);
  ASSERT_EQ(count, 1);
  EXPECT_EQ(protocols[0], XInternAtom(user->Handle(), "WM_DELETE_WINDOW", False));
  XFree(protocols);
}

TEST_F(LiveDialog, ClickOnViewWidensTheWindowTo620AndBackAgain) {
  ExpandView();
  EXPECT_EQ(OuterWidth(), 620);
  EXPECT_EQ(user->GeometryOf(Native()).width, 614);  // the desktop draws the 3-pixel frame
  ClickControl(IDC_VIEW);
  ASSERT_TRUE(Eventually(Pump, [&] { return user->GeometryOf(Native()).width == 284; }));
  EXPECT_EQ(OuterWidth(), 290);
}

TEST_F(LiveDialog, TypedF1CommittedWithReturnRedesignsAndMovesTheCurve) {
  ExpandView();
  int width = 0, height = 0;
  const auto before = ShownPicture(width, height);
  TypeInto(IDC_F1, "1500");
  ASSERT_TRUE(Eventually(Pump, [&] { return effect->spec.f1 == 1500.0; }));
  EXPECT_EQ(TextOf(GetDlgItem(dialog, IDC_F1)), "1500");
  const auto after = ShownPicture(width, height);
  ASSERT_EQ(before.size(), after.size());
  // The plot's pixels changed.
  RECT plot{};
  GetWindowRect(GetDlgItem(dialog, 123456), &plot);
  POINT corner{plot.left, plot.top};
  ScreenToClient(dialog, &corner);
  int changedInPlot = 0;
  for (int y = corner.y; y < corner.y + (plot.bottom - plot.top); ++y)
    for (int x = corner.x; x < corner.x + (plot.right - plot.left); ++x) {
      const size_t i = static_cast<size_t>(y) * static_cast<size_t>(width) + static_cast<size_t>(x);
      changedInPlot += before[i] != after[i] ? 1 : 0;
    }
  EXPECT_GT(changedInPlot, 50);
}

TEST_F(LiveDialog, WheelOverAstopStepsItWithoutTakingTheFocus) {
  const POINT astop = CentreOf(IDC_ASTOP);
  user->MoveTo(Native(), astop.x, astop.y);
  user->Button(Button4);
  ASSERT_TRUE(Eventually(Pump, [&] { return TextOf(GetDlgItem(dialog, IDC_ASTOP)) == "81.0"; }));
  EXPECT_EQ(effect->spec.astop, 81.0);
  user->Button(Button5);
  user->Button(Button5);
  ASSERT_TRUE(Eventually(Pump, [&] { return TextOf(GetDlgItem(dialog, IDC_ASTOP)) == "79.0"; }));
  EXPECT_EQ(effect->spec.astop, 79.0);
  EXPECT_NE(GetFocus(), GetDlgItem(dialog, IDC_ASTOP));
}

TEST_F(LiveDialog, TabMovesTheFocusAndFocusLossCommitsTheField) {
  ClickControl(IDC_F2);
  ASSERT_TRUE(Eventually(Pump, [&] { return GetFocus() == GetDlgItem(dialog, IDC_F2); }));
  user->Key(XK_a, XK_Control_L);
  user->Type("3000");
  user->Key(XK_Tab);
  ASSERT_TRUE(Eventually(Pump, [&] { return effect->spec.f2 == 3000.0; }));
  EXPECT_NE(GetFocus(), GetDlgItem(dialog, IDC_F2));
}

TEST_F(LiveDialog, AClickPlacesTheCaretAndADragSelects) {
  const HWND f1 = GetDlgItem(dialog, IDC_F1);
  RECT r{};
  GetWindowRect(f1, &r);
  POINT left{r.left + 3, (r.top + r.bottom) / 2}, right{r.right - 3, (r.top + r.bottom) / 2};
  ScreenToClient(dialog, &left);
  ScreenToClient(dialog, &right);
  user->Click(Native(), left.x, left.y);
  ASSERT_TRUE(Eventually(Pump, [&] { return GetFocus() == f1; }));
  user->Type("9");
  ASSERT_TRUE(Eventually(Pump, [&] { return TextOf(f1) == "91000.0"; })) << TextOf(f1);
  user->Drag(Native(), left.x, left.y, right.x, right.y);
  user->Type("7");
  ASSERT_TRUE(Eventually(Pump, [&] { return TextOf(f1) == "7"; })) << TextOf(f1);
  // A double click selects it all.
  user->MoveTo(Native(), right.x - 20, right.y);
  user->Button(1);
  user->Button(1);
  user->Type("55");
  ASSERT_TRUE(Eventually(Pump, [&] { return TextOf(f1) == "55"; })) << TextOf(f1);
}

TEST_F(LiveDialog, QuickClicksOnViewAreEachAClick) {
  // Three quick clicks widen, narrow and widen again: none is swallowed as
  // the second half of a double click.
  const POINT view = CentreOf(IDC_VIEW);
  user->MoveTo(Native(), view.x, view.y);
  user->Button(1);
  user->Button(1);
  user->Button(1);
  ASSERT_TRUE(Eventually(Pump, [&] { return user->GeometryOf(Native()).width == 614; }));
  for (int i = 0; i < 50; ++i) Pump();
  EXPECT_EQ(OuterWidth(), 620);
}

TEST_F(LiveDialog, ShiftTabMovesTheFocusBack) {
  ClickControl(IDC_F2);
  ASSERT_TRUE(Eventually(Pump, [&] { return GetFocus() == GetDlgItem(dialog, IDC_F2); }));
  user->Key(XK_Tab, XK_Shift_L);
  ASSERT_TRUE(Eventually(Pump, [&] { return GetFocus() == GetDlgItem(dialog, IDC_F1); }));
  user->Key(XK_Tab);
  ASSERT_TRUE(Eventually(Pump, [&] { return GetFocus() == GetDlgItem(dialog, IDC_F2); }));
}

TEST_F(LiveDialog, CloseBoxHidesTheDialogAndUnmapsItsWindow) {
  user->CloseBox(Native());
  ASSERT_TRUE(Eventually(Pump, [&] { return IsWindowVisible(dialog) == FALSE; }));
  ASSERT_TRUE(Eventually(Pump, [&] { return !user->GeometryOf(Native()).viewable; }));
  ShowWindow(dialog, SW_SHOW);
  ASSERT_TRUE(Eventually(Pump, [&] { return user->GeometryOf(Native()).viewable; }));
  EXPECT_EQ(TextOf(GetDlgItem(dialog, IDC_F1)), "1000.0");
}

TEST_F(LiveDialog, ChooserOpensAsASecondTopLevelWindowTransientForTheDialog) {
  // As a host does: the effect's other windows are dialogs of its editor.
  const HWND chooser = effect->chooser.GetSafeHwnd();
  ASSERT_TRUE(SetNativeTransientFor(chooser, Native()));
  ClickControl(IDC_SHAPE);
  ASSERT_TRUE(Eventually(Pump, [&] { return user->GeometryOf(GetNativeWindow(chooser)).viewable; }));
  Window owner = 0;
  ASSERT_NE(XGetTransientForHint(user->Handle(), GetNativeWindow(chooser), &owner), 0);
  EXPECT_EQ(owner, Native());
  // Its own input: "Elliptic" checks itself and the picture changes.
  int width = 0, height = 0;
  const auto before = ShownPicture(width, height, chooser);
  RECT r{};
  const HWND elliptic = GetDlgItem(chooser, IDC_ELLIPTIC);
  GetWindowRect(elliptic, &r);
  POINT p{r.left + 6, (r.top + r.bottom) / 2};
  ScreenToClient(chooser, &p);
  user->Click(GetNativeWindow(chooser), p.x, p.y);
  ASSERT_TRUE(Eventually(Pump, [&] { return SendMessage(elliptic, BM_GETCHECK, 0, 0) == BST_CHECKED; }));
  EXPECT_NE(ShownPicture(width, height, chooser), before);
  EXPECT_EQ(effect->spec.family, 12);  // the chooser only explains
}

// A user at another keyboard: waits for the window titled `title` (a modal
// dialog, while the test's thread runs its loop) and acts on it.
std::future<bool> AnswerWindow(const std::string& display, std::string title,
                               std::function<void(XUser&, Window)> act) {
  return std::async(std::launch::async, [display, title = std::move(title), act = std::move(act)] {
    XUser user(display);
    Window window = 0;
    if (!Eventually([] {}, [&] { return (window = user.WindowTitled(title.c_str())) != 0; })) return false;
    act(user, window);
    return true;
  });
}

// The path is typed key by key, each character with the modifiers the
// keyboard map gives its level: capitals, digits, a space and "+@~_-" arrive
// as they are (so does the scratch folder's own name, with its capitals).
TEST_F(LiveDialog, PathRunsTheSaveAsDialogAndTheConfirmedPathIsUsed) {
  const ScratchFolder dir("Virelance Save");
  const std::string path = (dir / "My Coeffs 42+@~_-Z.txt").string();
  auto answer = AnswerWindow(Server()->Name(), "Set the Saving path..", [&](XUser& other, Window saveAs) {
    other.MoveTo(saveAs, 100, 40);
    other.Key(XK_a, XK_Control_L);
    other.Type(path);
    other.Key(XK_Return);
  });
  ClickControl(IDC_PATH);
  ASSERT_TRUE(Eventually(Pump, [&] { return effect->coeffPath == path; })) << effect->coeffPath;
  EXPECT_TRUE(answer.get());
  EXPECT_TRUE(IsWindowEnabled(dialog));
  // "save coeffs" now writes there.
  ClickControl(IDC_SAVECOEFFS);
  ASSERT_TRUE(Eventually(Pump, [&] { return std::filesystem::exists(path); }));
}

TEST_F(LiveDialog, SaveAsCancelledWithEscapeKeepsThePath) {
  const std::string before = effect->coeffPath;
  auto answer = AnswerWindow(Server()->Name(), "Set the Saving path..", [](XUser& other, Window saveAs) {
    other.MoveTo(saveAs, 100, 40);
    other.Key(XK_Escape);
  });
  ClickControl(IDC_PATH);
  // The click runs the modal dialog inside the loop until the answer ends it.
  ASSERT_TRUE(Eventually(
      Pump, [&] { return answer.wait_for(std::chrono::seconds(0)) == std::future_status::ready; }));
  EXPECT_TRUE(answer.get());
  ASSERT_TRUE(Eventually(Pump, [&] { return IsWindowEnabled(dialog) != FALSE; }));
  EXPECT_EQ(effect->coeffPath, before);
}

TEST_F(LiveDialog, MessageBoxIsAWindowOfItsOwnThatAnswersItsButton) {
  auto answer = AnswerWindow(Server()->Name(), "Configuration Error", [](XUser& other, Window box) {
    other.MoveTo(box, 20, 20);
    other.Key(XK_Return);  // the default button
  });
  EXPECT_EQ(MessageBox(dialog, "Error loading configuration!", "Configuration Error", MB_OK), IDOK);
  EXPECT_TRUE(answer.get());
  auto no = AnswerWindow(Server()->Name(), "Replace?", [](XUser& other, Window box) {
    other.MoveTo(box, 20, 20);
    other.Key(XK_Escape);
  });
  EXPECT_EQ(MessageBox(dialog, "Replace the file?", "Replace?", MB_YESNO), IDNO);
  EXPECT_TRUE(no.get());
  EXPECT_TRUE(IsWindowEnabled(dialog));
}

// The picture the server shows is the off-screen picture: every pixel of
// the client area, with the plot drawn.
TEST_F(LiveDialog, ServerScreenshotHasTheOffScreenPixels) {
  ExpandView();
  TypeInto(IDC_F1, "1500");
  ASSERT_TRUE(Eventually(Pump, [&] { return effect->spec.f1 == 1500.0; }));
  int width = 0, height = 0;
  const std::vector<uint32_t> live = ShownPicture(width, height);
  ASSERT_EQ(live.size(), static_cast<size_t>(width) * static_cast<size_t>(height));
  // Facts both pictures share: the dialog's face, the plot's grey panel,
  // the white curve in the plot's first columns (the pass band).
  RECT plot{};
  GetWindowRect(GetDlgItem(dialog, 123456), &plot);
  POINT corner{plot.left + 1, plot.top + 1};
  ScreenToClient(dialog, &corner);
  const auto at = [&](int x, int y) {
    return live[static_cast<size_t>(y) * static_cast<size_t>(width) + static_cast<size_t>(x)];
  };
  EXPECT_EQ(at(2, height - 2), 0xC0C0C0u);
  EXPECT_EQ(at(corner.x + 200, corner.y + 100), 0x828282u);
  int white = 0;
  for (int y = corner.y; y < corner.y + 198; ++y) white += at(corner.x + 40, y) == 0xFFFFFFu;
  EXPECT_GE(white, 1);
}

}  // namespace
