#pragma once
// The sections of an all-pole prototype (Butterworth, Chebyshev I): every
// section normalised to a0 = 1 with unit gain at the centre of the pass
// band. Section 0 maps the real pole -q, q / (s + q); each pole pair with
// real part -re and squared magnitude m maps m / (s^2 + 2 re s + m).
//
// Low-pass and high-pass: the pre-warped bilinear transform, the high-pass
// from the low-pass formulas with b1 and a1 negated (sigma = -1; the
// prototype's frequencies are already inverted). Band-pass and band-stop:
// the digital low-pass-to-band transformation
// s = (1 - 2 alpha z^-1 + z^-2) / (1 - z^-2) and its reciprocal, a real pole
// giving a second-order section, a pair a fourth-order one.
#include "design/PrototypeTransform.h"

PrototypeSection AllPoleRealPole(const PrototypeMapping& mapping, double q);
PrototypeSection AllPolePair(const PrototypeMapping& mapping, double re, double m);
