#pragma once
// The four pictures of the filter family chooser as bitmap resources of the
// module: 1001 Butterworth, 1002 Elliptic, 1003 Chebyshev I, 1004 Chebyshev II,
// each 230 x 169 pixels.
#include <span>

#include "platform/Resources.h"

std::span<const BitmapResource> FamilyPictures();
