/*
 * Checks how qualityFromSuffix turns the text after a chord's root into a quality name. As the
 * tests show, a suffix is first cleaned by cleanChordSuffix and then looked up in
 * kChordSuffixAliases. Next it is read by inference from numbers, chord words and alteration
 * marks. Last it is matched against the ordered kChordSuffixPatterns, where the first pattern the
 * suffix contains wins, and with no match at all it is Major. Both tables are compared entry by
 * entry with lists written out here, so a change to their contents or order must be made in both
 * places.
 */
#include "theory/chord_suffix_quality.h"

#include <gtest/gtest.h>

#include <set>
#include <string>
#include <string_view>
#include <vector>

#include "theory/chord_suffix_tables.h"
#include "theory/quality_table.h"

namespace zandiro {
namespace {

// Splits "a; b; c" (or "a → b; c → d") at the given separator.
std::vector<std::string> splitAt(std::string_view text, std::string_view separator) {
  std::vector<std::string> parts;
  // Each pass takes the text up to the next separator. When none is left, find returns npos, end -
  // start is larger than what remains, and substr clamps it to the rest of the text, which gives
  // the last part.
  for (size_t start = 0;;) {
    const size_t end = text.find(separator, start);
    parts.emplace_back(text.substr(start, end - start));
    // A separator at the very end yields an empty last part, and empty text yields one empty part.
    if (end == std::string_view::npos) return parts;
    start = end + separator.size();
  }
}

// One row per quality, with all its written suffixes joined by semicolons so the table reads like
// the chord vocabulary.
struct AliasRow {
  const char* quality;
  const char* suffixes;  // as the chord vocabulary lists them, "(empty)" for none
};

// The written ways of naming each quality, one row per quality.
const AliasRow kAliasRows[] = {
    {"Unison", "unison; unis; octave; oct"},
    {"5", "5; power"},
    {"maj3", "maj3; major3rd"},
    {"min3", "min3; minor3rd; m3"},
    {"maj2", "maj2; major2nd"},
    {"min2", "min2; minor2nd; m2"},
    {"4", "4"},
    {"tritone", "tritone"},
    {"m6(no3,5)", "m6no3,5; m6no3no5; m6no35; min6no3,5; min6no3no5; min6no35"},
    {"maj6(no3,5)", "maj6no3,5; maj6no3no5; maj6no35; major6no3,5; major6no3no5; major6no35"},
    {"m7(no3,5)", "m7no3,5; m7no3no5; m7no35; min7no3,5; min7no3no5; min7no35"},
    {"maj7(no3,5)", "maj7no3,5; maj7no3no5; maj7no35; major7no3,5; major7no3no5; major7no35"},
    {"Major", "(empty); maj; major; δ"},
    {"Minor", "m; min; minor; -"},
    {"Diminished", "dim; °; o"},
    {"Augmented", "aug; +"},
    {"maj(b5)", "majb5; majorb5; flatfive"},
    {"7b5", "maj7b5; 7b5; 7-5"},
    {"sus2", "sus2"},
    {"sus4", "sus4; sus"},
    {"sus2/4", "sus2/4; sus24; sus2sus4"},
    {"maj7", "maj7; major7; δ7"},
    {"m7", "m7; -7"},
    {"min7", "min7; minor7"},
    {"dom7", "dom7"},
    {"7", "7"},
    {"6", "6; maj6"},
    {"m6", "m6; min6; minor6"},
    {"m7b5", "m7b5; min7b5; ø; halfdim"},
    {"dim7", "dim7; °7; o7"},
    {"m(maj7)", "mmaj7; minmaj7; mδ7"},
    {"maj7#5", "maj7#5; maj7+5; +maj7"},
    {"7sus4", "7sus4; 7sus"},
    {"maj7no5", "maj7no5"},
    {"min7no5", "min7no5; m7no5"},
    {"dom7no5", "dom7no5; 7no5"},
    {"maj7no3", "maj7no3"},
    {"7no3", "7no3"},
    {"maj7b5(no3)", "maj7b5no3"},
    {"maj7sus4(no5)", "maj7sus4no5"},
    {"add9(no5)", "add9no5"},
    {"sus2/4(no5)", "sus2/4no5; sus24no5"},
    {"sus4(b3)", "sus4b3"},
    {"maj7sus2", "maj7sus2"},
    {"7sus2", "7sus2"},
    {"7#9", "7#9; 7+9"},
    {"7b9", "7b9; 7-9"},
    {"7#5", "7#5; 7+5"},
    {"7#11", "7#11; 7+11"},
    {"7b13", "7b13; 7-13"},
    {"7b9b13", "7b9b13"},
    {"7b9#11", "7b9#11"},
    {"7#9#11", "7#9#11"},
    {"7#9b13", "7#9b13"},
    {"maj7#11", "maj7#11; maj7+11; lydian"},
    {"maj9#11", "maj9#11"},
    {"m7b9", "m7b9; min7b9; phrygian"},
    {"alt", "alt; 7alt"},
    {"m6add9", "m6add9; m6/9; min6/9; min6add9"},
    {"6add9", "6add9; 6/9; maj6/9; maj6add9"},
    {"sus4_13", "13sus4; 13sus; sus413"},
    {"9sus4", "9sus4; 9sus"},
    {"sus4_9", "sus49"},
    {"m(addb9)", "maddb9; minaddb9"},
    {"add(b9)", "addb9; majaddb9"},
    {"madd13", "madd13; minadd13; minoradd13"},
    {"add13", "add13; majadd13"},
    {"maj13", "maj13; major13"},
    {"m13", "m13; minor13"},
    {"min13", "min13"},
    {"dom13", "13"},
    {"add(#11)", "add#11; add+11"},
    {"madd11", "madd11; minadd11"},
    {"add11", "add11; majadd11"},
    {"maj11", "maj11; major11"},
    {"min11", "m11; min11; minor11"},
    {"dom11", "11"},
    {"madd9", "madd9; minadd9"},
    {"add9", "add9; majadd9"},
    {"maj9", "maj9; major9"},
    {"min9", "m9; min9; minor9"},
    {"dom9", "9"},
};

TEST(ChordSuffixQualityTest, EveryAliasReadsAsItsQuality) {
  struct Alias {
    std::string text;
    std::string quality;
  };
  std::vector<Alias> expected;
  // Flattens the rows into one suffix and quality pair per alias, turning the marker "(empty)"
  // into the empty suffix of Major.
  for (const AliasRow& row : kAliasRows)
    for (const std::string& suffix : splitAt(row.suffixes, "; "))
      expected.push_back({suffix == "(empty)" ? "" : suffix, row.quality});
  // The rows hold 185 aliases in all. Checking the count first catches a lost row or a wrong split
  // before the entries are compared one by one.
  ASSERT_EQ(expected.size(), 185u);
  ASSERT_EQ(kChordSuffixAliases.size(), expected.size());

  std::set<std::string_view> targets;
  for (size_t i = 0; i < expected.size(); ++i) {
    // The shared table must hold the same entries in the same order...
    EXPECT_EQ(kChordSuffixAliases[i].text, expected[i].text) << "entry " << i;
    EXPECT_EQ(kChordSuffixAliases[i].quality, expected[i].quality) << "entry " << i;
    // ...and each must win over inference and patterns.
    EXPECT_EQ(qualityFromSuffix(expected[i].text), expected[i].quality)
        << "suffix \"" << expected[i].text << "\"";
    EXPECT_TRUE(isQuality(kChordSuffixAliases[i].quality)) << kChordSuffixAliases[i].quality;
    targets.insert(kChordSuffixAliases[i].quality);
  }
  // The aliases name 82 distinct qualities, so none is missing and none is misspelled into an
  // extra one.
  EXPECT_EQ(targets.size(), 82u);
}

TEST(ChordSuffixQualityTest, PatternListKeepsItsOrderAndNamesKnownQualities) {
  // Written as "text → quality" pairs in table order. Order matters because the first pattern a
  // suffix contains decides, so longer texts such as 7b9b13 come before the 7b9 and 9 they
  // contain.
  const std::vector<std::string> pairs = splitAt(
      "7b9b13 → 7b9b13; 7b9#11 → 7b9#11; 7#9#11 → 7#9#11; 7#9b13 → 7#9b13; "
      "maj9#11 → maj9#11; maj7#11 → maj7#11; 13sus4 → 13sus4; min6add9 → m6add9; "
      "minor6/9 → m6add9; maj6add9 → 6add9; major6/9 → 6add9; minoradd13 → madd13; "
      "maddb9 → m(addb9); addb9 → add(b9); major13 → maj13; minor13 → m13; "
      "m6add9 → m6add9; 6add9 → 6add9; 9sus4 → 9sus4; 9sus → 9sus4; 7sus4 → 7sus4; "
      "madd13 → madd13; add13 → add13; maj13 → maj13; min13 → min13; madd11 → madd11; "
      "add11 → add11; maj11 → maj11; min11 → min11; madd9 → madd9; add9 → add9; "
      "maj9 → maj9; min9 → min9; mmaj7 → m(maj7); δ7 → maj7; maj7no5 → maj7no5; "
      "phrygian → m7b9; min7no5 → min7no5; dom7no5 → dom7no5; maj7no3 → maj7no3; "
      "7no3 → 7no3; maj7sus2 → maj7sus2; 7sus2 → 7sus2; 7#11 → 7#11; 7b13 → 7b13; "
      "maj7#5 → maj7#5; m7b5 → m7b5; 7b5 → 7b5; 7#5 → 7#5; m7b9 → m7b9; 7b9 → 7b9; "
      "7#9 → 7#9; lydian → maj7#11; add#11 → add(#11); maj7 → maj7; min7 → min7; "
      "dim7 → dim7; sus2/4 → sus2/4; sus2 → sus2; sus4 → sus4; maj3 → maj3; min3 → min3; "
      "m3 → min3; maj2 → maj2; min2 → min2; m2 → min2; dim → Diminished; aug → Augmented; "
      "alt → alt; m6 → m6; 13 → dom13; 11 → dom11; 9 → dom9; -7 → min7",
      "; ");
  // There are 74 patterns, and each pair split at the arrow must give exactly two halves, or the
  // pair is malformed.
  ASSERT_EQ(pairs.size(), 74u);
  ASSERT_EQ(kChordSuffixPatterns.size(), pairs.size());
  for (size_t i = 0; i < pairs.size(); ++i) {
    const std::vector<std::string> pair = splitAt(pairs[i], " → ");
    ASSERT_EQ(pair.size(), 2u) << pairs[i];
    EXPECT_EQ(kChordSuffixPatterns[i].text, pair[0]) << "pattern " << i;
    EXPECT_EQ(kChordSuffixPatterns[i].quality, pair[1]) << "pattern " << i;
    EXPECT_TRUE(isQuality(kChordSuffixPatterns[i].quality)) << kChordSuffixPatterns[i].quality;
  }
}

struct SuffixCase {
  const char* suffix;
  const char* quality;
};

// Runs qualityFromSuffix on each case and names the failing suffix, so one test can hold many
// cases.
void expectQualities(std::initializer_list<SuffixCase> cases) {
  for (const SuffixCase& c : cases)
    EXPECT_EQ(qualityFromSuffix(c.suffix), c.quality) << "suffix \"" << c.suffix << "\"";
}

TEST(ChordSuffixQualityTest, CleaningDropsBracketsAndUnderscoresAndSpellsOutSigns) {
  // Cleaning lower-cases the text, drops brackets and underscores, and writes flat and sharp signs
  // as b and #: "(add♭9)" becomes addb9.
  EXPECT_EQ(cleanChordSuffix("(add♭9)"), "addb9");
  EXPECT_EQ(cleanChordSuffix("Maj7(♯11)"), "maj7#11");
  EXPECT_EQ(cleanChordSuffix("sus4_13"), "sus413");
  // Lower-casing reaches the Greek capital too, so Δ7 becomes δ7, an alias of maj7.
  EXPECT_EQ(cleanChordSuffix("Δ7"), "δ7");
  // These go through cleaning before the lookup: "m(maj7)" cleans to mmaj7 and "m6(no3,5)" keeps
  // its comma as m6no3,5, and both are aliases.
  expectQualities({
      {"(add9)", "add9"},
      {"m(add9)", "madd9"},
      {"7(♯11)", "7#11"},
      {"7(♭9)", "7b9"},
      {"m(maj7)", "m(maj7)"},
      {"MAJ7", "maj7"},
      {"Δ7", "maj7"},
      {"m6(no3,5)", "m6(no3,5)"},
      {"sus4_13", "sus4_13"},
  });
}

TEST(ChordSuffixQualityTest, InfersTheQualityFromNumbersAndChordWords) {
  // A seventh beside the added tone turns it into the extension: maj7add13 reads as maj13. Without
  // a seventh, as in sus4add13, it stays add13.
  expectQualities({
      // Added tones beside a seventh or a chord word name the whole extension.
      {"maj7add13", "maj13"},
      {"m7add13", "m13"},
      {"m6add13", "m13"},
      {"7add13", "dom13"},
      {"minadd13x", "madd13"},
      {"sus4add13", "add13"},
      {"maj7add11", "maj11"},
      {"m7add11", "min11"},
      {"7add11", "dom11"},
      {"m6add11", "madd11"},
      {"7add9", "dom9"},
      {"m7add9", "min9"},
      {"maj7add9", "maj9"},
      {"6add9x", "add9"},
      // The highest number decides, the words around it the third and fourth.
      {"sus13", "sus4_13"},
      {"dom13", "dom13"},
      {"11sus4", "sus4_9"},
      {"maj11x", "maj11"},
      {"sus9", "9sus4"},
      {"minor9th", "min9"},
      {"sus7", "7sus4"},
      {"sus27", "dom7"},
      {"-maj7", "m(maj7)"},
      {"mmaj9", "maj9"},
      {"mM7", "min7"},
      {"major7th", "maj7"},
      {"dom7x", "dom7"},
      {"dim9", "dom9"},
      {"-6", "m6"},
      {"aug7", "dom7"},
      {"no5", "5"},
      {"add4", "4"},
  });
}

TEST(ChordSuffixQualityTest, AlteredDominantsWithTwoMarksReadAsAlt) {
  // Two marks beside a dominant number, such as #5 and b9 after 7 or #9 and b13 after 13, give alt
  // before any pattern is tried.
  expectQualities({
      {"7#5b9", "alt"},
      {"7(b9,#9)", "alt"},
      {"9b5#5", "alt"},
      {"13#9b13", "alt"},
      {"alt#5", "alt"},
      // One mark, or no sign of a dominant, leaves it to the patterns.
      {"13b9", "dom13"},
      {"9#11", "dom11"},
      {"b9#11", "dom11"},  // "11" is the first pattern it contains
  });
}

TEST(ChordSuffixQualityTest, PatternsReadWhatTheAliasesAndInferenceLeave) {
  // augmented and diminished reach their qualities only through the aug and dim patterns. maj7b9
  // gives 7b9 because that pattern comes before maj7 in the list, and a suffix matching nothing
  // falls back to Major.
  expectQualities({
      {"augmented", "Augmented"},
      {"diminished", "Diminished"},
      {"alt7", "alt"},
      {"maj7b9", "7b9"},  // "7b9" is the first pattern it contains
      {"m7b5b", "m7b5"},  // "m7b5" comes before "7b5"
      {"-7b5", "7b5"},
      {"9b5", "dom9"},
      {"maddb9x", "m(addb9)"},
      {"m7b9x", "m7b9"},  // before "7b9"
      {"maj7#5#", "maj7#5"},
      {"7flatfive", "Major"},  // no pattern either
      {"xyz", "Major"},
      {"2", "Major"},
  });
}

TEST(ChordSuffixQualityTest, CapitalMRightAfterTheRootIsMajor) {
  // Only a capital M right after the root means major: M7 is maj7 while m7 stays m7. M6 gives the
  // plain 6, whose aliases include maj6.
  expectQualities({
      {"M7", "maj7"},
      {"M9", "maj9"},
      {"M13", "maj13"},
      {"M", "Major"},
      {"M6", "6"},
      {"m7", "m7"},
      {"m", "Minor"},
      {"m9", "min9"},
      {"Maj7", "maj7"},
      {"Min", "Minor"},
  });
}

TEST(ChordSuffixQualityTest, HalfDiminishedSeventhAndSixNine) {
  // ø, with or without 7, and halfdim7 read as m7b5. 69 with no slash reads as 6add9, and m69 as
  // m6add9.
  expectQualities({
      {"ø7", "m7b5"},
      {"Ø7", "m7b5"},
      {"halfdim7", "m7b5"},
      {"ø", "m7b5"},
      {"69", "6add9"},
      {"maj69", "6add9"},
      {"m69", "m6add9"},
      {"6/9", "6add9"},
  });
}

TEST(ChordSuffixQualityTest, NamesPlainMajorOnlyForMajorWords) {
  // Only whole words naming plain major count: majx, the bracketed (maj), the empty suffix and a
  // doubled MM do not.
  for (const char* major : {"maj", "Maj", "MAJOR", "major", "δ", "Δ", "M"})
    EXPECT_TRUE(namesPlainMajor(major)) << major;
  for (const char* other : {"", "m", "x", "(maj)", "majx", "MM"})
    EXPECT_FALSE(namesPlainMajor(other)) << other;
}

}  // namespace
}  // namespace zandiro
