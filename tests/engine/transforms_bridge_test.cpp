/*
 * These tests cover bridgeChord and smoothChord, which both replace a chord using its two
 * neighbours. bridgeChord picks a passing chord from the interval between the previous and next
 * chords. It places that chord near the neighbours' mean pitch and keeps the original's voicing,
 * stretch and added intervals while dropping its custom notes. smoothChord picks the in-key chord,
 * at the given complexity, that costs least against whichever neighbours sound, and it keeps the
 * original on a tie. Both return their input unchanged when the chord itself is a Rest or when
 * there is nothing to connect to.
 */
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "engine/transforms.h"
#include "theory/quality.h"
#include "transforms_test_support.h"

namespace zandiro {
namespace {

using transforms_test::chordOf;
using transforms_test::isUnchanged;
using transforms_test::withCustomNotes;

// Each row holds a failure label, the two neighbours and the root and type the bridge must
// produce; the chord being replaced plays no part in the choice.
struct BridgeCase {
  const char* between;
  Chord previous, next;
  int expectedRoot;
  std::string expectedType;
};

TEST(TransformsBridge, PicksThePassingChordByTheIntervalBetweenTheNeighbours) {
  const Chord c = chordOf(0, "Major");
  // Worked cases: C to D gives C# dim7 (root 1), C to Bb gives B dim7, C to Db and C to F give C
  // dom7, C to B minor gives F# dom7, and C to C gives G Major. A single Rest neighbour still
  // yields a dom7 here, unlike a null one.
  const BridgeCase cases[] = {
      {"C-D", c, chordOf(2, "Major"), 1, "dim7"},
      {"C-Bb", c, chordOf(10, "Major"), 11, "dim7"},
      {"C-Db", c, chordOf(1, "Major"), 0, "dom7"},
      {"C-B", c, chordOf(11, "Minor"), 6, "dom7"},
      {"C-C", c, c, 7, "Major"},
      {"C-F", c, chordOf(5, "Major"), 0, "dom7"},
      {"C-rest", c, chordOf(0, "Rest"), 7, "dom7"},
      {"rest-F", chordOf(0, "Rest"), chordOf(5, "Major"), 0, "dom7"},
  };
  // The replaced chord is E Minor in every row, so any difference in the result comes from the
  // neighbours alone.
  const Chord chord = chordOf(4, "Minor");
  for (const BridgeCase& b : cases) {
    const Chord bridged = bridgeChord(chord, &b.previous, &b.next);
    EXPECT_EQ(bridged.root, b.expectedRoot) << b.between;
    EXPECT_EQ(bridged.type, b.expectedType) << b.between;
  }
}

TEST(TransformsBridge, NeedsTwoNeighboursAndSomethingToConnect) {
  const Chord chord = chordOf(4, "Minor");
  const Chord c = chordOf(0, "Major");
  const Chord rest = chordOf(0, "Rest");
  // A null neighbour on either side, Rests on both sides, or a Rest as the chord itself all leave
  // the input untouched.
  EXPECT_TRUE(isUnchanged(bridgeChord(chord, nullptr, &c), chord));
  EXPECT_TRUE(isUnchanged(bridgeChord(chord, &c, nullptr), chord));
  EXPECT_TRUE(isUnchanged(bridgeChord(chord, &rest, &rest), chord));
  EXPECT_TRUE(isUnchanged(bridgeChord(rest, &c, &c), rest));
}

TEST(TransformsBridge, PlacesTheChordNearestTheNeighboursMeanPitch) {
  // Between two close C Major triads (mean 51.67) the G Major in inversion 1
  // at octave 3 (47 50 55, mean 50.67) sits nearest.
  const Chord c = chordOf(0, "Major");
  // The input sits at octave 6, which shows that the register comes from the neighbours and not
  // from the chord's own octave.
  const Chord bridged = bridgeChord(chordOf(4, "Minor", 6), &c, &c);
  EXPECT_EQ(bridged.inversion, 1);
  EXPECT_EQ(bridged.octave, 3);
}

// Spacing settings survive the bridge, but the old custom notes would spell the wrong chord, so
// they go.
TEST(TransformsBridge, KeepsTheChordsOwnSpacingButDropsItsCustomNotes) {
  Chord chord = withCustomNotes(chordOf(4, "Minor"), {52, 55, 59});
  chord.voicing = "Spread";
  chord.stretch = 1.5;
  chord.addedIntervals = std::vector<int>{14};
  const Chord c = chordOf(0, "Major");
  const Chord d = chordOf(2, "Major");
  const Chord bridged = bridgeChord(chord, &c, &d);
  EXPECT_FALSE(bridged.customNotes);
  EXPECT_EQ(bridged.voicing, "Spread");
  EXPECT_EQ(bridged.stretch, 1.5);
  EXPECT_EQ(bridged.addedIntervals, std::vector<int>{14});
}

// The shared neighbours are C and G around the chord being smoothed, with a Rest standing for a
// silent neighbour.
class TransformsSmooth : public ::testing::Test {
 protected:
  const Chord c = chordOf(0, "Major");  // 48 52 55
  const Chord g = chordOf(7, "Major");  // 55 59 62
  const Chord rest = chordOf(0, "Rest");
};

TEST_F(TransformsSmooth, ChoosesTheInKeyChordClosestToBothNeighbours) {
  // F# Major costs 7 against C and G; C Major, E Minor and G Major cost 3 and
  // C Major comes first. Its inversion 1 at octave 4 (mean 55.67) sits nearest
  // to the neighbours' mean of 55.17.
  const Chord smoothed =
      smoothChord(chordOf(6, "Major"), &c, &g, 0, Mode::Major, Complexity::Triads);
  EXPECT_EQ(smoothed.root, 0);
  EXPECT_EQ(smoothed.type, "Major");
  EXPECT_EQ(smoothed.inversion, 1);
  EXPECT_EQ(smoothed.octave, 4);
}

TEST_F(TransformsSmooth, KeepsAChordNothingBeatsStrictly) {
  // Replacement needs a strictly lower cost, so an E Minor that ties C Major stays as it is.
  const Chord e = chordOf(4, "Minor");  // ties with C Major at cost 3, already in place
  EXPECT_TRUE(isUnchanged(smoothChord(e, &c, &g, 0, Mode::Major, Complexity::Triads), e));
}

// With only the previous chord sounding, the choice and placement follow C alone. With a Rest
// before G, the choice follows G, and the octave-2 input moves up into G's register.
TEST_F(TransformsSmooth, ListensToTheNeighbourThatSounds) {
  const Chord towardsPrevious =
      smoothChord(chordOf(6, "Major"), &c, nullptr, 0, Mode::Major, Complexity::Triads);
  EXPECT_EQ(towardsPrevious.root, 0);
  EXPECT_EQ(towardsPrevious.inversion, 0);
  EXPECT_EQ(towardsPrevious.octave, 4);

  const Chord towardsNext =
      smoothChord(chordOf(6, "Major", 2), &rest, &g, 0, Mode::Major, Complexity::Triads);
  EXPECT_EQ(towardsNext.root, 7);
  EXPECT_EQ(towardsNext.type, "Major");
  EXPECT_EQ(towardsNext.octave, 4);  // the next chord's register, not its own
}

TEST_F(TransformsSmooth, NeedsANeighbourThatSounds) {
  const Chord chord = chordOf(6, "Major");
  EXPECT_TRUE(
      isUnchanged(smoothChord(chord, &rest, nullptr, 0, Mode::Major, Complexity::Triads), chord));
  EXPECT_TRUE(isUnchanged(smoothChord(rest, &c, &g, 0, Mode::Major, Complexity::Triads), rest));
}

// Under Sevenths the chosen replacement must itself be a sevenths-complexity type.
TEST_F(TransformsSmooth, RespectsTheComplexity) {
  const Chord smoothed =
      smoothChord(chordOf(6, "Major"), &c, &g, 0, Mode::Major, Complexity::Sevenths);
  EXPECT_EQ(complexityOf(smoothed.type), Complexity::Sevenths) << smoothed.type;
}

TEST_F(TransformsSmooth, DropsCustomNotes) {
  const Chord chord = withCustomNotes(chordOf(6, "Major"), {54, 58, 61});
  EXPECT_FALSE(smoothChord(chord, &c, &g, 0, Mode::Major, Complexity::Triads).customNotes);
}

}  // namespace
}  // namespace zandiro
