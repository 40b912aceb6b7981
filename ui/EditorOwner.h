#pragma once
#include <cstdint>
#include <string>

#include "design/FilterSpec.h"

// What the editor windows need from the effect instance that owns them.
class EditorOwner {
 public:
  virtual ~EditorOwner() = default;
  virtual FilterSpec& Spec() = 0;
  virtual bool IsRunning() const = 0;          // `running`
  virtual int32_t ProcessingMode() const = 0;  // 100 filter, 26 bypass
  virtual void SetProcessingMode(int32_t mode) = 0;
  virtual bool& Gang12() = 0;
  virtual bool& Gang34() = 0;
  virtual std::string& CoeffPath() = 0;
  virtual int32_t CallHost(int32_t code, int32_t size, void* data) = 0;  // HostCallback(effect, ...)
  virtual int32_t HostSampleRate() = 0;  // HostCode::Query of QuerySize::SampleRate, pointing at a 1
  virtual void DesignFilter(int32_t responseType, int32_t family) = 0;
  virtual void ExportCoefficients() = 0;
};
constexpr int32_t kProcessingFilter = 100, kProcessingBypass = 26;
