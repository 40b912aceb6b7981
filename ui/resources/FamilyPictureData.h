#pragma once
// Grey levels of the family pictures, drawn at build time by
// tools/draw_family_pictures.cpp: one byte per pixel (0 black, 255 white), row
// after row. Black line drawings need no colour, so they are kept at a quarter
// of the size of their pixels; the bitmap resources of FamilyPictures() are
// these grey pictures.
#include <cstdint>

#include "protocol/FilterCodes.h"

inline constexpr int32_t kFamilyPictureWidth = 230;
inline constexpr int32_t kFamilyPictureHeight = 169;
inline constexpr int32_t kFamilyPictureCount = FamilyCode::Count;  // one per family

struct FamilyPictureGrey {
  int32_t id;           // bitmap resource id: a family's picture
  const uint8_t* grey;  // kFamilyPictureWidth * kFamilyPictureHeight bytes
};

// In resource id order.
extern const FamilyPictureGrey kFamilyPictureGrey[kFamilyPictureCount];
