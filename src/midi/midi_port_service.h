#pragma once

#include <cstdint>
#include <map>
#include <memory>
#include <mutex>
#include <span>
#include <string>
#include <vector>

#include "midi/command_answer.h"
#include "midi/event_signal.h"
#include "midi/midi_inbox.h"
#include "midi/midi_port_backend.h"
#include "midi/midi_wire.h"

namespace zandiro {

// The host's MIDI port service: seven commands that list ports, keep
// connections open per port id and send raw bytes, and the event
// "midi://message" for every message arriving on an open input. Port ids are
// display names; when two ports share a name, the first in the system's
// order is the one reached. Commands run one at a time on the host's thread.
class MidiPortService {
 public:
  explicit MidiPortService(std::shared_ptr<MidiPortBackend> backend);
  MidiPortService(const MidiPortService&) = delete;
  MidiPortService& operator=(const MidiPortService&) = delete;

  CommandAnswer<std::vector<MidiPortInfo>> midiListInputs();
  CommandAnswer<std::vector<MidiPortInfo>> midiListOutputs();
  // Closes an input already open under the id first, so a failed re-open
  // leaves it closed.
  CommandAnswer<> midiOpenInput(const std::string& portId);
  CommandAnswer<> midiCloseInput(const std::string& portId);
  // Replaces an output already open under the id; a failed open leaves it.
  CommandAnswer<> midiOpenOutput(const std::string& portId);
  CommandAnswer<> midiCloseOutput(const std::string& portId);
  CommandAnswer<> midiSend(const std::string& portId, std::span<const uint8_t> data);

  // "midi://message", told on the interface thread by deliverMessages.
  EventSignal<const MidiMessage&>& midiMessageEvent() { return messageEvent; }

  // Where the MIDI threads leave arriving messages. Its wake tells the
  // interface thread to call deliverMessages.
  MidiInbox& inbox() { return messages; }

  // The interface thread: sends every waiting message as "midi://message".
  void deliverMessages();

 private:
  // The open connections by port id. Each map has its own lock; no operation
  // holds both, and neither is held while a connection is being made.
  struct MidiState {
    std::mutex inputsLock;
    std::map<std::string, std::unique_ptr<MidiInputConnection>> inputs;
    std::mutex outputsLock;
    std::map<std::string, std::unique_ptr<MidiOutputConnection>> outputs;
  };

  MidiReceiver receiverFor(const std::string& portId);

  std::shared_ptr<MidiPortBackend> backend;
  EventSignal<const MidiMessage&> messageEvent;
  MidiInbox messages;  // declared before the state: receivers write to it until closed
  MidiState state;
};

}  // namespace zandiro
