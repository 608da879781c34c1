#pragma once

#include <memory>

#include "midi/midi_port_backend.h"

namespace zandiro {

// The name other MIDI software sees us by, and of the virtual output port
// that a sequencer on the same computer can take our chords from.
inline constexpr const char* kMidiClientName = "Zandiro";

// The platform's MIDI (ALSA sequencer, CoreMIDI, Windows MIDI) through JUCE.
// On Linux and macOS the destinations begin with our own virtual output
// "Zandiro". Without a MIDI system every command answers the
// initialisation failure text.
std::shared_ptr<MidiPortBackend> makeSystemMidiBackend();

}  // namespace zandiro
