/*
 * Checks the chord quality vocabulary against a hand-kept reference table. Each row gives a
 * quality's position, intervals, complexity level, canonical name, family and major/minor
 * counterpart. Further tests cover the palettes, type cycles and sub-families grouped by level,
 * the fallback rules for names outside the table, the weights, and the index from pitch-class
 * bitmasks to quality names. The first test walks the reference row by row through every per-name
 * lookup. Later tests probe landmark entries and the edge rules for unknown names.
 */
#include "theory/quality.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

namespace zandiro {
namespace {

using Names = std::vector<std::string_view>;

// Copies a span of names into a vector so EXPECT_EQ can compare it with a Names literal and print
// both sides on failure.
Names toNames(std::span<const std::string_view> span) { return Names(span.begin(), span.end()); }

// One row of the vocabulary with its derived columns, copied from the reference
// table. "same" means the name is its own canonical form; kNone marks a quality
// without a major/minor counterpart.
struct ReferenceRow {
  // Must equal both the row's position in kQualityTable and what qualityIndex returns for the
  // name.
  int index;
  std::string_view name;
  // Semitones above the root, which may pass 12, as in maj9's 14 for the ninth. The int8_t span
  // from intervalsOf is widened to int before comparing.
  std::vector<int> intervals;
  std::string_view complexity;
  // Holds "same" when the name is its own canonical form; the first test substitutes the row's own
  // name in that case.
  std::string_view canonical;
  std::string_view family;
  // Compared directly with parallelQuality's result, so a counterpart must be spelled exactly as
  // it appears in the table.
  std::optional<std::string_view> parallel;
};

constexpr std::nullopt_t kNone = std::nullopt;

// Rows run from index 0 to 94, 95 in all, and the first test asserts that kQualityCount equals
// this size before indexing kQualityTable by row.index. Several names share one interval set, such
// as 7 and dom7 on 0 4 7 10. Those sets make up the shared lists checked at the end of the file.
const std::vector<ReferenceRow> kReference = {
    {0, "4", {0, 5}, "Dyads", "same", "dyad", kNone},
    {1, "5", {0, 7}, "Dyads", "same", "dyad", kNone},
    {2, "6", {0, 4, 7, 9}, "Sus/Add", "same", "major", "m6"},
    {3, "7", {0, 4, 7, 10}, "Sevenths", "same", "major", "m7"},
    {4, "9", {0, 4, 7, 10, 14}, "Extensions", "same", "major", "m9"},
    {5, "Rest", {}, "Dyads", "same", "major", kNone},  // no family of its own; reads as major
    {6, "Unison", {0}, "Dyads", "same", "major", kNone},
    {7, "maj3", {0, 4}, "Dyads", "same", "dyad", "min3"},
    {8, "min3", {0, 3}, "Dyads", "same", "dyad", "maj3"},
    {9, "maj2", {0, 2}, "Dyads", "same", "dyad", "min2"},
    {10, "min2", {0, 1}, "Dyads", "same", "dyad", "maj2"},
    {11, "tritone", {0, 6}, "Dyads", "same", "dyad", kNone},
    {12, "m6(no3,5)", {0, 8}, "Dyads", "same", "dyad", "maj6(no3,5)"},
    {13, "maj6(no3,5)", {0, 9}, "Dyads", "same", "dyad", "m6(no3,5)"},
    {14, "m7(no3,5)", {0, 10}, "Dyads", "same", "dyad", "maj7(no3,5)"},
    {15, "maj7(no3,5)", {0, 11}, "Dyads", "same", "dyad", "m7(no3,5)"},
    {16, "Major", {0, 4, 7}, "Triads", "same", "major", "Minor"},
    {17, "Minor", {0, 3, 7}, "Triads", "same", "minor", "Major"},
    {18, "Diminished", {0, 3, 6}, "Triads", "same", "diminished", kNone},
    {19, "Augmented", {0, 4, 8}, "Triads", "same", "augmented", kNone},
    {20, "maj(b5)", {0, 4, 6}, "Triads", "same", "major", kNone},
    {21, "sus2", {0, 2, 7}, "Sus/Add", "same", "suspended", kNone},
    {22, "sus4", {0, 5, 7}, "Sus/Add", "same", "suspended", kNone},
    {23, "sus2/4", {0, 2, 5, 7}, "Sus/Add", "same", "suspended", kNone},
    {24, "7sus2", {0, 2, 7, 10}, "Sevenths", "same", "suspended", kNone},
    {25, "maj7sus2", {0, 2, 7, 11}, "Sevenths", "same", "suspended", kNone},
    {26, "maj7", {0, 4, 7, 11}, "Sevenths", "same", "major", "m7"},
    {27, "min7", {0, 3, 7, 10}, "Sevenths", "m7", "minor", "maj7"},
    {28, "m7", {0, 3, 7, 10}, "Sevenths", "same", "minor", "maj7"},
    {29, "dom7", {0, 4, 7, 10}, "Sevenths", "7", "dominant", "m7"},
    {30, "m6", {0, 3, 7, 9}, "Sus/Add", "same", "minor", "6"},
    {31, "m7b5", {0, 3, 6, 10}, "Sevenths", "same", "diminished", "7b5"},
    {32, "dim7", {0, 3, 6, 9}, "Sevenths", "same", "diminished", kNone},
    {33, "7#9", {0, 3, 4, 7, 10}, "Alterations", "same", "dominant", kNone},
    {34, "7b9", {0, 1, 4, 7, 10}, "Alterations", "same", "dominant", "m7b9"},
    {35, "m(maj7)", {0, 3, 7, 11}, "Sevenths", "same", "minor", "maj7"},
    {36, "maj7#5", {0, 4, 8, 11}, "Sevenths", "same", "major", kNone},
    {37, "7sus4", {0, 5, 7, 10}, "Sevenths", "same", "suspended", kNone},
    {38, "maj9", {0, 4, 7, 11, 14}, "Extensions", "same", "major", "m9"},
    {39, "min9", {0, 3, 7, 10, 14}, "Extensions", "m9", "minor", "maj9"},
    {40, "m9", {0, 3, 7, 10, 14}, "Extensions", "same", "minor", "maj9"},
    {41, "dom9", {0, 4, 7, 10, 14}, "Extensions", "9", "dominant", "m9"},
    {42, "add9", {0, 2, 4, 7}, "Sus/Add", "same", "major", "madd9"},
    {43, "maj_add9", {0, 2, 4, 7}, "Extensions", "add9", "major", "min_add9"},
    {44, "m(add9)", {0, 3, 7, 14}, "Sus/Add", "madd9", "minor", "add9"},
    {45, "madd9", {0, 3, 7, 14}, "Extensions", "same", "minor", "add9"},
    {46, "min_add9", {0, 3, 7, 14}, "Extensions", "madd9", "minor", "maj_add9"},
    {47, "sus4_9", {0, 5, 7, 14}, "Extensions", "same", "suspended", kNone},
    {48, "maj11", {0, 4, 7, 11, 14, 17}, "Extensions", "same", "major", "m11"},
    {49, "min11", {0, 3, 7, 10, 14, 17}, "Extensions", "m11", "minor", "maj11"},
    {50, "m11", {0, 3, 7, 10, 14, 17}, "Extensions", "same", "minor", "maj11"},
    {51, "dom11", {0, 4, 7, 10, 14, 17}, "Extensions", "same", "dominant", "m11"},
    {52, "add11", {0, 4, 5, 7}, "Sus/Add", "same", "major", "madd11"},
    {53, "maj_add11", {0, 4, 5, 7}, "Extensions", "add11", "major", "min_add11"},
    {54, "m(add11)", {0, 3, 5, 7}, "Sus/Add", "madd11", "minor", "add11"},
    {55, "madd11", {0, 3, 5, 7}, "Extensions", "same", "minor", "add11"},
    {56, "min_add11", {0, 3, 5, 7}, "Extensions", "madd11", "minor", "maj_add11"},
    {57, "maj13", {0, 4, 7, 11, 14, 17, 21}, "Extensions", "same", "major", "m13"},
    {58, "m13", {0, 3, 7, 10, 14, 17, 21}, "Extensions", "same", "minor", "maj13"},
    {59, "dom13", {0, 4, 7, 10, 14, 17, 21}, "Extensions", "same", "dominant", "m13"},
    {60, "add13", {0, 4, 7, 9}, "Extensions", "same", "major", "madd13"},
    {61, "maj_add13", {0, 4, 7, 9}, "Extensions", "add13", "major", "min_add13"},
    {62, "madd13", {0, 3, 7, 9}, "Extensions", "same", "minor", "add13"},
    {63, "min_add13", {0, 3, 7, 9}, "Extensions", "madd13", "minor", "maj_add13"},
    {64, "6add9", {0, 4, 7, 9, 14}, "Sus/Add", "same", "major", "m6add9"},
    {65, "m6add9", {0, 3, 7, 9, 14}, "Sus/Add", "same", "minor", "6add9"},
    {66, "add(b9)", {0, 4, 7, 13}, "Sus/Add", "same", "major", "m(addb9)"},
    {67, "m(addb9)", {0, 3, 7, 13}, "Sus/Add", "same", "minor", "add(b9)"},
    {68, "add(#11)", {0, 4, 7, 18}, "Sus/Add", "same", "major", kNone},
    {69, "9sus4", {0, 5, 7, 10, 14}, "Extensions", "same", "suspended", kNone},
    {70, "13sus4", {0, 5, 7, 10, 14, 21}, "Extensions", "same", "suspended", kNone},
    {71, "7b5", {0, 4, 6, 10}, "Alterations", "same", "major", "m7b5"},
    {72, "7#5", {0, 4, 8, 10}, "Alterations", "same", "major", kNone},
    {73, "7#11", {0, 4, 7, 10, 14, 18}, "Alterations", "same", "major", kNone},
    {74, "7b13", {0, 4, 7, 10, 14, 20}, "Alterations", "same", "major", kNone},
    {75, "7b9b13", {0, 4, 7, 10, 13, 20}, "Alterations", "same", "major", kNone},
    {76, "7b9#11", {0, 4, 7, 10, 13, 18}, "Alterations", "same", "major", kNone},
    {77, "7#9#11", {0, 4, 7, 10, 15, 18}, "Alterations", "same", "major", kNone},
    {78, "7#9b13", {0, 4, 7, 10, 15, 20}, "Alterations", "same", "major", kNone},
    {79, "maj7#11", {0, 4, 7, 11, 14, 18}, "Alterations", "same", "major", kNone},
    {80, "m7b9", {0, 3, 7, 10, 13}, "Alterations", "same", "minor", "7b9"},
    {81, "alt", {0, 4, 8, 10, 13}, "Alterations", "same", "major", kNone},
    {82, "7no3", {0, 7, 10}, "Sevenths", "same", "major", kNone},
    {83, "maj7no3", {0, 7, 11}, "Sevenths", "same", "major", kNone},
    {84, "min7no5", {0, 3, 10}, "Sevenths", "same", "minor", kNone},
    {85, "maj7no5", {0, 4, 11}, "Sevenths", "same", "major", kNone},
    {86, "dom7no5", {0, 4, 10}, "Sevenths", "same", "dominant", kNone},
    {87, "maj9#11", {0, 4, 7, 11, 14, 18}, "Extensions", "same", "major", kNone},
    {88, "min13", {0, 3, 7, 10, 14, 21}, "Extensions", "same", "minor", "maj13"},
    {89, "sus4_13", {0, 5, 7, 10, 14, 21}, "Extensions", "13sus4", "suspended", kNone},
    {90, "maj7b5(no3)", {0, 6, 11}, "Sus/Add", "same", "major", kNone},
    {91, "maj7sus4(no5)", {0, 5, 11}, "Sus/Add", "same", "suspended", kNone},
    {92, "add9(no5)", {0, 2, 4}, "Sus/Add", "same", "major", kNone},
    {93, "sus2/4(no5)", {0, 2, 5}, "Sus/Add", "same", "suspended", kNone},
    {94, "sus4(b3)", {0, 3, 5}, "Sus/Add", "same", "suspended", kNone},
};

// SCOPED_TRACE tags every failure with the row name, so one bad row stands out among the many
// per-row checks.
TEST(QualityVocabulary, EveryRowMatchesTheReference) {
  ASSERT_EQ(kReference.size(), static_cast<size_t>(kQualityCount));
  for (const ReferenceRow& row : kReference) {
    SCOPED_TRACE(std::string(row.name));
    const std::string_view canonical = row.canonical == "same" ? row.name : row.canonical;
    EXPECT_EQ(kQualityTable[row.index].name, row.name);
    EXPECT_EQ(qualityIndex(row.name), row.index);
    std::span<const int8_t> intervals = intervalsOf(row.name);
    EXPECT_EQ(std::vector<int>(intervals.begin(), intervals.end()), row.intervals);
    // Complexity and family are compared through their name functions, so the reference can hold
    // plain strings.
    EXPECT_EQ(complexityName(complexityOf(row.name)), row.complexity);
    EXPECT_EQ(canonicalQuality(row.name), canonical);
    EXPECT_EQ(qualityFamilyName(qualityFamily(row.name)), row.family);
    EXPECT_EQ(parallelQuality(row.name), row.parallel);
  }
}

// Fixed positions at the start, in the middle and at the end catch any insertion or removal that
// shifts later indexes.
TEST(QualityVocabulary, PositionsOfLandmarkQualities) {
  EXPECT_EQ(qualityIndex("4"), 0);
  EXPECT_EQ(qualityIndex("Rest"), 5);
  EXPECT_EQ(qualityIndex("Major"), 16);
  EXPECT_EQ(qualityIndex("sus4(b3)"), 94);
  EXPECT_EQ(qualityIndex("major"), std::nullopt);  // names are case-sensitive
}

// For every complexity level, each chord class palette, the level's type cycle and each sub-family
// must be non-empty and hold only known names. excludedDyads is checked once, outside the level
// loop. The where label tells which list failed.
TEST(QualityVocabulary, EveryListedNameIsAQuality) {
  auto expectQualities = [](std::span<const std::string_view> names, std::string_view where) {
    EXPECT_FALSE(names.empty()) << where;
    for (std::string_view name : names) EXPECT_TRUE(isQuality(name)) << where << ": " << name;
  };
  for (Complexity level : kComplexityLevels) {
    const std::string levelName(complexityName(level));
    for (ChordClass chordClass : kChordClasses)
      expectQualities(complexityPalette(level, chordClass),
                      "palette " + levelName + " / " + std::string(chordClassName(chordClass)));
    expectQualities(typeCycleList(level), "cycle " + levelName);
    for (const QualitySubfamily& subfamily : qualitySubfamilies(level))
      expectQualities(subfamily.qualities, "sub-family " + std::string(subfamily.name));
  }
  expectQualities(excludedDyads(), "excluded dyads");
}

// Palettes are keyed by level and chord class, and a class may draw names from other families: the
// Triads palette for Dominant holds Major, Augmented and maj(b5). Order is checked, not only
// membership. Among dyads, tritone and Unison are excluded, while 5 and maj3 are not.
TEST(QualityVocabulary, ListsAreFoundByLevelAndClass) {
  EXPECT_EQ(toNames(complexityPalette(Complexity::Dyads, ChordClass::Diminished)),
            (Names{"min3", "tritone", "Unison"}));
  EXPECT_EQ(toNames(complexityPalette(Complexity::Triads, ChordClass::Dominant)),
            (Names{"Major", "Augmented", "maj(b5)"}));
  EXPECT_EQ(toNames(complexityPalette(Complexity::Sevenths, ChordClass::Minor)),
            (Names{"m7", "m(maj7)"}));
  // For the longer lists only the length and the ends are pinned: 13 names for the SusAdd major
  // palette and 19 for the SusAdd cycle.
  const Names susAddMajor = toNames(complexityPalette(Complexity::SusAdd, ChordClass::Major));
  ASSERT_EQ(susAddMajor.size(), 13u);
  EXPECT_EQ(susAddMajor.front(), "sus2");
  EXPECT_EQ(susAddMajor.back(), "sus4(b3)");

  EXPECT_EQ(toNames(typeCycleList(Complexity::Sevenths)),
            (Names{"maj7", "m7", "dom7", "m7b5", "dim7", "m(maj7)", "maj7#5", "7sus4"}));
  const Names susAddCycle = toNames(typeCycleList(Complexity::SusAdd));
  ASSERT_EQ(susAddCycle.size(), 19u);
  EXPECT_EQ(susAddCycle.back(), "sus4(b3)");

  EXPECT_TRUE(isExcludedDyad("tritone"));
  EXPECT_TRUE(isExcludedDyad("Unison"));
  EXPECT_FALSE(isExcludedDyad("5"));
  EXPECT_FALSE(isExcludedDyad("maj3"));
}

// Sub-family names are labels, not quality names, so "sixth" appears under both Dyads and SusAdd.
// The first Extensions group holds long and short spellings alike, from maj9 to 9sus4, and
// Alterations has a single group of 13 qualities.
TEST(QualityVocabulary, SubfamiliesOfEachLevelInOrder) {
  const std::vector<std::pair<Complexity, Names>> expected = {
      {Complexity::Dyads,
       {"unison", "fifth", "third", "second", "sixth", "seventh", "tritone", "fourth"}},
      {Complexity::Triads, {"standard", "augmented", "flatfive"}},
      {Complexity::SusAdd,
       {"sus2", "sus4", "sus24", "add9", "add11", "sixth", "sixadd9", "addb9", "addsh11",
        "maj7b5no3", "maj7sus4no5", "sus4b3"}},
      {Complexity::Sevenths, {"maj7", "m7", "m7b5", "dim7", "seven"}},
      {Complexity::Extensions, {"ninth", "eleventh", "thirteenth"}},
      {Complexity::Alterations, {"altered"}},
  };
  for (const auto& [level, names] : expected) {
    Names actual;
    for (const QualitySubfamily& subfamily : qualitySubfamilies(level))
      actual.push_back(subfamily.name);
    EXPECT_EQ(actual, names) << complexityName(level);
  }
  const auto ninths = qualitySubfamilies(Complexity::Extensions).front();
  EXPECT_EQ(toNames(ninths.qualities), (Names{"maj9", "min9", "m9", "dom9", "9", "9sus4"}));
  EXPECT_EQ(qualitySubfamilies(Complexity::Alterations).front().qualities.size(), 13u);
}

// The m(add9), madd9 and min_add9 spellings share one set of notes, and madd9 is chosen. 6 stays 6
// even though add13 and maj_add13 share its notes. canonicalQualityName likewise maps dom7 to 7
// and sus4_13 to 13sus4.
TEST(QualityCanonical, PicksTheShortestPlainName) {
  EXPECT_EQ(canonicalQuality("m(add9)"), "madd9");
  EXPECT_EQ(canonicalQuality("6"), "6");  // add13 has the same notes but says "add"
  EXPECT_EQ(canonicalQualityName("dom7"), "7");
  EXPECT_EQ(canonicalQualityName("sus4_13"), "13sus4");
}

// Both functions return unknown input unchanged, including the empty string.
TEST(QualityCanonical, UnknownNamesComeBackUnchanged) {
  for (std::string_view name : {"", "Cmaj7", "major", "dominant seventh"}) {
    EXPECT_EQ(canonicalQuality(name), name);
    EXPECT_EQ(canonicalQualityName(name), name);
  }
}

// complexityOf uses each table row's own level rather than the level of its canonical name:
// m(add9) is SusAdd while its canonical madd9 is Extensions. Rest counts as Dyads.
TEST(QualityComplexity, QualitiesOutsideThePalette) {
  EXPECT_EQ(complexityOf("dom7"), Complexity::Sevenths);
  // The canonical form of the palette's m(add9) carries a 9 and lands a level higher.
  EXPECT_EQ(complexityOf("madd9"), Complexity::Extensions);
  EXPECT_EQ(complexityOf("m(add9)"), Complexity::SusAdd);
  EXPECT_EQ(complexityOf("4"), Complexity::Dyads);
  EXPECT_EQ(complexityOf("Rest"), Complexity::Dyads);
}

// Names absent from the table are placed by textual clues, and levels are compared through
// complexityName so failures print readably. The cases fix the precedence: a seventh clue beats
// alt, and an extension beats #11. Clues are matched regardless of case, as ALT, SUSx and TRITONE
// show. With no clue at all, including the empty string, the level is Triads.
TEST(QualityComplexity, UnknownNamesAreJudgedByTheirDigitsAndWords) {
  const std::vector<std::pair<std::string_view, Complexity>> cases = {
      {"xø", Complexity::Sevenths},
      {"7alt", Complexity::Sevenths},    // a seventh wins over an alteration
      {"9#11", Complexity::Extensions},  // an extension wins over an alteration
      {"b5x", Complexity::Alterations},
      {"ALT", Complexity::Alterations},
      {"SUSx", Complexity::SusAdd},
      {"6th", Complexity::SusAdd},
      {"TRITONE", Complexity::Dyads},
      {"x(no3,5)", Complexity::Dyads},
      {"Min3rd", Complexity::Dyads},
      {"power", Complexity::Triads},
      {"", Complexity::Triads},
  };
  for (const auto& [name, level] : cases)
    EXPECT_EQ(complexityName(complexityOf(name)), complexityName(level)) << name;
}

// For unknown names qualityFamily falls back on the text: Dominantish gives Dominant, a leading m
// gives Minor, and anything else gives Major. modeOfQuality puts the minor and diminished
// qualities, m7b5 and dim7 included, in Minor. Major, dominant and suspended qualities, dyads and
// Rest go to Major.
TEST(QualityFamilies, NamesOutsideTheTableAndModes) {
  EXPECT_EQ(qualityFamily("Dominantish"), QualityFamily::Dominant);
  EXPECT_EQ(qualityFamily("mystery"), QualityFamily::Minor);  // starts with "m"
  EXPECT_EQ(qualityFamily("plain"), QualityFamily::Major);

  const std::vector<std::pair<std::string_view, Mode>> modes = {
      {"Minor", Mode::Minor},      {"m(maj7)", Mode::Minor}, {"m7b5", Mode::Minor},
      {"Diminished", Mode::Minor}, {"dim7", Mode::Minor},    {"Major", Mode::Major},
      {"7", Mode::Major},          {"dom7", Mode::Major},    {"sus4(b3)", Mode::Major},
      {"m6(no3,5)", Mode::Major},  // a dyad, not a minor chord
      {"Rest", Mode::Major},
  };
  for (const auto& [name, mode] : modes) EXPECT_EQ(modeOfQuality(name), mode) << name;
}

// isMinorQuality reads the third first: only a minor third means minor, and only a major third
// means not minor. With both thirds or with neither, the name decides, so minor-ish is minor and
// MAJ is not.
TEST(QualityFamilies, MinorReading) {
  const std::vector<std::pair<std::string_view, bool>> cases = {
      {"Minor", true},        {"Major", false},    {"sus4(b3)", true},  // minor third only
      {"min7no5", true},      {"maj7no5", false},  {"7#9", false},      // both thirds, name decides
      {"sus2", false},        {"Unison", false},   {"m7(no3,5)", true},  // no third, name decides
      {"maj7(no3,5)", false}, {"minor-ish", true}, {"MAJ", false},
  };
  for (const auto& [name, minor] : cases) EXPECT_EQ(isMinorQuality(name), minor) << name;
}

// Exempt names include 5, sus4, Diminished, Augmented and the no-third or no-fifth sevenths. The
// (no3,5) dyads are not exempt and keep their counterparts. Neither are 4 and tritone, though the
// reference gives them no counterpart either. Exempt names and names outside the table both give
// nullopt from parallelQuality.
TEST(QualityParallel, ExemptQualities) {
  const std::vector<std::pair<std::string_view, bool>> cases = {
      {"5", true},           {"sus4", true},       {"Diminished", true},
      {"Augmented", true},   {"7no3", true},       {"dom7no5", true},
      {"maj7b5(no3)", true}, {"m6(no3,5)", false}, {"maj7(no3,5)", false},
      {"4", false},          {"tritone", false},   {"Major", false},
  };
  for (const auto& [name, exempt] : cases) EXPECT_EQ(parallelExempt(name), exempt) << name;

  for (std::string_view name : {"Diminished", "sus4", "7no3", "dom7no5", "5"})
    EXPECT_EQ(parallelQuality(name), std::nullopt) << name;
  EXPECT_EQ(parallelQuality("m6(no3,5)"), "maj6(no3,5)");
  EXPECT_EQ(parallelQuality("not a chord"), std::nullopt);
}

// Names are mapped to their canonical form before lookup, so min7 and dom7 take the weights of m7
// and 7, and dom9 and min9 share 15. A name outside the table gets 10, the same as sus2.
TEST(QualityWeights, LookedUpByCanonicalName) {
  const std::vector<std::pair<std::string_view, int>> cases = {
      {"maj7sus2", 25}, {"Major", 20}, {"Minor", 20}, {"m7", 15},       {"min7", 15}, {"dom7", 15},
      {"dom9", 15},     {"min9", 15},  {"7", 15},     {"sus4(b3)", 12}, {"maj3", 10}, {"sus2", 10},
      {"maj_add9", 10}, {"4", 2},      {"min2", 2},   {"unknown", 10},
  };
  for (const auto& [name, weight] : cases) EXPECT_EQ(qualityWeight(name), weight) << name;
}

// Sets bit pc for each pitch class, with the root on bit 0. The callers here pass only 0 to 11, so
// every mask stays below 0x1000.
uint16_t maskOf(std::initializer_list<int> pitchClasses) {
  uint16_t mask = 0;
  for (int pc : pitchClasses) mask |= static_cast<uint16_t>(1u << pc);
  return mask;
}

// The lookup takes either a list of ints or a mask. A set no quality spells, such as the 0 1 2
// cluster, gives an empty list, and so does the empty mask.
TEST(QualityPitchClassIndex, SimpleSets) {
  const std::vector<int> major{0, 4, 7};
  const std::vector<int> minorSecond{0, 1};
  const std::vector<int> cluster{0, 1, 2};
  EXPECT_EQ(toNames(qualitiesForPitchClasses(major)), (Names{"Major"}));
  EXPECT_EQ(toNames(qualitiesForPitchClasses(minorSecond)), (Names{"min2"}));
  EXPECT_TRUE(qualitiesForPitchClasses(cluster).empty());
  EXPECT_EQ(toNames(qualitiesForPitchClasses(maskOf({0, 3, 7}))), (Names{"Minor"}));
  EXPECT_EQ(toNames(qualitiesForPitchClasses(maskOf({0}))), (Names{"Unison"}));
  EXPECT_TRUE(qualitiesForPitchClasses(uint16_t{0}).empty());  // Rest is not indexed
}

TEST(QualityPitchClassIndex, PitchClassListsAreNormalised) {
  // List input is reduced modulo 12 and duplicates are dropped, so 12, 16, 19, 4 and -5 become
  // pitch classes 0, 4 and 7. Mask input is not reduced: a stray bit 12 finds nothing.
  const std::vector<int> spreadOut{12, 16, 19, 4, -5};  // C, E, G, E and G again
  EXPECT_EQ(toNames(qualitiesForPitchClasses(spreadOut)), (Names{"Major"}));
  EXPECT_TRUE(qualitiesForPitchClasses(static_cast<uint16_t>(0x1000 | maskOf({0, 4, 7}))).empty());
}

// Walks every 12-bit mask and requires each name found to have an intervalPitchClassMask equal to
// the key it is filed under. Every mask holding more than one name must appear in the shared list,
// and every shared entry must be found.
TEST(QualityPitchClassIndex, KeysAndSharedLists) {
  const std::vector<std::pair<uint16_t, Names>> shared = {
      {maskOf({0, 4, 7, 9}), {"6", "add13", "maj_add13"}},
      {maskOf({0, 4, 7, 10}), {"7", "dom7"}},
      {maskOf({0, 2, 4, 7, 10}), {"9", "dom9"}},
      {maskOf({0, 2, 5, 7}), {"sus2/4", "sus4_9"}},
      {maskOf({0, 3, 7, 10}), {"min7", "m7"}},
      {maskOf({0, 3, 7, 9}), {"m6", "madd13", "min_add13"}},
      {maskOf({0, 2, 3, 7, 10}), {"min9", "m9"}},
      {maskOf({0, 2, 4, 7}), {"add9", "maj_add9"}},
      {maskOf({0, 2, 3, 7}), {"m(add9)", "madd9", "min_add9"}},
      {maskOf({0, 2, 3, 5, 7, 10}), {"min11", "m11"}},
      {maskOf({0, 4, 5, 7}), {"add11", "maj_add11"}},
      {maskOf({0, 3, 5, 7}), {"m(add11)", "madd11", "min_add11"}},
      {maskOf({0, 2, 5, 7, 9, 10}), {"13sus4", "sus4_13"}},
      {maskOf({0, 2, 4, 6, 7, 11}), {"maj7#11", "maj9#11"}},
  };

  int keys = 0;
  size_t indexedNames = 0;
  std::vector<std::pair<uint16_t, Names>> sharedFound;
  // The walk starts at 0, so the empty mask is visited too and is skipped as empty, since Rest is
  // not indexed.
  for (int mask = 0; mask < 0x1000; ++mask) {
    const Names names = toNames(qualitiesForPitchClasses(static_cast<uint16_t>(mask)));
    if (names.empty()) continue;
    ++keys;
    indexedNames += names.size();
    for (std::string_view name : names)
      EXPECT_EQ(intervalPitchClassMask(name), mask) << name << " filed under the wrong set";
    if (names.size() > 1) sharedFound.emplace_back(static_cast<uint16_t>(mask), names);
  }
  // 76 keys: the 94 indexed names minus the 18 extra names carried by the 14 shared keys.
  EXPECT_EQ(keys, 76);
  EXPECT_EQ(indexedNames, static_cast<size_t>(kQualityCount - 1));  // all but Rest

  // sharedFound fills in increasing mask order, so sorting the expected list by mask lets the two
  // be compared whole, including the order of names within each key.
  auto byMask = [](const auto& a, const auto& b) { return a.first < b.first; };
  auto expected = shared;
  std::sort(expected.begin(), expected.end(), byMask);
  EXPECT_EQ(sharedFound, expected);
}

}  // namespace
}  // namespace zandiro
