#include <algorithm>
#include <vector>

#include "engine/transform_math.h"
#include "engine/transforms.h"
#include "model/pitch.h"

namespace zandiro {

namespace {

constexpr int kLowestNote = 0;
constexpr int kHighestNote = 127;

bool hasCustomNotes(const Chord& c) { return c.customNotes && !c.customNotes->empty(); }

}  // namespace

int rangeOverflow(std::span<const int> notes) {
  if (notes.empty()) return 0;
  const auto [lowest, highest] = std::ranges::minmax(notes);
  return std::max(0, highest - kHighestNote) + std::max(0, kLowestNote - lowest);
}

Chord transposeSemitones(const Chord& chord, int steps) {
  if (isRest(chord)) return chord;
  Chord moved = chord;
  const int shifted = chord.root + steps;
  // The octave clamps on its own, so at the ends of the range the chord moves
  // by another amount than asked: B at octave 8 goes up to C at octave 8.
  moved.octave = clampOctave(chord.octave + floorDiv(shifted, 12));
  moved.root = pitchClass(shifted);
  if (hasCustomNotes(chord))
    for (int& note : *moved.customNotes) note = std::clamp(note + steps, kLowestNote, kHighestNote);
  return moved;
}

Chord shiftOctave(const Chord& chord, int steps, const UserVoicings& userVoicings) {
  if (isRest(chord)) return chord;
  const int octave = clampOctave(chord.octave + steps);
  if (octave == chord.octave) return chord;

  Chord moved = chord;
  moved.octave = octave;
  if (hasCustomNotes(chord))
    for (int& note : *moved.customNotes) note += 12 * (octave - chord.octave);

  // A move that pushes notes off the keyboard is refused, unless the chord
  // already hangs over the edge and the move brings it back in.
  const int overflow = rangeOverflow(notesOf(moved, userVoicings));
  if (overflow > 0 && overflow >= rangeOverflow(notesOf(chord, userVoicings))) return chord;
  return moved;
}

bool canShiftOctave(const Chord& chord, int steps, const UserVoicings& userVoicings) {
  return !sameChord(shiftOctave(chord, steps, userVoicings), chord);
}

}  // namespace zandiro
