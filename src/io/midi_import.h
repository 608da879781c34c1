#pragma once

#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include "engine/chord_notes.h"
#include "theory/music_types.h"

namespace zandiro {

// A note as a Standard MIDI File reader delivers it, in seconds through the tempo map.
struct MidiFileNote {
  double time = 0;
  double duration = 0;
  int midi = 60;
  int channel = 1;  // 1..16; channel 10 holds drums
  double endTime() const { return time + duration; }
};

// Everything the importer needs from a file: the notes of all tracks in file
// order, drums included (the importer drops them), and the tempo of the first
// tempo event.
struct MidiNoteList {
  std::vector<MidiFileNote> notes;
  std::optional<double> firstTempoBpm;
};

// The imported cards, or the message the status line shows after "Error: ".
struct ImportResult {
  Progression progression;
  std::string error;
  bool ok() const { return error.empty(); }
};

inline constexpr std::string_view kUnreadableMidiFileMessage = "Could not read file";

// Reads block chords from the notes: refuses melodies and arpeggios, groups
// near-simultaneous onsets (or, for files that rarely strike notes together,
// whole beats) into chords named in the key of `anchor` and `mood`, and turns
// long silences into rests. A card keeps its voicing where that voicing, as it
// sounds with the workbench's user voicings, plays exactly the file's notes.
ImportResult importNotes(const MidiNoteList& file, int anchor, Mode mood,
                         const UserVoicings& userVoicings = {});

}  // namespace zandiro
