#pragma once

#include <vector>

#include "engine/chord_notes.h"
#include "midi/midi_wire.h"

namespace zandiro {

// The messages the workbench sends. Channels are 0..15 here, as on the wire.
inline constexpr int kNoteOnVelocity = 90;
inline constexpr int kAllNotesOffController = 123;

MidiBytes noteOnMessage(int channel, int note);
MidiBytes noteOffMessage(int channel, int note);
MidiBytes allNotesOffMessage(int channel);

// The chord's sounding notes with the workbench's user voicings, each kept
// within MIDI's 0..127.
std::vector<int> midiNotesOf(const Chord& chord, const UserVoicings& userVoicings = {});

}  // namespace zandiro
