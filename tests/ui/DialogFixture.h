#pragma once
// A property dialog created as the effect creates it (hidden, no parent,
// from the module's resources), shown as the host shows it, with a recording
// owner and the family chooser.
#include <gtest/gtest.h>

#include <string>

#include "FakeOwner.h"
#include "platform/Afx.h"
#include "platform/Controls.h"
#include "platform/Input.h"
#include "platform/Window.h"
#include "ui/FiltShape.h"
#include "ui/PropDialog.h"

class DialogTest : public testing::Test {
 protected:
  void SetUp() override {
    owner.spec.fs = 48000.0;
    dialog.owner = &owner;
    dialog.chooser = &chooser;
    ASSERT_TRUE(dialog.Create());
    ASSERT_TRUE(chooser.Create());
    initHostCalls = owner.hostCalls;
    initDesigns = owner.designs.size();
    dialog.ShowWindow(SW_SHOW);
    PumpMessages();
    owner.ClearRecords();
  }
  void TearDown() override {
    chooser.DestroyWindow();
    dialog.DestroyWindow();
    PumpMessages();
  }

 public:
  static std::string Text(const CWnd& window) {
    std::string text;
    window.GetWindowText(text);
    return text;
  }
  static bool Enabled(const CWnd& window) { return window.IsWindowEnabled() != FALSE; }
  static bool Checked(const CButton& box) { return box.GetCheck() == BST_CHECKED; }

 protected:
  // Types over a field's text and commits it by moving the focus on, as a
  // user tabbing out of the field does.
  void Type(CWnd& field, const char* text) {
    ASSERT_TRUE(SimulateFocus(field));
    ASSERT_TRUE(SimulateTyping(text));
    ASSERT_TRUE(SimulateFocus(dialog.familyList));
  }
  void Click(CWnd& control) { ASSERT_TRUE(SimulateClickControl(control)); }
  void Select(CComboBox& list, int index) { ASSERT_TRUE(SimulateSelectItem(list, index)); }
  int OuterWidth() const {
    RECT r{};
    dialog.GetWindowRect(&r);
    return r.right - r.left;
  }
  int OuterHeight() const {
    RECT r{};
    dialog.GetWindowRect(&r);
    return r.bottom - r.top;
  }

  FakeOwner owner;
  FiltShape chooser;
  PropDialog dialog;
  std::vector<HostCall> initHostCalls;
  size_t initDesigns = 0;
};
