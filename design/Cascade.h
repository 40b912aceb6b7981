#pragma once
#include <cstdint>
#include <stdexcept>
#include <vector>

#include <utility>

#include "design/BandRealisation.h"
#include "design/Refusal.h"
#include "design/SectionSet.h"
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

// The designed filter, what a design writes and what the exports, the
// response and the plots read: the sections' coefficients and the band
// design's record for factoring its fourth-order sections. It holds no
// running state: what the audio path advances is made from it
// (RealiseSecondOrderSections, then a table of BiquadStates) outside the
// design.
struct Cascade {
  SectionSet sections;
  bool cascadeAllocated = false;
  BandRealisation band;
};

// Frees the coefficient arrays and the band record (when allocated) and
// clears cascadeAllocated.
void ReleaseCascade(Cascade& cascade);
// Allocates zeroed arrays for lastSection + 1 sections. Throws
// DesignFailure when there is no section or the order is above the
// supported maximum.
void AllocateCascade(Cascade& cascade);
