#pragma once
// The flat 2-D graphics interface, drawn with Cairo on the surface of a DC.
//
// Conventions:
// - Matrices are 2x3 in the row-vector convention: a point maps as
//   (x', y') = (x, y, 1) * [m11 m12; m21 m22; dx dy], i.e.
//   x' = x*m11 + y*m21 + dx, y' = x*m12 + y*m22 + dy. Prepend order makes
//   the new operation act first (M = T * M), append order last (M = M * T).
// - A world point that maps to device (X, Y) is the CENTRE of pixel column X,
//   row Y, so a 1-unit-wide line at integer coordinates covers exactly one
//   pixel column or row.
// - Containers: inside GdipBeginContainer2 the world transform starts as the
//   identity and the smoothing mode as the default; a point drawn in the
//   container maps through the container's world transform first and then
//   through the transform in force when the container began:
//   device = point * inner * outer. GdipEndContainer restores the outer state.
// - Paths keep their geometry in path coordinates; the graphics' transform
//   applies when a path is drawn. Pen widths are in world units.
// - Every object must be created after GdiplusStartup (else
//   GdiplusNotInitialized). Pointers are checked against the table of live
//   objects: a stale or wrong pointer gives InvalidParameter, never a crash.
#include <cstdint>

#include "platform/Types.h"

// The public API of the platform library: what is declared from here on is
// exported (the library is built with hidden visibility).
#pragma GCC visibility push(default)

using REAL = float;
using INT = int;
using UINT32 = uint32_t;
using ULONG_PTR = uintptr_t;
using ARGB = uint32_t;  // 0xAARRGGBB
using LANGID = WORD;
using WCHAR = wchar_t;
using GraphicsContainer = UINT;

enum GpStatus {
  Ok = 0,
  GenericError = 1,
  InvalidParameter = 2,
  OutOfMemory = 3,
  ObjectBusy = 4,
  InsufficientBuffer = 5,
  NotImplemented = 6,
  Win32Error = 7,
  WrongState = 8,
  Aborted = 9,
  FileNotFound = 10,
  ValueOverflow = 11,
  AccessDenied = 12,
  UnknownImageFormat = 13,
  FontFamilyNotFound = 14,
  FontStyleNotFound = 15,
  NotTrueTypeFont = 16,
  UnsupportedGdiplusVersion = 17,
  GdiplusNotInitialized = 18,
};

enum GpMatrixOrder { MatrixOrderPrepend = 0, MatrixOrderAppend = 1 };
// Pen widths: UnitWorld (world units) and UnitPixel (device pixels) are supported.
enum GpUnit {
  UnitWorld = 0,
  UnitDisplay = 1,
  UnitPixel = 2,
  UnitPoint = 3,
  UnitInch = 4,
  UnitDocument = 5,
  UnitMillimeter = 6
};
enum GpFillMode { FillModeAlternate = 0, FillModeWinding = 1 };
enum StringAlignment { StringAlignmentNear = 0, StringAlignmentCenter = 1, StringAlignmentFar = 2 };
// AntiAlias, AntiAlias8x8 and HighQuality draw with anti-aliasing; Default,
// HighSpeed and None without (the default of a new graphics object).
enum SmoothingMode {
  SmoothingModeInvalid = -1,
  SmoothingModeDefault = 0,
  SmoothingModeHighSpeed = 1,
  SmoothingModeHighQuality = 2,
  SmoothingModeNone = 3,
  SmoothingModeAntiAlias = 4,
  SmoothingModeAntiAlias8x8 = 5,
};
enum FontStyle { FontStyleRegular = 0, FontStyleBold = 1, FontStyleItalic = 2, FontStyleBoldItalic = 3 };
constexpr LANGID LANG_NEUTRAL = 0;

struct GdiplusStartupInput {
  UINT32 GdiplusVersion = 1;
  void* DebugEventCallback = nullptr;
  BOOL SuppressBackgroundThread = FALSE;
  BOOL SuppressExternalCodecs = FALSE;
};

struct RectF {
  REAL X = 0, Y = 0, Width = 0, Height = 0;
};
struct GpPoint {
  INT X = 0, Y = 0;
};
struct GpPointF {
  REAL X = 0, Y = 0;
};

struct GpGraphics;
struct GpMatrix;
struct GpPen;
struct GpPath;
struct GpFontFamily;
struct GpStringFormat;

// Start-up and shut-down. Each start-up gives a new nonzero token; start-ups
// are counted and the library is usable while at least one is open. Only
// version 1 is accepted. Shutting down an unknown token does nothing.
GpStatus GdiplusStartup(ULONG_PTR* token, const GdiplusStartupInput* input, void* output);
void GdiplusShutdown(ULONG_PTR token);
int GdiplusGetStartupCount();
// Live graphics, matrices, pens, paths, font families and string formats.
int GdipGetLiveObjectCount();

// A graphics object drawing on the surface that is current in the DC now
// (the bitmap selected into a memory DC, or a surface DC's own surface).
GpStatus GdipCreateFromHDC(HDC dc, GpGraphics** graphics);
GpStatus GdipDeleteGraphics(GpGraphics* graphics);

GpStatus GdipCreateMatrix(GpMatrix** matrix);  // identity
GpStatus GdipCreateMatrix2(REAL m11, REAL m12, REAL m21, REAL m22, REAL dx, REAL dy, GpMatrix** matrix);
GpStatus GdipDeleteMatrix(GpMatrix* matrix);
GpStatus GdipTranslateMatrix(GpMatrix* matrix, REAL offsetX, REAL offsetY, GpMatrixOrder order);
// Six elements m11, m12, m21, m22, dx, dy.
GpStatus GdipGetMatrixElements(const GpMatrix* matrix, REAL* elements);

// The world transform; a matrix that is not invertible or not finite is refused.
GpStatus GdipSetWorldTransform(GpGraphics* graphics, GpMatrix* matrix);
GpStatus GdipSetSmoothingMode(GpGraphics* graphics, SmoothingMode mode);
GpStatus GdipGetSmoothingMode(GpGraphics* graphics, SmoothingMode* mode);
GpStatus GdipBeginContainer2(GpGraphics* graphics, GraphicsContainer* state);
// Restores the state from before the container began, closing any container
// opened inside it as well.
GpStatus GdipEndContainer(GpGraphics* graphics, GraphicsContainer state);
// Fills the whole surface with the colour, whatever the transform (opaque).
GpStatus GdipGraphicsClear(GpGraphics* graphics, ARGB color);

// A pen of an ARGB colour and a width (0 draws one device pixel wide).
GpStatus GdipCreatePen1(ARGB color, REAL width, GpUnit unit, GpPen** pen);
GpStatus GdipDeletePen(GpPen* pen);

GpStatus GdipCreatePath(GpFillMode fillMode, GpPath** path);
GpStatus GdipDeletePath(GpPath* path);
// Appends a line to the current figure; when the figure already has points,
// its last point is joined to (x1, y1).
GpStatus GdipAddPathLine(GpPath* path, REAL x1, REAL y1, REAL x2, REAL y2);
// Ends the current figure without closing it; the next point starts a new one.
GpStatus GdipStartPathFigure(GpPath* path);
// Closes the current figure (its last point joined to its first); the next
// point starts a new figure.
GpStatus GdipClosePathFigure(GpPath* path);
GpStatus GdipGetPointCount(GpPath* path, INT* count);

// Font families: "Arial", "MS Sans Serif", "Microsoft Sans Serif" and the
// dialog fonts stand for Liberation Sans. FontFamilyNotFound when the family
// is not installed. Only the installed collection (null) exists.
GpStatus GdipCreateFontFamilyFromName(const WCHAR* name, void* fontCollection, GpFontFamily** family);
GpStatus GdipDeleteFontFamily(GpFontFamily* family);

GpStatus GdipCreateStringFormat(INT formatAttributes, LANGID language, GpStringFormat** format);
GpStatus GdipDeleteStringFormat(GpStringFormat* format);
GpStatus GdipSetStringFormatAlign(GpStringFormat* format, StringAlignment align);

// Adds the glyph outlines of one line of text as closed figures. emSize is in
// world units. Horizontally the text's advance width is placed in the layout
// rectangle by the format's alignment (near: starts at X; centre: centred on
// X + Width / 2; far: ends at X + Width), so with a zero-width rectangle a
// centred string is centred on X. Vertically the line box starts at Y: the
// baseline lies the font's ascent below Y, glyphs extend towards +y.
// length -1: the text ends at its terminating zero.
GpStatus GdipAddPathString(GpPath* path, const WCHAR* text, INT length, const GpFontFamily* family, INT style,
                           REAL emSize, const RectF* layout, const GpStringFormat* format);

// Strokes every figure of the path with the pen under the current transform.
GpStatus GdipDrawPath(GpGraphics* graphics, GpPen* pen, GpPath* path);
// A cardinal spline through the points (at least 2); tension 0 draws straight
// segments from point to point, 0.5 is the usual smooth curve.
GpStatus GdipDrawCurve2I(GpGraphics* graphics, GpPen* pen, const GpPoint* points, INT count, REAL tension);

#pragma GCC visibility pop
