#pragma once
// Ardour's inline display: the small picture a host draws in its mixer strip
// for a plugin that offers the extension. The extension's interface, as the
// host and the plugin share it (plain C structures under these URIs).
#include <lv2/core/lv2.h>

#include <cstdint>

#define VL_INLINE_DISPLAY_URI "http://harrisonconsoles.com/lv2/inlinedisplay"
#define VL_INLINE_DISPLAY__interface VL_INLINE_DISPLAY_URI "#interface"
#define VL_INLINE_DISPLAY__queue_draw VL_INLINE_DISPLAY_URI "#queue_draw"

extern "C" {
// An image the plugin owns until the next render: ARGB32, premultiplied,
// `stride` bytes per row.
struct LV2_Inline_Display_Image_Surface {
  unsigned char* data;
  int width;
  int height;
  int stride;
};

// The extension data: render() is called by the host on a thread of its own
// (never the audio thread) with the width it has and the most height it
// allows; the picture may be lower.
struct LV2_Inline_Display_Interface {
  LV2_Inline_Display_Image_Surface* (*render)(LV2_Handle instance, uint32_t width, uint32_t maxHeight);
};

// The host's feature: queue_draw asks for a render soon; the audio thread
// may call it.
struct LV2_Inline_Display {
  void* handle;
  void (*queue_draw)(void* handle);
};
}
