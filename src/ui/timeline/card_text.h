#pragma once

#include <string>

#include "engine/chord_notes.h"
#include "theory/music_types.h"
#include "theory/note_names.h"

namespace zandiro {

// What a card writes about its chord.
struct CardText {
  bool rest = false;
  std::string name;      // "Rest" for a rest
  std::string numeral;   // "—" for a rest
  std::string function;  // "—" for a rest; "✦ " before "Chromatic"
  bool approximate = false;
};

// Chords with hand-edited notes, added intervals or a stretch are named as the
// nearest chord their notes (with the workbench's user voicings) make in the
// key; "approx." when that chord's notes are not exactly theirs (only for
// custom notes and added intervals).
CardText describeCard(const Chord& chord, const Key& key, Accidentals accidentals,
                      const UserVoicings& userVoicings = {});

// "1" on a one-beat card; elsewhere "1 bar", "3 beats"...
std::string lengthLabel(int beats);

}  // namespace zandiro
