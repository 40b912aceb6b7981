#pragma once
// An effect instance with a working folder of its own. The module names its
// side files relative to the current folder (the response dump at every
// Stop, the default coefficient file), so every call that may write one runs
// with the instance's private folder as the calling thread's current folder:
// nothing lands beside the user's files, and nothing planted there is
// followed. The folder goes when the instance does.
#include <memory>
#include <utility>

#include "host/effect/EffectHost.h"
#include "host/effect/WorkingFolder.h"

class HostedEffect {
 public:
  // Creates the effect inside its folder (a sealed one when nothing will
  // read the files the effect writes there); throws ModuleError or
  // CommandFailure.
  HostedEffect(const LoadedModule& module, const HostOptions& options,
               FolderCreation folder = FolderCreation::Now);
  ~HostedEffect();
  HostedEffect(const HostedEffect&) = delete;
  HostedEffect& operator=(const HostedEffect&) = delete;

  EffectHost& Host() { return *effect_; }
  const EffectHost& Host() const { return *effect_; }
  const PrivateFolder& Folder() const { return folder_; }

  // Runs `call(Host())` with the private folder as this thread's current
  // folder.
  template <typename Call>
  decltype(auto) InFolder(Call&& call) {
    const ThreadWorkingFolder here(folder_);
    return std::forward<Call>(call)(*effect_);
  }

 private:
  PrivateFolder folder_;  // first: removed after the effect is gone
  std::unique_ptr<EffectHost> effect_;
};
