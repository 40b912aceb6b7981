// The drop-down list: insertion order, item data, selection and the user's choice.
#include <gtest/gtest.h>

#include "WindowTestSupport.h"

namespace {

// The tests drive two drop-down lists of dialog 100 with CB_ messages, 11 keeping insertion order
// and 12 sorting, and then check what a user's choice adds to that. The fixture shows its dialog
// before each test, and Send, Add and Item wrap the messages. One test builds a second dialog with
// a recording procedure, because the fixture's own has none to note what the parent is told.
struct Lists : ::testing::Test {
  void SetUp() override { ShowWindow(dialog.window, SW_SHOW); }
  LRESULT Send(HWND list, UINT message, WPARAM w = 0, LPARAM l = 0) {
    return SendMessage(list, message, w, l);
  }
  LRESULT Add(HWND list, const char* text) {
    return Send(list, CB_ADDSTRING, 0, reinterpret_cast<LPARAM>(text));
  }
  std::string Item(HWND list, int index) {
    // CB_GETLBTEXT is given no buffer size, so entries must stay under 64 characters. The zeroed
    // buffer reads as an empty string if nothing is written to it.
    char text[64] = {};
    Send(list, CB_GETLBTEXT, static_cast<WPARAM>(index), reinterpret_cast<LPARAM>(text));
    return text;
  }
  TestDialog dialog{100};
  // Members are initialised in declaration order, so `dialog` must stay above the handles taken
  // from it.
  HWND unsorted = dialog.item(11);
  HWND sorted = dialog.item(12);
};

TEST_F(Lists, UnsortedKeepsOrderSortedInsertsAlphabeticallyIgnoringCase) {
  for (const char* name : {"LowPass", "bandPass", "HighPass", "BandStop"}) Add(unsorted, name);
  // CB_ADDSTRING returns the index where the entry landed. "bandPass" goes before "LowPass" at 0,
  // "HighPass" between them at 1, and "BandStop" right after "bandPass" at 1, since "bandp" sorts
  // before "bands" once case is ignored.
  EXPECT_EQ(Add(sorted, "LowPass"), 0);
  EXPECT_EQ(Add(sorted, "bandPass"), 0);
  EXPECT_EQ(Add(sorted, "HighPass"), 1);
  EXPECT_EQ(Add(sorted, "BandStop"), 1);
  EXPECT_EQ(Send(sorted, CB_GETCOUNT), 4);
  const std::vector<std::string> sortedOrder{Item(sorted, 0), Item(sorted, 1), Item(sorted, 2),
                                             Item(sorted, 3)};
  EXPECT_EQ(sortedOrder, (std::vector<std::string>{"bandPass", "BandStop", "HighPass", "LowPass"}));
  EXPECT_EQ(Item(unsorted, 1), "bandPass");
  // The length leaves out the terminating null: "LowPass" is 7.
  EXPECT_EQ(Send(sorted, CB_GETLBTEXTLEN, 3), 7);
  EXPECT_EQ(Send(sorted, CB_GETLBTEXT, 9, 0), CB_ERR);
}

TEST_F(Lists, ItemDataAndSelection) {
  for (const char* name : {"Butterworth", "Chebyshev I", "Chebyshev II", "Elliptic"}) Add(unsorted, name);
  // The data is 12 plus the index, so entry 3 holds 15.
  for (int i = 0; i < 4; ++i)
    EXPECT_EQ(Send(unsorted, CB_SETITEMDATA, static_cast<WPARAM>(i), 12 + i), CB_OKAY);
  EXPECT_EQ(Send(unsorted, CB_GETITEMDATA, 3), 15);
  EXPECT_EQ(Send(unsorted, CB_GETITEMDATA, 4), CB_ERR);
  // Adding entries selects none of them.
  EXPECT_EQ(Send(unsorted, CB_GETCURSEL), CB_ERR);
  EXPECT_EQ(Send(unsorted, CB_SETCURSEL, 2), 2);
  EXPECT_EQ(TextOf(unsorted), "Chebyshev II");  // a drop-down list shows its selected entry
  // An index past the end fails and also clears the selection: entry 2 was selected before, and
  // the next read gives CB_ERR.
  EXPECT_EQ(Send(unsorted, CB_SETCURSEL, 7), CB_ERR);
  EXPECT_EQ(Send(unsorted, CB_GETCURSEL), CB_ERR);
  Send(unsorted, CB_RESETCONTENT);
  EXPECT_EQ(Send(unsorted, CB_GETCOUNT), 0);
}

TEST_F(Lists, UserChoiceSelectsAndNotifiesTheParentProgrammaticDoesNot) {
  // Being static, the list can be used by a lambda without captures. It also outlives the test,
  // hence the clear.
  static std::vector<std::pair<int, int>> notes;
  notes.clear();
  const TestDialog recording(100, [](HWND, UINT message, WPARAM w, LPARAM) -> INT_PTR {
    if (message == WM_COMMAND) notes.emplace_back(LOWORD(w), HIWORD(w));
    return message == WM_INITDIALOG ? TRUE : FALSE;
  });
  ShowWindow(recording.window, SW_SHOW);
  const HWND list = recording.item(11);
  for (const char* name : {"A", "B", "C"}) Add(list, name);
  SendMessage(list, CB_SETCURSEL, 0, 0);
  EXPECT_TRUE(notes.empty());
  ASSERT_TRUE(SimulateSelectItem(list, 2));
  EXPECT_EQ(SendMessage(list, CB_GETCURSEL, 0, 0), 2);
  EXPECT_EQ(SendMessage(list, CB_GETDROPPEDSTATE, 0, 0), FALSE);
  EXPECT_EQ(GetFocus(), list);
  // A single choice gives three notes in this order: the list opens, the selection changes, the
  // list closes.
  EXPECT_EQ(notes,
            (std::vector<std::pair<int, int>>{{11, CBN_DROPDOWN}, {11, CBN_SELCHANGE}, {11, CBN_CLOSEUP}}));
}

TEST_F(Lists, ClickOpensAndAClickElsewhereOnlyCloses) {
  Add(unsorted, "A");
  ASSERT_TRUE(SimulateClickControl(unsorted));
  EXPECT_EQ(Send(unsorted, CB_GETDROPPEDSTATE), TRUE);
  const RECT list = GetComboListRect(unsorted);
  // The list starts right below the field, whose top is at 26 in the dialog's client area.
  EXPECT_EQ(list.top, 26 + DialogUnits::kComboFieldHeight);
  SimulateClickControl(dialog.item(14));  // the check box: eaten by the open list
  EXPECT_EQ(Send(unsorted, CB_GETDROPPEDSTATE), FALSE);
  EXPECT_EQ(SendMessage(dialog.item(14), BM_GETCHECK, 0, 0), BST_UNCHECKED);
  EXPECT_EQ(Send(unsorted, CB_GETCURSEL), CB_ERR);
}

TEST_F(Lists, DisabledListIgnoresTheUser) {
  Add(unsorted, "A");
  EnableWindow(unsorted, FALSE);
  EXPECT_FALSE(SimulateSelectItem(unsorted, 0));
  EXPECT_EQ(Send(unsorted, CB_GETCURSEL), CB_ERR);
}

}  // namespace
