/*
 * Draws in software on Cairo image surfaces behind GDI-style handles: it makes and deletes
 * bitmaps, brushes and device contexts, and fills, copies and reads their pixels. Calls that take
 * a handle lock one process-wide table, look the handle up and then resolve the DC to the pixels
 * it draws on, its own or those of its selected bitmap. Selection is recorded on both the DC and
 * the object, so that deletion can refuse an object in use. The mutex is not recursive: helpers in
 * the unnamed namespace leave locking to their callers, and an exported function must not call
 * another that locks while holding it.
 */
#include "platform/Gdi.h"

#include <algorithm>
#include <array>
#include <cstring>
#include <memory>
#include <mutex>
#include <new>
#include <unordered_set>
#include <vector>

#include "platform/Resources.h"
#include "platform/SurfacePixels.h"

namespace {

enum class ObjectKind : uint8_t { Bitmap, Brush };
enum class DcKind : uint8_t { Memory, Surface };

// Larger bitmaps are refused, while the sizes of surface DCs are clamped to this. The largest
// picture has 16384 * 16384 = 268435456 pixels, a count that still fits a 32-bit int.
constexpr int kMaxBitmapSide = 16384;

// Pixels are 0x00RRGGBB words (CAIRO_FORMAT_RGB24, native order).
constexpr uint32_t ToPixel(COLORREF c) {
  // A COLORREF has red in its low byte and a pixel word has blue there, so the two change places:
  // RGB(255, 128, 0) is 0x000080FF and becomes 0x00FF8000. Bits above the three colour bytes are
  // dropped.
  return (static_cast<uint32_t>(GetRValue(c)) << 16) | (static_cast<uint32_t>(GetGValue(c)) << 8) |
         GetBValue(c);
}
constexpr COLORREF FromPixel(uint32_t p) {
  return RGB(static_cast<BYTE>((p >> 16) & 0xFF), static_cast<BYTE>((p >> 8) & 0xFF),
             static_cast<BYTE>(p & 0xFF));
}

}  // namespace

// Bitmaps and brushes share this struct, and kind tells which fields count. A brush has null
// pixels, so the kind must be checked before they are used.
struct HGDIOBJ__ {
  ObjectKind kind = ObjectKind::Brush;
  bool stock = false;
  std::unique_ptr<SurfacePixels> pixels;  // bitmap pixels
  // Stays null for the stock bitmap, which many DCs may hold at once. For other bitmaps it
  // enforces one DC at a time and blocks deletion.
  HDC selectedInto = nullptr;             // bitmap: the memory DC it is selected into
  // Meaningful for brushes from CreateSolidBrush. A new DC takes the stock white brush without
  // counting it, and DeleteObject returns for stock objects before it looks here.
  int brushSelections = 0;                // brush: number of DCs it is selected into
  COLORREF color = 0;                     // brush colour
};

struct HDC__ {
  DcKind kind = DcKind::Memory;
  std::unique_ptr<SurfacePixels> ownPixels;  // surface DC
  // A surface DC points at the stock bitmap here without drawing on it, so DeleteDC can read
  // bitmap->stock for either kind.
  HGDIOBJ bitmap = nullptr;                  // memory DC: selected bitmap (never null)
  HGDIOBJ brush = nullptr;                   // selected brush (never null)
};

namespace {

// The process's table of live GDI objects. Every handle is looked up here
// before it is used, so a deleted or foreign handle is refused.
struct GdiTable {
  std::mutex lock;
  // These raw pointers own their objects: an entry is added after new and erased just before
  // delete.
  std::unordered_set<const HGDIOBJ__*> objects;  // bitmaps and brushes (not stock)
  std::unordered_set<const HDC__*> dcs;
  // Stock handles are the addresses of these members, so the table has to stay in one place and
  // they must never reach delete.
  std::array<HGDIOBJ__, 6> stockBrushes;
  HGDIOBJ__ stockBitmap;

  GdiTable() {
    // The order follows the constants WHITE_BRUSH (0) to NULL_BRUSH (5), because GetStockObject
    // uses its argument as the index. The last colour is a filler: FillRect returns for the null
    // brush before reading a colour.
    constexpr std::array<COLORREF, 6> colors = {RGB(255, 255, 255), RGB(192, 192, 192), RGB(128, 128, 128),
                                                RGB(64, 64, 64),    RGB(0, 0, 0),       RGB(0, 0, 0)};
    for (size_t i = 0; i < stockBrushes.size(); ++i) {
      stockBrushes[i].kind = ObjectKind::Brush;
      stockBrushes[i].stock = true;
      stockBrushes[i].color = colors[i];
    }
    stockBitmap.kind = ObjectKind::Bitmap;
    stockBitmap.stock = true;
    // This one pixel is shared by the memory DCs that have no other bitmap selected, so what is
    // drawn through one of them shows in the others.
    stockBitmap.pixels = std::make_unique<SurfacePixels>(1, 1);
  }
  GdiTable(const GdiTable&) = delete;
  GdiTable& operator=(const GdiTable&) = delete;

  // Compares addresses without reading through the pointer, so it can be asked about a handle that
  // is no longer alive.
  bool IsStock(const HGDIOBJ__* o) const {
    if (o == &stockBitmap) return true;
    return std::any_of(stockBrushes.begin(), stockBrushes.end(), [o](const HGDIOBJ__& s) { return &s == o; });
  }
  HGDIOBJ Object(HGDIOBJ o) const {
    return (o != nullptr && (objects.contains(o) || IsStock(o))) ? o : nullptr;
  }
  HGDIOBJ Bitmap(HGDIOBJ o) const {
    // The kind may be read only after Object has found the handle among the live or stock objects.
    const HGDIOBJ found = Object(o);
    return (found != nullptr && found->kind == ObjectKind::Bitmap) ? found : nullptr;
  }
  HGDIOBJ Brush(HGDIOBJ o) const {
    const HGDIOBJ found = Object(o);
    return (found != nullptr && found->kind == ObjectKind::Brush) ? found : nullptr;
  }
  HDC Dc(HDC dc) const { return (dc != nullptr && dcs.contains(dc)) ? dc : nullptr; }
};

GdiTable& Table() {
  // Built on first use. C++ makes this initialisation thread-safe, so the table can be reached
  // before its lock is taken.
  static GdiTable table;
  return table;
}

// Expects a DC that was already looked up. Asking the result for its size does not call Surface(),
// which is how size queries and bounds checks leave unmade pixels unmade.
SurfacePixels& PixelsOf(HDC dc) { return dc->kind == DcKind::Surface ? *dc->ownPixels : *dc->bitmap->pixels; }

// The DC's current surface, made if it was not yet; null when its memory
// cannot be had.
cairo_surface_t* SurfaceOf(HDC dc) { return PixelsOf(dc).Surface(); }

// Direct pixel access to an image surface; flushes pending Cairo drawing
// first and marks the surface dirty after writes.
class PixelView {
 public:
  explicit PixelView(cairo_surface_t* surface)
      : surface_(surface),
        width_(cairo_image_surface_get_width(surface)),
        height_(cairo_image_surface_get_height(surface)),
        stride_(cairo_image_surface_get_stride(surface)) {
    cairo_surface_flush(surface_);
    // Fetched after the flush, so that direct reads see what Cairo has drawn so far.
    data_ = cairo_image_surface_get_data(surface_);
  }
  int Width() const { return width_; }
  int Height() const { return height_; }
  uint32_t* Row(int y) const {
    // The stride is in bytes, so the offset is added to the byte pointer before the cast: with a
    // stride of 400, row 2 starts at byte 800.
    return reinterpret_cast<uint32_t*>(data_ + static_cast<ptrdiff_t>(y) * static_cast<ptrdiff_t>(stride_));
  }
  void MarkDirty() const { cairo_surface_mark_dirty(surface_); }

 private:
  cairo_surface_t* surface_;
  int width_, height_, stride_;
  unsigned char* data_ = nullptr;
};

// A half-open interval [begin, end) clipped to [0, limit).
struct Span {
  int64_t begin, end;
};
// The result may be inverted, which callers must treat as empty: with limit 8, [-5, 10) gives [0,
// 8), but [12, 20) gives begin 12 and end 8.
Span Clip(int64_t begin, int64_t end, int64_t limit) {
  return {std::max<int64_t>(begin, 0), std::min(end, limit)};
}

// The caller must hold the table's lock. The new bitmap belongs to the table until DeleteObject
// frees it.
HGDIOBJ NewBitmap(GdiTable& table, std::unique_ptr<SurfacePixels> pixels) {
  auto* bitmap = new HGDIOBJ__;
  bitmap->kind = ObjectKind::Bitmap;
  bitmap->pixels = std::move(pixels);
  table.objects.insert(bitmap);
  return bitmap;
}

}  // namespace

HDC CreateCompatibleDC(HDC reference) {
  auto& table = Table();
  const std::lock_guard<std::mutex> guard(table.lock);
  if (reference != nullptr && table.Dc(reference) == nullptr) return nullptr;
  auto* dc = new HDC__;
  dc->kind = DcKind::Memory;
  dc->bitmap = &table.stockBitmap;
  dc->brush = &table.stockBrushes[WHITE_BRUSH];
  table.dcs.insert(dc);
  return dc;
}

HDC CreateSurfaceDC(int width, int height) {
  // Sizes are forced into range rather than refused: 0 x 20000 gives a surface of 1 x 16384.
  auto pixels = std::make_unique<SurfacePixels>(std::clamp(width, 1, kMaxBitmapSide),
                                                std::clamp(height, 1, kMaxBitmapSide));
  auto& table = Table();
  const std::lock_guard<std::mutex> guard(table.lock);
  auto* dc = new HDC__;
  dc->kind = DcKind::Surface;
  dc->ownPixels = std::move(pixels);
  dc->bitmap = &table.stockBitmap;
  dc->brush = &table.stockBrushes[WHITE_BRUSH];
  table.dcs.insert(dc);
  return dc;
}

BOOL ResizeSurfaceDC(HDC dc, int width, int height) {
  auto& table = Table();
  const std::lock_guard<std::mutex> guard(table.lock);
  // The lookup has to come first, since reading the kind already dereferences the handle.
  if (table.Dc(dc) == nullptr || dc->kind != DcKind::Surface) return FALSE;
  return dc->ownPixels->Resize(std::clamp(width, 1, kMaxBitmapSide), std::clamp(height, 1, kMaxBitmapSide))
             ? TRUE
             : FALSE;
}

HBITMAP CreateCompatibleBitmap(HDC reference, int width, int height) {
  if (width < 1 || height < 1 || width > kMaxBitmapSide || height > kMaxBitmapSide) return nullptr;
  auto& table = Table();
  const std::lock_guard<std::mutex> guard(table.lock);
  if (reference != nullptr && table.Dc(reference) == nullptr) return nullptr;
  return NewBitmap(table, std::make_unique<SurfacePixels>(width, height));
}

HGDIOBJ SelectObject(HDC dc, HGDIOBJ object) {
  auto& table = Table();
  const std::lock_guard<std::mutex> guard(table.lock);
  if (table.Dc(dc) == nullptr || table.Object(object) == nullptr) return nullptr;
  if (object->kind == ObjectKind::Brush) {
    const HGDIOBJ previous = dc->brush;
    // Reselecting the brush the DC already holds lowers and raises the same counter, so its count
    // is unchanged.
    --previous->brushSelections;
    ++object->brushSelections;
    dc->brush = object;
    return previous;
  }
  if (dc->kind != DcKind::Memory) return nullptr;
  // Selecting a bitmap again into the DC that already holds it is allowed.
  if (!object->stock && object->selectedInto != nullptr && object->selectedInto != dc) return nullptr;
  const HGDIOBJ previous = dc->bitmap;
  // The old link is cleared before the new one is set. In the reverse order, reselecting the same
  // bitmap would leave it marked as free while the DC still draws on it.
  if (!previous->stock) previous->selectedInto = nullptr;
  if (!object->stock) object->selectedInto = dc;
  dc->bitmap = object;
  return previous;
}

HGDIOBJ GetCurrentObject(HDC dc, UINT type) {
  auto& table = Table();
  const std::lock_guard<std::mutex> guard(table.lock);
  if (table.Dc(dc) == nullptr) return nullptr;
  if (type == OBJ_BITMAP) return dc->kind == DcKind::Memory ? dc->bitmap : nullptr;
  if (type == OBJ_BRUSH) return dc->brush;
  return nullptr;
}

BOOL DeleteDC(HDC dc) {
  auto& table = Table();
  const std::lock_guard<std::mutex> guard(table.lock);
  if (table.Dc(dc) == nullptr) return FALSE;
  // Both links are undone before the DC goes, otherwise its bitmap would point at a deleted DC and
  // neither bitmap nor brush could be deleted. The pixels of a surface DC are freed with it.
  if (!dc->bitmap->stock) dc->bitmap->selectedInto = nullptr;
  --dc->brush->brushSelections;
  table.dcs.erase(dc);
  delete dc;
  return TRUE;
}

BOOL DeleteObject(HGDIOBJ object) {
  auto& table = Table();
  const std::lock_guard<std::mutex> guard(table.lock);
  if (table.Object(object) == nullptr) return FALSE;
  // Stock objects are members of the table, not heap objects, so this must return before the
  // delete below.
  if (object->stock) return TRUE;
  if (object->selectedInto != nullptr || object->brushSelections > 0) return FALSE;
  table.objects.erase(object);
  delete object;
  return TRUE;
}

HGDIOBJ GetStockObject(int index) {
  auto& table = Table();
  // Needs no lock: the stock brushes are set up in the table's constructor and their addresses do
  // not change.
  if (index < 0 || index >= static_cast<int>(table.stockBrushes.size())) return nullptr;
  return &table.stockBrushes[static_cast<size_t>(index)];
}

HBRUSH CreateSolidBrush(COLORREF color) {
  auto& table = Table();
  const std::lock_guard<std::mutex> guard(table.lock);
  auto* brush = new HGDIOBJ__;
  brush->kind = ObjectKind::Brush;
  brush->color = color & 0x00FFFFFF;
  table.objects.insert(brush);
  return brush;
}

int FillRect(HDC dc, const RECT* rect, HBRUSH brush) {
  auto& table = Table();
  const std::lock_guard<std::mutex> guard(table.lock);
  if (table.Dc(dc) == nullptr || table.Brush(brush) == nullptr || rect == nullptr) return 0;
  // The null brush paints nothing yet counts as success. Returning here also avoids making pixels
  // that were not needed yet.
  if (brush == &table.stockBrushes[NULL_BRUSH]) return 1;
  cairo_surface_t* surface = SurfaceOf(dc);
  if (surface == nullptr) return 0;
  const PixelView view(surface);
  const Span xs = Clip(rect->left, rect->right, view.Width());
  const Span ys = Clip(rect->top, rect->bottom, view.Height());
  const uint32_t pixel = ToPixel(brush->color);
  for (int64_t y = ys.begin; y < ys.end; ++y) {
    uint32_t* row = view.Row(static_cast<int>(y));
    // The max turns an inverted span into an empty one, as std::fill needs an end that is not
    // before its start.
    std::fill(row + xs.begin, row + std::max(xs.begin, xs.end), pixel);
  }
  view.MarkDirty();
  return 1;
}

BOOL BitBlt(HDC dst, int x, int y, int w, int h, HDC src, int sx, int sy, DWORD rop) {
  auto& table = Table();
  const std::lock_guard<std::mutex> guard(table.lock);
  if (rop != SRCCOPY || table.Dc(dst) == nullptr || table.Dc(src) == nullptr) return FALSE;
  // An empty rectangle succeeds, but only after the handles and the operation have been checked.
  if (w <= 0 || h <= 0) return TRUE;
  cairo_surface_t* source = SurfaceOf(src);
  cairo_surface_t* destination = SurfaceOf(dst);
  if (source == nullptr || destination == nullptr) return FALSE;
  const PixelView from(source);
  const PixelView to(destination);
  // Clip the destination rectangle by both surfaces, in 64 bits so that no
  // offset overflows.
  const int64_t shiftX = int64_t{sx} - x, shiftY = int64_t{sy} - y;
  // A destination column c reads source column c + shiftX, so the source's bounds are moved by
  // -shiftX to limit c. For x = 10, sx = 0, w = 50, a source 20 wide and a target 100 wide, shiftX
  // is -10 and the span is [10, 30).
  const Span xs = Clip(std::max<int64_t>(x, -shiftX),
                       std::min<int64_t>(int64_t{x} + w, from.Width() - shiftX), to.Width());
  const Span ys = Clip(std::max<int64_t>(y, -shiftY),
                       std::min<int64_t>(int64_t{y} + h, from.Height() - shiftY), to.Height());
  // Nothing left after clipping is still a success. It also keeps the unsigned rowWords below from
  // being computed from a negative width.
  if (xs.end <= xs.begin || ys.end <= ys.begin) return TRUE;
  const size_t rowWords = static_cast<size_t>(xs.end - xs.begin);
  // Surfaces are compared, not DCs, because two memory DCs that both hold the stock bitmap draw on
  // the same surface.
  if (source != destination) {
    // Two surfaces never overlap: rows are copied straight across.
    for (int64_t row = ys.begin; row < ys.end; ++row)
      std::memcpy(to.Row(static_cast<int>(row)) + xs.begin,
                  from.Row(static_cast<int>(row + shiftY)) + (xs.begin + shiftX),
                  rowWords * sizeof(uint32_t));
    to.MarkDirty();
    return TRUE;
  }
  // Within one surface rows go through a buffer so that an overlapping copy
  // reads every source pixel before it is overwritten.
  std::vector<uint32_t> buffer(rowWords * static_cast<size_t>(ys.end - ys.begin));
  // The whole block is read before the first row is written, so neither the direction of the shift
  // nor the row order matters.
  for (int64_t row = ys.begin; row < ys.end; ++row)
    std::memcpy(&buffer[static_cast<size_t>(row - ys.begin) * rowWords],
                from.Row(static_cast<int>(row + shiftY)) + (xs.begin + shiftX), rowWords * sizeof(uint32_t));
  for (int64_t row = ys.begin; row < ys.end; ++row)
    std::memcpy(to.Row(static_cast<int>(row)) + xs.begin,
                &buffer[static_cast<size_t>(row - ys.begin) * rowWords], rowWords * sizeof(uint32_t));
  to.MarkDirty();
  return TRUE;
}

COLORREF GetPixel(HDC dc, int x, int y) {
  auto& table = Table();
  const std::lock_guard<std::mutex> guard(table.lock);
  if (table.Dc(dc) == nullptr) return CLR_INVALID;
  const SurfacePixels& pixels = PixelsOf(dc);
  // Checked before SurfaceOf, so a point outside does not cause the pixels to be made, and Row is
  // never indexed out of range.
  if (x < 0 || y < 0 || x >= pixels.Width() || y >= pixels.Height()) return CLR_INVALID;
  cairo_surface_t* surface = SurfaceOf(dc);
  if (surface == nullptr) return CLR_INVALID;
  return FromPixel(PixelView(surface).Row(y)[x]);
}

COLORREF SetPixel(HDC dc, int x, int y, COLORREF color) {
  auto& table = Table();
  const std::lock_guard<std::mutex> guard(table.lock);
  if (table.Dc(dc) == nullptr) return CLR_INVALID;
  const SurfacePixels& pixels = PixelsOf(dc);
  if (x < 0 || y < 0 || x >= pixels.Width() || y >= pixels.Height()) return CLR_INVALID;
  cairo_surface_t* surface = SurfaceOf(dc);
  if (surface == nullptr) return CLR_INVALID;
  const PixelView view(surface);
  view.Row(y)[x] = ToPixel(color);
  view.MarkDirty();
  // Returns the colour without its top byte, so a successful call cannot return CLR_INVALID.
  return color & 0x00FFFFFF;
}

HBITMAP LoadBitmap(HINSTANCE module, int32_t id) {
  const BitmapResource* resource = FindBitmapResource(module, id);
  if (resource == nullptr || resource->width < 1 || resource->height < 1 ||
      resource->width > kMaxBitmapSide || resource->height > kMaxBitmapSide)
    return nullptr;
  const size_t width = static_cast<size_t>(resource->width);
  const size_t count = width * static_cast<size_t>(resource->height);
  // The word table wins when it has entries. If both tables are empty, the size check below
  // refuses the resource, as count is at least 1.
  const bool grey = resource->pixels.empty();
  // A table longer than count is accepted and its surplus ignored; a shorter one would be read
  // past its end by the copies below.
  if ((grey ? resource->grey.size() : resource->pixels.size()) < count) return nullptr;
  auto pixels = std::make_unique<SurfacePixels>(resource->width, resource->height);
  // Opaque pixels (alpha dropped), made when the bitmap is first drawn, read
  // or copied, from a copy of the resource's levels or words kept here, as
  // the module's tables need not outlive it. A grey picture keeps one byte a
  // pixel until then: most bitmaps loaded (a hidden dialog's) are never drawn.
  try {
    if (grey) {
      const auto levels = std::make_shared<const std::vector<uint8_t>>(resource->grey.begin(),
                                                                       resource->grey.begin() + count);
      // The shared pointer lets the callable be copied without copying the levels. Here stride
      // counts words, as it advances a uint32_t pointer, unlike the byte stride in PixelView.
      // Multiplying by 0x010101 repeats the level in all three colour bytes: 0x80 becomes
      // 0x808080.
      pixels->StartAs([levels, width](uint32_t* to, int stride) {
        for (size_t at = 0; at < levels->size(); at += width, to += stride)
          for (size_t x = 0; x < width; ++x) to[x] = uint32_t{(*levels)[at + x]} * 0x010101u;
      });
    } else {
      const auto words = std::make_shared<const std::vector<uint32_t>>(resource->pixels.begin(),
                                                                       resource->pixels.begin() + count);
      pixels->StartAs([words, width](uint32_t* to, int stride) {
        for (size_t at = 0; at < words->size(); at += width, to += stride)
          for (size_t x = 0; x < width; ++x) to[x] = (*words)[at + x] & 0x00FFFFFF;
      });
    }
  } catch (const std::bad_alloc&) {
    // The bitmap has not entered the table yet, so running out of memory leaves no handle behind
    // and the unique_ptr frees what was made.
    return nullptr;
  }
  auto& table = Table();
  const std::lock_guard<std::mutex> guard(table.lock);
  return NewBitmap(table, std::move(pixels));
}

int GetObjectBitmapSize(HBITMAP bitmap, SIZE* size) {
  auto& table = Table();
  const std::lock_guard<std::mutex> guard(table.lock);
  if (table.Bitmap(bitmap) == nullptr || size == nullptr) return 0;
  // Read without asking for the surface, so measuring a bitmap does not make its pixels.
  size->cx = bitmap->pixels->Width();
  size->cy = bitmap->pixels->Height();
  return 1;
}

int GetGdiObjectCount() {
  auto& table = Table();
  const std::lock_guard<std::mutex> guard(table.lock);
  return static_cast<int>(table.objects.size() + table.dcs.size());
}

int GetDcCount() {
  auto& table = Table();
  const std::lock_guard<std::mutex> guard(table.lock);
  return static_cast<int>(table.dcs.size());
}

BOOL GetDcSize(HDC dc, SIZE* size) {
  auto& table = Table();
  const std::lock_guard<std::mutex> guard(table.lock);
  if (table.Dc(dc) == nullptr || size == nullptr) return FALSE;
  const SurfacePixels& pixels = PixelsOf(dc);
  size->cx = pixels.Width();
  size->cy = pixels.Height();
  return TRUE;
}

cairo_t* CreateDcCairo(HDC dc) {
  auto& table = Table();
  const std::lock_guard<std::mutex> guard(table.lock);
  if (table.Dc(dc) == nullptr) return nullptr;
  cairo_surface_t* surface = SurfaceOf(dc);
  // The context holds its own reference to the surface. Drawing through it happens after the
  // table's lock is released, so the lock does not order it against other calls on the same DC.
  return surface != nullptr ? cairo_create(surface) : nullptr;
}

cairo_surface_t* GetDcSurface(HDC dc) {
  auto& table = Table();
  const std::lock_guard<std::mutex> guard(table.lock);
  return table.Dc(dc) != nullptr ? SurfaceOf(dc) : nullptr;
}

bool WriteDcToPng(HDC dc, const char* path) {
  if (path == nullptr) return false;
  auto& table = Table();
  const std::lock_guard<std::mutex> guard(table.lock);
  if (table.Dc(dc) == nullptr) return false;
  cairo_surface_t* surface = SurfaceOf(dc);
  // The lock is held while the file is written, so other calls that need the table wait until it
  // is done.
  return surface != nullptr && cairo_surface_write_to_png(surface, path) == CAIRO_STATUS_SUCCESS;
}
