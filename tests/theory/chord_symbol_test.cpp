/*
 * Checks chordSymbol and symbolSuffix, which write a chord as its root name, the suffix of its
 * quality and, when inverted, a slash and the bass note. kExpectedSuffixes mirrors kQualityTable
 * in order with Rest left out, so adding or moving a quality needs the same change here. Root and
 * bass are spelled with sharps or flats as the Accidentals argument asks. Only root, quality and
 * inversion affect the text.
 */
#include "theory/chord_symbol.h"

#include <gtest/gtest.h>

#include "theory/quality_table.h"

namespace zandiro {
namespace {

// Builds a chord with only root, quality name and inversion set; every other field keeps its
// default.
Chord chord(int root, std::string type, int inversion = 0) {
  Chord c;
  c.root = root;
  c.type = std::move(type);
  c.inversion = inversion;
  return c;
}

struct SuffixRow {
  const char* quality;
  const char* suffix;
};

// The symbol suffix of every quality, in table order (Rest has a whole symbol instead).
constexpr SuffixRow kExpectedSuffixes[] = {
    {"4", "4"},
    {"5", "5"},
    {"6", "6"},
    {"7", "7"},
    {"9", "9"},
    {"Unison", "(unison)"},
    {"maj3", "maj3"},
    {"min3", "m3"},
    {"maj2", "maj2"},
    {"min2", "m2"},
    {"tritone", "tritone"},
    {"m6(no3,5)", "m6(no3,5)"},
    {"maj6(no3,5)", "maj6(no3,5)"},
    {"m7(no3,5)", "m7(no3,5)"},
    {"maj7(no3,5)", "maj7(no3,5)"},
    {"Major", ""},
    {"Minor", "m"},
    {"Diminished", "dim"},
    {"Augmented", "aug"},
    {"maj(b5)", "maj(b5)"},
    {"sus2", "sus2"},
    {"sus4", "sus4"},
    {"sus2/4", "sus2/4"},
    {"7sus2", "7sus2"},
    {"maj7sus2", "maj7sus2"},
    {"maj7", "maj7"},
    {"min7", "m7"},
    {"m7", "m7"},
    {"dom7", "7"},
    {"m6", "m6"},
    {"m7b5", "m7b5"},
    {"dim7", "dim7"},
    {"7#9", "7#9"},
    {"7b9", "7b9"},
    {"m(maj7)", "m(maj7)"},
    {"maj7#5", "maj7#5"},
    {"7sus4", "7sus4"},
    {"maj9", "maj9"},
    {"min9", "m9"},
    {"m9", "m9"},
    {"dom9", "9"},
    {"add9", "add9"},
    {"maj_add9", "majadd9"},
    {"m(add9)", "m(add9)"},
    {"madd9", "madd9"},
    {"min_add9", "madd9"},
    {"sus4_9", "sus4(9)"},
    {"maj11", "maj11"},
    {"min11", "m11"},
    {"m11", "m11"},
    {"dom11", "11"},
    {"add11", "add11"},
    {"maj_add11", "majadd11"},
    {"m(add11)", "m(add11)"},
    {"madd11", "madd11"},
    {"min_add11", "madd11"},
    {"maj13", "maj13"},
    {"m13", "m13"},
    {"dom13", "13"},
    {"add13", "add13"},
    {"maj_add13", "majadd13"},
    {"madd13", "madd13"},
    {"min_add13", "madd13"},
    {"6add9", "6add9"},
    {"m6add9", "m6add9"},
    {"add(b9)", "add(b9)"},
    {"m(addb9)", "m(addb9)"},
    {"add(#11)", "add(#11)"},
    {"9sus4", "9sus4"},
    {"13sus4", "13sus4"},
    {"7b5", "7b5"},
    {"7#5", "7#5"},
    {"7#11", "7#11"},
    {"7b13", "7b13"},
    {"7b9b13", "7b9b13"},
    {"7b9#11", "7b9#11"},
    {"7#9#11", "7#9#11"},
    {"7#9b13", "7#9b13"},
    {"maj7#11", "maj7#11"},
    {"m7b9", "m7b9"},
    {"alt", "alt"},
    {"7no3", "7no3"},
    {"maj7no3", "maj7no3"},
    {"min7no5", "m7no5"},
    {"maj7no5", "maj7no5"},
    {"dom7no5", "dom7no5"},
    {"maj9#11", "maj9#11"},
    {"min13", "min13"},
    {"sus4_13", "13sus4"},
    {"maj7b5(no3)", "maj7b5(no3)"},
    {"maj7sus4(no5)", "maj7sus4(no5)"},
    {"add9(no5)", "add9(no5)"},
    {"sus2/4(no5)", "sus2/4(no5)"},
    {"sus4(b3)", "sus4(b3)"},
};

TEST(ChordSymbolTest, EveryQualityHasItsSuffix) {
  // One row per quality except Rest, which is written as a whole word rather than a root plus a
  // suffix.
  ASSERT_EQ(std::size(kExpectedSuffixes), static_cast<size_t>(kQualityCount - 1));
  size_t row = 0;
  for (const QualityDef& quality : kQualityTable) {
    // Rest is skipped without advancing row, so the rows stay in step with the table.
    if (quality.name == kRest) continue;
    const SuffixRow& expected = kExpectedSuffixes[row++];
    ASSERT_EQ(quality.name, expected.quality);
    EXPECT_EQ(symbolSuffix(expected.quality), expected.suffix) << expected.quality;
    // Root 0 is written C, so each symbol is C followed by the expected suffix, or plain C for
    // Major's empty suffix.
    EXPECT_EQ(chordSymbol(chord(0, expected.quality)), std::string("C") + expected.suffix);
  }
}

TEST(ChordSymbolTest, NamesOutsideTheOverridesAreShortened) {
  // Names without a fixed suffix are shortened: minor becomes m and major becomes maj, and spaces
  // and underscores go, so min_major_7 gives mmaj7.
  EXPECT_EQ(symbolSuffix("minor7"), "m7");
  EXPECT_EQ(symbolSuffix("major 7"), "maj7");
  EXPECT_EQ(symbolSuffix("min_major_7"), "mmaj7");
  EXPECT_EQ(symbolSuffix("dom7no5"), "dom7no5");
}

TEST(ChordSymbolTest, InversionsWriteTheBassAfterASlash) {
  struct Case {
    Chord chord;
    Accidentals accidentals;
    const char* symbol;
  };
  // The bass is the tone the inversion rotates to the front, counted in the quality's interval
  // order and wrapped by the number of tones. maj7 has four tones, so inversion 3 is B, and m7
  // with inversion 8 gives 8 mod 4 = 0, root position. Root 10 is Bb with flats and A# with
  // sharps, and the bass follows the same choice.
  const Case cases[] = {
      {chord(0, "Major", 1), Accidentals::Sharp, "C/E"},
      {chord(0, "Major", 2), Accidentals::Sharp, "C/G"},
      {chord(0, "maj7", 3), Accidentals::Sharp, "Cmaj7/B"},
      {chord(2, "m7"), Accidentals::Sharp, "Dm7"},
      {chord(10, "7", 2), Accidentals::Flat, "Bb7/F"},
      {chord(10, "7", 2), Accidentals::Sharp, "A#7/F"},
      {chord(3, "Minor", 1), Accidentals::Flat, "Ebm/Gb"},
      // The rotation brings the ninth to the front although the root an octave up
      // sounds lower: the symbol names the rotated tone.
      {chord(0, "madd9", 3), Accidentals::Sharp, "Cmadd9/D"},
      {chord(0, "maj9", 4), Accidentals::Sharp, "Cmaj9/D"},
      // A full turn of inversions is root position again.
      {chord(0, "Major", 3), Accidentals::Sharp, "C"},
      {chord(0, "m7", 8), Accidentals::Sharp, "Cm7"},
      {chord(0, "Unison", 1), Accidentals::Sharp, "C(unison)"},
  };
  for (const Case& c : cases) EXPECT_EQ(chordSymbol(c.chord, c.accidentals), c.symbol) << c.symbol;
}

TEST(ChordSymbolTest, RestIsWrittenRestWhateverItsRoot) {
  // Root and inversion are set to show that neither reaches the written Rest.
  Chord rest = chord(7, "Rest", 1);
  EXPECT_EQ(chordSymbol(rest), "Rest");
  EXPECT_EQ(chordSymbol(rest, Accidentals::Flat), "Rest");
}

TEST(ChordSymbolTest, OnlyRootQualityAndInversionChangeTheSymbol) {
  // Inversion 1 of A minor puts C in the bass. The octave, voicing, custom notes, added intervals
  // and stretch set below leave the symbol unchanged.
  Chord c = chord(9, "Minor", 1);
  c.octave = 2;
  c.voicing = "Drop 2";
  c.customNotes = std::vector<int>{60, 64, 67};
  c.addedIntervals = std::vector<int>{14};
  c.stretch = 1.5;
  EXPECT_EQ(chordSymbol(c), "Am/C");
}

}  // namespace
}  // namespace zandiro
