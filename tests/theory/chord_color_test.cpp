/*
 * Checks how a chord's colour is chosen. chordColorKey writes the root and the sorted intervals of
 * the quality as text, fnv1a32 hashes that text, and chordColorLight and chordColorDark use the
 * hash to pick a light and a dark entry. Only the root and the intervals decide the colour;
 * octave, voicing and inversion do not.
 */
#include "theory/chord_color.h"

#include <gtest/gtest.h>

namespace zandiro {
namespace {

Chord chord(int root, std::string type, int inversion = 0) {
  Chord c;
  c.root = root;
  c.type = std::move(type);
  c.inversion = inversion;
  return c;
}

TEST(ChordColorTest, KeyTextIsRootAndSortedIntervals) {
  EXPECT_EQ(chordColorKey(chord(0, "Major")), "0-0,4,7");
  EXPECT_EQ(chordColorKey(chord(2, "m7")), "2-0,3,7,10");
  // Root 14 is written as 2, and inversion 2 leaves the listed intervals as they are.
  EXPECT_EQ(chordColorKey(chord(14, "maj9", 2)), "2-0,4,7,11,14");
}

TEST(ChordColorTest, HashIsThirtyTwoBitFnv1a) {
  // With no bytes mixed in, the empty string hashes to the starting value.
  EXPECT_EQ(fnv1a32(""), 2166136261u);
  EXPECT_EQ(fnv1a32("a"), 0xe40c292cu);
  EXPECT_EQ(fnv1a32("0-0,4,7"), 793250287u);
  EXPECT_EQ(fnv1a32("9-0,3,7"), 2984461445u);
}

TEST(ChordColorTest, WorkedExamplesPickPaletteEntries) {
  EXPECT_EQ(chordColorLight(chord(0, "Major")), "#FFC6FF");
  EXPECT_EQ(chordColorDark(chord(0, "Major")), "#A65F98");
  EXPECT_EQ(chordColorLight(chord(9, "Minor")), "#A0C4FF");
  EXPECT_EQ(chordColorDark(chord(9, "Minor")), "#557BB5");
}

TEST(ChordColorTest, ColourFollowsRootAndIntervalsOnly) {
  Chord aMinor = chord(9, "Minor");
  Chord moved = chord(9, "Minor", 1);
  moved.octave = 6;
  moved.voicing = "Spread";
  EXPECT_EQ(chordColorLight(moved), chordColorLight(aMinor));
  EXPECT_EQ(chordColorDark(moved), chordColorDark(aMinor));

  // Names with identical intervals share the pair.
  for (auto [a, b] : {std::pair{"m7", "min7"}, std::pair{"7", "dom7"}}) {
    EXPECT_EQ(chordColorLight(chord(4, a)), chordColorLight(chord(4, b))) << a;
    EXPECT_EQ(chordColorDark(chord(4, a)), chordColorDark(chord(4, b))) << a;
  }
}

}  // namespace
}  // namespace zandiro
