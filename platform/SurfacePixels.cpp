/*
 * Creates cairo image surfaces on demand and copies them into new ones on a resize. A
 * SurfacePixels goes from bare dimensions, perhaps with a pending fill, to a surface it owns;
 * Surface makes that step, runs the fill once and drops it. Resize then has two cases: new numbers
 * when nothing is made yet, or a row-by-row copy into a fresh surface.
 */
#include "platform/SurfacePixels.h"

#include <algorithm>
#include <cstddef>
#include <cstdint>
#include <cstring>

cairo_surface_t* NewBlackSurface(int width, int height) {
  cairo_surface_t* surface = cairo_image_surface_create(CAIRO_FORMAT_RGB24, width, height);
  // On failure cairo returns an error surface rather than null, and that too is released.
  if (cairo_surface_status(surface) != CAIRO_STATUS_SUCCESS) {
    cairo_surface_destroy(surface);
    return nullptr;
  }
  cairo_surface_flush(surface);
  const int stride = cairo_image_surface_get_stride(surface);
  std::memset(cairo_image_surface_get_data(surface), 0,
              static_cast<size_t>(stride) * static_cast<size_t>(height));
  cairo_surface_mark_dirty(surface);
  return surface;
}

SurfacePixels::SurfacePixels(int width, int height)
    : width_(std::max(width, 1)), height_(std::max(height, 1)) {}

SurfacePixels::~SurfacePixels() {
  if (surface_ != nullptr) cairo_surface_destroy(surface_);  // null when never made
}

cairo_surface_t* SurfacePixels::Surface() {
  if (surface_ != nullptr) return surface_;
  surface_ = NewBlackSurface(width_, height_);
  if (surface_ != nullptr && fill_) {
    cairo_surface_flush(surface_);
    fill_(reinterpret_cast<uint32_t*>(cairo_image_surface_get_data(surface_)),
          cairo_image_surface_get_stride(surface_) / static_cast<int>(sizeof(uint32_t)));
    cairo_surface_mark_dirty(surface_);
    fill_ = nullptr;
  }
  return surface_;
}

bool SurfacePixels::Resize(int width, int height) {
  width = std::max(width, 1);
  height = std::max(height, 1);
  // A pending fill was given for the old size, so it must be drawn before the size changes.
  if (surface_ == nullptr && fill_ && Surface() == nullptr) return false;  // the picture is kept
  if (surface_ == nullptr) {
    // Black stays black at any size.
    width_ = width;
    height_ = height;
    return true;
  }
  cairo_surface_t* resized = NewBlackSurface(width, height);
  if (resized == nullptr) return false;
  cairo_surface_flush(surface_);
  const unsigned char* from = cairo_image_surface_get_data(surface_);
  unsigned char* to = cairo_image_surface_get_data(resized);
  const int fromStride = cairo_image_surface_get_stride(surface_);
  const int toStride = cairo_image_surface_get_stride(resized);
  // Going from 100 x 50 to 80 x 60, 320 bytes are copied for each of 50 rows, and rows 50 to 59
  // stay black.
  const size_t rowBytes = static_cast<size_t>(std::min(width_, width)) * sizeof(uint32_t);
  for (int y = 0; y < std::min(height_, height); ++y)
    std::memcpy(to + static_cast<ptrdiff_t>(y) * toStride, from + static_cast<ptrdiff_t>(y) * fromStride,
                rowBytes);
  cairo_surface_mark_dirty(resized);
  cairo_surface_destroy(surface_);
  surface_ = resized;
  width_ = width;
  height_ = height;
  return true;
}
