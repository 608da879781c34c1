#pragma once

#include <cstdint>
#include <optional>
#include <span>

#include "engine/chord_notes.h"
#include "io/midi_import.h"
#include "theory/music_types.h"

namespace zandiro {

// Files larger than this, or with more notes, are refused as unreadable: no
// block-chord file comes near them, and a hostile one must not exhaust memory.
inline constexpr size_t kMaxMidiFileBytes = 16u * 1024u * 1024u;
inline constexpr size_t kMaxMidiFileNotes = 200'000;

// Reads a Standard MIDI File (format 0 or 1) into the importer's note list:
// times in seconds through the tempo map (120 BPM before the first tempo
// event), each note-on paired with the first note-off of the same note and
// channel in the same track. None for anything malformed.
std::optional<MidiNoteList> readMidiFile(std::span<const uint8_t> bytes);

// The whole import: read, then group into cards. An unreadable file fails with
// "Could not read file".
ImportResult importMidiFile(std::span<const uint8_t> bytes, int anchor, Mode mood,
                            const UserVoicings& userVoicings = {});

}  // namespace zandiro
