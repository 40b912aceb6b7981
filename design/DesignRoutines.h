#pragma once
// The twelve design routines, all of one signature so the router picks them
// from a table. Each releases the current cascade, estimates the smallest
// order that meets the specification, stores lastSection, designedOrder and
// `order`, allocates the cascade (DesignFailure when the order gives no
// section or is too high) and writes every section.
//
// The response type is the routine's one word on the shape: a routine for
// one type (DesignEllipticLowPass) designs that type whatever it is given;
// DesignButterworthLowHigh, DesignChebyshev1LowHigh and
// DesignChebyshev2LowHigh mirror the low-pass into the high-pass for
// HighPass, DesignButterworthBand the band-pass into the band-stop for
// BandStop.
#include <cstdint>

#include "design/Cascade.h"
#include "design/DesignArguments.h"

// The one signature of the twelve routines, written once.
using DesignRoutineSignature = void(Cascade& cascade, int32_t& order, int32_t responseType,
                                    const DesignEdges& edges, const DesignLevels& levels);
using DesignRoutine = DesignRoutineSignature*;

DesignRoutineSignature DesignButterworthLowHigh, DesignChebyshev1LowHigh, DesignChebyshev2LowHigh;
DesignRoutineSignature DesignButterworthBand, DesignChebyshev1BandPass, DesignChebyshev1BandStop,
    DesignChebyshev2BandPass, DesignChebyshev2BandStop;
DesignRoutineSignature DesignEllipticLowPass, DesignEllipticHighPass, DesignEllipticBandPass,
    DesignEllipticBandStop;
