#include <gtest/gtest.h>

#include <memory>
#include <vector>

#include "engine/transforms.h"
#include "transforms_test_support.h"

namespace zandiro {
namespace {

using transforms_test::chordOf;
using transforms_test::isUnchanged;
using transforms_test::withCustomNotes;

// Returns the same value on every draw and counts the draws.
struct FixedRandom {
  double value = 0;
  std::shared_ptr<int> draws = std::make_shared<int>(0);

  RandomSource source() const {
    return [value = value, draws = draws] {
      ++*draws;
      return value;
    };
  }
};

// The draw that picks candidate `index` of `count`, away from the boundaries.
double drawFor(int index, int count) { return (index + 0.5) / count; }

TEST(TransformsDirt, EveryInKeyNeighbourOfAMajorTriadIsReachable) {
  // C Major (48 52 55) in C major: 45, 50, 53, 57 and 59; 47 sits too close
  // to the bass below 48.
  const std::vector<int> expected{-3, 2, 5, 9, 11};
  const Chord chord = chordOf(0, "Major");
  for (int k = 0; k < static_cast<int>(expected.size()); ++k) {
    FixedRandom random{drawFor(k, 5)};
    const Chord dirty = addDirt(chord, 0, Mode::Major, random.source());
    EXPECT_EQ(dirty.addedIntervals, std::vector<int>{expected[k]}) << "candidate " << k;
    EXPECT_EQ(*random.draws, 1);
  }
}

TEST(TransformsDirt, UsesTheNaturalMinorStepsInMinor) {
  // C Minor (48 51 55) in C minor: 44, 50, 53, 56 and 58; 46 is too close to
  // the bass and B (59) is not one of the seven steps.
  const std::vector<int> expected{-4, 2, 5, 8, 10};
  const Chord chord = chordOf(0, "Minor");
  for (int k = 0; k < static_cast<int>(expected.size()); ++k) {
    FixedRandom random{drawFor(k, 5)};
    EXPECT_EQ(addDirt(chord, 0, Mode::Minor, random.source()).addedIntervals,
              std::vector<int>{expected[k]});
  }
}

TEST(TransformsDirt, MeasuresTheKeyFromItsRootAndMuddinessFromMidiNote48) {
  // D Major (50 54 57) in D major: 47 (three below the bass), 49, 52, 55, 59
  // and 61. 49 is a semitone under the bass but above 48, so it stays.
  const std::vector<int> expected{-3, -1, 2, 5, 9, 11};
  const Chord chord = chordOf(2, "Major");
  for (int k = 0; k < static_cast<int>(expected.size()); ++k) {
    FixedRandom random{drawFor(k, 6)};
    EXPECT_EQ(addDirt(chord, 2, Mode::Major, random.source()).addedIntervals,
              std::vector<int>{expected[k]});
  }
}

TEST(TransformsDirt, LeavesFullRestingAndOutOfRangeChordsAloneWithoutDrawing) {
  FixedRandom random;
  const Chord full = withCustomNotes(chordOf(0, "Major"), {48, 50, 52, 53, 55, 57, 59, 60});
  const Chord rest = chordOf(0, "Rest");
  const Chord high = withCustomNotes(chordOf(0, "maj3"), {100, 104});  // no room below 88
  for (const Chord& chord : {full, rest, high})
    EXPECT_TRUE(isUnchanged(addDirt(chord, 0, Mode::Major, random.source()), chord));
  EXPECT_EQ(*random.draws, 0);
}

TEST(TransformsDirt, CleanRemovesTheNewestDirtFirst) {
  // Each dirt widens the range the next one is drawn from, so the lists are
  // recorded as they grow and must come back in reverse order.
  std::vector<Chord> layers{chordOf(0, "Major")};
  for (double draw : {drawFor(0, 5), drawFor(4, 5), drawFor(2, 5)})
    layers.push_back(addDirt(layers.back(), 0, Mode::Major, FixedRandom{draw}.source()));
  ASSERT_EQ(layers.back().addedIntervals->size(), 3u);
  EXPECT_EQ(layers[2].addedIntervals, (std::vector<int>{-3, 11}));

  Chord chord = layers.back();
  for (int k = 2; k >= 0; --k) {
    chord = cleanDirt(chord);
    EXPECT_TRUE(sameChord(chord, layers[k])) << "after removing dirt " << 3 - k;
  }
  EXPECT_FALSE(chord.addedIntervals);  // an emptied list goes away
}

TEST(TransformsDirt, CleanWithoutDirtChangesNothing) {
  const Chord plain = chordOf(0, "Major");
  EXPECT_TRUE(isUnchanged(cleanDirt(plain), plain));
  Chord empty = plain;
  empty.addedIntervals = std::vector<int>{};
  EXPECT_TRUE(isUnchanged(cleanDirt(empty), empty));
}

}  // namespace
}  // namespace zandiro
