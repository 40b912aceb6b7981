#pragma once
// The LV2 plugin: the plugin engine (plugkit/PluginEngine.h: two slots of
// module instances, the redesign off the audio thread, the warm-up and the
// crossfade) behind LV2's ports, worker, freewheel port, inline display and
// the atom ports an open UI uses.
//
// Real time: run() reads the ports and hands them to the engine, which
// hands a changed specification to the worker (or, in a host without one,
// to the design thread through a lock-free mailbox), filters and mixes. It
// never designs, allocates, locks, logs or touches a file; freewheeling, it
// may wait for the design thread.
#include <lv2/core/lv2.h>
#include <lv2/worker/worker.h>

#include <cairo.h>

#include <array>
#include <cstdint>
#include <memory>

#include "lv2/AudioTap.h"
#include "lv2/InlineDisplay.h"
#include "plugkit/PluginEngine.h"

class VirelancePlugin final : public PluginFormat {
 public:
  // Null when the module cannot be loaded from the bundle or gives no effect.
  // `channels` is 1 (mono) or 2 (stereo).
  static std::unique_ptr<VirelancePlugin> Create(uint32_t channels, double rate, const char* bundlePath,
                                                 const LV2_Feature* const* features);
  VirelancePlugin(const VirelancePlugin&) = delete;
  VirelancePlugin& operator=(const VirelancePlugin&) = delete;

  void ConnectPort(uint32_t port, void* data);
  void Activate();
  void Run(uint32_t frames);
  void Deactivate() {}

  LV2_Worker_Status Work(LV2_Worker_Respond_Function respond, LV2_Worker_Respond_Handle handle, uint32_t size,
                         const void* data);
  LV2_Worker_Status WorkResponse(uint32_t size, const void* data);

  // The inline display: the realised response of the filter in service,
  // `width` wide and at most `maxHeight` high. [the host's display thread]
  LV2_Inline_Display_Image_Surface* RenderInlineDisplay(uint32_t width, uint32_t maxHeight);

 private:
  explicit VirelancePlugin(uint32_t channels) : channels_(channels) {}

  // PluginFormat. [audio thread]
  bool ScheduleDesign(const DesignJob& job) override;
  bool HasWorker() const override { return schedule_ != nullptr; }
  void InServiceChanged() override;

  ControlValues ReadControls() const;
  bool Freewheeling() const { return freewheelPort_ != nullptr && *freewheelPort_ > 0.5f; }
  void WriteOutputPorts();

  const uint32_t channels_;

  // Ports.
  AudioBuffers audio_;
  std::array<const float*, ControlValues::kCount> controlPorts_{};
  const float* enabledPort_ = nullptr;
  const float* freewheelPort_ = nullptr;
  float* orderPort_ = nullptr;
  float* statusPort_ = nullptr;

  // The host's worker, or null.
  const LV2_Worker_Schedule* schedule_ = nullptr;

  // The audio an open UI sees.
  AudioTap tap_;

  // The inline display: the host's queue_draw; the last picture and what it
  // shows.
  const LV2_Inline_Display* inlineDisplay_ = nullptr;
  std::unique_ptr<cairo_surface_t, void (*)(cairo_surface_t*)> thumbnail_{nullptr, cairo_surface_destroy};
  ControlValues thumbnailShows_;
  LV2_Inline_Display_Image_Surface thumbnailImage_{};

  // Last: destroyed first, while what its calls into this plugin use is still
  // there.
  std::unique_ptr<PluginEngine> engine_;
};
