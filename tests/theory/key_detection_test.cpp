#include "theory/key_detection.h"

#include <gtest/gtest.h>

namespace zandiro {
namespace {

Chord chord(int root, std::string type, int beats = 4) {
  Chord c;
  c.root = root;
  c.type = std::move(type);
  c.durationBeats = beats;
  return c;
}

TEST(KeyDetectionTest, CadencesFindTheirKeys) {
  EXPECT_EQ(detectKey({chord(0, "Major"), chord(5, "Major"), chord(7, "Major"), chord(0, "Major")}),
            (Key{0, Mode::Major}));
  EXPECT_EQ(detectKey({chord(9, "Minor"), chord(2, "Minor"), chord(4, "Major"), chord(9, "Minor")}),
            (Key{9, Mode::Minor}));
}

TEST(KeyDetectionTest, NothingToHearGivesCMajor) {
  EXPECT_EQ(detectKey({}), (Key{0, Mode::Major}));
  EXPECT_EQ(detectKey({chord(7, "Rest"), chord(2, "Rest", 8)}), (Key{0, Mode::Major}));
}

TEST(KeyDetectionTest, RestsAddNothing) {
  const Progression withoutRest{chord(9, "Minor"), chord(7, "Major")};
  const Progression withRest{chord(9, "Minor"), chord(4, "Rest", 16), chord(7, "Major")};
  EXPECT_EQ(detectKey(withRest), detectKey(withoutRest));
}

TEST(KeyDetectionTest, LongerChordsWeighMore) {
  EXPECT_EQ(detectKey({chord(9, "Minor"), chord(7, "Major")}), (Key{7, Mode::Major}));
  EXPECT_EQ(detectKey({chord(9, "Minor", 8), chord(7, "Major")}), (Key{9, Mode::Minor}));

  EXPECT_EQ(detectKey({chord(0, "Major", 8), chord(9, "Minor", 2)}), (Key{0, Mode::Major}));
  EXPECT_EQ(detectKey({chord(0, "Major", 2), chord(9, "Minor", 8)}), (Key{9, Mode::Minor}));

  // Lengths count as played, clamped to 16 beats: 40 beats weigh no more than 16.
  EXPECT_EQ(detectKey({chord(9, "Minor", 40), chord(7, "Major", 16)}), (Key{7, Mode::Major}));
}

TEST(KeyDetectionTest, OnlyRootAndQualityCount) {
  const Progression plain{chord(9, "Minor"), chord(7, "Major")};
  Progression dressed = plain;
  dressed[0].inversion = 2;
  dressed[0].octave = 6;
  dressed[1].inversion = 1;
  dressed[1].voicing = "Spread";
  // Custom and added notes leaning to A minor do not move the key.
  dressed[1].customNotes = std::vector<int>{57, 60, 64};
  dressed[1].addedIntervals = std::vector<int>{2, 9};
  EXPECT_EQ(detectKey(dressed), detectKey(plain));
  EXPECT_EQ(detectKey(dressed), (Key{7, Mode::Major}));
}

TEST(KeyDetectionTest, TiesGoToTheLowerTonic) {
  // An augmented triad looks the same from each of its three tones; E augmented
  // and C augmented give one histogram, and the lowest equal tonic wins.
  EXPECT_EQ(detectKey({chord(0, "Augmented")}), (Key{0, Mode::Major}));
  EXPECT_EQ(detectKey({chord(4, "Augmented")}), (Key{0, Mode::Major}));
  EXPECT_EQ(detectKey({chord(8, "Augmented")}), (Key{0, Mode::Major}));
}

TEST(KeyDetectionTest, EveryPitchClassAlikeGivesCMajor) {
  // A flat histogram correlates 0 with every key: the first candidate stands.
  EXPECT_EQ(detectKey({chord(3, "Augmented"), chord(1, "Augmented"), chord(2, "Augmented"),
                       chord(0, "Augmented")}),
            (Key{0, Mode::Major}));
}

}  // namespace
}  // namespace zandiro
