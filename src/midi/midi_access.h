#pragma once

#include <cstdint>
#include <functional>
#include <memory>
#include <optional>
#include <span>
#include <string>
#include <string_view>
#include <utility>
#include <vector>

#include "midi/midi_wire.h"

namespace zandiro {

// The MIDI ports as the workbench uses them: an access object with maps of
// input and output ports. The desktop host's adaptor is one implementation.

class MidiOutputPort {
 public:
  explicit MidiOutputPort(MidiPortInfo info) : info(std::move(info)) {}
  virtual ~MidiOutputPort() = default;

  const std::string& id() const { return info.id; }
  const std::string& name() const { return info.name; }

  // Sends one or more messages; with a timestamp (milliseconds on the
  // high-resolution clock) they go out at that time instead of now.
  virtual void send(std::span<const uint8_t> bytes,
                    std::optional<double> timestampMs = std::nullopt) = 0;
  // Asks the port to drop messages still waiting for their timestamp.
  virtual void clear() = 0;

 private:
  MidiPortInfo info;
};

// The bytes of each arriving message.
using MidiMessageHandler = std::function<void(std::span<const uint8_t> data)>;

class MidiInputPort {
 public:
  explicit MidiInputPort(MidiPortInfo info) : info(std::move(info)) {}
  virtual ~MidiInputPort() = default;

  const std::string& id() const { return info.id; }
  const std::string& name() const { return info.name; }

  // A handler starts listening to the port; an empty one stops.
  virtual void setOnMidiMessage(MidiMessageHandler handler) = 0;

 private:
  MidiPortInfo info;
};

// Ports by id, in the system's order. Ids are display names, so two devices
// of one name share an id; the first of them is the one kept.
template <class Port>
class PortMap {
 public:
  void add(std::shared_ptr<Port> port) {
    if (!find(port->id())) ports.push_back(std::move(port));
  }

  std::shared_ptr<Port> find(std::string_view id) const {
    for (const auto& port : ports)
      if (port->id() == id) return port;
    return nullptr;
  }

  std::vector<MidiPortInfo> list() const {
    std::vector<MidiPortInfo> infos;
    for (const auto& port : ports) infos.push_back({port->id(), port->name()});
    return infos;
  }

  bool empty() const { return ports.empty(); }
  size_t size() const { return ports.size(); }

 private:
  std::vector<std::shared_ptr<Port>> ports;
};

class MidiAccess {
 public:
  virtual ~MidiAccess() = default;
  PortMap<MidiInputPort> inputs;
  PortMap<MidiOutputPort> outputs;
};

}  // namespace zandiro
