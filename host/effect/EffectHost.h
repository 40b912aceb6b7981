#pragma once
// One effect instance as the host drives it: the service behind its
// HostCallback (rate and block-length queries, the settings stream, the
// design brackets) and its operations, called by position.
#include <cstdint>
#include <string>
#include <vector>

#include "protocol/HostInterface.h"
#include "host/effect/ModuleLoader.h"
#include "hostkit/HostService.h"
#include "platform/Types.h"

struct HostOptions {
  int32_t rate = 48000;
  int32_t block = 1024;
  bool trace = false;
};

class EffectHost {
 public:
  // Creates the effect through LoadEffect; throws ModuleError when the
  // module gives none.
  EffectHost(const LoadedModule& module, const HostOptions& options);
  ~EffectHost();
  EffectHost(const EffectHost&) = delete;
  EffectHost& operator=(const EffectHost&) = delete;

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
  HostOptions options_;
  HostService service_;
  ZelEffect* effect_ = nullptr;
  std::vector<std::string> errors_;
};
