#pragma once
// One effect instance of the module as tarvex-host drives it (the plugin
// engine's counterpart is its PluginEffect): the service behind its
// HostCallback (rate and block-length queries, the settings stream, the
// design brackets), its operations, called by position, and a working
// folder of its own. The module names its side files relative to the
// current folder (the response dump at every Stop, the default coefficient
// file), so every call that may write one runs with the instance's private
// folder as the calling thread's current folder: nothing lands beside the
// user's files, and nothing planted there is followed. The folder goes when
// the instance does.
#include <cstdint>
#include <string>
#include <utility>
#include <vector>

#include "host/effect/ModuleLoader.h"
#include "host/effect/WorkingFolder.h"
#include "hostkit/HostService.h"
#include "platform/Types.h"
#include "protocol/HostInterface.h"

struct HostOptions {
  int32_t rate = 48000;
  int32_t block = 1024;
  bool trace = false;
};

class HostedEffect {
 public:
  // Creates the effect through LoadEffect inside its folder (a sealed one
  // when nothing will read the files the effect writes there); throws
  // ModuleError when the module did not load or gives no effect, and
  // CommandFailure when the folder cannot be made.
  HostedEffect(const ModuleLibrary& module, const HostOptions& options,
               FolderCreation folder = FolderCreation::Now);
  ~HostedEffect();
  HostedEffect(const HostedEffect&) = delete;
  HostedEffect& operator=(const HostedEffect&) = delete;

  const PrivateFolder& Folder() const { return folder_; }

  // Runs `call(*this)` with the private folder as this thread's current
  // folder.
  template <typename Call>
  decltype(auto) InFolder(Call&& call) {
    const ThreadWorkingFolder here(folder_);
    return std::forward<Call>(call)(*this);
  }

  ZelEffect* Effect() const { return effect_; }
  const ZelOperations& Ops() const { return *effect_->operations; }

  std::string PinName(int32_t index, int32_t direction) const;
  int32_t PinFormat(int32_t index, int32_t direction, PinDescriptor& descriptor) const;
  HWND Window() const;

  void Start();
  // Refuses (false, with a host error) a call inside an open design bracket.
  bool Process(PinDescriptor* input, PinDescriptor* impulse, PinDescriptor* signal);
  void Stop();
  void SaveSettings();
  void LoadSettings();

  // The effect's settings stream as the host stores it.
  std::vector<uint8_t>& Stream() { return service_.Stream(); }
  void SetStream(std::vector<uint8_t> bytes) { service_.Stream() = std::move(bytes); }

  // Problems the host itself noticed (an unbalanced design bracket, Process
  // inside one). Empty when all is well.
  std::vector<std::string> Errors() const;
  int32_t DesignDepth() const { return service_.Brackets().Depth(); }

 private:
  PrivateFolder folder_;  // first: removed after the effect is gone
  HostOptions options_;
  HostService service_;
  ZelEffect* effect_ = nullptr;
  std::vector<std::string> errors_;
};
