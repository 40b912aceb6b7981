#include "host/effect/HostedEffect.h"

HostedEffect::HostedEffect(const LoadedModule& module, const HostOptions& options, FolderCreation folder)
    : folder_(folder) {
  const ThreadWorkingFolder here(folder_);
  effect_ = std::make_unique<EffectHost>(module, options);
}

// Destruction writes no file, so it needs no folder.
HostedEffect::~HostedEffect() = default;
