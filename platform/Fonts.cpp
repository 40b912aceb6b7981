// The stand-ins for the Windows font families, resolved through Cairo's
// fontconfig-backed font selection.
#include <cairo-ft.h>
#include <strings.h>

#include <array>

#include "platform/Gdi.h"

namespace {

constexpr const char* kSansFamily = "Liberation Sans";

// Liberation Sans is metric-compatible with Arial, so text laid out for the
// Windows fonts keeps its widths.
constexpr std::array<const char*, 7> kSansAliases = {
    "Arial", "MS Sans Serif", "Microsoft Sans Serif", "MS Shell Dlg", "MS Shell Dlg 2", "Tahoma", "Segoe UI"};

}  // namespace

const char* MapFontFamily(const char* windowsName) {
  if (windowsName == nullptr) return kSansFamily;
  for (const char* alias : kSansAliases)
    if (strcasecmp(alias, windowsName) == 0) return kSansFamily;
  return windowsName;
}

bool IsFontFamilyInstalled(const char* windowsName) {
  const char* family = MapFontFamily(windowsName);
  if (*family == '\0') return false;
  // Fontconfig always finds some font; the family is installed only when the
  // font it finds carries that very family name.
  cairo_font_face_t* face =
      cairo_toy_font_face_create(family, CAIRO_FONT_SLANT_NORMAL, CAIRO_FONT_WEIGHT_NORMAL);
  cairo_matrix_t size;
  cairo_matrix_init_scale(&size, 12.0, 12.0);
  cairo_matrix_t ctm;
  cairo_matrix_init_identity(&ctm);
  cairo_font_options_t* options = cairo_font_options_create();
  cairo_scaled_font_t* scaled = cairo_scaled_font_create(face, &size, &ctm, options);
  bool installed = false;
  if (cairo_scaled_font_status(scaled) == CAIRO_STATUS_SUCCESS &&
      cairo_scaled_font_get_type(scaled) == CAIRO_FONT_TYPE_FT) {
    FT_Face ftFace = cairo_ft_scaled_font_lock_face(scaled);
    if (ftFace != nullptr) {
      installed = ftFace->family_name != nullptr && strcasecmp(ftFace->family_name, family) == 0;
      cairo_ft_scaled_font_unlock_face(scaled);
    }
  }
  cairo_scaled_font_destroy(scaled);
  cairo_font_options_destroy(options);
  cairo_font_face_destroy(face);
  return installed;
}
