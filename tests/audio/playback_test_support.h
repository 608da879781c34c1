/*
 * Builds test chords, either one holding exactly the given custom notes or a rest marked by the
 * rest type, each lasting the given beats.
 */
#pragma once

#include <string>
#include <vector>

#include "engine/chord_notes.h"

namespace zandiro::testing {

// A chord of exactly these notes.
inline Chord chordOf(std::vector<int> notes, int beats = 4) {
  Chord chord;
  chord.customNotes = std::move(notes);
  chord.durationBeats = beats;
  return chord;
}

inline Chord restOf(int beats = 4) {
  Chord chord;
  chord.type = std::string(kRest);
  chord.durationBeats = beats;
  return chord;
}

}  // namespace zandiro::testing
