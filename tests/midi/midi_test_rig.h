#pragma once

#include <cstdint>
#include <initializer_list>
#include <memory>
#include <utility>
#include <vector>

#include "loop/interface_loop.h"
#include "midi/interface_loop_midi_timers.h"
#include "midi/memory_midi_backend.h"
#include "midi/midi_devices.h"
#include "midi/midi_port_service.h"
#include "midi/native_midi_access.h"

namespace zandiro::midi_test {

inline MidiBytes bytes(std::initializer_list<int> values) {
  MidiBytes out;
  for (int v : values) out.push_back(static_cast<uint8_t>(v));
  return out;
}

// The interface loop on a clock that moves only when a test moves it, in
// whole milliseconds so due times compare exactly.
class VirtualTime {
 public:
  InterfaceLoop loop{[this] { return static_cast<double>(nowMs) / 1000.0; }};
  InterfaceLoopMidiTimers timers{loop};

  void advanceBy(long ms) {
    for (long step = 0; step < ms; ++step) {
      ++nowMs;
      loop.runDue();
    }
  }

 private:
  long nowMs = 1000;  // not zero, so "timestamp 0" bugs show
};

// The whole MIDI path over virtual devices: the port service on an
// in-memory backend, the port-access adaptor on virtual time, and the
// workbench's MIDI devices on top.
struct MidiRig {
  std::shared_ptr<MemoryMidiBackend> backend = std::make_shared<MemoryMidiBackend>();
  MidiPortService service{backend};
  VirtualTime time;
  MidiDevices devices{[this] { return requestNativeMidiAccess(service, time.timers); },
                      time.timers};

  // What arrived on the interface thread so far goes to the listeners.
  void deliver() { service.deliverMessages(); }
};

}  // namespace zandiro::midi_test
