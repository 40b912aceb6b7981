/*
 * Translates both ways between a settings record and the values of the edited ports. PortsOfRecord
 * turns a whole record into a set of port values, while ApplyPortValue writes one port at a time
 * into a record the caller keeps. Enumerations go through the code tables and numbers are only
 * cast.
 */
#include "plugkit/PortSync.h"

#include <cmath>

#include "protocol/FilterCodes.h"

namespace {

// The port value of a module code, or the port's previous value for a code
// outside the table.
template <typename Table>
float PortValueOr(const Table& table, int32_t code, float previous) {
  // PortValueOf answers -1 for an unknown code and port values start at 0, so the sign alone tells
  // them apart: family 13 gives 1, family 99 gives `previous`.
  const int32_t value = PortValueOf(table, code);
  return value < 0 ? previous : static_cast<float>(value);
}

}  // namespace

EditedPorts PortsOfRecord(const SettingsRecord& record, const EditedPorts& previous) {
  EditedPorts ports = previous;
  ports[Port::Family] = PortValueOr(kAllFamilies, record.family, previous[Port::Family]);
  ports[Port::ResponseType] = PortValueOr(kAllTypes, record.responseType, previous[Port::ResponseType]);
  ports[Port::F1] = static_cast<float>(record.f1);
  ports[Port::F2] = static_cast<float>(record.f2);
  ports[Port::F3] = static_cast<float>(record.f3);
  ports[Port::F4] = static_cast<float>(record.f4);
  ports[Port::Apass] = static_cast<float>(record.apass);
  ports[Port::Astop] = static_cast<float>(record.astop);
  // The port is the inverse of the box, and a bypass value other than 1 reads as enabled.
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
    // Numbers are stored without a range check, NaN included, so true here means only that the
    // value was taken.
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
      // EnabledState answers a NaN with its second argument, so without this line a NaN would
      // clear the bypass.
      if (std::isnan(value)) return false;
      record.bypass = EnabledState(value, true) ? 0 : 1;
      return true;
    default:
      return false;
  }
}
