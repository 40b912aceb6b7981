// The message box and the Save As dialog through their hooks.
#include <gtest/gtest.h>

#include <cstring>

#include "WindowTestSupport.h"

namespace {

// The tests answer MessageBox and GetSaveFileName through replaceable hooks, so no user is needed,
// and check both the answer and what the hook or the recorded request saw. An empty hook brings
// back the default: the message box writes to standard error and answers OK, the file dialog
// cancels. A hook stays installed after the test that set it, so the tests either start by
// emptying it or do so at their end.
TEST(MessageBoxHook, HeadlessDefaultWritesToStandardErrorAndAnswersOk) {
  SetMessageBoxHook({});
  ::testing::internal::CaptureStderr();
  const int answer = MessageBox(nullptr, "Error loading configuration!", "Configuration Error", MB_OK);
  EXPECT_EQ(::testing::internal::GetCapturedStderr(), "Configuration Error: Error loading configuration!\n");
  EXPECT_EQ(answer, IDOK);
  EXPECT_EQ(LastMessageBoxCaption(), "Configuration Error");
}

TEST(MessageBoxHook, HookSeesEverythingAndAnswers) {
  HWND seenOwner = nullptr;
  std::string seen;
  // The hook holds references to this test's locals, so it has to be removed before they go out of
  // scope.
  SetMessageBoxHook([&](HWND owner, const char* text, const char* caption, UINT type) {
    seenOwner = owner;
    seen = std::string(caption) + "|" + text + "|" + std::to_string(type);
    return IDCANCEL;
  });
  const TestDialog dialog(100);
  EXPECT_EQ(MessageBox(dialog.window, "text", "caption", MB_OK | MB_ICONERROR), IDCANCEL);
  EXPECT_EQ(seenOwner, dialog.window);
  // MB_OK is 0 and MB_ICONERROR is 16, so the type reads 16.
  EXPECT_EQ(seen, "caption|text|16");
  SetMessageBoxHook({});
}

// `file` is both the suggested name and the buffer for the result. The request keeps only the
// pointer, so the caller's array must outlive it.
OPENFILENAME SaveRequest(char* file, DWORD size) {
  OPENFILENAME request;
  request.lpstrFile = file;
  request.nMaxFile = size;
  request.lpstrInitialDir = "/tmp/coeffs";
  request.lpstrTitle = "Set the Saving path..";
  request.Flags = OFN_HIDEREADONLY | OFN_OVERWRITEPROMPT | OFN_EXPLORER;
  return request;
}

TEST(SaveFileHook, DefaultCancelsAndRecordsTheCall) {
  SetSaveFileHook({});
  char file[260] = "IRCoeffs.txt";
  OPENFILENAME request = SaveRequest(file, sizeof file);
  // The count runs on across tests, so only its growth is compared.
  const int count = SaveFileRequestCount();
  EXPECT_FALSE(GetSaveFileName(&request));
  EXPECT_STREQ(file, "IRCoeffs.txt");
  EXPECT_EQ(SaveFileRequestCount(), count + 1);
  const SaveFileRequest& last = LastSaveFileRequest();
  EXPECT_EQ(last.initialFile, "IRCoeffs.txt");
  EXPECT_EQ(last.initialDir, "/tmp/coeffs");
  EXPECT_EQ(last.title, "Set the Saving path..");
  EXPECT_FALSE(last.hasFilter);
  EXPECT_EQ(last.flags, OFN_HIDEREADONLY | OFN_OVERWRITEPROMPT | OFN_EXPLORER);
}

TEST(SaveFileHook, ChosenPathIsReturnedWhenItFits) {
  SetSaveFileHook([](const SaveFileRequest&) { return std::string("/tmp/out/my.txt"); });
  char file[260] = "IRCoeffs.txt";
  OPENFILENAME request = SaveRequest(file, sizeof file);
  EXPECT_TRUE(GetSaveFileName(&request));
  EXPECT_STREQ(file, "/tmp/out/my.txt");
  // The offset is where the file name begins: "/tmp/out/" has 9 characters.
  EXPECT_EQ(request.nFileOffset, 9);
  // The path needs 15 characters and a null, 16 bytes in all. With 8 the call fails and the old
  // name stays whole.
  char small[8] = "IR.txt";
  OPENFILENAME tooSmall = SaveRequest(small, sizeof small);
  EXPECT_FALSE(GetSaveFileName(&tooSmall));
  EXPECT_STREQ(small, "IR.txt");
  SetSaveFileHook({});
}

}  // namespace
