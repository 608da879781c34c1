/*
 * These tests cover invert, rootPosition and stepStretch. invert rotates the inversion by a signed
 * number of steps, carrying into the octave past either end and clamping the octave at the top. It
 * also rotates custom notes by moving the lowest note up an octave, or the highest down, and
 * clamps them to 127. Chords with a single pitch class are left alone. rootPosition clears every
 * voicing choice but the octave and type, even on a Rest, while stepStretch moves by 0.25 within
 * limits set by the chord's spacing and removes the field when it returns to 1.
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

// Each row gives the starting inversion and octave, the signed step count, and the expected
// inversion and octave.
struct InvertCase {
  int inversion, octave, steps;
  int expectedInversion, expectedOctave;
};

TEST(TransformsInvert, WrapsThroughTheInversionsIntoTheNextOctave) {
  // A triad's inversions run 0 to 2, so from 1 at octave 4 plus 5 steps: 6 wraps twice to
  // inversion 0 at octave 6. From 2 at octave 8 the inversion still wraps to 0 while the octave
  // holds.
  const InvertCase cases[] = {
      {0, 4, 1, 1, 4},  {2, 4, 1, 0, 5},  // past the last inversion: root position an octave up
      {0, 4, -1, 2, 3},                   // below root position: last inversion an octave down
      {1, 4, 5, 0, 6},  {2, 8, 1, 0, 8},  // the octave clamps at the top
  };
  for (const InvertCase& c : cases) {
    const Chord inverted = invert(chordOf(0, "Major", c.octave, c.inversion), c.steps);
    EXPECT_EQ(inverted.inversion, c.expectedInversion) << c.inversion << " by " << c.steps;
    EXPECT_EQ(inverted.octave, c.expectedOctave) << c.inversion << " by " << c.steps;
  }
}

// Unison and stacked octaves of C each have one pitch class, so there is nothing to rotate.
TEST(TransformsInvert, LeavesChordsWithASinglePitchClassAlone) {
  const Chord unison = chordOf(0, "Unison");
  EXPECT_TRUE(isUnchanged(invert(unison, 1), unison));
  const Chord octaves = withCustomNotes(chordOf(0, "Major"), {48, 60, 72});
  EXPECT_TRUE(isUnchanged(invert(octaves, -1), octaves));
}

TEST(TransformsInvert, RotatesCustomNotesAndTheStoredInversion) {
  // The notes are given unsorted; rotation works on them in pitch order, so 60 is the note that
  // moves.
  const Chord chord = withCustomNotes(chordOf(0, "Major"), {64, 60, 67});

  const Chord up = invert(chord, 1);
  EXPECT_EQ(up.customNotes, (std::vector<int>{64, 67, 72}));
  EXPECT_EQ(up.inversion, 1);

  const Chord down = invert(chord, -1);
  // Down one step, the top 67 drops to 55 and the stored position moves from inversion 0 at octave
  // 4 to inversion 2 at octave 3.
  EXPECT_EQ(down.customNotes, (std::vector<int>{55, 60, 64}));
  EXPECT_EQ(down.inversion, 2);
  EXPECT_EQ(down.octave, 3);

  // Two steps up move 60 to 72 and then 64 to 76.
  EXPECT_EQ(invert(chord, 2).customNotes, (std::vector<int>{67, 72, 76}));
}

TEST(TransformsInvert, ClampsRotatedCustomNotesToTheKeyboard) {
  const Chord high = withCustomNotes(chordOf(0, "maj3"), {120, 124});
  // The 120 moved up an octave would be 132, so it lands at 127.
  EXPECT_EQ(invert(high, 1).customNotes, (std::vector<int>{124, 127}));
}

TEST(TransformsRootPosition, ClearsEveryVoicingChoiceButKeepsTheOctave) {
  Chord chord = withCustomNotes(chordOf(0, "maj7", 3, 2), {40, 50});
  chord.voicing = "Drop 2";
  chord.isCustomVoicing = true;
  chord.addedIntervals = std::vector<int>{14};
  chord.stretch = 1.5;

  // The requested voicing replaces the stored one; no other optional field survives.
  const Chord plain = rootPosition(chord, "Spread");
  EXPECT_EQ(plain.inversion, 0);
  EXPECT_EQ(plain.octave, 3);
  EXPECT_EQ(plain.voicing, "Spread");
  EXPECT_FALSE(plain.customNotes);
  EXPECT_FALSE(plain.isCustomVoicing);
  EXPECT_FALSE(plain.addedIntervals);
  EXPECT_FALSE(plain.stretch);
  EXPECT_EQ(plain.type, "maj7");
}

TEST(TransformsRootPosition, AlsoRewritesARest) {
  Chord rest = chordOf(0, "Rest");
  rest.stretch = 2;
  const Chord plain = rootPosition(rest, "Open");
  EXPECT_EQ(plain.voicing, "Open");
  EXPECT_FALSE(plain.stretch);
  EXPECT_EQ(plain.type, "Rest");
}

TEST(TransformsStretch, StepsByAQuarterWithinTheLimits) {
  const Chord close = chordOf(0, "Major");
  EXPECT_EQ(stepStretch(close, StretchDirection::Up).stretch, 1.25);
  EXPECT_EQ(stepStretch(close, StretchDirection::Down).stretch, 0.75);

  Chord wide = close;
  // Stepping down from 1.25 reaches 1, and the optional field is cleared rather than stored as 1.
  wide.stretch = 2;  // a close triad's largest expansion
  EXPECT_TRUE(isUnchanged(stepStretch(wide, StretchDirection::Up), wide));
  wide.stretch = 1.25;
  EXPECT_FALSE(stepStretch(wide, StretchDirection::Down).stretch);  // back to 1: field removed
}

TEST(TransformsStretch, StopsAtTheContractionLimitOfACluster) {
  // 60 61 62 collide at half spacing, so 0.75 is as close as they get.
  Chord cluster = withCustomNotes(chordOf(0, "Major"), {60, 61, 62});
  cluster.stretch = 0.75;
  EXPECT_TRUE(isUnchanged(stepStretch(cluster, StretchDirection::Down), cluster));
  // From 0.75 a step up reaches 1 and clears the field.
  EXPECT_FALSE(stepStretch(cluster, StretchDirection::Up).stretch);  // back to 1
}

}  // namespace
}  // namespace zandiro
