// The LV2 UI's descriptor: an X11 UI (ui:parent, ui:resize, ui:idleInterface)
// around DialogUi. No exception leaves these functions.
#include <lv2/core/lv2.h>
#include <lv2/options/options.h>
#include <lv2/parameters/parameters.h>
#include <lv2/atom/atom.h>
#include <lv2/ui/ui.h>
#include <lv2/urid/urid.h>

#include <cstdio>
#include <cstring>

#include "lv2/Features.h"
#include "lv2/ui/UiUris.h"
#include "lv2/PluginUris.h"
#include "lv2/ui/PluginUi.h"

namespace {

// A number among the host's options (param:sampleRate, ui:scaleFactor), if it gives one.
double OptionNumber(const LV2_Feature* const* features, const char* uri, double fallback) {
  const auto* map = static_cast<const LV2_URID_Map*>(FindFeature(features, LV2_URID__map));
  const auto* options = static_cast<const LV2_Options_Option*>(FindFeature(features, LV2_OPTIONS__options));
  // Option keys and types are URIDs, so without the host's map nothing in the list can be
  // recognised.
  if (map == nullptr || options == nullptr) return fallback;
  const LV2_URID key = map->map(map->handle, uri);
  const LV2_URID floatType = map->map(map->handle, LV2_ATOM__Float);
  const LV2_URID doubleType = map->map(map->handle, LV2_ATOM__Double);
  const LV2_URID intType = map->map(map->handle, LV2_ATOM__Int);
  // The list ends at an entry with both key 0 and a null value; one of the two alone doesn't stop
  // the walk.
  for (const LV2_Options_Option* o = options; o->key != 0 || o->value != nullptr; ++o) {
    if (o->key != key || o->value == nullptr) continue;
    // Type and size must both match before the value is read, and an entry that fits no case is
    // passed over. An Int option of 2 comes back as 2.0.
    if (o->type == floatType && o->size == sizeof(float)) return *static_cast<const float*>(o->value);
    if (o->type == doubleType && o->size == sizeof(double)) return *static_cast<const double*>(o->value);
    if (o->type == intType && o->size == sizeof(int32_t)) return *static_cast<const int32_t*>(o->value);
  }
  return fallback;
}

// Gathers what the host offers into a PluginUiHost and hands it to PluginUi::Create. The handle
// returned belongs to the host until it calls Cleanup; null means no UI was made.
LV2UI_Handle Instantiate(const LV2UI_Descriptor*, const char* pluginUri, const char* bundlePath,
                         LV2UI_Write_Function writeFunction, LV2UI_Controller controller,
                         LV2UI_Widget* widget, const LV2_Feature* const* features) {
  try {
    PluginUiHost host;
    host.bundlePath = bundlePath != nullptr ? bundlePath : "";
    // The feature's data is the window id itself, not a pointer to one.
    host.parent = reinterpret_cast<NativeWindow>(FindFeature(features, LV2_UI__parent));
    host.sampleRate = OptionNumber(features, LV2_PARAMETERS__sampleRate, 48000.0);
    host.scale = OptionNumber(features, LV2_UI__scaleFactor, 0.0);
    // Only an exact match of the stereo URI gives two channels; a null or different URI gives one.
    host.channels = pluginUri != nullptr && std::strcmp(pluginUri, VIRELANCE_LV2_STEREO_URI) == 0 ? 2 : 1;
    host.map = static_cast<const LV2_URID_Map*>(FindFeature(features, LV2_URID__map));
    if (writeFunction != nullptr) {
      host.writePort = [writeFunction, controller](uint32_t port, float value) {
        // Format 0 is LV2's mark for a plain float control value.
        writeFunction(controller, port, sizeof value, 0, &value);
      };
      if (host.map != nullptr) {
        const LV2_URID transfer = host.map->map(host.map->handle, LV2_ATOM__eventTransfer);
        host.writeAtom = [writeFunction, controller, transfer](uint32_t port, const LV2_Atom& atom) {
          // An atom's size leaves out its 8-byte header, so a 24-byte body is sent as 32 bytes.
          // The body must directly follow the header in memory.
          writeFunction(controller, port, static_cast<uint32_t>(sizeof atom + atom.size), transfer, &atom);
        };
      }
    }
    // The callback keeps the host's pointer, so the feature must stay valid for as long as the UI
    // may ask for a size.
    if (const auto* resize = static_cast<const LV2UI_Resize*>(FindFeature(features, LV2_UI__resize)))
      host.resize = [resize](int width, int height) { resize->ui_resize(resize->handle, width, height); };
    std::string error;
    std::unique_ptr<PluginUi> ui = PluginUi::Create(std::move(host), error);
    if (ui == nullptr) {
      std::fprintf(stderr, "Virelance UI: %s\n", error.c_str());
      return nullptr;
    }
    if (widget != nullptr) *widget = reinterpret_cast<LV2UI_Widget>(ui->Widget());
    return ui.release();
  } catch (...) {
    return nullptr;
  }
}

void Cleanup(LV2UI_Handle handle) {
  try {
    // Takes back the ownership that Instantiate released; a null handle does nothing.
    std::unique_ptr<PluginUi>(static_cast<PluginUi*>(handle)).reset();
  } catch (...) {
  }
}

void PortEvent(LV2UI_Handle handle, uint32_t port, uint32_t size, uint32_t format, const void* buffer) {
  if (handle == nullptr) return;
  try {
    static_cast<PluginUi*>(handle)->PortEvent(port, size, format, buffer);
  } catch (...) {
  }
}

int Idle(LV2UI_Handle handle) {
  // Non-zero tells the host that the UI has ended, and a null handle or an exception reports the
  // same.
  if (handle == nullptr) return 1;
  try {
    return static_cast<PluginUi*>(handle)->Idle();
  } catch (...) {
    return 1;
  }
}

const void* ExtensionData(const char* uri) {
  // Static, because the host keeps using the address after this call returns.
  static const LV2UI_Idle_Interface idle{Idle};
  if (uri != nullptr && std::strcmp(uri, LV2_UI__idleInterface) == 0) return &idle;
  return nullptr;
}

const LV2UI_Descriptor kDescriptor{VIRELANCE_LV2_UI_URI, Instantiate, Cleanup, PortEvent, ExtensionData};

}  // namespace

// Hosts count up from index 0 until they get null, so index 1 ends the search.
LV2_SYMBOL_EXPORT const LV2UI_Descriptor* lv2ui_descriptor(uint32_t index) {
  return index == 0 ? &kDescriptor : nullptr;
}
