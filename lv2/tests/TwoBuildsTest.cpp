// Two different builds of the bundle in one process, as when a host finds an
// installed bundle and a newer one in LV2_PATH: each plugin must run on the
// libraries of its own bundle. The program links none of the project's
// shared libraries, so nothing of the process's own can stand in for them.
#include <dlfcn.h>
#include <gtest/gtest.h>
#include <lv2/core/lv2.h>

#include <cmath>
#include <filesystem>
#include <fstream>
#include <set>
#include <string>
#include <vector>

#include "ProgramRun.h"
#include "ScratchFolder.h"
#include "plugkit/Controls.h"
#include "lv2/PluginUris.h"
#include "lv2/PortTable.h"

namespace fs = std::filesystem;

namespace {

// Every file mapped into this process, by its path.
std::set<std::string> MappedFiles() {
  std::set<std::string> files;
  std::ifstream maps("/proc/self/maps");
  std::string line;
  while (std::getline(maps, line)) {
    const size_t slash = line.find('/');
    if (slash != std::string::npos) files.insert(line.substr(slash));
  }
  return files;
}

std::vector<fs::path> SharedLibraries(const fs::path& bundle) {
  std::vector<fs::path> found;
  for (const auto& entry : fs::directory_iterator(bundle))
    if (entry.path().extension() == ".so") found.push_back(fs::canonical(entry.path()));
  return found;
}

// The mono plugin of `bundle`, loaded as a host loads it, and one block of it.
class LoadedPlugin {
 public:
  explicit LoadedPlugin(const fs::path& bundle) {
    library_ = dlopen((bundle / "virelance-lv2.so").c_str(), RTLD_NOW | RTLD_LOCAL);
    if (library_ == nullptr) return;
    const auto entry = reinterpret_cast<LV2_Descriptor_Function>(dlsym(library_, "lv2_descriptor"));
    descriptor_ = entry != nullptr ? entry(0) : nullptr;
    if (descriptor_ == nullptr) return;
    const LV2_Feature* features[] = {nullptr};
    const std::string folder = bundle.string() + "/";
    handle_ = descriptor_->instantiate(descriptor_, 48000.0, folder.c_str(), features);
  }
  ~LoadedPlugin() {
    if (handle_ != nullptr) descriptor_->cleanup(handle_);
    // The library stays loaded, as hosts keep it.
  }
  LoadedPlugin(const LoadedPlugin&) = delete;
  LoadedPlugin& operator=(const LoadedPlugin&) = delete;

  bool Ok() const { return handle_ != nullptr; }
  std::string Error() const { return library_ == nullptr ? dlerror() : "no instance"; }

  std::vector<float> Run(const std::vector<float>& input) {
    std::vector<float> output(input.size());
    // The control ports at their defaults, enabled, freewheeling.
    std::vector<float> controls(Port::Freewheel(1) + 1, 0.0f);
    const ControlValues defaults = DefaultControlValues();
    for (uint32_t port = Port::Family; port <= Port::Astop; ++port)
      controls[port] = defaults[ControlParameter(port)];
    controls[Port::Enabled] = 1.0f;
    controls[Port::Freewheel(1)] = 1.0f;
    for (uint32_t port = Port::Family; port < controls.size(); ++port)
      descriptor_->connect_port(handle_, port, &controls[port]);
    descriptor_->connect_port(handle_, Port::AudioIn, const_cast<float*>(input.data()));
    descriptor_->connect_port(handle_, Port::AudioOut, output.data());
    descriptor_->activate(handle_);
    descriptor_->run(handle_, static_cast<uint32_t>(input.size()));
    descriptor_->deactivate(handle_);
    return output;
  }

 private:
  void* library_ = nullptr;
  const LV2_Descriptor* descriptor_ = nullptr;
  LV2_Handle handle_ = nullptr;
};

}  // namespace

TEST(TwoBuilds, EachPluginRunsOnTheLibrariesOfItsOwnBundle) {
  const ScratchFolder scratch("two builds");
  // The bundle as built, and a second build of it: the same inputs with a
  // marker, so its libraries are named after another build.
  const fs::path first = scratch / "Installed Plugins" / "virelance.lv2";
  const fs::path second = scratch / "Newer Plugins" / "virelance.lv2";
  fs::create_directories(first.parent_path());
  fs::copy(VL_LV2_BUNDLE, first, fs::copy_options::recursive);
  fs::create_directories(second);
  for (const auto& entry : fs::directory_iterator(VL_LV2_BUNDLE))
    if (entry.path().extension() == ".ttl") fs::copy(entry.path(), second / entry.path().filename());
  const ProgramResult assembled =
      RunProgram({VL_CMAKE, "-DINPUTS=" VL_LV2_INPUTS, "-DBUNDLE=" + second.string(), "-DMARKER=newer", "-P",
                  VL_LV2_ASSEMBLE_SCRIPT});
  ASSERT_EQ(assembled.status, 0) << assembled.output;

  const std::vector<fs::path> firstLibraries = SharedLibraries(first);
  const std::vector<fs::path> secondLibraries = SharedLibraries(second);
  ASSERT_EQ(firstLibraries.size(), 5u);
  ASSERT_EQ(secondLibraries.size(), 5u);
  std::set<std::string> firstNames, secondNames;
  for (const fs::path& p : firstLibraries) firstNames.insert(p.filename().string());
  for (const fs::path& p : secondLibraries) secondNames.insert(p.filename().string());
  EXPECT_NE(firstNames, secondNames) << "the second build names its libraries as the first does";

  LoadedPlugin installed(first);
  ASSERT_TRUE(installed.Ok()) << installed.Error();
  LoadedPlugin newer(second);
  ASSERT_TRUE(newer.Ok()) << newer.Error();
  // The UIs too, as a host that shows both loads them.
  for (const fs::path& bundle : {first, second})
    ASSERT_NE(dlopen((bundle / "virelance-ui.so").c_str(), RTLD_NOW | RTLD_LOCAL), nullptr) << dlerror();

  const std::set<std::string> mapped = MappedFiles();
  for (const auto* libraries : {&firstLibraries, &secondLibraries})
    for (const fs::path& library : *libraries)
      EXPECT_TRUE(mapped.count(library.string()))
          << library << " is not mapped: a plugin runs on another's copy";

  // Both run: the same code, so the same samples.
  std::vector<float> noise(4096);
  uint32_t state = 12345;
  for (float& x : noise) {
    state = state * 1664525u + 1013904223u;
    x = static_cast<float>(state >> 8) / 16777216.0f - 0.5f;
  }
  const std::vector<float> fromInstalled = installed.Run(noise);
  const std::vector<float> fromNewer = newer.Run(noise);
  EXPECT_EQ(fromInstalled, fromNewer);
  double energy = 0.0;
  for (const float y : fromNewer) energy += static_cast<double>(y) * y;
  EXPECT_GT(energy, 0.0);
  EXPECT_TRUE(std::isfinite(energy));
}
