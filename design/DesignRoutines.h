#pragma once
// The twelve design routines. Each releases the current cascade, estimates
// the smallest order that meets the specification, stores lastSection,
// designedOrder and `order`, allocates the cascade (DesignFailure when the
// order gives no section or is too high) and writes every section.
// Frequencies in Hz, levels in dB; sigma is +1 for low-pass / band-pass and
// -1 for high-pass / band-stop.
#include <cstdint>

#include "design/Cascade.h"

void DesignButterworthLowHigh(Cascade& cascade, int32_t& order, double sigma, double fs, double fp,
                              double fst, double apass, double astop);
void DesignChebyshev1LowHigh(Cascade& cascade, int32_t& order, double sigma, double fs, double fp, double fst,
                             double apass, double astop);
void DesignChebyshev2LowHigh(Cascade& cascade, int32_t& order, double sigma, double fs, double fp, double fst,
                             double apass, double astop);

void DesignButterworthBand(Cascade& cascade, int32_t& order, double sigma, double fs, double fpl, double fph,
                           double fsl, double fsh, double apass, double astop);
void DesignChebyshev1BandPass(Cascade& cascade, int32_t& order, double fs, double fpl, double fph, double fsl,
                              double fsh, double apass, double astop);
void DesignChebyshev1BandStop(Cascade& cascade, int32_t& order, double fs, double fpl, double fph, double fsl,
                              double fsh, double apass, double astop);
void DesignChebyshev2BandPass(Cascade& cascade, int32_t& order, double fs, double fpl, double fph, double fsl,
                              double fsh, double apass, double astop);
void DesignChebyshev2BandStop(Cascade& cascade, int32_t& order, double fs, double fpl, double fph, double fsl,
                              double fsh, double apass, double astop);

void DesignEllipticLowPass(Cascade& cascade, int32_t& order, double fs, double fp, double fst, double apass,
                           double astop);
void DesignEllipticHighPass(Cascade& cascade, int32_t& order, double fs, double fp, double fst, double apass,
                            double astop);
void DesignEllipticBandPass(Cascade& cascade, int32_t& order, double fs, double fpl, double fph, double fsl,
                            double fsh, double apass, double astop);
void DesignEllipticBandStop(Cascade& cascade, int32_t& order, double fs, double fpl, double fph, double fsl,
                            double fsh, double apass, double astop);
