#include "ui/resources/FamilyPictures.h"

#include <array>

#include "ui/resources/FamilyPictureData.h"

namespace {

// The pictures are kept as grey levels, and their resources are grey
// pictures: LoadBitmap makes the pixels of the one shown from them.
struct GreyPictures {
  std::array<BitmapResource, kFamilyPictureCount> resources;

  GreyPictures() {
    constexpr size_t kPixelCount = size_t{kFamilyPictureWidth} * kFamilyPictureHeight;
    for (size_t p = 0; p < resources.size(); ++p)
      resources[p] = {kFamilyPictureGrey[p].id,
                      kFamilyPictureWidth,
                      kFamilyPictureHeight,
                      {},
                      {kFamilyPictureGrey[p].grey, kPixelCount}};
  }
};

}  // namespace

std::span<const BitmapResource> FamilyPictures() {
  static const GreyPictures pictures;
  return pictures.resources;
}
