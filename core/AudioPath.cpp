// Start, Process and Stop: the host's run of a stream through the cascade.
//
// What runs is the design as second-order sections (factored at design time,
// see design/SecondOrderSections.h): the same poles and zeros as the
// fourth-order sections of the SectionSet, which double precision cannot
// hold for bands low relative to the rate.
//
// Process is the real-time path: it allocates nothing, takes no lock, makes
// no system call, and runs with denormals flushed so a decaying tail costs
// no more than any other signal. Start, Process and Stop read the section
// states and the response only through the copies the window thread
// publishes (each picks up the newest one when it begins), never the
// design's working data.
#include <algorithm>

#include "core/PlugIn.h"
#include "dsp/BiquadKernel.h"
#include "dsp/DenormalGuard.h"
#include "dsp/VectorOps.h"
#include "response/ResponseDump.h"

namespace {

constexpr char kResponseDumpFile[] = "ir_fresp.txt";

// Delay values below this are residues of a decayed tail (far below any
// audible level, about -6000 dB); they are cleared after every block so that
// silence settles to exact zeros.
constexpr double kTinyStateThreshold = 1e-300;

bool HasData(const PinDescriptor* pin) { return pin != nullptr && pin->data != nullptr && pin->count > 0; }

void Zero(double* data, int32_t count) {
  if (data != nullptr && count > 0) std::fill_n(data, count, 0.0);
}

// Samples of an output pin past what this block produced are silence, not
// whatever the host's buffer held before.
void ZeroBeyond(PinDescriptor* pin, int64_t produced) {
  if (produced < pin->count) Zero(pin->data + produced, static_cast<int32_t>(pin->count - produced));
}

}  // namespace

void PlugIn::Start() {
  running = true;
  // The rate is left as it is: a fixed rate here would move every edge of
  // the next design at any other host rate.
  const int32_t length = std::max(HostBlockLength(), 0);
  // Cleared buffers, so no undefined sample ever enters a delay line; a
  // second Start simply replaces them.
  try {
    workIn.assign(static_cast<size_t>(length), 0.0);
    workOut.assign(static_cast<size_t>(length), 0.0);
    blockLength = length;
  } catch (const std::bad_alloc&) {
    workIn.clear();
    workOut.clear();
    blockLength = 0;
  }
  audioStates.Acquire().ResetDelayLines();
}

int32_t PlugIn::Process(PinDescriptor** inputs, PinDescriptor** outputs) {
  const ScopedDenormalsOff denormalsOff;
  // What this block runs and sends, picked up once at its start.
  BiquadStates& states = audioStates.Acquire();
  const std::vector<double>& impulse = audioResponse.Acquire().irApprox;
  const PinDescriptor* input = inputs != nullptr ? inputs[0] : nullptr;
  PinDescriptor* impulsePin = outputs != nullptr ? outputs[0] : nullptr;
  PinDescriptor* signalPin = outputs != nullptr ? outputs[1] : nullptr;

  if (ProcessingMode() == kProcessingBypass) {
    if (HasData(impulsePin)) Zero(impulsePin->data, impulsePin->count);
    if (HasData(signalPin) && HasData(input)) {
      CopyShorter(input->data, input->count, signalPin->data, signalPin->count);
      ZeroBeyond(signalPin, input->count);
    }
    return 1;
  }

  if (HasData(impulsePin)) {
    Zero(impulsePin->data, impulsePin->count);
    if (impulsePin->format == kSampleFormatDouble)
      CopyShorter(impulse.data(), static_cast<int64_t>(impulse.size()), impulsePin->data, impulsePin->count);
  }
  if (!HasData(input)) return 1;

  // Only the samples that are there are filtered, and never more than the
  // work buffers hold (there are none after Stop).
  const auto n = static_cast<int32_t>(
      std::min({static_cast<int64_t>(input->count), static_cast<int64_t>(blockLength),
                static_cast<int64_t>(workIn.size()), static_cast<int64_t>(workOut.size())}));
  if (n <= 0) return 1;
  std::copy_n(input->data, n, workIn.data());
  if (states.Complete()) {
    RunBiquadCascade(states, workIn.data(), workOut.data(), n);
    states.FlushTinyDelayValues(kTinyStateThreshold);
  } else {
    // No cascade in service (before the first good design or after a
    // failed one): the signal passes unchanged, as in bypass.
    std::copy_n(workIn.data(), n, workOut.data());
  }
  if (HasData(signalPin)) {
    CopyShorter(workOut.data(), n, signalPin->data, signalPin->count);
    ZeroBeyond(signalPin, n);
  }
  return 1;
}

void PlugIn::Stop() {
  running = false;
  // A dump that cannot be written (or built) never keeps the buffers alive.
  try {
    const PublishedResponse& response = audioResponse.Acquire();
    WriteResponseDump(kResponseDumpFile, response.irApprox, response.complexResponse);
  } catch (...) {
  }
  workOut.clear();
  workOut.shrink_to_fit();
  workIn.clear();
  workIn.shrink_to_fit();
}
