#pragma once
#include <cstdint>
#include <stdexcept>
#include <vector>

#include <utility>

#include "design/BandRealisation.h"
#include "design/Refusal.h"
#include "design/SecondOrderSections.h"
#include "design/SectionSet.h"
#include "dsp/BiquadStates.h"
#include "dsp/SectionStates.h"
#include "protocol/StatusTexts.h"

// The failure a design reports. Its text is what the dialog's status label
// shows; the refusal says which check failed and by how much (empty where
// the caller adds it, as for the order of AllocateCascade).
class DesignFailure : public std::runtime_error {
 public:
  DesignFailure() : std::runtime_error(StatusText::Error) {}
  explicit DesignFailure(Refusal why) : std::runtime_error(StatusText::Error), refusal(std::move(why)) {}
  Refusal refusal;
};

// A specification that passes the parameter rules but leaves nothing to
// filter (an edge at 0 Hz or fs/2 that gives order 0): reported as an
// invalid specification, "Invalid Parameters !!", and the cascade in
// service stays.
class InvalidSpecification : public std::runtime_error {
 public:
  explicit InvalidSpecification(Refusal why)
      : std::runtime_error(StatusText::InvalidParameters), refusal(std::move(why)) {}
  Refusal refusal;
};

// The designed cascade together with what the audio path runs: one
// direct-form state per section and the scratch of ten taps used while
// building them, the band design's record for factoring its fourth-order
// sections, and the second-order sections Process runs with their states.
struct Cascade {
  SectionSet sections;
  SectionStates states;
  std::vector<double> tapBuffer;
  bool cascadeAllocated = false;
  BandRealisation band;
  std::vector<Biquad> secondOrder;
  BiquadStates biquadStates;
};

// Frees the coefficient arrays, the states and the tap scratch (when
// allocated) and clears cascadeAllocated.
void ReleaseCascade(Cascade& cascade);
// Allocates zeroed arrays for lastSection + 1 sections, an empty state table
// and the tap scratch. Throws DesignFailure when there is no section or the
// order is above the supported maximum.
void AllocateCascade(Cascade& cascade);
// One zeroed state per section from the stored coefficients, and the
// second-order sections with zeroed states (nothing while the cascade is not
// allocated).
void RebuildSectionStates(Cascade& cascade);
// Realises the cascade's second-order sections and gives each a zeroed
// state (part of RebuildSectionStates).
void RebuildBiquadStates(Cascade& cascade);
