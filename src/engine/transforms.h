#pragma once

#include <span>
#include <string_view>

#include "engine/chord_notes.h"
#include "engine/random.h"
#include "theory/music_types.h"

namespace zandiro {

// Chord transforms. Each returns a new record (the very same value when there is
// nothing to do, which callers detect with sameChord) and leaves Rests alone.
// Those that look at the notes a chord sounds take the workbench's user voicings.

Chord transposeSemitones(const Chord& chord, int steps);
Chord scaleDegreeShift(const Chord& chord, int steps, int keyRoot, Mode mode);
Chord shiftOctave(const Chord& chord, int steps, const UserVoicings& userVoicings = {});
bool canShiftOctave(const Chord& chord, int steps, const UserVoicings& userVoicings = {});
Chord invert(const Chord& chord, int steps, const UserVoicings& userVoicings = {});
Chord rootPosition(const Chord& chord, std::string_view globalVoicing);

enum class StretchDirection { Up, Down };
Chord stepStretch(const Chord& chord, StretchDirection direction,
                  const UserVoicings& userVoicings = {});

Chord addDirt(const Chord& chord, int keyRoot, Mode mode, const UserVoicings& userVoicings,
              const RandomSource& random);
inline Chord addDirt(const Chord& chord, int keyRoot, Mode mode, const RandomSource& random) {
  return addDirt(chord, keyRoot, mode, UserVoicings{}, random);
}
Chord cleanDirt(const Chord& chord);

// P = 0, L = 4, R = -3, S = 1.
inline constexpr int kParallelStep = 0;
inline constexpr int kLeadingToneStep = 4;
inline constexpr int kRelativeStep = -3;
inline constexpr int kSlideStep = 1;
Chord neoRiemannian(const Chord& chord, int step);

Chord bridgeChord(const Chord& chord, const Chord* previous, const Chord* next,
                  const UserVoicings& userVoicings = {});
Chord smoothChord(const Chord& chord, const Chord* previous, const Chord* next, int keyRoot,
                  Mode mode, Complexity complexity, const UserVoicings& userVoicings = {});
Chord negativeHarmony(const Chord& chord, int keyRoot, const UserVoicings& userVoicings = {});
Chord conformToScale(const Chord& chord, int keyRoot, Mode mode,
                     const UserVoicings& userVoicings = {});
Chord cycleComplexityLevel(const Chord& chord, Mode mode, int keyRoot);
Chord cycleChordType(const Chord& chord);

// How far the notes reach outside MIDI 0..127; 0 for none.
int rangeOverflow(std::span<const int> notes);

}  // namespace zandiro
