#pragma once

#include <vector>

#include "midi/midi_devices.h"
#include "midi/midi_wire.h"
#include "state/store.h"

namespace zandiro {

// Shown when the MIDI system cannot be reached: the host's error texts are
// meant for the log, not for the status line.
inline constexpr const char* kMidiUnavailable = "MIDI unavailable";

struct MidiPortLists {
  std::vector<MidiPortInfo> inputs;
  std::vector<MidiPortInfo> outputs;
};

// The MIDI settings panel's refresh: a fresh access and its port lists. With
// no port chosen yet, the first output and the first input are chosen, so
// one connected keyboard works without further steps. A failure sets the
// MIDI error instead and lists nothing.
MidiPortLists refreshMidiPorts(Store& store, MidiDevices& devices);

}  // namespace zandiro
