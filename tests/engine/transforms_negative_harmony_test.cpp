/*
 * These tests check negativeHarmony, which reflects a chord across an axis set by the key root and
 * rereads the result as a root and type. It keeps the new chord within six semitones of the
 * original's mean pitch. The card's id, duration, voicing and custom-voicing flag carry over. A
 * chord that mirrors onto itself, or a Rest, comes back unchanged.
 */
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "engine/generator.h"
#include "engine/transforms.h"
#include "transforms_test_support.h"

namespace zandiro {
namespace {

using transforms_test::chordOf;
using transforms_test::isUnchanged;

// Each row gives the key root, the chord's root and type, and the root and type it must flip to.
struct FlipCase {
  int keyRoot;
  int root;
  std::string type;
  int expectedRoot;
  std::string expectedType;
};

TEST(TransformsNegativeHarmony, MirrorsAroundTheKeysAxisInTheSameRegister) {
  // In C, G Major flips to F Minor and A Minor flips to Eb Major. The G-key row shows that the
  // axis moves with the key root.
  const FlipCase cases[] = {
      {0, 0, "Major", 0, "Minor"},
      {0, 7, "Major", 5, "Minor"},
      {0, 9, "Minor", 3, "Major"},
      {7, 7, "Major", 7, "Minor"},  // in G the tonic triad flips to G minor
  };
  for (const FlipCase& f : cases) {
    const Chord chord = chordOf(f.root, f.type);
    const Chord flipped = negativeHarmony(chord, f.keyRoot);
    EXPECT_EQ(flipped.root, f.expectedRoot) << f.type << " on " << f.root;
    EXPECT_EQ(flipped.type, f.expectedType) << f.type << " on " << f.root;
    EXPECT_LE(std::abs(meanPitch(notesOf(flipped)) - meanPitch(notesOf(chord))), 6)
        << f.type << " on " << f.root;
  }
}

TEST(TransformsNegativeHarmony, CMajorFlipsToCMinorAtTheSameOctave) {
  const Chord flipped = negativeHarmony(chordOf(0, "Major"), 0);
  // 48 52 55 becomes 48 51 55, with the root kept at octave 4.
  EXPECT_EQ(notesOf(flipped), (std::vector<int>{48, 51, 55}));
}

TEST(TransformsNegativeHarmony, KeepsTheCardsVoicingAndFlags) {
  Chord chord = chordOf(7, "Major");
  chord.id = "g-card";
  chord.durationBeats = 8;
  chord.voicing = "Drop 2";
  chord.isCustomVoicing = true;
  const Chord flipped = negativeHarmony(chord, 0);
  EXPECT_EQ(flipped.type, "Minor");
  EXPECT_EQ(flipped.voicing, "Drop 2");
  EXPECT_TRUE(flipped.isCustomVoicing);
  EXPECT_EQ(flipped.id, "g-card");
  EXPECT_EQ(flipped.durationBeats, 8);
}

TEST(TransformsNegativeHarmony, AChordThatMirrorsOntoItselfComesBackUnchanged) {
  Chord fifth = chordOf(0, "5");  // C and G swap places across the axis
  // The duration is set so that an identical mirror must also return every other field as it was.
  fifth.durationBeats = 8;
  EXPECT_TRUE(isUnchanged(negativeHarmony(fifth, 0), fifth));
  const Chord rest = chordOf(0, "Rest");
  EXPECT_TRUE(isUnchanged(negativeHarmony(rest, 0), rest));
}

}  // namespace
}  // namespace zandiro
