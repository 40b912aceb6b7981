// Start-up, graphics objects, matrices, pens and stroking of the flat 2-D
// graphics interface, drawn with Cairo.
#include "platform/GdiPlus.h"

#include <algorithm>
#include <cmath>
#include <memory>

#include "platform/Gdi.h"
#include "platform/GdiPlusObjects.h"

namespace gdiplus_detail {

// Keeps the library's start-up count and drives Cairo for transforms, pens and strokes. All calls
// share one Table, built on first use, which holds the open start-up tokens and the live objects
// behind one mutex. Create enters an object there, succeeding only while a start-up is open,
// IsLive looks pointers up, and Delete takes them out again. For drawing, GdipDrawPath and
// GdipDrawCurve2I hand Stroke a callable that adds the geometry, and Stroke supplies the
// transform, smoothing and pen. That transform is world times outer, which GdipSetWorldTransform
// and the container calls maintain on the graphics object.
Table& Table::Get() {
  static Table table;
  return table;
}

// Order matters. With a scaling by 2 and b moving by 10 in x, dx is 10 and x = 3 maps to 16; with
// the two swapped, dx is 20 and x = 3 maps to 26.
Affine Multiply(const Affine& a, const Affine& b) {
  return Affine{a.m11 * b.m11 + a.m12 * b.m21,      a.m11 * b.m12 + a.m12 * b.m22,
                a.m21 * b.m11 + a.m22 * b.m21,      a.m21 * b.m12 + a.m22 * b.m22,
                a.dx * b.m11 + a.dy * b.m21 + b.dx, a.dx * b.m12 + a.dy * b.m22 + b.dy};
}

bool IsUsable(const Affine& m) {
  const REAL values[] = {m.m11, m.m12, m.m21, m.m22, m.dx, m.dy};
  if (!std::all_of(std::begin(values), std::end(values), [](REAL v) { return std::isfinite(v); }))
    return false;
  // The products are taken in double because float ones could overflow or vanish: 1e30 * 1e30 is
  // infinite as a float but finite here, and 1e-30 * 1e-30 would become 0.
  const double det = static_cast<double>(m.m11) * m.m22 - static_cast<double>(m.m12) * m.m21;
  return std::isfinite(det) && det != 0.0;
}

// The pointer is only compared with the table's keys, not dereferenced, so a stale or null value
// can be asked about. A live object of another kind also gives false.
bool IsLive(const void* object, Kind kind) {
  auto& table = Table::Get();
  const std::lock_guard<std::mutex> guard(table.Lock());
  return object != nullptr && table.Is(object, kind);
}

bool IsStarted() {
  auto& table = Table::Get();
  // The mutex is not recursive, so this and the other locking helpers must not be called by code
  // that already holds it.
  const std::lock_guard<std::mutex> guard(table.Lock());
  return table.startups > 0;
}

bool Register(const void* object, Kind kind) {
  auto& table = Table::Get();
  const std::lock_guard<std::mutex> guard(table.Lock());
  // The start-up test and the insertion share one lock, so a shutdown on another thread cannot
  // fall between them.
  if (table.startups == 0) return false;
  table.Add(object, kind);
  return true;
}

}  // namespace gdiplus_detail

using namespace gdiplus_detail;

namespace {

bool Finite(std::initializer_list<REAL> values) {
  return std::all_of(values.begin(), values.end(), [](REAL v) { return std::isfinite(v); });
}

bool AntiAliased(SmoothingMode mode) {
  return mode == SmoothingModeAntiAlias || mode == SmoothingModeAntiAlias8x8 ||
         mode == SmoothingModeHighQuality;
}

// Each 8-bit channel becomes 0 to 1 as Cairo expects, with colour not premultiplied by alpha:
// 0x80FF0000 gives red 1.0 and alpha 128/255, about 0.5.
void SetSource(cairo_t* cr, ARGB color) {
  cairo_set_source_rgba(cr, ((color >> 16) & 0xFF) / 255.0, ((color >> 8) & 0xFF) / 255.0,
                        (color & 0xFF) / 255.0, ((color >> 24) & 0xFF) / 255.0);
}

// Strokes what `build` adds to a Cairo path in world coordinates. The device
// transform is world * outer, then half a pixel right and down, so that a
// world point mapping to device (X, Y) is the centre of pixel (X, Y).
template <class Build>
GpStatus Stroke(GpGraphics* graphics, GpPen* pen, Build build) {
  if (!IsLive(graphics, Kind::Graphics) || !IsLive(pen, Kind::Pen)) return InvalidParameter;
  // Both factors may be usable while their product is not: two scales of 1e30 overflow to
  // infinity. The product is therefore tested again before Cairo sees it.
  const Affine device = Multiply(graphics->world, graphics->outer);
  if (!IsUsable(device)) return Ok;  // a degenerate transform draws nothing
  cairo_t* cr = cairo_create(graphics->surface);
  cairo_matrix_t matrix;
  cairo_matrix_init(&matrix, device.m11, device.m12, device.m21, device.m22, device.dx + 0.5,
                    device.dy + 0.5);
  cairo_set_matrix(cr, &matrix);
  cairo_set_antialias(cr, AntiAliased(graphics->smoothing) ? CAIRO_ANTIALIAS_GRAY : CAIRO_ANTIALIAS_NONE);
  // This must run while the matrix is set, since Cairo transforms points as they are added.
  // Changing the matrix afterwards leaves the path where it is.
  build(cr);
  // The path is now in device space; a width in pixels or the thinnest pen
  // (width 0) is applied in device space, a world width in world space.
  if (pen->unit == UnitWorld && pen->width > 0) {
    // Cairo applies the matrix to the width when stroking, so a world pen of width 2 under a scale
    // of 3 draws 6 pixels wide.
    cairo_set_line_width(cr, pen->width);
  } else {
    // With the matrix reset, a pixel pen of width 2 stays 2 pixels wide under any scale, and width
    // 0 becomes 1 pixel for either unit.
    cairo_identity_matrix(cr);
    cairo_set_line_width(cr, pen->width > 0 ? pen->width : 1.0);
  }
  cairo_set_line_cap(cr, CAIRO_LINE_CAP_BUTT);
  cairo_set_line_join(cr, CAIRO_LINE_JOIN_MITER);
  // Corners sharper than about 11 degrees exceed this limit and are cut to a bevel instead of
  // growing a long spike.
  cairo_set_miter_limit(cr, 10.0);
  SetSource(cr, pen->color);
  cairo_stroke(cr);
  cairo_destroy(cr);
  return Ok;
}

// Replays stored points as Cairo calls in path coordinates, leaving the transform to the matrix
// Stroke has set. An empty list adds nothing.
void BuildPath(cairo_t* cr, const std::vector<PathPoint>& points) {
  for (size_t i = 0; i < points.size(); ++i) {
    const PathPoint& p = points[i];
    switch (p.type & kTypeMask) {
      case kStart:
        cairo_move_to(cr, p.x, p.y);
        break;
      case kBezier:
        // A curve needs this point and the next two; an incomplete group at the end of the list is
        // skipped rather than read past the end.
        if (i + 2 < points.size()) {
          cairo_curve_to(cr, p.x, p.y, points[i + 1].x, points[i + 1].y, points[i + 2].x, points[i + 2].y);
          // Together with the loop's own step this passes all three points. It also leaves i on
          // the curve's end point, which is where the close flag tested below is stored.
          i += 2;
        }
        break;
      default:
        cairo_line_to(cr, p.x, p.y);
        break;
    }
    if ((points[i].type & kCloseFlag) != 0) cairo_close_path(cr);
  }
}

}  // namespace

// ---- Start-up ----------------------------------------------------------------

GpStatus GdiplusStartup(ULONG_PTR* token, const GdiplusStartupInput* input, void* /*output*/) {
  if (token == nullptr || input == nullptr) return InvalidParameter;
  *token = 0;
  // The token has already been set to 0, so a refused version leaves the caller with a value that
  // GdiplusStartup does not hand out first, as counting begins at 1.
  if (input->GdiplusVersion != 1) return UnsupportedGdiplusVersion;
  auto& table = Table::Get();
  const std::lock_guard<std::mutex> guard(table.Lock());
  *token = table.nextToken++;
  // The list and the counter change together under the lock, so startups equals the number of
  // tokens still open.
  table.tokens.push_back(*token);
  ++table.startups;
  return Ok;
}

// Closes one start-up only, and a second call with the same token finds nothing. Objects still
// alive stay in the table and can be deleted after the last shutdown, since Delete does not look
// at the count.
void GdiplusShutdown(ULONG_PTR token) {
  auto& table = Table::Get();
  const std::lock_guard<std::mutex> guard(table.Lock());
  const auto found = std::find(table.tokens.begin(), table.tokens.end(), token);
  if (found == table.tokens.end()) return;
  table.tokens.erase(found);
  --table.startups;
}

int GdiplusGetStartupCount() {
  auto& table = Table::Get();
  const std::lock_guard<std::mutex> guard(table.Lock());
  return table.startups;
}

int GdipGetLiveObjectCount() {
  auto& table = Table::Get();
  const std::lock_guard<std::mutex> guard(table.Lock());
  return table.LiveCount();
}

// ---- Graphics ------------------------------------------------------------------

GpStatus GdipCreateFromHDC(HDC dc, GpGraphics** graphics) {
  if (graphics == nullptr) return InvalidParameter;
  *graphics = nullptr;
  cairo_surface_t* surface = GetDcSurface(dc);
  if (surface == nullptr) return InvalidParameter;
  GpGraphics value;
  // The graphics object takes its own reference, so the surface outlives the DC's use of it for as
  // long as this object exists.
  value.surface = cairo_surface_reference(surface);
  const GpStatus status = Create(graphics, Kind::Graphics, std::move(value));
  // GpGraphics has no destructor that releases the surface, so when Create fails the reference
  // taken above must be given back here.
  if (status != Ok) cairo_surface_destroy(surface);
  return status;
}

GpStatus GdipDeleteGraphics(GpGraphics* graphics) {
  // Delete makes the same check, but the surface is used before Delete runs, so the pointer has to
  // be verified first.
  if (!IsLive(graphics, Kind::Graphics)) return InvalidParameter;
  cairo_surface_flush(graphics->surface);
  cairo_surface_destroy(graphics->surface);
  return Delete(graphics, Kind::Graphics);
}

GpStatus GdipSetWorldTransform(GpGraphics* graphics, GpMatrix* matrix) {
  if (!IsLive(graphics, Kind::Graphics) || !IsLive(matrix, Kind::Matrix) || !IsUsable(matrix->m))
    return InvalidParameter;
  // The values are copied, so the matrix can be changed or deleted afterwards. Only world is
  // replaced; inside a container, outer keeps applying after it.
  graphics->world = matrix->m;
  return Ok;
}

GpStatus GdipSetSmoothingMode(GpGraphics* graphics, SmoothingMode mode) {
  if (!IsLive(graphics, Kind::Graphics) || mode < SmoothingModeDefault || mode > SmoothingModeAntiAlias8x8)
    return InvalidParameter;
  graphics->smoothing = mode;
  return Ok;
}

GpStatus GdipGetSmoothingMode(GpGraphics* graphics, SmoothingMode* mode) {
  if (!IsLive(graphics, Kind::Graphics) || mode == nullptr) return InvalidParameter;
  *mode = graphics->smoothing;
  return Ok;
}

GpStatus GdipBeginContainer2(GpGraphics* graphics, GraphicsContainer* state) {
  if (!IsLive(graphics, Kind::Graphics) || state == nullptr) return InvalidParameter;
  const GraphicsContainer id = graphics->nextContainer++;
  // The state is saved before any of it changes. Ids come from a counter that is not wound back
  // when containers end, so an ended container's id does not match a later one.
  graphics->containers.push_back({graphics->world, graphics->outer, graphics->smoothing, id});
  // The container's own transform acts first, the enclosing one after it.
  graphics->outer = Multiply(graphics->world, graphics->outer);
  // Example: if the enclosing world scales by 2 and the container then sets a move by 5, x = 1
  // maps to 6 through world and to 12 through outer.
  graphics->world = Affine{};
  graphics->smoothing = SmoothingModeDefault;
  *state = id;
  return Ok;
}

// With containers 1, 2 and 3 open, ending 2 restores what was saved when 2 began and drops 2 and
// 3, while 1 stays open. An unknown or already ended id changes nothing.
GpStatus GdipEndContainer(GpGraphics* graphics, GraphicsContainer state) {
  if (!IsLive(graphics, Kind::Graphics)) return InvalidParameter;
  auto& stack = graphics->containers;
  const auto found =
      std::find_if(stack.begin(), stack.end(), [state](const auto& s) { return s.id == state; });
  if (found == stack.end()) return InvalidParameter;
  graphics->world = found->world;
  graphics->outer = found->outer;
  graphics->smoothing = found->smoothing;
  // Erasing comes last because found points into this vector and is read by the lines above.
  stack.erase(found, stack.end());
  return Ok;
}

GpStatus GdipGraphicsClear(GpGraphics* graphics, ARGB color) {
  if (!IsLive(graphics, Kind::Graphics)) return InvalidParameter;
  cairo_t* cr = cairo_create(graphics->surface);
  // SOURCE replaces the pixels instead of blending over them. The context is new, so it has the
  // identity matrix and no clip, and the paint covers the whole surface.
  cairo_set_operator(cr, CAIRO_OPERATOR_SOURCE);
  SetSource(cr, color | 0xFF000000u);
  cairo_paint(cr);
  cairo_destroy(cr);
  return Ok;
}

// ---- Matrices ------------------------------------------------------------------

GpStatus GdipCreateMatrix(GpMatrix** matrix) { return Create(matrix, Kind::Matrix, GpMatrix{}); }

GpStatus GdipCreateMatrix2(REAL m11, REAL m12, REAL m21, REAL m22, REAL dx, REAL dy, GpMatrix** matrix) {
  if (!Finite({m11, m12, m21, m22, dx, dy})) {
    // Create is not reached on this path, so the caller's pointer is nulled here to keep the same
    // result on failure.
    if (matrix != nullptr) *matrix = nullptr;
    return InvalidParameter;
  }
  return Create(matrix, Kind::Matrix, GpMatrix{Affine{m11, m12, m21, m22, dx, dy}});
}

GpStatus GdipDeleteMatrix(GpMatrix* matrix) { return Delete(matrix, Kind::Matrix); }

namespace {
GpStatus Combine(GpMatrix* matrix, const Affine& operation, GpMatrixOrder order) {
  if (!IsLive(matrix, Kind::Matrix)) return InvalidParameter;
  // For a matrix scaling by 2 and a move of 5 in x, prepending gives dx = 10, as the move is
  // scaled too, while appending gives dx = 5. Any other order value leaves the matrix unchanged.
  if (order == MatrixOrderPrepend)
    matrix->m = Multiply(operation, matrix->m);
  else if (order == MatrixOrderAppend)
    matrix->m = Multiply(matrix->m, operation);
  else
    return InvalidParameter;
  return Ok;
}
}  // namespace

GpStatus GdipTranslateMatrix(GpMatrix* matrix, REAL offsetX, REAL offsetY, GpMatrixOrder order) {
  if (!Finite({offsetX, offsetY})) return InvalidParameter;
  return Combine(matrix, Affine{1, 0, 0, 1, offsetX, offsetY}, order);
}

GpStatus GdipGetMatrixElements(const GpMatrix* matrix, REAL* elements) {
  if (!IsLive(matrix, Kind::Matrix) || elements == nullptr) return InvalidParameter;
  const Affine& m = matrix->m;
  const REAL values[] = {m.m11, m.m12, m.m21, m.m22, m.dx, m.dy};
  // The caller's array must have room for six values.
  std::copy(std::begin(values), std::end(values), elements);
  return Ok;
}

// ---- Pens and stroking -----------------------------------------------------------

GpStatus GdipCreatePen1(ARGB color, REAL width, GpUnit unit, GpPen** pen) {
  if (!std::isfinite(width) || width < 0 || (unit != UnitWorld && unit != UnitPixel)) {
    if (pen != nullptr) *pen = nullptr;
    return InvalidParameter;
  }
  return Create(pen, Kind::Pen, GpPen{color, width, unit});
}

GpStatus GdipDeletePen(GpPen* pen) { return Delete(pen, Kind::Pen); }

GpStatus GdipDrawPath(GpGraphics* graphics, GpPen* pen, GpPath* path) {
  if (!IsLive(path, Kind::Path)) return InvalidParameter;
  // Stroke runs the callable before it returns, so holding the bare path pointer is enough. Stroke
  // itself checks graphics and pen.
  return Stroke(graphics, pen, [path](cairo_t* cr) { BuildPath(cr, path->points); });
}

GpStatus GdipDrawCurve2I(GpGraphics* graphics, GpPen* pen, const GpPoint* points, INT count, REAL tension) {
  // Refusing counts below 2 first also keeps a negative count from turning into a huge size_t
  // below.
  if (points == nullptr || count < 2 || !std::isfinite(tension)) return InvalidParameter;
  const size_t n = static_cast<size_t>(count);
  return Stroke(graphics, pen, [=](cairo_t* cr) {
    const auto x = [points](size_t i) { return static_cast<double>(points[i].X); };
    const auto y = [points](size_t i) { return static_cast<double>(points[i].Y); };
    cairo_move_to(cr, x(0), y(0));
    for (size_t i = 0; i + 1 < n; ++i) {
      if (tension == 0) {
        cairo_line_to(cr, x(i + 1), y(i + 1));
        continue;
      }
      // Cardinal spline segment as a cubic Bezier: the tangent at a point is
      // the tension times the chord of its neighbours (end points repeated).
      const size_t before = i > 0 ? i - 1 : i;
      const size_t after = i + 2 < n ? i + 2 : i + 1;
      // A Bezier control point lies a third of the tangent from its end. For (0,0), (30,0),
      // (30,30) at tension 0.5, k is 1/6 and the first segment gets the control points (5,0) and
      // (25,-5).
      const double k = tension / 3.0;
      cairo_curve_to(cr, x(i) + k * (x(i + 1) - x(before)), y(i) + k * (y(i + 1) - y(before)),
                     x(i + 1) - k * (x(after) - x(i)), y(i + 1) - k * (y(after) - y(i)), x(i + 1), y(i + 1));
    }
  });
}
