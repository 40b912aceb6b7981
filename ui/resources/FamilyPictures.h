#pragma once
// The pictures of the filter family chooser as bitmap resources of the
// module, one per family under the picture id of its row of kAllFamilies,
// each 230 x 169 pixels.
#include <span>

#include "platform/Resources.h"

std::span<const BitmapResource> FamilyPictures();
