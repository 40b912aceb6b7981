// A designed filter running over signals: one BiquadStates table per
// channel, run by the audio path's own kernel (RunBiquadCascade) in the
// pieces a host of the module would hand it.
#include "virelance/Processor.h"

#include <algorithm>
#include <vector>

#include "dsp/BiquadKernel.h"
#include "dsp/DenormalGuard.h"

namespace virelance {

namespace {

// The module's audio path clears residues below this after every host block
// (core/AudioPath.cpp); its hosts run blocks of kHostBlock frames by
// default, and so do the pieces here, counted from the start of the stream.
constexpr double kTinyStateThreshold = 1e-300;
constexpr std::size_t kHostBlock = 1024;

BiquadStates StatesOf(const Filter& filter) {
  BiquadStates states;
  const auto count = static_cast<int32_t>(filter.secondOrderSections.size());
  states.Prepare(count);
  for (int32_t s = 0; s < count; ++s) {
    const SecondOrderSection& q = filter.secondOrderSections[static_cast<std::size_t>(s)];
    const double taps[BiquadStates::kTaps] = {q[0], q[1], q[2], q[4], q[5]};
    states.Create(s, taps);
  }
  return states;
}

// Where sample i of channel c lies in a block.
struct Place {
  std::size_t first, step;
};
Place PlaceOf(Layout layout, int channels, int c, std::size_t frames) {
  const auto cs = static_cast<std::size_t>(c);
  return layout == Layout::Interleaved ? Place{cs, static_cast<std::size_t>(channels)}
                                       : Place{cs * frames, 1};
}

// Sets every section of `states` to the state it settles in under a
// constant input `level`: each section's input then is the level times the
// gain at 0 Hz of the sections before it. (The same steady state
// scipy.signal.sosfilt_zi gives, in this kernel's form of the recursion.)
void SettleAt(BiquadStates& states, double level) {
  double u = level;
  for (int32_t s = 0; s < states.Count(); ++s) {
    const auto t = states.Taps(s);
    const double b0 = t[BiquadStates::kB0], b1 = t[BiquadStates::kB1], b2 = t[BiquadStates::kB2];
    const double a1 = t[BiquadStates::kA1], a2 = t[BiquadStates::kA2];
    const double y = u * (b0 + b1 + b2) / (1.0 + a1 + a2);
    const auto k = static_cast<std::size_t>(s);
    states.DelayRow(BiquadStates::kP)[k] = (b1 + b2) * u - a2 * y;
    states.DelayRow(BiquadStates::kX1)[k] = u;
    states.DelayRow(BiquadStates::kY1)[k] = y;
    u = y;
  }
}

}  // namespace

struct Processor::State {
  int channels = 1;
  BiquadStates design;                // the taps, every state at rest
  std::vector<BiquadStates> running;  // one per channel
  std::size_t padding = 0;
  std::size_t phase = 0;        // frames since the last host-block boundary
  std::vector<double> scratch;  // one host block of one channel
};

Processor::Processor(const Filter& filter, int channels) : state_(std::make_unique<State>()) {
  State& st = *state_;
  st.channels = std::max(channels, 1);
  st.design = StatesOf(filter);
  st.running.assign(static_cast<std::size_t>(st.channels), st.design);
  st.scratch.assign(kHostBlock, 0.0);
  std::size_t firstOrderB = 0, firstOrderA = 0;
  for (const SecondOrderSection& q : filter.secondOrderSections) {
    firstOrderB += q[2] == 0.0 ? 1 : 0;
    firstOrderA += q[5] == 0.0 ? 1 : 0;
  }
  st.padding = 3 * (2 * filter.secondOrderSections.size() + 1 - std::min(firstOrderB, firstOrderA));
}

Processor::~Processor() = default;
Processor::Processor(Processor&& other) noexcept = default;
Processor& Processor::operator=(Processor&& other) noexcept = default;

int Processor::Channels() const { return state_ ? state_->channels : 0; }
int Processor::Sections() const { return state_ ? state_->design.Count() : 0; }
std::size_t Processor::FiltFiltPadding() const { return state_ ? state_->padding : 0; }

void Processor::Reset() {
  if (!state_) return;
  for (BiquadStates& s : state_->running) s.ResetDelayLines();
  state_->phase = 0;
}

namespace {

// Runs `frames` frames of every channel through the running states, piece by
// piece along the host-block grid, each channel's piece gathered into the
// scratch, filtered there and put back.
template <typename Sample>
void Run(std::vector<BiquadStates>& running, std::vector<double>& scratch, std::size_t& phase,
         const Sample* in, Sample* out, std::size_t frames, Layout layout) {
  if (in == nullptr || out == nullptr || frames == 0) return;
  const ScopedDenormalsOff denormalsOff;
  const int channels = static_cast<int>(running.size());
  for (std::size_t at = 0; at < frames;) {
    const std::size_t n = std::min(frames - at, kHostBlock - phase);
    for (int c = 0; c < channels; ++c) {
      const Place place = PlaceOf(layout, channels, c, frames);
      const std::size_t first = place.first + at * place.step;
      for (std::size_t i = 0; i < n; ++i) scratch[i] = static_cast<double>(in[first + i * place.step]);
      BiquadStates& states = running[static_cast<std::size_t>(c)];
      if (states.Complete())
        RunBiquadCascade(states, scratch.data(), scratch.data(), static_cast<int32_t>(n));
      for (std::size_t i = 0; i < n; ++i) out[first + i * place.step] = static_cast<Sample>(scratch[i]);
    }
    at += n;
    phase += n;
    if (phase == kHostBlock) {
      for (BiquadStates& states : running) states.FlushTinyDelayValues(kTinyStateThreshold);
      phase = 0;
    }
  }
}

// One channel forward then backward, each pass from the steady state of its
// first sample, over the signal with its odd reflections at both ends.
std::vector<double> ZeroPhase(const BiquadStates& design, std::vector<double> x, std::size_t padding) {
  const std::size_t n = x.size();
  std::vector<double> ext(n + 2 * padding);
  for (std::size_t i = 0; i < padding; ++i) {
    ext[i] = 2.0 * x[0] - x[padding - i];
    ext[padding + n + i] = 2.0 * x[n - 1] - x[n - 2 - i];
  }
  std::copy(x.begin(), x.end(), ext.begin() + static_cast<std::ptrdiff_t>(padding));
  BiquadStates states = design;
  const auto length = static_cast<int32_t>(ext.size());
  if (states.Complete()) {
    SettleAt(states, ext.front());
    RunBiquadCascade(states, ext.data(), ext.data(), length);
    std::reverse(ext.begin(), ext.end());
    SettleAt(states, ext.front());
    RunBiquadCascade(states, ext.data(), ext.data(), length);
    std::reverse(ext.begin(), ext.end());
  }
  std::copy_n(ext.begin() + static_cast<std::ptrdiff_t>(padding), n, x.begin());
  return x;
}

template <typename Sample>
bool TwoWay(const BiquadStates& design, int channels, std::size_t padding, const Sample* in, Sample* out,
            std::size_t frames, Layout layout) {
  if (in == nullptr || out == nullptr || frames <= padding) return false;
  const ScopedDenormalsOff denormalsOff;
  std::vector<std::vector<double>> filtered;
  for (int c = 0; c < channels; ++c) {
    const Place place = PlaceOf(layout, channels, c, frames);
    std::vector<double> x(frames);
    for (std::size_t i = 0; i < frames; ++i) x[i] = static_cast<double>(in[place.first + i * place.step]);
    filtered.push_back(ZeroPhase(design, std::move(x), padding));
  }
  // Written only when every channel is done, so `in` may be `out`.
  for (int c = 0; c < channels; ++c) {
    const Place place = PlaceOf(layout, channels, c, frames);
    const std::vector<double>& y = filtered[static_cast<std::size_t>(c)];
    for (std::size_t i = 0; i < frames; ++i) out[place.first + i * place.step] = static_cast<Sample>(y[i]);
  }
  return true;
}

}  // namespace

void Processor::Process(const double* in, double* out, std::size_t frames, Layout layout) {
  if (state_) Run(state_->running, state_->scratch, state_->phase, in, out, frames, layout);
}

void Processor::Process(const float* in, float* out, std::size_t frames, Layout layout) {
  if (state_) Run(state_->running, state_->scratch, state_->phase, in, out, frames, layout);
}

bool Processor::FiltFilt(const double* in, double* out, std::size_t frames, Layout layout) const {
  return state_ && TwoWay(state_->design, state_->channels, state_->padding, in, out, frames, layout);
}

bool Processor::FiltFilt(const float* in, float* out, std::size_t frames, Layout layout) const {
  return state_ && TwoWay(state_->design, state_->channels, state_->padding, in, out, frames, layout);
}

}  // namespace virelance
