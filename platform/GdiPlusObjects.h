#pragma once
// Internal: the objects behind the flat 2-D graphics handles, and the table
// of live objects that every call checks a pointer against.
#include <cairo.h>

#include <memory>
#include <mutex>
#include <string>
#include <unordered_map>
#include <vector>

#include "platform/GdiPlus.h"

namespace gdiplus_detail {

enum class Kind { Graphics, Matrix, Pen, Path, FontFamily, StringFormat };

// A 2x3 matrix in the row-vector convention (point * matrix).
struct Affine {
  REAL m11 = 1, m12 = 0, m21 = 0, m22 = 1, dx = 0, dy = 0;
};
// a * b: a point maps through a first, then through b.
Affine Multiply(const Affine& a, const Affine& b);
bool IsUsable(const Affine& m);  // finite and invertible

// Path point types: a figure starts with kStart; kBezier points come in threes.
constexpr uint8_t kStart = 0, kLine = 1, kBezier = 3, kCloseFlag = 0x80, kTypeMask = 0x07;
struct PathPoint {
  REAL x, y;
  uint8_t type;
};

class Table {
 public:
  static Table& Get();
  std::mutex& Lock() { return lock_; }
  void Add(const void* object, Kind kind) { live_[object] = kind; }
  void Remove(const void* object) { live_.erase(object); }
  bool Is(const void* object, Kind kind) const {
    const auto found = live_.find(object);
    return found != live_.end() && found->second == kind;
  }
  int LiveCount() const { return static_cast<int>(live_.size()); }
  int startups = 0;
  std::vector<ULONG_PTR> tokens;
  ULONG_PTR nextToken = 1;

 private:
  std::mutex lock_;
  std::unordered_map<const void*, Kind> live_;
};

// True when the pointer is a live object of the kind (checked under the lock).
bool IsLive(const void* object, Kind kind);
bool IsStarted();
// Registers a new object; false (and the object is to be dropped) when the
// library has not been started.
bool Register(const void* object, Kind kind);

std::string ToUtf8(const WCHAR* text, INT length);
void AddPathCommands(std::vector<PathPoint>& points, cairo_t* cr);

// Creates an object, registers it and hands it out; the caller's pointer
// stays null on failure.
template <class T>
GpStatus Create(T** out, Kind kind, T value) {
  if (out == nullptr) return InvalidParameter;
  *out = nullptr;
  auto object = std::make_unique<T>(std::move(value));
  if (!Register(object.get(), kind)) return GdiplusNotInitialized;
  *out = object.release();
  return Ok;
}

// Deletes a live object of the kind; anything else is refused.
template <class T>
GpStatus Delete(T* object, Kind kind) {
  {
    auto& table = Table::Get();
    const std::lock_guard<std::mutex> guard(table.Lock());
    if (object == nullptr || !table.Is(object, kind)) return InvalidParameter;
    table.Remove(object);
  }
  delete object;
  return Ok;
}

}  // namespace gdiplus_detail

struct GpMatrix {
  gdiplus_detail::Affine m;
};

struct GpPen {
  ARGB color = 0xFF000000;
  REAL width = 1;
  GpUnit unit = UnitWorld;
};

struct GpPath {
  GpFillMode fillMode = FillModeAlternate;
  std::vector<gdiplus_detail::PathPoint> points;
  bool startNewFigure = true;
};

struct GpFontFamily {
  std::string family;  // the installed family that stands in for the name
};

struct GpStringFormat {
  INT flags = 0;
  LANGID language = 0;
  StringAlignment align = StringAlignmentNear;
};

struct GpGraphics {
  struct Saved {
    gdiplus_detail::Affine world, outer;
    SmoothingMode smoothing;
    GraphicsContainer id;
  };
  cairo_surface_t* surface = nullptr;  // referenced for the graphics' lifetime
  gdiplus_detail::Affine world;        // the current world transform
  gdiplus_detail::Affine outer;        // the transform of the enclosing containers
  SmoothingMode smoothing = SmoothingModeDefault;
  std::vector<Saved> containers;
  GraphicsContainer nextContainer = 1;
};
