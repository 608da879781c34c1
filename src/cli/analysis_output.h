#pragma once

#include <ostream>
#include "engine/chord_json.h"

#include "engine/chord_notes.h"
#include "theory/music_types.h"
#include "theory/note_names.h"

namespace zandiro::cli {

Json keyToJson(const Key& key);
std::string keyText(const Key& key, Accidentals accidentals);

// A chord as generate and transform print it: record, symbol, roman numeral, role.
Json chordRowJson(const Chord& chord, const Key& key, Accidentals accidentals);

// A progression in that shape: {"key":..., "chords":[row...]}.
Json progressionJson(const Progression& progression, const Key& key, Accidentals accidentals);

// A readable list: position, symbol, roman numeral, role.
void printProgression(std::ostream& out, const Progression& progression, const Key& key,
                      Accidentals accidentals);

// One chord as the analysis shows it, in the key of the analysis.
Json chordAnalysisJson(const Chord& chord, const Key& key, Accidentals accidentals);

// A readable table: position, symbol, roman numeral, role, complexity, notes.
void printAnalysisTable(std::ostream& out, const Progression& progression, const Key& key,
                        Accidentals accidentals);

}  // namespace zandiro::cli
