// tarvex-host show as a user runs it: a live dialog on the display, edited
// with real input, ended with the close box, its final settings printed and
// saved.
#include <gtest/gtest.h>
#include <signal.h>
#include <spawn.h>
#include <sys/wait.h>

#include <filesystem>
#include <fstream>
#include <future>

#include "host/HostProgram.h"

// Last: Xlib's macros would rename names of the headers above.
#include "XServer.h"

extern char** environ;

namespace {

namespace fs = std::filesystem;

using Outcome = ProgramResult;

// A shell command's exit status and output (standard error included), with
// nothing on its standard input.
Outcome RunCommand(const std::string& command) { return RunShell(command + " 2>&1 </dev/null"); }

// tarvex-host show with `arguments`, DISPLAY set to `display` (unset when empty).
Outcome RunShow(const std::string& display, const std::string& arguments) {
  const std::string environment = display.empty() ? "env -u DISPLAY " : "env DISPLAY=" + display + " ";
  return RunCommand(environment + VIRELANCE_HOST_PATH + " show " + arguments);
}

// The f2 field's centre in the dialog's client area (its template place,
// 107, 48, 44, 13 in dialog units, in pixels).
constexpr int kF2X = 194, kF2Y = 88;

TEST(ShowCommand, WithoutADisplaySaysSoAndFails) {
  const Outcome outcome = RunShow("", "--print");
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
  const fs::path dir = fs::path(VIRELANCE_BINARY_DIR) / "tests" / "show-command";
  fs::create_directories(dir);
  const fs::path preset = dir / "edited.vrl";
  fs::remove(preset);

  auto show = std::async(std::launch::async, [&] {
    return RunShow(server.Name(),
                   "--family elliptic --f1 1000 --f2 1400 --print --save-preset " + preset.string());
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
  const std::string items =
      RunCommand(std::string(VIRELANCE_HOST_PATH) + " preset show " + preset.string()).output;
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
  const fs::path dir = fs::path(VIRELANCE_BINARY_DIR) / "tests" / "show-coefficients";
  fs::remove_all(dir);
  fs::create_directories(dir);
  const fs::path preset = dir / "saved.vrl";

  auto show = std::async(std::launch::async, [&] {
    return RunCommand("cd " + dir.string() + " && env DISPLAY=" + server.Name() + " " + VIRELANCE_HOST_PATH +
                      " show --save-preset " + preset.string());
  });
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
  const std::string items =
      RunCommand(std::string(VIRELANCE_HOST_PATH) + " preset show " + preset.string()).output;
  EXPECT_NE(items.find((dir / "IIRcoeff.txt").string()), std::string::npos) << items;
  fs::remove_all(dir);
}

// A command that waits on the display, not between steps of its own, ends
// in the signal handler: its private folder goes, the status is the
// signal's, and it says so in one line.
TEST(ShowCommand, ASignalEndsItAndRemovesItsPrivateFolder) {
  const XvfbServer server;
  ASSERT_FALSE(server.Name().empty()) << "Xvfb did not start (package xvfb)";
  XUser user(server.Name());
  ASSERT_TRUE(user.Ready());
  const fs::path dir = fs::path(VIRELANCE_BINARY_DIR) / "tests" / "show-signal";
  fs::remove_all(dir);
  fs::create_directories(dir / "tmp");
  const std::string script = "DISPLAY=" + server.Name() + " TMPDIR=" + (dir / "tmp").string() + " exec " +
                             VIRELANCE_HOST_PATH + " show 2> " + (dir / "err.txt").string();
  const char* argv[] = {"sh", "-c", script.c_str(), nullptr};
  pid_t pid = 0;
  ASSERT_EQ(posix_spawn(&pid, "/bin/sh", nullptr, nullptr, const_cast<char**>(argv), environ), 0);
  const auto nothing = [] {};
  ASSERT_TRUE(Eventually(nothing, [&] {
    for (Window w : user.WindowsOfClass("virelance"))
      if (user.GeometryOf(w).viewable) return true;
    return false;
  }));
  EXPECT_FALSE(fs::is_empty(dir / "tmp"));  // the effect's folder, while it runs
  ::kill(pid, SIGTERM);
  int raw = 0;
  ASSERT_EQ(::waitpid(pid, &raw, 0), pid);
  ASSERT_TRUE(WIFEXITED(raw));
  EXPECT_EQ(WEXITSTATUS(raw), 143);
  std::ifstream err(dir / "err.txt");
  std::string line;
  std::getline(err, line);
  EXPECT_EQ(line, "tarvex-host: error: interrupted by SIGTERM");
  EXPECT_TRUE(fs::is_empty(dir / "tmp"));
  fs::remove_all(dir);
}

}  // namespace
