#pragma once
// One sound file through `process`: its channels each through an effect
// instance of their own, written to the output, checked for damage; the
// warnings it causes are printed, the levels and counts returned.
#include <functional>
#include <mutex>
#include <optional>
#include <string>
#include <vector>

#include "host/batch/ChannelRunner.h"
#include "host/effect/HostedEffect.h"
#include "host/effect/ModuleLoader.h"
#include "host/cli/SpecOptions.h"

// How every file of a run is filtered and written.
struct ProcessSettings {
  std::string format;
  std::string container;
  std::string dump;
  bool noDither = false;
  bool rateFromFile = false;
  double quality = -1;  // of lossy output, 0 to 1 (best); below 0: libsndfile's default
  SpecOptions spec;
};

// The effect module, loaded once on first use for every file of a run.
class SharedModule {
 public:
  explicit SharedModule(std::string path) : path_(std::move(path)) {}
  // Throws ModuleError when it cannot be loaded.
  const ModuleLibrary& Get();

 private:
  std::string path_;
  std::mutex lock_;
  std::optional<ModuleLibrary> module_;
};

// How a file's run reports: the words that open its warnings (the file's
// name when several run at once), where its progress goes, and how many
// processors it may take for itself.
struct FileReport {
  std::string prefix;
  std::function<void(long long done, long long total)> progress;
  unsigned processors = 1;
};

struct FileOutcome {
  int status = 0;  // kOk, kDamagedInput or kHostProtocol (failures throw)
  long long frames = 0;
  int channels = 0;
  int rate = 0;
  std::vector<ChannelCounts> counts;
};

// Throws CommandFailure (and ModuleError) with the one-line reason when the
// file cannot be done; nothing is then left of its output.
FileOutcome ProcessFile(const ProcessSettings& settings, SharedModule& module, const HostOptions& host,
                        const std::string& input, const std::string& output, const FileReport& report);
