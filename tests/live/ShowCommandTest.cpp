// tarvex-host show as a user runs it: a live dialog on the display, edited
// with real input, ended with the close box, its final settings printed and
// saved.
#include <gtest/gtest.h>
#include <signal.h>

#include <filesystem>
#include <fstream>
#include <future>

#include "ScratchFolder.h"
#include "host/HostRun.h"

// Last: Xlib's macros would rename names of the headers above.
#include "XServer.h"

namespace {

namespace fs = std::filesystem;

using Outcome = ProgramResult;

// A folder of the test's own, with the host's temporary folder inside it.
struct ShowFolder {
  ScratchFolder dir{"virelance-show"};
  ShowFolder() { fs::create_directories(dir / "tmp"); }
  fs::path operator/(const char* name) const { return dir / name; }

  // How tarvex-host runs in the folder (see InFolder), on `display` (DISPLAY
  // unset when empty).
  ProgramOptions Options(const std::string& display) const {
    ProgramOptions options = InFolder(dir);
    options.environment.push_back(display.empty() ? "DISPLAY" : "DISPLAY=" + display);
    return options;
  }
};

// tarvex-host show with the arguments `parts` give (see Argv), in `folder`.
template <typename... Parts>
Outcome RunShow(const ShowFolder& folder, const std::string& display, const Parts&... parts) {
  return RunProgram(Argv(fs::path(VIRELANCE_HOST_PATH), "show", parts...), folder.Options(display));
}

// The f2 field's centre in the dialog's client area (its template place,
// 107, 48, 44, 13 in dialog units, in pixels).
constexpr int kF2X = 194, kF2Y = 88;

TEST(ShowCommand, WithoutADisplaySaysSoAndFails) {
  const ShowFolder folder;
  const Outcome outcome = RunShow(folder, "", "--print");
  EXPECT_EQ(outcome.status, 2);
  EXPECT_NE(outcome.output.find("show needs an X display (no display: DISPLAY is not set)"),
            std::string::npos)
      << outcome.output;
}

TEST(ShowCommand, RunsUntilTheCloseBoxThenPrintsAndSavesTheEditedSettings) {
  const XvfbServer server;
  ASSERT_FALSE(server.Name().empty()) << "Xvfb did not start (package xvfb)";
  XUser user(server.Name());
  ASSERT_TRUE(user.Ready());
  const ShowFolder dir;
  const fs::path preset = dir / "edited.vrl";

  auto show = std::async(std::launch::async, [&] {
    return RunShow(dir, server.Name(), "--family elliptic --f1 1000 --f2 1400 --print --save-preset", preset);
  });
  Window dialog = 0;
  const auto nothing = [] {};
  ASSERT_TRUE(Eventually(nothing, [&] {
    const auto windows = user.WindowsOfClass("virelance");
    for (Window w : windows)
      if (user.GeometryOf(w).viewable) dialog = w;
    return dialog != 0;
  }));
  user.Click(dialog, kF2X, kF2Y);
  user.Key(XK_a, XK_Control_L);
  user.Type("2500");
  user.Key(XK_Return);
  user.CloseBox(dialog);
  ASSERT_EQ(show.wait_for(std::chrono::seconds(10)), std::future_status::ready) << "show did not end";
  const Outcome outcome = show.get();
  EXPECT_EQ(outcome.status, 0) << outcome.output;
  EXPECT_NE(outcome.output.find("family   Elliptic"), std::string::npos) << outcome.output;
  EXPECT_NE(outcome.output.find("f2       2500 Hz"), std::string::npos) << outcome.output;
  EXPECT_NE(outcome.output.find("status   ok"), std::string::npos) << outcome.output;
  // The preset holds the edit.
  const std::string items = RunHost("preset show", preset).output;
  EXPECT_NE(items.find("f2               2500 Hz"), std::string::npos) << items;
  EXPECT_NE(items.find("family           15 (Elliptic)"), std::string::npos) << items;
}

// The "save coeffs" box's centre (template place 82, 146, 51, 10).
constexpr int kSaveCoeffsX = 161, kSaveCoeffsY = 245;

// A coefficient file asked for in the dialog outlives show: its default
// lies in the folder show was started in, not in the instance's private one.
TEST(ShowCommand, ACoefficientFileAskedForInTheDialogStaysInTheCurrentFolder) {
  const XvfbServer server;
  ASSERT_FALSE(server.Name().empty()) << "Xvfb did not start (package xvfb)";
  XUser user(server.Name());
  ASSERT_TRUE(user.Ready());
  const ShowFolder dir;
  const fs::path preset = dir / "saved.vrl";

  auto show =
      std::async(std::launch::async, [&] { return RunShow(dir, server.Name(), "--save-preset", preset); });
  Window dialog = 0;
  const auto nothing = [] {};
  ASSERT_TRUE(Eventually(nothing, [&] {
    for (Window w : user.WindowsOfClass("virelance"))
      if (user.GeometryOf(w).viewable) dialog = w;
    return dialog != 0;
  }));
  user.Click(dialog, kSaveCoeffsX, kSaveCoeffsY);
  user.CloseBox(dialog);
  ASSERT_EQ(show.wait_for(std::chrono::seconds(10)), std::future_status::ready) << "show did not end";
  const Outcome outcome = show.get();
  EXPECT_EQ(outcome.status, 0) << outcome.output;
  EXPECT_TRUE(fs::exists(dir / "IIRcoeff.txt")) << outcome.output;
  // Asked for, the file's path is the preset's.
  const std::string items = RunHost("preset show", preset).output;
  EXPECT_NE(items.find((dir / "IIRcoeff.txt").string()), std::string::npos) << items;
}

// A command that waits on the display, not between steps of its own, ends
// in the signal handler: its private folder goes, the status is the
// signal's, and it says so in one line.
TEST(ShowCommand, ASignalEndsItAndRemovesItsPrivateFolder) {
  const XvfbServer server;
  ASSERT_FALSE(server.Name().empty()) << "Xvfb did not start (package xvfb)";
  XUser user(server.Name());
  ASSERT_TRUE(user.Ready());
  const ShowFolder dir;
  ProgramOptions options = dir.Options(server.Name());
  options.errors = dir / "err.txt";
  RunningProgram show(Argv(fs::path(VIRELANCE_HOST_PATH), "show"), options);
  ASSERT_GT(show.Pid(), 0);
  const auto nothing = [] {};
  ASSERT_TRUE(Eventually(nothing, [&] {
    for (Window w : user.WindowsOfClass("virelance"))
      if (user.GeometryOf(w).viewable) return true;
    return false;
  }));
  EXPECT_FALSE(fs::is_empty(dir / "tmp"));  // the effect's folder, while it runs
  show.Signal(SIGTERM);
  const Outcome outcome = show.Finish();
  EXPECT_EQ(outcome.signal, 0);  // the host handles it and exits
  EXPECT_EQ(outcome.status, 143);
  std::ifstream err(dir / "err.txt");
  std::string line;
  std::getline(err, line);
  EXPECT_EQ(line, "tarvex-host: error: interrupted by SIGTERM");
  EXPECT_TRUE(fs::is_empty(dir / "tmp"));
}

}  // namespace
