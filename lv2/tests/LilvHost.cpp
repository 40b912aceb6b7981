/*
 * Drives one plugin instance the way a host would, over lilv. The constructor finds the plugin,
 * sorts its ports, allocates their buffers, instantiates and activates; Run() then connects the
 * audio, calls run(), rearms the atom ports and moves worker traffic. Jobs travel through one
 * MessageRing to work() and answers come back through another to work_response(), except in Inline
 * mode, which calls straight through. The lilv world and the URID map are shared by the whole
 * process, so ids agree between hosts and presets. Free functions at the end read presets and make
 * or compare test signals.
 */
#include "LilvHost.h"

#include <lv2/buf-size/buf-size.h>
#include <lv2/options/options.h>
#include <lv2/urid/urid.h>

#include <algorithm>
#include <chrono>
#include <cmath>
#include <cstdlib>
#include <cstring>
#include <mutex>
#include <numbers>
#include <random>

namespace {

// Hands out ids in order of first request. The lock is there because several hosts and their
// worker threads share one map.
struct UridMap {
  std::mutex lock;
  std::map<std::string, LV2_URID> ids;
  static LV2_URID Map(LV2_URID_Map_Handle handle, const char* uri) {
    auto* self = static_cast<UridMap*>(handle);
    const std::lock_guard<std::mutex> guard(self->lock);
    // The candidate id is the current size plus one, so the first URI gets 1 and 0 is never given
    // out. For a URI already present, emplace changes nothing and the old id is returned.
    const auto [it, added] = self->ids.emplace(uri, static_cast<LV2_URID>(self->ids.size() + 1));
    return it->second;
  }
};

// lilv's world is not for two threads at once; tests that run two hosts
// side by side take turns at it.
std::mutex& WorldLock() {
  static std::mutex lock;
  return lock;
}

UridMap& Urids() {
  static UridMap map;
  return map;
}

}  // namespace

// head and tail run freely and are reduced only when indexing: with tail 3 and head 19 the
// difference is 16, so the ring is full. Since 16 divides 2^32, this still holds when the counters
// wrap. A message over kBytes is refused rather than cut.
bool MessageRing::Push(uint32_t size, const void* data) {
  const uint32_t h = head.load(std::memory_order_relaxed);
  if (size > kBytes || h - tail.load(std::memory_order_acquire) == kSlots) return false;
  Slot& slot = slots[h % kSlots];
  slot.size = size;
  std::memcpy(slot.data, data, size);
  // Release, after the copy: a consumer that sees the new head also sees the slot's contents.
  head.store(h + 1, std::memory_order_release);
  return true;
}

bool MessageRing::Pop(Slot& out) {
  const uint32_t t = tail.load(std::memory_order_relaxed);
  if (t == head.load(std::memory_order_acquire)) return false;
  const Slot& slot = slots[t % kSlots];
  out.size = slot.size;
  std::memcpy(out.data, slot.data, slot.size);
  // The slot is given back only once it has been copied out; earlier, the producer could overwrite
  // it during the copy.
  tail.store(t + 1, std::memory_order_release);
  return true;
}

LilvWorld* PluginHost::World() {
  // Built once, on first use, and never freed here, so the plugin pointers taken from it stay
  // valid.
  static LilvWorld* world = [] {
    // Only the build tree's bundle, never an installed copy.
    setenv("LV2_PATH", VL_LV2_BUNDLE "/..", 1);
    LilvWorld* w = lilv_world_new();
    lilv_world_load_all(w);
    return w;
  }();
  return world;
}

// Takes no lock: the constructor calls it with WorldLock() already held, and locking that mutex
// again would deadlock. Returns null when the URI is not in the world.
const LilvPlugin* PluginHost::Plugin(const char* uri) {
  LilvWorld* world = World();
  LilvNode* node = lilv_new_uri(world, uri);
  const LilvPlugin* plugin = lilv_plugins_get_by_uri(lilv_world_get_all_plugins(world), node);
  lilv_node_free(node);
  return plugin;
}

PluginHost::PluginHost(const PluginHostOptions& options) : options_(options) {
  const std::lock_guard<std::mutex> guard(WorldLock());
  plugin_ = Plugin(options.uri);
  const LilvPlugin* plugin = plugin_;
  if (plugin == nullptr) return;
  const uint32_t ports = lilv_plugin_get_num_ports(plugin);
  for (uint32_t p = 0; p < ports; ++p)
    portIndices_[lilv_node_as_string(
        lilv_port_get_symbol(plugin, lilv_plugin_get_port_by_index(plugin, p)))] = p;
  LilvNode* audioClass = lilv_new_uri(World(), LILV_URI_AUDIO_PORT);
  LilvNode* inputClass = lilv_new_uri(World(), LILV_URI_INPUT_PORT);
  for (uint32_t p = 0; p < ports; ++p) {
    const LilvPort* port = lilv_plugin_get_port_by_index(plugin, p);
    if (lilv_port_is_a(plugin, port, audioClass))
      (lilv_port_is_a(plugin, port, inputClass) ? audioIns_ : audioOuts_).push_back(p);
  }
  LilvNode* atomClass = lilv_new_uri(World(), LV2_ATOM__AtomPort);
  for (uint32_t p = 0; p < ports; ++p) {
    const LilvPort* port = lilv_plugin_get_port_by_index(plugin, p);
    if (!lilv_port_is_a(plugin, port, atomClass)) continue;
    // The notify port gets the size the plugin asks for, the control port a little.
    if (lilv_port_is_a(plugin, port, inputClass)) {
      controlPort_ = p;
      control_.assign(512 / sizeof(uint64_t), 0);
    } else {
      notifyPort_ = p;
      notify_.assign(kTapNotifyBytes / sizeof(uint64_t), 0);
    }
  }
  lilv_node_free(atomClass);
  lilv_node_free(audioClass);
  lilv_node_free(inputClass);
  // Sized once, before any port is connected: the plugin keeps pointers into this vector, so it
  // must not be resized later.
  controls_.assign(ports, 0.0f);
  // lilv writes the defaults, with NaN for a port that declares none; the loop below turns those
  // into 0.
  lilv_plugin_get_port_ranges_float(plugin, nullptr, nullptr, controls_.data());
  for (float& v : controls_)
    if (std::isnan(v)) v = 0.0f;

  // The map and the schedule stay with the host: the plugin keeps them.
  map_ = *TestUridMap();
  schedule_ = {this, &PluginHost::Schedule};
  LV2_URID_Map& map = map_;
  int32_t maxBlock = options.maxBlockLength;  // options are read during instantiation only
  const LV2_Options_Option optionList[] = {
      {LV2_OPTIONS_INSTANCE, 0, map.map(map.handle, LV2_BUF_SIZE__maxBlockLength), sizeof(int32_t),
       map.map(map.handle, "http://lv2plug.in/ns/ext/atom#Int"), &maxBlock},
      {LV2_OPTIONS_INSTANCE, 0, 0, 0, 0, nullptr}};
  const LV2_Feature mapFeature{LV2_URID__map, &map};
  const LV2_Feature optionsFeature{LV2_OPTIONS__options, const_cast<LV2_Options_Option*>(optionList)};
  const LV2_Feature scheduleFeature{LV2_WORKER__schedule, &schedule_};
  std::vector<const LV2_Feature*> features{&mapFeature};
  if (options.maxBlockLength > 0) features.push_back(&optionsFeature);
  if (options.worker != WorkerMode::None) features.push_back(&scheduleFeature);
  features.push_back(nullptr);

  instance_ = lilv_plugin_instantiate(plugin, options.rate, features.data());
  if (instance_ == nullptr) return;
  // Null when the plugin offers no worker interface; Run() then skips jobs and answers.
  worker_ = static_cast<const LV2_Worker_Interface*>(
      lilv_instance_get_extension_data(instance_, LV2_WORKER__interface));
  for (uint32_t p = 0; p < ports; ++p) {
    // Audio ports are left out here because Run() connects them to the caller's buffers on each
    // cycle.
    const bool audio = std::count(audioIns_.begin(), audioIns_.end(), p) +
                           std::count(audioOuts_.begin(), audioOuts_.end(), p) >
                       0;
    if (audio) continue;
    if (p == controlPort_) {
      lilv_instance_connect_port(instance_, p, control_.data());
    } else if (p == notifyPort_) {
      lilv_instance_connect_port(instance_, p, notify_.data());
    } else {
      lilv_instance_connect_port(instance_, p, &controls_[p]);
    }
  }
  ResetAtomPorts();
  if (options.worker == WorkerMode::Threaded) {
    // Started only after instance_ and worker_ are set, since ServeJobs() uses both. It polls, so
    // schedule_work() never has to wake it.
    workerThread_ = std::thread([this] {
      while (!quit_.load()) {
        ServeJobs();
        std::this_thread::sleep_for(std::chrono::microseconds(200));
      }
    });
  }
  Activate();
}

PluginHost::~PluginHost() {
  // The thread must be joined before the instance goes, as it may be inside work(). After a failed
  // construction there is neither thread nor instance, and both steps are skipped.
  quit_.store(true);
  if (workerThread_.joinable()) workerThread_.join();
  if (instance_ != nullptr) {
    Deactivate();
    const std::lock_guard<std::mutex> guard(WorldLock());
    lilv_instance_free(instance_);
  }
}

uint32_t PluginHost::PortIndex(const std::string& symbol) const {
  const auto found = portIndices_.find(symbol);
  // An unknown symbol ends the test program instead of touching some other port.
  if (found == portIndices_.end()) std::abort();
  return found->second;
}

void PluginHost::Set(const std::string& symbol, float value) { controls_[PortIndex(symbol)] = value; }
float PluginHost::Get(const std::string& symbol) const { return controls_[PortIndex(symbol)]; }

LV2_Worker_Status PluginHost::Schedule(LV2_Worker_Schedule_Handle handle, uint32_t size, const void* data) {
  auto* self = static_cast<PluginHost*>(handle);
  if (self->options_.worker == WorkerMode::Inline) {
    // Both counters move here too, so DrainWorker() finds them equal. The answer reaches
    // work_response() before schedule_work() returns.
    self->jobsScheduled_.fetch_add(1);
    const LV2_Worker_Status status = self->worker_->work(lilv_instance_get_handle(self->instance_),
                                                         &PluginHost::RespondInline, self, size, data);
    self->jobsAnswered_.fetch_add(1);
    return status;
  }
  // The ring copies the data, so the plugin may reuse its buffer at once. Only an accepted job is
  // counted; a refused one would leave DrainWorker() waiting forever.
  if (!self->jobs_.Push(size, data)) return LV2_WORKER_ERR_NO_SPACE;
  self->jobsScheduled_.fetch_add(1);
  return LV2_WORKER_SUCCESS;
}

LV2_Worker_Status PluginHost::RespondInline(LV2_Worker_Respond_Handle handle, uint32_t size,
                                            const void* data) {
  auto* self = static_cast<PluginHost*>(handle);
  return self->worker_->work_response(lilv_instance_get_handle(self->instance_), size, data);
}

LV2_Worker_Status PluginHost::Respond(LV2_Worker_Respond_Handle handle, uint32_t size, const void* data) {
  auto* self = static_cast<PluginHost*>(handle);
  return self->responses_.Push(size, data) ? LV2_WORKER_SUCCESS : LV2_WORKER_ERR_NO_SPACE;
}

void PluginHost::ServeJobs() {
  MessageRing::Slot job;
  while (jobs_.Pop(job)) {
    worker_->work(lilv_instance_get_handle(instance_), &PluginHost::Respond, this, job.size, job.data);
    // Counted after work() returns, when its answers are already in the ring, so DrainWorker() can
    // deliver them as soon as the counters match.
    jobsAnswered_.fetch_add(1);
  }
}

void PluginHost::DeliverResponses() {
  MessageRing::Slot response;
  while (responses_.Pop(response))
    worker_->work_response(lilv_instance_get_handle(instance_), response.size, response.data);
}

void PluginHost::Run(std::span<const float* const> ins, std::span<float* const> outs, uint32_t frames) {
  // One buffer per audio port is required; a mismatch aborts.
  if (ins.size() != audioIns_.size() || outs.size() != audioOuts_.size()) std::abort();
  for (size_t c = 0; c < ins.size(); ++c)
    lilv_instance_connect_port(instance_, audioIns_[c], const_cast<float*>(ins[c]));
  for (size_t c = 0; c < outs.size(); ++c) lilv_instance_connect_port(instance_, audioOuts_[c], outs[c]);
  // Only run() lies between Begin and End, so connecting ports and copying the notify buffer are
  // not counted.
  AllocationCounter::Begin();
  lilv_instance_run(instance_, frames);
  const RealTimeCounts counts = AllocationCounter::End();
  // Saves what the plugin just wrote and removes any TellUi() event, so that event is seen by one
  // run() only.
  ResetAtomPorts();
  totals.allocations += counts.allocations;
  totals.locks += counts.locks;
  if (worker_ == nullptr) return;
  // In Threaded mode the host's thread does this instead: the job ring allows a single consumer.
  if (options_.worker == WorkerMode::Synchronous) ServeJobs();
  DeliverResponses();
}

void PluginHost::ResetAtomPorts() {
  LV2_URID_Map& map = map_;
  if (!control_.empty()) {
    auto* sequence = reinterpret_cast<LV2_Atom_Sequence*>(control_.data());
    // A size of just the sequence body means a sequence with no events.
    sequence->atom = {sizeof(LV2_Atom_Sequence_Body), map.map(map.handle, LV2_ATOM__Sequence)};
    sequence->body = {0, 0};
  }
  if (!notify_.empty()) {
    // Before the next run(): the buffer's capacity, as hosts give it.
    auto* sequence = reinterpret_cast<LV2_Atom_Sequence*>(notify_.data());
    // Copied before the header below is overwritten, for Notify() to read.
    lastNotify_.assign(notify_.begin(), notify_.end());
    // The size leaves out the atom's own 8-byte header: a 4096-byte buffer would announce 4088.
    sequence->atom = {static_cast<uint32_t>(notify_.size() * sizeof(uint64_t) - sizeof(LV2_Atom)),
                      map.map(map.handle, LV2_ATOM__Chunk)};
  }
}

// Writes the first event of the control sequence in place, so a second call before the next run()
// replaces the first. The size comes to 8 + 16 + 8 = 32 bytes.
void PluginHost::TellUi(bool open) {
  if (control_.empty()) return;
  LV2_URID_Map& map = map_;
  auto* sequence = reinterpret_cast<LV2_Atom_Sequence*>(control_.data());
  auto* event = reinterpret_cast<LV2_Atom_Event*>(sequence + 1);
  event->time.frames = 0;
  auto* object = reinterpret_cast<LV2_Atom_Object*>(&event->body);
  object->atom = {sizeof(LV2_Atom_Object_Body), map.map(map.handle, LV2_ATOM__Object)};
  object->body = {0, map.map(map.handle, open ? kTapOn : kTapOff)};
  sequence->atom.size =
      sizeof(LV2_Atom_Sequence_Body) + sizeof(LV2_Atom_Event) + sizeof(LV2_Atom_Object_Body);
}

// The reference points at the host's copy, whose contents change with the next Run().
const LV2_Atom_Sequence& PluginHost::Notify() const {
  static const LV2_Atom_Sequence empty{{sizeof(LV2_Atom_Sequence_Body), 0}, {0, 0}};
  return lastNotify_.empty() || notifyPort_ == UINT32_MAX
             ? empty
             : *reinterpret_cast<const LV2_Atom_Sequence*>(lastNotify_.data());
}

void PluginHost::DrainWorker() {
  while (jobsAnswered_.load() != jobsScheduled_.load())
    std::this_thread::sleep_for(std::chrono::microseconds(100));
  DeliverResponses();
}

// The last block is shortened to fit: 400 samples in blocks {64, 256} run as 64, 256, 64, 16.
// blocks needs at least one non-zero length, and the plugin one audio input and one output.
std::vector<float> PluginHost::Process(const std::vector<float>& in, const std::vector<uint32_t>& blocks) {
  std::vector<float> out(in.size());
  size_t position = 0;
  for (size_t b = 0; position < in.size(); ++b) {
    const auto n = static_cast<uint32_t>(std::min<size_t>(blocks[b % blocks.size()], in.size() - position));
    Run(in.data() + position, out.data() + position, n);
    position += n;
  }
  return out;
}

LV2_URID_Map* TestUridMap() {
  static LV2_URID_Map map{&Urids(), &UridMap::Map};
  return &map;
}

PresetValues PortValues(const LilvState* state) {
  PresetValues result;
  lilv_state_emit_port_values(
      state,
      [](const char* symbol, void* data, const void* value, uint32_t size, uint32_t type) {
        auto* out = static_cast<PresetValues*>(data);
        const auto& ids = Urids().ids;
        std::string typeName = "?";
        // The map goes from URI to id, so the name is found by searching; "?" stays for an unknown
        // id.
        for (const auto& [uri, id] : ids)
          if (id == type) typeName = uri;
        out->types.push_back(typeName);
        // Only four-byte values are stored, while the type is recorded for each port, so types can
        // be longer than values.
        if (size == sizeof(float)) std::memcpy(&out->values[symbol], value, sizeof(float));
      },
      &result);
  return result;
}

LilvState* LoadWorldPreset(const std::string& uri) {
  LilvWorld* world = PluginHost::World();
  LilvNode* node = lilv_new_uri(world, uri.c_str());
  // Loads the preset's own data into the world first, which the state is then built from. The
  // caller owns the returned state.
  lilv_world_load_resource(world, node);
  LilvState* state = lilv_state_new_from_world(world, TestUridMap(), node);
  lilv_node_free(node);
  return state;
}

bool SameBits(const std::vector<float>& a, const std::vector<float>& b) {
  // Compares bytes, so 0.0 and -0.0 differ while identical NaNs match. The size check keeps memcmp
  // within both vectors.
  return a.size() == b.size() && std::memcmp(a.data(), b.data(), a.size() * sizeof(float)) == 0;
}

std::vector<float> Noise(size_t frames, float amplitude, uint32_t seed) {
  // A fixed seed makes the same signal on every call.
  std::mt19937 rng(seed);
  std::uniform_real_distribution<float> value(-amplitude, amplitude);
  std::vector<float> x(frames);
  for (float& v : x) v = value(rng);
  return x;
}

std::vector<float> Sine(size_t frames, double frequency, double rate, float amplitude) {
  std::vector<float> x(frames);
  // The phase comes from the index, so no error builds up: 1000 Hz at 48000 peaks at i = 12, a
  // quarter of its 48-sample period.
  for (size_t i = 0; i < frames; ++i)
    x[i] = static_cast<float>(amplitude *
                              std::sin(2.0 * std::numbers::pi * frequency * static_cast<double>(i) / rate));
  return x;
}
