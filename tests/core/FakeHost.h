#pragma once
// A host for tests: answers the rate and block-length queries, keeps the
// settings stream, and records every code the effect sends.
#include <cstdint>
#include <cstring>
#include <memory>
#include <utility>
#include <vector>

#include "core/EntryPoints.h"
#include "core/HostInterface.h"
#include "core/PlugIn.h"

class FakeHost {
public:
  int32_t rate = 48000;
  int32_t block = 1024;
  std::vector<std::pair<int32_t, int32_t>> calls;  // (code, size)
  std::vector<uint8_t> stream;
  size_t readPosition = 0;

  FakeHost() { Current() = this; }
  ~FakeHost() {
    if (Current() == this) Current() = nullptr;
  }

  // The host of the effects created on this thread.
  static FakeHost*& Current() {
    thread_local FakeHost* current = nullptr;
    return current;
  }

  static int32_t Callback(ZelEffect*, int32_t code, int32_t size, void* data) {
    FakeHost* host = Current();
    return host ? host->Serve(code, size, data) : 0;
  }

  int32_t Serve(int32_t code, int32_t size, void* data) {
    calls.emplace_back(code, size);
    switch (code) {
      case HostCode::Query:
        return size == 1 ? rate : block;
      case HostCode::SaveRecord:
        stream.clear();
        if (data) static_cast<int32_t*>(data)[kHostRecordStoredWord] = 77;
        return 0;
      case HostCode::LoadRecord:
        readPosition = 0;
        return 0;
      case HostCode::WriteItem: {
        const auto* bytes = static_cast<const uint8_t*>(data);
        stream.insert(stream.end(), bytes, bytes + size);
        return 0;
      }
      case HostCode::ReadItem:
        if (readPosition + static_cast<size_t>(size) <= stream.size()) {
          std::memcpy(data, stream.data() + readPosition, static_cast<size_t>(size));
          readPosition += static_cast<size_t>(size);
        } else {
          readPosition = stream.size();
        }
        return 0;
      default:
        return 0;
    }
  }

  int Count(int32_t code, int32_t size) const {
    int n = 0;
    for (const auto& c : calls) n += (c.first == code && c.second == size) ? 1 : 0;
    return n;
  }

  struct Destroyer {
    void operator()(PlugIn* p) const {
      if (p) p->operations->destroy(p->AsEffect(), 1);
    }
  };
  using Effect = std::unique_ptr<PlugIn, Destroyer>;

  // A new effect instance through the exported entry point.
  Effect Load() { return Effect(PlugIn::FromEffect(LoadEffect(&Callback, 5, 6))); }
};
