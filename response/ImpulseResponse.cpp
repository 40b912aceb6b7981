#include "response/ImpulseResponse.h"

#include <bit>
#include <cstddef>
#include <cstdint>
#include <limits>

#include "dsp/Fft.h"

void ComputeImpulseResponse(ResponseBuffers& buffers, std::vector<double>& irApprox) {
  if (buffers.binCount < 2 || !buffers.Made()) return;
  const size_t bins = static_cast<size_t>(buffers.binCount);
  const size_t length = 2 * bins - 2;
  const size_t transformLength = std::bit_floor(length);
  if (transformLength > static_cast<size_t>(std::numeric_limits<int32_t>::max())) return;
  if (irApprox.size() < transformLength) return;

  const auto& response = buffers.complexResponse;
  auto& packed = buffers.packedSpectrum;
  packed[0] = response[0].real();
  for (size_t i = 1; i + 1 < bins; ++i) {
    packed[2 * i - 1] = response[i].real();
    packed[2 * i] = response[i].imag();
  }
  packed[length - 1] = response[bins - 1].real();

  // With P < L the transform reads only the first P packed values, whose
  // last one (index P - 1, odd) is the real part of bin P/2.
  InverseRealTransform(static_cast<int32_t>(transformLength), packed.data(), irApprox.data());
}
