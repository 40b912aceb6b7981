/*
 * Adapts the plugin engine to LV2: port pointers are stored as the host connects them, read at the
 * start of each run and handed to the engine, whose order and status go back out afterwards.
 * Design jobs leave through ScheduleDesign, are computed in Work on the host's worker and return
 * through WorkResponse to the engine. The inline display takes a separate path: it reads the
 * values in service from the engine, designs the filter again for itself and caches the picture.
 */
#include "lv2/VirelancePlugin.h"

#include <lv2/buf-size/buf-size.h>
#include <lv2/options/options.h>
#include <lv2/urid/urid.h>

#include <algorithm>
#include <cstring>

#include "lv2/DesignRequest.h"
#include "lv2/Features.h"
#include "lv2/PortTable.h"
#include "lv2/ResponseThumbnail.h"
#include "plugkit/FlushDenormals.h"

namespace {

// The host's maximum block length (else its nominal one) from the options
// given at instantiation, when it gives one as an integer.
int32_t HostBlockLength(const LV2_Feature* const* features) {
  const auto* map = static_cast<const LV2_URID_Map*>(FindFeature(features, LV2_URID__map));
  const auto* options = static_cast<const LV2_Options_Option*>(FindFeature(features, LV2_OPTIONS__options));
  if (map == nullptr || options == nullptr) return kDefaultInternalBlock;
  const LV2_URID maxKey = map->map(map->handle, LV2_BUF_SIZE__maxBlockLength);
  const LV2_URID nominalKey = map->map(map->handle, LV2_BUF_SIZE__nominalBlockLength);
  const LV2_URID intType = map->map(map->handle, "http://lv2plug.in/ns/ext/atom#Int");
  int32_t maxLength = 0, nominalLength = 0;
  // The option array has no count; it ends at the entry whose key and value are both zero.
  for (const LV2_Options_Option* o = options; o->key != 0 || o->value != nullptr; ++o) {
    if (o->type != intType || o->size != sizeof(int32_t) || o->value == nullptr) continue;
    int32_t value;
    std::memcpy(&value, o->value, sizeof value);
    if (o->key == maxKey) maxLength = value;
    if (o->key == nominalKey) nominalLength = value;
  }
  // The maximum wins over the nominal length whatever their order in the array. With no maximum
  // and a nominal 512 the result is 512, capped at kMaxInternalBlock; zero or negative values
  // count as not given.
  const int32_t length = maxLength > 0 ? maxLength : nominalLength;
  return length > 0 ? std::min(length, kMaxInternalBlock) : kDefaultInternalBlock;
}

}  // namespace

std::unique_ptr<VirelancePlugin> VirelancePlugin::Create(uint32_t channels, double rate,
                                                         const char* bundlePath,
                                                         const LV2_Feature* const* features) {
  std::unique_ptr<VirelancePlugin> plugin(new VirelancePlugin(channels));
  // The engine receives the plugin as its PluginFormat while the plugin is still being set up:
  // schedule_ is null until after this call, so HasWorker() is false during it.
  plugin->engine_ =
      PluginEngine::Create(channels, rate, HostBlockLength(features), bundlePath ? bundlePath : "", *plugin);
  if (!plugin->engine_) return nullptr;
  plugin->schedule_ = static_cast<const LV2_Worker_Schedule*>(FindFeature(features, LV2_WORKER__schedule));
  plugin->inlineDisplay_ =
      static_cast<const LV2_Inline_Display*>(FindFeature(features, VL_INLINE_DISPLAY__queue_draw));
  plugin->tap_.Map(static_cast<const LV2_URID_Map*>(FindFeature(features, LV2_URID__map)));
  return plugin;
}

// The order of the tests matters because indices overlap between the plugins: port 14 is the UI's
// control port in mono but the right output in stereo. The layout-dependent ports are therefore
// matched before the switch. Pointers are just stored here, and a null one disconnects the port.
void VirelancePlugin::ConnectPort(uint32_t port, void* data) {
  // The UI's atom ports come last (14 and 15 in the mono plugin).
  if (port == TapControlPort(channels_)) return tap_.ConnectControl(data);
  if (port == TapNotifyPort(channels_)) return tap_.ConnectNotify(data);
  auto* value = static_cast<float*>(data);
  // (In the mono plugin the freewheel port has the stereo one's right input
  // index.)
  if (port == Port::Freewheel(channels_)) {
    freewheelPort_ = value;
    return;
  }
  switch (port) {
    case Port::AudioIn:
      audio_.in[0] = value;
      break;
    case Port::AudioOut:
      audio_.out[0] = value;
      break;
    case Port::AudioInRight:
      if (channels_ > 1) audio_.in[1] = value;
      break;
    case Port::AudioOutRight:
      if (channels_ > 1) audio_.out[1] = value;
      break;
    case Port::Enabled:
      enabledPort_ = value;
      break;
    case Port::Order:
      orderPort_ = value;
      break;
    case Port::Status:
      statusPort_ = value;
      break;
    default:
      // Ports 2 to 9 map to indices 0 to 7; any other index is ignored.
      if (port >= Port::Family && port <= Port::Astop) controlPorts_[port - Port::Family] = value;
      break;
  }
}

ControlValues VirelancePlugin::ReadControls() const {
  // A port the host has not connected keeps the value last asked for.
  ControlValues values = engine_->Wanted();
  for (size_t i = 0; i < controlPorts_.size(); ++i)
    if (controlPorts_[i] != nullptr) values.values[i] = *controlPorts_[i];
  return values;
}

void VirelancePlugin::Activate() {
  // The enabled port goes in as a pointer, so the engine can tell an unconnected port from a
  // value.
  engine_->Activate(ReadControls(), enabledPort_);
  WriteOutputPorts();
}

// Requests a redraw and nothing more; the drawing happens when the host calls RenderInlineDisplay.
void VirelancePlugin::InServiceChanged() {
  if (inlineDisplay_ != nullptr && inlineDisplay_->queue_draw != nullptr)
    inlineDisplay_->queue_draw(inlineDisplay_->handle);
}

LV2_Inline_Display_Image_Surface* VirelancePlugin::RenderInlineDisplay(uint32_t width, uint32_t maxHeight) {
  // Half as high as wide, within what the host allows.
  const int w = static_cast<int>(std::clamp<uint32_t>(width, 1, 4096));
  // A width of 100 gives a height of 50, or 40 when maxHeight is 40. The lower bounds keep a zero
  // width or height from asking Cairo for an empty surface.
  const int h =
      static_cast<int>(std::clamp<uint32_t>(std::min(maxHeight, std::max<uint32_t>(width / 2, 1)), 1, 4096));
  // Read once, so the values compared, designed and remembered are the same even if the engine
  // changes filters meanwhile.
  const ControlValues shown = engine_->InService().Read();
  const bool sameSize = thumbnail_ && cairo_image_surface_get_width(thumbnail_.get()) == w &&
                        cairo_image_surface_get_height(thumbnail_.get()) == h;
  if (sameSize && SameBits(shown, thumbnailShows_)) return &thumbnailImage_;
  if (!sameSize) {
    thumbnail_.reset(cairo_image_surface_create(CAIRO_FORMAT_ARGB32, w, h));
    if (cairo_surface_status(thumbnail_.get()) != CAIRO_STATUS_SUCCESS) {
      // Dropping the failed surface makes the next call see no matching size and try again.
      thumbnail_.reset();
      return nullptr;
    }
  }
  // The same engine and the same specification as the module instances in
  // service, so the curve is the response of the sections that run.
  virelance::Filter filter;
  if (const auto spec = DesignRequestOf(shown, engine_->Rate())) filter = virelance::Design(*spec);
  PaintThumbnail(thumbnail_.get(), ThumbnailColumnsDb(filter, w));
  thumbnailShows_ = shown;
  // The image borrows the pixels of thumbnail_, so it holds until that surface is replaced. The
  // stride comes from Cairo, which decides the row length.
  thumbnailImage_ = {cairo_image_surface_get_data(thumbnail_.get()), w, h,
                     cairo_image_surface_get_stride(thumbnail_.get())};
  return &thumbnailImage_;
}

// Runs outside the audio thread, possibly while Run is active. The job arrives as raw bytes, so
// its size is checked and it is copied into a local, which assumes nothing about the buffer's
// alignment. The result goes back through respond, leaving the engine to take it in WorkResponse.
LV2_Worker_Status VirelancePlugin::Work(LV2_Worker_Respond_Function respond, LV2_Worker_Respond_Handle handle,
                                        uint32_t size, const void* data) {
  if (size != sizeof(DesignJob) || data == nullptr) return LV2_WORKER_ERR_UNKNOWN;
  DesignJob job;
  std::memcpy(&job, data, sizeof job);
  const DesignResult result = engine_->Work(job);
  return respond(handle, sizeof result, &result);
}

LV2_Worker_Status VirelancePlugin::WorkResponse(uint32_t size, const void* data) {
  if (size != sizeof(DesignResult) || data == nullptr) return LV2_WORKER_ERR_UNKNOWN;
  DesignResult result;
  std::memcpy(&result, data, sizeof result);
  // The host calls this in the audio context, so the engine takes the result between blocks, not
  // in the middle of one.
  engine_->Accept(result);
  return LV2_WORKER_SUCCESS;
}

// Needs a host worker: schedule_ is used without a null test, so HasWorker() must be true. False
// tells the engine that the host did not take the job.
bool VirelancePlugin::ScheduleDesign(const DesignJob& job) {
  return schedule_->schedule_work(schedule_->handle, sizeof job, &job) == LV2_WORKER_SUCCESS;
}

void VirelancePlugin::Run(uint32_t frames) {
  const FlushDenormals flush;
  const ControlValues controls = ReadControls();
  // The tap sees the input before the engine runs, since a host may use one buffer for input and
  // output and filtering would overwrite it.
  tap_.Begin(audio_.in.data(), channels_, frames);
  engine_->Run(audio_, frames, controls, enabledPort_, Freewheeling());
  tap_.End(audio_.out.data(), channels_, engine_->Rate(), engine_->Running());
  WriteOutputPorts();
}

// Called after the engine has activated or run, so the host reads the state that call left behind.
// Either port may be unconnected.
void VirelancePlugin::WriteOutputPorts() {
  if (orderPort_ != nullptr) *orderPort_ = static_cast<float>(engine_->Order());
  if (statusPort_ != nullptr) *statusPort_ = static_cast<float>(engine_->Status());
}
