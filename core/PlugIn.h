#pragma once
// The effect instance: one per use of the effect in the host. It owns the
// property dialog and the family chooser, holds the filter specification the
// dialog edits, the designed cascade and the section states made from it,
// the response work arrays and the block work buffers.
#include <atomic>
#include <cstdint>
#include <string>
#include <vector>

#include "protocol/HostInterface.h"
#include "core/Publication.h"
#include "core/PublishedResponse.h"
#include "design/Cascade.h"
#include "design/FilterSpec.h"
#include "dsp/BiquadStates.h"
#include "response/ResponseBuffers.h"
#include "ui/EditorOwner.h"
#include "ui/FiltShape.h"
#include "ui/PropDialog.h"

class PlugIn final : public ZelEffect, public EditorOwner {
 public:
  // Construction runs the first design; see the steps in PlugIn.cpp.
  PlugIn(HostCallback callback, int32_t hostValue1, int32_t hostValue2);
  ~PlugIn() override;
  PlugIn(const PlugIn&) = delete;
  PlugIn& operator=(const PlugIn&) = delete;

  static PlugIn* FromEffect(ZelEffect* effect) { return static_cast<PlugIn*>(effect); }
  ZelEffect* AsEffect() { return static_cast<ZelEffect*>(this); }

  // Operations of the host's table.
  void GetEffectName(char* buffer) const;
  void Start();
  int32_t Process(PinDescriptor** inputs, PinDescriptor** outputs);
  void Stop();
  bool GetPinName(int32_t index, int32_t direction, char* buffer) const;
  int32_t GetPinFormat(int32_t index, int32_t direction, PinDescriptor* descriptor);
  intptr_t GetWindowHandle() const;
  void SaveSettings();
  void LoadSettings();
  void SampleRateChanged(int32_t rate);
  void BlockLengthChanged(int32_t length);

  // EditorOwner: what the dialog reads and triggers.
  FilterSpec& Spec() override { return spec; }
  bool IsRunning() const override { return running.load(std::memory_order_relaxed); }
  int32_t ProcessingMode() const override { return processingMode.load(std::memory_order_relaxed); }
  void SetProcessingMode(int32_t mode) override { processingMode.store(mode, std::memory_order_relaxed); }
  bool& Gang12() override { return gang12; }
  bool& Gang34() override { return gang34; }
  std::string& CoeffPath() override { return coeffPath; }
  int32_t CallHost(int32_t code, int32_t size, void* data) override;
  int32_t HostSampleRate() override;
  void DesignFilter(int32_t responseType, int32_t family) override;
  void ExportCoefficients() override;

  void ReadSpecFromDialog(int32_t fieldId, int32_t responseType, int32_t family);
  int32_t HostBlockLength();

  // [window thread] Make sectionStates from the cascade (its second-order
  // sections from zeroed delay lines; none while no cascade is allocated)
  // and hand the audio side a copy, or hand it a copy of irApprox and the
  // complex response. Every change of what Process and Stop read goes
  // through these: the window thread never writes anything the audio thread
  // may be reading.
  void PublishSectionStates();
  void PublishResponse();

  // The instance's fields. The design's working data (cascade, section
  // states, response buffers, irApprox) belong to the window thread; the
  // audio side reads only its published copies and its own work buffers.
  PropDialog propDialog;
  FiltShape chooser;
  Cascade cascade;
  BiquadStates sectionStates;
  FilterSpec spec;
  std::atomic<int32_t> processingMode{kProcessingFilter};
  int32_t binCount = 1;
  ResponseBuffers responseBuffers;
  std::vector<double> irApprox;
  Publication<BiquadStates> audioStates;
  Publication<PublishedResponse> audioResponse;
  std::vector<double> workIn;
  std::vector<double> workOut;
  int32_t blockLength = 0;
  std::atomic<bool> running{false};
  bool gang34 = false;
  bool gang12 = false;
  std::string coeffPath;

 private:
  bool MakeBinBuffers(int32_t newBinCount);
};

// Bins of the response evaluation for a host block length: 2^ceil(log2 n) / 2 + 1,
// 1 for lengths of 1 or less. Returns 0 for a length whose power of two
// would overflow the 32-bit count of irApprox (2 binCount - 2 values).
int32_t BinCountForBlockLength(int64_t length);
constexpr int64_t kMaxResponseBlockLength = int64_t{1} << 30;

// Bytes one instance's bins take at most: the response work arrays,
// irApprox, the audio side's three published copies of the response and the
// transforms of one design and its plot.
int64_t BinBuffersBytes(int32_t binCount);

// The bin count for a host block length that is supported with `available`
// bytes of memory: that of the length itself, or, for a length that is
// refused (its power of two overflows or its bins exceed the memory), the
// nearest one below it that is supported. Never below 2 for a length above
// 1; 1 only for lengths of 1 or less.
int32_t SupportedBinCount(int64_t length, int64_t available);

// The effect's name as GetInfoEffect and GetEffectName copy it.
void GetEffectNameInto(char* buffer);
