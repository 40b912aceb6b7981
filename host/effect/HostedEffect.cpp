#include "host/effect/HostedEffect.h"

HostedEffect::HostedEffect(const LoadedModule& module, const HostOptions& options) {
  const ThreadWorkingFolder here(folder_.Path());
  effect_ = std::make_unique<EffectHost>(module, options);
}

// Destruction writes no file, so it needs no folder.
HostedEffect::~HostedEffect() = default;
