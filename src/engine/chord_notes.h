#pragma once

#include <cstdint>
#include <span>
#include <string>
#include <vector>

#include "engine/user_voicings.h"
#include "model/chord.h"
#include "model/note_buffer.h"
#include "theory/make_chord.h"
#include "theory/note_names.h"

namespace zandiro {

// Every function here that voices a chord takes the workbench's user voicings,
// which a chord's voicing may name; without them such a chord sounds in close
// position.

// Octave moved (at most 12 steps) until the notes fit MIDI 0..127.
Chord fitOctaveRange(const Chord& c, const UserVoicings& userVoicings = {});

// Close-position notes with the inversion applied, in rotation order.
std::vector<int> closeNotes(const Chord& c);
// The same without the heap: the intervals on `baseNote`, written into `out`.
void closeNotesInto(std::span<const int8_t> intervals, int inversion, int baseNote,
                    NoteBuffer& out);

// The notes before stretch: custom notes or the voiced close notes, plus added intervals.
std::vector<int> voicedNotes(const Chord& c, const UserVoicings& userVoicings = {});

// The sounding MIDI notes, ascending; a Rest gives none.
std::vector<int> notesOf(const Chord& c, const UserVoicings& userVoicings = {});

// The sounding notes, lowest first, as "C3 E3 G3"; a Rest gives "".
std::string formatNotes(const Chord& c, Accidentals a = Accidentals::Sharp,
                        const UserVoicings& userVoicings = {});

// The spacing notesOf gives a stretched chord, applied in place to ascending
// notes. A factor of 1 or 0, or one that is not finite, changes nothing.
void stretchInPlace(std::span<int> ascending, double factor);

struct StretchLimits {
  double min = 1;
  double max = 1;
};
StretchLimits stretchLimits(const Chord& c, const UserVoicings& userVoicings = {});

}  // namespace zandiro
