#include "core/PlugIn.h"

#include <algorithm>
#include <cstdio>
#include <cstring>
#include <new>

#include "core/AvailableMemory.h"
#include "core/OperationTable.h"
#include "core/SectionStates.h"
#include "core/ZelEffectBase.h"
#include "ui/ControlIds.h"

namespace {

constexpr char kEffectName[] = "Virelance";

void CopyEffectName(char* buffer) {
  if (buffer == nullptr) return;
  // A bounded copy of 12 characters, zero-filled after the name.
  std::strncpy(buffer, kEffectName, kEffectNameLength);
}

}  // namespace

void GetEffectNameInto(char* buffer) { CopyEffectName(buffer); }

int32_t BinCountForBlockLength(int64_t length) {
  if (length <= 1) return 1;
  if (length > kMaxResponseBlockLength) return 0;
  int64_t power = 1;
  while (power < length) power <<= 1;
  return static_cast<int32_t>(power / 2 + 1);
}

int64_t BinBuffersBytes(int32_t binCount) {
  // Per bin: binOmega (8), five complex work arrays (80), packedSpectrum and
  // irApprox (2 x 16), three published copies of irApprox and the complex
  // response (3 x 32), the inverse transform's work (16) and the plot's
  // padded grid, its transform and dB values (80).
  constexpr int64_t kBytesPerBin = 8 + 80 + 32 + 96 + 16 + 80;
  return static_cast<int64_t>(std::max(binCount, 0)) * kBytesPerBin;
}

int32_t SupportedBinCount(int64_t length, int64_t available) {
  int32_t bins = BinCountForBlockLength(std::min(length, kMaxResponseBlockLength));
  // Halving the power of two: (p/2 + 1) becomes (p/4 + 1).
  while (bins > 2 && BinBuffersBytes(bins) > available) bins = (bins - 1) / 2 + 1;
  return bins;
}

PlugIn::PlugIn(HostCallback callback, int32_t hostValue1, int32_t hostValue2) {
  // 1. The base part first, so every later step may call the host.
  InitialiseBasePart(*this, &PlugInOperations(), callback, hostValue1, hostValue2);
  // 2. The dialog and chooser objects exist as members; the path is empty.
  coeffPath.clear();
  // 3.
  running = false;
  CallHost(HostCode::Notify2, 1, nullptr);
  CallHost(HostCode::Notify3, 2, nullptr);
  // 4. The dialog's own initialisation asks the host for its rate and sets
  // the default coefficient path; it reads nothing of the specification.
  propDialog.owner = this;
  propDialog.chooser = &chooser;
  propDialog.Create();
  chooser.Create();
  // 5. Defaults.
  spec.f1 = 1000.0;
  spec.f3 = 0.0;
  spec.f2 = 2000.0;
  SetProcessingMode(kProcessingFilter);
  spec.f4 = 0.0;
  spec.orderSetting = 2;
  spec.apass = 1.0;
  spec.astop = 80.0;
  // 6, 7.
  spec.fs = static_cast<double>(HostSampleRate());
  // A length that is refused gets the nearest supported bin count, not 1.
  binCount = SupportedBinCount(HostBlockLength(), AvailableBytes());
  // 8.
  spec.family = FamilyCode::Butterworth;
  spec.responseType = ResponseCode::LowPass;
  cascade = Cascade{};
  // 9, 10. The response buffers ask the host for the block length once more.
  // Memory that the machine has but cannot give now halves the bins again.
  while (!MakeBinBuffers(binCount) && binCount > 1) binCount = (binCount - 1) / 2 + 1;
  // 11. Section states and work buffers do not exist yet.
  // 12. The first design.
  DesignFilter(spec.responseType, spec.family);
}

PlugIn::~PlugIn() {
  ReleaseCascade(cascade);
  FreeResponseBuffers(responseBuffers);
  irApprox.clear();
  irApprox.shrink_to_fit();
  coeffPath.clear();
  chooser.DestroyWindow();
  propDialog.DestroyWindow();
}

bool PlugIn::MakeBinBuffers(int32_t newBinCount) {
  // Both arrays are made before either replaces the current ones, so a
  // failure leaves the previous bins in use.
  try {
    HostBlockLength();  // the buffers' maker asks once more and ignores the answer
    ResponseBuffers buffers;
    MakeResponseBuffers(buffers, newBinCount);
    std::vector<double> impulse(static_cast<size_t>(std::max(2 * newBinCount - 2, 0)), 0.0);
    responseBuffers = std::move(buffers);
    irApprox = std::move(impulse);
    binCount = newBinCount;
  } catch (const std::bad_alloc&) {
    return false;
  }
  // The audio side keeps its own copy of the previous bins until it picks
  // this one up; a copy that cannot be made leaves it with that one.
  try {
    PublishResponse();
  } catch (const std::bad_alloc&) {
  }
  return true;
}

void PlugIn::PublishSectionStates() {
  sectionStates = SectionStatesOf(cascade);
  audioStates.Spare() = sectionStates;
  audioStates.Publish();
}

void PlugIn::PublishResponse() {
  PublishedResponse& spare = audioResponse.Spare();
  spare.irApprox = irApprox;
  const auto& response = responseBuffers.complexResponse;
  const auto bins = std::min(static_cast<size_t>(std::max(responseBuffers.binCount, 0)), response.size());
  spare.complexResponse.assign(response.begin(), response.begin() + static_cast<std::ptrdiff_t>(bins));
  audioResponse.Publish();
}

int32_t PlugIn::CallHost(int32_t code, int32_t size, void* data) {
  return hostCallback ? hostCallback(AsEffect(), code, size, data) : 0;
}

int32_t PlugIn::HostSampleRate() {
  int32_t one = 1;
  return CallHost(HostCode::Query, QuerySize::SampleRate, &one);
}

int32_t PlugIn::HostBlockLength() {
  int32_t one = 1;
  return CallHost(HostCode::Query, QuerySize::BlockLength, &one);
}

void PlugIn::GetEffectName(char* buffer) const { CopyEffectName(buffer); }

bool PlugIn::GetPinName(int32_t index, int32_t direction, char* buffer) const {
  if (buffer == nullptr) return true;
  constexpr size_t kPinNameBuffer = 32;
  if (direction == 0) {
    std::snprintf(buffer, kPinNameBuffer, "In[%d]", index);
  } else if (direction == 1 && index == 0) {
    std::snprintf(buffer, kPinNameBuffer, "IR approx");
  } else if (direction == 1 && index == 1) {
    std::snprintf(buffer, kPinNameBuffer, "Out[%d]", index);
  }
  return true;
}

int32_t PlugIn::GetPinFormat(int32_t index, int32_t direction, PinDescriptor* descriptor) {
  const int32_t n = HostBlockLength();
  if (descriptor == nullptr) return -1;
  auto fill = [&](uint8_t flag) {
    descriptor->count = n;
    descriptor->capacity = n;
    descriptor->format = kSampleFormatDouble;
    descriptor->direction = flag;
  };
  if (direction == 0) {
    fill(1);
    return 0;
  }
  if (direction == 1 && (index == 0 || index == 1)) {
    fill(0);
    return 1;
  }
  return -1;
}

intptr_t PlugIn::GetWindowHandle() const { return reinterpret_cast<intptr_t>(propDialog.GetSafeHwnd()); }

void PlugIn::SampleRateChanged(int32_t rate) {
  if (propDialog.hostRateBox.GetCheck() == BST_CHECKED) {
    if (propDialog.plot) propDialog.plot->SetSampleRate(rate);
    spec.fs = rate;
  }
  DesignFilter(spec.responseType, spec.family);
}

void PlugIn::BlockLengthChanged(int32_t length) {
  const int32_t bins = BinCountForBlockLength(length);
  // A length whose buffers cannot be made keeps the current bins.
  if (bins <= 0 || BinBuffersBytes(bins) > AvailableBytes() || !MakeBinBuffers(bins)) return;
  DesignFilter(spec.responseType, spec.family);
}

void PlugIn::ReadSpecFromDialog(int32_t fieldId, int32_t responseType, int32_t family) {
  propDialog.ReadSpecFromDialog(fieldId, responseType, family);
}
