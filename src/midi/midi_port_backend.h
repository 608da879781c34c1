#pragma once

#include <cstdint>
#include <functional>
#include <memory>
#include <optional>
#include <span>
#include <string>
#include <vector>

#include "midi/command_answer.h"

namespace zandiro {

// A port as the MIDI system lists it.
struct MidiPortEntry {
  std::optional<std::string> name;  // none when the system could not tell it
  std::string identifier;           // how the backend finds this very port again
};

// Runs on a MIDI system thread with the bytes as they came: possibly several
// messages, or a part of one.
using MidiReceiver = std::function<void(std::span<const uint8_t> bytes)>;

// An open input; destroying it closes it, and no bytes arrive after that.
class MidiInputConnection {
 public:
  virtual ~MidiInputConnection() = default;
};

// An open output; destroying it closes it.
class MidiOutputConnection {
 public:
  virtual ~MidiOutputConnection() = default;
  // Sends at once; none, or the MIDI layer's failure text.
  virtual std::optional<std::string> send(std::span<const uint8_t> bytes) = 0;
};

// The operating system's MIDI, as the port service needs it. One
// implementation sits on the platform's MIDI, another on virtual devices.
class MidiPortBackend {
 public:
  virtual ~MidiPortBackend() = default;

  // Reaches the MIDI system before each listing or opening; none, or the
  // initialisation failure text.
  virtual std::optional<std::string> startClient() = 0;

  // Sources (inputs) and destinations (outputs) in the system's order.
  virtual std::vector<MidiPortEntry> sources() = 0;
  virtual std::vector<MidiPortEntry> destinations() = 0;

  virtual CommandAnswer<std::unique_ptr<MidiInputConnection>> openSource(const MidiPortEntry& port,
                                                                         MidiReceiver receiver) = 0;
  virtual CommandAnswer<std::unique_ptr<MidiOutputConnection>> openDestination(
      const MidiPortEntry& port) = 0;
};

}  // namespace zandiro
