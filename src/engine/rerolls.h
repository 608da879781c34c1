#pragma once

#include "engine/chord_notes.h"
#include "engine/random.h"
#include "theory/music_types.h"

namespace zandiro {

// Single-chord re-rolls. Each returns a fresh record (no custom notes, dirt,
// stretch or own voicing carried over) placed near the previous chord, as the
// chords sound with the workbench's user voicings.
Chord functionalSwap(const Chord& chord, Complexity complexity, Mode mode, int keyRoot,
                     const Chord* previous, const UserVoicings& userVoicings,
                     const RandomSource& random);
Chord modalInterchange(const Chord& chord, Mode mode, Complexity complexity, int keyRoot,
                       const Chord* previous, const UserVoicings& userVoicings,
                       const RandomSource& random);
Chord diatonicSpin(const Chord& chord, Complexity complexity, Mode mode, int keyRoot,
                   const Chord* previous, const UserVoicings& userVoicings,
                   const RandomSource& random);
Chord surpriseChord(const Chord& chord, const Chord* previous, const UserVoicings& userVoicings,
                    const RandomSource& random);

// The same in a workbench without user voicings.
inline Chord functionalSwap(const Chord& chord, Complexity complexity, Mode mode, int keyRoot,
                            const Chord* previous, const RandomSource& random) {
  return functionalSwap(chord, complexity, mode, keyRoot, previous, UserVoicings{}, random);
}
inline Chord modalInterchange(const Chord& chord, Mode mode, Complexity complexity, int keyRoot,
                              const Chord* previous, const RandomSource& random) {
  return modalInterchange(chord, mode, complexity, keyRoot, previous, UserVoicings{}, random);
}
inline Chord diatonicSpin(const Chord& chord, Complexity complexity, Mode mode, int keyRoot,
                          const Chord* previous, const RandomSource& random) {
  return diatonicSpin(chord, complexity, mode, keyRoot, previous, UserVoicings{}, random);
}
inline Chord surpriseChord(const Chord& chord, const Chord* previous, const RandomSource& random) {
  return surpriseChord(chord, previous, UserVoicings{}, random);
}

}  // namespace zandiro
