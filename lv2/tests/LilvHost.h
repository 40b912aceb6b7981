#pragma once
// A small LV2 host on lilv for the plugin's tests: instantiates the plugin
// from the build tree's bundle with the features a real-time host gives
// (URID map, options with the maximum block length, the worker), runs it
// block by block and counts what run() itself allocates and locks.
#include <lilv/lilv.h>
#include <lv2/atom/atom.h>
#include <lv2/urid/urid.h>
#include <lv2/worker/worker.h>

#include <atomic>
#include <cstdint>
#include <map>
#include <span>
#include <string>
#include <thread>
#include <vector>

#include "AllocationCounter.h"
#include "lv2/PluginUris.h"
#include "lv2/TapProtocol.h"

enum class WorkerMode {
  None,         // no worker feature (the plugin falls back to its own mailbox)
  Synchronous,  // work() right after run(), on the same thread, as an offline host does
  Threaded,     // work() on a thread of the host's, answers delivered after a later run()
  Inline,       // work() inside schedule_work(), its answer inside respond(), as a host exporting does
};

struct PluginHostOptions {
  double rate = 48000.0;
  int32_t maxBlockLength = 16384;  // 0: no options feature at all
  WorkerMode worker = WorkerMode::Synchronous;
  const char* uri = VIRELANCE_LV2_URI;  // the mono or the stereo plugin
};

// Fixed slots, one producer and one consumer, no allocation and no lock.
struct MessageRing {
  static constexpr uint32_t kSlots = 16;
  static constexpr uint32_t kBytes = 256;
  struct Slot {
    uint32_t size = 0;
    alignas(8) uint8_t data[kBytes];
  };
  bool Push(uint32_t size, const void* data);
  bool Pop(Slot& out);
  Slot slots[kSlots];
  std::atomic<uint32_t> head{0}, tail{0};
};

class PluginHost {
 public:
  explicit PluginHost(const PluginHostOptions& options = {});
  ~PluginHost();
  PluginHost(const PluginHost&) = delete;
  PluginHost& operator=(const PluginHost&) = delete;

  bool Ok() const { return instance_ != nullptr; }
  LilvInstance* Instance() const { return instance_; }
  void Set(const std::string& symbol, float value);
  float Get(const std::string& symbol) const;

  // One run() of `frames` samples, one buffer per audio input and output in
  // port order; then the worker's answers are delivered as a host does
  // between cycles.
  void Run(std::span<const float* const> ins, std::span<float* const> outs, uint32_t frames);
  void Run(const float* in, float* out, uint32_t frames) { Run({&in, 1}, {&out, 1}, frames); }
  // A whole signal in blocks of the given lengths, cycled.
  std::vector<float> Process(const std::vector<float>& in, const std::vector<uint32_t>& blocks);
  void Activate() { lilv_instance_activate(instance_); }
  void Deactivate() { lilv_instance_deactivate(instance_); }
  // Threaded worker: waits until every scheduled job has been answered.
  void DrainWorker();

  // The UI's side of the atom ports: the next run() tells the plugin that a
  // UI opened (or closed); after each run() the notify port's sequence as
  // the plugin left it (empty before the first run()).
  void TellUi(bool open);
  const LV2_Atom_Sequence& Notify() const;

  RealTimeCounts totals;  // what every run() so far allocated and locked
  uint32_t JobsScheduled() const { return jobsScheduled_.load(); }

  static LilvWorld* World();
  static const LilvPlugin* Plugin(const char* uri = VIRELANCE_LV2_URI);

 private:
  static LV2_Worker_Status Schedule(LV2_Worker_Schedule_Handle handle, uint32_t size, const void* data);
  static LV2_Worker_Status Respond(LV2_Worker_Respond_Handle handle, uint32_t size, const void* data);
  static LV2_Worker_Status RespondInline(LV2_Worker_Respond_Handle handle, uint32_t size, const void* data);
  void ServeJobs();
  void DeliverResponses();
  uint32_t PortIndex(const std::string& symbol) const;

  PluginHostOptions options_;
  LV2_URID_Map map_{};
  LV2_Worker_Schedule schedule_{};
  LilvInstance* instance_ = nullptr;
  const LilvPlugin* plugin_ = nullptr;
  const LV2_Worker_Interface* worker_ = nullptr;
  std::vector<float> controls_;
  std::map<std::string, uint32_t> portIndices_;
  // The atom ports' buffers, 8-byte aligned (empty when the plugin has none).
  std::vector<uint64_t> control_, notify_, lastNotify_;
  uint32_t controlPort_ = UINT32_MAX, notifyPort_ = UINT32_MAX;
  void ResetAtomPorts();
  std::vector<uint32_t> audioIns_, audioOuts_;  // port indices in order
  MessageRing jobs_, responses_;
  std::atomic<uint32_t> jobsScheduled_{0}, jobsAnswered_{0};
  std::atomic<bool> quit_{false};
  std::thread workerThread_;
};

// A preset as a host applies it: the value of each port it sets, by symbol,
// and the atom type each value came as.
struct PresetValues {
  std::map<std::string, float> values;
  std::vector<std::string> types;
};
// The URID map the tests' hosts share.
LV2_URID_Map* TestUridMap();
PresetValues PortValues(const LilvState* state);
// A preset of the world (the bundle's factory presets), its data loaded.
LilvState* LoadWorldPreset(const std::string& uri);

// Bit-for-bit equality of two signals.
bool SameBits(const std::vector<float>& a, const std::vector<float>& b);
// Noise of the given length, uniform in [-amplitude, amplitude].
std::vector<float> Noise(size_t frames, float amplitude, uint32_t seed);
std::vector<float> Sine(size_t frames, double frequency, double rate, float amplitude);
