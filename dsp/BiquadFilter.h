#pragma once
#include <cstdint>

#include "dsp/BiquadStates.h"

// One section's taps and state held in locals for the plain second-order
// recursion, direct form I, exactly as it is written:
//   y  = (p + b0*x) - a1*y1
//   p  = (b1*x + b2*x1) - a2*y1
//   x1 = x, y1 = y
// that is y = (((b1*x1 + b2*x2) - a2*y2) + b0*x) - a1*y1, with the part that
// does not depend on the newest input and output summed one step ahead. Its
// loop-carried chain is one product and one difference. Every plain loop
// over a section runs Step, so they all give the same bits.
struct BiquadSection {
  double b0, b1, b2, a1, a2;
  double p, x1, y1;

  // Section k of the table (k a section of it).
  BiquadSection(const BiquadStates& st, size_t k)
      : b0(st.TapRow(BiquadStates::kB0)[k]),
        b1(st.TapRow(BiquadStates::kB1)[k]),
        b2(st.TapRow(BiquadStates::kB2)[k]),
        a1(st.TapRow(BiquadStates::kA1)[k]),
        a2(st.TapRow(BiquadStates::kA2)[k]),
        p(st.DelayRow(BiquadStates::kP)[k]),
        x1(st.DelayRow(BiquadStates::kX1)[k]),
        y1(st.DelayRow(BiquadStates::kY1)[k]) {}

  // Filters one sample and returns the output.
  double Step(double x) {
    const double y = (p + b0 * x) - a1 * y1;
    p = (b1 * x + b2 * x1) - a2 * y1;
    x1 = x;
    y1 = y;
    return y;
  }

  // Writes the state back into section k of the table.
  void Save(BiquadStates& st, size_t k) const {
    st.DelayRow(BiquadStates::kP)[k] = p;
    st.DelayRow(BiquadStates::kX1)[k] = x1;
    st.DelayRow(BiquadStates::kY1)[k] = y1;
  }
};

// The plain second-order block filter: section s, sample by sample
// (BiquadSection::Step). The state of the section is updated in place, so
// consecutive blocks form one continuous signal. src and dst may be the
// same array. Does nothing when a pointer is null, n < 1 or s is not a
// section of the table.
// (Inline, so the cascade loops that call it per section keep its taps in
// registers without a call per section.)
inline void FilterBiquadReference(BiquadStates& states, int32_t s, const double* src, double* dst,
                                  int32_t n) {
  if (src == nullptr || dst == nullptr || n < 1 || s < 0 || s >= states.Count()) return;
  const auto k = static_cast<size_t>(s);
  BiquadSection section(states, k);
  for (int32_t i = 0; i < n; ++i) dst[i] = section.Step(src[i]);
  section.Save(states, k);
}

// The cascade run section after section: in copied to out, then every
// section in order in place on out (in and out may be the same array). With
// no section, out is a copy of in. This is the reference the fast biquad
// kernel must match bit for bit.
void RunBiquadCascadeReference(BiquadStates& states, const double* in, double* out, int32_t n);
