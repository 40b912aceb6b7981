// The UI's own instance and the plugin's instance agree: for the same port
// values the dialog the user sees shows the status and the order the
// plugin's status and order ports report.
#include <gtest/gtest.h>

#include <filesystem>
#include <memory>
#include <string>

#include "protocol/DialogControls.h"
#include "plugkit/PluginEffect.h"
#include "plugkit/DialogUi.h"
#include "platform/Platform.h"
#include "XvfbServer.h"
#include "tests/ScratchFolder.h"

namespace {

namespace fs = std::filesystem;

// A bundle-like folder whose module and platform library are the ones this
// test program runs with, so the UI's windows are the test's. One per test
// process (the cases run side by side), removed with the object.
class TestBundle {
 public:
  TestBundle() {
    fs::create_symlink(VL_MODULE_PATH, folder_ / "libvirelance.so");
    fs::create_symlink(VL_PLATFORM_PATH, folder_ / "libtvplatform.so");
  }
  std::string Path() const { return folder_.Path().string(); }

 private:
  ScratchFolder folder_{"agreement-bundle"};
};

struct Case {
  const char* name;
  ControlValues controls;
};

ControlValues With(std::initializer_list<std::pair<Parameter, float>> changes) {
  ControlValues c = DefaultControlValues();
  for (const auto& [parameter, value] : changes) c[parameter] = value;
  return c;
}

class PortAgreement : public ::testing::TestWithParam<Case> {};

TEST_P(PortAgreement, DialogShowsThePluginsStatusAndOrder) {
  const XvfbServer server;
  ASSERT_FALSE(server.Name().empty()) << "Xvfb did not start (package xvfb)";
  setenv("DISPLAY", server.Name().c_str(), 1);
  const TestBundle folder;
  const std::string bundle = folder.Path();

  // The plugin's side: its instance designs from the settings image.
  const ModuleLibrary library(bundle + "/libvirelance.so", bundle);
  ASSERT_TRUE(library.Loaded()) << library.Error();
  const auto plugin = PluginEffect::Create(library, HostSetting{48000, 1024});
  ASSERT_NE(plugin, nullptr);
  const auto settings = ToFilterSettings(GetParam().controls);
  ASSERT_TRUE(settings.has_value());
  const DesignOutcome expected = plugin->Load(EncodeSettings(*settings));

  // The UI's side: the same values as the host's events.
  UiHost host;
  host.bundlePath = bundle;
  int writes = 0;
  host.writeParameter = [&](Parameter, float) { ++writes; };
  std::string error;
  const auto ui = DialogUi::Create(host, error);
  ASSERT_NE(ui, nullptr) << error;
  for (uint32_t i = 0; i < ControlValues::kCount; ++i)
    ui->ParameterEvent(ParameterAt(i), GetParam().controls[ParameterAt(i)]);
  ui->Idle();
  EXPECT_EQ(writes, 0);

  char order[32] = {};
  GetDlgItemText(ui->Dialog(), DialogControl::Order, order, sizeof order);
  char status[64] = {};
  GetDlgItemText(ui->Dialog(), DialogControl::Status, status, sizeof status);
  const bool failed = IsWindowEnabled(GetDlgItem(ui->Dialog(), DialogControl::Status)) != FALSE;
  EXPECT_EQ(failed, expected.status != DesignStatus::Ok) << status;
  if (expected.status == DesignStatus::InvalidParameters) {
    EXPECT_STREQ(status, StatusText::InvalidParameters);
  }
  EXPECT_EQ(std::string(order), std::to_string(expected.order));
}

INSTANTIATE_TEST_SUITE_P(Ports, PortAgreement,
                         ::testing::Values(Case{"Defaults", DefaultControlValues()},
                                           Case{"EllipticBandPass", With({{Parameter::Family, 3},
                                                                          {Parameter::ResponseType, 2},
                                                                          {Parameter::F1, 500},
                                                                          {Parameter::F2, 1000},
                                                                          {Parameter::F3, 2000},
                                                                          {Parameter::F4, 4000}})},
                                           Case{"ChebyshevTwoHighPass", With({{Parameter::Family, 2},
                                                                              {Parameter::ResponseType, 1},
                                                                              {Parameter::F1, 300},
                                                                              {Parameter::F2, 1000},
                                                                              {Parameter::Astop, 60}})},
                                           Case{"RippleAboveAttenuation",
                                                With({{Parameter::Apass, 10}, {Parameter::Astop, 10}})}),
                         [](const auto& info) { return std::string(info.param.name); });

}  // namespace
