#pragma once

#include <cstdint>
#include <memory>
#include <optional>
#include <span>
#include <vector>

#include "midi/command_answer.h"
#include "midi/event_signal.h"
#include "midi/midi_access.h"
#include "midi/midi_port_service.h"
#include "midi/midi_timers.h"

namespace zandiro {

// The port-access adaptor: MIDI ports that work through the host's MIDI
// commands. Failures of the commands are not reported; the next use tries again.

// Opens its host output on the first send. Timestamped messages wait on an
// interface-thread timer, since the host sends everything at once.
class NativeMidiOutput : public MidiOutputPort,
                         public std::enable_shared_from_this<NativeMidiOutput> {
 public:
  NativeMidiOutput(MidiPortInfo info, MidiPortService& host, MidiTimers& timers);

  void send(std::span<const uint8_t> bytes,
            std::optional<double> timestampMs = std::nullopt) override;
  // Does nothing: the host cannot take back what waits on our timers, and
  // note-offs already on their way keep notes from hanging.
  void clear() override {}

  bool opened() const { return isOpen; }

 private:
  void sendNow(const MidiBytes& bytes);

  MidiPortService& host;
  MidiTimers& timers;
  bool isOpen = false;
};

// Setting a handler opens the host input, clearing it closes it.
class NativeMidiInput : public MidiInputPort {
 public:
  NativeMidiInput(MidiPortInfo info, MidiPortService& host);

  void setOnMidiMessage(MidiMessageHandler handler) override;
  // Hands one "midi://message" payload to the handler, if any.
  void dispatch(std::span<const uint8_t> data);

 private:
  MidiPortService& host;
  MidiMessageHandler handler;
};

// An access object over the ports the host lists now. It listens to
// "midi://message" for as long as it lives.
class NativeMidiAccess : public MidiAccess {
 public:
  NativeMidiAccess(MidiPortService& host, MidiTimers& timers,
                   const std::vector<MidiPortInfo>& outputPorts,
                   const std::vector<MidiPortInfo>& inputPorts);

 private:
  PortMap<NativeMidiInput> listening;  // the same ports as `inputs`
  EventConnection messages;
};

// Lists outputs and inputs; fails with the first failing list's error text.
CommandAnswer<std::shared_ptr<MidiAccess>> requestNativeMidiAccess(MidiPortService& host,
                                                                   MidiTimers& timers);

}  // namespace zandiro
