#pragma once
// Resources of a loaded module: dialog templates and bitmaps, looked up by
// id in the module that owns them (not in the host's).
#include <cstdint>
#include <span>

#include "platform/Types.h"

// The public API of the platform library: what is declared from here on is
// exported (the library is built with hidden visibility).
#pragma GCC visibility push(default)

// One control of a dialog template; position and size in dialog units.
struct DialogItemTemplate {
  const char* className;  // "BUTTON", "EDIT", "STATIC", "COMBOBOX"
  const char* text;       // may be empty
  DWORD style;
  DWORD exStyle;
  int16_t x, y, cx, cy;
  int32_t id;  // -1 for controls without an id
};

struct DialogTemplate {
  int32_t id;
  const char* caption;
  DWORD style;
  DWORD exStyle;
  int16_t x, y, cx, cy;  // dialog units
  const char* fontName;
  int32_t pointSize;
  std::span<const DialogItemTemplate> items;
};

// A bitmap resource: width x height pixels, row after row, as 0xAARRGGBB
// words, or, for a grey picture (no `pixels`), as one level a byte (0 black,
// 255 white), which LoadBitmap turns into pixels without a copy of its own.
struct BitmapResource {
  int32_t id;
  int32_t width;
  int32_t height;
  std::span<const uint32_t> pixels;
  std::span<const uint8_t> grey = {};
};

struct ModuleResources {
  std::span<const DialogTemplate> dialogs;
  std::span<const BitmapResource> bitmaps;
};

// A module announces its resources once, when it is loaded, and receives the
// instance handle that names it. The tables must outlive the module's use.
HINSTANCE RegisterModuleResources(const char* moduleName, const ModuleResources* resources);
void UnregisterModuleResources(HINSTANCE module);
const DialogTemplate* FindDialogTemplate(HINSTANCE module, int32_t id);
const BitmapResource* FindBitmapResource(HINSTANCE module, int32_t id);

// The resource context: the module whose resources dialog creation and
// LoadBitmap use when no instance is named. A scoped guard switches to a
// module's own resources for the duration of a handler.
HINSTANCE GetResourceHandle();
void SetResourceHandle(HINSTANCE module);
class ScopedResourceContext {
 public:
  explicit ScopedResourceContext(HINSTANCE module) : previous_(GetResourceHandle()) {
    SetResourceHandle(module);
  }
  ~ScopedResourceContext() { SetResourceHandle(previous_); }
  ScopedResourceContext(const ScopedResourceContext&) = delete;
  ScopedResourceContext& operator=(const ScopedResourceContext&) = delete;

 private:
  HINSTANCE previous_;
};

#pragma GCC visibility pop
