#pragma once

#include <cstddef>
#include <functional>
#include <string>

#include "engine/chord_notes.h"
#include "midi/midi_devices.h"
#include "midi/midi_timers.h"

namespace zandiro {

// Plays a progression to a MIDI output without the synthesizer: each chord
// as a block chord on its beat, held for 95 % of its length, and All Notes
// Off when the last chord is over. Everything waits on `timers`; `onChord`
// hears each chord as it starts, `onEnd` the end. Channels are 0..15.
void scheduleBlockChords(MidiDevices& devices, MidiTimers& timers, const std::string& portId,
                         const Progression& progression, double bpm, int channel,
                         std::function<void(size_t index)> onChord, std::function<void()> onEnd);

}  // namespace zandiro
