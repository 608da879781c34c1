#pragma once

#include <cstdint>
#include <map>
#include <memory>
#include <mutex>
#include <optional>
#include <span>
#include <string>
#include <vector>

#include "midi/midi_port_backend.h"
#include "midi/midi_wire.h"

namespace zandiro {

// Virtual MIDI devices in memory, for running the MIDI code without a MIDI
// system: devices come and go, a source can be made to send bytes (from any
// thread, as a MIDI system's thread would), and a destination keeps what it
// was sent.
class MemoryMidiBackend : public MidiPortBackend {
 public:
  using DeviceId = int;

  MemoryMidiBackend();

  DeviceId addSource(std::optional<std::string> name);
  DeviceId addDestination(std::optional<std::string> name);
  // Unplugs a device: it leaves the lists, open connections stay but go dead.
  void remove(DeviceId device);

  // Sends raw bytes from a source to every connection open on it.
  void play(DeviceId source, std::span<const uint8_t> bytes);
  // Every send that reached a destination, in order.
  std::vector<MidiBytes> received(DeviceId destination) const;
  void clearReceived(DeviceId destination);
  int openConnections(DeviceId device) const;

  // Makes the MIDI system refuse: none restores it.
  void failStart(std::optional<std::string> text);
  void failOpen(std::optional<std::string> text);

  std::optional<std::string> startClient() override;
  std::vector<MidiPortEntry> sources() override;
  std::vector<MidiPortEntry> destinations() override;
  CommandAnswer<std::unique_ptr<MidiInputConnection>> openSource(const MidiPortEntry& port,
                                                                 MidiReceiver receiver) override;
  CommandAnswer<std::unique_ptr<MidiOutputConnection>> openDestination(
      const MidiPortEntry& port) override;

  // The devices, shared with the connections so they may outlive the backend.
  struct Devices;

 private:
  std::shared_ptr<Devices> devices;
};

}  // namespace zandiro
