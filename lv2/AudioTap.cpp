/*
 * Sends each block's mean input and output, with both peaks and the running controls, to the UI as
 * one atom object in the notify sequence. The object is forged in two halves: Begin opens the
 * sequence and object and writes the input, and End, called with the same channel count, appends
 * the rest and closes both. The forge, its two frames and the block's range carry over between
 * them, and sending_ tells End whether there is a message to finish.
 */
#include "lv2/AudioTap.h"

#include <algorithm>
#include <cmath>
#include <limits>

#include "lv2/TapProtocol.h"

namespace {

// What one message needs besides the two sample vectors: the event and
// object headers, five properties and the running controls.
constexpr uint32_t kMessageOverhead = 256;

// The largest finite magnitude of `n` samples (a host's NaN or infinity does
// not pin the meter), in eight independent lanes the compiler turns into
// vector instructions.
float BlockPeak(const float* x, uint32_t n) {
  constexpr uint32_t kLanes = 8;
  float lanes[kLanes] = {};
  const auto finiteMagnitude = [](float v) {
    const float m = std::fabs(v);
    // Every comparison with NaN is false, so NaN takes the 0 branch just as infinity does.
    return m <= std::numeric_limits<float>::max() ? m : 0.0f;
  };
  uint32_t i = 0;
  for (; i + kLanes <= n; i += kLanes)
    for (uint32_t j = 0; j < kLanes; ++j) {
      const float m = finiteMagnitude(x[i + j]);
      lanes[j] = m > lanes[j] ? m : lanes[j];
    }
  float peak = 0.0f;
  // The samples left after the last full group of eight: with n = 19 the lanes take 16 and this
  // loop 3.
  for (; i < n; ++i) peak = std::max(peak, finiteMagnitude(x[i]));
  for (const float lane : lanes) peak = std::max(peak, lane);
  return peak;
}

float Peak(const float* const* buffers, uint32_t channels, uint32_t frames) {
  float peak = 0.0f;
  for (uint32_t c = 0; c < channels; ++c)
    if (buffers[c] != nullptr) peak = std::max(peak, BlockPeak(buffers[c], frames));
  return peak;
}

}  // namespace

void AudioTap::Map(const LV2_URID_Map* map) {
  if (map == nullptr) return;
  lv2_atom_forge_init(&forge_, const_cast<LV2_URID_Map*>(map));
  const auto id = [map](const char* uri) { return map->map(map->handle, uri); };
  // Filled by position, so this order must match the declaration order of Uris.
  uris_ = {id(kTapOn),     id(kTapOff),    id(kTapBlock),   id(kTapRate),   id(kTapInput),
           id(kTapOutput), id(kTapPeakIn), id(kTapPeakOut), id(kTapRunning)};
  mapped_ = true;
}

// Applies the messages in sequence order, so the last on or off in a block decides; without one,
// open_ keeps its value.
void AudioTap::ReadControl() {
  if (control_ == nullptr) return;
  LV2_ATOM_SEQUENCE_FOREACH(control_, event) {
    const LV2_Atom& body = event->body;
    // The size is checked first because otype lies in the object's body, which a shorter atom
    // would not hold.
    if (body.type != forge_.Object || body.size < sizeof(LV2_Atom_Object_Body)) continue;
    const auto* object = reinterpret_cast<const LV2_Atom_Object*>(&body);
    if (object->body.otype == uris_.on) open_ = true;
    if (object->body.otype == uris_.off) open_ = false;
  }
}

// Returns false as soon as the forge runs out of room, leaving a partial vector for the caller to
// discard.
bool AudioTap::ForgeMean(const float* const* buffers, uint32_t channels, uint32_t first, uint32_t count) {
  LV2_Atom_Forge_Frame vector;
  if (lv2_atom_forge_vector_head(&forge_, &vector, sizeof(float), forge_.Float) == 0) return false;
  uint32_t used = 0;
  for (uint32_t c = 0; c < channels; ++c) used += buffers[c] != nullptr ? 1 : 0;
  if (used == channels && channels == 1) {
    // One channel is its own mean.
    if (lv2_atom_forge_raw(&forge_, buffers[0] + first, count * sizeof(float)) == 0) return false;
    // Popped before padding, so the padding counts towards the enclosing object and sequence but
    // not towards the vector's own size.
    lv2_atom_forge_pop(&forge_, &vector);
    lv2_atom_forge_pad(&forge_, count * sizeof(float));
    return true;
  }
  // Averages over connected channels only: two give a scale of 0.5, and none gives 0, so the
  // vector still holds `count` zeros.
  const float scale = used > 0 ? 1.0f / static_cast<float>(used) : 0.0f;
  // In pieces through a small buffer on the stack.
  float piece[256];
  for (uint32_t done = 0; done < count;) {
    const uint32_t n = std::min<uint32_t>(256, count - done);
    std::fill(piece, piece + n, 0.0f);
    for (uint32_t c = 0; c < channels; ++c)
      if (buffers[c] != nullptr)
        for (uint32_t i = 0; i < n; ++i) piece[i] += buffers[c][first + done + i];
    for (uint32_t i = 0; i < n; ++i) piece[i] *= scale;
    if (lv2_atom_forge_raw(&forge_, piece, n * sizeof(float)) == 0) return false;
    done += n;
  }
  lv2_atom_forge_pop(&forge_, &vector);
  lv2_atom_forge_pad(&forge_, count * sizeof(float));
  return true;
}

void AudioTap::Begin(const float* const* ins, uint32_t channels, uint32_t frames) {
  // Cleared first, so that after any early return below End does nothing.
  sending_ = false;
  if (!mapped_) return;
  // Read before the notify check, so open_ follows the UI even while no notify buffer is
  // connected.
  ReadControl();
  if (notify_ == nullptr) return;
  // The host gives the buffer's capacity in the sequence's size.
  const uint32_t capacity = notify_->atom.size;
  // The capacity had to be read before this point, as the sequence head overwrites the size field.
  lv2_atom_forge_set_buffer(&forge_, reinterpret_cast<uint8_t*>(notify_), capacity);
  if (lv2_atom_forge_sequence_head(&forge_, &sequence_, 0) == 0) return;
  if (!open_ || frames == 0) {
    lv2_atom_forge_pop(&forge_, &sequence_);
    return;
  }
  // Two vectors of floats must fit, hence 8 bytes per frame: a capacity of 4368 leaves 4368 - 256
  // - 16 = 4096 bytes, room for 512 frames.
  const uint32_t room = capacity > kMessageOverhead + sizeof(LV2_Atom_Sequence)
                            ? (capacity - kMessageOverhead - sizeof(LV2_Atom_Sequence)) / (2 * sizeof(float))
                            : 0;
  frames_ = frames;
  count_ = std::min(frames, room);
  // When the block exceeds the room its newest samples are kept: 1024 frames with room for 512
  // start at 512. The peaks still cover the whole block.
  first_ = frames - count_;
  peakIn_ = Peak(ins, channels, frames);
  sending_ = count_ > 0 && lv2_atom_forge_frame_time(&forge_, 0) != 0 &&
             lv2_atom_forge_object(&forge_, &object_, 0, uris_.block) != 0 &&
             lv2_atom_forge_key(&forge_, uris_.input) != 0 && ForgeMean(ins, channels, first_, count_);
  if (!sending_) {
    // Nothing half written reaches the UI: the sequence ends empty.
    notify_->atom.type = forge_.Sequence;
    // An atom's size leaves out its own header, so an empty sequence counts just its body.
    notify_->atom.size = sizeof(LV2_Atom_Sequence_Body);
  }
}

void AudioTap::End(const float* const* outs, uint32_t channels, int32_t rate, const ControlValues& running) {
  if (!sending_) return;
  sending_ = false;
  // The chain writes in order, each key directly before its value, and stops at the first write
  // that does not fit.
  const bool ok = lv2_atom_forge_key(&forge_, uris_.output) != 0 &&
                  ForgeMean(outs, channels, first_, count_) && lv2_atom_forge_key(&forge_, uris_.rate) != 0 &&
                  lv2_atom_forge_int(&forge_, rate) != 0 && lv2_atom_forge_key(&forge_, uris_.peakIn) != 0 &&
                  lv2_atom_forge_float(&forge_, peakIn_) != 0 &&
                  lv2_atom_forge_key(&forge_, uris_.peakOut) != 0 &&
                  lv2_atom_forge_float(&forge_, Peak(outs, channels, frames_)) != 0 &&
                  lv2_atom_forge_key(&forge_, uris_.running) != 0 &&
                  lv2_atom_forge_vector(&forge_, sizeof(float), forge_.Float, ControlValues::kCount,
                                        running.values.data()) != 0;
  // Drops the whole message, including the input half that Begin wrote.
  if (!ok) {
    notify_->atom.type = forge_.Sequence;
    notify_->atom.size = sizeof(LV2_Atom_Sequence_Body);
    return;
  }
  // Frames close innermost first, the object before the sequence that holds it.
  lv2_atom_forge_pop(&forge_, &object_);
  lv2_atom_forge_pop(&forge_, &sequence_);
}
