#pragma once
// The codes an effect sends through its HostCallback, the sizes that qualify
// them, and the fixed values of the entry points. Facts of the protocol
// between the module and every host; no dependencies.
#include <cstddef>
#include <cstdint>

namespace HostCode {
constexpr int32_t Notify2 = 2;        // sent at construction and by slot 9
constexpr int32_t Notify3 = 3;        // sent at construction and by slot 10
constexpr int32_t LoadRecord = 8;     // opens a settings read; pointer: the host record
constexpr int32_t SaveRecord = 9;     // opens a settings write; pointer: the host record
constexpr int32_t Query = 11;         // size QuerySize::*; the result is the answer
constexpr int32_t WriteItem = 13;     // size bytes of one settings item
constexpr int32_t ReadItem = 14;      // size bytes of one settings item, delivered whole or not at all
constexpr int32_t ModalDialog = 128;  // size ModalStage::*
constexpr int32_t Forward7 = 129;     // sent by slot 7, whose result it is
constexpr int32_t Forward8 = 130;     // sent by slot 8, whose result it is
constexpr int32_t BeginDesign = 131;  // size DesignBracket::*
constexpr int32_t EndDesign = 132;    // size DesignBracket::*; also after a failed design
}  // namespace HostCode

// The size argument of HostCode::Query says what is asked.
namespace QuerySize {
constexpr int32_t BlockLength = 0;
constexpr int32_t SampleRate = 1;
}  // namespace QuerySize

// The size argument of HostCode::BeginDesign / EndDesign: every design sends
// a Design pair; bypass and host-rate changes made while stopped put an Outer
// pair around the redesign, with the design's own pair nested inside.
namespace DesignBracket {
constexpr int32_t Design = 0;
constexpr int32_t Outer = 1;
}  // namespace DesignBracket

// The size argument of HostCode::ModalDialog.
namespace ModalStage {
constexpr int32_t Before = 0;
constexpr int32_t After = 1;
}  // namespace ModalStage

// The record the host fills on codes 8 and 9. The effect keeps its fifth
// 32-bit word in the settings stream and reads nothing else of it.
constexpr size_t kHostRecordBytes = 60;
constexpr size_t kHostRecordWords = kHostRecordBytes / 4;
constexpr size_t kHostRecordStoredWord = 4;

// Pin sample format: 64-bit floats, the only one the module writes or accepts.
constexpr int32_t kSampleFormatDouble = 2;
// What GetInfoEffect stores in its infoCode argument.
constexpr int32_t kEffectInfoCode = 95;
// Effect names are copied as 12 characters, zero-filled.
constexpr int kEffectNameLength = 12;
