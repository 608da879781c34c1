#pragma once

#include <cstdint>
#include <optional>
#include <span>
#include <string>

#include "engine/chord_notes.h"
#include "io/midi_import.h"
#include "theory/music_types.h"

namespace zandiro {

// Files larger than this, or with more note-ons, are refused with the figure
// named: no block-chord file comes near them.
inline constexpr size_t kMaxMidiFileBytes = 16u * 1024u * 1024u;
inline constexpr size_t kMaxMidiFileNotes = 200'000;

// A file as read: its notes, or none and, for a file that is readable but
// holds more than the limits allow, what it holds too much of ("too many
// notes: 250,000, at most 200,000"). An empty problem means unreadable.
struct MidiFileReading {
  std::optional<MidiNoteList> notes;
  std::string problem;
};

// Reads a Standard MIDI File (format 0 or 1) into the importer's note list:
// times in seconds through the tempo map (120 BPM before the first tempo
// event), each note-on paired with the first note-off of the same note and
// channel in the same track. Every note-on counts toward the note limit,
// paired or not. Only notes and tempo changes are kept while reading, so
// memory stays a small multiple of the notes, whatever else the file holds.
MidiFileReading readMidiFileReporting(std::span<const uint8_t> bytes);

// The same, none for anything malformed or over the limits.
std::optional<MidiNoteList> readMidiFile(std::span<const uint8_t> bytes);

// The whole import: read, then group into cards. An unreadable file fails with
// "Could not read file", a file over the limits with what it holds too much of.
ImportResult importMidiFile(std::span<const uint8_t> bytes, int anchor, Mode mood,
                            const UserVoicings& userVoicings = {});

}  // namespace zandiro
