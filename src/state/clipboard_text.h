#pragma once

#include <string>

#include "engine/chord_notes.h"
#include "theory/note_names.h"

namespace zandiro {

// The texts progressions are copied to the system clipboard as; the chord
// text parser reads both back.

// "C Am F G": chord symbols in the given spelling, separated by single spaces.
std::string chordSymbolsText(const Progression& chords, Accidentals accidentals);

// "I - vi - IV - V": roman numerals relative to the key root.
std::string romanNumeralsText(const Progression& chords, int keyRoot);

}  // namespace zandiro
