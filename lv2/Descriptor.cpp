// The plugins' entry point: the LV2 descriptors of the mono and the stereo
// plugin (the same code with one or two channels) and their worker interface.
// Nothing may throw into the host, so every function that could is guarded.
#include <lv2/core/lv2.h>
#include <lv2/worker/worker.h>

#include <cstring>
#include <iterator>

#include "lv2/PluginUris.h"
#include "lv2/VirelancePlugin.h"

namespace {

VirelancePlugin* Self(LV2_Handle handle) { return static_cast<VirelancePlugin*>(handle); }

// The channel count is a template argument, so each descriptor gets its own function with the
// plain signature LV2 expects.
template <uint32_t Channels>
LV2_Handle Instantiate(const LV2_Descriptor*, double rate, const char* bundlePath,
                       const LV2_Feature* const* features) {
  try {
    // Ownership passes to the host as the opaque handle, until Cleanup deletes it.
    return VirelancePlugin::Create(Channels, rate, bundlePath, features).release();
  } catch (...) {
    // A null handle tells the host that instantiation failed.
    return nullptr;
  }
}

void ConnectPort(LV2_Handle handle, uint32_t port, void* data) { Self(handle)->ConnectPort(port, data); }

void Activate(LV2_Handle handle) {
  try {
    Self(handle)->Activate();
  } catch (...) {
  }
}

void Run(LV2_Handle handle, uint32_t frames) { Self(handle)->Run(frames); }

void Deactivate(LV2_Handle handle) { Self(handle)->Deactivate(); }

void Cleanup(LV2_Handle handle) {
  try {
    delete Self(handle);
  } catch (...) {
  }
}

LV2_Worker_Status Work(LV2_Handle handle, LV2_Worker_Respond_Function respond,
                       LV2_Worker_Respond_Handle respondHandle, uint32_t size, const void* data) {
  try {
    return Self(handle)->Work(respond, respondHandle, size, data);
  } catch (...) {
    // An exception becomes an error status, since none may cross the C interface.
    return LV2_WORKER_ERR_UNKNOWN;
  }
}

LV2_Worker_Status WorkResponse(LV2_Handle handle, uint32_t size, const void* data) {
  return Self(handle)->WorkResponse(size, data);
}

LV2_Inline_Display_Image_Surface* RenderInlineDisplay(LV2_Handle handle, uint32_t width, uint32_t maxHeight) {
  try {
    return Self(handle)->RenderInlineDisplay(width, maxHeight);
  } catch (...) {
    // Null stands for no image when drawing throws.
    return nullptr;
  }
}

const void* ExtensionData(const char* uri) {
  // Static, because the host keeps using the returned pointer after this call. The null last
  // member is the optional end_run callback.
  static const LV2_Worker_Interface worker = {Work, WorkResponse, nullptr};
  static const LV2_Inline_Display_Interface inlineDisplay = {RenderInlineDisplay};
  if (std::strcmp(uri, LV2_WORKER__interface) == 0) return &worker;
  if (std::strcmp(uri, VL_INLINE_DISPLAY__interface) == 0) return &inlineDisplay;
  // Null tells the host that the extension is not supported.
  return nullptr;
}

// The position here is the index the host asks for: 0 is mono, 1 is stereo.
const LV2_Descriptor kDescriptors[] = {
    {VIRELANCE_LV2_URI, Instantiate<1>, ConnectPort, Activate, Run, Deactivate, Cleanup, ExtensionData},
    {VIRELANCE_LV2_STEREO_URI, Instantiate<2>, ConnectPort, Activate, Run, Deactivate, Cleanup,
     ExtensionData},
};

}  // namespace

LV2_SYMBOL_EXPORT const LV2_Descriptor* lv2_descriptor(uint32_t index) {
  // Hosts count up from 0 until they get null, which here comes at index 2.
  return index < std::size(kDescriptors) ? &kDescriptors[index] : nullptr;
}
