#include "plugkit/PortSync.h"

#include <cmath>

namespace {

// The port index of a module code, through the port's own code table.
template <typename CodeOf>
std::optional<float> IndexOfCode(int32_t code, CodeOf codeOf) {
  for (int index = 0; index < 4; ++index)
    if (codeOf(static_cast<float>(index)) == code) return static_cast<float>(index);
  return std::nullopt;
}

}  // namespace

EditedPorts PortsOfRecord(const SettingsRecord& record, const EditedPorts& previous) {
  EditedPorts ports = previous;
  ports[Port::Family] = IndexOfCode(record.family, PortFamilyCode).value_or(previous[Port::Family]);
  ports[Port::ResponseType] =
      IndexOfCode(record.responseType, PortResponseTypeCode).value_or(previous[Port::ResponseType]);
  ports[Port::F1] = static_cast<float>(record.f1);
  ports[Port::F2] = static_cast<float>(record.f2);
  ports[Port::F3] = static_cast<float>(record.f3);
  ports[Port::F4] = static_cast<float>(record.f4);
  ports[Port::Apass] = static_cast<float>(record.apass);
  ports[Port::Astop] = static_cast<float>(record.astop);
  ports[Port::Enabled] = record.bypass == 1 ? 0.0f : 1.0f;
  return ports;
}

bool ApplyPortValue(SettingsRecord& record, uint32_t port, float value) {
  switch (port) {
    case Port::Family:
      if (const auto code = PortFamilyCode(value)) {
        record.family = *code;
        return true;
      }
      return false;
    case Port::ResponseType:
      if (const auto code = PortResponseTypeCode(value)) {
        record.responseType = *code;
        return true;
      }
      return false;
    case Port::F1:
      record.f1 = value;
      return true;
    case Port::F2:
      record.f2 = value;
      return true;
    case Port::F3:
      record.f3 = value;
      return true;
    case Port::F4:
      record.f4 = value;
      return true;
    case Port::Apass:
      record.apass = value;
      return true;
    case Port::Astop:
      record.astop = value;
      return true;
    case Port::Enabled:
      if (std::isnan(value)) return false;
      record.bypass = EnabledState(value, true) ? 0 : 1;
      return true;
    default:
      return false;
  }
}
