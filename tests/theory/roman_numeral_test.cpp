/*
 * Checks romanNumeral and romanSuffix against fixed tables of chord qualities. romanNumeral gives
 * a degree counted from a key root, which is 0 when none is passed. The case follows the quality
 * and the suffix comes from romanSuffix, while Rest stays Rest in every key. A further check keeps
 * the two suffix tables and the fallback list in step with kQualityTable.
 */
#include "theory/roman_numeral.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <vector>

#include "theory/quality_table.h"

namespace zandiro {
namespace {

// Builds a chord with only root and type set; every other field keeps Chord's defaults.
Chord chord(int root, std::string type) {
  Chord c;
  c.root = root;
  c.type = std::move(type);
  return c;
}

TEST(RomanNumeralTest, WorkedExamplesInC) {
  struct Case {
    int root;
    const char* type;
    const char* numeral;
  };
  const Case cases[] = {
      {0, "Major", "I"},
      {9, "Minor", "vi"},
      {11, "Diminished", "vii°"},
      {11, "m7b5", "viiø7"},
      {6, "dim7", "#iv°7"},
      {7, "7", "V7"},
      {2, "m7", "ii7"},
      {0, "maj7", "Imaj7"},
      {10, "Major", "bVII"},
      {3, "Minor", "biii"},
      {9, "m6", "vi6"},
      {4, "7#9", "iii7#9"},        // the sharp ninth is written as 3, so it reads minor
      {4, "7#9#11", "III7#9#11"},  // here it is 15 and does not
      {0, "Augmented", "I"},
      {0, "Unison", "I(unison)"},
      {0, "5", "I5"},
      {1, "Diminished", "bii°"},
      {8, "maj7", "bVImaj7"},
      {2, "sus4_13", "II7"},
      {9, "m(add9)", "vi"},
      {5, "min_add9", "ivadd9"},
  };
  // The type is streamed into the failure message so a failing row names its quality.
  for (const Case& c : cases) EXPECT_EQ(romanNumeral(chord(c.root, c.type)), c.numeral) << c.type;
}

TEST(RomanNumeralTest, DegreeIsCountedFromTheKeyRoot) {
  // The degree is the chord root minus the key root, wrapped into 0..11: D7 in G gives 2 - 7 = -5,
  // which wraps to 7, so V7.
  EXPECT_EQ(romanNumeral(chord(2, "7"), 7), "V7");        // D7 in G
  EXPECT_EQ(romanNumeral(chord(5, "Major"), 7), "bVII");  // F in G
  EXPECT_EQ(romanNumeral(chord(0, "Minor"), 9), "biii");  // Cm in A
  // With key root -3 the distance is 9 - (-3) = 12, which wraps to 0, so the chord reads as the
  // tonic.
  EXPECT_EQ(romanNumeral(chord(9, "Minor"), -3), "i");    // any integer key root
}

TEST(RomanNumeralTest, RestIsRestInAnyKey) {
  EXPECT_EQ(romanNumeral(chord(4, "Rest")), "Rest");
  EXPECT_EQ(romanNumeral(chord(4, "Rest"), 4), "Rest");
}

TEST(RomanNumeralTest, SuffixTablesCoverTheVocabulary) {
  // Only these fall back to the seventh rule; everything else has an entry.
  const std::vector<std::string_view> fallback{
      "7", "Major", "Minor", "Diminished", "Augmented", "m7", "m(add9)", "m(add11)", "sus4_13"};
  for (const QualityDef& quality : kQualityTable) {
    if (quality.name == "Rest") continue;
    const bool inTables =
        std::ranges::find(kRomanSuffixSameAsName, quality.name) != kRomanSuffixSameAsName.end() ||
        std::ranges::find(kRomanSuffixOverrides, quality.name, &RomanSuffix::quality) !=
            kRomanSuffixOverrides.end();
    const bool fallsBack = std::ranges::find(fallback, quality.name) != fallback.end();
    // EXPECT_NE on two flags demands exactly one: a quality in both the tables and the fallback
    // list fails, and so does one in neither.
    EXPECT_NE(inTables, fallsBack) << quality.name;
  }
}

TEST(RomanNumeralTest, SuffixesFromTablesAndFallback) {
  struct Case {
    const char* quality;
    const char* suffix;
  };
  const Case cases[] = {
      {"maj7#11", "maj7#11"}, {"min2", "m2"},    {"min7no5", "m7no5"},
      {"m13", "13"},          {"madd13", "6"},   {"m(addb9)", "add(b9)"},
      {"sus4_9", "sus4(9)"},  {"7", "7"},        {"m7", "7"},
      {"sus4_13", "7"},       {"Major", ""},     {"Minor", ""},
      {"Diminished", ""},     {"Augmented", ""}, {"m(add11)", ""},
      {"not a quality", ""},
  };
  // An unknown name gets an empty suffix rather than an error, the same as the plain triads.
  for (const Case& c : cases) EXPECT_EQ(romanSuffix(c.quality), c.suffix) << c.quality;
}

}  // namespace
}  // namespace zandiro
