#pragma once
// An effect instance stand-in for the editor windows: it records what the
// dialog asks of the host and of the design, and lets a test set the
// processing state.
#include <cstdint>
#include <string>
#include <vector>

#include "design/FilterSpec.h"
#include "ui/EditorOwner.h"

struct HostCall {
  int32_t code;
  int32_t size;
  bool operator==(const HostCall&) const = default;
};

struct DesignCall {
  int32_t responseType;
  int32_t family;
  FilterSpec spec;         // the specification when the design ran
  size_t hostCallsBefore;  // how many host calls came before it
};

class FakeOwner final : public EditorOwner {
 public:
  FilterSpec& Spec() override { return spec; }
  bool IsRunning() const override { return running; }
  int32_t ProcessingMode() const override { return processingMode; }
  void SetProcessingMode(int32_t mode) override { processingMode = mode; }
  bool& Gang12() override { return gang12; }
  bool& Gang34() override { return gang34; }
  std::string& CoeffPath() override { return coeffPath; }
  int32_t CallHost(int32_t code, int32_t size, void*) override {
    hostCalls.push_back({code, size});
    return 0;
  }
  int32_t HostSampleRate() override {
    hostCalls.push_back({11, 1});
    return hostRate;
  }
  void DesignFilter(int32_t responseType, int32_t family) override {
    designs.push_back({responseType, family, spec, hostCalls.size()});
  }
  void ExportCoefficients() override { ++exports; }

  // Forget what happened so far (after the dialog's creation).
  void ClearRecords() {
    hostCalls.clear();
    designs.clear();
    exports = 0;
  }

  FilterSpec spec{};
  bool running = false;
  int32_t processingMode = kProcessingFilter;
  bool gang12 = false;
  bool gang34 = false;
  std::string coeffPath;
  int32_t hostRate = 48000;

  std::vector<HostCall> hostCalls;
  std::vector<DesignCall> designs;
  int exports = 0;
};
