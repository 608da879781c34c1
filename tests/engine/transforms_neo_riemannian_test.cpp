/*
 * Tests for neoRiemannian, which swaps a chord between paired major and minor qualities using four
 * step kinds (parallel, leading-tone, relative and slide). The tests check that each step undoes
 * itself when applied twice, that qualities with no partner come back unchanged, and that custom
 * notes are dropped while the other fields are kept. Chords are built with the shared chordOf
 * helper. The isUnchanged check also compares ids.
 */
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

// One table row: which step to apply, the starting root pitch class and quality, and the root and
// quality expected after the move.
struct MoveCase {
  int step;
  int root;
  std::string type;
  int expectedRoot;
  std::string expectedType;
};

TEST(TransformsNeoRiemannian, MovesBetweenMajorAndMinorPartners) {
  // Worked rows on C Major (root 0): the leading-tone step gives root 4 Minor, the relative step
  // gives root 9 Minor, and the slide step gives root 1 Minor. Each paired row checks the way
  // back.
  const MoveCase cases[] = {
      {kParallelStep, 0, "Major", 0, "Minor"},    {kParallelStep, 0, "Minor", 0, "Major"},
      {kParallelStep, 0, "7", 0, "m7"},           {kParallelStep, 0, "maj7", 0, "m7"},
      {kParallelStep, 0, "m7", 0, "maj7"},        {kLeadingToneStep, 0, "Major", 4, "Minor"},
      {kLeadingToneStep, 4, "Minor", 0, "Major"}, {kLeadingToneStep, 0, "maj3", 4, "min3"},
      {kRelativeStep, 0, "Major", 9, "Minor"},    {kRelativeStep, 9, "Minor", 0, "Major"},
      {kSlideStep, 0, "Major", 1, "Minor"},       {kSlideStep, 1, "Minor", 0, "Major"},
  };
  for (const MoveCase& c : cases) {
    const Chord moved = neoRiemannian(chordOf(c.root, c.type), c.step);
    EXPECT_EQ(moved.root, c.expectedRoot) << c.type << " on " << c.root << " step " << c.step;
    EXPECT_EQ(moved.type, c.expectedType) << c.type << " on " << c.root << " step " << c.step;
  }
}

TEST(TransformsNeoRiemannian, EachMoveUndoesItself) {
  for (int step : {kParallelStep, kLeadingToneStep, kRelativeStep, kSlideStep}) {
    // The octave and inversion are not the defaults, so applying a step twice must carry them
    // through unchanged as well.
    const Chord chord = chordOf(5, "Major", 3, 2);
    EXPECT_TRUE(isUnchanged(neoRiemannian(neoRiemannian(chord, step), step), chord)) << step;
  }
}

// A chord whose quality has no partner must come back as the same record, id included, not as an
// edited copy.
TEST(TransformsNeoRiemannian, LeavesQualitiesWithoutAPartnerAlone) {
  for (const char* type : {"Diminished", "sus4", "5", "Rest"}) {
    const Chord chord = chordOf(0, type);
    EXPECT_TRUE(isUnchanged(neoRiemannian(chord, kParallelStep), chord)) << type;
  }
}

TEST(TransformsNeoRiemannian, DropsCustomNotesAndKeepsTheRest) {
  Chord chord = withCustomNotes(chordOf(0, "7", 5, 3), {60, 64, 67, 70});
  chord.voicing = "Drop 2";
  chord.addedIntervals = std::vector<int>{14};
  // The parallel step turns a 7 into an m7. The old custom notes are cleared, while the inversion,
  // octave, voicing and added intervals all survive the move.
  const Chord moved = neoRiemannian(chord, kParallelStep);
  EXPECT_FALSE(moved.customNotes);
  EXPECT_EQ(moved.inversion, 3);
  EXPECT_EQ(moved.octave, 5);
  EXPECT_EQ(moved.voicing, "Drop 2");
  EXPECT_EQ(moved.addedIntervals, std::vector<int>{14});
}

}  // namespace
}  // namespace zandiro
