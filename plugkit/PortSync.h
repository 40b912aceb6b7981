#pragma once
// How the dialog's settings and the plugin's control input ports stand for
// each other, for a UI that keeps the two in step: the family and response
// type lists as the enumeration ports' indices, the bypass box as the
// enabled port, the numbers as they are.
#include <array>
#include <cstdint>
#include <optional>

#include "hostkit/SettingsRecord.h"
#include "plugkit/Controls.h"

// The control input ports the dialog edits, Family (2) to Enabled (10).
constexpr uint32_t kFirstEditedPort = Port::Family;
constexpr uint32_t kLastEditedPort = Port::Enabled;
constexpr bool IsEditedPort(uint32_t port) { return port >= kFirstEditedPort && port <= kLastEditedPort; }

struct EditedPorts {
  static constexpr size_t kCount = kLastEditedPort - kFirstEditedPort + 1;
  std::array<float, kCount> values{};
  float& operator[](uint32_t port) { return values[port - kFirstEditedPort]; }
  float operator[](uint32_t port) const { return values[port - kFirstEditedPort]; }
};

// The port values for a record. A family or response code that no port
// index names keeps the value of `previous` for that port.
EditedPorts PortsOfRecord(const SettingsRecord& record, const EditedPorts& previous);

// Puts one port's value into the record. False, record unchanged, when the
// value names nothing the dialog can show (an enumeration index out of
// range, a NaN enabled state).
bool ApplyPortValue(SettingsRecord& record, uint32_t port, float value);
