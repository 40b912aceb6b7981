#pragma once
// The plugin's side of the UI's live view: on the audio thread, it reads
// whether a UI is open from the control port and, while one is, copies each
// block's input and output (the channels' mean) and their peaks into the
// notify port for the UI to analyse and draw. It writes into the host's own
// buffer with an atom forge: nothing is allocated and nothing is locked.
// While no UI is open it only leaves the notify sequence empty.
#include <lv2/atom/atom.h>
#include <lv2/atom/forge.h>
#include <lv2/urid/urid.h>

#include <cstdint>

#include "plugkit/Controls.h"

class AudioTap {
 public:
  // Without a URID map the tap stays closed.
  void Map(const LV2_URID_Map* map);
  void ConnectControl(const void* data) { control_ = static_cast<const LV2_Atom_Sequence*>(data); }
  void ConnectNotify(void* data) { notify_ = static_cast<LV2_Atom_Sequence*>(data); }

  // Start of run(), before any output is written (the host may process in
  // place): takes the UI's messages and, while a UI is open, records the
  // input of the block.
  void Begin(const float* const* ins, uint32_t channels, uint32_t frames);
  // End of run(): adds the output and what runs, and closes the message.
  void End(const float* const* outs, uint32_t channels, int32_t rate, const ControlValues& running);

  bool Open() const { return open_; }

 private:
  struct Uris {
    LV2_URID on = 0, off = 0, block = 0, rate = 0, input = 0, output = 0, peakIn = 0, peakOut = 0,
             running = 0;
  };
  void ReadControl();
  // The block's mean over the channels, as a vector of `count` floats from `first`.
  bool ForgeMean(const float* const* buffers, uint32_t channels, uint32_t first, uint32_t count);

  Uris uris_;
  bool mapped_ = false;
  LV2_Atom_Forge forge_{};
  const LV2_Atom_Sequence* control_ = nullptr;
  LV2_Atom_Sequence* notify_ = nullptr;
  bool open_ = false;
  // The message under way in this run().
  bool sending_ = false;
  LV2_Atom_Forge_Frame sequence_{}, object_{};
  uint32_t frames_ = 0, first_ = 0, count_ = 0;
  float peakIn_ = 0.0f;
};
