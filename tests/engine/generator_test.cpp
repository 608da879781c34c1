/*
 * Tests the generator, which makes each chord from three random draws in a fixed order. The first
 * draw picks a harmonic function by weight, the second a (degree, class) pair from that function's
 * table, and the third a quality from that pair's candidates at the chosen complexity.
 * ScriptedRandom supplies exact draws, and pickAt turns an index into the draw pickUniform maps to
 * it, so each test can steer generation to a chosen chord and check how many draws it took.
 * kEffectiveCandidates pins the candidate lists in canonical names; one test checks it against
 * drawableQualities and another reaches it through generateChord.
 */
#include "engine/generator.h"

#include <gtest/gtest.h>

#include "engine_test_support.h"

#include <algorithm>
#include <array>
#include <string>
#include <vector>

#include "engine/random.h"
#include "theory/harmonic_function.h"
#include "theory/quality.h"

namespace zandiro {
namespace {

using engine_test::pickAt;
using engine_test::ScriptedRandom;

// Gives the pair's position in the function's table, which aims the pair draw; if the pair is
// absent, the result equals the table size.
size_t indexOfPair(Mode mode, HarmonicFunction function, DegreeClass pair) {
  const auto list = functionTable(mode, function);
  return static_cast<size_t>(std::ranges::find(list, pair) - list.begin());
}

// Weights are read in the order Tonic, Subdominant, Dominant and walked cumulatively. A draw on a
// boundary belongs to the earlier entry, so 0.2 still gives Tonic and 0.21 gives Subdominant.
TEST(PickWeightedTest, WalksTheWeightsInOrder) {
  const std::array<double, 3> weights{0.2, 0.5, 0.3};
  struct Case {
    double draw;
    HarmonicFunction expected;
  };
  for (const Case& c :
       {Case{0.0, HarmonicFunction::Tonic}, Case{0.2, HarmonicFunction::Tonic},
        Case{0.21, HarmonicFunction::Subdominant}, Case{0.69, HarmonicFunction::Subdominant},
        Case{0.71, HarmonicFunction::Dominant}, Case{0.999, HarmonicFunction::Dominant}}) {
    ScriptedRandom random({c.draw});
    EXPECT_EQ(pickWeighted(weights, random.source()), c.expected) << "draw " << c.draw;
    EXPECT_EQ(random.draws(), 1u);
  }
}

TEST(PickWeightedTest, RoundingLeftoverFallsBackToTheFirstName) {
  // 0.1 + 0.2 + 0.3 subtracted from their own sum leaves a hair above zero.
  ScriptedRandom random({1.0});
  // When rounding leaves no entry chosen, the fallback is the first entry, Tonic, not the last.
  EXPECT_EQ(pickWeighted({0.1, 0.2, 0.3}, random.source()), HarmonicFunction::Tonic);
}

TEST(PickUniformTest, AlwaysDrawsEvenForOneElement) {
  const std::array<int, 1> single{42};
  ScriptedRandom random({0.9});
  // A forced choice still uses up a draw, so the number of draws per chord does not depend on how
  // long the candidate lists are.
  EXPECT_EQ(pickUniform(std::span<const int>(single), random.source()), 42);
  EXPECT_EQ(random.draws(), 1u);
}

TEST(MeanPitchTest, AveragesAndDefaultsToMiddleC) {
  EXPECT_DOUBLE_EQ(meanPitch({}), 60);
  const std::vector<int> notes{48, 52, 55};
  // With no notes the mean is 60; 48, 52 and 55 give 155 / 3, about 51.67.
  EXPECT_DOUBLE_EQ(meanPitch(notes), 155.0 / 3.0);
}

TEST(MoveToRegisterTest, MovesByWholeOctavesRoundingHalvesUp) {
  Chord fifth;
  fifth.type = "5";  // sounds 48 and 55 at octave 4: mean 51.5
  struct Case {
    double target;
    int octave;
  };
  // The octave moves by the gap to the target in octaves, rounded half up, and is clamped to 0..8.
  // From a mean of 51.5: 57.5 is +0.5 octave and goes up to 5, 45.5 is -0.5 and rounds up to 0 so
  // it stays at 4, 45.4 is just under that and goes to 3, and 75.5 is +2. Targets of 1000 and
  // -1000 stop at 8 and 0.
  for (const Case& c : {Case{51.5, 4}, Case{57.5, 5}, Case{45.5, 4}, Case{45.4, 3}, Case{75.5, 6},
                        Case{1000, 8}, Case{-1000, 0}}) {
    EXPECT_EQ(moveToRegister(fifth, c.target).octave, c.octave) << "target " << c.target;
  }
}

TEST(MoveToRegisterTest, ARestCountsAsMiddleC) {
  Chord rest;
  rest.type = "Rest";
  // A Rest has no notes, so its mean is 60; 84 is two octaves higher, which moves it from octave 4
  // to 6.
  EXPECT_EQ(moveToRegister(rest, 84).octave, 6);
}

TEST(FunctionOfRootTest, FirstFunctionHoldingTheDegree) {
  struct Case {
    int degree;
    Mode mode;
    HarmonicFunction expected;
  };
  for (const Case& c : {
           // Degrees are read modulo 12, so 19 counts as 7. A degree held by no function's table
           // gives Tonic.
           Case{0, Mode::Major, HarmonicFunction::Tonic},
           Case{9, Mode::Major, HarmonicFunction::Tonic},
           Case{2, Mode::Major, HarmonicFunction::Subdominant},
           Case{11, Mode::Major, HarmonicFunction::Dominant},
           Case{19, Mode::Major, HarmonicFunction::Dominant},
           Case{6, Mode::Major, HarmonicFunction::Tonic},  // in no list
           Case{8, Mode::Minor, HarmonicFunction::Subdominant},
           Case{10, Mode::Minor, HarmonicFunction::Dominant},
           Case{11, Mode::Minor, HarmonicFunction::Tonic},  // in no list
       }) {
    EXPECT_EQ(functionOfRoot(c.degree, c.mode), c.expected)
        << c.degree << " in " << modeName(c.mode);
  }
}

// The lists the generator draws from for every (degree, class) pair of the
// function tables, one column per complexity level, in canonical names.
struct CandidateRow {
  Mode mode;
  HarmonicFunction function;
  DegreeClass pair;
  std::array<std::vector<std::string>, 6> levels;
};

using HF = HarmonicFunction;
using CC = ChordClass;

// The pair's class alone does not decide the list. In minor, (5, Major) draws minor and diminished
// qualities, (2, Minor) draws the same as (2, Diminished), and (10, Diminished) draws major and
// dominant ones, so each row is pinned on its own. Columns follow the order of kComplexityLevels.
const std::vector<CandidateRow> kEffectiveCandidates = {
    {Mode::Major,
     HF::Tonic,
     {0, CC::Major},
     {{{"5", "maj3"},
       {"Major"},
       {"sus2", "sus4", "sus2/4", "add9", "add11", "6", "6add9", "maj7sus4(no5)", "add9(no5)",
        "sus2/4(no5)"},
       {"maj7"},
       {"maj9", "maj11", "maj13"},
       {"maj9", "maj11", "maj13"}}}},
    {Mode::Major,
     HF::Tonic,
     {4, CC::Minor},
     {{{"5", "min3"},
       {"Minor"},
       {"sus4", "madd11", "m(addb9)", "sus4(b3)"},
       {"m7"},
       {"m7"},
       {"m7b9"}}}},
    {Mode::Major,
     HF::Tonic,
     {9, CC::Minor},
     {{{"5", "min3"},
       {"Minor"},
       {"sus2", "sus4", "madd9", "madd11", "sus2/4(no5)", "sus4(b3)"},
       {"m7"},
       {"m9", "m11"},
       {"m9", "m11"}}}},
    {Mode::Major,
     HF::Subdominant,
     {5, CC::Major},
     {{{"5", "maj3"},
       {"Major"},
       {"sus2", "add9", "6", "6add9", "add(#11)", "maj7b5(no3)", "add9(no5)"},
       {"maj7"},
       {"maj9"},
       {"maj7#11"}}}},
    {Mode::Major,
     HF::Subdominant,
     {2, CC::Minor},
     {{{"5", "min3"},
       {"Minor"},
       {"sus2", "sus4", "madd9", "madd11", "m6", "m6add9", "sus2/4(no5)", "sus4(b3)"},
       {"m7"},
       {"m9", "m11", "m13"},
       {"m9", "m11", "m13"}}}},
    {Mode::Major,
     HF::Dominant,
     {7, CC::Major},
     {{{"5", "maj3"},
       {"Major"},
       {"sus2", "sus4", "add9"},
       {"7", "7sus4"},
       {"9", "dom11", "dom13", "9sus4", "13sus4"},
       {"9", "dom11", "dom13", "9sus4", "13sus4"}}}},
    {Mode::Major,
     HF::Dominant,
     {7, CC::Dominant},
     {{{"5", "maj3"},
       {"Major"},
       {"sus2", "sus4", "add9"},
       {"7", "7sus4"},
       {"9", "dom11", "dom13", "9sus4", "13sus4"},
       {"9", "dom11", "dom13", "9sus4", "13sus4"}}}},
    {Mode::Major,
     HF::Dominant,
     {11, CC::Diminished},
     {{{"min3"}, {"Diminished"}, {"sus4(b3)"}, {"m7b5"}, {"m7b5"}, {"m7b5"}}}},
    {Mode::Minor,
     HF::Tonic,
     {0, CC::Minor},
     {{{"5", "min3"},
       {"Minor"},
       {"sus2", "sus4", "madd9", "madd11", "maj7sus4(no5)", "sus2/4(no5)", "sus4(b3)"},
       {"m7", "m(maj7)"},
       {"m9", "m11"},
       {"m9", "m11"}}}},
    {Mode::Minor,
     HF::Tonic,
     {3, CC::Major},
     {{{"5", "maj3"},
       {"Major", "Augmented"},
       {"sus2", "sus4", "sus2/4", "add9", "add11", "6", "6add9", "maj7sus4(no5)", "add9(no5)",
        "sus2/4(no5)"},
       {"maj7", "maj7#5"},
       {"maj9", "maj11", "maj13"},
       {"maj9", "maj11", "maj13"}}}},
    {Mode::Minor,
     HF::Subdominant,
     {5, CC::Minor},
     {{{"5", "min3"},
       {"Minor"},
       {"sus2", "sus4", "madd9", "madd11", "m6", "m6add9", "sus2/4(no5)", "sus4(b3)"},
       {"m7"},
       {"m9", "m11", "m13"},
       {"m9", "m11", "m13"}}}},
    {Mode::Minor,
     HF::Subdominant,
     {5, CC::Major},
     {{{"5"},
       {"Minor", "Diminished"},
       {"sus2", "sus4", "sus2/4", "sus2/4(no5)", "sus4(b3)"},
       {"m7", "m7b5", "dim7", "7sus4"},
       {"m9", "m11", "m13", "9sus4", "13sus4"},
       {"m9", "m11", "m13", "9sus4", "13sus4"}}}},
    {Mode::Minor,
     HF::Subdominant,
     {2, CC::Diminished},
     {{{"min3"},
       {"Diminished"},
       {"sus4(b3)"},
       {"m7b5", "dim7"},
       {"m7b5", "dim7"},
       {"m7b5", "dim7"}}}},
    {Mode::Minor,
     HF::Subdominant,
     {2, CC::Minor},
     {{{"min3"},
       {"Diminished"},
       {"sus4(b3)"},
       {"m7b5", "dim7"},
       {"m7b5", "dim7"},
       {"m7b5", "dim7"}}}},
    {Mode::Minor,
     HF::Subdominant,
     {8, CC::Major},
     {{{"5", "maj3"},
       {"Major"},
       {"sus2", "add9", "6", "6add9", "add(#11)", "maj7b5(no3)", "add9(no5)"},
       {"maj7"},
       {"maj9"},
       {"maj7#11"}}}},
    {Mode::Minor,
     HF::Dominant,
     {7, CC::Minor},
     {{{"5", "maj3"},
       {"Major", "Augmented"},
       {"sus4", "add(b9)"},
       {"7", "7sus4"},
       {"7", "7sus4"},
       {"7#5", "7b9", "7#9", "7b9b13", "7#9b13", "alt"}}}},
    {Mode::Minor,
     HF::Dominant,
     {7, CC::Dominant},
     {{{"5", "maj3"},
       {"Major", "Augmented"},
       {"sus4", "add(b9)"},
       {"7", "7sus4"},
       {"7", "7sus4"},
       {"7#5", "7b9", "7#9", "7b9b13", "7#9b13", "alt"}}}},
    {Mode::Minor,
     HF::Dominant,
     {7, CC::Major},
     {{{"5", "maj3"},
       {"Major", "Augmented"},
       {"sus4", "add(b9)"},
       {"7", "7sus4"},
       {"7", "7sus4"},
       {"7#5", "7b9", "7#9", "7b9b13", "7#9b13", "alt"}}}},
    {Mode::Minor,
     HF::Dominant,
     {10, CC::Major},
     {{{"5", "maj3"},
       {"Major"},
       {"sus2", "sus4", "sus2/4", "add9", "add11", "6", "6add9", "add9(no5)", "sus2/4(no5)"},
       {"7", "7sus4"},
       {"9", "dom11", "dom13", "9sus4", "13sus4"},
       {"7b9"}}}},
    {Mode::Minor,
     HF::Dominant,
     {10, CC::Diminished},
     {{{"5", "maj3"},
       {"Major"},
       {"sus4"},
       {"7", "7sus4"},
       {"9", "dom11", "dom13", "9sus4", "13sus4"},
       {"7b9"}}}},
};

// Builds the failure label naming mode, degree, class and level.
std::string describe(const CandidateRow& row, Complexity level) {
  return std::string(modeName(row.mode)) + " degree " + std::to_string(row.pair.degree) + " " +
         std::string(chordClassName(row.pair.chordClass)) + " at " +
         std::string(complexityName(level));
}

TEST(QualityCandidatesTest, EffectiveListsInCanonicalNames) {
  for (const CandidateRow& row : kEffectiveCandidates) {
    for (Complexity level : kComplexityLevels) {
      std::vector<std::string> drawn;
      for (std::string_view quality :
           drawableQualities(row.pair.degree, level, row.mode, row.pair.chordClass))
        drawn.push_back(canonicalQuality(quality));
      EXPECT_EQ(drawn, row.levels[static_cast<size_t>(level)]) << describe(row, level);
    }
  }
}

TEST(GenerateChordTest, DrawsEveryEffectiveCandidateUnderItsCanonicalName) {
  for (const CandidateRow& row : kEffectiveCandidates) {
    const size_t pairIndex = indexOfPair(row.mode, row.function, row.pair);
    const size_t pairCount = functionTable(row.mode, row.function).size();
    for (Complexity level : kComplexityLevels) {
      const std::vector<std::string>& expected = row.levels[static_cast<size_t>(level)];
      for (size_t k = 0; k < expected.size(); ++k) {
        // No previous function is given, so the function draw is uniform and pickAt(function, 3)
        // lands in the middle of that function's third. The second draw picks the row's pair by
        // its table index, and the third picks the k-th candidate.
        ScriptedRandom random({pickAt(static_cast<size_t>(row.function), 3),
                               pickAt(pairIndex, pairCount), pickAt(k, expected.size())});
        const Chord chord =
            generateChord(row.mode, level, std::nullopt, std::nullopt, random.source());
        EXPECT_EQ(chord.root, row.pair.degree) << describe(row, level);
        EXPECT_EQ(chord.type, expected[k]) << describe(row, level);
        EXPECT_EQ(random.draws(), 3u);
      }
    }
  }
}

TEST(QualityCandidatesTest, ReturnsThePaletteNames) {
  // The record makes them canonical later: m(add9) here, madd9 on the chord.
  const auto candidates = qualityCandidates(9, Complexity::SusAdd, Mode::Major, ChordClass::Minor);
  // The same list as the major degree 9 Minor row at this level, but in palette spelling;
  // canonicalQuality turns m(add9) into madd9.
  EXPECT_EQ(candidates, (std::vector<std::string_view>{"sus2", "sus4", "m(add9)", "m(add11)",
                                                       "sus2/4(no5)", "sus4(b3)"}));
}

TEST(QualityCandidatesTest, OffTheScaleDegreesFallBackByClass) {
  // A root outside the key scale fits nothing at any level.
  struct Case {
    int degree;
    Complexity level;
    ChordClass chordClass;
    std::string_view expected;
  };
  for (const Case& c : {
           // Degrees 1, 3, 8 and 10 are outside C major's scale, so the single fallback is chosen
           // by class and level: minor or diminished dyads give min3, dominant dyads maj3,
           // dominant triads 7, diminished sevenths Diminished, and major at the alterations level
           // Major.
           Case{1, Complexity::Dyads, ChordClass::Minor, "min3"},
           Case{1, Complexity::Dyads, ChordClass::Diminished, "min3"},
           Case{3, Complexity::Dyads, ChordClass::Dominant, "maj3"},
           Case{1, Complexity::Triads, ChordClass::Dominant, "7"},
           Case{8, Complexity::Sevenths, ChordClass::Diminished, "Diminished"},
           Case{10, Complexity::Alterations, ChordClass::Major, "Major"},
       }) {
    EXPECT_EQ(qualityCandidates(c.degree, c.level, Mode::Major, c.chordClass),
              std::vector<std::string_view>{c.expected})
        << c.degree << " at " << complexityName(c.level);
  }
}

TEST(GenerateProgressionTest, AllZeroDrawsGiveTonicMajorTriads) {
  // A draw of 0.0 takes the first entry at every step: Tonic, its first pair (0, Major), and the
  // first triad candidate, Major. This holds for later chords too, whose rows depend on the
  // earlier functions.
  const Progression progression =
      generateProgression(Mode::Major, Complexity::Triads, 4, [] { return 0.0; });
  ASSERT_EQ(progression.size(), 4u);
  for (const Chord& chord : progression) {
    EXPECT_EQ(chord.root, 0);
    EXPECT_EQ(chord.type, "Major");
    EXPECT_EQ(chord.octave, 4);
    EXPECT_EQ(chord.inversion, 0);
    EXPECT_EQ(chord.voicing, "Close");
    EXPECT_EQ(chord.durationBeats, 4);
    EXPECT_FALSE(chord.id.empty());
  }
  EXPECT_NE(progression[0].id, progression[1].id);
}

TEST(GenerateProgressionTest, NoChordsForACountOfZeroOrLess) {
  int draws = 0;
  const RandomSource counting = [&] {
    ++draws;
    return 0.5;
  };
  // A count of zero or below returns at once, before any draw.
  EXPECT_TRUE(generateProgression(Mode::Major, Complexity::Triads, 0, counting).empty());
  EXPECT_TRUE(generateProgression(Mode::Minor, Complexity::Triads, -3, counting).empty());
  EXPECT_EQ(draws, 0);
}

TEST(GenerateProgressionTest, ThreeDrawsPerChord) {
  for (Mode mode : kModes) {
    for (Complexity level : kComplexityLevels) {
      int draws = 0;
      // Seeded draws reach whatever paths they reach, but in every mode and at every level eight
      // chords take exactly 24 draws, so no path draws extra or skips a draw.
      const RandomSource seeded = seededRandomSource(7);
      const RandomSource counting = [&] {
        ++draws;
        return seeded();
      };
      EXPECT_EQ(generateProgression(mode, level, 8, counting).size(), 8u);
      EXPECT_EQ(draws, 24) << modeName(mode) << " " << complexityName(level);
    }
  }
}

TEST(GenerateProgressionTest, FollowsFirstThenSecondOrderWeights) {
  // Each function draw below lands differently under the uniform, the
  // first-order and the second-order rows, so only the right row gives these chords.
  ScriptedRandom random({
      0.99, 0.0, 0.0,  // uniform: Dominant; (7, Major); G
      0.75, 0.0, 0.0,  // after Dominant (0.7, 0.1, 0.2): Subdominant; (5, Major); F
      0.25, 0.9, 0.0,  // after Dominant|Subdominant (0.1, 0.2, 0.7): Subdominant; (2, Minor); Dm
      0.3, 0.0, 0.0,   // after Subdominant|Subdominant (0.2, 0.2, 0.6): Subdominant; F
      0.5, 0.0, 0.0,   // after Subdominant|Subdominant again: Dominant; G
  });
  const Progression progression =
      generateProgression(Mode::Major, Complexity::Triads, 5, random.source());
  ASSERT_EQ(progression.size(), 5u);
  const std::vector<std::pair<int, std::string>> expected{
      {7, "Major"}, {5, "Major"}, {2, "Minor"}, {5, "Major"}, {7, "Major"}};
  for (size_t k = 0; k < expected.size(); ++k) {
    EXPECT_EQ(progression[k].root, expected[k].first) << "chord " << k;
    EXPECT_EQ(progression[k].type, expected[k].second) << "chord " << k;
  }
  EXPECT_EQ(random.draws(), 15u);
}

TEST(GenerateChordTest, UsesTheRowOfTheTwoGivenFunctionsInOrder) {
  // "Tonic|Dominant" (0.8, 0.1, 0.1) gives Tonic for 0.75, while the swapped key
  // "Dominant|Tonic" and the first-order Dominant row both give Subdominant.
  ScriptedRandom random({0.75, 0.0, 0.0});
  // As in the progression test, a row key names the older function first. Here Dominant is passed
  // as the latest function and Tonic as the one before it, which selects Tonic|Dominant.
  const Chord chord = generateChord(Mode::Major, Complexity::Triads, HarmonicFunction::Dominant,
                                    HarmonicFunction::Tonic, random.source());
  EXPECT_EQ(chord.root, 0);
  EXPECT_EQ(chord.type, "Major");
}

TEST(GenerateChordTest, MinorDominantFavoursTheFifthDegree) {
  // Four of the six minor Dominant pairs sit on degree 7.
  for (size_t k = 0; k < 6; ++k) {
    // pickAt(2, 3) picks Dominant under uniform weights, and pickAt(k, 6) picks each of the six
    // pairs in table order: pairs 0 to 3 give root 7 and pairs 4 and 5 give root 10.
    ScriptedRandom random({pickAt(2, 3), pickAt(k, 6), 0.0});
    const Chord chord =
        generateChord(Mode::Minor, Complexity::Triads, std::nullopt, std::nullopt, random.source());
    EXPECT_EQ(chord.root, k < 4 ? 7 : 10) << "pair " << k;
  }
}

}  // namespace
}  // namespace zandiro
