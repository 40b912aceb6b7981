#pragma once
// One effect instance of the module as the plugin engine drives it (the
// command-line host's counterpart is its HostedEffect): the host kit's service
// behind its HostCallback (the rate and block length the plugin was given,
// the settings stream, the design brackets) and its operations, called by
// position through the table.
//
// Threads: everything but Process runs on the thread that created the
// instance (its windows belong to that thread). Process never calls back
// into the host and may run on the audio thread.
#include <cstdint>
#include <memory>
#include <vector>

#include "protocol/HostInterface.h"
#include "hostkit/HostService.h"
#include "hostkit/ModuleLibrary.h"
#include "plugkit/Controls.h"
#include "plugkit/SettingsImage.h"

struct HostSetting {
  int32_t rate = 48000;
  int32_t blockLength = 1024;
};

struct DesignOutcome {
  DesignStatus status = DesignStatus::Ok;
  int32_t order = 0;
};

class PluginEffect {
 public:
  // Null when the module gives no effect.
  static std::unique_ptr<PluginEffect> Create(const ModuleLibrary& library, const HostSetting& host);
  ~PluginEffect();
  PluginEffect(const PluginEffect&) = delete;
  PluginEffect& operator=(const PluginEffect&) = delete;

  // Operation 3: fresh delay lines and work buffers for the block length.
  void Start();
  // Operation 4 with the filtered signal on output pin 1 and no impulse
  // response pin; `count` must not exceed the block length. Allocation-free.
  void Process(const double* input, double* output, int32_t count);
  // Operation 19 with `image` as the stream, then the design's result as the
  // dialog shows it.
  DesignOutcome Load(const SettingsImage& image);
  // Operation 18: the stream the effect writes.
  std::vector<uint8_t> Save();
  // The status label (1004) and the order display (1016) of the dialog.
  DesignOutcome ReadDesignState() const;

  const HostSetting& Host() const { return host_; }

 private:
  explicit PluginEffect(const HostSetting& host);
  const ZelOperations& Ops() const { return *effect_->operations; }

  HostSetting host_;
  HostService service_;
  ZelEffect* effect_ = nullptr;
};
