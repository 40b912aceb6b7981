#pragma once
// Grey levels of the four family pictures, drawn at build time by
// tools/draw_family_pictures.cpp: one byte per pixel (0 black, 255 white), row
// after row. Black line drawings need no colour, so they are kept at a quarter
// of the size of their pixels; the bitmap resources of FamilyPictures() are
// these grey pictures.
#include <cstdint>

inline constexpr int32_t kFamilyPictureWidth = 230;
inline constexpr int32_t kFamilyPictureHeight = 169;
inline constexpr int32_t kFamilyPictureCount = 4;

struct FamilyPictureGrey {
  int32_t id;           // bitmap resource id 1001..1004
  const uint8_t* grey;  // kFamilyPictureWidth * kFamilyPictureHeight bytes
};

// In resource id order: 1001 Butterworth, 1002 Elliptic, 1003 Chebyshev I, 1004 Chebyshev II.
extern const FamilyPictureGrey kFamilyPictureGrey[kFamilyPictureCount];
