/*
 * Tests for moving a chord by semitones and by octaves. transposeSemitones carries the root across
 * octave boundaries and clamps at octaves 0 and 8. It moves custom notes by the same distance,
 * clamping them to the top key. shiftOctave refuses any move that would push sounding notes
 * further past the MIDI range 0..127, and canShiftOctave predicts that refusal. rangeOverflow is
 * the measure of how far notes lie outside that range.
 */
#include <gtest/gtest.h>

#include <vector>

#include "engine/transforms.h"
#include "transforms_test_support.h"

namespace zandiro {
namespace {

using transforms_test::chordOf;
using transforms_test::isUnchanged;
using transforms_test::withCustomNotes;

// Starting root and octave, signed semitone steps, and the root and octave expected afterwards.
struct SemitoneCase {
  int root, octave, steps;
  int expectedRoot, expectedOctave;
};

TEST(TransformsSemitone, CarriesIntoTheOctaveAndClampsAtTheEnds) {
  // In the unclamped case, D (root 2) at octave 4 down one step becomes root 1 at the same octave,
  // because no carry is needed.
  const SemitoneCase cases[] = {
      {11, 4, 1, 0, 5},   // B up into the next octave
      {0, 4, -1, 11, 3},  // C down into the octave below
      {0, 0, -1, 11, 0},  // clamped: C at octave 0 goes up to B
      {11, 8, 1, 0, 8},   // clamped: B at octave 8 falls to C
      {2, 4, -1, 1, 4},
  };
  for (const SemitoneCase& c : cases) {
    const Chord moved = transposeSemitones(chordOf(c.root, "Major", c.octave), c.steps);
    EXPECT_EQ(moved.root, c.expectedRoot) << c.root << " by " << c.steps;
    EXPECT_EQ(moved.octave, c.expectedOctave) << c.root << " by " << c.steps;
  }
}

TEST(TransformsSemitone, MovesCustomNotesClampedAndLeavesAddedIntervalsRelative) {
  // Transposing by 3 moves 60 to 63 and 64 to 67, but 126 + 3 = 129 is clamped to 127. The note
  // order is kept, not re-sorted.
  Chord chord = withCustomNotes(chordOf(0, "Major"), {60, 126, 64});
  chord.addedIntervals = std::vector<int>{14};
  const Chord moved = transposeSemitones(chord, 3);
  EXPECT_EQ(moved.root, 3);
  EXPECT_EQ(moved.customNotes, (std::vector<int>{63, 127, 67}));
  // Added intervals are measured from the root, so they stay at 14 when the chord moves.
  EXPECT_EQ(moved.addedIntervals, (std::vector<int>{14}));
  EXPECT_EQ(moved.id, chord.id);
}

// An empty custom-note list stays present and empty rather than being cleared, and the root still
// moves.
TEST(TransformsSemitone, LeavesEmptyCustomNotesEmpty) {
  const Chord moved = transposeSemitones(withCustomNotes(chordOf(0, "Major"), {}), 1);
  EXPECT_EQ(moved.customNotes, std::vector<int>{});
  EXPECT_EQ(moved.root, 1);
}

TEST(TransformsOctave, MovesWithinTheRangeAndStopsAtTheEnds) {
  EXPECT_EQ(shiftOctave(chordOf(0, "Major", 4), 1).octave, 5);
  EXPECT_EQ(shiftOctave(chordOf(0, "Major", 4), -1).octave, 3);

  // At the top octave, an upward shift returns the very same record, and canShiftOctave reports
  // the same refusal.
  const Chord top = chordOf(0, "Major", 8);
  EXPECT_TRUE(isUnchanged(shiftOctave(top, 1), top));
  EXPECT_FALSE(canShiftOctave(top, 1));
  EXPECT_TRUE(canShiftOctave(top, -1));
  const Chord bottom = chordOf(0, "Major", 0);
  EXPECT_FALSE(canShiftOctave(bottom, -1));
}

TEST(TransformsOctave, MovesCustomNotesWithTheOctave) {
  const Chord moved = shiftOctave(withCustomNotes(chordOf(0, "Major"), {60, 64, 67}), -1);
  EXPECT_EQ(moved.octave, 3);
  EXPECT_EQ(moved.customNotes, (std::vector<int>{48, 52, 55}));
}

TEST(TransformsOctave, RefusesAMoveThatPushesNotesOffTheKeyboard) {
  // One octave up gives 132 and 136, so the top note is 9 above 127. The move is refused because
  // the current overflow is 0.
  const Chord high = withCustomNotes(chordOf(0, "maj3"), {120, 124});
  EXPECT_TRUE(isUnchanged(shiftOctave(high, 1), high));  // overflow 9 against 0
  EXPECT_FALSE(canShiftOctave(high, 1));

  // B maj13 reaches base + 21: at octave 8 that is 128.
  const Chord wide = chordOf(11, "maj13", 7);
  EXPECT_FALSE(canShiftOctave(wide, 1));
  EXPECT_TRUE(canShiftOctave(wide, -1));
}

// Moving down turns 140 and 150 into 128 and 138, cutting the overflow from 23 to 11, so it is
// allowed. Moving up would raise the overflow to 35, so the chord stays put.
TEST(TransformsOctave, LetsAnOverflowingChordMoveWhenTheMoveReducesTheOverflow) {
  const Chord over = withCustomNotes(chordOf(0, "maj3"), {140, 150});  // overflow 23
  const Chord down = shiftOctave(over, -1);
  EXPECT_EQ(down.customNotes, (std::vector<int>{128, 138}));  // still 11 over, but less
  EXPECT_TRUE(isUnchanged(shiftOctave(over, 1), over));
}

// The overflow adds how far the lowest note is below 0 to how far the highest note is above 127.
// For {-2, 60, 130} that is 2 + 3 = 5, and an empty list gives 0.
TEST(TransformsOctave, RangeOverflowCountsBothEnds) {
  EXPECT_EQ(rangeOverflow(std::vector<int>{}), 0);
  EXPECT_EQ(rangeOverflow(std::vector<int>{0, 127}), 0);
  EXPECT_EQ(rangeOverflow(std::vector<int>{-2, 60, 130}), 5);
}

}  // namespace
}  // namespace zandiro
