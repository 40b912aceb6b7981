// A number field driven as a user drives it: focus, typing, Return, wheel.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "platform/Afx.h"
#include "platform/Controls.h"
#include "platform/Input.h"
#include "platform/Window.h"
#include "ui/CEditExt.h"
#include "ui/ControlIds.h"

namespace {

constexpr UINT kFieldId = 77;
constexpr UINT kOtherId = 78;

// A top-level window that keeps the notifications its fields post.
class RecordingParent : public CWnd {
 public:
  std::vector<WPARAM> notifications;

 protected:
  LRESULT WindowProc(UINT message, WPARAM wParam, LPARAM lParam) override {
    if (message == WM_EDITEXT_CHANGED) {
      EXPECT_EQ(lParam, 0);
      notifications.push_back(wParam);
    }
    return CWnd::WindowProc(message, wParam, lParam);
  }
};

class FieldTest : public testing::Test {
 protected:
  void SetUp() override {
    ASSERT_TRUE(
        parent.CreateEx(0, nullptr, "fields", WS_POPUP | WS_VISIBLE, RECT{0, 0, 300, 100}, nullptr, 0));
    const DWORD style = WS_CHILD | WS_VISIBLE | WS_BORDER | WS_TABSTOP | ES_AUTOHSCROLL;
    ASSERT_TRUE(field.Create("EDIT", "", style, RECT{10, 10, 110, 30}, &parent, kFieldId));
    ASSERT_TRUE(other.Create("EDIT", "", style, RECT{10, 40, 110, 60}, &parent, kOtherId));
    PumpMessages();
  }
  void TearDown() override {
    parent.DestroyWindow();
    PumpMessages();
  }

  // Types `text` over the field's text and moves the focus away.
  std::string Commit(const char* text) {
    EXPECT_TRUE(SimulateFocus(field));
    EXPECT_TRUE(SimulateTyping(text));
    EXPECT_TRUE(SimulateFocus(other));
    return Shown();
  }
  std::string Shown() const {
    std::string text;
    field.GetWindowText(text);
    return text;
  }

  RecordingParent parent;
  CEditExt field;
  CEdit other;
};

TEST_F(FieldTest, StartsWithTheLargestLimitsAndTheFieldTextLimit) {
  EXPECT_EQ(field.UpperLimit(), 1.7976931348623157e308);
  EXPECT_EQ(field.LowerLimit(), -1.7976931348623157e308);
  EXPECT_STREQ(field.CommittedText(), "");
  // A field that creates its own window limits typing to 2048 characters.
  EXPECT_EQ(field.SendMessage(EM_GETLIMITTEXT, 0, 0), 2048);
}

struct CommitCase {
  const char* typed;
  double lower;
  const char* committed;
};

TEST_F(FieldTest, FocusLossCommitsClampsAndReformatsTheTypedText) {
  const CommitCase cases[] = {
      {"12.50", -1e308, "12.50"}, {"12.", -1e308, "12"},    {".5", -1e308, "0.5"},
      {"7", -1e308, "7"},         {"0.25", -1e308, "0.25"}, {"1.5e3", -1e308, "1500.000"},
      {"1e3", -1e308, "1000"},    {"-3", 0.0, "0"},         {"-2.5", 0.0, "0.0"},
      {"abc", 0.0, "0"},          {"12abc", 0.0, "12"},
  };
  size_t expectedNotifications = 0;  // every typed text differs from the one before
  for (const CommitCase& c : cases) {
    field.SetLowerLimit(c.lower);
    EXPECT_EQ(Commit(c.typed), c.committed) << "typed \"" << c.typed << "\"";
    EXPECT_STREQ(field.CommittedText(), c.committed);
    ASSERT_EQ(parent.notifications.size(), ++expectedNotifications) << "typed \"" << c.typed << "\"";
    EXPECT_EQ(parent.notifications.back(), kFieldId);
  }
}

TEST_F(FieldTest, FocusLossWithoutTypingChangesNothingAndPostsNothing) {
  field.SetCommittedText("1000.0");
  EXPECT_EQ(Shown(), "1000.0");
  ASSERT_TRUE(SimulateFocus(field));
  ASSERT_TRUE(SimulateFocus(other));
  EXPECT_TRUE(parent.notifications.empty());
  // SetCommittedText itself shows the text unchanged and notifies nobody.
  field.SetCommittedText("-5abc");
  EXPECT_EQ(Shown(), "-5abc");
  PumpMessages();
  EXPECT_TRUE(parent.notifications.empty());
}

TEST_F(FieldTest, ReturnCommitsOnceAndItsCarriageReturnIsDropped) {
  ASSERT_TRUE(SimulateFocus(field));
  ASSERT_TRUE(SimulateTyping("2.50abc"));
  ASSERT_TRUE(SimulateKey(VK_RETURN, '\r'));
  EXPECT_EQ(Shown(), "2.50000");  // everything after the point counts
  ASSERT_EQ(parent.notifications.size(), 1u);
  ASSERT_TRUE(SimulateKey(VK_RETURN, '\r'));  // nothing new to commit
  ASSERT_TRUE(SimulateFocus(other));
  EXPECT_EQ(Shown(), "2.50000");
  EXPECT_EQ(parent.notifications.size(), 1u);
}

struct WheelCase {
  const char* shown;
  int delta;
  double lower;
  const char* stepped;
};

TEST_F(FieldTest, WheelStepsFromTheShownTextAndAlwaysNotifies) {
  const WheelCase cases[] = {
      {"1000.0", 120, -1e308, "1012.0"}, {"1.0", -120, -1e308, "0.9"}, {"0.0", 120, -1e308, "0.1"},
      {"80", 120, -1e308, "81"},         {"80", 60, -1e308, "80"},     {"0.1", -120, 0.0, "0.0"},
      {"2.50", 120, -1e308, "2.53"},     {"80", -240, -1e308, "78"},
  };
  ASSERT_TRUE(SimulateFocus(field));
  size_t step = 0;
  for (const WheelCase& c : cases) {
    field.SetLowerLimit(c.lower);
    field.SetCommittedText(c.shown);
    ASSERT_TRUE(SimulateWheel(field, c.delta));
    EXPECT_EQ(Shown(), c.stepped) << "\"" << c.shown << "\" delta " << c.delta;
    EXPECT_STREQ(field.CommittedText(), c.stepped);
    ASSERT_EQ(parent.notifications.size(), ++step);
  }
  // The stepped text is committed: leaving the field posts nothing more.
  ASSERT_TRUE(SimulateFocus(other));
  EXPECT_EQ(parent.notifications.size(), step);
}

TEST_F(FieldTest, TenNotchesKeepTheShownDecimals) {
  field.SetCommittedText("1000.0");
  ASSERT_TRUE(SimulateFocus(field));
  for (int notch = 0; notch < 10; ++notch) ASSERT_TRUE(SimulateWheel(field, 120));
  // Each notch adds 1.2 % of the value shown before it, rounded to one decimal.
  EXPECT_EQ(Shown(), "1126.6");
  EXPECT_EQ(parent.notifications.size(), 10u);
}

TEST_F(FieldTest, AVeryLongTypedDecimalTextIsCutToTheFieldCapacity) {
  // 2047 characters: 2041 decimal places of a 301-digit number do not fit.
  std::string typed = "1e300.";
  typed.append(2047 - typed.size(), '0');
  EXPECT_EQ(Commit(typed.c_str()).size(), 2047u);
  EXPECT_EQ(std::string(field.CommittedText()).size(), 2047u);
  EXPECT_EQ(parent.notifications.size(), 1u);
}

}  // namespace
