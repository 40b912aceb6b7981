/*
 * Sizes and releases the work arrays that the response evaluation shares. binCount and the array
 * lengths change together, which is what Made() checks before the arrays are used.
 */
#include "response/ResponseBuffers.h"

#include <cstddef>
#include <utility>

namespace {
// Needs binCount >= 1, since 0 would wrap around; one bin gives length 0.
size_t PackedLength(int32_t binCount) { return 2 * static_cast<size_t>(binCount) - 2; }
}  // namespace

bool ResponseBuffers::Made() const {
  if (binCount < 1) return false;
  const auto b = static_cast<size_t>(binCount);
  return binOmega.size() == b && unitPoints.size() == b && inversePoints.size() == b &&
         numeratorValues.size() == b && denominatorValues.size() == b && complexResponse.size() == b &&
         packedSpectrum.size() == PackedLength(binCount);
}

void MakeResponseBuffers(ResponseBuffers& buffers, int32_t binCount) {
  // Freeing first means the old and new arrays are never held together.
  FreeResponseBuffers(buffers);
  if (binCount < 1) return;
  const auto b = static_cast<size_t>(binCount);
  // Built aside and moved in, so a failed allocation leaves nothing half made.
  ResponseBuffers made;
  made.binOmega.assign(b, 0.0);
  made.unitPoints.assign(b, {0.0, 0.0});
  made.inversePoints.assign(b, {0.0, 0.0});
  made.numeratorValues.assign(b, {0.0, 0.0});
  made.denominatorValues.assign(b, {0.0, 0.0});
  made.complexResponse.assign(b, {1.0, 0.0});
  made.packedSpectrum.assign(PackedLength(binCount), 0.0);
  made.binCount = binCount;
  buffers = std::move(made);
}

// Assigning a fresh object gives the memory back, where clear() would keep each vector's capacity.
void FreeResponseBuffers(ResponseBuffers& buffers) { buffers = ResponseBuffers{}; }
