/*
 * Tests for the two quality cycles. cycleComplexityLevel moves a chord to the next complexity
 * level, wrapping from Alterations back to Dyads, and picks a quality whose notes fit the key,
 * read from the chord's degree relative to the key root. cycleChordType steps to the next quality
 * in a fixed list and starts over from a quality that is not in it. Both cycles wrap the inversion
 * into the new quality, clear the remembered intended kind, and return a Rest untouched.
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

// A starting root and quality, and the quality expected after one level cycle in C major.
struct LevelCase {
  int root;
  std::string type;
  std::string expectedType;
};

TEST(TransformsComplexityLevel, StepsToTheNextLevelWithAQualityThatFitsTheKey) {
  // Every row is in C major with key root 0. The E Minor row shows that a candidate using a pitch
  // outside the key is skipped for the next one that fits.
  const LevelCase cases[] = {
      {0, "Major", "sus2"},  // Triads to Sus/Add
      {4, "Minor", "sus4"},  // E sus2 would need F#
      {2, "m7", "m9"},
      {7, "7", "maj9"},  // family major; no major extension on G fits, so the first
      {0, "alt", "5"},   // Alterations wrap round to Dyads
      {0, "5", "Major"},
      {11, "Diminished", "sus4"},
  };
  for (const LevelCase& c : cases)
    EXPECT_EQ(cycleComplexityLevel(chordOf(c.root, c.type), Mode::Major, 0).type, c.expectedType)
        << c.type << " on " << c.root;
}

// With key root 7, E is degree vi and F# belongs to the scale, so the sus2 that was refused in C
// major is now chosen.
TEST(TransformsComplexityLevel, ReadsTheDegreeFromTheKeyRoot) {
  // E Minor is the vi of G major, where E sus2 (E F# B) fits.
  EXPECT_EQ(cycleComplexityLevel(chordOf(4, "Minor"), Mode::Major, 7).type, "sus2");
}

TEST(TransformsComplexityLevel, WrapsTheInversionAndForgetsTheIntendedKind) {
  Chord chord = withCustomNotes(chordOf(0, "maj7#11", 4, 5), {60, 64});
  chord.intendedComplexity = "Sevenths";
  chord.intendedType = "maj7";
  // The maj7#11 at inversion 5 becomes the dyad "5" at inversion 1. The intended complexity and
  // type are cleared, while the custom notes are passed through as they were.
  const Chord cycled = cycleComplexityLevel(chord, Mode::Major, 0);
  EXPECT_EQ(cycled.type, "5");
  EXPECT_EQ(cycled.inversion, 1);
  EXPECT_FALSE(cycled.intendedComplexity);
  EXPECT_FALSE(cycled.intendedType);
  EXPECT_EQ(cycled.customNotes, (std::vector<int>{60, 64}));
}

// Each cycle must produce the next entry in order. The final m7 checks that maj7 wraps back to the
// head of the list.
TEST(TransformsChordType, CyclesThroughTheLevelsList) {
  const std::vector<std::string> sevenths{"m7",     "dom7",  "m7b5", "dim7", "m(maj7)",
                                          "maj7#5", "7sus4", "maj7", "m7"};
  Chord chord = chordOf(0, sevenths.front());
  for (size_t k = 1; k < sevenths.size(); ++k) {
    chord = cycleChordType(chord);
    EXPECT_EQ(chord.type, sevenths[k]);
  }
}

TEST(TransformsChordType, StartsOverFromAQualityOutsideTheList) {
  // A 7 is not in the sevenths sequence above, yet it still moves on to maj7. alt moves to 7b5.
  EXPECT_EQ(cycleChordType(chordOf(0, "7")).type, "maj7");
  EXPECT_EQ(cycleChordType(chordOf(0, "alt")).type, "7b5");  // the last wraps to the first
}

TEST(TransformsChordType, WrapsTheInversionIntoTheNewQuality) {
  // The inversion 3 of add(#11) comes out as 0 in maj7b5(no3), and the intended type set here is
  // dropped.
  Chord chord = chordOf(0, "add(#11)", 4, 3);
  chord.intendedType = "add9";
  const Chord cycled = cycleChordType(chord);
  EXPECT_EQ(cycled.type, "maj7b5(no3)");
  EXPECT_EQ(cycled.inversion, 0);
  EXPECT_FALSE(cycled.intendedType);
}

TEST(TransformsChordType, BothCyclesLeaveARestAlone) {
  const Chord rest = chordOf(0, "Rest");
  EXPECT_TRUE(isUnchanged(cycleChordType(rest), rest));
  EXPECT_TRUE(isUnchanged(cycleComplexityLevel(rest, Mode::Major, 0), rest));
}

}  // namespace
}  // namespace zandiro
