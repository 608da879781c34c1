#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "engine/transforms.h"
#include "transforms_test_support.h"

namespace zandiro {
namespace {

using transforms_test::chordOf;
using transforms_test::isUnchanged;
using transforms_test::withCustomNotes;

struct DegreeCase {
  int keyRoot;
  Mode mode;
  int root;
  std::string type;
  int steps;
  int expectedRoot;
  std::string expectedType;
  int expectedOctave;
};

TEST(TransformsScaleDegree, MovesAlongTheScaleAndDressesTheNewDegree) {
  const DegreeCase cases[] = {
      {0, Mode::Major, 7, "7", 1, 9, "m7", 4},
      {0, Mode::Major, 0, "maj7", 4, 7, "7", 4},      // degree 7 takes the dominant row
      {0, Mode::Major, 11, "m7b5", 1, 0, "maj7", 5},  // B to C wraps into the next octave
      {0, Mode::Major, 0, "Major", -1, 11, "Diminished", 3},
      {0, Mode::Major, 2, "Minor", 1, 4, "Minor", 4},
      {0, Mode::Major, 0, "sus4", 1, 2, "sus4", 4},    // stays in its sub-family
      {2, Mode::Major, 9, "7", 1, 11, "m7", 4},        // in D major: A7 to Bm7
      {0, Mode::Minor, 7, "Minor", 1, 8, "Major", 4},  // natural minor: G to A flat
      {0, Mode::Major, 1, "Major", 1, 2, "Minor", 4},  // C# is as near C as D: C wins
  };
  for (const DegreeCase& c : cases) {
    const Chord moved = scaleDegreeShift(chordOf(c.root, c.type), c.steps, c.keyRoot, c.mode);
    EXPECT_EQ(moved.root, c.expectedRoot) << c.type << " on " << c.root << " by " << c.steps;
    EXPECT_EQ(moved.type, c.expectedType) << c.type << " on " << c.root << " by " << c.steps;
    EXPECT_EQ(moved.octave, c.expectedOctave) << c.type << " on " << c.root << " by " << c.steps;
  }
}

TEST(TransformsScaleDegree, RemembersTheWantedKindAcrossAFallback) {
  // E offers no ninth chord in C major at Extensions, only E m7 (Sevenths):
  // the chord remembers it wanted a maj9 and gets one back on F.
  const Chord e = scaleDegreeShift(chordOf(0, "maj9"), 2, 0, Mode::Major);
  EXPECT_EQ(e.type, "m7");
  EXPECT_EQ(e.intendedComplexity, "Extensions");
  EXPECT_EQ(e.intendedType, "maj9");

  const Chord f = scaleDegreeShift(e, 1, 0, Mode::Major);
  EXPECT_EQ(f.root, 5);
  EXPECT_EQ(f.type, "maj9");
  EXPECT_FALSE(f.intendedComplexity);
  EXPECT_FALSE(f.intendedType);
}

TEST(TransformsScaleDegree, AThirteenthSettlesForTheNearestLowerExtension) {
  // A in C major offers m9 and m11: the m13 of D keeps as much as it can.
  const Chord moved = scaleDegreeShift(chordOf(2, "m13"), 4, 0, Mode::Major);
  EXPECT_EQ(moved.root, 9);
  EXPECT_EQ(moved.type, "m11");
}

TEST(TransformsScaleDegree, KeepsTheInversionWithinTheNewQuality) {
  const Chord moved = scaleDegreeShift(chordOf(7, "7", 4, 3), 1, 0, Mode::Major);
  EXPECT_EQ(moved.type, "m7");
  EXPECT_EQ(moved.inversion, 3);
  // F offers only maj9: the maj13's last inversion wraps into the shorter chord.
  const Chord shorter = scaleDegreeShift(chordOf(0, "maj13", 4, 6), 3, 0, Mode::Major);
  EXPECT_EQ(shorter.type, "maj9");
  EXPECT_EQ(shorter.inversion, 1);
}

TEST(TransformsScaleDegree, MovesCustomNotesByTheSameDistanceAndKeepsTheQuality) {
  const Chord chord = withCustomNotes(chordOf(0, "Major"), {60, 64, 67});
  const Chord up = scaleDegreeShift(chord, 1, 0, Mode::Major);
  EXPECT_EQ(up.root, 2);
  EXPECT_EQ(up.type, "Major");
  EXPECT_EQ(up.customNotes, (std::vector<int>{62, 66, 69}));

  const Chord down = scaleDegreeShift(chord, -1, 0, Mode::Major);
  EXPECT_EQ(down.root, 11);
  EXPECT_EQ(down.octave, 3);
  EXPECT_EQ(down.customNotes, (std::vector<int>{59, 63, 66}));
}

TEST(TransformsScaleDegree, LeavesARestAlone) {
  const Chord rest = chordOf(0, "Rest");
  EXPECT_TRUE(isUnchanged(scaleDegreeShift(rest, 1, 0, Mode::Major), rest));
}

}  // namespace
}  // namespace zandiro
