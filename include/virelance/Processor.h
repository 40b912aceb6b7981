#pragma once
// Running a designed filter over signals: the second-order sections of a
// Filter with one state per channel, through the very kernel the effect
// module's audio path runs, so a block processed here is bit for bit what
// `tarvex-host process --format double` writes for the same design.
//
//   virelance::Processor run(filter, 2);          // stereo
//   run.Process(in, out, frames, virelance::Layout::Interleaved);
//
// A Processor is not shared between threads while it runs; separate
// Processors run on separate threads at once. Process allocates nothing.
#include <virelance/Design.h>

#include <cstddef>
#include <memory>

namespace virelance {

// How the channels of a block lie in memory: Interleaved frames (sample i of
// channel c at [i * channels + c]) or Planar channels one after the other
// (at [c * frames + i]).
enum class Layout { Interleaved, Planar };

class Processor {
 public:
  // The filter's second-order sections for `channels` channels (at least 1;
  // fewer count as 1), every state at rest. A filter without sections (not
  // Ok) passes signals through unchanged.
  VIRELANCE_DESIGN_API explicit Processor(const Filter& filter, int channels = 1);
  VIRELANCE_DESIGN_API ~Processor();
  VIRELANCE_DESIGN_API Processor(Processor&& other) noexcept;
  VIRELANCE_DESIGN_API Processor& operator=(Processor&& other) noexcept;
  Processor(const Processor&) = delete;
  Processor& operator=(const Processor&) = delete;

  VIRELANCE_DESIGN_API int Channels() const;
  VIRELANCE_DESIGN_API int Sections() const;

  // Filters `frames` frames of every channel from `in` to `out` (the same
  // array, or not overlapping), carrying each channel's state on to the next
  // call, so consecutive blocks make one signal. Float blocks are filtered
  // in double precision and rounded on output. Subnormal values are flushed
  // while it runs, and every 1024 frames of the stream the states' residues
  // below 1e-300 are cleared, as the module does after each block of its
  // host, so silence after a sound ends in exact zeros.
  VIRELANCE_DESIGN_API void Process(const double* in, double* out, std::size_t frames,
                                    Layout layout = Layout::Interleaved);
  VIRELANCE_DESIGN_API void Process(const float* in, float* out, std::size_t frames,
                                    Layout layout = Layout::Interleaved);

  // Puts every state back at rest, as a new Processor has it.
  VIRELANCE_DESIGN_API void Reset();

  // The zero-phase filtering of whole signals of `frames` frames: forward,
  // then backward over the result, each pass started in the steady state of
  // its first sample, the signal extended at both ends by its odd reflection
  // about the end samples over 3 * (2 * sections + 1 - z) samples, z the
  // smaller of the counts of sections with b2 = 0 and with a2 = 0 (the
  // padding of scipy.signal.sosfiltfilt). Leaves the running states alone.
  // False, with `out` untouched, when the signal is not longer than that
  // padding.
  VIRELANCE_DESIGN_API bool FiltFilt(const double* in, double* out, std::size_t frames,
                                     Layout layout = Layout::Interleaved) const;
  VIRELANCE_DESIGN_API bool FiltFilt(const float* in, float* out, std::size_t frames,
                                     Layout layout = Layout::Interleaved) const;
  // The padding FiltFilt extends each end by.
  VIRELANCE_DESIGN_API std::size_t FiltFiltPadding() const;

 private:
  struct State;
  std::unique_ptr<State> state_;
};

}  // namespace virelance
