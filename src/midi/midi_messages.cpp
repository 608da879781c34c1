/*
 * Builds the three-byte note-on, note-off and All Notes Off messages the workbench sends. Channels
 * are clamped to 0..15 and data bytes to 0..127, so no value spills into the status nibble or sets
 * a data byte's high bit.
 */
#include "midi/midi_messages.h"

#include <algorithm>

namespace zandiro {

namespace {

uint8_t statusByte(int kind, int channel) {
  // Example: kind 0x90 with channel 20 clamps to 15 and gives 0x9F.
  return static_cast<uint8_t>(kind | std::clamp(channel, 0, 15));
}

uint8_t dataByte(int value) { return static_cast<uint8_t>(std::clamp(value, 0, 127)); }

}  // namespace

MidiBytes noteOnMessage(int channel, int note) {
  return {statusByte(0x90, channel), dataByte(note), dataByte(kNoteOnVelocity)};
}

MidiBytes noteOffMessage(int channel, int note) {
  return {statusByte(0x80, channel), dataByte(note), 0};
}

MidiBytes allNotesOffMessage(int channel) {
  return {statusByte(0xB0, channel), dataByte(kAllNotesOffController), 0};
}

std::vector<int> midiNotesOf(const Chord& chord, const UserVoicings& userVoicings) {
  std::vector<int> notes = notesOf(chord, userVoicings);
  for (int& note : notes) note = std::clamp(note, 0, 127);
  return notes;
}

}  // namespace zandiro
