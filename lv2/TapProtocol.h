#pragma once
// What the plugin and its UI say to each other through the two atom ports
// (plain constants, shared by both sides).
//
// UI -> plugin, on the control port: an object of type kTapOn when a UI
// opens and kTapOff when it closes. While no UI is open the plugin sends
// nothing and spends nothing on it.
//
// Plugin -> UI, on the notify port, once per run() while a UI is open: an
// object of type kTapBlock with
//   kTapRate     Int    the rate the plugin designs and runs at
//   kTapInput    Vector of Float: the block's input (the channels' mean)
//   kTapOutput   Vector of Float: the block's output (the channels' mean)
//   kTapPeakIn   Float  the largest input magnitude of the block, any channel
//   kTapPeakOut  Float  the same of the output
//   kTapRunning  Vector of Float: the control values (family .. astop) of
//                the filter in service, so the UI draws what is heard even
//                when the latest values were refused.
// A block longer than the notify buffer holds sends its last samples only;
// the peaks always cover the whole block.
#include <cstdint>

#define VL_TAP_PREFIX "urn:virelance:tap#"

constexpr const char* kTapOn = VL_TAP_PREFIX "UiOn";
constexpr const char* kTapOff = VL_TAP_PREFIX "UiOff";
constexpr const char* kTapBlock = VL_TAP_PREFIX "Block";
constexpr const char* kTapRate = VL_TAP_PREFIX "rate";
constexpr const char* kTapInput = VL_TAP_PREFIX "input";
constexpr const char* kTapOutput = VL_TAP_PREFIX "output";
constexpr const char* kTapPeakIn = VL_TAP_PREFIX "peakIn";
constexpr const char* kTapPeakOut = VL_TAP_PREFIX "peakOut";
constexpr const char* kTapRunning = VL_TAP_PREFIX "running";

// The size the plugin asks hosts to give the notify port (rsz:minimumSize
// in the description): a block of 4096 frames with room to spare.
constexpr uint32_t kTapNotifyBytes = 40960;
