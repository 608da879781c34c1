#include <gtest/gtest.h>

#include <vector>

#include "engine/transforms.h"
#include "transforms_test_support.h"

namespace zandiro {
namespace {

using transforms_test::chordOf;
using transforms_test::isUnchanged;
using transforms_test::withCustomNotes;

TEST(TransformsConform, CAugmentedSnapsToCMajorInCMajor) {
  // G# may go to G (C Major) or A (A Minor, inversion 1): both weigh 20 and lie
  // a third of a semitone from the mean, so the first combination wins.
  Chord chord = chordOf(0, "Augmented");
  chord.id = "aug";
  chord.durationBeats = 6;
  chord.voicing = "Spread";
  const Chord conformed = conformToScale(chord, 0, Mode::Major);
  EXPECT_EQ(conformed.root, 0);
  EXPECT_EQ(conformed.type, "Major");
  EXPECT_EQ(conformed.id, "aug");
  EXPECT_EQ(conformed.durationBeats, 6);
  EXPECT_EQ(conformed.voicing, "Spread");
}

TEST(TransformsConform, PrefersTheStrongerReadingInMinor) {
  // E may go to E flat (C Minor, weight 20) or F (C sus4, weight 10).
  const Chord conformed = conformToScale(chordOf(0, "Major"), 0, Mode::Minor);
  EXPECT_EQ(conformed.root, 0);
  EXPECT_EQ(conformed.type, "Minor");
}

TEST(TransformsConform, LeavesAChordInTheScaleAsItIs) {
  const Chord cMajor = chordOf(0, "Major");
  EXPECT_TRUE(isUnchanged(conformToScale(cMajor, 0, Mode::Major), cMajor));
  // The minor scale holds the raised seventh, so the major dominant fits it.
  const Chord gMajor = chordOf(7, "Major");
  EXPECT_TRUE(isUnchanged(conformToScale(gMajor, 0, Mode::Minor), gMajor));
  const Chord rest = chordOf(0, "Rest");
  EXPECT_TRUE(isUnchanged(conformToScale(rest, 0, Mode::Major), rest));
}

TEST(TransformsConform, AReadingThatMergesPitchClassesDoesNotCount) {
  // C with an added C#: snapping C# down to C would leave one pitch class,
  // so the reading with D counts even though it deviates as much.
  Chord chord = chordOf(0, "Unison");
  chord.addedIntervals = std::vector<int>{1};
  const Chord conformed = conformToScale(chord, 0, Mode::Major);
  EXPECT_EQ(conformed.root, 0);
  EXPECT_EQ(conformed.type, "maj2");
}

TEST(TransformsConform, CustomNotesTakeTheCombinationNearestTheirMean) {
  // C# and D# (mean 62): 60/62, 60/64, 62/62 and 62/64; 60/64 keeps the mean.
  const Chord chord = withCustomNotes(chordOf(0, "maj2"), {61, 63});
  const Chord conformed = conformToScale(chord, 0, Mode::Major);
  EXPECT_EQ(conformed.customNotes, (std::vector<int>{60, 64}));
  EXPECT_EQ(conformed.type, "maj2");
}

TEST(TransformsConform, CustomNotesAreSnappedOnceNotStretchedAgain) {
  // Stretched by 1.25, 60 64 67 sound 60 65 69, all in C major. The snapped
  // notes already hold the spacing, so the result sounds the same and a second
  // press finds nothing to do.
  Chord chord = withCustomNotes(chordOf(0, "Major"), {60, 64, 67});
  chord.stretch = 1.25;
  const Chord conformed = conformToScale(chord, 0, Mode::Major);
  EXPECT_EQ(notesOf(conformed), notesOf(chord));
  EXPECT_TRUE(isUnchanged(conformToScale(conformed, 0, Mode::Major), conformed));
}

}  // namespace
}  // namespace zandiro
