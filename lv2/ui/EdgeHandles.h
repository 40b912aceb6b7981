#pragma once
// The handles of the response view: one on each edge frequency the
// response type uses and one on each of the two levels (Apass over the
// pass band, Astop over the stop band), and where a drag of one may go.
// A drag keeps the edge's role (it stops short of the neighbouring edges),
// stays inside the port's range, and stops where the specification would
// stop being valid, at the limit itself. Pure functions of the port values.
#include <virelance/Design.h>

#include <cstdint>
#include <optional>
#include <vector>

#include "lv2/DesignRequest.h"
#include "plugkit/Controls.h"

struct EdgeHandle {
  uint32_t port;       // Port::F1 .. Port::Astop
  bool frequency;      // moves sideways (an edge) or up and down (a level)
  double frequencyHz;  // where it sits: an edge's frequency, a level's band middle
  double levelDb;      // and at what level: -Apass or -Astop for a level, the band's limit for an edge
};

// The handles of a valid specification (none for one that fails the checks).
std::vector<EdgeHandle> EdgeHandles(const ControlValues& ports, double rate);

// The value the port takes when a drag of its handle asks for `wanted`
// (Hz for an edge, dB of attenuation for Apass and Astop).
float LimitedValue(const ControlValues& ports, double rate, uint32_t port, double wanted);
