/*
 * Implements the port commands over a MidiPortBackend. Each list or open first starts the backend
 * client, then finds ports by name among its sources or destinations. Open connections live in two
 * maps keyed by port id, each guarded by its own mutex. Connections are moved into or out of the
 * maps under the lock, and they are destroyed only after the lock is released. Bytes arriving on
 * the backend's MIDI thread pass through a per-input stream parser into the inbox, and
 * deliverMessages later drains the inbox and emits each message.
 */
#include "midi/midi_port_service.h"

#include <algorithm>
#include <utility>

#include <juce_core/juce_core.h>

#include "midi/midi_stream_parser.h"

namespace zandiro {

namespace {

// Ports without a name are left out, since a port can only be reached by its name; that name fills
// both the id and the display name.
std::vector<MidiPortInfo> portInfos(const std::vector<MidiPortEntry>& entries) {
  std::vector<MidiPortInfo> ports;
  for (const MidiPortEntry& entry : entries)
    if (entry.name) ports.push_back({*entry.name, *entry.name});
  return ports;
}

// The first port, in the system's order, whose name is exactly `portId`.
std::optional<MidiPortEntry> firstNamed(const std::vector<MidiPortEntry>& entries,
                                        const std::string& portId) {
  auto found =
      std::ranges::find_if(entries, [&](const MidiPortEntry& e) { return e.name == portId; });
  if (found == entries.end()) return std::nullopt;
  return *found;
}

}  // namespace

MidiPortService::MidiPortService(std::shared_ptr<MidiPortBackend> backend)
    : backend(std::move(backend)) {}

CommandAnswer<std::vector<MidiPortInfo>> MidiPortService::midiListInputs() {
  if (auto failure = backend->startClient())
    return CommandAnswer<std::vector<MidiPortInfo>>::failure(*failure);
  return portInfos(backend->sources());
}

CommandAnswer<std::vector<MidiPortInfo>> MidiPortService::midiListOutputs() {
  if (auto failure = backend->startClient())
    return CommandAnswer<std::vector<MidiPortInfo>>::failure(*failure);
  return portInfos(backend->destinations());
}

CommandAnswer<> MidiPortService::midiOpenInput(const std::string& portId) {
  std::unique_ptr<MidiInputConnection> old;
  {
    std::lock_guard guard(state.inputsLock);
    if (auto node = state.inputs.extract(portId)) old = std::move(node.mapped());
  }
  old.reset();  // closed before anything else, outside the lock

  if (auto failure = backend->startClient()) return CommandAnswer<>::failure(*failure);
  auto port = firstNamed(backend->sources(), portId);
  // For example, asking for "Keys" when no source has that name gives "MIDI input port not found:
  // Keys".
  if (!port) return CommandAnswer<>::failure("MIDI input port not found: " + portId);
  // The receiver is built anew for each open, so every connection starts with a fresh parser and
  // no partial message left over.
  auto connection = backend->openSource(*port, receiverFor(portId));
  if (!connection.ok()) return CommandAnswer<>::failure(connection.error());
  // After the swap, displaced holds whatever was under the id, which is normally null because the
  // entry was extracted above. It is destroyed at return, after the lock is released.
  std::unique_ptr<MidiInputConnection> displaced = std::move(connection).value();
  {
    std::lock_guard guard(state.inputsLock);
    std::swap(state.inputs[portId], displaced);
  }
  return {};
}

CommandAnswer<> MidiPortService::midiCloseInput(const std::string& portId) {
  std::unique_ptr<MidiInputConnection> closing;
  {
    std::lock_guard guard(state.inputsLock);
    // closing is destroyed at return, outside the lock. An id that is not open still answers
    // success.
    if (auto node = state.inputs.extract(portId)) closing = std::move(node.mapped());
  }
  return {};
}

CommandAnswer<> MidiPortService::midiOpenOutput(const std::string& portId) {
  if (auto failure = backend->startClient()) return CommandAnswer<>::failure(*failure);
  auto port = firstNamed(backend->destinations(), portId);
  if (!port) return CommandAnswer<>::failure("MIDI output port not found: " + portId);
  auto connection = backend->openDestination(*port);
  if (!connection.ok()) return CommandAnswer<>::failure(connection.error());
  std::unique_ptr<MidiOutputConnection> replaced = std::move(connection).value();
  {
    std::lock_guard guard(state.outputsLock);
    // operator[] inserts an empty slot when the id is new, so replaced then comes out null and
    // nothing is closed.
    std::swap(state.outputs[portId], replaced);
  }
  return {};  // the replaced connection closes here, outside the lock
}

CommandAnswer<> MidiPortService::midiCloseOutput(const std::string& portId) {
  std::unique_ptr<MidiOutputConnection> closing;
  {
    std::lock_guard guard(state.outputsLock);
    if (auto node = state.outputs.extract(portId)) closing = std::move(node.mapped());
  }
  return {};
}

CommandAnswer<> MidiPortService::midiSend(const std::string& portId,
                                          std::span<const uint8_t> data) {
  // The lock is held for the whole send, so the connection cannot be removed and destroyed while
  // its send is running.
  std::lock_guard guard(state.outputsLock);
  auto open = state.outputs.find(portId);
  if (open == state.outputs.end())
    return CommandAnswer<>::failure("MIDI output not open: " + portId);
  if (auto failure = open->second->send(data)) return CommandAnswer<>::failure(*failure);
  return {};
}

void MidiPortService::deliverMessages() {
  // Messages are emitted in the order takeAll returns them, and all on the thread that calls this.
  for (const MidiMessage& message : messages.takeAll()) messageEvent.emit(message);
  // A drop report goes to the log rather than to listeners, and only when it is non-empty.
  if (const std::string report = messages.takeDropReport(); !report.empty())
    juce::Logger::writeToLog(report);
}

MidiReceiver MidiPortService::receiverFor(const std::string& portId) {
  // Runs on the MIDI thread: it touches no map, only splits and queues bytes.
  auto parser = std::make_shared<MidiStreamParser>();
  // The parser is held by shared pointer, so copies of the receiver feed the same parser. The
  // inbox is captured by reference, which is why messages is declared before state and so outlives
  // the connections that hold this receiver.
  return [parser, portId, &inbox = messages](std::span<const uint8_t> bytes) {
    // Each complete message is queued with the port id, so one packet holding three messages
    // yields three inbox entries.
    parser->feed(bytes, [&](std::span<const uint8_t> message) { inbox.push(portId, message); });
  };
}

}  // namespace zandiro
