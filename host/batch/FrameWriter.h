#pragma once
// Writes chunks of interleaved frames to a sound file exactly as libsndfile's
// own sf_writef_* calls would, byte for byte, but faster for floating-point
// files that store the samples as they are in memory.
//
// Such a file (a float or double WAV, W64, RF64 or CAF) carries a peak
// chunk: each channel's largest magnitude and the first frame it occurs at.
// libsndfile finds them by scanning every sample it is handed, one sample at
// a time, which costs as much as the write itself. Here the chunk's peaks
// are found with vector instructions instead, the frames go out through
// sf_write_raw (no scan, no conversion: the same bytes), and only the frames
// at which a channel's peak rises go through sf_writef_*, one frame each,
// so that libsndfile records the very same values at the very same frames.
//
// libsndfile's scan, per call and channel: the first frame's magnitude,
// then any later one that is strictly larger (NaN never is); the result
// replaces the channel's peak when strictly larger. A chunk whose first
// frame holds a NaN is therefore ignored for that channel, which single
// frames cannot reproduce, so such a chunk is written the plain way.
#include <sndfile.h>

#include <vector>

#include "host/batch/ChannelRunner.h"

class FrameWriter {
 public:
  // `out` is open for writing and nothing has been written to it yet.
  explicit FrameWriter(SNDFILE* out);

  // Writes `frames` frames of `chunk`; returns the frames written, short of
  // `frames` when libsndfile failed.
  sf_count_t Write(const Interleaved& chunk, sf_count_t frames);

  // Whether chunks of `kind` go out raw (for tests and benchmarks).
  bool WritesRaw(Interleaved::Kind kind) const;

 private:
  // A channel whose peak rises in a chunk: the frame libsndfile names and
  // the value it keeps.
  struct Rise {
    size_t channel;
    size_t frame;
    double value;
  };
  template <typename Sample>
  sf_count_t WriteRaw(const Sample* samples, sf_count_t frames);
  template <typename Sample>
  bool SingleFramesAgree(const Sample* samples, size_t channels);

  SNDFILE* out_;
  int channels_ = 0;
  int rawKind_ = -1;          // the Interleaved::Kind written raw, or -1 for none
  std::vector<double> peak_;  // per channel: the peak libsndfile holds now
  // Per chunk, kept to save allocations: the peaks found, the rises, the
  // frames written through libsndfile's scan, and the scan played over them.
  std::vector<double> peaks_;
  std::vector<Rise> rises_;
  std::vector<size_t> frames_;
  std::vector<double> simulated_;
  std::vector<long long> frameOf_;
};
