#pragma once

#include "engine/arpeggio.h"
#include "engine/chord_notes.h"
#include "theory/music_types.h"
#include "theory/note_names.h"

namespace zandiro {

// What the MIDI and WAV exports read from the workbench, copied at the moment
// of export so the files do not depend on the store.
struct ExportInputs {
  Progression progression;
  int bpm = 100;
  ArpSettings arp;
  bool loopBracketsEnabled = true;
  int loopStart = 0;  // whole beats from the start of the progression
  int loopEnd = 16;
  Accidentals accidentals = Accidentals::Sharp;
  Key key;                    // anchor and mood
  UserVoicings userVoicings;  // what the chords' voicing names may name
};

}  // namespace zandiro
