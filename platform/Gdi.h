#pragma once
// Device contexts, bitmaps and brushes of the drawing stand-in.
//
// A bitmap is a Cairo image surface in CAIRO_FORMAT_RGB24 (every bitmap and
// every surface DC is opaque, so copies between them are plain pixel copies).
// A memory DC draws on the bitmap selected into it; a surface DC owns its
// surface (a window's backing store). Handles are checked against the table
// of live objects: a stale or wrong handle is refused (null / FALSE /
// CLR_INVALID), never dereferenced.
//
// Pixels are made when they are first drawn on, read or copied; until then
// they are black. A hidden window that is never painted, and a bitmap never
// drawn into, take no memory for their pixels.
//
// Coordinates: GDI integer coordinates name pixels (x = column, y = row,
// 0,0 top-left). RECTs are exclusive on the right and bottom.
#include <cairo.h>

#include <cstdint>

#include "platform/Types.h"

// The public API of the platform library: what is declared from here on is
// exported (the library is built with hidden visibility).
#pragma GCC visibility push(default)

// Raster operation of BitBlt: plain copy (the only one supported).
constexpr DWORD SRCCOPY = 0x00CC0020;
constexpr COLORREF CLR_INVALID = 0xFFFFFFFF;

// Stock objects (GetStockObject); deleting one is harmless and does nothing.
constexpr int WHITE_BRUSH = 0;
constexpr int LTGRAY_BRUSH = 1;
constexpr int GRAY_BRUSH = 2;
constexpr int DKGRAY_BRUSH = 3;
constexpr int BLACK_BRUSH = 4;
constexpr int NULL_BRUSH = 5;

// Object types of GetCurrentObject.
constexpr UINT OBJ_BRUSH = 2;
constexpr UINT OBJ_BITMAP = 7;

// A memory DC; it starts with the stock 1x1 bitmap selected, as the real one
// does. The reference DC may be null (the screen) and is otherwise only
// checked for validity.
HDC CreateCompatibleDC(HDC reference);
// A bitmap of width x height pixels, filled with black. Null when a size is
// not positive or too large (more than 16384 in either direction).
HBITMAP CreateCompatibleBitmap(HDC reference, int width, int height);
// Selects a bitmap or a brush into a DC and returns the previously selected
// object of that kind. Null for a wrong handle, for a bitmap that is selected
// into another DC (stock bitmap excepted), and for a bitmap into a surface DC.
HGDIOBJ SelectObject(HDC dc, HGDIOBJ object);
HGDIOBJ GetCurrentObject(HDC dc, UINT type);
// Deletes a memory DC or a surface DC; the bitmap selected into a memory DC
// is deselected (not deleted) and can then be deleted.
BOOL DeleteDC(HDC dc);
// Deletes a bitmap or brush. FALSE (and nothing happens) when the object is
// still selected into a DC or the handle is not a live object.
BOOL DeleteObject(HGDIOBJ object);
HGDIOBJ GetStockObject(int index);

HBRUSH CreateSolidBrush(COLORREF color);
// Fills [left, right) x [top, bottom), clipped to the surface. Nonzero on success.
int FillRect(HDC dc, const RECT* rect, HBRUSH brush);
// Copies a w x h rectangle from (sx, sy) of src to (x, y) of dst, clipped to
// both surfaces; overlapping copies within one surface are correct. Only
// SRCCOPY; FALSE for any other operation or a wrong handle.
BOOL BitBlt(HDC dst, int x, int y, int w, int h, HDC src, int sx, int sy, DWORD rop);
// The pixel's colour; CLR_INVALID outside the surface or for a wrong handle.
COLORREF GetPixel(HDC dc, int x, int y);
// Sets one pixel; returns the colour set or CLR_INVALID outside.
COLORREF SetPixel(HDC dc, int x, int y, COLORREF color);

// A new bitmap with the pixels of the module's bitmap resource (0xAARRGGBB,
// alpha ignored). Module null: the current resource context. Null when the
// resource is missing or malformed.
HBITMAP LoadBitmap(HINSTANCE module, int32_t id);
// The bitmap's size in pixels. Nonzero on success, 0 for a wrong handle.
int GetObjectBitmapSize(HBITMAP bitmap, SIZE* size);

// Live objects created by this layer and not yet deleted: bitmaps, brushes
// and DCs (memory and surface DCs). Stock objects are not counted.
int GetGdiObjectCount();
// Live DCs only (memory and surface DCs).
int GetDcCount();

// ---- Support for window backing surfaces -----------------------------------

// A DC that owns a width x height surface (filled with black); sizes below 1
// are raised to 1. SelectObject of a bitmap into it is refused.
HDC CreateSurfaceDC(int width, int height);
// Gives a surface DC a new size, keeping the top-left content (new area black).
// FALSE for a memory DC or a wrong handle.
BOOL ResizeSurfaceDC(HDC dc, int width, int height);
// The size of the DC's current surface (the selected bitmap of a memory DC).
BOOL GetDcSize(HDC dc, SIZE* size);
// A Cairo context drawing on the DC's current surface in pixel coordinates
// (identity matrix: device (x, y) is the top-left corner of pixel x, y).
// The caller destroys it with cairo_destroy. Null for a wrong handle.
cairo_t* CreateDcCairo(HDC dc);
// The DC's current surface, not referenced (valid while the DC and its
// selected bitmap live). Null for a wrong handle.
cairo_surface_t* GetDcSurface(HDC dc);
// Writes the DC's current surface as a PNG file.
bool WriteDcToPng(HDC dc, const char* path);

// Maps a Windows font family name to the installed family that stands in for
// it: "Arial", "MS Sans Serif", "Microsoft Sans Serif", "MS Shell Dlg",
// "MS Shell Dlg 2", "Tahoma" and "Segoe UI" map to "Liberation Sans"; other
// names are returned unchanged. Never null (null maps to "Liberation Sans").
const char* MapFontFamily(const char* windowsName);
// True when fontconfig resolves the (mapped) family to an installed font of
// that very family, not a fallback.
bool IsFontFamilyInstalled(const char* windowsName);

#pragma GCC visibility pop
