#pragma once

#include <cstdint>
#include <string>
#include <string_view>
#include <vector>

#include <nlohmann/json.hpp>

#include "state/notification_names.h"

namespace zandiro {

using MidiBytes = std::vector<uint8_t>;

// One MIDI port as the host lists it. Ports are addressed by their display
// name, so `id` and `name` hold the same text.
struct MidiPortInfo {
  std::string id;
  std::string name;
  friend bool operator==(const MidiPortInfo&, const MidiPortInfo&) = default;
};

// One complete message that arrived on an open input.
struct MidiMessage {
  std::string port;  // the id the input was opened under
  MidiBytes data;
  friend bool operator==(const MidiMessage&, const MidiMessage&) = default;
};

// JSON as the host commands and the event carry them (any nlohmann JSON type).
template <class Json>
void to_json(Json& json, const MidiPortInfo& port) {
  json = {{"id", port.id}, {"name", port.name}};
}

template <class Json>
void to_json(Json& json, const MidiMessage& message) {
  json = {{"port", message.port}, {"data", message.data}};
}

}  // namespace zandiro
