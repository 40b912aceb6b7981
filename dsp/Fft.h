#pragma once
#include <complex>
#include <cstdint>

// Power-of-two discrete Fourier transforms on FFTW.
//
// Plans are made once per size and direction and kept for the life of the
// process; each call then runs on scratch memory of its own, so calls from
// several threads at once are safe. Planning goes through FFTW's thread-safe
// planner (other modules in the host's process may plan with FFTW's global
// planner at the same moment) and uses FFTW_ESTIMATE, so it never touches
// data arrays.
//
// The first call for a size plans and allocates: nothing here may be called
// from the audio thread. A failed allocation throws std::bad_alloc.

// Inverse transform of a real sequence of length P (a power of two, P >= 2)
// from its half spectrum in packed form: X_0 = packed[0],
// X_k = packed[2k-1] + j packed[2k] for k = 1..P/2-1, X_{P/2} = packed[P-1],
// with X_{P-k} = conj(X_k). Writes out[n] = (1/P) sum_k X_k e^{+j2pi kn/P}
// for n = 0..P-1. packed and out may not overlap. Any other P does nothing.
void InverseRealTransform(int32_t P, const double* packed, double* out);

// Forward complex transform of length N >= 1, unscaled:
// out[m] = sum_n in[n] e^{-j2pi mn/N}. in and out may be the same array.
// N < 1 does nothing.
void ForwardComplexTransform(int32_t N, const std::complex<double>* in, std::complex<double>* out);
