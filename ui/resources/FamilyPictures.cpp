#include "ui/resources/FamilyPictures.h"

#include <array>
#include <vector>

#include "ui/resources/FamilyPictureData.h"

namespace {

// The pictures are kept as grey levels; the resources carry opaque
// 0xAARRGGBB pixels, made once and kept for the life of the module.
struct ExpandedPictures {
  std::array<std::vector<uint32_t>, kFamilyPictureCount> pixels;
  std::array<BitmapResource, kFamilyPictureCount> resources;

  ExpandedPictures() {
    constexpr size_t kPixelCount = size_t{kFamilyPictureWidth} * kFamilyPictureHeight;
    for (size_t p = 0; p < resources.size(); ++p) {
      const uint8_t* grey = kFamilyPictureGrey[p].grey;
      pixels[p].resize(kPixelCount);
      for (size_t i = 0; i < kPixelCount; ++i) {
        const uint32_t g = grey[i];
        pixels[p][i] = 0xFF000000u | (g << 16) | (g << 8) | g;
      }
      resources[p] = {kFamilyPictureGrey[p].id, kFamilyPictureWidth, kFamilyPictureHeight, pixels[p]};
    }
  }
};

}  // namespace

std::span<const BitmapResource> FamilyPictures() {
  static const ExpandedPictures pictures;
  return pictures.resources;
}
