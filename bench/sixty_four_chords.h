#pragma once

#include <string>
#include <vector>

#include "state/workbench_state.h"
#include "theory/make_chord.h"

namespace zandiro {

// A long session as a host project holds it: 64 four-beat chords of four kinds.
inline WorkbenchState sixtyFourChordSession() {
  WorkbenchState workbench;
  const int roots[] = {0, 9, 5, 7};
  const char* types[] = {"maj7", "min9", "dom7", "sus4"};
  for (int i = 0; i < 64; ++i) {
    Chord c;
    c.id = "c" + std::to_string(i);
    c.root = roots[i % 4];
    c.type = types[i % 4];
    c.durationBeats = 4;
    workbench.progression.push_back(makeChord(std::move(c)));
  }
  workbench.locked = std::vector<bool>(64, false);
  return workbench;
}

}  // namespace zandiro
