#pragma once
// A host for tests on the host kit's service: answers the rate and
// block-length queries, keeps the settings stream, tracks the design
// brackets, and records every code the effect sends.
#include <cstdint>
#include <memory>
#include <utility>
#include <vector>

#include "core/EntryPoints.h"
#include "protocol/HostInterface.h"
#include "core/PlugIn.h"
#include "hostkit/HostService.h"

class FakeHost {
  static constexpr int32_t kRecordWord = 77;  // the fifth word of the record filled on code 9
  static constexpr int32_t kHostValue1 = 5;
  static constexpr int32_t kHostValue2 = 6;
  // First, so the public references below are bound to a constructed service.
  HostService service_{HostAnswers{48000, 1024, kRecordWord}};

 public:
  FakeHost() {
    service_.SetObserver([this](int32_t code, int32_t size) { calls.emplace_back(code, size); });
  }
  FakeHost(const FakeHost&) = delete;
  FakeHost& operator=(const FakeHost&) = delete;

  // What the queries answer, changeable at any time: host.rate = 44100.
  class Answer {
   public:
    Answer(HostService& service, void (HostService::*set)(int32_t), int32_t (HostService::*get)() const)
        : service_(service), set_(set), get_(get) {}
    Answer& operator=(int32_t value) {
      (service_.*set_)(value);
      return *this;
    }
    operator int32_t() const { return (service_.*get_)(); }

   private:
    HostService& service_;
    void (HostService::*set_)(int32_t);
    int32_t (HostService::*get_)() const;
  };
  Answer rate{service_, &HostService::SetSampleRate, &HostService::SampleRate};
  Answer block{service_, &HostService::SetBlockLength, &HostService::BlockLength};
  std::vector<std::pair<int32_t, int32_t>> calls;  // (code, size)
  std::vector<uint8_t>& stream = service_.Stream();

  int Count(int32_t code, int32_t size) const {
    int n = 0;
    for (const auto& c : calls) n += (c.first == code && c.second == size) ? 1 : 0;
    return n;
  }
  const DesignBrackets& Brackets() const { return service_.Brackets(); }

  struct Destroyer {
    HostService* service;
    void operator()(PlugIn* p) const {
      if (p) service->DestroyEffect(p->AsEffect());
    }
  };
  using Effect = std::unique_ptr<PlugIn, Destroyer>;

  // A new effect instance through the exported entry point.
  Effect Load() {
    return Effect(PlugIn::FromEffect(service_.CreateEffect(&LoadEffect, kHostValue1, kHostValue2)),
                  Destroyer{&service_});
  }
};
