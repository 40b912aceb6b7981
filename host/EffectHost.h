#pragma once
// One effect instance as the host drives it: the service behind its
// HostCallback (rate and block-length queries, the settings stream, the
// design bracket 131/132) and its operations, called by position.
#include <cstdint>
#include <string>
#include <vector>

#include "core/HostInterface.h"
#include "host/ModuleLoader.h"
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

  std::string EffectName() const;
  std::string PinName(int32_t index, int32_t direction) const;
  int32_t PinFormat(int32_t index, int32_t direction, PinDescriptor& descriptor) const;
  HWND Window() const;

  void Start();
  // Refuses (false, with a host error) a call inside an open design bracket.
  bool Process(PinDescriptor* input, PinDescriptor* impulse, PinDescriptor* signal);
  void Stop();
  void SaveSettings();
  void LoadSettings();
  void ChangeRate(int32_t rate);
  void ChangeBlockLength(int32_t length);

  // The effect's settings stream as the host stores it.
  std::vector<uint8_t>& Stream() { return stream_; }
  void SetStream(std::vector<uint8_t> bytes) { stream_ = std::move(bytes); }

  // Problems the host itself noticed (unbalanced 131/132, Process inside a
  // design bracket). Empty when all is well.
  std::vector<std::string> Errors() const;
  int32_t DesignDepth() const { return designDepth_; }
  int DesignCount() const { return designCount_; }

  // The service function every instance's callback lands in.
  int32_t Serve(int32_t code, int32_t size, void* data);

private:
  HostOptions options_;
  ZelEffect* effect_ = nullptr;
  std::vector<uint8_t> stream_;
  size_t readPosition_ = 0;
  int32_t designDepth_ = 0;
  int designCount_ = 0;
  std::vector<std::string> errors_;
};
