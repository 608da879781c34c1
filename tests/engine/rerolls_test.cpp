/*
 * Checks the four chord rerolls: functional swap, modal interchange, diatonic spin and surprise
 * chord. A ScriptedRandom feeds each reroll a fixed list of draws, and the test counts how many it
 * took, which shows each reroll's draw order and retry limits. As the cases use it, pickAt(k, n)
 * is the draw that picks entry k of n. The checks cover the chord each reroll gives, what it
 * carries over from the input (voicing, inversion), what it resets, and the octave it picks when a
 * previous chord is given.
 */
#include "engine/rerolls.h"

#include <gtest/gtest.h>

#include "engine_test_support.h"

#include <string>
#include <vector>

#include "engine/generator.h"
#include "engine/random.h"

namespace zandiro {
namespace {

using engine_test::pickAt;
using engine_test::ScriptedRandom;

// Fills root, type, octave and inversion, then passes the chord through makeChord.
Chord chordOf(int root, std::string type, int octave = 4, int inversion = 0) {
  Chord chord;
  chord.root = root;
  chord.type = std::move(type);
  chord.octave = octave;
  chord.inversion = inversion;
  return makeChord(std::move(chord));
}

// Unknown voicing names sound in close position, so register maths stay simple
// while the test still sees the name carried over.
constexpr std::string_view kOwnVoicing = "Evening Pads";

TEST(RerollsTest, RestsComeBackUntouchedWithoutDrawing) {
  const Chord rest = chordOf(3, "Rest");
  int draws = 0;
  // Counts every call to the source; the test expects none.
  const RandomSource counting = [&] {
    ++draws;
    return 0.5;
  };
  // Each reroll gets a Rest and no previous chord.
  for (const Chord& result : {
           functionalSwap(rest, Complexity::Triads, Mode::Major, 0, nullptr, counting),
           modalInterchange(rest, Mode::Major, Complexity::Triads, 0, nullptr, counting),
           diatonicSpin(rest, Complexity::Triads, Mode::Major, 0, nullptr, counting),
           surpriseChord(rest, nullptr, counting),
       }) {
    EXPECT_EQ(result.id, rest.id);
    EXPECT_TRUE(sameChord(result, rest));
  }
  EXPECT_EQ(draws, 0);
}

TEST(FunctionalSwapTest, StaysInTheFunctionOfTheChordInItsKey) {
  // D minor in D minor is the tonic: the swap picks from i and III, here F.
  Chord dMinor = chordOf(2, "Minor", 4, 1);
  // A voicing name, so the test can check that the swap carries it over.
  dMinor.voicing = kOwnVoicing;
  const Chord previous = chordOf(9, "Minor", 6);  // 81 84 88
  // (3, Major) of the Tonic list, then Augmented of [Major, Augmented].
  ScriptedRandom random({pickAt(1, 2), pickAt(1, 2)});
  // Two draws: a pair from the function's list, then a type; the key root is 2, D.
  const Chord swapped =
      functionalSwap(dMinor, Complexity::Triads, Mode::Minor, 2, &previous, random.source());
  EXPECT_EQ(swapped.root, 5);
  EXPECT_EQ(swapped.type, "Augmented");
  // The input's inversion 1 is kept.
  EXPECT_EQ(swapped.inversion, 1);
  EXPECT_EQ(swapped.voicing, kOwnVoicing);
  EXPECT_EQ(swapped.octave, 6);  // 57 61 65 moved two octaves towards 84.3
  EXPECT_EQ(random.draws(), 2u);
}

TEST(FunctionalSwapTest, AnyDrawGivesATonicOfTheKey) {
  const Chord dMinor = chordOf(2, "Minor");
  // Forty seeded sources at Sevenths level; every draw must stay on the key's tonic function.
  for (unsigned long long seed = 1; seed <= 40; ++seed) {
    const Chord swapped = functionalSwap(dMinor, Complexity::Sevenths, Mode::Minor, 2, nullptr,
                                         seededRandomSource(seed));
    // Relative to key root 2, D is the key's own root and F is 2 + 3.
    EXPECT_TRUE(swapped.root == 2 || swapped.root == 5) << "seed " << seed;
  }
}

TEST(FunctionalSwapTest, DrawsAgainUntilTheNotesChange) {
  const Chord cMajor = chordOf(0, "Major");
  // First C Major again (same notes), then (4, Minor) whose only fitting triad is Minor.
  ScriptedRandom random({0.0, 0.0, pickAt(1, 3), 0.0});
  // The draws 0.0, 0.0 rebuild C Major with the same notes, so that attempt is dropped; pickAt(1,
  // 3) and 0.0 then give E minor, two attempts of two draws each.
  const Chord swapped =
      functionalSwap(cMajor, Complexity::Triads, Mode::Major, 0, nullptr, random.source());
  EXPECT_EQ(swapped.root, 4);
  EXPECT_EQ(swapped.type, "Minor");
  EXPECT_EQ(swapped.octave, 4);
  EXPECT_EQ(random.draws(), 4u);
}

TEST(FunctionalSwapTest, GivesUpAfterTwentyAttempts) {
  const Chord cMajor = chordOf(0, "Major");
  // Every attempt takes two zero draws and gives C Major again, so twenty attempts use all 40
  // draws.
  ScriptedRandom random(std::vector<double>(40, 0.0));
  const Chord swapped =
      functionalSwap(cMajor, Complexity::Triads, Mode::Major, 0, nullptr, random.source());
  // After the last failed attempt the input itself comes back, with its id unchanged.
  EXPECT_EQ(swapped.id, cMajor.id);
  EXPECT_TRUE(sameChord(swapped, cMajor));
  EXPECT_EQ(random.draws(), 40u);
}

TEST(FunctionalSwapTest, DrawsFromTheTypeCycleIncludingRareDyads) {
  // On C in C major the Dyads cycle keeps 5, maj3, maj2, 4, maj6(no3,5), maj7(no3,5).
  const Chord cMajor = chordOf(0, "Major");
  // The order matters: draw k of the type step must pick fitting[k].
  const std::vector<std::string> fitting{"5", "maj3", "maj2", "4", "maj6(no3,5)", "maj7(no3,5)"};
  for (size_t k = 0; k < fitting.size(); ++k) {
    // The first draw 0.0 picks the pair for C; the second picks type k of six.
    ScriptedRandom random({0.0, pickAt(k, fitting.size())});
    const Chord swapped =
        functionalSwap(cMajor, Complexity::Dyads, Mode::Major, 0, nullptr, random.source());
    EXPECT_EQ(swapped.type, fitting[k]);
  }
}

TEST(FunctionalSwapTest, ReturnsAFreshRecord) {
  // A seventh chord at inversion 3 with every edit field set, so the test can check which fields
  // survive.
  Chord edited = chordOf(0, "maj7", 4, 3);
  edited.customNotes = std::vector<int>{72, 76, 79, 83};
  edited.addedIntervals = std::vector<int>{14};
  edited.stretch = 1.5;
  edited.isCustomVoicing = true;
  edited.voicing = "Drop 2";
  edited.durationBeats = 2;
  ScriptedRandom random({0.0, 0.0});  // (0, Major): C Major, the only triad that fits
  const Chord swapped =
      functionalSwap(edited, Complexity::Triads, Mode::Major, 0, nullptr, random.source());
  EXPECT_EQ(swapped.type, "Major");
  EXPECT_EQ(swapped.inversion, 0);  // 3 modulo three tones
  EXPECT_EQ(swapped.voicing, "Drop 2");
  EXPECT_FALSE(swapped.customNotes);
  EXPECT_FALSE(swapped.addedIntervals);
  EXPECT_FALSE(swapped.stretch);
  EXPECT_FALSE(swapped.isCustomVoicing);
  // Back to 4 beats although the input had 2.
  EXPECT_EQ(swapped.durationBeats, 4);
  // A new record, not the input under a new type.
  EXPECT_NE(swapped.id, edited.id);
}

TEST(ModalInterchangeTest, BorrowsFromTheOtherModeInThreeDraws) {
  struct Case {
    std::vector<double> draws;
    Complexity level;
    int keyRoot;
    int root;
    std::string type;
  };
  // Three draws: function, pair, type; the root is the key root plus the pair's offset mod 12, so
  // 2 + 10 = 12 gives 0. In the second case 0.99 picks the last fitting type.
  for (const Case& c : {
           // Dominant, (10, Major) of the minor table: bVII of D is C.
           Case{{pickAt(2, 3), pickAt(4, 6), 0.0}, Complexity::Triads, 2, 0, "Major"},
           // Tonic, (3, Major) of the minor table: maj7#5 only fits there.
           Case{{pickAt(0, 3), pickAt(1, 2), 0.99}, Complexity::Sevenths, 0, 3, "maj7#5"},
       }) {
    ScriptedRandom random(c.draws);
    const Chord borrowed = modalInterchange(chordOf(c.keyRoot, "Major"), Mode::Major, c.level,
                                            c.keyRoot, nullptr, random.source());
    EXPECT_EQ(borrowed.root, c.root);
    EXPECT_EQ(borrowed.type, c.type);
    EXPECT_EQ(random.draws(), 3u);
  }
}

TEST(ModalInterchangeTest, SitsNearThePreviousChord) {
  const Chord previous = chordOf(7, "Major", 2);  // 31 35 38
  ScriptedRandom random({pickAt(2, 3), pickAt(4, 6), 0.0});
  // Key root 0, so the pair's offset 10 is the root; the previous chord only moves the octave.
  const Chord borrowed = modalInterchange(chordOf(0, "Major"), Mode::Major, Complexity::Triads, 0,
                                          &previous, random.source());
  EXPECT_EQ(borrowed.root, 10);
  EXPECT_EQ(borrowed.octave, 2);  // 58 62 65 lies 2.25 octaves above 34.7
}

TEST(ModalInterchangeTest, MayReturnTheSameSound) {
  // Draws of 0.0 pick the minor tonic (0, Minor), so the borrowed chord sounds the same as the
  // input. Unlike the functional swap it is returned without another attempt, after three draws.
  const Chord cMinor = chordOf(0, "Minor");
  ScriptedRandom random({0.0, 0.0, 0.0});  // minor Tonic, (0, Minor), Minor
  const Chord borrowed =
      modalInterchange(cMinor, Mode::Major, Complexity::Triads, 0, nullptr, random.source());
  EXPECT_TRUE(sameChord(borrowed, cMinor));
  EXPECT_EQ(random.draws(), 3u);
}

// One mode's pool of pairs in draw order, with a starting root none of them uses.
struct SpinPoolCase {
  Mode mode;
  int fromRoot;  // on a degree outside every pair, so the first draw is taken
  std::vector<std::pair<int, std::string>> pool;  // root and the last Triads candidate
};

TEST(DiatonicSpinTest, DrawsFromTheDistinctPairsOfTheFunctionTable) {
  // The listed type is the last Triads candidate of each pair, so two different pairs can list the
  // same root and type, as (7, Major) does.
  const std::vector<SpinPoolCase> cases{
      {Mode::Major,
       6,
       {{0, "Major"},
        {4, "Minor"},
        {9, "Minor"},
        {5, "Major"},
        {2, "Minor"},
        {7, "Major"},
        {7, "Major"},
        {11, "Diminished"}}},
      {Mode::Minor,
       11,
       {{0, "Minor"},
        {3, "Augmented"},
        {5, "Minor"},
        {5, "Diminished"},
        {2, "Diminished"},
        {2, "Diminished"},
        {8, "Major"},
        {7, "Augmented"},
        {7, "Augmented"},
        {7, "Augmented"},
        {10, "Major"},
        {10, "Major"}}},
  };
  for (const SpinPoolCase& c : cases) {
    for (size_t k = 0; k < c.pool.size(); ++k) {
      // pickAt(k, size) picks pair k and 0.99 picks its last candidate; since no pair is on the
      // starting degree, two draws are enough.
      ScriptedRandom random({pickAt(k, c.pool.size()), 0.99});
      const Chord spun = diatonicSpin(chordOf(c.fromRoot, "Major"), Complexity::Triads, c.mode, 0,
                                      nullptr, random.source());
      EXPECT_EQ(spun.root, c.pool[k].first) << modeName(c.mode) << " pair " << k;
      EXPECT_EQ(spun.type, c.pool[k].second) << modeName(c.mode) << " pair " << k;
      EXPECT_EQ(random.draws(), 2u);
    }
  }
}

TEST(DiatonicSpinTest, SkipsDrawsOnTheCurrentDegree) {
  // A minor in A minor is on degree 0: (0, Minor) is skipped, (3, Major) is C.
  ScriptedRandom random({0.0, pickAt(1, 12), 0.0});
  // Three draws: the skipped pick, the one taken, then the type; with key root 9, 9 + 3 = 12 gives
  // root 0.
  const Chord spun = diatonicSpin(chordOf(9, "Minor"), Complexity::Triads, Mode::Minor, 9, nullptr,
                                  random.source());
  EXPECT_EQ(spun.root, 0);
  EXPECT_EQ(spun.type, "Major");
  EXPECT_EQ(random.draws(), 3u);
}

TEST(DiatonicSpinTest, FallsBackToTheFirstPairAfterTwentyMisses) {
  // Every draw hits (7, Major) on G's own degree; the choice stays the pool's first pair.
  std::vector<double> draws(20, pickAt(5, 8));
  // The 21st draw picks the type once the fallback pair is set.
  draws.push_back(0.0);
  ScriptedRandom random(draws);
  const Chord spun = diatonicSpin(chordOf(7, "Major"), Complexity::Triads, Mode::Major, 0, nullptr,
                                  random.source());
  EXPECT_EQ(spun.root, 0);
  EXPECT_EQ(spun.type, "Major");
  // Twenty pair draws plus one type draw.
  EXPECT_EQ(random.draws(), 21u);
}

TEST(SurpriseChordTest, DrawsQualityRootAndInversion) {
  struct Case {
    size_t poolIndex;  // the table without Rest and Unison
    double rootDraw;
    double inversionDraw;
    std::string type;
    int root;
    int inversion;
  };
  for (const Case& c : {
           // The inversion draw picks among as many inversions as the chord has tones: 0.99 on the
           // two-tone "4" gives 1, pickAt(3, 5) on "9" gives 3.
           Case{0, pickAt(5, 12), 0.99, "4", 5, 1}, Case{4, 0.0, pickAt(3, 5), "9", 0, 3},
           Case{5, pickAt(11, 12), 0.0, "maj3", 11, 0},              // the first after Unison
           Case{25, pickAt(2, 12), pickAt(2, 4), "m7", 2, 2},        // min7, made canonical
           Case{92, pickAt(9, 12), pickAt(1, 3), "sus4(b3)", 9, 1},  // the last
       }) {
    // Three draws in order: quality from 93 entries, root from 12, then inversion.
    ScriptedRandom random({pickAt(c.poolIndex, 93), c.rootDraw, c.inversionDraw});
    Chord chord = chordOf(0, "Major");
    // A voicing name, checked below to be carried over.
    chord.voicing = kOwnVoicing;
    const Chord surprise = surpriseChord(chord, nullptr, random.source());
    EXPECT_EQ(surprise.type, c.type);
    EXPECT_EQ(surprise.root, c.root);
    EXPECT_EQ(surprise.inversion, c.inversion);
    EXPECT_EQ(surprise.voicing, kOwnVoicing);
    EXPECT_EQ(random.draws(), 3u);
  }
}

TEST(SurpriseChordTest, LandsNearThePreviousChord) {
  const Chord previous = chordOf(0, "Major", 6);                // 72 76 79
  ScriptedRandom random({pickAt(0, 93), pickAt(5, 12), 0.99});  // F "4" inverted: 58 65
  const Chord surprise = surpriseChord(chordOf(0, "Major"), &previous, random.source());
  // One octave up, 70 77, is the closest placement to 72 76 79; at octave 6 it would be 82 89,
  // further away.
  EXPECT_EQ(surprise.octave, 5);
}

TEST(SurpriseChordTest, RetriesWhileTheNotesStayTheSame) {
  // Pool 14 is Major, 15 Minor: C Major again, then C Minor.
  ScriptedRandom random({pickAt(14, 93), 0.0, 0.0, pickAt(15, 93), 0.0, 0.0});
  // Two attempts of three draws: the first rebuilds C Major and is dropped, the second gives C
  // minor.
  const Chord surprise = surpriseChord(chordOf(0, "Major"), nullptr, random.source());
  EXPECT_EQ(surprise.type, "Minor");
  EXPECT_EQ(random.draws(), 6u);
}

TEST(SurpriseChordTest, GivesUpAfterTwelveAttempts) {
  std::vector<double> draws;
  // Twelve identical attempts, each of three draws that rebuild C Major.
  for (int attempt = 0; attempt < 12; ++attempt) draws.insert(draws.end(), {pickAt(14, 93), 0, 0});
  ScriptedRandom random(draws);
  const Chord cMajor = chordOf(0, "Major");
  const Chord surprise = surpriseChord(cMajor, nullptr, random.source());
  // After the twelfth attempt the input comes back unchanged, with its own id.
  EXPECT_EQ(surprise.id, cMajor.id);
  EXPECT_EQ(random.draws(), 36u);
}

}  // namespace
}  // namespace zandiro
