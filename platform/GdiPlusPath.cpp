// Paths, font families, string formats and glyph outlines of the flat 2-D
// graphics interface.
#include <cmath>
#include <memory>

#include "platform/Gdi.h"
#include "platform/GdiPlus.h"
#include "platform/GdiPlusObjects.h"

namespace gdiplus_detail {

// Builds the point lists that are later stroked, from lines given by the caller and from glyph
// outlines made by Cairo, and manages the font family and string format objects used for text.
// Lines go through AddPoint, which reads startNewFigure to choose between starting a figure and
// extending one. Text is converted by ToUtf8, laid out on a scratch Cairo context, and its
// outlines are appended by AddPathCommands. Both routes write the same PathPoint form, with the
// close flag stored on a figure's last point. Objects must be created while the library is
// started, and each call that uses one checks it against the live table first.
std::string ToUtf8(const WCHAR* text, INT length) {
  std::string out;
  if (text == nullptr) return out;
  // A negative length reads up to the terminating zero; otherwise exactly length characters are
  // read, and a zero among them does not stop the loop.
  for (INT i = 0; length < 0 ? text[i] != 0 : i < length; ++i) {
    // The cast turns a negative wchar_t into a value above 0x10FFFF, so the next test catches it
    // too. Surrogates are not paired: each half becomes its own replacement character.
    uint32_t c = static_cast<uint32_t>(text[i]);
    if (c > 0x10FFFF || (c >= 0xD800 && c <= 0xDFFF)) c = 0xFFFD;  // not a character: replacement
    if (c < 0x80) {
      out += static_cast<char>(c);
    } else if (c < 0x800) {
      // Two bytes carry 5 + 6 bits: U+00E9 becomes C3 A9.
      out += static_cast<char>(0xC0 | (c >> 6));
      out += static_cast<char>(0x80 | (c & 0x3F));
    } else if (c < 0x10000) {
      // Three bytes carry 4 + 6 + 6 bits: U+20AC becomes E2 82 AC.
      out += static_cast<char>(0xE0 | (c >> 12));
      out += static_cast<char>(0x80 | ((c >> 6) & 0x3F));
      out += static_cast<char>(0x80 | (c & 0x3F));
    } else {
      // Four bytes carry 3 + 6 + 6 + 6 bits: U+1F600 becomes F0 9F 98 80.
      out += static_cast<char>(0xF0 | (c >> 18));
      out += static_cast<char>(0x80 | ((c >> 12) & 0x3F));
      out += static_cast<char>(0x80 | ((c >> 6) & 0x3F));
      out += static_cast<char>(0x80 | (c & 0x3F));
    }
  }
  return out;
}

// Appends the current Cairo path (identity matrix, so in path coordinates)
// as figures: every move starts a figure, a close closes it.
void AddPathCommands(std::vector<PathPoint>& points, cairo_t* cr) {
  // Cairo returns a path object even on failure, with the error in its status, so it is destroyed
  // below in both cases.
  cairo_path_t* path = cairo_copy_path(cr);
  if (path->status == CAIRO_STATUS_SUCCESS) {
    const auto f = [](double v) { return static_cast<REAL>(v); };
    // The header's length counts the header itself plus its points, so the step lands on the next
    // header and the points of this one begin at data[1].
    for (int i = 0; i < path->num_data; i += path->data[i].header.length) {
      const cairo_path_data_t* data = &path->data[i];
      switch (data->header.type) {
        case CAIRO_PATH_MOVE_TO:
          // A figure that is only a start point has nothing to draw.
          if (!points.empty() && (points.back().type & kTypeMask) == kStart) points.pop_back();
          points.push_back({f(data[1].point.x), f(data[1].point.y), kStart});
          break;
        case CAIRO_PATH_LINE_TO:
          points.push_back({f(data[1].point.x), f(data[1].point.y), kLine});
          break;
        case CAIRO_PATH_CURVE_TO:
          // All three points, two controls and the end, carry the same type, which lets BuildPath
          // take them as a group.
          for (int k = 1; k <= 3; ++k) points.push_back({f(data[k].point.x), f(data[k].point.y), kBezier});
          break;
        case CAIRO_PATH_CLOSE_PATH:
          // Closing adds no point of its own. The flag is joined to the type, so a closing curve
          // point holds 0x83 and masking with kTypeMask still gives 3.
          if (!points.empty()) points.back().type |= kCloseFlag;
          break;
      }
    }
    // Cairo follows a close with a move to the figure's start, so a finished outline tends to end
    // in a lone start point, which is dropped here.
    if (!points.empty() && (points.back().type & kTypeMask) == kStart) points.pop_back();
  }
  cairo_path_destroy(path);
}

}  // namespace gdiplus_detail

using namespace gdiplus_detail;

namespace {

// The first point after a figure break becomes a start and later ones become lines. Two
// GdipAddPathLine calls in a row thus give start, line, line, line, the third point joining the
// two segments.
void AddPoint(GpPath* path, REAL x, REAL y) {
  path->points.push_back({x, y, path->startNewFigure ? kStart : kLine});
  path->startNewFigure = false;
}

}  // namespace

// ---- Paths ---------------------------------------------------------------------

GpStatus GdipCreatePath(GpFillMode fillMode, GpPath** path) {
  if (fillMode != FillModeAlternate && fillMode != FillModeWinding) {
    if (path != nullptr) *path = nullptr;
    return InvalidParameter;
  }
  GpPath value;
  value.fillMode = fillMode;
  return Create(path, Kind::Path, std::move(value));
}

GpStatus GdipDeletePath(GpPath* path) { return Delete(path, Kind::Path); }

GpStatus GdipAddPathLine(GpPath* path, REAL x1, REAL y1, REAL x2, REAL y2) {
  // All coordinates are checked before the first point is added, so a refused call leaves the path
  // as it was.
  if (!IsLive(path, Kind::Path) || !std::isfinite(x1) || !std::isfinite(y1) || !std::isfinite(x2) ||
      !std::isfinite(y2))
    return InvalidParameter;
  AddPoint(path, x1, y1);
  AddPoint(path, x2, y2);
  return Ok;
}

GpStatus GdipStartPathFigure(GpPath* path) {
  if (!IsLive(path, Kind::Path)) return InvalidParameter;
  // Only the flag changes, so repeated calls add no empty figures.
  path->startNewFigure = true;
  return Ok;
}

GpStatus GdipClosePathFigure(GpPath* path) {
  if (!IsLive(path, Kind::Path)) return InvalidParameter;
  // On an empty path there is no point to mark, and the call still succeeds.
  if (!path->points.empty()) path->points.back().type |= kCloseFlag;
  path->startNewFigure = true;
  return Ok;
}

GpStatus GdipGetPointCount(GpPath* path, INT* count) {
  if (!IsLive(path, Kind::Path) || count == nullptr) return InvalidParameter;
  *count = static_cast<INT>(path->points.size());
  return Ok;
}

// ---- Fonts and string formats ------------------------------------------------------

GpStatus GdipCreateFontFamilyFromName(const WCHAR* name, void* /*fontCollection*/, GpFontFamily** family) {
  if (family == nullptr || name == nullptr) {
    if (family != nullptr) *family = nullptr;
    return InvalidParameter;
  }
  *family = nullptr;
  // Checked before the font lookup so that a library not started reports that status rather than
  // FontFamilyNotFound. Create tests it again under the lock when registering.
  if (!IsStarted()) return GdiplusNotInitialized;
  const std::string requested = ToUtf8(name, -1);
  if (!IsFontFamilyInstalled(requested.c_str())) return FontFamilyNotFound;
  // The object keeps the mapped name, not the requested one, and GdipAddPathString selects the
  // face by it.
  return Create(family, Kind::FontFamily, GpFontFamily{MapFontFamily(requested.c_str())});
}

GpStatus GdipDeleteFontFamily(GpFontFamily* family) { return Delete(family, Kind::FontFamily); }

GpStatus GdipCreateStringFormat(INT formatAttributes, LANGID language, GpStringFormat** format) {
  return Create(format, Kind::StringFormat, GpStringFormat{formatAttributes, language, StringAlignmentNear});
}

GpStatus GdipDeleteStringFormat(GpStringFormat* format) { return Delete(format, Kind::StringFormat); }

GpStatus GdipSetStringFormatAlign(GpStringFormat* format, StringAlignment align) {
  if (!IsLive(format, Kind::StringFormat) || align < StringAlignmentNear || align > StringAlignmentFar)
    return InvalidParameter;
  format->align = align;
  return Ok;
}

// ---- Glyph outlines --------------------------------------------------------------

GpStatus GdipAddPathString(GpPath* path, const WCHAR* text, INT length, const GpFontFamily* family, INT style,
                           REAL emSize, const RectF* layout, const GpStringFormat* format) {
  // The order matters: the live checks come before any member is read, and layout is tested for
  // null before its fields are.
  if (!IsLive(path, Kind::Path) || !IsLive(family, Kind::FontFamily) || text == nullptr ||
      layout == nullptr || length < -1 || !std::isfinite(emSize) || emSize <= 0 || emSize > 1e6f ||
      !std::isfinite(layout->X) || !std::isfinite(layout->Y) || !std::isfinite(layout->Width) ||
      !std::isfinite(layout->Height))
    return InvalidParameter;
  // A null format is allowed and means near alignment, but a non-null one must be live.
  if (format != nullptr && !IsLive(format, Kind::StringFormat)) return InvalidParameter;
  const StringAlignment align = format != nullptr ? format->align : StringAlignmentNear;
  const std::string utf8 = ToUtf8(text, length);

  // Outlines come from a scratch context with the identity matrix, unhinted,
  // so that they are exact in path coordinates at any later transform. The
  // scratch surface is unbounded: Cairo leaves out glyphs that fall outside
  // a bounded surface.
  cairo_surface_t* scratch = cairo_recording_surface_create(CAIRO_CONTENT_ALPHA, nullptr);
  cairo_t* cr = cairo_create(scratch);
  // Bold and italic are separate bits, so FontStyleBoldItalic (3) sets both; other bits in style
  // are ignored.
  cairo_select_font_face(cr, family->family.c_str(),
                         (style & FontStyleItalic) != 0 ? CAIRO_FONT_SLANT_ITALIC : CAIRO_FONT_SLANT_NORMAL,
                         (style & FontStyleBold) != 0 ? CAIRO_FONT_WEIGHT_BOLD : CAIRO_FONT_WEIGHT_NORMAL);
  cairo_set_font_size(cr, emSize);
  cairo_font_options_t* options = cairo_font_options_create();
  cairo_font_options_set_hint_style(options, CAIRO_HINT_STYLE_NONE);
  cairo_font_options_set_hint_metrics(options, CAIRO_HINT_METRICS_OFF);
  // The options must be in place before any extents are measured, or the layout would use metrics
  // that differ from the outlines.
  cairo_set_font_options(cr, options);
  cairo_font_extents_t font;
  cairo_font_extents(cr, &font);

  // One line box per text line: the first starts at layout.Y, the next ones
  // follow at the font's line spacing.
  double baseline = layout->Y + font.ascent;
  size_t lineStart = 0;
  // The last line ends at the string's size, so lineStart becomes size + 1 and the loop stops. For
  // "A\nB" it takes the values 0, 2 and 4.
  while (lineStart <= utf8.size()) {
    const size_t lineEnd = std::min(utf8.find('\n', lineStart), utf8.size());
    const std::string line = utf8.substr(lineStart, lineEnd - lineStart);
    // An empty line adds no outlines but still moves the baseline down below.
    if (!line.empty()) {
      cairo_text_extents_t extents;
      cairo_text_extents(cr, line.c_str(), &extents);
      double x = layout->X;
      // With X = 0, Width = 100 and an advance of 40, centred text starts at 30 and far text at
      // 60. Text wider than the rectangle starts left of X when centred.
      if (align == StringAlignmentCenter) x = layout->X + layout->Width / 2.0 - extents.x_advance / 2.0;
      if (align == StringAlignmentFar) x = layout->X + layout->Width - extents.x_advance;
      // The previous line's outlines are still in the context; without clearing them
      // AddPathCommands would append them again.
      cairo_new_path(cr);
      cairo_move_to(cr, x, baseline);
      cairo_text_path(cr, line.c_str());
      AddPathCommands(path->points, cr);
    }
    baseline += font.height;
    lineStart = lineEnd + 1;
  }
  // Cairo keeps the first error in the context, so one test after the loop covers the drawing
  // calls above. It must be read before the context is destroyed.
  const bool ok = cairo_status(cr) == CAIRO_STATUS_SUCCESS;
  cairo_font_options_destroy(options);
  cairo_destroy(cr);
  cairo_surface_destroy(scratch);
  // A line added after the text then starts its own figure instead of being joined to the last
  // glyph.
  path->startNewFigure = true;
  return ok ? Ok : GenericError;
}
