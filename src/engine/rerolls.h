#pragma once

#include "engine/chord_notes.h"
#include "engine/random.h"
#include "theory/music_types.h"

namespace zandiro {

// Single-chord re-rolls. Each returns a fresh record (no custom notes, dirt,
// stretch or own voicing carried over) placed near the previous chord.
Chord functionalSwap(const Chord& chord, Complexity complexity, Mode mode, int keyRoot,
                     const Chord* previous, const RandomSource& random);
Chord modalInterchange(const Chord& chord, Mode mode, Complexity complexity, int keyRoot,
                       const Chord* previous, const RandomSource& random);
Chord diatonicSpin(const Chord& chord, Complexity complexity, Mode mode, int keyRoot,
                   const Chord* previous, const RandomSource& random);
Chord surpriseChord(const Chord& chord, const Chord* previous, const RandomSource& random);

}  // namespace zandiro
