#include "theory/key_scale.h"

#include <gtest/gtest.h>

#include <vector>

namespace zandiro {
namespace {

TEST(KeyScaleTest, MinorScaleHoldsBothSevenths) {
  const auto major = keyScale(Mode::Major);
  const auto minor = keyScale(Mode::Minor);
  EXPECT_EQ(std::vector<int>(major.begin(), major.end()), (std::vector<int>{0, 2, 4, 5, 7, 9, 11}));
  EXPECT_EQ(std::vector<int>(minor.begin(), minor.end()),
            (std::vector<int>{0, 2, 3, 5, 7, 8, 10, 11}));
}

TEST(KeyScaleTest, DiatonicStepsUseTheNaturalMinor) {
  struct Step {
    int degree;
    ChordClass chordClass;
  };
  const std::vector<Step> major{{0, ChordClass::Major},      {2, ChordClass::Minor},
                                {4, ChordClass::Minor},      {5, ChordClass::Major},
                                {7, ChordClass::Major},      {9, ChordClass::Minor},
                                {11, ChordClass::Diminished}};
  const std::vector<Step> minor{{0, ChordClass::Minor}, {2, ChordClass::Diminished},
                                {3, ChordClass::Major}, {5, ChordClass::Minor},
                                {7, ChordClass::Minor}, {8, ChordClass::Major},
                                {10, ChordClass::Major}};
  for (auto [mode, expected] : {std::pair{Mode::Major, major}, std::pair{Mode::Minor, minor}}) {
    const auto steps = diatonicSteps(mode);
    ASSERT_EQ(steps.size(), expected.size());
    for (size_t i = 0; i < steps.size(); ++i) {
      EXPECT_EQ(steps[i].degree, expected[i].degree) << modeName(mode) << " step " << i;
      EXPECT_EQ(steps[i].chordClass, expected[i].chordClass) << modeName(mode) << " step " << i;
    }
  }
}

TEST(KeyScaleTest, FitsKeyWhenEveryToneIsInTheScale) {
  struct Case {
    int degree;
    const char* quality;
    Mode mode;
    bool fits;
  };
  const Case cases[] = {
      {7, "7", Mode::Major, true},          // G B D F in C major
      {7, "Augmented", Mode::Minor, true},  // G B D# in C minor, D# being Eb
      {2, "Minor", Mode::Minor, false},     // A is not in C minor
      {7, "maj7", Mode::Major, false},      // F# is not in C major
      {5, "maj7", Mode::Major, true},       // F A C E
      {0, "maj9", Mode::Major, true},       // the ninth counts as its pitch class
      {0, "add(#11)", Mode::Major, false},  // the sharp eleventh is F#
      {7, "7b9b13", Mode::Minor, true},     // G B D F Ab Eb in C minor
      {-5, "7", Mode::Major, true},         // degrees are taken modulo the octave
      {19, "7", Mode::Major, true},
      {0, "Rest", Mode::Major, true},    // no tones, nothing out of the key
      {0, "Cmaj7", Mode::Major, false},  // not a quality name
  };
  for (const Case& c : cases)
    EXPECT_EQ(fitsKey(c.degree, c.quality, c.mode), c.fits)
        << c.quality << " on " << c.degree << " in " << modeName(c.mode);
}

}  // namespace
}  // namespace zandiro
