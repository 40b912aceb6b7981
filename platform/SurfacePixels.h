#pragma once
// Inside the drawing layer: the pixels of a bitmap or of a surface DC, made
// when they are first drawn on, read or copied. Until then they are black by
// definition, so a window that is never painted (a hidden dialog and its
// controls) and a bitmap that is never drawn into cost no memory, and what
// is drawn, read or written out is the same as if they had been made at
// once. Not part of the public surface.
#include <cairo.h>

#include <cstdint>
#include <functional>

// A CAIRO_FORMAT_RGB24 image surface of width x height pixels, every word
// zero (black, and the unused byte cleared too); null when the memory
// cannot be had.
cairo_surface_t* NewBlackSurface(int width, int height);

class SurfacePixels {
 public:
  // Black pixels of the given size (at least 1 x 1), not made yet.
  SurfacePixels(int width, int height);
  ~SurfacePixels();
  SurfacePixels(const SurfacePixels&) = delete;
  SurfacePixels& operator=(const SurfacePixels&) = delete;

  int Width() const { return width_; }
  int Height() const { return height_; }
  // The surface, made on first use; null when its memory cannot be had
  // (asked again next time).
  cairo_surface_t* Surface();
  // A new size, keeping the top-left content (the new area black). False,
  // and nothing changed, when the memory cannot be had.
  bool Resize(int width, int height);
  // The picture the pixels start as instead of black, written by `fill`
  // (every pixel of each row, rows `stride` words apart) when the surface is
  // made: a bitmap loaded and never drawn costs no drawing library.
  using Fill = std::function<void(uint32_t* pixels, int stride)>;
  void StartAs(Fill fill) { fill_ = std::move(fill); }

 private:
  int width_;
  int height_;
  cairo_surface_t* surface_ = nullptr;
  Fill fill_;  // until the surface is made
};
